// The NF-e writer: totals, transport, billing, payment and the groups that close infNFe.
#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/dfeNFeW_Interno.h"
#include "platform/KvValidador.h"

namespace {

// An amount of the totals: decimal (2 places), size 1-15.
void valor(TGerador& g, const char* id, const char* tag, Currency v, const char* descricao, int ocorrencia) {
  // The size 1-15 is fixed here, so a decimal that needs another size, such as pICMSRet with 1-5,
  // calls wCampo directly instead. An ocorrencia of 1 marks the tag as required and 0 as optional.
  g.wCampo(fcDecimal2, S(id), S(tag), 1, 15, ocorrencia, double(v), S(descricao));
}

}  // namespace

// ---------------------------------------------------------------------------------
// total
// ---------------------------------------------------------------------------------

void TNFeW::GerarTotal() {
  // The three writers run in the order their groups take inside total. GerarICMSTot has no guard,
  // so total is not left empty; the other two return without writing when their amounts are not
  // above zero.
  Gerador.wGrupo(QStringLiteral("total"), S("W01"));
  GerarICMSTot();
  GerarISSQNtot();
  GerarRetTrib();
  Gerador.wGrupo(QStringLiteral("/total"));
}

// Has no guard: tags with the default occurrence 1 are passed as required even when the amount is
// zero, so a note with nothing taxed still carries the group. Nothing is summed here;
// total.ICMSTot must hold its final values before the call.
void TNFeW::GerarICMSTot() {
  const TICMSTot& t = NFe->total.ICMSTot;
  // Layout is tested in two ways in this method: through the flag EhVersao310 and through this
  // comparison. 4.00 has an exact double value, so a version stored as 4.00 passes the >= test.
  const bool v400 = NFe->infNFe.GetVersao() >= 4.00;
  // The lambda hides the free function of the same name, so the call inside needs the leading ::
  // to reach it; the bare name would mean the lambda itself, whose auto type is not known yet. The
  // default argument makes a tag required unless the call passes 0.
  auto valor = [this](const char* id, const char* tag, Currency v, const char* desc, int ocorrencia = 1) {
    ::valor(Gerador, id, tag, v, desc, ocorrencia);
  };
  Gerador.wGrupo(QStringLiteral("ICMSTot"), S("W02"));
  valor("W03", "vBC", t.vBC, "Valor da BC do ICMS");
  valor("W04", "vICMS", t.vICMS, "Valor do ICMS");
  // Under this flag vICMSDeson is required, while the three interstate shares after it pass 0 and
  // are optional.
  if (EhVersao310) {
    valor("W04a", "vICMSDeson", t.vICMSDeson, "Valor do ICMS Desoneração");
    valor("W04c", "vFCPUFDest", t.vFCPUFDest, "Valor do ICMS", 0);
    valor("W04e", "vICMSUFDest", t.vICMSUFDest, "Valor do ICMS", 0);
    valor("W04g", "vICMSUFRemet", t.vICMSUFRemet, "Valor do ICMS", 0);
  }
  // The FCP tags are spread over separate 4.00 tests because of their places: vFCP comes before
  // vBCST, and vFCPST and vFCPSTRet come after vST. Gathering them under one if would change the
  // order of the tags in the XML.
  if (v400) valor("W04h", "vFCP", t.vFCP, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
  valor("W05", "vBCST", t.vBCST, "Valor da BC do ICMS ST");
  valor("W06", "vST", t.vST, "Valor TOTAL Icms substituição Tributária");
  if (v400) {
    valor("W06a", "vFCPST", t.vFCPST, "Valor do FCP retido por Substituição Tributária");
    valor("W06b", "vFCPSTRet", t.vFCPSTRet, "Valor do FCP retido por Substituição Tributária");
  }
  valor("W07", "vProd", t.vProd, "Valor Total Bruto dos Produtos ou Serviços");
  valor("W08", "vFrete", t.vFrete, "Valor Total do Frete");
  valor("W09", "vSeg", t.vSeg, "Valor Total do Seguro");
  valor("W10", "vDesc", t.vDesc, "Valor do desconto");
  valor("W11", "vII", t.vII, "Valor do Imposto de Importação");
  valor("W12", "vIPI", t.vIPI, "Valor do Imposto sobre Produtos Industrializados");
  if (v400) valor("W12a", "vIPIDevol", t.vIPIDevol, "Valor do IPI Devolvido");
  valor("W13", "vPIS", t.vPIS, "Valor do PIS");
  valor("W14", "vCOFINS", t.vCOFINS, "Valor do COFINS");
  valor("W15", "vOutro", t.vOutro, "Outras Despesas Acessórias");
  valor("W16", "vNF", t.vNF, "Valor Total do DF-e");
  // The one tag from vBCST onwards that is passed as optional; vNF just above it is required.
  valor("W16a", "vTotTrib", t.vTotTrib, "Valor Aproximado Total de Tributos", 0);
  Gerador.wGrupo(QStringLiteral("/ICMSTot"));
}

void TNFeW::GerarISSQNtot() {
  const TISSQNtot& t = NFe->total.ISSQNtot;
  // One of these five amounts above zero opens the group. The deductions, discounts and vISSRet
  // written further down are not tested, so they go out only in the company of one of the five.
  if (!(t.vServ > 0 || t.vBC > 0 || t.vISS > 0 || t.vPIS > 0 || t.vCOFINS > 0)) return;
  // Occurrence is fixed at 0 here, in contrast to GerarICMSTot: with vServ 100.00 and vISS 5.00
  // the group opens, and vBC, vPIS and vCOFINS are passed as optional zeros.
  auto valor = [this](const char* id, const char* tag, Currency v, const char* desc) {
    ::valor(Gerador, id, tag, v, desc, 0);
  };
  Gerador.wGrupo(QStringLiteral("ISSQNtot"), S("W17"));
  valor("W18", "vServ", t.vServ,
        "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço");
  valor("W19", "vBC", t.vBC, "Valor da BC do ICMS");
  valor("W20", "vISS", t.vISS, "Valor do Imposto sobre Serviço");
  valor("W21", "vPIS", t.vPIS, "Valor do PIS");
  valor("W22", "vCOFINS", t.vCOFINS, "Valor do COFINS");
  if (EhVersao310) {
    // The only required tag of the group, so dCompet must be filled whenever the flag holds and
    // the service totals open the group.
    Gerador.wCampo(fcData, S("W22a"), S("dCompet"), 10, 10, 1, t.dCompet, S("Data da Prestação do Serviço"));
    valor("W22b", "vDeducao", t.vDeducao, "Valor da Dedução");
    valor("W22c", "vOutro", t.vOutro, "Valor Outras Deduções");
    valor("W22d", "vDescIncond", t.vDescIncond, "Valor Desconto Incondicionado");
    valor("W22e", "vDescCond", t.vDescCond, "Valor Desconto Condicionado");
    valor("W22f", "vISSRet", t.vISSRet, "Valor Retenção ISS");
    // RTISSNenhum means that no special regime applies; it is filtered out before the conversion
    // to text.
    if (t.cRegTrib != RTISSNenhum)
      Gerador.wCampo(fcTexto, S("W22g"), S("cRegTrib"), 1, 1, 0, RegTribISSQNToStr(t.cRegTrib),
                     S("Código do Regime Especial de Tributação"));
  }
  Gerador.wGrupo(QStringLiteral("/ISSQNtot"));
}

void TNFeW::GerarRetTrib() {
  const TretTrib& r = NFe->total.retTrib;
  // The seven amounts tested are the same seven written below, so a positive value cannot be
  // dropped by this return. A note with just vIRRF 15.00 opens the group and passes the other six
  // as optional zeros. A new tag in the group needs a term here too.
  if (!(r.vRetPIS > 0 || r.vRetCOFINS > 0 || r.vRetCSLL > 0 || r.vBCIRRF > 0 || r.vIRRF > 0 || r.vBCRetPrev > 0 ||
        r.vRetPrev > 0))
    return;
  auto valor = [this](const char* id, const char* tag, Currency v, const char* desc) {
    ::valor(Gerador, id, tag, v, desc, 0);
  };
  Gerador.wGrupo(QStringLiteral("retTrib"), S("W23"));
  valor("W24", "vRetPIS", r.vRetPIS, "Valor Retido do PIS");
  valor("W25", "vRetCOFINS", r.vRetCOFINS, "Valor Retido do COFINS");
  valor("W26", "vRetCSLL", r.vRetCSLL, "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO");
  valor("W27", "vBCIRRF", r.vBCIRRF, "Base de Cálculo do IRRF");
  valor("W28", "vIRRF", r.vIRRF, "Valor do Imposto de Renda Retido na Fonte");
  valor("W29", "vBCRetPrev", r.vBCRetPrev, "Base de Cálculo da Retenção da Previdência Social");
  valor("W30", "vRetPrev", r.vRetPrev, "Valor da Retenção da Previdência Social");
  Gerador.wGrupo(QStringLiteral("/retTrib"));
}

// ---------------------------------------------------------------------------------
// transp
// ---------------------------------------------------------------------------------

void TNFeW::GerarTransp() {
  // The group has no guard and modFrete is required, so transp is written even when there is no
  // carrier, vehicle or volume. The writers called below check their own data, and the order of
  // the calls, with vagao and balsa between trailers and volumes, is the order in the XML.
  const TTransp& t = NFe->transp;
  Gerador.wGrupo(QStringLiteral("transp"), S("X01"));
  Gerador.wCampo(fcTexto, S("X02"), S("modFrete"), 1, 1, 1, ModFreteToStr(t.modFrete), S("Modalidade do Frete"));
  GerarTransporta();
  GerarRetTransp();
  GerarVeicTransp();
  GerarReboque();
  Gerador.wCampo(fcTexto, S("X25a"), S("vagao"), 1, 20, 0, t.vagao, S("Identificação do vagão"));
  Gerador.wCampo(fcTexto, S("X25b"), S("balsa"), 1, 20, 0, t.balsa, S("Identificação da balsa"));
  GerarVol();
  Gerador.wGrupo(QStringLiteral("/transp"));
}

void TNFeW::GerarTransporta() {
  const TTransporta& t = NFe->transp.transporta;
  // Aparar is applied before the test, so fields holding nothing but blanks count as empty. One
  // filled field is enough to open the group, and the plain tags below are optional, so a carrier
  // known by name alone can be written.
  if (Aparar(t.CNPJCPF).isEmpty() && Aparar(t.xNome).isEmpty() && Aparar(t.IE).isEmpty() &&
      Aparar(t.xEnder).isEmpty() && Aparar(t.xMun).isEmpty() && Aparar(t.UF).isEmpty())
    return;
  Gerador.wGrupo(QStringLiteral("transporta"), S("X03"));
  // The two IDs are for the two kinds of document, CNPJ and CPF. A blank number skips the call, so
  // a carrier without a document gets neither tag.
  if (!Aparar(t.CNPJCPF).isEmpty()) Gerador.wCampoCNPJCPF(S("X04"), S("X05"), t.CNPJCPF, true, true);
  Gerador.wCampo(fcTexto, S("X06"), S("xNome"), 1, 60, 0, t.xNome, S("Razão Social ou Nome"));
  Gerador.wCampo(fcTexto, S("X07"), S("IE"), 2, 14, 0, IEParaXML(t.IE), S("Inscrição Estadual"));
  // Runs only when the option asks for it and the registration is neither empty nor an exemption
  // mark. The state goes along because the check of a registration depends on it. The tag has
  // already been written at this point; the alert does not take it back.
  if (Opcoes.ValidarInscricoes() && !t.IE.isEmpty() && !InscricaoIsenta(t.IE) && !ValidarIE(t.IE, t.UF))
    Gerador.wAlerta(S("X07"), S("IE"), S("Inscrição Estadual"), kMsgInvalido);
  Gerador.wCampo(fcTexto, S("X08"), S("xEnder"), 1, 60, 0, t.xEnder, S("Endereço Completo"));
  Gerador.wCampo(fcTexto, S("X09"), S("xMun"), 1, 60, 0, t.xMun, S("Nome do Município"));
  // A blank state is left out without an alert. A filled one is written first and then checked, so
  // an invalid code appears in the XML together with its alert.
  if (!Aparar(t.UF).isEmpty()) {
    Gerador.wCampo(fcTexto, S("X10"), S("UF"), 1, 2, 0, t.UF, S("Sigla da UF"));
    if (!ValidarUF(t.UF)) Gerador.wAlerta(S("X10"), S("UF"), S("Sigla da UF"), kMsgInvalido);
  }
  Gerador.wGrupo(QStringLiteral("/transporta"));
}

void TNFeW::GerarRetTransp() {
  const TretTransp& r = NFe->transp.retTransp;
  // One filled value opens the group, but the six tags inside are all required: a retention that
  // holds just vServ still passes the other five with occurrence 1.
  if (!(r.vServ > 0 || r.vBCRet > 0 || r.pICMSRet > 0 || r.vICMSRet > 0 || !Aparar(r.CFOP).isEmpty() || r.cMunFG > 0))
    return;
  Gerador.wGrupo(QStringLiteral("retTransp"), S("X11"));
  Gerador.wCampo(fcDecimal2, S("X12"), S("vServ"), 1, 15, 1, double(r.vServ),
                 S("Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço"));
  Gerador.wCampo(fcDecimal2, S("X13"), S("vBCRet"), 1, 15, 1, double(r.vBCRet), S("BC da Retenção do ICMS"));
  // A rate, hence size 1-5 instead of the 1-15 of the amounts around it. It stays at two places in
  // every layout, as no version is tested here.
  Gerador.wCampo(fcDecimal2, S("X14"), S("pICMSRet"), 1, 5, 1, double(r.pICMSRet), S("Alíquota da Retenção"));
  Gerador.wCampo(fcDecimal2, S("X15"), S("vICMSRet"), 1, 15, 1, double(r.vICMSRet), S("Valor do ICMS Retido"));
  // SomenteDigitos runs first so that a CFOP typed with a dot, such as 5.353, fits the fixed size
  // of four as 5353.
  Gerador.wCampo(fcDigitos, S("X16"), S("CFOP"), 4, 4, 1, SomenteDigitos(r.CFOP), S("CFOP"));
  Gerador.wCampo(fcTexto, S("X17"), S("cMunFG"), 7, 7, 1, QString::number(r.cMunFG), S("Código do Município FG"));
  // Not guarded against zero, because the town is required once the group is open: a cMunFG of 0
  // goes through the check as well.
  if (!ValidarMunicipio(r.cMunFG)) Gerador.wAlerta(S("X17"), S("cMunFG"), S("Código do Município FG"), kMsgInvalido);
  Gerador.wGrupo(QStringLiteral("/retTransp"));
}

namespace {

// veicTransp and every reboque share their tags; the IDs differ.
void gerarVeiculo(TGerador& g, const QString& grupo, const char* idGrupo, const char* idPlaca, const char* idUF,
                  const char* idRNTC, const TveicTransp& v) {
  // The name serves both the opening and the closing tag, so the two ends cannot differ. The IDs
  // come from the caller: the plate is X19 for veicTransp and X23 for a reboque.
  g.wGrupo(grupo, S(idGrupo));
  // The plate is the only required tag of a vehicle. GerarVeicTransp also opens the group for a
  // state or an RNTC alone, and placa is then still passed as required.
  g.wCampo(fcTexto, S(idPlaca), S("placa"), 6, 7, 1, v.placa, S("Placa do Veículo"));
  g.wCampo(fcTexto, S(idUF), S("UF"), 2, 2, 0, v.UF, S("Sigla da UF"));
  if (!v.UF.isEmpty() && !ValidarUF(v.UF)) g.wAlerta(S(idUF), S("UF"), S("Sigla da UF"), kMsgInvalido);
  g.wCampo(fcTexto, S(idRNTC), S("RNTC"), 1, 20, 0, v.RNTC, S("Registro Nacional de Transportador de Carga (ANTT)"));
  g.wGrupo(QLatin1Char('/') + grupo);
}

}  // namespace

void TNFeW::GerarVeicTransp() {
  const TveicTransp& v = NFe->transp.veicTransp;
  if (Aparar(v.placa).isEmpty() && Aparar(v.UF).isEmpty() && Aparar(v.RNTC).isEmpty()) return;
  gerarVeiculo(Gerador, QStringLiteral("veicTransp"), "X18", "X19", "X20", "X21", v);
}

void TNFeW::GerarReboque() {
  const TreboqueCollection& lista = NFe->transp.reboque;
  // The limit of five concerns the alert alone. The loop below does not stop there, so the whole
  // list is written. There is no enclosing group, and an empty list writes nothing.
  AlertaMaximo(S("X22"), S("reboque"), S("Reboque"), lista.Count(), 5);
  // A trailer item is passed where gerarVeiculo expects a TveicTransp, so its type has to stay
  // usable as one.
  for (const TreboqueCollectionItem* r : lista)
    gerarVeiculo(Gerador, QStringLiteral("reboque"), "X22", "X23", "X24", "X25", *r);
}

void TNFeW::GerarVol() {
  const TVolCollection& lista = NFe->transp.vol;
  // Loops by index because GerarLacres takes the position of the volume and looks the item up
  // again.
  for (int i = 0; i < lista.Count(); ++i) {
    const TVolCollectionItem* v = lista.GetItem(i);
    Gerador.wGrupo(QStringLiteral("vol"), S("X26"));
    Gerador.wCampo(fcInteiro, S("X27"), S("qVol"), 1, 15, 1, v->qVol, S("Quantidade de volumes transportados"));
    Gerador.wCampo(fcTexto, S("X28"), S("esp"), 1, 60, 0, v->esp, S("Espécie dos volumes transportados"));
    Gerador.wCampo(fcTexto, S("X29"), S("marca"), 1, 60, 0, v->marca, S("Marca dos volumes transportados"));
    Gerador.wCampo(fcTexto, S("X30"), S("nVol"), 1, 60, 0, v->nVol, S("Numeração dos volumes transportados"));
    // Weights keep three places, so 12.345 kg is not cut to hundredths as the money amounts are.
    Gerador.wCampo(fcDecimal3, S("X31"), S("pesoL"), 1, 15, 0, double(v->pesoL), S("Peso Líquido (em kg)"));
    Gerador.wCampo(fcDecimal3, S("X32"), S("pesoB"), 1, 15, 0, double(v->pesoB), S("Peso Bruto (em kg)"));
    // Must come before the closing tag, so that the seals are nested in the volume they belong to.
    GerarLacres(i);
    Gerador.wGrupo(QStringLiteral("/vol"));
  }
}

void TNFeW::GerarLacres(int i) {
  // Relies on the index given by GerarVol and does not check it. Each seal gets a lacres group of
  // its own with a single nLacre, so three seals give three groups; a volume without seals gets
  // none.
  for (const TLacresCollectionItem* l : NFe->transp.vol.GetItem(i)->lacres) {
    Gerador.wGrupo(QStringLiteral("lacres"), S("X33"));
    Gerador.wCampo(fcTexto, S("X34"), S("nLacre"), 1, 60, 1, l->nLacre, S("Número dos Lacres"));
    Gerador.wGrupo(QStringLiteral("/lacres"));
  }
}

// ---------------------------------------------------------------------------------
// cobr
// ---------------------------------------------------------------------------------

void TNFeW::GerarCobr() {
  const TFat& f = NFe->cobr.fat;
  // Needed twice: to decide whether cobr is opened and whether fat is written inside it. The group
  // can therefore hold an invoice without instalments, instalments without an invoice, or both.
  const bool temFat = !Aparar(f.nFat).isEmpty() || f.vOrig > 0 || f.vDesc > 0 || f.vLiq > 0;
  if (!temFat && NFe->cobr.dup.Count() == 0) return;
  Gerador.wGrupo(QStringLiteral("cobr"), S("Y01"));
  if (temFat) GerarFat();
  GerarDup();
  Gerador.wGrupo(QStringLiteral("/cobr"));
}

void TNFeW::GerarFat() {
  const TFat& f = NFe->cobr.fat;
  // The conditional operator binds last, so the whole condition picks the value: 1 when the option
  // is on and the layout is 4.00 or later, otherwise 0. The four tags share it and are required or
  // optional together.
  const int ocorrencia = Opcoes.CamposFatObrigatorios && NFe->infNFe.GetVersao() >= 4.00 ? 1 : 0;
  Gerador.wGrupo(QStringLiteral("fat"), S("Y02"));
  Gerador.wCampo(fcTexto, S("Y03"), S("nFat"), 1, 60, ocorrencia, f.nFat, S("Número da fatura"));
  Gerador.wCampo(fcDecimal2, S("Y04"), S("vOrig"), 1, 15, ocorrencia, double(f.vOrig), S("Valor Original da Fatura"));
  Gerador.wCampo(fcDecimal2, S("Y05"), S("vDesc"), 1, 15, ocorrencia, double(f.vDesc), S("Valor do desconto"));
  Gerador.wCampo(fcDecimal2, S("Y06"), S("vLiq"), 1, 15, ocorrencia, double(f.vLiq), S("Valor Líquido da Fatura"));
  Gerador.wGrupo(QStringLiteral("/fat"));
}

void TNFeW::GerarDup() {
  const TDupCollection& lista = NFe->cobr.dup;
  // From 4.00 on the number and the due date of an instalment are required. vDup does not use this
  // value and is required in every layout.
  const int ocorrencia = NFe->infNFe.GetVersao() >= 4.00 ? 1 : 0;
  for (const TDupCollectionItem* d : lista) {
    Gerador.wGrupo(QStringLiteral("dup"), S("Y07"));
    Gerador.wCampo(fcTexto, S("Y08"), S("nDup"), 1, 60, ocorrencia, d->nDup, S("Número da duplicata"));
    Gerador.wCampo(fcData, S("Y09"), S("dVenc"), 10, 10, ocorrencia, d->dVenc, S("Data de vencimento"));
    Gerador.wCampo(fcDecimal2, S("Y10"), S("vDup"), 1, 15, 1, double(d->vDup), S("Valor da duplicata"));
    Gerador.wGrupo(QStringLiteral("/dup"));
  }
  // Checked after the loop, so the alert follows the instalments; the list is written in full
  // whatever its length.
  AlertaMaximo(S("Y07"), S("dup"), S("Numero do item"), lista.Count(), 120);
}

// ---------------------------------------------------------------------------------
// pag, infIntermed
// ---------------------------------------------------------------------------------

void TNFeW::GerarPag() {
  const TpagCollection& lista = NFe->pag;
  const bool v400 = NFe->infNFe.GetVersao() >= 4.00;
  // The nesting depends on the layout. From 4.00 on, one pag encloses a detPag per payment and
  // ends with vTroco; before that, each payment is a pag of its own. Two payments give pag(detPag,
  // detPag, vTroco) or pag, pag. This opening, the choice inside the loop and the closing after it
  // must change together.
  if (v400) Gerador.wGrupo(QStringLiteral("pag"), S("YA01"));
  for (const TpagCollectionItem* p : lista) {
    if (v400) {
      Gerador.wGrupo(QStringLiteral("detPag"), S("YA01a"));
      Gerador.wCampo(fcTexto, S("YA01b"), S("indPag"), 1, 1, 0, IndpagToStr(p->indPag),
                     S("Indicador da forma de pagamento"));
    } else {
      Gerador.wGrupo(QStringLiteral("pag"), S("YA01"));
    }
    const QString tPag = FormaPagamentoToStr(p->tPag);
    Gerador.wCampo(fcTexto, S("YA02"), S("tPag"), 2, 2, 1, tPag, S("Forma de Pagamento"));
    Gerador.wCampo(fcTexto, S("YA02a"), S("xPag"), 2, 60, 0, p->xPag, S("Descrição da forma de Pagamento"));
    Gerador.wCampo(fcDecimal2, S("YA03"), S("vPag"), 1, 15, 1, double(p->vPag), S("Valor do Pagamento"));
    // Card data belongs to the codes 03 and 04. Even for these, the card group needs a CNPJ or an
    // integration type to open; an authorisation number or a card brand alone does not open it.
    const bool cartao = tPag == QLatin1String("03") || tPag == QLatin1String("04");
    if (cartao && (!p->CNPJ.isEmpty() || !TpIntegraToStr(p->tpIntegra).isEmpty())) {
      Gerador.wGrupo(QStringLiteral("card"), S("YA04"));
      Gerador.wCampo(fcTexto, S("YA04a"), S("tpIntegra"), 1, 1, 1, TpIntegraToStr(p->tpIntegra),
                     S("Tipo de Integração para pagamento"));
      Gerador.wCampo(fcTexto, S("YA05"), S("CNPJ"), 14, 14, 0, p->CNPJ, S("CNPJ(MF)"));
      Gerador.wCampo(fcTexto, S("YA06"), S("tBand"), 2, 2, 0, BandeiraCartaoToStr(p->tBand),
                     S("Bandeira da Operadora de Cartão"));
      Gerador.wCampo(fcTexto, S("YA07"), S("cAut"), 1, 20, 0, p->cAut, S("Número da Autorização"));
      Gerador.wGrupo(QStringLiteral("/card"));
    }
    Gerador.wGrupo(v400 ? QStringLiteral("/detPag") : QStringLiteral("/pag"));
  }
  if (v400) {
    // The change is held by the list and not by a payment, so it is written once, after the last
    // detPag and before pag closes.
    Gerador.wCampo(fcDecimal2, S("YA09"), S("vTroco"), 1, 15, 0, double(lista.vTroco), S("Valor do Pagamento"));
    Gerador.wGrupo(QStringLiteral("/pag"));
  }
  // What is counted is payments. Under 4.00 the XML has a single pag, yet the count passed is the
  // number of detPag groups.
  AlertaMaximo(S("YA01"), S("pag"), QString(), lista.Count(), 100);
}

void TNFeW::GerarInfIntermed() {
  const TinfIntermed& i = NFe->infIntermed;
  // Either field opens the group, and then both are required, so an intermediary with just one of
  // them filled still passes the other with occurrence 1.
  if (Aparar(i.CNPJ).isEmpty() && Aparar(i.idCadIntTran).isEmpty()) return;
  Gerador.wGrupo(QStringLiteral("infIntermed"), S("YB01"));
  Gerador.wCampo(fcTexto, S("YB02"), S("CNPJ"), 14, 14, 1, i.CNPJ, S("CNPJ do Intermediador da Transação"));
  Gerador.wCampo(fcTexto, S("YB03"), S("idCadIntTran"), 2, 60, 1, i.idCadIntTran,
                 S("Nome do usuário ou identificação do perfil do vendedor no site do intermediador"));
  Gerador.wGrupo(QStringLiteral("/infIntermed"));
}

// ---------------------------------------------------------------------------------
// infAdic, exporta, compra, cana
// ---------------------------------------------------------------------------------

void TNFeW::GerarInfAdic() {
  const TInfAdic& a = NFe->infAdic;
  // The lists are tested along with the texts, so a note with a single procRef and no text opens
  // the group. The two texts are optional for that reason.
  if (Aparar(a.infAdFisco).isEmpty() && Aparar(a.infCpl).isEmpty() && a.obsCont.Count() == 0 &&
      a.obsFisco.Count() == 0 && a.procRef.Count() == 0)
    return;
  Gerador.wGrupo(QStringLiteral("infAdic"), S("Z01"));
  Gerador.wCampo(fcTexto, S("Z02"), S("infAdFisco"), 1, 2000, 0, a.infAdFisco,
                 S("Informações adicionais de interesse do Fisco"));
  Gerador.wCampo(fcTexto, S("Z03"), S("infCpl"), 1, 5000, 0, a.infCpl,
                 S("Informações complementares de interesse do contribuinte"));
  GerarObsCont();
  GerarObsFisco();
  GerarProcRef();
  Gerador.wGrupo(QStringLiteral("/infAdic"));
}

void TNFeW::GerarObsCont() {
  const TobsContCollection& lista = NFe->infAdic.obsCont;
  // The items go directly into infAdic, side by side, with no group around the list. More than ten
  // are still written.
  AlertaMaximo(S("Z04"), S("obsCont"), S("Observações de interesse do contribuite"), lista.Count(), 10);
  for (const TobsContCollectionItem* o : lista)
    GerarObservacao(S("obsCont"), S("Z04"), S("ZO5"), S("Z06"), o->xCampo, o->xTexto);
}

void TNFeW::GerarObsFisco() {
  const TobsFiscoCollection& lista = NFe->infAdic.obsFisco;
  AlertaMaximo(S("Z07"), S("obsFisco"), S("Observações de interesse do fisco"), lista.Count(), 10);
  // The field name is trimmed before the call, so the attribute has no outer blanks here;
  // GerarObsCont passes xCampo as it stands.
  for (const TobsFiscoCollectionItem* o : lista)
    GerarObservacao(S("obsFisco"), S("Z07"), S("ZO8"), S("Z09"), Aparar(o->xCampo), o->xTexto);
}

void TNFeW::GerarProcRef() {
  const TprocRefCollection& lista = NFe->infAdic.procRef;
  for (const TprocRefCollectionItem* p : lista) {
    Gerador.wGrupo(QStringLiteral("procRef"), S("Z10"));
    Gerador.wCampo(fcTexto, S("Z11"), S("nProc"), 1, 60, 1, p->nProc,
                   S("Identificador do processo ou ato concessório"));
    // Kept in a variable because it also decides on tpAto: the type of act is written for origin 0
    // and left out for the other origins, even if the item holds one.
    const QString indProc = IndProcToStr(p->indProc);
    Gerador.wCampo(fcTexto, S("Z12"), S("indProc"), 1, 1, 1, indProc, S("Indicador da origem do processo"));
    if (indProc == QLatin1String("0"))
      Gerador.wCampo(fcTexto, S("Z13"), S("tpAto"), 2, 2, 0, TipoAtoToStr(p->tpAto), S("Tipo do Ato Concessório"));
    Gerador.wGrupo(QStringLiteral("/procRef"));
  }
  AlertaMaximo(S("Z10"), S("procRef"), QString(), lista.Count(), 100);
}

void TNFeW::GerarExporta() {
  const TExporta& e = NFe->exporta;
  const TextoFixo descUF = S("Sigla da UF onde ocorrerá o embarque dos produtos");
  const TextoFixo descLocal = S("Local onde ocorrerá o embarque dos produtos");
  // The layout picks both the fields read and the tag names, under the same IDs ZA02 and ZA03.
  // Each branch tests just the fields of its own layout, so data filled for the other one does not
  // open the group. The shared closing tag at the end is correct because each branch either
  // returns or has opened exporta.
  if (!EhVersao310) {
    if (Aparar(e.UFEmbarq).isEmpty() && Aparar(e.xLocEmbarq).isEmpty()) return;
    Gerador.wGrupo(QStringLiteral("exporta"), S("ZA01"));
    Gerador.wCampo(fcTexto, S("ZA02"), S("UFEmbarq"), 2, 2, 1, e.UFEmbarq, descUF);
    if (!ValidarUF(e.UFEmbarq)) Gerador.wAlerta(S("ZA02"), S("UFEmbarq"), descUF, kMsgInvalido);
    Gerador.wCampo(fcTexto, S("ZA03"), S("xLocEmbarq"), 1, 60, 1, e.xLocEmbarq, descLocal);
  } else {
    if (Aparar(e.UFSaidaPais).isEmpty() && Aparar(e.xLocExporta).isEmpty()) return;
    Gerador.wGrupo(QStringLiteral("exporta"), S("ZA01"));
    Gerador.wCampo(fcTexto, S("ZA02"), S("UFSaidaPais"), 2, 2, 1, e.UFSaidaPais, descUF);
    if (!ValidarUF(e.UFSaidaPais)) Gerador.wAlerta(S("ZA02"), S("UFSaidaPais"), descUF, kMsgInvalido);
    Gerador.wCampo(fcTexto, S("ZA03"), S("xLocExporta"), 1, 60, 1, e.xLocExporta, descLocal);
    Gerador.wCampo(fcTexto, S("ZA04"), S("xLocDespacho"), 1, 60, 0, e.xLocDespacho, S("Local de Despacho"));
  }
  Gerador.wGrupo(QStringLiteral("/exporta"));
}

void TNFeW::GerarCompra() {
  const TCompra& c = NFe->compra;
  if (Aparar(c.xNEmp).isEmpty() && Aparar(c.xPed).isEmpty() && Aparar(c.xCont).isEmpty()) return;
  Gerador.wGrupo(QStringLiteral("compra"), S("ZB01"));
  Gerador.wCampo(fcTexto, S("ZB02"), S("xNEmp"), 1, 22, 0, c.xNEmp, S("Nota de Empenho"));
  Gerador.wCampo(fcTexto, S("ZB03"), S("xPed"), 1, 60, 0, c.xPed, S("Pedido"));
  Gerador.wCampo(fcTexto, S("ZB04"), S("xCont"), 1, 60, 0, c.xCont, S("Contrato"));
  Gerador.wGrupo(QStringLiteral("/compra"));
}

void TNFeW::GerarCana() {
  const TCana& c = NFe->cana;
  // The harvest, the reference month or one of the two lists opens the group. The quantities and
  // amounts are not tested, although they are required once it is open.
  if (Aparar(c.safra).isEmpty() && Aparar(c.ref).isEmpty() && c.forDia.Count() == 0 && c.deduc.Count() == 0) return;
  Gerador.wGrupo(QStringLiteral("cana"), S("ZC01"));
  Gerador.wCampo(fcTexto, S("ZC02"), S("safra"), 4, 9, 0, c.safra, S("Identificação da safra"));
  Gerador.wCampo(fcTexto, S("ZC03"), S("ref"), 4, 9, 0, c.ref, S("Mês e ano de referência"));
  // The daily deliveries stand between ref and the month totals, and the deductions between
  // qTotGer and vFor, as their IDs ZC04 and ZC10 show.
  GerarForDia();
  Gerador.wCampo(fcDecimal10, S("ZC07"), S("qTotMes"), 1, 21, 1, c.qTotMes, S("Quantidade Total do Mês"));
  Gerador.wCampo(fcDecimal10, S("ZC08"), S("qTotAnt"), 1, 21, 1, c.qTotAnt, S("Quantidade Total Anterior"));
  Gerador.wCampo(fcDecimal10, S("ZC09"), S("qTotGer"), 1, 21, 1, c.qTotGer, S("Quantidade Total Geral"));
  GerarDeduc();
  Gerador.wCampo(fcDecimal2, S("ZC13"), S("vFor"), 1, 15, 1, double(c.vFor), S("Valor dos Fornecimentos"));
  Gerador.wCampo(fcDecimal2, S("ZC14"), S("vTotDed"), 1, 15, 1, double(c.vTotDed), S("Valor Total da Dedução"));
  Gerador.wCampo(fcDecimal2, S("ZC15"), S("vLiqFor"), 1, 15, 1, double(c.vLiqFor),
                 S("Valor Líquido dos Fornecimentos"));
  Gerador.wGrupo(QStringLiteral("/cana"));
}

void TNFeW::GerarForDia() {
  const TForDiaCollection& lista = NFe->cana.forDia;
  AlertaMaximo(S("ZC04"), S("forDia"), S("Grupo de Fornecimento diário de cana"), lista.Count(), 31);
  for (const TForDiaCollectionItem* f : lista) {
    // The day is an attribute, so it is built into the group name: day 5 opens forDia dia="5". A
    // number needs no escaping. The closing tag must use the bare name, without the attribute.
    Gerador.wGrupo(QStringLiteral("forDia dia=\"") + QString::number(f->dia) + QLatin1Char('"'), S("ZC04"));
    Gerador.wCampo(fcDecimal10, S("ZC06"), S("qtde"), 11, 21, 1, double(f->qtde), S("Quantidade"));
    Gerador.wGrupo(QStringLiteral("/forDia"));
  }
}

void TNFeW::GerarDeduc() {
  const TDeducCollection& lista = NFe->cana.deduc;
  // As with the daily deliveries, the alert comes before the items and does not shorten the list.
  // Both tags of a deduction are required.
  AlertaMaximo(S("ZC10"), S("deduc"), S("Grupo de Deduções – Taxas e Contribuições"), lista.Count(), 10);
  for (const TDeducCollectionItem* d : lista) {
    Gerador.wGrupo(QStringLiteral("deduc"), S("ZC10"));
    Gerador.wCampo(fcTexto, S("ZC11"), S("xDed"), 1, 60, 1, d->xDed, S("Descrição da Dedução"));
    Gerador.wCampo(fcDecimal2, S("ZC12"), S("vDed"), 1, 15, 1, double(d->vDed), S("Valor da Dedução"));
    Gerador.wGrupo(QStringLiteral("/deduc"));
  }
}

// ---------------------------------------------------------------------------------
// infRespTec
// ---------------------------------------------------------------------------------

void TNFeW::GerarInfRespTec() {
  const TinfRespTec& r = NFe->infRespTec;
  // The CNPJ decides alone: contact, email and telephone are not written without it, and they are
  // required with it.
  if (r.CNPJ.isEmpty()) return;
  Gerador.wGrupo(QStringLiteral("infRespTec"), S("#081"));
  Gerador.wCampoCNPJPais(S("#82"), Aparar(r.CNPJ), 1058, true);
  Gerador.wCampo(fcTexto, S("#083"), S("xContato"), 2, 60, 1, r.xContato, S("Nome do Contato"));
  Gerador.wCampo(fcTexto, S("#084"), S("email"), 6, 60, 1, r.email, S("Endereço de Email"));
  Gerador.wCampo(fcTexto, S("#085"), S("fone"), 7, 12, 1, r.fone, S("Telefone"));
  // The identifier and the hash go together; an IdCSRT of 0 or an empty CSRT leaves both out. The
  // hash is computed from CSRT and ChaveAcesso, so the access key must be set before this method
  // runs.
  if (IdCSRT != 0 && !CSRT.isEmpty()) {
    Gerador.wCampo(fcInteiro, S("#086"), S("idCSRT"), 2, 2, 1, IdCSRT,
                   S("Identificador CSRT - Código de Segurança do Responsável Técnico"));
    // CSRT itself is not written here, just the result of GerarHashCSRT, whose size is fixed at
    // 28.
    Gerador.wCampo(fcTexto, S("#087"), S("hashCSRT"), 28, 28, 1, GerarHashCSRT(CSRT, ChaveAcesso),
                   S("Hash do CSRT - Código de Segurança do Responsável Técnico"));
  }
  Gerador.wGrupo(QStringLiteral("/infRespTec"));
}
