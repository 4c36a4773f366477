// The CF-e SAT model, writer and reader.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "fiscal/sat/dfeCFe.h"
#include "fiscal/tests/KvTesteQString.h"
#include "fiscal/sat/dfeCFeR.h"
#include "fiscal/sat/dfeCFeW.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvSysUtils.h"

namespace {

// Exercises the sale document TCFe in both directions: model to text through TCFeW, and text to
// model through CarregarXML. preencherVendaCompleta builds one complete sale, and the tests change
// a detail of it before writing. The full form is checked against a reference file and by a round
// trip, while the sale-data form leaves out what the till does not supply. Reading depends on the
// kind of text: an authorised one clears the model first, sale data is laid over what the model
// holds. The last tests cover clearing, saving and the escaping of attributes.
QString textoDoArquivo(const QString& nome) {
  QFile f(QStringLiteral(KV_SAT_TESTES_DIR "/") + nome);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(sem arquivo %1)").arg(nome);
  return QString::fromUtf8(f.readAll());
}

// A shop under the normal regime selling two goods and one service, paid in cash
// and by card, with a buyer, delivery address and every total.
void preencherVendaCompleta(TCFe& c) {
  c.infCFe.versao = 0.08;
  c.infCFe.versaoDadosEnt = 0.08;
  c.infCFe.versaoSB = 10203;
  c.infCFe.Id = QStringLiteral("35150861099008000141599000026310000024561430");
  c.Ide.cUF = 35;
  c.Ide.cNF = 456143;
  c.Ide.mod = 59;
  c.Ide.nserieSAT = 900002631;
  c.Ide.nCFe = 2;
  c.Ide.DataHora = kvfiscal::CodificarDataHora(2015, 8, 20, 14, 5, 9);
  c.Ide.cDV = 0;
  c.Ide.tpAmb = taHomologacao;
  // This CNPJ and the IE, CPF and CFOP below are given with punctuation, so the reference texts
  // also fix how the writer treats it.
  c.Ide.CNPJ = QStringLiteral("16.716.114/0001-72");
  c.Ide.signAC = QStringLiteral("SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT");
  c.Ide.assinaturaQRCODE = QString(344, QLatin1Char('Q'));
  c.Ide.numeroCaixa = 1;
  c.Emit.CNPJ = QStringLiteral("61099008000141");
  c.Emit.xNome = QStringLiteral("Loja Exemplo Comércio Ltda");
  c.Emit.xFant = QStringLiteral("Loja Exemplo");
  c.Emit.enderEmit.xLgr = QStringLiteral("Rua das Flores");
  c.Emit.enderEmit.nro = QStringLiteral("7");
  c.Emit.enderEmit.xBairro = QStringLiteral("Centro");
  c.Emit.enderEmit.xMun = QStringLiteral("São Paulo");
  // The postal code is a whole number here, so the leading zero of 01001000 is not held in the
  // model.
  c.Emit.enderEmit.CEP = 1001000;
  c.Emit.IE = QStringLiteral("111.111.111.111");
  c.Emit.IM = QStringLiteral("123123");
  c.Emit.cRegTrib = RTRegimeNormal;
  c.Emit.cRegTribISSQN = RTISSMEEPP;
  c.Emit.indRatISSQN = irNao;
  c.Dest.CNPJCPF = QStringLiteral("111.444.777-35");
  c.Dest.xNome = QStringLiteral("José  da Silva");
  c.Entrega.xLgr = QStringLiteral("Av. Brasil");
  c.Entrega.nro = QStringLiteral("12A");
  c.Entrega.xBairro = QStringLiteral("Jardim");
  c.Entrega.xMun = QStringLiteral("Campinas");
  c.Entrega.UF = QStringLiteral("SP");

  auto* i1 = c.Det.New();
  i1->nItem = 1;
  i1->Prod.cProd = QStringLiteral("0001");
  i1->Prod.cEAN = QStringLiteral("7891000100103");
  i1->Prod.xProd = QStringLiteral("Café torrado 500g");
  i1->Prod.NCM = QStringLiteral("09012100");
  i1->Prod.CEST = QStringLiteral("1709600");
  i1->Prod.CFOP = QStringLiteral("5.102");
  i1->Prod.uCom = QStringLiteral("UN");
  i1->Prod.qCom = 2;
  // The amounts of this item fit together: 2 x 10.50 = 21.00, less 1.00 of discount and 0.50 of
  // its share of the subtotal discount gives vItem 19.50.
  i1->Prod.vUnCom = 10.5;
  i1->Prod.vProd = 21;
  i1->Prod.vDesc = 1;
  i1->Prod.vItem = 19.5;
  i1->Prod.vRatDesc = 0.5;
  auto* obs = i1->Prod.obsFiscoDet.New();
  obs->xCampoDet = QStringLiteral("Cod.Produto ANP");
  obs->xTextoDet = QStringLiteral("320102001");
  i1->Imposto.vItem12741 = 3.21;
  i1->Imposto.ICMS.orig = oeNacional;
  i1->Imposto.ICMS.CST = cst00;
  i1->Imposto.ICMS.pICMS = 18;
  // 18% of 19.50 is 3.51. PIS below uses a fraction instead of a percentage: 19.50 x 0.0165 =
  // 0.32175, held as 0.32.
  i1->Imposto.ICMS.vICMS = 3.51;
  i1->Imposto.PIS.CST = pis01;
  i1->Imposto.PIS.vBC = 19.5;
  i1->Imposto.PIS.pPIS = 0.0165;
  i1->Imposto.PIS.vPIS = 0.32;
  i1->Imposto.COFINS.CST = cof03;
  // COFINS is charged by quantity here, 2 x 0.50 = 1.00, while the PIS of the same item goes by
  // base and rate, so one item covers both ways.
  i1->Imposto.COFINS.qBCProd = 2;
  i1->Imposto.COFINS.vAliqProd = 0.5;
  i1->Imposto.COFINS.vCOFINS = 1;
  i1->infAdProd = QStringLiteral("Lote 12");

  auto* i2 = c.Det.New();
  i2->nItem = 2;
  i2->Prod.cProd = QStringLiteral("0002");
  i2->Prod.xProd = QStringLiteral("Refrigerante lata");
  i2->Prod.CFOP = QStringLiteral("5405");
  i2->Prod.uCom = QStringLiteral("UN");
  i2->Prod.qCom = 1;
  i2->Prod.vUnCom = 3.456;
  // With truncation 1 x 3.456 gives 3.45; rounding would give 3.46. vProd below has to follow the
  // same rule.
  i2->Prod.UsaTruncamento = true;
  i2->Prod.vProd = 3.45;
  i2->Prod.vOutro = 0.1;
  i2->Prod.vItem = 3.55;
  i2->Prod.vRatAcr = 0.05;
  i2->Imposto.ICMS.orig = oeEstrangeiraImportacaoDireta;
  i2->Imposto.ICMS.CST = cst60;
  i2->Imposto.PIS.CST = pis99;
  // PIS by quantity, with vBC and pPIS left at zero. ForaDoLayoutViraAlertaEODocumentoSaiInteiro
  // fills that other pair too, to provoke a conflict.
  i2->Imposto.PIS.qBCProd = 1;
  i2->Imposto.PIS.vAliqProd = 0.1;
  i2->Imposto.PIS.vPIS = 0.1;
  i2->Imposto.PISST.vBC = 3.45;
  i2->Imposto.PISST.pPIS = 0.0065;
  i2->Imposto.PISST.vPIS = 0.02;
  i2->Imposto.COFINS.CST = cof04;
  i2->Imposto.COFINSST.qBCProd = 1;
  i2->Imposto.COFINSST.vAliqProd = 0.2;
  i2->Imposto.COFINSST.vCOFINS = 0.2;

  auto* i3 = c.Det.New();
  i3->nItem = 3;
  i3->Prod.cProd = QStringLiteral("S01");
  i3->Prod.xProd = QStringLiteral("Instalação");
  i3->Prod.CFOP = QStringLiteral("5933");
  i3->Prod.uCom = QStringLiteral("SV");
  i3->Prod.qCom = 1;
  i3->Prod.vUnCom = 50;
  i3->Prod.vProd = 50;
  i3->Prod.vItem = 50;
  i3->Imposto.ICMS.CST = cst00;  // not written: the item pays ISSQN
  i3->Imposto.ISSQN.vDeducISSQN = 0;
  i3->Imposto.ISSQN.vBC = 50;
  i3->Imposto.ISSQN.vAliq = 5;
  i3->Imposto.ISSQN.vISSQN = 2.5;
  i3->Imposto.ISSQN.cMunFG = 3550308;
  i3->Imposto.ISSQN.cListServ = QStringLiteral("14.01");
  // Putting cNatOp back to 0 is enough for the writer to drop the ISSQN group, as a case of
  // GruposOpcionaisEEscolhas does.
  i3->Imposto.ISSQN.cNatOp = 1;
  i3->Imposto.ISSQN.indIncFisc = iicNao;
  i3->Imposto.PIS.CST = pis49;
  i3->Imposto.COFINS.CST = cof49;

  c.Total.ICMSTot.vICMS = 3.51;
  // Goods only: 21.00 + 3.45 = 24.45. The service's 50.00 is not in it but in the ISSQN totals
  // below.
  c.Total.ICMSTot.vProd = 24.45;
  c.Total.ICMSTot.vDesc = 1;
  c.Total.ICMSTot.vPIS = 0.42;
  c.Total.ICMSTot.vCOFINS = 1;
  c.Total.ICMSTot.vPISST = 0.02;
  c.Total.ICMSTot.vCOFINSST = 0.2;
  c.Total.ICMSTot.vOutro = 0.1;
  // The three vItem add up to 19.50 + 3.55 + 50.00 = 73.05; less the subtotal discount of 0.50
  // that makes 72.55.
  c.Total.vCFe = 72.55;
  c.Total.ISSQNtot.vBC = 50;
  c.Total.ISSQNtot.vISS = 2.5;
  // Only the ST amount is set and vPIS stays at zero, so the round trip can tell whether the
  // reader confuses the two.
  c.Total.ISSQNtot.vPISST = 0.5;
  c.Total.DescAcrEntr.vDescSubtot = 0.5;
  c.Total.vCFeLei12741 = 3.21;
  auto* mp1 = c.Pagto.New();
  mp1->cMP = mpDinheiro;
  mp1->vMP = 50;
  auto* mp2 = c.Pagto.New();
  mp2->cMP = mpCartaoDeCredito;
  mp2->vMP = 30;
  mp2->cAdmC = 4;
  // Paid 50.00 + 30.00 = 80.00 for a sale of 72.55, hence 7.45 of change. Altering a payment or
  // the total means altering this too.
  c.Pagto.vTroco = 7.45;
  // The run of three spaces must survive writing: the layout 0.07 case looks for it in the text.
  c.InfAdic.infCpl = QStringLiteral("Obrigado   e volte sempre");
  auto* of = c.obsFisco.New();
  of->xCampo = QStringLiteral("xCampo1");
  of->xTexto = QStringLiteral("xTexto1");
}

// The result of GerarXml is not looked at, so the text comes back even when there are alerts. A
// caller that cares about them passes a list, which is overwritten with those of this writing.
QString escreverCFe(TCFe& c, bool somenteDadosVenda, QStringList* alertas = nullptr) {
  TCFeW w(&c);
  w.GerarXml(somenteDadosVenda);
  if (alertas) *alertas = w.Gerador.ListaDeAlertas;
  return w.Gerador.ArquivoFormatoXML;
}

}  // namespace

// The full form of one sale, element by element as the layout orders it.
TEST(CFeEscrita, FormaCompletaDeUmaVendaIgualAoArquivoConferido) {
  TCFe c;
  preencherVendaCompleta(c);
  QStringList alertas;
  const QString xml = escreverCFe(c, false, &alertas);
  // textoDoArquivo returns the file as it is, so blanks or a line break at its ends are trimmed
  // before the exact comparison.
  EXPECT_EQ(xml, textoDoArquivo(QStringLiteral("cfe_completo.xml")).trimmed());
  EXPECT_TRUE(alertas.isEmpty()) << alertas.join(QLatin1Char('\n')).toStdString();
}

TEST(CFeEscrita, DadosDaVendaLevamSoOQueOCaixaInforma) {
  TCFe c;
  preencherVendaCompleta(c);
  const QString xml = escreverCFe(c, true);
  EXPECT_EQ(xml, textoDoArquivo(QStringLiteral("cfe_dados_venda.xml")).trimmed());
  // The spelling of these fragments matters. versao=" does not match versaoDadosEnt=", and the
  // space after obsFisco keeps obsFiscoDet, which belongs to the item, from being taken for it.
  for (const char* ausente : {"versao=\"", "<vProd>", "<vItem>", "<vRatDesc>", "<vTroco>", "obsFisco ", "<nCFe>",
                              "<vICMS>", "<vPIS>", "<ICMSTot>", "<vCFe>"})
    EXPECT_FALSE(xml.contains(QLatin1String(ausente))) << ausente;
}

// Groups written only when filled, and the choices the writer makes by value.
TEST(CFeEscrita, GruposOpcionaisEEscolhas) {
  // Each case changes one complete sale through ajuste; the text must then contain presente and
  // nowhere contain ausente.
  struct Caso {
    const char* nome;
    std::function<void(TCFe&)> ajuste;
    const char* presente;
    const char* ausente;
  };
  // The fragment <det of the first case has no closing bracket, so it catches an item with any
  // attributes, and it does not match <dest>, which stays in the text.
  const Caso casos[] = {
      {"sem itens", [](TCFe& c) { c.Det.Clear(); }, "<dest><CPF>", "<det"},
      {"sem comprador", [](TCFe& c) { c.Dest = cfe::TDest(); }, "<dest></dest>", "<CPF>"},
      {"sem entrega", [](TCFe& c) { c.Entrega = cfe::TEntrega(); }, "<pgto>", "<entrega>"},
      {"numero 5 ajustado", [](TCFe& c) { c.Emit.enderEmit.nro = QStringLiteral("5"); }, "<nro>005</nro>", "<nro>5<"},
      {"layout 0.07 sem CEST",
       [](TCFe& c) {
         // Only versaoDadosEnt changes and versao stays at 0.08, so it is the former that removes
         // CEST and lets the observations of infAdic be written there.
         c.infCFe.versaoDadosEnt = 0.07;
         c.InfAdic.obsFisco.New()->xCampo = QStringLiteral("campo");
       },
       "<infCpl>Obrigado   e volte sempre</infCpl><obsFisco xCampo=\"campo\">", "<CEST>"},
      {"ISS de item ICMS nao escrito",
       [](TCFe& c) { c.Det.GetItem(2)->Imposto.ISSQN.cNatOp = 0; }, "<ICMS00><Orig>0</Orig><CST>00</CST>", "<ISSQN>"},
      {"Simples 102", [](TCFe& c) {
         // The tax regime decides which code counts: under Simples the writer goes by CSOSN and
         // ignores the CST still set on the item. Code 500 has no group of its own and goes out
         // inside ICMSSN102.
         c.Emit.cRegTrib = RTSimplesNacional;
         c.Det.GetItem(0)->Imposto.ICMS.CSOSN = csn500;
       }, "<ICMSSN102><Orig>0</Orig><CSOSN>500</CSOSN></ICMSSN102>", "<ICMS00>"},
      {"Simples 900", [](TCFe& c) {
         // Code 900 has its own group, which also carries the rate and value already in the item,
         // 18.00 and 3.51.
         c.Emit.cRegTrib = RTSimplesNacional;
         c.Det.GetItem(0)->Imposto.ICMS.CSOSN = csn900;
       }, "<ICMSSN900><Orig>0</Orig><CSOSN>900</CSOSN><pICMS>18.00</pICMS><vICMS>3.51</vICMS>", "<ICMS40>"},
      {"CST fora da lista deixa ICMS vazio", [](TCFe& c) { c.Det.GetItem(0)->Imposto.ICMS.CST = cst10; },
       "<ICMS></ICMS>", "<ICMS00>"},
      {"IE sem digitos", [](TCFe& c) { c.Emit.IE = QStringLiteral("ISENTO"); }, "<IE></IE>", "<IE/>"},
  };
  // The sale is built again for each case, so no adjustment leaks into the next one.
  for (const Caso& caso : casos) {
    TCFe c;
    preencherVendaCompleta(c);
    caso.ajuste(c);
    const QString xml = escreverCFe(c, false);
    EXPECT_TRUE(xml.contains(QString::fromUtf8(caso.presente))) << caso.nome << "\n" << xml.toStdString();
    EXPECT_FALSE(xml.contains(QString::fromUtf8(caso.ausente))) << caso.nome;
  }
}

TEST(CFeEscrita, ForaDoLayoutViraAlertaEODocumentoSaiInteiro) {
  TCFe c;
  preencherVendaCompleta(c);
  // Nine more payments on top of the two of the sale make eleven, one above the maximum of ten
  // named in the alert. All eleven are still written.
  for (int i = 0; i < 9; ++i) c.Pagto.New()->vMP = 1;
  auto* pis = &c.Det.GetItem(1)->Imposto.PIS;
  // The item already has quantity and rate per unit; with base and percentage filled as well, both
  // pairs compete. The writer raises an alert and writes the quantity pair.
  pis->vBC = 1;
  pis->pPIS = 0.01;
  // XX is no Brazilian state, which must give the alert for G07/UF.
  c.Entrega.UF = QStringLiteral("XX");
  QStringList alertas;
  const QString xml = escreverCFe(c, false, &alertas);
  EXPECT_EQ(xml.count(QLatin1String("<MP>")), 11);
  const QString todos = alertas.join(QLatin1Char('\n'));
  EXPECT_TRUE(todos.contains(QStringLiteral("Máximo 10"))) << todos.toStdString();
  EXPECT_TRUE(todos.contains(QStringLiteral("As TAG <vBC> e <pPIS>"))) << todos.toStdString();
  EXPECT_TRUE(todos.contains(QStringLiteral("G07/UF"))) << todos.toStdString();
  EXPECT_TRUE(xml.contains(QLatin1String("<qBCProd>1.0000</qBCProd>")));  // the quantity pair wins
  TCFe modelo;
  EXPECT_FALSE(TCFeW(&modelo).GerarXml(false));  // a model with nothing required filled
}

// Written in the full form, read back into a new model and written again: the same text
// for each variant of the optional groups.
TEST(CFeLeitura, IdaEVoltaDaFormaCompleta) {
  // No fragments are needed here: the first text itself is what the second one is compared with.
  struct Caso {
    const char* nome;
    std::function<void(TCFe&)> ajuste;
  };
  const Caso casos[] = {
      {"venda completa", [](TCFe&) {}},
      {"sem comprador nem entrega",
       [](TCFe& c) {
         c.Dest = cfe::TDest();
         c.Entrega = cfe::TEntrega();
       }},
      {"comprador CNPJ", [](TCFe& c) { c.Dest.CNPJCPF = QStringLiteral("61099008000141"); }},
      {"layout 0.07 com observacoes em infAdic",
       [](TCFe& c) {
         // Both versions go down to 0.07 and the observation moves from the document's own list to
         // infAdic, which is where that layout carries it.
         c.infCFe.versao = 0.07;
         c.infCFe.versaoDadosEnt = 0.07;
         c.obsFisco.Clear();
         auto* o = c.InfAdic.obsFisco.New();
         o->xCampo = QStringLiteral("a");
         o->xTexto = QStringLiteral("b");
       }},
      {"Simples Nacional",
       [](TCFe& c) {
         c.Emit.cRegTrib = RTSimplesNacional;
         // The two codes fall into different groups, 102 and 900, so the reader has to recognise
         // both.
         c.Det.GetItem(0)->Imposto.ICMS.CSOSN = csn102;
         c.Det.GetItem(1)->Imposto.ICMS.CSOSN = csn900;
       }},
      {"sem subtotal nem observacoes",
       [](TCFe& c) {
         c.Total.DescAcrEntr = cfe::TDescAcrEntr();
         c.InfAdic.infCpl.clear();
         c.obsFisco.Clear();
       }},
      {"assinado",
       [](TCFe& c) {
         // With these three values set the signature has to survive the round trip as well.
         c.signature.DigestValue = QStringLiteral("ZGlnZXN0");
         c.signature.SignatureValue = QStringLiteral("YXNzaW5hdHVyYQ==");
         c.signature.X509Certificate = QStringLiteral("Y2VydGlmaWNhZG8=");
       }},
  };
  for (const Caso& caso : casos) {
    TCFe c;
    preencherVendaCompleta(c);
    caso.ajuste(c);
    const QString primeiro = c.GerarXML(false);
    TCFe lido;
    lido.CarregarXML(primeiro);
    // XMLTexto keeps the text exactly as it was loaded; the next check goes further and writes it
    // again from the fields read.
    EXPECT_EQ(lido.XMLTexto, primeiro) << caso.nome;
    EXPECT_EQ(lido.GerarXML(false), primeiro) << caso.nome;
    // Equal texts alone would not show how many items there were, so the count is compared with
    // that of the original model.
    EXPECT_EQ(lido.Det.Count(), c.Det.Count()) << caso.nome;
  }
  // A few fields the text carries only through their conversion.
  TCFe c;
  preencherVendaCompleta(c);
  TCFe lido;
  lido.CarregarXML(c.GerarXML(false));
  EXPECT_EQ(lido.infCFe.Id, c.infCFe.Id);
  EXPECT_DOUBLE_EQ(lido.Ide.DataHora, c.Ide.DataHora);
  EXPECT_TRUE(lido.Det.GetItem(1)->Prod.UsaTruncamento);
  // The third decimal of the unit price must not be lost on the way through the text.
  EXPECT_DOUBLE_EQ(lido.Det.GetItem(1)->Prod.vUnCom, 3.456);
  // bruto() gives the amount in ten-thousandths: 0.50 is 5000. The plain PIS beside it stays 0,
  // which shows that the two were not swapped.
  EXPECT_EQ(lido.Total.ISSQNtot.vPISST.bruto(), 5000);
  EXPECT_EQ(lido.Total.ISSQNtot.vPIS.bruto(), 0);
  EXPECT_EQ(lido.Pagto.GetItem(1)->cAdmC, 4);
  EXPECT_EQ(lido.obsFisco.Count(), 1);
}

TEST(CFeLeitura, DadosDaVendaSobreModeloPreenchido) {
  TCFe origem;
  preencherVendaCompleta(origem);
  // Sale data has no SAT serial number, so the reader lays it over the model instead of clearing
  // the model first.
  const QString venda = origem.GerarXML(true);
  TCFe c;
  // These values tell apart three outcomes: kept because the text lacks them, replaced by the
  // text, or reset although the text lacks them.
  c.Emit.xNome = QStringLiteral("Minha Loja");
  c.Emit.IM = QStringLiteral("999");
  c.Ide.cUF = 35;
  c.Ide.tpAmb = taHomologacao;
  c.Det.New()->nItem = 9;
  c.CarregarXML(venda);
  EXPECT_EQ(c.Emit.xNome, QStringLiteral("Minha Loja"));
  // The text brings the IM of the sale, which replaces 999, whereas the name above is not in it
  // and stays.
  EXPECT_EQ(c.Emit.IM, QStringLiteral("123123"));
  // Not all absent fields are kept: cUF goes back to 0 and tpAmb to taProducao, although both had
  // been set before loading.
  EXPECT_EQ(c.Ide.cUF, 0);
  EXPECT_EQ(c.Ide.tpAmb, taProducao);
  // The items read are appended to the one already there, 1 + 3 = 4, with the old item 9 still
  // first. A caller that wants only the items of the text must clear the model beforehand.
  ASSERT_EQ(c.Det.Count(), 4);
  EXPECT_EQ(c.Det.GetItem(0)->nItem, 9);
  EXPECT_EQ(c.Det.GetItem(3)->nItem, 3);
}

TEST(CFeLeitura, ValoresForaDoPadrao) {
  // Attributes in single quotes are accepted, and the nserieSAT in ide marks the text as an
  // authorised one.
  const QString xml = QStringLiteral(
      "<CFe><infCFe versao='0.07' versaoDadosEnt='0.07' Id='CFe35150861099008000141599000026310000024561430'>"
      "<ide><nserieSAT>1</nserieSAT><dEmi>20150820</dEmi><hEmi>140509</hEmi><tpAmb>2</tpAmb></ide>"
      "<det nItem='4'><prod><qCom>1.234,56</qCom><vProd>2.50</vProd><indRegra>X</indRegra></prod>"
      "<imposto><PIS><PISAliq><CST>48</CST></PISAliq></PIS></imposto></det>"
      "<total><vCFe>1.00</vCFe></total></infCFe></CFe>");
  TCFe c;
  // This blank item must be gone after loading, otherwise the count below would be 2.
  c.Det.New();
  c.CarregarXML(xml);
  ASSERT_EQ(c.Det.Count(), 1);  // an authorised text clears the model first
  const cfe::TDetCollectionItem& item = *c.Det.GetItem(0);
  EXPECT_EQ(item.nItem, 4);
  // With a comma present, the dot separates thousands: "1.234,56" is 1234.56, or 12345600
  // ten-thousandths. Without a comma the dot is the decimal mark, so "2.50" gives 25000.
  EXPECT_EQ(item.Prod.qCom.bruto(), 12345600);
  EXPECT_EQ(item.Prod.vProd.bruto(), 25000);
  // An unknown code does not stop the reading: the rule X falls back to rounding, and the PIS code
  // 48 below to pis01.
  EXPECT_EQ(item.Prod.indRegra, irgArredondamento);
  EXPECT_EQ(item.Imposto.PIS.CST, pis01);
  EXPECT_EQ(c.Ide.tpAmb, taHomologacao);
  // The Id loses its "CFe" prefix when read, leaving the 44 digits of the key.
  EXPECT_EQ(c.infCFe.Id, QStringLiteral("35150861099008000141599000026310000024561430"));

  TCFe ruim;
  // Letters inside a date are refused, unlike the unknown codes above, which get a default.
  EXPECT_THROW(ruim.CarregarXML(QStringLiteral("<CFe><infCFe><ide><dEmi>2015AB20</dEmi></ide></infCFe></CFe>")),
               EConvertError);
  // An amount that is no number is refused, never read as 0.
  EXPECT_THROW(ruim.CarregarXML(QString(xml).replace(QStringLiteral("2.50"), QStringLiteral("abc"))), EConvertError);
  EXPECT_THROW(ruim.CarregarXML(QStringLiteral("<CFe><infCFe><det nItem=\"x\"><prod/></det><total/></infCFe></CFe>")),
               EKvErro);
}

// The CF-e's whole numbers allow only digits: a text that is no number is refused,
// naming where it stood. The versions of infCFe, mod and the item number were read as 0,
// as the digits of an exponent ("1e5" as 100000) or passed over for the value the model
// held; a tag's number kept the digits around a sign or separator ("1,5" as 15, "-1" as
// 1). An absent or blank attribute, an empty mod still keep the value held; an absent or
// blank tag reads 0.
TEST(CFeLeitura, NumeroQueNaoEhSoDigitosERecusado) {
  // texto puts a given value in the place of one field within a small document. nome is also the
  // text expected in the error message, so it must be spelled as the reader names that field.
  struct Campo {
    const char* nome;
    std::function<QString(const QString&)> texto;
    bool decimal = false;  // "1.5" is a number there
  };
  // A sale-data text (no nserieSAT): laid over the model, so what is kept shows.
  const auto venda = [](const QString& atributos, const QString& mod, const QString& nItem) {
    // The three values are passed in a single arg call, so a percent sign inside one of them is
    // not taken for another placeholder.
    return QStringLiteral("<CFe><infCFe%1><ide><mod>%2</mod></ide><det nItem=\"%3\"><prod><qCom>1</qCom></prod></det>"
                          "<total/></infCFe></CFe>")
        .arg(atributos, mod, nItem);
  };
  // An authorised text with the fields of ide and the groups after it given.
  const auto autorizado = [](const QString& ide, const QString& grupos = QString()) {
    // The serial number is fixed here, and it is what makes the reader treat the text as
    // authorised.
    return QStringLiteral("<CFe><infCFe><ide><nserieSAT>1</nserieSAT>%1</ide>%2<total/></infCFe></CFe>").arg(ide, grupos);
  };
  const Campo campos[] = {
      {"versao", [&](const QString& v) { return venda(QStringLiteral(" versao=\"%1\"").arg(v), "59", "1"); }, true},
      {"versaoSB", [&](const QString& v) { return venda(QStringLiteral(" versaoSB=\"%1\"").arg(v), "59", "1"); }},
      {"versaoDadosEnt",
       [&](const QString& v) { return venda(QStringLiteral(" versaoDadosEnt=\"%1\"").arg(v), "59", "1"); },
       true},
      {"mod", [&](const QString& v) { return venda(QString(), v, "1"); }},
      {"nItem", [&](const QString& v) { return venda(QString(), "59", v); }},
      {"<nCFe>", [&](const QString& v) { return autorizado(QStringLiteral("<nCFe>%1</nCFe>").arg(v)); }},
      {"<cNF>", [&](const QString& v) { return autorizado(QStringLiteral("<cNF>%1</cNF>").arg(v)); }},
      {"<CEP>",
       [&](const QString& v) {
         return autorizado({}, QStringLiteral("<emit><enderEmit><CEP>%1</CEP></enderEmit></emit>").arg(v));
       }},
      {"<cAdmC>",
       [&](const QString& v) {
         return autorizado({}, QStringLiteral("<pgto><MP><cMP>03</cMP><vMP>1.00</vMP><cAdmC>%1</cAdmC></MP></pgto>").arg(v));
       }},
      {"<CSOSN>",
       [&](const QString& v) {
         return autorizado(
             {}, QStringLiteral("<det nItem=\"1\"><imposto><ICMS><ICMSSN102><CSOSN>%1</CSOSN></ICMSSN102></ICMS></imposto>"
                            "</det>")
                 .arg(v));
       }},
  };
  for (const Campo& campo : campos) {
    // Each text begins like a number or resembles one: a letter O for a zero, a sign, an exponent,
    // a hexadecimal prefix, a trailing dot, a space in the middle.
    for (const char* lixo : {"1O", "1,5", "1.5", "abc", "1e5", "-1", "+2", "0x10", "1.", "1 2"}) {
      // Only "1.5" is a valid version; "1,5" is still refused in the decimal fields.
      if (campo.decimal && QLatin1String(lixo) == QLatin1String("1.5")) continue;
      TCFe c;
      // Caught by hand because the message is checked too. ADD_FAILURE does not leave the test, so
      // the remaining fields and texts are still tried.
      try {
        c.CarregarXML(campo.texto(QString::fromLatin1(lixo)));
        ADD_FAILURE() << campo.nome << " '" << lixo << "' lido sem erro";
      } catch (const EConvertError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromLatin1(campo.nome))) << e.what();
      }
    }
  }
  // Blank attributes and an empty mod are absent: the values held stay.
  for (const char* vazio : {"", " "}) {
    // The model holds values other than zero beforehand, so that keeping them can be told from
    // reading a blank as 0.
    TCFe c;
    c.infCFe.versao = 0.08;
    c.infCFe.versaoSB = 10203;
    c.infCFe.versaoDadosEnt = 0.07;
    c.Ide.mod = 59;
    const QString v = QString::fromLatin1(vazio);
    // The same blank goes into all three attributes and into mod; only the item number is valid.
    c.CarregarXML(venda(QStringLiteral(" versao=\"%1\" versaoSB=\"%1\" versaoDadosEnt=\"%1\"").arg(v), v, "1"));
    // In ten-thousandths 0.08 is 800, and the 0.07 below is 700.
    EXPECT_EQ(c.infCFe.versao.bruto(), 800) << '"' << vazio << '"';
    EXPECT_EQ(c.infCFe.versaoSB, 10203);
    EXPECT_EQ(c.infCFe.versaoDadosEnt.bruto(), 700);
    EXPECT_EQ(c.Ide.mod, 59);
    TCFe t;
    t.CarregarXML(autorizado(QStringLiteral("<nCFe>%1</nCFe>").arg(v),
                             QStringLiteral("<pgto><MP><cMP>03</cMP><cAdmC>%1</cAdmC></MP></pgto>").arg(v)));
    // In a tag the blank gives 0 instead of an error, and the payment is still created with its
    // cAdmC at 0.
    EXPECT_EQ(t.Ide.nCFe, 0);
    ASSERT_EQ(t.Pagto.Count(), 1);
    EXPECT_EQ(t.Pagto.GetItem(0)->cAdmC, 0);
  }
  TCFe c;
  // Spaces around a version are accepted, and a leading zero does not change the number: "010203"
  // is 10203.
  c.CarregarXML(venda(QStringLiteral(" versao=\" 0.08 \" versaoSB=\"010203\" versaoDadosEnt=\"0.07\""), "59", "12"));
  EXPECT_EQ(c.infCFe.versao.bruto(), 800);
  EXPECT_EQ(c.infCFe.versaoSB, 10203);
  EXPECT_EQ(c.infCFe.versaoDadosEnt.bruto(), 700);
  EXPECT_EQ(c.Ide.mod, 59);
  ASSERT_EQ(c.Det.Count(), 1);
  EXPECT_EQ(c.Det.GetItem(0)->nItem, 12);
}

TEST(CFeModelo, LimparVendaGuardaLojaEAparelho) {
  TCFe c;
  preencherVendaCompleta(c);
  c.GerarXML(true);
  // Only the sale is cleared. The till number, signAC and emitter stay, so the next sale can start
  // without filling them again.
  c.LimparVenda();
  EXPECT_EQ(c.Ide.numeroCaixa, 1);
  EXPECT_FALSE(c.Ide.signAC.isEmpty());
  EXPECT_EQ(c.Emit.CNPJ, QStringLiteral("61099008000141"));
  EXPECT_EQ(c.Ide.nCFe, 0);
  EXPECT_EQ(c.Det.Count(), 0);
  EXPECT_EQ(c.Pagto.vTroco.bruto(), 0);
  EXPECT_TRUE(c.XMLTexto.isEmpty());
  // Clear also drops the shop, so the emitter must be filled again after it. The environment goes
  // to taHomologacao, not to the taProducao that a sale text without tpAmb leaves.
  c.Clear();
  EXPECT_TRUE(c.Emit.CNPJ.isEmpty());
  EXPECT_EQ(c.Ide.tpAmb, taHomologacao);
  EXPECT_EQ(c.Emit.cRegTribISSQN, RTISSNenhum);

  // Date and time of issue share the single DataHora, and each setter must change its own part
  // only: the new day keeps 10:30, then the new time keeps 4 March 2021.
  cfe::Tide ide;
  ide.DataHora = kvfiscal::CodificarDataHora(2020, 1, 2, 10, 30, 0);
  ide.SetdEmi(kvfiscal::CodificarDataHora(2021, 3, 4));
  EXPECT_DOUBLE_EQ(ide.DataHora, kvfiscal::CodificarDataHora(2021, 3, 4, 10, 30, 0));
  // 30 December 1899 is day zero of this kind of date, so the value is a time of day with no date
  // part.
  ide.SethEmi(kvfiscal::CodificarDataHora(1899, 12, 30, 8, 0, 0));
  EXPECT_DOUBLE_EQ(ide.DataHora, kvfiscal::CodificarDataHora(2021, 3, 4, 8, 0, 0));
}

TEST(CFeModelo, XmlGuardadoDeclaracaoEArquivo) {
  TCFe c;
  // With nothing loaded, ObterXML writes the text from the model and puts the declaration in
  // front.
  const QString gerado = c.ObterXML();
  EXPECT_TRUE(gerado.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe versao=")));
  const QString recebido = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe><ide>"
                                          "<nserieSAT>5</nserieSAT></ide></infCFe></CFe>");
  c.CarregarXML(recebido);
  EXPECT_EQ(c.Ide.nserieSAT, 5);
  // Once a text was loaded it is returned as received, not rewritten, even though it lacks most
  // groups.
  EXPECT_EQ(c.ObterXML(), recebido);

  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("cfe.xml"));
  {
    // The inner block closes the file before SalvarArquivo writes to the same path. The old
    // content must be replaced whole, as the exact comparison below shows.
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("conteudo antigo bem maior que o novo ....................................................");
  }
  EXPECT_TRUE(c.SalvarArquivo(caminho));
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), recebido);
  EXPECT_EQ(c.CaminhoArquivo, caminho);
  // An empty path counts as success, and CaminhoArquivo follows it and becomes empty.
  EXPECT_TRUE(c.SalvarArquivo(QString()));
  EXPECT_TRUE(c.CaminhoArquivo.isEmpty());
  // A folder that does not exist raises an exception rather than returning false, so callers
  // cannot rely on the result alone.
  EXPECT_THROW(c.SalvarArquivo(pasta.filePath(QStringLiteral("nao/existe/cfe.xml"))), EKvErro);
}

// Attribute values from the sale (an observation's field name) are escaped: a quote or
// a "<" in them cannot change the document's structure.
TEST(CFeEscrita, AtributosDaVendaSaoEscapados) {
  TCFe c;
  preencherVendaCompleta(c);
  // Written raw, this value would close the attribute and open a tag x of its own.
  c.Det.GetItem(0)->Prod.obsFiscoDet.GetItem(0)->xCampoDet = QStringLiteral("a\"><x y=\"<&");
  c.obsFisco.GetItem(0)->xCampo = QStringLiteral("c\"d");
  const QString xml = c.GerarXML(false);
  EXPECT_TRUE(xml.contains(QLatin1String("xCampoDet=\"a&quot;&gt;&lt;x y=&quot;&lt;&amp;\"")));
  TCFe lido;
  // Reading must undo the escaping: the three items show that the structure held, and both names
  // come back character for character.
  lido.CarregarXML(xml);
  ASSERT_EQ(lido.Det.Count(), 3);
  EXPECT_EQ(lido.Det.GetItem(0)->Prod.obsFiscoDet.GetItem(0)->xCampoDet, QStringLiteral("a\"><x y=\"<&"));
  EXPECT_EQ(lido.obsFisco.GetItem(0)->xCampo, QStringLiteral("c\"d"));
}
