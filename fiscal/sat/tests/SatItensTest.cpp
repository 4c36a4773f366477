// The tax groups and the tax burden of a CF-e item from its stored row, and the
// payment means of a form of payment.
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "fiscal/sat/tests/SatCaixaTeste.h"

namespace kvtest::sat {
namespace {

// Builds an item row from a working default: one soft drink, quantity 1, total 100, codes 49 for
// PIS and COFINS and no calculation type. A test names just the columns it changes, and its values
// replace the defaults. There is no sittrib column unless the caller gives one.
LinhaItemSat linhaSat(std::initializer_list<std::pair<const char*, const char*>> v) {
  LinhaItemSat l{{QStringLiteral("codigo"), QStringLiteral("0001")},
                 {QStringLiteral("descricao"), QStringLiteral("Refrigerante")},
                 {QStringLiteral("ncm"), QStringLiteral("22021000")},
                 {QStringLiteral("tipoproduto"), QStringLiteral("produto")},
                 {QStringLiteral("qtde"), QStringLiteral("1")},
                 {QStringLiteral("total"), QStringLiteral("100")},
                 {QStringLiteral("piscst"), QStringLiteral("49")},
                 {QStringLiteral("cofcst"), QStringLiteral("49")}};
  // The loop runs after the defaults are in place, so a blank value such as piscst "" wipes the 49
  // and reaches the code under test as blank. Values are read as UTF-8 because some carry accents,
  // as "Serviço" does.
  for (const auto& [c, x] : v) l.insert(QString::fromLatin1(c), QString::fromUtf8(x));
  return l;
}

// Each case pairs a stored row and a tax regime with its own checks on the groups built from it.
// The table of rates is null here, so nothing of the tax burden is exercised.
TEST(SatItens, GruposDeImpostoPorLinha) {
  struct Caso {
    const char* nome;
    LinhaItemSat linha;
    TdfeRegTrib regime;
    std::function<void(const cfe::TImposto&)> confere;
  };
  const Caso casos[] = {
      {"simples", linhaSat({{"sittrib", "0102"}}), RTSimplesNacional,
       [](const cfe::TImposto& i) {
         // The four digits of sittrib split in two: "0102" gives origin 0, national, and CSOSN
         // 102.
         EXPECT_EQ(i.ICMS.orig, oeNacional);
         EXPECT_EQ(CSOSNIcmsToStr(i.ICMS.CSOSN), u"102");
         EXPECT_EQ(double(i.ICMS.pICMS), 0);
       }},
      {"normal", linhaSat({{"sittrib", "000"}, {"icms", "18"}}), RTRegimeNormal,
       [](const cfe::TImposto& i) {
         // Under the normal regime the same column holds the origin and a two-digit CST, so "000"
         // is origin 0 with CST 00, and the rate comes from the icms column.
         EXPECT_EQ(CSTICMSToStr(i.ICMS.CST), u"00");
         EXPECT_EQ(double(i.ICMS.pICMS), 18);
       }},
      {"pis percentual", linhaSat({{"piscst", "01"}, {"tipodecalculopis", "percentual"}, {"pisvbc", "100"},
                                   {"pisppis", "1.65"}, {"pisvpis", "1.65"}}),
       RTSimplesNacional,
       [](const cfe::TImposto& i) {
         EXPECT_EQ(CSTPISToStr(i.PIS.CST), u"01");
         EXPECT_EQ(double(i.PIS.vBC), 100);
         EXPECT_EQ(double(i.PIS.pPIS), 1.65);
         EXPECT_EQ(double(i.PIS.vPIS), 1.65);
       }},
      {"pis sem valor fica limpo", linhaSat({{"piscst", "04"}, {"tipodecalculopis", "PERCENTUAL"}, {"pisvbc", "100"},
                                             {"pisppis", "1.65"}, {"pisvpis", "0"}}),
       RTSimplesNacional,
       [](const cfe::TImposto& i) {
         // A PIS value of zero leaves the whole group unfilled: neither the stored 04 nor the base
         // of 100 is copied, and the code reads as 01, the first of its type.
         EXPECT_EQ(CSTPISToStr(i.PIS.CST), u"01");
         EXPECT_EQ(double(i.PIS.vBC), 0);
       }},
      {"pis sem cálculo leva o primeiro código", linhaSat({{"piscst", "6"}}), RTSimplesNacional,
       [](const cfe::TImposto& i) {
         // Without a calculation type the stored 6 is checked but not copied; compare the case
         // "sem o zero", where the same 6 with a calculation and a value comes out as 06.
         EXPECT_EQ(CSTPISToStr(i.PIS.CST), u"01");
         EXPECT_EQ(double(i.PIS.vPIS), 0);
       }},
      {"cofins em valor e st", linhaSat({{"cofcst", "03"}, {"tipodecalculocofins", "EM VALOR"}, {"qtde", "2"},
                                         {"cofvaliqprod", "0.5"}, {"cofvcofins", "1"},
                                         {"tipodecalculocofinsst", "percentual"}, {"cofstvbc", "10"},
                                         {"cofstpcofins", "3"}, {"cofstvcofins", "0.3"}}),
       RTSimplesNacional,
       [](const cfe::TImposto& i) {
         // A calculation by value takes the item's quantity as its base: 2 units at 0.50 make the
         // 1.00 stored in cofvcofins. The ST group has its own calculation type, here a
         // percentage: 3% of 10 is 0.30.
         EXPECT_EQ(CSTCOFINSToStr(i.COFINS.CST), u"03");
         EXPECT_EQ(double(i.COFINS.qBCProd), 2);
         EXPECT_EQ(double(i.COFINS.vAliqProd), 0.5);
         EXPECT_EQ(double(i.COFINSST.vBC), 10);
         EXPECT_EQ(double(i.COFINSST.vCOFINS), 0.3);
       }},
      {"pis em branco toma o padrao", linhaSat({{"piscst", ""}}), RTSimplesNacional,
       [](const cfe::TImposto& i) {
         // A blank code is replaced by the default 99 passed in the call, and that code is kept
         // even though the row has no calculation and the value stays at zero.
         EXPECT_EQ(CSTPISToStr(i.PIS.CST), u"99");
         EXPECT_EQ(double(i.PIS.vPIS), 0);
       }},
      // Codes stored without their leading zero are read with it.
      {"sem o zero", linhaSat({{"sittrib", "102"}, {"piscst", "6"}, {"tipodecalculopis", "PERCENTUAL"}, {"pisvbc", "1"},
                               {"pisppis", "1"}, {"pisvpis", "1"}}),
       RTSimplesNacional,
       [](const cfe::TImposto& i) {
         EXPECT_EQ(i.ICMS.orig, oeNacional);
         EXPECT_EQ(CSOSNIcmsToStr(i.ICMS.CSOSN), u"102");
         EXPECT_EQ(CSTPISToStr(i.PIS.CST), u"06");
       }},
      {"cst sem a origem", linhaSat({{"sittrib", "40"}}), RTRegimeNormal,
       [](const cfe::TImposto& i) {
         // Two digits under the normal regime are a CST alone, so "40" is read as "040" and the
         // origin falls to national.
         EXPECT_EQ(i.ICMS.orig, oeNacional);
         EXPECT_EQ(CSTICMSToStr(i.ICMS.CST), u"40");
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cfe::TDetCollectionItem item;
    // The item is new in each round, so no group filled by one case can satisfy the checks of the
    // next. The 99 defaults matter just to the row whose piscst is blank.
    ASSERT_TRUE(ImpostosItemCFe(SessaoDoPrograma().Apelido(), c.linha, item, c.regime, nullptr,
                                {QStringLiteral("99"), QStringLiteral("99")}, QStringLiteral("LOJA")));
    c.confere(item.Imposto);
  }
}

TEST(SatItens, CargaTributariaPelaTabelaDoEstado) {
  nfce::LeitorIBPTax tabela;
  // The number before the rates tells the kind of record: 0 for the goods' NCM, 1 for the
  // service's NBS code.
  tabela.Registros << nfce::RegistroIBPTax{QStringLiteral("22021000"), {}, {}, 0, 13.45, 15.45, 18.0, 0}
                   << nfce::RegistroIBPTax{QStringLiteral("1.01"), {}, {}, 1, 10, 0, 0, 5};
  cfe::TDetCollectionItem item;
  ASSERT_TRUE(ImpostosItemCFe(SessaoDoPrograma().Apelido(), linhaSat({}), item, RTSimplesNacional, &tabela, {},
                              QStringLiteral("LOJA")));
  // The row's total is 100, so the rates read directly as money: 13.45 + 15.45 + 18.00 = 46.90.
  EXPECT_EQ(double(item.Imposto.vItem12741), 46.90);
  // A service finds its NBS code among the services only.
  cfe::TDetCollectionItem servico;
  ASSERT_TRUE(ImpostosItemCFe(SessaoDoPrograma().Apelido(), linhaSat({{"tipoproduto", "Serviço"}, {"ncm", "1.01"}}),
                              servico, RTSimplesNacional, &tabela, {}, QStringLiteral("LOJA")));
  // The service record's first rate gives 10% of 100. The 5 in its last field has no part in the
  // expected amount.
  EXPECT_EQ(double(servico.Imposto.vItem12741), 10.0);
}

// Each part lies halfway between two cents on the value as written: it goes to the
// even cent, however the binary product of rate and total falls (2.30 x 25.00 is
// 57.4999... cents in binary). Each rate column alone, then all three summed.
TEST(SatItens, CargaTributariaMeioCentavoVaiAoPar) {
  struct Caso {
    const char* total;
    double nacional, importado, estadual, esperado;
  };
  // Worked through: 25 at 2.30% is 0.575 and rises to 0.58, while 115 at 1.10% is 1.265 and falls
  // to 1.26. Cases that fall tell this rule from rounding halves up, and cases that rise tell it
  // from cutting off. The last row adds 0.58 + 1.22 + 0.58 = 2.38.
  const Caso casos[] = {
      {"25", 0, 0, 2.30, 0.58},   {"15", 0, 0, 4.10, 0.62},   {"115", 1.10, 0, 0, 1.26},
      {"25", 0, 4.90, 0, 1.22},   {"1", 0, 0, 1.5, 0.02},     {"1", 2.5, 0, 0, 0.02},
      {"25", 2.30, 4.90, 2.30, 2.38},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.total) + " " + std::to_string(c.nacional) + " " + std::to_string(c.importado) + " " +
                 std::to_string(c.estadual));
    nfce::LeitorIBPTax tabela;
    tabela.Registros << nfce::RegistroIBPTax{QStringLiteral("22021000"), {}, {}, 0, c.nacional, c.importado,
                                             c.estadual, 0};
    cfe::TDetCollectionItem item;
    ASSERT_TRUE(ImpostosItemCFe(SessaoDoPrograma().Apelido(), linhaSat({{"total", c.total}}), item,
                                RTSimplesNacional, &tabela, {}, QStringLiteral("LOJA")));
    // The money integers are compared, in ten-thousandths, so a difference of a fraction of a cent
    // fails too.
    EXPECT_EQ(item.Imposto.vItem12741.bruto(), Currency(c.esperado).bruto());
  }
}

// Case and accents both vary in the samples, since the type is text from the form of payment's
// record. An empty type counts as cash.
TEST(SatItens, MeioDePagamentoPeloTipoComAcentos) {
  EXPECT_EQ(MeioPagamentoSat(QStringLiteral("crédito")), mpCartaoDeCredito);
  EXPECT_EQ(MeioPagamentoSat(QStringLiteral("Débito")), mpCartaoDeDebito);
  EXPECT_EQ(MeioPagamentoSat(QStringLiteral("vale refeição")), mpValeRefeicao);
  EXPECT_EQ(MeioPagamentoSat(QStringLiteral("CHEQUE")), mpCheque);
  EXPECT_EQ(MeioPagamentoSat(QStringLiteral("DINHEIRO")), mpDinheiro);
  EXPECT_EQ(MeioPagamentoSat(QString()), mpDinheiro);
}

// The stops: a missing default code (COFINS named in the log), a refused question
// about a code not in the table, an NCM of the wrong length, a tax code outside
// its table.
TEST_F(SatCaixa, ItemParaAConstrucao) {
  nfce::LeitorIBPTax tabela;
  tabela.Registros << nfce::RegistroIBPTax{QStringLiteral("1.01"), {}, {}, 0, 10, 0, 0, 0};
  cfe::TDetCollectionItem item;
  // The answer is queued before the call because the message is raised, and answered, while the
  // item is being built.
  p.roteiro.responde(QStringLiteral("OK"));
  // The row's COFINS code is blank and so is its default, which leaves no code to use. PIS has 49
  // in both places, so COFINS alone causes the stop.
  EXPECT_FALSE(ImpostosItemCFe(SessaoDoPrograma().Apelido(), linhaSat({{"cofcst", ""}}), item, RTSimplesNacional,
                               nullptr, {QStringLiteral("49"), QString()}, QStringLiteral("LOJA")));
  EXPECT_TRUE(p.roteiro.textos().value(0).contains(QStringLiteral("defina código CST padrão para PIS e COFINS")));
  const QString log = p.amb.log().join(u'\n');
  // The message on screen speaks of PIS and COFINS together; the log tells which one is missing.
  // Its step is marked Sat-pis even when COFINS is the cause.
  EXPECT_TRUE(log.contains(QStringLiteral("|Sat-pis|"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("Defina código CST padrão para COFINS"))) << log.toStdString();

  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("NAO"));
  // The table does hold "1.01", but as kind 0, so a service does not find it and the question is
  // asked. Answering NAO makes the call return false.
  EXPECT_FALSE(ImpostosItemCFe(SessaoDoPrograma().Apelido(), linhaSat({{"tipoproduto", "Serviço"}, {"ncm", "1.01"}}),
                               item, RTSimplesNacional, &tabela, {}, QStringLiteral("LOJA")));
  EXPECT_EQ(p.roteiro.textos().value(0), QStringLiteral("Não foi encontrado o código NBS válido para o item "
                                                        "\"Refrigerante\" no cadastro de estoque. Deseja continuar?"));
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  // With SIM as the answer a service goes through even with a blank code.
  EXPECT_TRUE(ImpostosItemCFe(SessaoDoPrograma().Apelido(), linhaSat({{"tipoproduto", "Serviço"}, {"ncm", ""}}), item,
                              RTSimplesNacional, &tabela, {}, QStringLiteral("LOJA")));
  p.roteiro.limpa();
  // Seven digits instead of eight stop the item even with no table of rates given, so the length
  // is checked apart from the lookup.
  EXPECT_FALSE(ImpostosItemCFe(SessaoDoPrograma().Apelido(), linhaSat({{"ncm", "2202100"}}), item, RTSimplesNacional,
                               nullptr, {}, QStringLiteral("LOJA")));
  EXPECT_TRUE(p.roteiro.textos().value(0).contains(QStringLiteral("código interno [0001]")));

  // A code outside its table, the item's or the settings' one.
  const struct {
    const char* nome;
    LinhaItemSat linha;
    TdfeRegTrib regime;
    PadroesPisCofins padroes;
    // The part of the message that changes from case to case: which code is wrong, with its text
    // as stored, origin digit included.
    QString campo;
  } foraDaTabela[] = {
      {"CSOSN", linhaSat({{"sittrib", "0105"}}), RTSimplesNacional, {}, "o código tributário (CST/CSOSN) [0105]"},
      {"CST", linhaSat({{"sittrib", "099"}}), RTRegimeNormal, {}, "o código tributário (CST/CSOSN) [099]"},
      {"CST do COFINS",
       linhaSat({{"sittrib", "0102"}, {"cofcst", "6X"}, {"tipodecalculocofins", "EM VALOR"}, {"cofvaliqprod", "1"},
                 {"cofvcofins", "1"}}),
       RTSimplesNacional, {}, "o código CST do COFINS [6X]"},
      // Refused whatever the calculation: none, or one whose values are missing.
      {"CST do PIS sem cálculo", linhaSat({{"sittrib", "0102"}, {"piscst", "6X"}}), RTSimplesNacional, {},
       "o código CST do PIS [6X]"},
      {"CST do COFINS sem valor",
       linhaSat({{"sittrib", "0102"}, {"cofcst", "100"}, {"tipodecalculocofins", "PERCENTUAL"}, {"cofvbc", "100"}}),
       RTSimplesNacional, {}, "o código CST do COFINS [100]"},
      {"CST padrão do PIS", linhaSat({{"sittrib", "0102"}, {"piscst", ""}}), RTSimplesNacional,
       {QStringLiteral("48"), QStringLiteral("49")}, "o código CST padrão do PIS das configurações gerais [48]"},
  };
  // Clearing the script first matters here: the recorded texts are compared as a whole list, and
  // one left from the previous case would fail the next.
  for (const auto& c : foraDaTabela) {
    SCOPED_TRACE(c.nome);
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("OK"));
    EXPECT_FALSE(ImpostosItemCFe(SessaoDoPrograma().Apelido(), c.linha, item, c.regime, nullptr, c.padroes,
                                 QStringLiteral("LOJA")));
    // Equality with a list of one also proves that the refusal shows a single message and asks
    // nothing more.
    EXPECT_EQ(p.roteiro.textos(),
              QStringList{SessaoDoPrograma().Apelido() + ", Verifique o item de código interno [0001] ele está com " +
                          c.campo + " que não existe na tabela! Operação abortada!"});
  }
}

}  // namespace
}  // namespace kvtest::sat
