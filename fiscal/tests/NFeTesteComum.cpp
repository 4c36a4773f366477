/*
 * Fills notes and tax groups with fixed values for the tests, and validates or searches the XML
 * text written from them. preencherNota builds one basic note for the given model;
 * preencherTodosOsGrupos calls it for model 55 and then adds to the result, reaching the first
 * item and the first volume by index. Both append to the note's collections, so they need a fresh
 * note. casosICMS is a table of functions that fill a TICMS, put together from the small helpers
 * base, st, fcp and retido. Amounts are written as constants, not computed, so related figures
 * have to be changed together.
 */
#include "fiscal/tests/NFeTesteComum.h"

#include "fiscal/dfeAuxiliar.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvXmlSchema.h"
#include "tests/support/KvTestPaths.h"

namespace nfeteste {

namespace {
// Tax of the operation itself: 100 x 18% = 18. Cases that need another vICMS or a reduction set it
// after this call, since the call overwrites these four fields.
void base(TICMS& c) {
  c.modBC = dbiValorOperacao;
  c.vBC = 100;
  c.pICMS = 18;
  c.vICMS = 18;
}
// Substitution tax built on the figures of base(): 100 plus a 40% margin gives 140, 140 x 18% =
// 25.2, less the 18 of the operation itself leaves 7.2. Some cases call this without base(); the
// 7.2 still has those 18 taken off.
void st(TICMS& c) {
  c.modBCST = dbisMargemValorAgregado;
  c.pMVAST = 40;
  c.vBCST = 140;
  c.pICMSST = 18;
  c.vICMSST = 7.2;
}
// Follows the same two bases: 100 x 2% = 2, and 140 x 2% = 2.8 less that 2 leaves 0.8. It sets the
// substitution fields too, so a case without them has to fill vFCP by hand.
void fcp(TICMS& c) {
  c.vBCFCP = 100;
  c.pFCP = 2;
  c.vFCP = 2;
  c.vBCFCPST = 140;
  c.pFCPST = 2;
  c.vFCPST = 0.8;
}
// Tax withheld earlier in the chain: 100 x 18% = 18, split into 10 and 8, and 100 x 2% = 2 for the
// FCP fields. The effective figures take 10% off the base of 100, leaving 90, and 90 x 18% = 16.2.
void retido(TICMS& c) {
  c.vBCSTRet = 100;
  c.pST = 18;
  c.vICMSSubstituto = 10;
  c.vICMSSTRet = 8;
  c.vBCFCPSTRet = 100;
  c.pFCPSTRet = 2;
  c.vFCPSTRet = 2;
  c.pRedBCEfet = 10;
  c.vBCEfet = 90;
  c.pICMSEfet = 18;
  c.vICMSEfet = 16.2;
}

}  // namespace

// Built once, on the first call; the reference stays valid until the program ends. The functions
// set only the fields of their own case and clear nothing, so each needs a new TICMS, or values of
// an earlier case stay behind. Several names can share a group: 40, 41 and 50 all expect ICMS40.
const std::vector<CasoICMS>& casosICMS() {
  static const std::vector<CasoICMS> casos = {
      {"00", crtRegimeNormal, "ICMS00",
       [](TICMS& c) {
         c.CST = cst00;
         base(c);
         // Set by hand, 100 x 2% = 2, because fcp() would also fill a separate base and the
         // substitution fields.
         c.pFCP = 2;
         c.vFCP = 2;
       }},
      {"10", crtRegimeNormal, "ICMS10",
       [](TICMS& c) {
         c.CST = cst10;
         base(c);
         st(c);
         fcp(c);
         c.vICMSSTDeson = 1;
         c.motDesICMSST = mdiOutros;
       }},
      {"20", crtRegimeNormal, "ICMS20",
       [](TICMS& c) {
         c.CST = cst20;
         base(c);
         c.pRedBC = 10;
         fcp(c);
         // 18% of the 10 that a 10% reduction takes from a base of 100.
         c.vICMSDeson = 1.8;
         c.motDesICMS = mdiOutros;
       }},
      {"30", crtRegimeNormal, "ICMS30",
       [](TICMS& c) {
         c.CST = cst30;
         // There is no base() call here, so the fields of the operation's own tax stay at their
         // defaults and only the substitution part is filled.
         st(c);
         fcp(c);
         c.vICMSDeson = 1;
         c.motDesICMS = mdiSuframa;
       }},
      {"40", crtRegimeNormal, "ICMS40",
       [](TICMS& c) {
         c.CST = cst40;
         c.vICMSDeson = 5;
         c.motDesICMS = mdiOutros;
       }},
      {"41", crtRegimeNormal, "ICMS40", [](TICMS& c) { c.CST = cst41; }},
      {"50", crtRegimeNormal, "ICMS40", [](TICMS& c) { c.CST = cst50; }},
      {"51", crtRegimeNormal, "ICMS51",
       [](TICMS& c) {
         c.CST = cst51;
         base(c);
         c.pRedBC = 0;
         // Deferral: the full tax is 18, half of it (9) is put off and 9 stays due.
         c.vICMSOp = 18;
         c.pDif = 50;
         c.vICMSDif = 9;
         // Replaces the 18 that base() stored, so it has to come after that call.
         c.vICMS = 9;
         fcp(c);
         c.pFCPDif = 1;
         c.vFCPDif = 1;
         c.vFCPEfet = 1;
       }},
      {"60", crtRegimeNormal, "ICMS60",
       [](TICMS& c) {
         c.CST = cst60;
         retido(c);
       }},
      {"70", crtRegimeNormal, "ICMS70",
       [](TICMS& c) {
         c.CST = cst70;
         base(c);
         c.pRedBC = 10;
         st(c);
         fcp(c);
         c.vICMSDeson = 1;
         c.motDesICMS = mdiOutros;
         c.vICMSSTDeson = 1;
         c.motDesICMSST = mdiOutros;
       }},
      {"90", crtRegimeNormal, "ICMS90",
       [](TICMS& c) {
         c.CST = cst90;
         base(c);
         c.pRedBC = 5;
         st(c);
         fcp(c);
         c.vICMSDeson = 1;
         c.motDesICMS = mdiOutros;
         c.vICMSSTDeson = 1;
         c.motDesICMSST = mdiOutros;
       }},
      {"partilha 10", crtRegimeNormal, "ICMSPart",
       [](TICMS& c) {
         // A value separate from the cst10 of the ICMS10 case. The base() and st() amounts are the
         // same in both, so a mix-up of the two codes shows in the group that gets written.
         c.CST = cstPart10;
         base(c);
         st(c);
         c.pBCOp = 50;
         c.UFST = QStringLiteral("RJ");
       }},
      {"partilha 90", crtRegimeNormal, "ICMSPart",
       [](TICMS& c) {
         c.CST = cstPart90;
         base(c);
         c.pRedBC = 5;
         st(c);
         c.pBCOp = 50;
         c.UFST = QStringLiteral("MG");
       }},
      {"repasse 41", crtRegimeNormal, "ICMSST",
       [](TICMS& c) {
         c.CST = cstRep41;
         c.vBCSTRet = 100;
         // The same base of 100 at 18% for the withheld side and, below, at 12% for the
         // destination.
         c.vICMSSTRet = 18;
         c.vBCSTDest = 100;
         c.vICMSSTDest = 12;
       }},
      {"repasse 60", crtRegimeNormal, "ICMSST",
       [](TICMS& c) {
         c.CST = cstRep60;
         retido(c);
         // The destination side is not part of retido(), so it is added here, with the same
         // figures as in the previous case.
         c.vBCSTDest = 100;
         c.vICMSSTDest = 12;
       }},
      {"101", crtSimplesNacional, "ICMSSN101",
       [](TICMS& c) {
         c.CSOSN = csn101;
         // A credit of 1.25% on 100 gives 1.25; the base of 100 itself is not stored in this case.
         c.pCredSN = 1.25;
         c.vCredICMSSN = 1.25;
       }},
      {"102", crtSimplesNacional, "ICMSSN102", [](TICMS& c) { c.CSOSN = csn102; }},
      {"103", crtSimplesNacional, "ICMSSN102", [](TICMS& c) { c.CSOSN = csn103; }},
      {"300", crtSimplesNacional, "ICMSSN102", [](TICMS& c) { c.CSOSN = csn300; }},
      {"400", crtSimplesNacional, "ICMSSN102", [](TICMS& c) { c.CSOSN = csn400; }},
      {"201", crtSimplesNacional, "ICMSSN201",
       [](TICMS& c) {
         c.CSOSN = csn201;
         st(c);
         fcp(c);
         c.pCredSN = 1.25;
         c.vCredICMSSN = 1.25;
       }},
      {"202", crtSimplesNacional, "ICMSSN202",
       [](TICMS& c) {
         c.CSOSN = csn202;
         st(c);
         fcp(c);
       }},
      {"203", crtSimplesExcessoReceita, "ICMS00",
       [](TICMS& c) {
         // Both codes are filled while the expected group is ICMS00. Under
         // crtSimplesExcessoReceita the CST therefore has to decide, and a choice made by CSOSN
         // would give a different group.
         c.CSOSN = csn203;
         c.CST = cst00;
         base(c);
       }},
      {"500", crtSimplesNacional, "ICMSSN500",
       [](TICMS& c) {
         c.CSOSN = csn500;
         retido(c);
       }},
      {"900", crtSimplesNacional, "ICMSSN900",
       [](TICMS& c) {
         c.CSOSN = csn900;
         base(c);
         c.pRedBC = 5;
         st(c);
         fcp(c);
         // 1% of the base of 100 set by base(), hence the credit of 1.
         c.pCredSN = 1;
         c.vCredICMSSN = 1;
       }},
  };
  return casos;
}

// A plain goods item (one unit of 1.00) of the given number.
void produtoSimples(TProd& p, int nItem, const QString& xProd, const QString& NCM) {
  // Sets no tax, barcode or indTot; the caller fills what its item needs. The item number also
  // forms the product code, so number 2 becomes P2.
  p.nItem = nItem;
  p.cProd = QStringLiteral("P%1").arg(nItem);
  p.xProd = xProd;
  p.NCM = NCM;
  p.CFOP = QStringLiteral("6102");
  p.uCom = QStringLiteral("UN");
  p.qCom = 1;
  p.vUnCom = 1;
  p.vProd = 1;
  p.uTrib = QStringLiteral("UN");
  p.qTrib = 1;
  p.vUnTrib = 1;
}

// Used as the anchor for other dates: a TDateTime counts days, so adding 30 gives 14/04/2024 at
// the same time of day.
TDateTime momentoEmissao() { return kvfiscal::CodificarDataHora(2024, 3, 15, 10, 20, 30); }

// Changes the process-wide setting and does not put it back. A test that must leave the setting as
// it found it needs a guard around this call.
void fixarFusoHorario() { TimeZoneConf().SetModoDeteccao(tzPCN); }

// Common values come first and the model-55 blocks overwrite some of them later, so the order
// matters. Any model other than 55 takes the model-65 path. A second call on the same note would
// append another item and another payment.
void preencherNota(TNFe& nfe, int modelo) {
  nfe.infNFe.versao = 4.00;

  TIde& ide = nfe.ide;
  ide.cUF = 35;
  ide.cNF = 12345678;
  ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
  ide.mod = modelo;
  ide.serie = 1;
  ide.nNF = 1001;
  ide.dhEmi = momentoEmissao();
  // Zero means no date here: only model 55 gets a moment of exit.
  ide.dhSaiEnt = modelo == 55 ? momentoEmissao() : 0;
  ide.tpNF = tnfSaida;
  // Holds for model 65; the recipient block changes it to interstate for model 55.
  ide.idDest = doInterna;
  ide.cMunFG = 3550308;
  ide.tpImp = modelo == 55 ? tiRetrato : tiNFCe;
  ide.tpEmis = teNormal;
  ide.tpAmb = taProducao;
  ide.finNFe = fnNormal;
  ide.indFinal = cfConsumidorFinal;
  ide.indPres = pcPresencial;
  ide.procEmi = peAplicativoContribuinte;
  ide.verProc = QStringLiteral("Kelvor 4.95");

  TEmit& e = nfe.emit;
  e.CNPJCPF = QStringLiteral("11222333000181");
  e.xNome = QStringLiteral("Mercearia Boa Vista Ltda");
  e.xFant = QStringLiteral("Boa Vista");
  e.enderEmit.xLgr = QStringLiteral("Rua das Flores");
  e.enderEmit.nro = QStringLiteral("100");
  e.enderEmit.xBairro = QStringLiteral("Centro");
  e.enderEmit.cMun = 3550308;
  e.enderEmit.xMun = QStringLiteral("Sao Paulo");
  e.enderEmit.UF = QStringLiteral("SP");
  e.enderEmit.CEP = 1001000;
  e.enderEmit.fone = QStringLiteral("(11) 3333-4444");
  // Punctuated on purpose of the data's shape: IEParaXML turns this value into 110042490114, so
  // the text in the model differs from the digits in the XML.
  e.IE = QStringLiteral("110.042.490.114");
  e.CRT = crtRegimeNormal;

  if (modelo == 55) {
    // The recipient is in RJ while the issuer is in SP. That is why idDest becomes interstate at
    // the end of this block and why the CFOP below starts with 6; a recipient moved to SP would
    // need both changed.
    TDest& d = nfe.dest;
    d.CNPJCPF = QStringLiteral("12345678000195");
    d.xNome = QStringLiteral("Comercial Horizonte S/A");
    d.enderDest.xLgr = QStringLiteral("Avenida Brasil");
    d.enderDest.nro = QStringLiteral("2000");
    d.enderDest.xBairro = QStringLiteral("Jardim America");
    d.enderDest.cMun = 3304557;
    d.enderDest.xMun = QStringLiteral("Rio de Janeiro");
    d.enderDest.UF = QStringLiteral("RJ");
    d.enderDest.CEP = 20040002;
    d.indIEDest = iieNaoContribuinte;
    d.email = QStringLiteral("compras@horizonte.com.br");
    ide.idDest = doInterestadual;
    ide.indFinal = cfNao;
  }

  TDetCollectionItem* item = nfe.det.New();
  TProd& p = item->prod;
  p.nItem = 1;
  p.cProd = QStringLiteral("000123");
  p.cEAN = QStringLiteral("7891000315507");
  p.xProd = QStringLiteral("Cafe torrado e moido 500g");
  p.NCM = QStringLiteral("09012100");
  // An interstate sale starts with 6 and one within the state with 5, in step with idDest. The
  // model-55 value carries a dot, unlike the plain digits of the other branch.
  p.CFOP = modelo == 55 ? QStringLiteral("6.102") : QStringLiteral("5102");
  p.uCom = QStringLiteral("UN");
  // Two units at 15.9 make the 31.8 that returns as tax base, invoice total, bill and instalment.
  p.qCom = 2;
  p.vUnCom = 15.9;
  p.vProd = 31.8;
  p.cEANTrib = QStringLiteral("7891000315507");
  p.uTrib = QStringLiteral("UN");
  p.qTrib = 2;
  p.vUnTrib = 15.9;
  p.indTot = itSomaTotalNFe;

  TImposto& imp = item->imposto;
  imp.vTotTrib = 9.5;
  imp.ICMS.orig = oeNacional;
  // The amounts are rounded to cents: 31.8 x 18% = 5.724, stored as 5.72; 31.8 x 1.65% = 0.5247,
  // stored as 0.52; 31.8 x 7.6% = 2.4168, stored as 2.42.
  imp.ICMS.CST = cst00;
  imp.ICMS.modBC = dbiValorOperacao;
  imp.ICMS.vBC = 31.8;
  imp.ICMS.pICMS = 18;
  imp.ICMS.vICMS = 5.72;
  imp.PIS.CST = pis01;
  imp.PIS.vBC = 31.8;
  imp.PIS.pPIS = 1.65;
  imp.PIS.vPIS = 0.52;
  imp.COFINS.CST = cof01;
  imp.COFINS.vBC = 31.8;
  imp.COFINS.pCOFINS = 7.6;
  imp.COFINS.vCOFINS = 2.42;

  // Copies of the single item's amounts. Nothing adds them up, so a change to the item has to be
  // repeated here.
  TICMSTot& t = nfe.total.ICMSTot;
  t.vBC = 31.8;
  t.vICMS = 5.72;
  t.vProd = 31.8;
  t.vPIS = 0.52;
  t.vCOFINS = 2.42;
  t.vNF = 31.8;
  t.vTotTrib = 9.5;

  nfe.transp.modFrete = mfSemFrete;

  TpagCollectionItem* pag = nfe.pag.New();
  // 50 in cash for a total of 31.8 gives the change of 18.2 on the line after next.
  pag->tPag = fpDinheiro;
  pag->vPag = 50;
  nfe.pag.vTroco = 18.2;

  // Second model-55 block. It runs after the shared transport and payment values because it
  // replaces them: the freight mode here, the payment further down.
  if (modelo == 55) {
    nfe.transp.modFrete = mfContaRemetente;
    nfe.transp.transporta.CNPJCPF = QStringLiteral("98765432000198");
    nfe.transp.transporta.xNome = QStringLiteral("Transportes Rapidos Ltda");
    nfe.transp.transporta.xMun = QStringLiteral("Sao Paulo");
    nfe.transp.transporta.UF = QStringLiteral("SP");
    TVolCollectionItem* vol = nfe.transp.vol.New();
    vol->qVol = 1;
    vol->esp = QStringLiteral("CAIXA");
    vol->pesoL = 1;
    vol->pesoB = 1.2;

    nfe.cobr.fat.nFat = QStringLiteral("1001");
    nfe.cobr.fat.vOrig = 31.8;
    nfe.cobr.fat.vLiq = 31.8;
    TDupCollectionItem* dup = nfe.cobr.dup.New();
    dup->nDup = QStringLiteral("001");
    // Thirty days after issue, which is 14/04/2024.
    dup->dVenc = momentoEmissao() + 30;
    dup->vDup = 31.8;

    // Rewrites the payment created above rather than adding one. The amount is now exactly the
    // 31.8 billed, so the change must go back to 0; otherwise the 18.2 of the cash payment would
    // remain.
    pag->tPag = fpDuplicataMercantil;
    pag->vPag = 31.8;
    pag->indPag = ipPrazo;
    nfe.pag.vTroco = 0;
    nfe.infAdic.infCpl = QStringLiteral("Pedido 4521; entrega em horario comercial");
  } else {
    // Constant text: changing the number, date or issuer above does not alter the key inside it.
    nfe.infNFeSupl.qrCode = QStringLiteral(
        "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=35240311222333000181650010000010011123456789|2|1|1|"
        "0123456789ABCDEF0123456789ABCDEF01234567");
    nfe.infNFeSupl.urlChave = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta");
  }
}

// Needs an empty note. The item and volume extended below are taken at index 0, and only in an
// empty note are those the ones preencherNota has just made.
void preencherTodosOsGrupos(TNFe& nfe) {
  preencherNota(nfe, 55);
  const QString chave = QStringLiteral("35240311222333000181550010000010011123456780");

  // The pointer r is reused for four separate entries, each filled with a different kind of
  // reference: an access key, a paper invoice, a producer's invoice and a fiscal printer coupon.
  // Setting two kinds on one entry would mix them.
  TNFrefCollectionItem* r = nfe.ide.NFref.New();
  r->refNFe = chave;
  r = nfe.ide.NFref.New();
  r->refNF.cUF = 35;
  r->refNF.AAMM = QStringLiteral("2401");
  r->refNF.CNPJ = QStringLiteral("11222333000181");
  r->refNF.mod = 1;
  r->refNF.serie = 1;
  r->refNF.nNF = 55;
  r = nfe.ide.NFref.New();
  r->refNFP.cUF = 35;
  r->refNFP.AAMM = QStringLiteral("2402");
  r->refNFP.CNPJCPF = QStringLiteral("52998224725");
  r->refNFP.IE = QStringLiteral("ISENTO");
  r->refNFP.mod = QStringLiteral("4");
  r->refNFP.serie = 2;
  r->refNFP.nNF = 7;
  r = nfe.ide.NFref.New();
  r->refECF.mod = ecf2D;
  r->refECF.nECF = QStringLiteral("1");
  r->refECF.nCOO = QStringLiteral("1234");

  nfe.autXML.New()->CNPJCPF = QStringLiteral("52998224725");
  // One loop fills both places with the same data. The braced list compiles only while retirada
  // and entrega have the same type.
  for (TRetirada* l : {&nfe.retirada, &nfe.entrega}) {
    l->CNPJCPF = QStringLiteral("12345678000195");
    l->xNome = QStringLiteral("Deposito Central");
    l->xLgr = QStringLiteral("Rua do Porto");
    l->nro = QStringLiteral("5");
    l->xBairro = QStringLiteral("Cais");
    l->cMun = 3304557;
    l->xMun = QStringLiteral("Rio de Janeiro");
    l->UF = QStringLiteral("RJ");
    l->IE = QStringLiteral("ISENTO");
  }

  // The coffee item of preencherNota, extended in place; its amounts and taxes stay as they were.
  TDetCollectionItem* item = nfe.det.GetItem(0);
  item->prod.CEST = QStringLiteral("17.099.00");
  item->prod.indEscala = iesRelevante;
  item->prod.cBenef = QStringLiteral("SP123456");
  item->prod.xPed = QStringLiteral("PED-1");
  item->prod.nItemPed = QStringLiteral("1");
  item->prod.NVE.New()->NVE = QStringLiteral("AB1234");
  TDICollectionItem* di = item->prod.DI.New();
  di->nDI = QStringLiteral("2401234567");
  // Ten days before issue (05/03/2024), with the clearance five days later on 10/03/2024, so the
  // import precedes the sale.
  di->dDI = momentoEmissao() - 10;
  di->xLocDesemb = QStringLiteral("Santos");
  di->UFDesemb = QStringLiteral("SP");
  di->dDesemb = momentoEmissao() - 5;
  di->tpViaTransp = tvtMaritima;
  di->vAFRMM = 10;
  di->tpIntermedio = timContaPropria;
  di->cExportador = QStringLiteral("EXP01");
  TAdiCollectionItem* adi = di->adi.New();
  adi->nAdicao = 1;
  adi->nSeqAdic = 1;
  adi->cFabricante = QStringLiteral("FAB01");
  TRastroCollectionItem* lote = item->prod.rastro.New();
  lote->nLote = QStringLiteral("L2024");
  // Equal to the item's quantity of 2, so one batch covers the whole item. Its dates run from
  // 15/01/2024 to 09/01/2025, with the issue in between.
  lote->qLote = 2;
  lote->dFab = momentoEmissao() - 60;
  lote->dVal = momentoEmissao() + 300;
  TmedCollectionItem* med = item->prod.med.New();
  med->cProdANVISA = QStringLiteral("1234567890123");
  med->vPMC = 20;
  item->infAdProd = QStringLiteral("Lote conferido");
  item->obsCont.xCampo = QStringLiteral("Lote");
  item->obsCont.xTexto = QStringLiteral("L2024");
  item->pDevol = 0;

  TDetCollectionItem* arma = nfe.det.New();
  produtoSimples(arma->prod, 2, QStringLiteral("Pistola"), QStringLiteral("93020000"));
  TarmaCollectionItem* a = arma->prod.arma.New();
  a->tpArma = tarUsoPermitido;
  a->nSerie = QStringLiteral("S1");
  a->nCano = QStringLiteral("C1");
  a->descr = QStringLiteral("Pistola calibre 380");
  // Only the codes are set on this item and on the fuel item, without amounts, so the ICMS, PIS
  // and COFINS totals still equal those of the first item.
  arma->imposto.ICMS.CST = cst41;
  arma->imposto.PIS.CST = pis07;
  arma->imposto.COFINS.CST = cof07;

  TDetCollectionItem* comb = nfe.det.New();
  produtoSimples(comb->prod, 3, QStringLiteral("Gasolina comum"), QStringLiteral("27101259"));
  // Has to follow produtoSimples, which sets both units to UN.
  comb->prod.uCom = QStringLiteral("L");
  comb->prod.uTrib = QStringLiteral("L");
  comb->prod.comb.cProdANP = 320102001;
  comb->prod.comb.descANP = QStringLiteral("GASOLINA C COMUM");
  comb->prod.comb.UFCons = QStringLiteral("SP");
  comb->prod.comb.encerrante.nBico = 1;
  comb->prod.comb.encerrante.nTanque = 2;
  // The readings differ by 1001 - 1000 = 1, the quantity sold in this item.
  comb->prod.comb.encerrante.vEncIni = 1000;
  comb->prod.comb.encerrante.vEncFin = 1001;
  comb->imposto.ICMS.CST = cst60;
  comb->imposto.PIS.CST = pis04;
  comb->imposto.COFINS.CST = cof04;
  // A percentage of 100 with an amount of zero, whereas the first item has a percentage of 0. Only
  // pDevol tells the two items apart here.
  comb->pDevol = 100;
  comb->vIPIDevol = 0;

  // 100 x 12% = 12, with the whole service value as the base.
  nfe.transp.retTransp.vServ = 100;
  nfe.transp.retTransp.vBCRet = 100;
  nfe.transp.retTransp.pICMSRet = 12;
  nfe.transp.retTransp.vICMSRet = 12;
  nfe.transp.retTransp.CFOP = QStringLiteral("5352");
  nfe.transp.retTransp.cMunFG = 3550308;
  nfe.transp.veicTransp.placa = QStringLiteral("ABC1D23");
  nfe.transp.veicTransp.UF = QStringLiteral("SP");
  TreboqueCollectionItem* reb = nfe.transp.reboque.New();
  reb->placa = QStringLiteral("XYZ9876");
  reb->UF = QStringLiteral("SP");
  // Adds a seal to the volume that preencherNota created, not to a new one.
  nfe.transp.vol.GetItem(0)->lacres.New()->nLacre = QStringLiteral("LACRE01");

  nfe.infIntermed.CNPJ = QStringLiteral("98765432000198");
  nfe.infIntermed.idCadIntTran = QStringLiteral("loja-boa-vista");
  // Goes with the intermediary filled just above. The next line replaces the in-person presence of
  // preencherNota, so the sale now counts as made over the internet.
  nfe.ide.indIntermed = iinComIntermediador;
  nfe.ide.indPres = pcInternet;
  nfe.infAdic.infAdFisco = QStringLiteral("Documento emitido por ME ou EPP");
  TobsContCollectionItem* oc = nfe.infAdic.obsCont.New();
  oc->xCampo = QStringLiteral("Vendedor");
  // The ampersand has to be escaped in XML, so this text also exercises the escaping of free text.
  oc->xTexto = QStringLiteral("Ana & Cia");
  TobsFiscoCollectionItem* of = nfe.infAdic.obsFisco.New();
  of->xCampo = QStringLiteral("Regime");
  of->xTexto = QStringLiteral("Especial");
  TprocRefCollectionItem* pr = nfe.infAdic.procRef.New();
  pr->nProc = QStringLiteral("123/2024");
  pr->indProc = iprSEFAZ;
  pr->tpAto = tacTermoAcordo;
  nfe.exporta.UFSaidaPais = QStringLiteral("SP");
  nfe.exporta.xLocExporta = QStringLiteral("Porto de Santos");
  nfe.compra.xPed = QStringLiteral("PC-9");
  nfe.infRespTec.CNPJ = QStringLiteral("11222333000181");
  nfe.infRespTec.xContato = QStringLiteral("Suporte Kelvor");
  nfe.infRespTec.email = QStringLiteral("suporte@kelvor.com.br");
  nfe.infRespTec.fone = QStringLiteral("1133334444");
  // A second payment beside the trade bill of preencherNota; a reader of the note has to keep both
  // entries and their order.
  TpagCollectionItem* cartao = nfe.pag.New();
  cartao->tPag = fpCartaoDeCredito;
  cartao->vPag = 1;
  cartao->tpIntegra = tinIntegrado;
  cartao->CNPJ = QStringLiteral("12345678000195");
  cartao->tBand = bcVisa;
  cartao->cAut = QStringLiteral("A1B2");
}

// The repeated letter gives text that is valid base64 without padding because both lengths are
// multiples of four: 344 = 86 x 4 and 1200 = 300 x 4. This suits a check of form only; nothing
// here is derived from the note, so the signature cannot be verified.
void assinaturaFicticia(TNFe& nfe) {
  nfe.Signature.DigestValue = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
  nfe.Signature.SignatureValue = QString(QLatin1Char('A')).repeated(344);
  nfe.Signature.X509Certificate = QString(QLatin1Char('A')).repeated(1200);
}

// Takes a bare file name. The folder ends in a slash and is simply put in front, so another schema
// package means changing this one line.
QString esquema(const QString& arquivo) {
  return kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4/") + arquivo);
}

// The file name goes through esquema(), so callers pass no path. Result and findings come straight
// from the validator.
bool valida(const QString& xml, const QString& arquivo, QStringList* erros) {
  return kv::KvXmlSchema::validar(xml, esquema(arquivo), erros);
}

// Tries the tag without attributes first and only then the name followed by a space. The character
// after the name is part of the search, so looking for CST does not stop at CSTx. A self-closing
// element matches neither form and gives an empty text.
QString elemento(const QString& xml, const QString& tag) {
  qsizetype ini = xml.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
  if (ini < 0) ini = xml.indexOf(QLatin1Char('<') + tag + QLatin1Char(' '));
  if (ini < 0) return QString();
  // Moves past the end of the opening tag, which serves both forms and leaves attributes out of
  // the result.
  ini = xml.indexOf(QLatin1Char('>'), ini) + 1;
  const qsizetype fim = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), ini);
  // A missing closing tag gives an empty text, the same as an empty element, so callers cannot
  // tell these apart. With nested elements of the same name the text ends at the first closing
  // tag.
  return fim < 0 ? QString() : xml.mid(ini, fim - ini);
}

// QString::count includes overlapping matches: "aa" occurs twice in "aaa". A tag name without its
// brackets is also counted inside longer names and in closing tags.
int ocorrencias(const QString& xml, const QString& trecho) { return int(xml.count(trecho)); }

}  // namespace nfeteste
