// The rules of the shell without windows or database: the rights catalogue, the
// module list by module and rights, the panel width, the till screen of a business
// type, the challenge and the formula of the supervisor release.
#include <gtest/gtest.h>

#include <QSet>

#include "app/FrMenuBotoesRegras.h"
#include "app/GrLiberarSenhaRegras.h"
#include "app/MenuPrincipalRegras.h"
#include "app/core/FrmVariaveis.h"
#include "common/DireitosUsuario.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvDireitosTeste.h"

namespace {

// One pass over the catalogue parses each line with SeparaLinhaDireito and fills sets and
// counters. The totals are checked afterwards: a duplicate shrinks a set, while the list keeps its
// size.
TEST(CatalogoDireitosTest, LinhasModulosGruposEPadroes) {
  const QStringList& c = Variaveis->SenhaBase;
  QSet<QString> chaves, modulos, grupos;
  int ligadas = 0, moveis = 0;
  for (const QString& l : c) {
    const OpcaoCatalogo o = SeparaLinhaDireito(l);
    // Stops at the first line without a key, since an empty key would still enter the set and blur
    // the totals below.
    ASSERT_FALSE(o.Nome.isEmpty()) << l.toStdString();
    EXPECT_FALSE(l.contains(u'\'')) << l.toStdString();
    // Lowered first, so two keys that differ only in case collapse into one and the count falls
    // under 1837.
    chaves << o.Nome.toLower();
    modulos << o.Principal;
    // A group counts together with its module, so the same group name under two modules makes two
    // entries.
    grupos << o.Principal + u'|' + o.Secundario;
    ligadas += o.Status == u"T";
    moveis += !o.Mobile.isEmpty();
  }
  // Each right once, the keys the catalogue lists and no other.
  EXPECT_EQ(c.size(), 1837);
  // MenuPrincipalTest expects this same number of rows in vensenblob after a login, so a change to
  // the catalogue moves both.
  EXPECT_EQ(chaves.size(), 1837);
  EXPECT_EQ(modulos.size(), 32);
  EXPECT_EQ(grupos.size(), 165);
  EXPECT_EQ(ligadas, 346);
  EXPECT_EQ(moveis, 19);
}

// The three lines cover the optional parts: without "#" the status is "F", without "|...!" the
// item is empty, and a parenthesis left open empties the description while the item is still read.
TEST(CatalogoDireitosTest, CamposDeUmaLinha) {
  struct Caso {
    const char* linha;
    const char* modulo;
    const char* grupo;
    const char* descricao;
    const char* item;
    const char* chave;
    const char* status;
    const char* movel;
  } casos[] = {
      {"[Brisvel]<Atendimento>(Restaurante)|Emitir Pré-Conta!{gourmetemitirpreconta}#T  &GM", "Brisvel", "Atendimento",
       "Restaurante", "Emitir Pré-Conta", "gourmetemitirpreconta", "T", "GM"},
      {"[Tabelas Gerais]<Cliente>(Incluir){aeiincluircliente}   &VM", "Tabelas Gerais", "Cliente", "Incluir", "",
       "aeiincluircliente", "F", "VM"},
      {"[Estoque]<Tabelas>(Unidade|Incluir!{incluirunidade}#F", "Estoque", "Tabelas", "", "Incluir", "incluirunidade",
       "F", ""},
  };
  for (const Caso& c : casos) {
    // The literals hold accented text in UTF-8, so both sides of each comparison are decoded the
    // same way.
    const OpcaoCatalogo o = SeparaLinhaDireito(QString::fromUtf8(c.linha));
    EXPECT_EQ(o.Principal, QString::fromUtf8(c.modulo));
    EXPECT_EQ(o.Secundario, QString::fromUtf8(c.grupo));
    EXPECT_EQ(o.Terciario, QString::fromUtf8(c.descricao)) << c.linha;
    EXPECT_EQ(o.Quaternario, QString::fromUtf8(c.item));
    EXPECT_EQ(o.Nome, QString::fromUtf8(c.chave));
    EXPECT_EQ(o.Status, QString::fromUtf8(c.status));
    EXPECT_EQ(o.Mobile, QString::fromUtf8(c.movel));
  }
  // The keys the program tests are in the catalogue, whatever their case.
  const QString todas = Variaveis->SenhaBase.join(u'\n');
  // The braces make each search match a whole key, not the tail of a longer one.
  for (const char* k : {"{kelvorfiscalvisivelcaixa}", "{caixaTransfere}", "{OcorrenciaVer}", "{cfesatver}",
                        "{webacesso}", "{agendaver}", "{Doutorver}"})
    EXPECT_TRUE(todas.contains(QLatin1String(k), Qt::CaseInsensitive)) << k;
}

TEST(MenuPrincipalRegrasTest, LarguraDoPainel) {
  // 90 belongs to 1024 alone among these widths: 800 and 1025 both give 130. The wider step starts
  // just past 1360. The first pair fixes the type of the braced ones after it.
  for (auto [tela, largura] : {std::pair{1024, 90}, {1360, 130}, {1361, 150}, {800, 130}, {1025, 130}})
    EXPECT_EQ(LarguraPainelMenu(tela), largura) << tela;
}

TEST(MenuPrincipalRegrasTest, ModulosPeloModuloEPelosDireitos) {
  kvtest::GuardaGlobal modulo{kvtest::GuardaGlobal::servico(ModuloEmExecucao, DefineModuloEmExecucao)};
  struct Caso {
    const char* modulo;
    QStringList direitos;
    // Compared as a list, so order counts: the two rights of the second case put Caixa first and
    // Estoque third, not at the end.
    QStringList esperado;
  } casos[] = {
      {"KELVOR CAIXA", {}, {"E-commerce", "SMS", "Tabelas", "Relatórios", "Utilitários"}},
      {"KELVOR CAIXA",
       {"kelvorfiscalvisivelcaixa", "kelvorfiscalvisivelestoque"},
       {"Caixa", "E-commerce", "Estoque", "SMS", "Tabelas", "Relatórios", "Utilitários"}},
      {"CALIMO", {"kelvorfiscalvisivelestoque"}, {"Calimo", "E-commerce"}},
      {"VELTRANE", {"kelvorfiscalvisivelestoque"}, {"E-commerce", "SMS", "Tabelas", "Relatórios", "Utilitários"}},
      {"MERCADO", {}, {"Mercado", "E-commerce", "SMS", "Tabelas", "Relatórios", "Utilitários"}},
      {"BRODIX",
       {"kelvorfiscalvisivelbrodix"},
       {"Brodix", "E-commerce", "SMS", "Tabelas", "Relatórios", "Utilitários"}},
  };
  for (const Caso& c : casos) {
    DefineModuloEmExecucao(QString::fromUtf8(c.modulo));
    // Replaces the whole list, so no right carries over from the case before. CALIMO and VELTRANE
    // show no Estoque even with its right.
    kvtest::DireitosDoLogado() = c.direitos;
    QStringList r;
    for (const ItemModulo& i : ModulosDoMenu()) r << i.Caption;
    EXPECT_EQ(r, c.esperado) << c.modulo;
  }
  // The list outlives the loop and still holds the last case's right.
  kvtest::DireitosDoLogado().clear();
  EXPECT_EQ(ContextoAjudaModulo(QStringLiteral("Brodix")), -3);
  EXPECT_EQ(ContextoAjudaModulo(QStringLiteral("E-commerce")), NaoMuda);
  EXPECT_EQ(AjudaDoModulo(-5).Topico, u"85");
  EXPECT_EQ(AjudaDoModulo(7).Nome, u"help_kelvor_operacional");
}

TEST(MenuPrincipalRegrasTest, TelaDoCaixaPeloTipo) {
  // An empty string is contained in any text, so the containment match below must not decide this
  // case.
  EXPECT_EQ(TelaDoCaixa(QString()), CaixaDoMenu::Balcao);
  EXPECT_EQ(TelaDoCaixa(QStringLiteral("Loja")), CaixaDoMenu::Balcao);
  EXPECT_EQ(TelaDoCaixa(QStringLiteral("Padaria")), CaixaDoMenu::Mercado);
  EXPECT_EQ(TelaDoCaixa(QStringLiteral("Pet shop")), CaixaDoMenu::Mercado);
  // A type contained in the list's text, not only one of its entries.
  EXPECT_EQ(TelaDoCaixa(QStringLiteral("Pet")), CaixaDoMenu::Mercado);
  // An unlisted type does not fall back to Balcao; the shell test uses this same type to open no
  // till.
  EXPECT_EQ(TelaDoCaixa(QStringLiteral("Restaurante")), CaixaDoMenu::Nenhuma);
}

TEST(LiberacaoRegrasTest, DesafioEFormula) {
  int i = 0;
  // The third draw is 112344, and 112344 - 99999 = 12345. The fourth is a spare that must stay
  // undrawn, hence the count of 3.
  const int sorteios[] = {1234, 10234, 99999 + 12345, 12345};
  EXPECT_EQ(NumeroDesafio([&] { return sorteios[i++]; }), u"12345");
  EXPECT_EQ(i, 3);  // four digits, a zero, then 12345
  // A to E stand for the challenge's digits from left to right: 1 + 2 = 3.
  EXPECT_EQ(SenhaDaFormula(QStringLiteral("A+B"), QStringLiteral("12345")), u"3");
  EXPECT_EQ(SenhaDaFormula(QStringLiteral("A+A"), QStringLiteral("72345")), u"14");
  // 4 * 1 / 3 = 1.33, and the fraction is dropped.
  EXPECT_EQ(SenhaDaFormula(QStringLiteral("(E*D)/3"), QStringLiteral("11114")), u"1");
  // A number before a parenthesis multiplies, and the power binds first: 2 * 3^2 = 18.
  EXPECT_EQ(SenhaDaFormula(QStringLiteral("2(A+B)^2"), QStringLiteral("12345")), u"18");
  // The root of 5 * 5 is 5, and 3! is 6.
  EXPECT_EQ(SenhaDaFormula(QStringLiteral("SQRT(E*E)+C!"), QStringLiteral("11315")), u"11");
  // -7 / 3 = -2.33 is cut towards zero; rounding down would give -3.
  EXPECT_EQ(SenhaDaFormula(QStringLiteral("-A/3"), QStringLiteral("71111")), u"-2");
  // A formula that fails gives no password, not "0".
  EXPECT_EQ(SenhaDaFormula(QStringLiteral("A+"), QStringLiteral("12345")), QString());
  EXPECT_EQ(SenhaDaFormula(QStringLiteral("A/(B-B)"), QStringLiteral("12345")), QString());
}

}  // namespace
