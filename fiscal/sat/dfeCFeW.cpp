/*
 * Walks a CF-e from top to bottom and writes it as XML through one shared generator, so the order
 * of the calls is the order of the elements. GerarXml stores the chosen form first, and the
 * section methods then ask completo() which elements belong in it. Each section opens its group,
 * writes its fields and closes the group, while failed checks gather as alerts in the same
 * generator. Two things flow back into the document on the way: the calculation rule of each
 * product and the reference of the signature. The free functions at the end take the generator as
 * an argument, so they work without a TCFeW.
 */
#include "fiscal/sat/dfeCFeW.h"

#include "fiscal/dfeAuxiliar.h"
#include "fiscal/pcnConversao.h"
#include "platform/KvFiscalUtil.h"

namespace {

const QString kCFeMsgInvalido = QStringLiteral("Conteúdo inválido");
// Ends in a blank because the callers append the limit, giving for instance "... Máximo 500".
const QString kCFeMsgMaximo = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");

// The layout thresholds compare the version exactly, in ten-thousandths.
bool cfeVersaoAte007(Currency v) { return v.bruto() <= 700; }
bool cfeVersaoDesde008(Currency v) { return v.bruto() >= 800; }

// Turns the fixed-point amount into a double inside a QVariant, the form in which the decimal
// fields below are handed to wCampo. The number of decimals is chosen by the field type of the
// call, not here.
QVariant cfeValor(Currency c) { return QVariant(static_cast<double>(c)); }

}  // namespace

// Keeps only the pointer, so the document must outlive the writer, and changes made to it before
// GerarXml are seen. GerarXml uses the pointer without testing it for null.
TCFeW::TCFeW(TCFe* cfe) : CFe(cfe) {
  Gerador.TagsForaDoNivel = QStringLiteral("|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|");
}

bool TCFeW::GerarXml(bool somenteDadosVenda) {
  // Must come before any section is written, because completo() reads this member. The three texts
  // are then emptied so that a second call doesn't append to the first result.
  SomenteDadosVenda = somenteDadosVenda;
  Gerador.LayoutArquivoTXT.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.ArquivoFormatoTXT.clear();

  const cfe::TInfCFe& inf = CFe->infCFe;
  Gerador.wGrupo(QStringLiteral("CFe"));
  QString infCFe = QStringLiteral("infCFe");
  // The full form carries three versions and the Id, the sale data only versaoDadosEnt. The
  // attributes are spliced into the group name by hand, which is why the Id is escaped here. The
  // prefix CFe is added at this point, so inf.Id is expected to hold the key without it; the
  // signature reference is built with the same prefix and has to name the same element.
  if (completo()) {
    infCFe += QStringLiteral(" versao=\"") + KvFormatarDecimal(double(inf.versao), 2) + QStringLiteral("\" versaoDadosEnt=\"") +
              KvFormatarDecimal(double(inf.versaoDadosEnt), 2) + QStringLiteral("\" versaoSB=\"") +
              IntToStrZero(inf.versaoSB, 6) + QStringLiteral("\" Id=\"CFe") + kvfiscal::EscaparXML(inf.Id) + QLatin1Char('"');
  } else {
    infCFe += QStringLiteral(" versaoDadosEnt=\"") + KvFormatarDecimal(double(inf.versaoDadosEnt), 2) + QLatin1Char('"');
  }
  // Opens with the name plus attributes held in the local string. The closing call further down
  // uses the bare name, since an end tag carries no attributes.
  Gerador.wGrupo(infCFe);
  GerarIde();
  GerarEmit();
  GerarDest();
  GerarEntrega();
  GerarDet();
  GerarTotal();
  GerarPgto();
  GerarInfAdic();
  // From 0.08 on the observations come from the list of the document itself and stand directly
  // under infCFe, after infAdic. Up to 0.07 GerarInfAdic writes the list held by InfAdic instead,
  // inside its own group. The two version tests exclude each other, so one document never gets
  // both.
  if (completo() && cfeVersaoDesde008(inf.versaoDadosEnt))
    CFeGerarObservacoes(Gerador, CFe->obsFisco, "ZA01", "ZA02", "ZA03");
  Gerador.wGrupo(QStringLiteral("/infCFe"));
  // Runs after infCFe is closed and before CFe is, because the helper appends the finished
  // Signature text at the current end of the XML. This makes Signature a sibling of infCFe, which
  // its reference points to.
  CFeGerarAssinatura(Gerador, CFe->signature, Opcoes.GerarTagAssinatura, CFe->infCFe.Id);
  Gerador.wGrupo(QStringLiteral("/CFe"));
  return Gerador.ListaDeAlertas.isEmpty();
}

// In the sale data only the CNPJ, signAC and the till number are written. State, numbers, date,
// check digit, environment and QR Code signature belong to the full form alone.
void TCFeW::GerarIde() {
  const cfe::Tide& ide = CFe->Ide;
  Gerador.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
  if (completo()) {
    Gerador.wCampo(fcInteiro, "B02", "cUF", 2, 2, 0, ide.cUF, "Código da UF do emitente do CF-e");
    // The value has already been written when it is checked, so an unknown state code stays in the
    // XML and shows up only as an alert, which makes GerarXml return false.
    if (!ValidarCodigoUF(ide.cUF))
      Gerador.wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), QStringLiteral("Código da UF do emitente do CF-e"),
                      kCFeMsgInvalido);
    Gerador.wCampo(fcInteiro, "B03", "cNF", 6, 6, 0, ide.cNF, "Código numérico");
    Gerador.wCampo(fcInteiro, "B04", "mod", 2, 2, 0, ide.mod, "Modelo do documento fiscal");
    Gerador.wCampo(fcInteiro, "B05", "nserieSAT", 9, 9, 0, ide.nserieSAT, "Número de série do SAT");
    Gerador.wCampo(fcInteiro, "B06", "nCFe", 6, 6, 0, ide.nCFe, "Número do cupom fiscal eletrônico");
    // Date and time come from the same DataHora; the field type picks which half of it is written.
    Gerador.wCampo(fcDataCompacta, "B07", "dEmi", 8, 8, 0, ide.DataHora, "Data de emissão");
    Gerador.wCampo(fcHoraCompacta, "B08", "hEmi", 6, 6, 0, ide.DataHora, "Hora de emissão");
    Gerador.wCampo(fcInteiro, "B09", "cDV", 1, 1, 0, ide.cDV, "Dígito verificador da chave de acesso");
    Gerador.wCampo(fcTexto, "B10", "tpAmb", 1, 1, 0, TpAmbToStr(ide.tpAmb), "Identificação do ambiente");
  }
  Gerador.wCampoCNPJCPF(QStringLiteral("B11"), QStringLiteral("B11"), ide.CNPJ);
  Gerador.wCampo(fcTexto, "B12", "signAC", 1, 344, 1, ide.signAC, "Assinatura do aplicativo comercial");
  if (completo())
    Gerador.wCampo(fcTexto, "B13", "assinaturaQRCODE", 344, 344, 0, ide.assinaturaQRCODE,
                   "Assinatura digital para o QR Code");
  Gerador.wCampo(fcInteiro, "B14", "numeroCaixa", 3, 3, 1, ide.numeroCaixa, "Número do caixa");
  Gerador.wGrupo(QStringLiteral("/ide"));
}

// The sale data identifies the issuer by its registrations and ISSQN data only. Names, address and
// cRegTrib are added in the full form, though GerarICMS reads cRegTrib in both, so it has to be
// filled in even when it is not written here.
void TCFeW::GerarEmit() {
  const cfe::TEmit& emit = CFe->Emit;
  Gerador.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
  Gerador.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02"), emit.CNPJ);
  if (completo()) {
    Gerador.wCampo(fcTexto, "C03", "xNome", 1, 60, 0, emit.xNome, "Razão social do emitente");
    Gerador.wCampo(fcTexto, "C04", "xFant", 1, 60, 0, emit.xFant, "Nome fantasia do emitente");
    const cfe::TenderEmit& e = emit.enderEmit;
    Gerador.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
    Gerador.wCampo(fcTexto, "C06", "xLgr", 2, 60, 0, e.xLgr, "Logradouro");
    Gerador.wCampo(fcTexto, "C07", "nro", 1, 60, 0, AjustarTagNro(Opcoes.AjustarTagNro, e.nro), "Número");
    Gerador.wCampo(fcTexto, "C08", "xCpl", 1, 60, 0, e.xCpl, "Complemento");
    Gerador.wCampo(fcTexto, "C09", "xBairro", 2, 60, 0, e.xBairro, "Bairro");
    Gerador.wCampo(fcTexto, "C10", "xMun", 2, 60, 0, e.xMun, "Município");
    Gerador.wCampo(fcInteiro, "C11", "CEP", 8, 8, 0, e.CEP, "CEP");
    Gerador.wGrupo(QStringLiteral("/enderEmit"));
  }
  CFeGerarIE(Gerador, emit.IE);
  // A registration made of blanks counts as absent. The flag also governs cRegTribISSQN below:
  // without a municipal registration the special regime is left out even when one is set. The test
  // trims the text, but the field receives it as it stands.
  const bool temIM = !emit.IM.trimmed().isEmpty();
  if (temIM) Gerador.wCampo(fcTexto, "C13", "IM", 1, 15, 1, emit.IM, "Inscrição municipal do emitente");
  if (completo())
    Gerador.wCampo(fcTexto, "C14", "cRegTrib", 1, 1, 1, RegTribToStr(emit.cRegTrib), "Código de regime tributário");
  if (temIM && emit.cRegTribISSQN != RTISSNenhum)
    Gerador.wCampo(fcTexto, "C15", "cRegTribISSQN", 1, 1, 1, RegTribISSQNToStr(emit.cRegTribISSQN),
                   "Regime especial de tributação do ISSQN");
  Gerador.wCampo(fcTexto, "C16", "indRatISSQN", 1, 1, 1, IndRatISSQNToStr(emit.indRatISSQN),
                 "Indicador de rateio do desconto sobre subtotal entre itens sujeitos à tributação pelo ISSQN");
  Gerador.wGrupo(QStringLiteral("/emit"));
}

// Has no early return, unlike GerarEntrega: the group dest is opened and closed even when the
// buyer is not identified.
void TCFeW::GerarDest() {
  const cfe::TDest& dest = CFe->Dest;
  Gerador.wGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
  // Two ids are passed because one value may be either document, E02 for a CNPJ and E03 for a CPF.
  // The issuer calls repeat a single id, as only a CNPJ is expected there.
  Gerador.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), dest.CNPJCPF, false);
  Gerador.wCampo(fcTexto, "E04", "xNome", 1, 60, 0, dest.xNome, "Razão social ou nome do destinatário");
  Gerador.wGrupo(QStringLiteral("/dest"));
}

void TCFeW::GerarEntrega() {
  const cfe::TEntrega& e = CFe->Entrega;
  // An empty delivery address leaves out the whole group. Past this point the address counts as
  // given, and a missing or unknown state raises an alert.
  if (e.Vazia()) return;
  Gerador.wGrupo(QStringLiteral("entrega"), QStringLiteral("G01"));
  Gerador.wCampo(fcTexto, "G02", "xLgr", 2, 60, 1, e.xLgr, "Logradouro");
  Gerador.wCampo(fcTexto, "G03", "nro", 1, 60, 1, AjustarTagNro(Opcoes.AjustarTagNro, e.nro), "Número");
  Gerador.wCampo(fcTexto, "G04", "xCpl", 1, 60, 0, e.xCpl, "Complemento");
  Gerador.wCampo(fcTexto, "G05", "xBairro", 1, 60, 1, e.xBairro, "Bairro");
  Gerador.wCampo(fcTexto, "G06", "xMun", 2, 60, 1, e.xMun, "Nome do município");
  Gerador.wCampo(fcTexto, "G07", "UF", 2, 2, 1, e.UF, "Sigla da UF");
  if (!ValidarUF(e.UF))
    Gerador.wAlerta(QStringLiteral("G07"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"), kCFeMsgInvalido);
  Gerador.wGrupo(QStringLiteral("/entrega"));
}

void TCFeW::GerarDet() {
  for (int i = 0; i < CFe->Det.Count(); ++i) {
    // Taken by non-const reference because GerarProd stores the calculation rule in the product.
    cfe::TDetCollectionItem& item = *CFe->Det.GetItem(i);
    // The number comes from the item, not from the loop index, so gaps or repeats in nItem go out
    // unchanged.
    Gerador.wGrupo(QStringLiteral("det nItem=\"") + QString::number(item.nItem) + QLatin1Char('"'),
                   QStringLiteral("H01"));
    GerarProd(item.Prod);
    GerarImposto(item.Imposto);
    Gerador.wCampo(fcTexto, "V01", "infAdProd", 1, 500, 0, item.infAdProd, "Informações adicionais do produto");
    Gerador.wGrupo(QStringLiteral("/det"));
  }
  // Checked once after the loop: with 501 items all 501 are written and a single alert is added,
  // while exactly 500 pass.
  if (CFe->Det.Count() > 500)
    Gerador.wAlerta(QStringLiteral("H02"), QStringLiteral("nItem"), QStringLiteral("Número do item"),
                    kCFeMsgMaximo + QStringLiteral("500"));
}

void TCFeW::GerarProd(cfe::TProd& prod) {
  // Overwrites whatever rule the product held, so UsaTruncamento is the only input that counts.
  // Setting it before the fields are written keeps the document and the XML in agreement on
  // indRegra.
  prod.indRegra = prod.UsaTruncamento ? irgTruncamento : irgArredondamento;
  Gerador.wGrupo(QStringLiteral("prod"), QStringLiteral("I01"));
  Gerador.wCampo(fcTexto, "I02", "cProd", 1, 60, 1, prod.cProd, "Código do produto ou serviço");
  Gerador.wCampo(fcTexto, "I03", "cEAN", 8, 14, 0, prod.cEAN, "GTIN do produto");
  Gerador.wCampo(fcTexto, "I04", "xProd", 1, 120, 1, prod.xProd, "Descrição do produto ou serviço");
  Gerador.wCampo(fcTexto, "I05", "NCM", 2, 8, 0, prod.NCM, "Código NCM");
  if (cfeVersaoDesde008(CFe->infCFe.versaoDadosEnt))
    Gerador.wCampo(fcTexto, "I05w", "CEST", 7, 7, 0, prod.CEST, "Código CEST");
  // Only the digits are kept, so a CFOP typed as "5.102" becomes "5102" and fits the exact length
  // of four.
  Gerador.wCampo(fcTexto, "I06", "CFOP", 4, 4, 1, kvfiscal::SomenteDigitos(prod.CFOP), "CFOP");
  Gerador.wCampo(fcTexto, "I07", "uCom", 1, 6, 1, prod.uCom, "Unidade comercial");
  Gerador.wCampo(fcDecimal4, "I08", "qCom", 5, 15, 1, cfeValor(prod.qCom), "Quantidade comercial");
  // The truncation rule goes with three decimals in the unit price and rounding with two, so a
  // price such as 3.459 keeps its last digit only for a truncating product. The decimals and
  // indRegra follow the same flag and must stay in step.
  Gerador.wCampo(prod.UsaTruncamento ? fcDecimal3 : fcDecimal2, "I09", "vUnCom", 3, 15, 1, prod.vUnCom,
                 "Valor unitário de comercialização");
  if (completo()) Gerador.wCampo(fcDecimal2, "I10", "vProd", 3, 15, 1, cfeValor(prod.vProd), "Valor bruto do produto");
  Gerador.wCampo(fcTexto, "I11", "indRegra", 1, 1, 1, IndRegraToStr(prod.indRegra), "Regra de cálculo");
  Gerador.wCampo(fcDecimal2, "I12", "vDesc", 3, 15, 0, cfeValor(prod.vDesc), "Valor do desconto");
  Gerador.wCampo(fcDecimal2, "I13", "vOutro", 3, 15, 0, cfeValor(prod.vOutro), "Outras despesas acessórias");
  // Net value and shares of the subtotal discount and surcharge are results, like vProd above, and
  // appear only in the full form. Discount and other expenses are inputs of the sale and go out in
  // both.
  if (completo()) {
    Gerador.wCampo(fcDecimal2, "I14", "vItem", 3, 15, 1, cfeValor(prod.vItem), "Valor líquido do item");
    Gerador.wCampo(fcDecimal2, "I15", "vRatDesc", 3, 15, 0, cfeValor(prod.vRatDesc),
                   "Rateio do desconto sobre subtotal");
    Gerador.wCampo(fcDecimal2, "I16", "vRatAcr", 3, 15, 0, cfeValor(prod.vRatAcr),
                   "Rateio do acréscimo sobre subtotal");
  }
  for (int i = 0; i < prod.obsFiscoDet.Count(); ++i) {
    const cfe::TobsFiscoDetItem& o = *prod.obsFiscoDet.GetItem(i);
    // The field name becomes an attribute inside the group name, so it is escaped here; a quote or
    // an ampersand in it would otherwise break the tag.
    Gerador.wGrupo(QStringLiteral("obsFiscoDet xCampoDet=\"") + kvfiscal::EscaparXML(o.xCampoDet) + QLatin1Char('"'), QStringLiteral("I18"));
    Gerador.wCampo(fcTexto, "I19", "xTextoDet", 1, 60, 1, o.xTextoDet, "Conteúdo do campo");
    Gerador.wGrupo(QStringLiteral("/obsFiscoDet"));
  }
  Gerador.wGrupo(QStringLiteral("/prod"));
}

void TCFeW::GerarImposto(const cfe::TImposto& imposto) {
  Gerador.wGrupo(QStringLiteral("imposto"), QStringLiteral("M01"));
  Gerador.wCampo(fcDecimal2, "M02", "vItem12741", 3, 15, 0, cfeValor(imposto.vItem12741),
                 "Valor aproximado dos tributos do produto");
  // An item is taxed by ICMS or by ISSQN, never both, and the nature of the ISSQN operation
  // decides. With cNatOp 0 the ICMS group is written; with 1 or more GerarISSQN is called and the
  // ICMS data of the item is ignored.
  if (imposto.ISSQN.cNatOp < 1) GerarICMS(imposto.ICMS);
  else GerarISSQN(imposto.ISSQN);
  GerarPIS(imposto.PIS);
  GerarPISST(imposto.PISST);
  GerarCOFINS(imposto.COFINS);
  GerarCOFINSST(imposto.COFINSST);
  Gerador.wGrupo(QStringLiteral("/imposto"));
}

// The tax regime of the issuer, not the item, decides which code is read: CST under the normal
// regime, CSOSN under any other. The code then picks the inner group. For example, cst20 gives
// ICMS00 with origin, code and rate, while cst40 gives ICMS40 without a rate.
void TCFeW::GerarICMS(const cfe::TICMS& icms) {
  Gerador.wGrupo(QStringLiteral("ICMS"), QStringLiteral("N01"));
  auto origem = [&] { Gerador.wCampo(fcTexto, "N06", "Orig", 1, 1, 1, OrigToStr(icms.orig), "Origem da mercadoria"); };
  // The rate goes out in both forms, the resulting tax only in the full one.
  auto aliquota = [&] {
    Gerador.wCampo(fcDecimal2, "N08", "pICMS", 3, 5, 1, cfeValor(icms.pICMS), "Alíquota efetiva do imposto");
    if (completo())
      Gerador.wCampo(fcDecimal2, "N09", "vICMS", 3, 15, 1, cfeValor(icms.vICMS), "Valor do ICMS");
  };
  // Opens and closes the inner group around whatever the callable writes, so start and end tag
  // can't differ. The order of calls inside each callable is the order of the elements.
  auto grupo = [&](const char* nome, auto corpo) {
    Gerador.wGrupo(QString::fromLatin1(nome));
    corpo();
    Gerador.wGrupo(QLatin1Char('/') + QString::fromLatin1(nome));
  };
  auto cst = [&] { Gerador.wCampo(fcTexto, "N07", "CST", 2, 2, 1, CSTICMSToStr(icms.CST), "Tributação do ICMS"); };
  auto csosn = [&] {
    Gerador.wCampo(fcTexto, "N10", "CSOSN", 3, 3, 1, CSOSNIcmsToStr(icms.CSOSN), "Código de situação da operação");
  };
  if (CFe->Emit.cRegTrib == RTRegimeNormal) {
    switch (icms.CST) {
      case cst00:
      case cst20:
      case cst90:
        grupo("ICMS00", [&] { origem(); cst(); aliquota(); });
        break;
      case cst40:
      case cst41:
      case cst50:
      case cst60:
        grupo("ICMS40", [&] { origem(); cst(); });
        break;
      // A code outside the listed cases writes no inner group and raises no alert, which leaves
      // ICMS with nothing inside. The same holds for CSOSN below.
      default:
        break;
    }
  } else {
    switch (icms.CSOSN) {
      case csn102:
      case csn300:
      case csn400:
      case csn500:
        grupo("ICMSSN102", [&] { origem(); csosn(); });
        break;
      case csn900:
        grupo("ICMSSN900", [&] { origem(); csosn(); aliquota(); });
        break;
      default:
        break;
    }
  }
  Gerador.wGrupo(QStringLiteral("/ICMS"));
}

// The CST chooses one of five inner groups. The lambdas hold the pieces these share, and each case
// sets grupo, which the closing call after the switch relies on; a new case must set it too.
void TCFeW::GerarPIS(const cfe::TPIS& pis) {
  Gerador.wGrupo(QStringLiteral("PIS"), QStringLiteral("Q01"));
  auto cst = [&] { Gerador.wCampo(fcTexto, "Q07", "CST", 2, 2, 1, CSTPISToStr(pis.CST), "Código de situação tributária do PIS"); };
  auto base = [&] {
    Gerador.wCampo(fcDecimal2, "Q08", "vBC", 3, 15, 1, cfeValor(pis.vBC), "Valor da base de cálculo do PIS");
    Gerador.wCampo(fcDecimal4, "Q09", "pPIS", 5, 5, 1, cfeValor(pis.pPIS), "Alíquota do PIS (em percentual)");
  };
  // The minimum size is a parameter because the two users differ: 1 in PISQtde and 5 in PISOutr.
  auto quantidade = [&](int minimo) {
    Gerador.wCampo(fcDecimal4, "Q11", "qBCProd", minimo, 16, 1, cfeValor(pis.qBCProd), "Quantidade vendida");
    Gerador.wCampo(fcDecimal4, "Q12", "vAliqProd", 5, 15, 1, cfeValor(pis.vAliqProd), "Alíquota do PIS (em reais)");
  };
  // Called last in each group that has it, so in the quantity form vPIS follows vAliqProd although
  // its id, Q10, is lower than Q11 and Q12.
  auto valor = [&] {
    if (completo()) Gerador.wCampo(fcDecimal2, "Q10", "vPIS", 3, 15, 1, cfeValor(pis.vPIS), "Valor do PIS");
  };
  QString grupo;
  switch (pis.CST) {
    case pis01:
    case pis02:
    case pis05:
      grupo = QStringLiteral("PISAliq");
      Gerador.wGrupo(grupo, QStringLiteral("Q02"));
      cst();
      base();
      valor();
      break;
    case pis03:
      grupo = QStringLiteral("PISQtde");
      Gerador.wGrupo(grupo, QStringLiteral("Q03"));
      cst();
      quantidade(1);
      valor();
      break;
    case pis04:
    case pis06:
    case pis07:
    case pis08:
    case pis09:
      grupo = QStringLiteral("PISNT");
      Gerador.wGrupo(grupo, QStringLiteral("Q04"));
      cst();
      break;
    case pis49:
      grupo = QStringLiteral("PISSN");
      Gerador.wGrupo(grupo, QStringLiteral("Q05"));
      cst();
      break;
    default: {
      grupo = QStringLiteral("PISOutr");
      Gerador.wGrupo(grupo, QStringLiteral("Q06"));
      cst();
      // One positive value of the pair is enough to choose the quantity form. With qBCProd 10,
      // vAliqProd 0.50 and vBC 100 the alert is raised and the quantity pair is written, while vBC
      // and pPIS are dropped. With all four at zero the percentage pair is written.
      const bool porQuantidade = pis.qBCProd + pis.vAliqProd > 0;
      if (porQuantidade && pis.vBC + pis.pPIS > 0)
        Gerador.wAlerta(QStringLiteral("Q06"), QStringLiteral("PISOutr"), QStringLiteral("PISOutr"),
                        QStringLiteral("As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG "
                                       "<qBCProd> e <vAliqProd>"));
      if (porQuantidade) quantidade(5);
      else base();
      valor();
      break;
    }
  }
  Gerador.wGrupo(QLatin1Char('/') + grupo);
  Gerador.wGrupo(QStringLiteral("/PIS"));
}

// Follows the same scheme as GerarPIS, with grupo again set in each case for the closing call.
// Here both quantity groups share one minimum size, so the lambda takes no parameter. A change to
// the choice of groups in one method usually concerns the other as well.
void TCFeW::GerarCOFINS(const cfe::TCOFINS& cofins) {
  Gerador.wGrupo(QStringLiteral("COFINS"), QStringLiteral("S01"));
  auto cst = [&] {
    Gerador.wCampo(fcTexto, "S07", "CST", 2, 2, 1, CSTCOFINSToStr(cofins.CST), "Código de situação tributária da COFINS");
  };
  auto base = [&] {
    Gerador.wCampo(fcDecimal2, "S08", "vBC", 3, 15, 1, cfeValor(cofins.vBC), "Valor da base de cálculo da COFINS");
    Gerador.wCampo(fcDecimal4, "S09", "pCOFINS", 5, 5, 1, cfeValor(cofins.pCOFINS),
                   "Alíquota da COFINS (em percentual)");
  };
  auto quantidade = [&] {
    Gerador.wCampo(fcDecimal4, "S11", "qBCProd", 5, 16, 1, cfeValor(cofins.qBCProd), "Quantidade vendida");
    Gerador.wCampo(fcDecimal4, "S12", "vAliqProd", 5, 15, 1, cfeValor(cofins.vAliqProd),
                   "Alíquota da COFINS (em reais)");
  };
  auto valor = [&] {
    if (completo()) Gerador.wCampo(fcDecimal2, "S10", "vCOFINS", 3, 15, 1, cfeValor(cofins.vCOFINS), "Valor da COFINS");
  };
  QString grupo;
  switch (cofins.CST) {
    case cof01:
    case cof02:
    case cof05:
      grupo = QStringLiteral("COFINSAliq");
      Gerador.wGrupo(grupo, QStringLiteral("S02"));
      cst();
      base();
      valor();
      break;
    case cof03:
      grupo = QStringLiteral("COFINSQtde");
      Gerador.wGrupo(grupo, QStringLiteral("S03"));
      cst();
      quantidade();
      valor();
      break;
    case cof04:
    case cof06:
    case cof07:
    case cof08:
    case cof09:
      grupo = QStringLiteral("COFINSNT");
      Gerador.wGrupo(grupo, QStringLiteral("S04"));
      cst();
      break;
    case cof49:
      grupo = QStringLiteral("COFINSSN");
      Gerador.wGrupo(grupo, QStringLiteral("S05"));
      cst();
      break;
    default: {
      grupo = QStringLiteral("COFINSOutr");
      Gerador.wGrupo(grupo, QStringLiteral("S06"));
      cst();
      // Same choice as for PISOutr: a positive quantity or rate in reais wins over the percentage
      // pair, and filling in both kinds adds an alert without stopping the output.
      const bool porQuantidade = cofins.qBCProd + cofins.vAliqProd > 0;
      if (porQuantidade && cofins.vBC + cofins.pCOFINS > 0)
        Gerador.wAlerta(QStringLiteral("S06"), QStringLiteral("COFINSOutr"), QStringLiteral("COFINSOutr"),
                        QStringLiteral("As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG "
                                       "<qBCProd> e <vAliqProd>"));
      if (porQuantidade) quantidade();
      else base();
      valor();
      break;
    }
  }
  Gerador.wGrupo(QLatin1Char('/') + grupo);
  Gerador.wGrupo(QStringLiteral("/COFINS"));
}

void TCFeW::GerarPISST(const cfe::TPISST& st) {
  // Substitution tax is optional, so nothing is written unless one of the five values is positive;
  // zeros and negative values don't count.
  if (!(st.vBC > 0 || st.pPIS > 0 || st.qBCProd > 0 || st.vAliqProd > 0 || st.vPIS > 0)) return;
  Gerador.wGrupo(QStringLiteral("PISST"), QStringLiteral("R01"));
  // Quantity and percentage exclude each other as in PISOutr, but no alert is raised when both are
  // filled in: the quantity pair is simply preferred. If vPIS alone is positive, the percentage
  // branch is taken.
  if (st.qBCProd + st.vAliqProd > 0) {
    Gerador.wCampo(fcDecimal4, "R04", "qBCProd", 5, 16, 0, cfeValor(st.qBCProd), "Quantidade vendida");
    Gerador.wCampo(fcDecimal4, "R05", "vAliqProd", 5, 15, 0, cfeValor(st.vAliqProd), "Alíquota do PIS ST (em reais)");
  } else {
    Gerador.wCampo(fcDecimal2, "R02", "vBC", 3, 15, 0, cfeValor(st.vBC), "Valor da base de cálculo do PIS ST");
    Gerador.wCampo(fcDecimal4, "R03", "pPIS", 5, 5, 0, cfeValor(st.pPIS), "Alíquota do PIS ST (em percentual)");
  }
  if (completo()) Gerador.wCampo(fcDecimal2, "R06", "vPIS", 3, 15, 1, cfeValor(st.vPIS), "Valor do PIS ST");
  Gerador.wGrupo(QStringLiteral("/PISST"));
}

// Mirrors GerarPISST, but its size limits are not the same: the quantity pair has a minimum of 4
// instead of 5, and the total 1 instead of 3. Sharing code between the two would have to keep
// these numbers apart.
void TCFeW::GerarCOFINSST(const cfe::TCOFINSST& st) {
  if (!(st.vBC > 0 || st.pCOFINS > 0 || st.qBCProd > 0 || st.vAliqProd > 0 || st.vCOFINS > 0)) return;
  Gerador.wGrupo(QStringLiteral("COFINSST"), QStringLiteral("T01"));
  if (st.qBCProd + st.vAliqProd > 0) {
    Gerador.wCampo(fcDecimal4, "T04", "qBCProd", 4, 16, 0, cfeValor(st.qBCProd), "Quantidade vendida");
    Gerador.wCampo(fcDecimal4, "T05", "vAliqProd", 4, 15, 0, cfeValor(st.vAliqProd),
                   "Alíquota da COFINS ST (em reais)");
  } else {
    Gerador.wCampo(fcDecimal2, "T02", "vBC", 3, 15, 0, cfeValor(st.vBC), "Valor da base de cálculo da COFINS ST");
    Gerador.wCampo(fcDecimal4, "T03", "pCOFINS", 5, 5, 0, cfeValor(st.pCOFINS),
                   "Alíquota da COFINS ST (em percentual)");
  }
  if (completo()) Gerador.wCampo(fcDecimal2, "T06", "vCOFINS", 1, 15, 0, cfeValor(st.vCOFINS), "Valor da COFINS ST");
  Gerador.wGrupo(QStringLiteral("/COFINSST"));
}

void TCFeW::GerarISSQN(const cfe::TISSQN& iss) {
  // Reached only for items with cNatOp of 1 or more. If deductions, base, rate and tax are all
  // zero the group is left out, whatever the other fields hold.
  if (!(iss.vDeducISSQN > 0 || iss.vBC > 0 || iss.vAliq > 0 || iss.vISSQN > 0)) return;
  Gerador.wGrupo(QStringLiteral("ISSQN"), QStringLiteral("U01"));
  Gerador.wCampo(fcDecimal2, "U02", "vDeducISSQN", 3, 15, 1, cfeValor(iss.vDeducISSQN), "Valor das deduções do ISSQN");
  // Base and tax are results and belong to the full form; the sale data keeps deductions and rate.
  if (completo()) Gerador.wCampo(fcDecimal2, "U03", "vBC", 3, 15, 1, cfeValor(iss.vBC), "Valor da base de cálculo do ISSQN");
  Gerador.wCampo(fcDecimal2, "U04", "vAliq", 5, 5, 1, cfeValor(iss.vAliq), "Alíquota do ISSQN");
  if (completo()) Gerador.wCampo(fcDecimal2, "U05", "vISSQN", 3, 15, 1, cfeValor(iss.vISSQN), "Valor do ISSQN");
  Gerador.wCampo(fcInteiro, "U06", "cMunFG", 7, 7, 0, iss.cMunFG, "Município do fato gerador do ISSQN");
  // Zero means that no municipality was given, so it is not checked.
  if (iss.cMunFG != 0 && !ValidarMunicipio(iss.cMunFG))
    Gerador.wAlerta(QStringLiteral("U06"), QStringLiteral("cMunFG"), QStringLiteral("Município do fato gerador do ISSQN"),
                    kCFeMsgInvalido);
  Gerador.wCampo(fcTexto, "U07", "cListServ", 5, 5, 0, iss.cListServ, "Item da lista de serviços");
  // This check is off by default and skips an empty item. The list is consulted by number, so
  // "14.01" is looked up as 1401.
  if (Opcoes.ValidarListaServicos && !iss.cListServ.isEmpty()) {
    bool ok = false;
    int codigo = kvfiscal::SomenteDigitos(iss.cListServ).toInt(&ok);
    // Text without digits, or with too many for an int, is looked up as 0.
    if (!ok) codigo = 0;
    if (!ValidarCListServ(codigo))
      Gerador.wAlerta(QStringLiteral("U07"), QStringLiteral("cListServ"), QStringLiteral("Item da lista de serviços"),
                      kCFeMsgInvalido);
  }
  Gerador.wCampo(fcTexto, "U08", "cServTribMun", 20, 20, 0, iss.cServTribMun, "Código de tributação pelo ISSQN do município");
  Gerador.wCampo(fcInteiro, "U09", "cNatOp", 2, 2, 1, iss.cNatOp, "Natureza da operação de ISSQN");
  Gerador.wCampo(fcTexto, "U10", "indIncFisc", 1, 1, 1, IndIncentivoToStr(iss.indIncFisc), "Indicador de incentivo fiscal do ISSQN");
  Gerador.wGrupo(QStringLiteral("/ISSQN"));
}

// The group total is always written, but in the sale data it holds at most DescAcrEntr and
// vCFeLei12741. The sums and vCFe appear only in the full form.
void TCFeW::GerarTotal() {
  const cfe::TTotal& t = CFe->Total;
  Gerador.wGrupo(QStringLiteral("total"), QStringLiteral("W01"));
  const cfe::TICMSTot& icms = t.ICMSTot;
  // One positive sum opens the group, and then all eight are written, zeros included. With every
  // sum at zero the group is left out.
  if (completo() && (icms.vICMS > 0 || icms.vProd > 0 || icms.vDesc > 0 || icms.vPIS > 0 || icms.vCOFINS > 0 ||
                     icms.vPISST > 0 || icms.vCOFINSST > 0 || icms.vOutro > 0)) {
    Gerador.wGrupo(QStringLiteral("ICMSTot"), QStringLiteral("W02"));
    Gerador.wCampo(fcDecimal2, "W03", "vICMS", 3, 15, 1, cfeValor(icms.vICMS), "Valor total do ICMS");
    Gerador.wCampo(fcDecimal2, "W04", "vProd", 3, 15, 1, cfeValor(icms.vProd), "Valor total dos produtos");
    Gerador.wCampo(fcDecimal2, "W05", "vDesc", 3, 15, 1, cfeValor(icms.vDesc), "Valor total dos descontos");
    Gerador.wCampo(fcDecimal2, "W06", "vPIS", 3, 15, 1, cfeValor(icms.vPIS), "Valor total do PIS");
    Gerador.wCampo(fcDecimal2, "W07", "vCOFINS", 3, 15, 1, cfeValor(icms.vCOFINS), "Valor total da COFINS");
    Gerador.wCampo(fcDecimal2, "W08", "vPISST", 3, 15, 1, cfeValor(icms.vPISST), "Valor total do PIS ST");
    Gerador.wCampo(fcDecimal2, "W09", "vCOFINSST", 3, 15, 1, cfeValor(icms.vCOFINSST), "Valor total da COFINS ST");
    Gerador.wCampo(fcDecimal2, "W10", "vOutro", 3, 15, 1, cfeValor(icms.vOutro), "Outras despesas acessórias");
    Gerador.wGrupo(QStringLiteral("/ICMSTot"));
  }
  if (completo()) Gerador.wCampo(fcDecimal2, "W11", "vCFe", 3, 15, 1, cfeValor(t.vCFe), "Valor total do CF-e");
  const cfe::TISSQNtot& iss = t.ISSQNtot;
  // Works like ICMSTot, for the sums over services. It comes after vCFe, so the two groups of sums
  // are not adjacent in the XML.
  if (completo() && (iss.vBC > 0 || iss.vISS > 0 || iss.vPIS > 0 || iss.vCOFINS > 0 || iss.vPISST > 0 ||
                     iss.vCOFINSST > 0)) {
    Gerador.wGrupo(QStringLiteral("ISSQNtot"), QStringLiteral("W12"));
    Gerador.wCampo(fcDecimal2, "W13", "vBC", 3, 15, 1, cfeValor(iss.vBC), "Base de cálculo do ISSQN");
    Gerador.wCampo(fcDecimal2, "W14", "vISS", 3, 15, 1, cfeValor(iss.vISS), "Valor total do ISSQN");
    Gerador.wCampo(fcDecimal2, "W15", "vPIS", 3, 15, 1, cfeValor(iss.vPIS), "Valor total do PIS sobre serviços");
    Gerador.wCampo(fcDecimal2, "W16", "vCOFINS", 3, 15, 1, cfeValor(iss.vCOFINS), "Valor total da COFINS sobre serviços");
    Gerador.wCampo(fcDecimal2, "W17", "vPISST", 3, 15, 1, cfeValor(iss.vPISST), "Valor total do PIS ST sobre serviços");
    Gerador.wCampo(fcDecimal2, "W18", "vCOFINSST", 3, 15, 1, cfeValor(iss.vCOFINSST),
                   "Valor total da COFINS ST sobre serviços");
    Gerador.wGrupo(QStringLiteral("/ISSQNtot"));
  }
  const cfe::TDescAcrEntr& d = t.DescAcrEntr;
  // The subtotal discount and surcharge are entered with the sale, so this group does not depend
  // on the form, only on one of them being positive.
  if (d.vDescSubtot > 0 || d.vAcresSubtot > 0) {
    Gerador.wGrupo(QStringLiteral("DescAcrEntr"), QStringLiteral("W19"));
    Gerador.wCampo(fcDecimal2, "W20", "vDescSubtot", 3, 15, 0, cfeValor(d.vDescSubtot), "Desconto sobre subtotal");
    Gerador.wCampo(fcDecimal2, "W21", "vAcresSubtot", 3, 15, 0, cfeValor(d.vAcresSubtot), "Acréscimo sobre subtotal");
    Gerador.wGrupo(QStringLiteral("/DescAcrEntr"));
  }
  Gerador.wCampo(fcDecimal2, "W22", "vCFeLei12741", 3, 15, 1, cfeValor(t.vCFeLei12741),
                 "Valor aproximado dos tributos do CF-e");
  Gerador.wGrupo(QStringLiteral("/total"));
}

void TCFeW::GerarPgto() {
  const cfe::TMPCollection& p = CFe->Pagto;
  // The limit only warns: with 11 payments the alert is recorded and all 11 MP groups are still
  // written below.
  if (p.Count() > 10)
    Gerador.wAlerta(QStringLiteral("WA02"), QStringLiteral("MP"), QStringLiteral("Meio de pagamento"),
                    kCFeMsgMaximo + QStringLiteral("10"));
  Gerador.wGrupo(QStringLiteral("pgto"), QStringLiteral("WA01"));
  for (int i = 0; i < p.Count(); ++i) {
    const cfe::TMPCollectionItem& mp = *p.GetItem(i);
    Gerador.wGrupo(QStringLiteral("MP"), QStringLiteral("WA02"));
    Gerador.wCampo(fcTexto, "WA03", "cMP", 2, 2, 0, CodigoMPToStr(mp.cMP), "Código do meio de pagamento");
    Gerador.wCampo(fcDecimal2, "WA04", "vMP", 3, 15, 1, cfeValor(mp.vMP), "Valor do meio de pagamento");
    Gerador.wCampo(fcInteiro, "WA05", "cAdmC", 3, 3, 0, mp.cAdmC, "Credenciadora de cartão");
    Gerador.wGrupo(QStringLiteral("/MP"));
  }
  // The change belongs to the payment list as a whole, not to one payment, so it is read from the
  // collection and written once after the loop.
  if (completo()) Gerador.wCampo(fcDecimal2, "WA06", "vTroco", 3, 15, 1, cfeValor(p.vTroco), "Valor do troco");
  Gerador.wGrupo(QStringLiteral("/pgto"));
}

void TCFeW::GerarInfAdic() {
  const cfe::TInfAdic& a = CFe->InfAdic;
  // Text of blanks alone counts as absent, so the group is skipped when there are no observations
  // either.
  if (a.infCpl.trimmed().isEmpty() && a.obsFisco.Count() == 0) return;
  Gerador.wGrupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
  // The complementary text keeps its runs of blanks (the extract lays them out).
  const bool retirarEspacos = Gerador.Opcoes.RetirarEspacos;
  Gerador.Opcoes.RetirarEspacos = false;
  Gerador.wCampo(fcTexto, "Z02", "infCpl", 1, 5000, 0, a.infCpl, "Informações complementares");
  // The generator is shared by the whole document, so the setting has to be put back before the
  // observations and all later fields are written.
  Gerador.Opcoes.RetirarEspacos = retirarEspacos;
  if (completo() && cfeVersaoAte007(CFe->infCFe.versaoDadosEnt)) CFeGerarObservacoes(Gerador, a.obsFisco, "Z03", "Z04", "Z05");
  Gerador.wGrupo(QStringLiteral("/infAdic"));
}

// Reduces the registration to its digits, so a text such as "ISENTO" becomes empty and gives the
// empty element. The option is switched for this one field and then restored, because the
// generator belongs to the caller and other empty fields must follow its own setting.
void CFeGerarIE(TGerador& Gerador, const QString& IE) {
  // The registration is checked as twelve characters at least (a short one passes the
  // minimum); one without digits is written as an element with nothing inside.
  const bool resumida = Gerador.Opcoes.TagVaziaNoFormatoResumido;
  Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
  Gerador.wCampo(fcTexto, "C12", "IE", 0, 14, 1, kvfiscal::SomenteDigitos(IE), "Inscrição estadual do emitente");
  Gerador.Opcoes.TagVaziaNoFormatoResumido = resumida;
}

// The caller supplies the ids, since the same groups appear at two places of the layout: Z03 to
// Z05 inside infAdic and ZA01 to ZA03 under infCFe. The ids end up in the alerts, so they should
// match the place being written. More than ten entries raise one alert, and all of them are
// written.
void CFeGerarObservacoes(TGerador& Gerador, const cfe::TobsFiscoCollection& lista, const char* idGrupo,
                         const char* idCampo, const char* idTexto) {
  if (lista.Count() > 10)
    Gerador.wAlerta(QString::fromLatin1(idGrupo), QStringLiteral("obsFisco"), QStringLiteral("Observação do fisco"),
                    kCFeMsgMaximo + QStringLiteral("10"));
  for (int i = 0; i < lista.Count(); ++i) {
    const cfe::TobsFiscoCollectionItem& o = *lista.GetItem(i);
    // The trimmed name is used for both checks and for the attribute. Its length is taken before
    // escaping, so "A&B" counts as 3 characters although it is written as "A&amp;B".
    const QString xCampo = o.xCampo.trimmed();
    if (xCampo.size() > 20)
      Gerador.wAlerta(QString::fromLatin1(idCampo), QStringLiteral("xCampo"), QStringLiteral("Identificação do campo"),
                      QStringLiteral("Tamanho maior que o máximo permitido"));
    // An entry without a name is still written, with an empty attribute, next to its alert.
    if (xCampo.isEmpty())
      Gerador.wAlerta(QString::fromLatin1(idCampo), QStringLiteral("xCampo"), QStringLiteral("Identificação do campo"),
                      QStringLiteral("Nenhum valor informado"));
    Gerador.wGrupo(QStringLiteral("obsFisco xCampo=\"") + kvfiscal::EscaparXML(xCampo) + QLatin1Char('"'), QString::fromLatin1(idCampo));
    Gerador.wCampo(fcTexto, idTexto, "xTexto", 1, 60, 1, o.xTexto, "Conteúdo do campo");
    Gerador.wGrupo(QStringLiteral("/obsFisco"));
  }
}

// Decides from the option and the state of the signature whether to write it, lets the signature
// produce its own XML and appends that text. Nothing in sig is changed when the element is not
// wanted.
void CFeGerarAssinatura(TGerador& Gerador, TSignature& sig, TdfeTagAssinatura opcao, const QString& id) {
  // Signed means that all three parts are filled in, unsigned that all three are empty. A
  // signature with only some of them is neither, so taSomenteSeAssinada and
  // taSomenteParaNaoAssinada both skip it and only taSempre writes it.
  const bool assinada = !sig.DigestValue.isEmpty() && !sig.SignatureValue.isEmpty() && !sig.X509Certificate.isEmpty();
  const bool semAssinatura = sig.DigestValue.isEmpty() && sig.SignatureValue.isEmpty() && sig.X509Certificate.isEmpty();
  bool gerar = false;
  switch (opcao) {
    case taSempre:
      gerar = true;
      break;
    case taNunca:
      break;
    case taSomenteSeAssinada:
      gerar = assinada;
      break;
    case taSomenteParaNaoAssinada:
      gerar = semAssinatura;
      break;
  }
  if (!gerar) return;
  // Only the digits of the key are kept before the prefix is added, so "CFe123" and "123" both
  // give "#CFe123". It has to be set before GerarXML so that the produced text carries it.
  sig.URI = QStringLiteral("#CFe") + kvfiscal::SomenteDigitos(id);
  // The signature has a generator of its own, so the indentation choice is passed on to match the
  // surrounding document.
  sig.Gerador().Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
  sig.GerarXML();
  Gerador.ArquivoFormatoXML += sig.Gerador().ArquivoFormatoXML;
}
