/*
 * Fills the NFe object from the XML text held by Leitor. LerXml finds the signed infNFe, checks
 * its Id and version, then points the reader in turn at the signature, the supplement, the
 * protocol and the note itself, and calls the group methods. These share Leitor's state: extrai
 * cuts a group, and the short field reads that follow look in the group cut last, so the order of
 * cuts and reads matters. The version stored from the start tag must be set before the group
 * methods run, because several choose their tags by it. Refusals come out as exceptions, while
 * absent optional groups are simply skipped.
 */
#include "fiscal/dfeNFeR.h"

#include <cmath>
#include <limits>

#include "platform/KvFiscalUtil.h"
#include "platform/KvSysUtils.h"

// ---------------------------------------------------------------------------------
// Reads of the current group
// ---------------------------------------------------------------------------------

QString TNFeR::texto(QStringView tag) { return Leitor.rCampo(fcTexto, tag).toString(); }
// Gives the digits of the content as text, so leading zeros survive; inteiro would turn "0123"
// into 123.
QString TNFeR::digitos(QStringView tag) { return Leitor.rCampo(fcDigitos, tag).toString(); }
int TNFeR::inteiro(QStringView tag) { return Leitor.rCampo(fcInteiro, tag).toInt(); }
double TNFeR::decimal(QStringView tag) { return Leitor.rCampo(fcDecimal2, tag).toDouble(); }
TDateTime TNFeR::data(QStringView tag) { return Leitor.rCampo(fcData, tag).toDouble(); }
TDateTime TNFeR::dataHora(QStringView tag) { return Leitor.rCampo(fcDataHora, tag).toDouble(); }
// Goes through a number, so leading zeros are dropped ("01" gives "1") and an absent tag gives
// "0", not an empty text.
QString TNFeR::inteiroComoTexto(QStringView tag) { return QString::number(inteiro(tag)); }

// Besides answering whether the group exists, this moves Leitor.Grupo, so later field reads look
// in the new group. A level is replaced only by a group that was found: after a failed cut at
// level 1, a cut at level 2 would still search the older group. That is why the group methods
// return at once when their main group is absent.
bool TNFeR::extrai(int nivel, const QString& tag, int ocorrencia) {
  return !Leitor.rExtrai(nivel, tag, QString(), ocorrencia).isEmpty();
}

// ---------------------------------------------------------------------------------
// Document
// ---------------------------------------------------------------------------------

bool TNFeR::LerXml() {
  // Arquivo is replaced below by one part of the document after another; this copy lets the caller
  // find the text it had loaded once the read is done.
  const QString original = Leitor.Arquivo;
  // The note is the infNFe its signature signs, read as an XML parser reads it: text
  // outside that element (a commented-out group, another infNFe) is never taken for it.
  const QString documento = Leitor.ArquivoSemPrefixos();
  // A reference XML does not allow ("&#X00E7;", a loose "&") makes the document one the
  // parser refuses: it is refused here too, not read as text.
  KvConfereReferenciasXML(documento);
  // The positions in inf count characters of documento, not of original, whose prefixes, comments
  // and blanks may shift them.
  TLeitor::Elemento inf;
  const bool achado = Leitor.ElementoAssinado(u"infNFe", inf);
  // Only the start tag is viewed, so attributes of inner elements cannot be taken for those of
  // infNFe. The view points into documento, which must stay alive and unchanged while marca is
  // used. With no infNFe the view is empty, and the Id check below refuses the document.
  const QStringView marca = achado ? QStringView(documento).sliced(inf.de, inf.fimDaMarca - inf.de) : QStringView();
  NFe->infNFe.Id = KvAtributoDaMarca(marca, u"Id", Qt::CaseInsensitive);
  // A missing infNFe, a missing Id and an Id without digits all end in this same refusal.
  if (kvfiscal::SomenteDigitos(NFe->infNFe.Id).isEmpty())
    throw EKvException(QStringLiteral("Não encontrei o atributo: Id"));
  const QString versao = KvAtributoDaMarca(marca, u"versao");
  // NaN serves as the fallback because no version written in a document equals it, so an absent or
  // unreadable versao stays distinct from a real number. It has to be tested with isnan, as NaN
  // compares unequal even to itself.
  const double v = kvfiscal::DecimalTolerante(versao, std::numeric_limits<double>::quiet_NaN());
  if (std::isnan(v)) throw EKvException(QStringLiteral("Não encontrei o atributo: versao"));
  // Stored before the group methods run: LerIde, LerDest, LerTotal and LerPag ask GetVersao which
  // tags to read.
  NFe->infNFe.versao = v;

  // What lies beside the note: its signature, the NFC-e supplement after it, and the
  // protocol after the NFe.
  if (inf.assinaturaDe >= 0) {
    // The signature stands beside infNFe, not inside it, so it gets its own part. The positions
    // refer to the text ArquivoSemPrefixos gave last; asking for that of another document in
    // between would make them point elsewhere.
    Leitor.DefinirArquivoParte(inf.assinaturaDe, inf.assinaturaAte);
    LerSignature();
  }
  // From the end of infNFe to the end of its parent. If infNFe ends at 5000, its parent at 6000
  // and the text at 6500, the supplement is looked for in 5000 to 6000 and the protocol in 6000 to
  // 6500.
  Leitor.DefinirArquivoParte(inf.ate, inf.paiAte);
  if (extrai(1, QStringLiteral("infNFeSupl"))) {
    NFe->infNFeSupl.qrCode = texto(QStringLiteral("qrCode"));
    NFe->infNFeSupl.urlChave = texto(QStringLiteral("urlChave"));
  }
  // When infNFe is itself the root, paiAte is the end of the text, so this part is empty and
  // LerProtocolo finds nothing.
  Leitor.DefinirArquivoParte(inf.paiAte, documento.size());
  LerProtocolo();

  // From here on level 1 means the inside of infNFe, so the group methods below cannot pick up a
  // group of the same name elsewhere in the document.
  Leitor.DefinirArquivoParte(inf.de, inf.ate);
  Leitor.Grupo = Leitor.Arquivo;
  // Remembers which quote the document puts around attribute values. The test can be this plain
  // because the reader has removed blanks around "=", and versao is known to be present, so
  // without a double quote it is in single ones.
  aspas_ = marca.contains(QLatin1String("versao=\"")) ? QLatin1Char('"') : QLatin1Char('\'');
  LerIde();
  LerEmit();
  LerAvulsa();
  LerDest();
  LerLocal(QStringLiteral("retirada"), NFe->retirada);
  LerLocal(QStringLiteral("entrega"), NFe->entrega);
  LerAutXML();
  LerDet();
  LerTotal();
  LerTransp();
  LerCobr();
  LerPag();
  if (extrai(1, QStringLiteral("infIntermed"))) {
    NFe->infIntermed.CNPJ = texto(QStringLiteral("CNPJ"));
    NFe->infIntermed.idCadIntTran = texto(QStringLiteral("idCadIntTran"));
  }
  LerInfAdic();
  if (extrai(1, QStringLiteral("exporta"))) {
    TExporta& e = NFe->exporta;
    e.UFEmbarq = texto(QStringLiteral("UFEmbarq"));
    e.xLocEmbarq = texto(QStringLiteral("xLocEmbarq"));
    e.UFSaidaPais = texto(QStringLiteral("UFSaidaPais"));
    e.xLocExporta = texto(QStringLiteral("xLocExporta"));
    e.xLocDespacho = texto(QStringLiteral("xLocDespacho"));
  }
  if (extrai(1, QStringLiteral("compra"))) {
    NFe->compra.xNEmp = texto(QStringLiteral("xNEmp"));
    NFe->compra.xPed = texto(QStringLiteral("xPed"));
    NFe->compra.xCont = texto(QStringLiteral("xCont"));
  }
  LerCana();
  if (extrai(1, QStringLiteral("infRespTec"))) {
    TinfRespTec& r = NFe->infRespTec;
    r.CNPJ = texto(QStringLiteral("CNPJ"));
    r.xContato = texto(QStringLiteral("xContato"));
    r.email = texto(QStringLiteral("email"));
    r.fone = texto(QStringLiteral("fone"));
    r.idCSRT = inteiro(QStringLiteral("idCSRT"));
    r.hashCSRT = texto(QStringLiteral("hashCSRT"));
  }
  // Failures leave by exception, so true is the only value returned.
  Leitor.Arquivo = original;
  return true;
}

// Must run after infNFe.versao is set. Fields that the version does not have are not read and keep
// the value they had in the object.
void TNFeR::LerIde() {
  if (!extrai(1, QStringLiteral("ide"))) return;
  TIde& ide = NFe->ide;
  bool ok = false;
  const double versao = NFe->infNFe.GetVersao();
  ide.cUF = inteiro(QStringLiteral("cUF"));
  // A cNF of "00000000" and an absent one both read as 0, so both become -2 below.
  ide.cNF = inteiro(QStringLiteral("cNF"));
  // A code of zeros stays zeros when the key is built again (no new code is drawn).
  if (ide.cNF == 0) ide.cNF = -2;
  ide.natOp = texto(QStringLiteral("natOp"));
  ide.indPag = StrToIndpag(ok, texto(QStringLiteral("indPag")));
  ide.mod = inteiro(QStringLiteral("mod"));
  ide.serie = inteiro(QStringLiteral("serie"));
  ide.nNF = inteiro(QStringLiteral("nNF"));
  // Version 3.10 takes date and time together from dhEmi and dhSaiEnt; version 2.00 takes plain
  // dates from dEmi and dSaiEnt, with the time of exit apart in hSaiEnt.
  if (versao >= 3.00) {
    ide.dhEmi = dataHora(QStringLiteral("dhEmi"));
    ide.dhSaiEnt = dataHora(QStringLiteral("dhSaiEnt"));
  } else {
    ide.dhEmi = data(QStringLiteral("dEmi"));
    ide.dhSaiEnt = data(QStringLiteral("dSaiEnt"));
    ide.hSaiEnt = Leitor.rCampo(fcHora, QStringLiteral("hSaiEnt")).toDouble();
  }
  ide.tpNF = StrToTpNF(ok, texto(QStringLiteral("tpNF")));
  if (versao >= 3.00) ide.idDest = StrToDestinoOperacao(ok, texto(QStringLiteral("idDest")));
  ide.cMunFG = inteiro(QStringLiteral("cMunFG"));
  ide.tpImp = StrToTpImp(ok, texto(QStringLiteral("tpImp")));
  ide.tpEmis = StrToTpEmis(ok, texto(QStringLiteral("tpEmis")));
  ide.cDV = inteiro(QStringLiteral("cDV"));
  ide.tpAmb = StrToTpAmb(ok, texto(QStringLiteral("tpAmb")));
  ide.finNFe = StrToFinNFe(ok, texto(QStringLiteral("finNFe")));
  if (versao >= 3.00) {
    ide.indFinal = StrToConsumidorFinal(ok, texto(QStringLiteral("indFinal")));
    ide.indPres = StrToPresencaComprador(ok, texto(QStringLiteral("indPres")));
  }
  if (versao >= 4.00) ide.indIntermed = StrToIndIntermed(ok, texto(QStringLiteral("indIntermed")));
  ide.procEmi = StrToProcEmi(ok, texto(QStringLiteral("procEmi")));
  ide.verProc = texto(QStringLiteral("verProc"));
  ide.dhCont = dataHora(QStringLiteral("dhCont"));
  ide.xJust = texto(QStringLiteral("xJust"));
  // Stays last: it moves the current group to the NFref items, after which the fields of ide could
  // no longer be read without cutting ide again.
  LerNFref();
}

void TNFeR::LerNFref() {
  // Cuts ide again so that level 1 surely holds it, since the level 2 search below looks inside
  // whatever level 1 holds.
  extrai(1, QStringLiteral("ide"));
  TNFrefCollection& lista = NFe->ide.NFref;
  lista.Clear();
  bool ok = false;
  // The n-th occurrence is asked for until one is missing: with two NFref, n = 1 and 2 add items
  // and n = 3 ends the loop. The other lists of this reader are read the same way.
  for (int n = 1; extrai(2, QStringLiteral("NFref"), n); ++n) {
    TNFrefCollectionItem* r = lista.New();
    r->refNFe = digitos(QStringLiteral("refNFe"));
    // refNF is a group, not a leaf; asking for its digits is a test of presence, as a filled one
    // holds numbers such as cUF and nNF. Its fields are then read from the enclosing NFref, which
    // remains the current group.
    if (!digitos(QStringLiteral("refNF")).isEmpty()) {
      r->refNF.cUF = inteiro(QStringLiteral("cUF"));
      r->refNF.AAMM = digitos(QStringLiteral("AAMM"));
      r->refNF.CNPJ = digitos(QStringLiteral("CNPJ"));
      r->refNF.mod = inteiro(QStringLiteral("mod"));
      r->refNF.serie = inteiro(QStringLiteral("serie"));
      r->refNF.nNF = inteiro(QStringLiteral("nNF"));
    }
    // Same presence test for refNFP, whose issuer may be identified by a CPF instead of a CNPJ.
    if (!digitos(QStringLiteral("refNFP")).isEmpty()) {
      r->refNFP.cUF = inteiro(QStringLiteral("cUF"));
      r->refNFP.AAMM = digitos(QStringLiteral("AAMM"));
      r->refNFP.CNPJCPF = Leitor.rCampoCNPJCPF();
      r->refNFP.IE = digitos(QStringLiteral("IE"));
      r->refNFP.mod = inteiroComoTexto(QStringLiteral("mod"));
      r->refNFP.serie = inteiro(QStringLiteral("serie"));
      r->refNFP.nNF = inteiro(QStringLiteral("nNF"));
    }
    r->refCTe = digitos(QStringLiteral("refCTe"));
    r->refECF.mod = StrToECFModRef(ok, texto(QStringLiteral("mod")));
    r->refECF.nECF = texto(QStringLiteral("nECF"));
    r->refECF.nCOO = texto(QStringLiteral("nCOO"));
  }
}

namespace {

// The address fields of enderEmit and enderDest, with the defaults of a Brazilian address.
void lerEndereco(TLeitor& leitor, TenderEmit& e) {
  // The caller must have cut the address group just before; these reads look in the reader's
  // current group, as the members of TNFeR do.
  auto texto = [&leitor](QStringView tag) { return leitor.rCampo(fcTexto, tag).toString(); };
  auto inteiro = [&leitor](QStringView tag) { return leitor.rCampo(fcInteiro, tag).toInt(); };
  e.xLgr = texto(u"xLgr");
  e.nro = texto(u"nro");
  e.xCpl = texto(u"xCpl");
  e.xBairro = texto(u"xBairro");
  e.cMun = inteiro(u"cMun");
  e.xMun = texto(u"xMun");
  e.UF = texto(u"UF");
  e.CEP = inteiro(u"CEP");
  e.cPais = inteiro(u"cPais");
  // An absent cPais and a written 0 both read as 0, so both become 1058.
  if (e.cPais == 0) e.cPais = 1058;
  e.xPais = texto(u"xPais");
  if (e.xPais.isEmpty()) e.xPais = QStringLiteral("BRASIL");
  e.fone = texto(u"fone");
}

}  // namespace

void TNFeR::LerEmit() {
  if (!extrai(1, QStringLiteral("emit"))) return;
  TEmit& e = NFe->emit;
  bool ok = false;
  e.CNPJCPF = Leitor.rCampoCNPJCPF();
  e.xNome = texto(QStringLiteral("xNome"));
  e.xFant = texto(QStringLiteral("xFant"));
  e.IE = texto(QStringLiteral("IE"));
  e.IEST = texto(QStringLiteral("IEST"));
  e.IM = texto(QStringLiteral("IM"));
  e.CNAE = texto(QStringLiteral("CNAE"));
  e.CRT = StrToCRT(ok, texto(QStringLiteral("CRT")));
  // Kept after the other reads because the cut makes enderEmit the current group, where xNome or
  // CRT of emit would not be found.
  if (extrai(2, QStringLiteral("enderEmit"))) lerEndereco(Leitor, e.enderEmit);
}

void TNFeR::LerAvulsa() {
  // Without the group NFe->avulsa keeps what it held; inside it, an absent amount reads as 0 and
  // an absent date as the zero date.
  if (!extrai(1, QStringLiteral("avulsa"))) return;
  TAvulsa& a = NFe->avulsa;
  a.CNPJ = texto(QStringLiteral("CNPJ"));
  a.xOrgao = texto(QStringLiteral("xOrgao"));
  a.matr = texto(QStringLiteral("matr"));
  a.xAgente = texto(QStringLiteral("xAgente"));
  a.fone = texto(QStringLiteral("fone"));
  a.UF = texto(QStringLiteral("UF"));
  a.nDAR = texto(QStringLiteral("nDAR"));
  a.dEmi = data(QStringLiteral("dEmi"));
  a.vDAR = decimal(QStringLiteral("vDAR"));
  a.repEmi = texto(QStringLiteral("repEmi"));
  a.dPag = data(QStringLiteral("dPag"));
}

void TNFeR::LerDest() {
  TDest& d = NFe->dest;
  // A note may have no dest. It is then marked as having a non-contributor recipient rather than
  // left with whatever indIEDest held; the other fields of dest are not touched.
  if (!extrai(1, QStringLiteral("dest"))) {
    d.indIEDest = iieNaoContribuinte;
    return;
  }
  bool ok = false;
  const double versao = NFe->infNFe.GetVersao();
  d.CNPJCPF = Leitor.rCampoCNPJCPF();
  // idEstrangeiro, indIEDest and IM are taken only from version 3.00 on; in a 2.00 note they keep
  // their earlier values.
  if (versao >= 3.00) d.idEstrangeiro = texto(QStringLiteral("idEstrangeiro"));
  d.xNome = texto(QStringLiteral("xNome"));
  if (versao >= 3.00) d.indIEDest = StrToIndIEDest(ok, texto(QStringLiteral("indIEDest")));
  d.IE = texto(QStringLiteral("IE"));
  d.ISUF = texto(QStringLiteral("ISUF"));
  if (versao >= 3.00) d.IM = texto(QStringLiteral("IM"));
  d.email = texto(QStringLiteral("email"));
  // The address cut comes last for the same reason as in LerEmit: it takes the current group away
  // from dest.
  if (extrai(2, QStringLiteral("enderDest"))) lerEndereco(Leitor, d.enderDest);
}

// Serves both retirada and entrega, which is why the group name is a parameter. Unlike lerEndereco
// it fills in no country: an absent cPais stays 0 and an absent xPais stays empty.
void TNFeR::LerLocal(const QString& grupo, TRetirada& l) {
  if (!extrai(1, grupo)) return;
  l.CNPJCPF = Leitor.rCampoCNPJCPF();
  l.xNome = texto(QStringLiteral("xNome"));
  l.xLgr = texto(QStringLiteral("xLgr"));
  l.nro = texto(QStringLiteral("nro"));
  l.xCpl = texto(QStringLiteral("xCpl"));
  l.xBairro = texto(QStringLiteral("xBairro"));
  l.cMun = inteiro(QStringLiteral("cMun"));
  l.xMun = texto(QStringLiteral("xMun"));
  l.UF = texto(QStringLiteral("UF"));
  l.CEP = inteiro(QStringLiteral("CEP"));
  l.cPais = inteiro(QStringLiteral("cPais"));
  l.xPais = texto(QStringLiteral("xPais"));
  l.fone = texto(QStringLiteral("fone"));
  l.email = texto(QStringLiteral("email"));
  l.IE = texto(QStringLiteral("IE"));
}

void TNFeR::LerAutXML() {
  // Emptied first so that reading into an object already filled does not append to the old
  // entries.
  NFe->autXML.Clear();
  for (int n = 1; extrai(1, QStringLiteral("autXML"), n); ++n) NFe->autXML.New()->CNPJCPF = Leitor.rCampoCNPJCPF();
}

// ---------------------------------------------------------------------------------
// total, transp, cobr, pag
// ---------------------------------------------------------------------------------

void TNFeR::LerTotal() {
  // Returning here matters: level 1 would otherwise still hold a group cut earlier, and the level
  // 2 searches below would look in that one.
  if (!extrai(1, QStringLiteral("total"))) return;
  bool ok = false;
  // The subgroups are cut one by one because they share tag names: vBC, vPIS and vCOFINS are read
  // both here and in ISSQNtot. Each cut starts again from total at level 1, so one that is absent
  // does not disturb the next.
  if (extrai(2, QStringLiteral("ICMSTot"))) {
    TICMSTot& t = NFe->total.ICMSTot;
    // Pairs a tag with the member of TICMSTot that receives it, so a further total takes one more
    // row in the table instead of another read statement.
    struct Campo {
      QStringView tag;
      Currency TICMSTot::*valor;
    };
    static const Campo campos[] = {
        {u"vBC", &TICMSTot::vBC},
        {u"vICMS", &TICMSTot::vICMS},
        {u"vICMSDeson", &TICMSTot::vICMSDeson},
        {u"vFCPUFDest", &TICMSTot::vFCPUFDest},
        {u"vICMSUFDest", &TICMSTot::vICMSUFDest},
        {u"vICMSUFRemet", &TICMSTot::vICMSUFRemet},
        {u"vFCP", &TICMSTot::vFCP},
        {u"vBCST", &TICMSTot::vBCST},
        {u"vST", &TICMSTot::vST},
        {u"vFCPST", &TICMSTot::vFCPST},
        {u"vFCPSTRet", &TICMSTot::vFCPSTRet},
        {u"vProd", &TICMSTot::vProd},
        {u"vFrete", &TICMSTot::vFrete},
        {u"vSeg", &TICMSTot::vSeg},
        {u"vDesc", &TICMSTot::vDesc},
        {u"vII", &TICMSTot::vII},
        {u"vIPI", &TICMSTot::vIPI},
        {u"vIPIDevol", &TICMSTot::vIPIDevol},
        {u"vPIS", &TICMSTot::vPIS},
        {u"vCOFINS", &TICMSTot::vCOFINS},
        {u"vOutro", &TICMSTot::vOutro},
        {u"vNF", &TICMSTot::vNF},
        {u"vTotTrib", &TICMSTot::vTotTrib},
    };
    // The tag and the member come from the same row, so the order of rows has no effect; a total
    // absent from the note is set to 0.
    for (const Campo& c : campos) t.*(c.valor) = decimal(c.tag);
  }
  if (extrai(2, QStringLiteral("ISSQNtot"))) {
    TISSQNtot& t = NFe->total.ISSQNtot;
    t.vServ = decimal(QStringLiteral("vServ"));
    t.vBC = decimal(QStringLiteral("vBC"));
    t.vISS = decimal(QStringLiteral("vISS"));
    t.vPIS = decimal(QStringLiteral("vPIS"));
    t.vCOFINS = decimal(QStringLiteral("vCOFINS"));
    // Before version 3.00 only the five totals above are read, and the fields in this block keep
    // their values.
    if (NFe->infNFe.GetVersao() >= 3.00) {
      t.dCompet = data(QStringLiteral("dCompet"));
      t.vDeducao = decimal(QStringLiteral("vDeducao"));
      t.vOutro = decimal(QStringLiteral("vOutro"));
      t.vDescIncond = decimal(QStringLiteral("vDescIncond"));
      t.vDescCond = decimal(QStringLiteral("vDescCond"));
      t.vISSRet = decimal(QStringLiteral("vISSRet"));
      t.cRegTrib = StrToRegTribISSQN(ok, texto(QStringLiteral("cRegTrib")));
    }
  }
  if (extrai(2, QStringLiteral("retTrib"))) {
    TretTrib& r = NFe->total.retTrib;
    r.vRetPIS = decimal(QStringLiteral("vRetPIS"));
    r.vRetCOFINS = decimal(QStringLiteral("vRetCOFINS"));
    r.vRetCSLL = decimal(QStringLiteral("vRetCSLL"));
    r.vBCIRRF = decimal(QStringLiteral("vBCIRRF"));
    r.vIRRF = decimal(QStringLiteral("vIRRF"));
    r.vBCRetPrev = decimal(QStringLiteral("vBCRetPrev"));
    r.vRetPrev = decimal(QStringLiteral("vRetPrev"));
  }
}

void TNFeR::LerTransp() {
  if (!extrai(1, QStringLiteral("transp"))) return;
  TTransp& t = NFe->transp;
  bool ok = false;
  // modFrete, vagao and balsa belong to transp itself and are read before any subgroup is cut and
  // becomes the current group.
  t.modFrete = StrToModFrete(ok, texto(QStringLiteral("modFrete")));
  t.vagao = texto(QStringLiteral("vagao"));
  t.balsa = texto(QStringLiteral("balsa"));
  if (extrai(2, QStringLiteral("transporta"))) {
    t.transporta.CNPJCPF = Leitor.rCampoCNPJCPF();
    t.transporta.xNome = texto(QStringLiteral("xNome"));
    t.transporta.IE = texto(QStringLiteral("IE"));
    t.transporta.xEnder = texto(QStringLiteral("xEnder"));
    t.transporta.xMun = texto(QStringLiteral("xMun"));
    t.transporta.UF = texto(QStringLiteral("UF"));
  }
  if (extrai(2, QStringLiteral("retTransp"))) {
    TretTransp& r = t.retTransp;
    r.vServ = decimal(QStringLiteral("vServ"));
    r.vBCRet = decimal(QStringLiteral("vBCRet"));
    r.pICMSRet = decimal(QStringLiteral("pICMSRet"));
    r.vICMSRet = decimal(QStringLiteral("vICMSRet"));
    r.CFOP = digitos(QStringLiteral("CFOP"));
    // Read strictly, so a retTransp whose cMunFG is absent, blank or something like "1O" raises
    // EConvertError naming the field, where inteiro would give 0 or just the digits it found.
    r.cMunFG = KvInteiroEstritoXML(texto(QStringLiteral("cMunFG")), QStringLiteral("cMunFG de <retTransp>"));
  }
  if (extrai(2, QStringLiteral("veicTransp"))) {
    t.veicTransp.placa = texto(QStringLiteral("placa"));
    t.veicTransp.UF = texto(QStringLiteral("UF"));
    t.veicTransp.RNTC = texto(QStringLiteral("RNTC"));
  }
  t.reboque.Clear();
  // Searched in transp at level 1, so the level 2 cuts made above do not narrow this search.
  for (int n = 1; extrai(2, QStringLiteral("reboque"), n); ++n) {
    TreboqueCollectionItem* r = t.reboque.New();
    r->placa = texto(QStringLiteral("placa"));
    r->UF = texto(QStringLiteral("UF"));
    r->RNTC = texto(QStringLiteral("RNTC"));
  }
  t.vol.Clear();
  // The fields of a vol are read before its lacres, since cutting those moves the current group
  // away from the vol.
  for (int n = 1; extrai(2, QStringLiteral("vol"), n); ++n) {
    TVolCollectionItem* v = t.vol.New();
    v->qVol = inteiro(QStringLiteral("qVol"));
    v->esp = texto(QStringLiteral("esp"));
    v->marca = texto(QStringLiteral("marca"));
    v->nVol = texto(QStringLiteral("nVol"));
    v->pesoL = decimal(QStringLiteral("pesoL"));
    v->pesoB = decimal(QStringLiteral("pesoB"));
    v->lacres.Clear();
    // Level 3 looks inside the vol held at level 2, so seals are attached to their own volume. For
    // a vol with two lacres, m = 3 ends this loop, and the next n searches transp again and
    // replaces level 2.
    for (int m = 1; extrai(3, QStringLiteral("lacres"), m); ++m)
      v->lacres.New()->nLacre = texto(QStringLiteral("nLacre"));
  }
}

void TNFeR::LerCobr() {
  // Here cobr serves as a test of presence only: fat and dup are cut at level 1 as well, hence
  // from the whole infNFe. Cutting dup at level 2 would look inside fat, which by then has
  // replaced cobr at level 1.
  if (!extrai(1, QStringLiteral("cobr"))) return;
  if (extrai(1, QStringLiteral("fat"))) {
    TFat& f = NFe->cobr.fat;
    f.nFat = texto(QStringLiteral("nFat"));
    f.vOrig = decimal(QStringLiteral("vOrig"));
    f.vDesc = decimal(QStringLiteral("vDesc"));
    f.vLiq = decimal(QStringLiteral("vLiq"));
  }
  NFe->cobr.dup.Clear();
  for (int n = 1; extrai(1, QStringLiteral("dup"), n); ++n) {
    TDupCollectionItem* d = NFe->cobr.dup.New();
    d->nDup = texto(QStringLiteral("nDup"));
    d->dVenc = data(QStringLiteral("dVenc"));
    d->vDup = decimal(QStringLiteral("vDup"));
  }
}

void TNFeR::LerPag() {
  const double versao = NFe->infNFe.GetVersao();
  // Notes before version 3.00 leave the payment list as it was, not even emptied.
  if (versao < 3.00) return;
  TpagCollection& lista = NFe->pag;
  lista.Clear();
  // The repeated element depends on the version. In 3.10 each pag is one payment, so two pag give
  // two items; in 4.00 a single pag wraps the payments, and two detPag inside it give two items.
  QString repetido = QStringLiteral("pag");
  if (versao >= 4.00) {
    // vTroco belongs to pag, so it is read before the loop makes a detPag the current group.
    if (extrai(1, QStringLiteral("pag"))) lista.vTroco = decimal(QStringLiteral("vTroco"));
    repetido = QStringLiteral("detPag");
  }
  bool ok = false;
  // The payment is cut at level 1 in both layouts, so that the card below is found at level 2
  // inside this payment and not in another one.
  for (int n = 1; extrai(1, repetido, n); ++n) {
    TpagCollectionItem* p = lista.New();
    p->indPag = StrToIndpag(ok, texto(QStringLiteral("indPag")));
    p->tPag = StrToFormaPagamento(ok, texto(QStringLiteral("tPag")));
    p->xPag = texto(QStringLiteral("xPag"));
    p->vPag = decimal(QStringLiteral("vPag"));
    // The current group becomes card here, so the payment's own fields have to be read above. A
    // payment without card leaves its card fields as New made them.
    if (extrai(2, QStringLiteral("card"))) {
      p->tpIntegra = StrToTpIntegra(ok, texto(QStringLiteral("tpIntegra")));
      p->CNPJ = texto(QStringLiteral("CNPJ"));
      p->tBand = StrToBandeiraCartao(ok, texto(QStringLiteral("tBand")));
      p->cAut = texto(QStringLiteral("cAut"));
    }
  }
}

// ---------------------------------------------------------------------------------
// infAdic, cana, signature, protocol
// ---------------------------------------------------------------------------------

void TNFeR::LerInfAdic() {
  if (!extrai(1, QStringLiteral("infAdic"))) return;
  TInfAdic& a = NFe->infAdic;
  bool ok = false;
  // Both free texts are read while infAdic is still the current group, ahead of the loops that cut
  // its items.
  a.infAdFisco = texto(QStringLiteral("infAdFisco"));
  a.infCpl = texto(QStringLiteral("infCpl"));
  a.obsCont.Clear();
  for (int n = 1; extrai(2, QStringLiteral("obsCont"), n); ++n) {
    TobsContCollectionItem* o = a.obsCont.New();
    // xCampo is an attribute, not a tag. The group begins with its own start tag, so a search
    // without a tag name finds the attribute there.
    o->xCampo = Leitor.rAtributo(QStringLiteral("xCampo"));
    o->xTexto = texto(QStringLiteral("xTexto"));
  }
  a.obsFisco.Clear();
  for (int n = 1; extrai(2, QStringLiteral("obsFisco"), n); ++n) {
    TobsFiscoCollectionItem* o = a.obsFisco.New();
    o->xCampo = Leitor.rAtributo(QStringLiteral("xCampo"));
    o->xTexto = texto(QStringLiteral("xTexto"));
  }
  a.procRef.Clear();
  for (int n = 1; extrai(2, QStringLiteral("procRef"), n); ++n) {
    TprocRefCollectionItem* p = a.procRef.New();
    p->nProc = texto(QStringLiteral("nProc"));
    p->indProc = StrToIndProc(ok, texto(QStringLiteral("indProc")));
    p->tpAto = StrToTipoAto(ok, texto(QStringLiteral("tpAto")));
  }
}

void TNFeR::LerCana() {
  if (!extrai(1, QStringLiteral("cana"))) return;
  TCana& c = NFe->cana;
  // The season, quantities and values lie directly in cana and are read before the day and
  // deduction loops move the current group.
  c.safra = texto(QStringLiteral("safra"));
  c.ref = texto(QStringLiteral("ref"));
  c.qTotMes = decimal(QStringLiteral("qTotMes"));
  c.qTotAnt = decimal(QStringLiteral("qTotAnt"));
  c.qTotGer = decimal(QStringLiteral("qTotGer"));
  c.vFor = decimal(QStringLiteral("vFor"));
  c.vTotDed = decimal(QStringLiteral("vTotDed"));
  c.vLiqFor = decimal(QStringLiteral("vLiqFor"));
  c.forDia.Clear();
  for (int n = 1; extrai(2, QStringLiteral("forDia"), n); ++n) {
    TForDiaCollectionItem* f = c.forDia.New();
    // The day is read strictly: "5" gives 5, while a forDia with no dia attribute yields an empty
    // text and raises EConvertError instead of passing as day 0.
    f->dia = KvInteiroEstritoXML(Leitor.rAtributo(QStringLiteral("dia")), QStringLiteral("dia de <forDia>"));
    f->qtde = decimal(QStringLiteral("qtde"));
  }
  c.deduc.Clear();
  for (int n = 1; extrai(2, QStringLiteral("deduc"), n); ++n) {
    TDeducCollectionItem* d = c.deduc.New();
    d->xDed = texto(QStringLiteral("xDed"));
    d->vDed = decimal(QStringLiteral("vDed"));
  }
}

// Expects Arquivo to be cut down to the Signature element, as LerXml does just before the call. It
// is not called for a note without signature, and NFe->Signature then keeps its values.
void TNFeR::LerSignature() {
  Leitor.Grupo = Leitor.Arquivo;  // the Signature element
  TSignature& s = NFe->Signature;
  // The name passed includes the element and the equals sign, which ties the search to the URI of
  // Reference. It relies on the form the reader gives to tags: one space before an attribute and
  // no blanks around "=".
  s.URI = Leitor.rAtributo(QStringLiteral("Reference URI="));
  s.DigestValue = texto(QStringLiteral("DigestValue"));
  s.SignatureValue = texto(QStringLiteral("SignatureValue"));
  s.X509Certificate = texto(QStringLiteral("X509Certificate"));
}

void TNFeR::LerProtocolo() {
  // Looks in the text after the parent of infNFe, as set by LerXml. A note not yet carrying a
  // protocol returns here with procNFe unchanged.
  if (!extrai(1, QStringLiteral("protNFe"))) return;
  TProcNFe& p = NFe->procNFe;
  bool ok = false;
  p.tpAmb = StrToTpAmb(ok, texto(QStringLiteral("tpAmb")));
  p.verAplic = texto(QStringLiteral("verAplic"));
  p.chNFe = texto(QStringLiteral("chNFe"));
  // The key is an argument, so chNFe must be read before this line. dhRecbto is handed over as its
  // raw text instead of being converted by dataHora like the dates of ide.
  p.dhRecbto = DataHoraNoFusoDoEmitente(texto(QStringLiteral("dhRecbto")), p.chNFe);
  p.nProt = texto(QStringLiteral("nProt"));
  p.digVal = texto(QStringLiteral("digVal"));
  p.cStat = inteiro(QStringLiteral("cStat"));
  p.xMotivo = texto(QStringLiteral("xMotivo"));
  p.cMsg = inteiro(QStringLiteral("cMsg"));
  p.xMsg = texto(QStringLiteral("xMsg"));
}
