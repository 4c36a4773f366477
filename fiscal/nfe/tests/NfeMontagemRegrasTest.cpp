// The NF-e build's rules without a database, as tables: the CFOP classes, the
// GTIN, the instalment number, the payment kinds and card brands, the shares of
// an amount, the tax-burden rounding and text, the Simples Nacional observation
// and the screen's codes.
#include <gtest/gtest.h>

#include "fiscal/nfe/NfeMontagemRegras.h"

using namespace nfetela;

namespace {
std::string r(const QString& t) { return t.toStdString(); }
}  // namespace

// The lists sit on the edges of the ranges: 1201 and 1204 count as returns while 1200 and 1205 do
// not, and 7211 does while 7212 does not, so a range moved by one at these ends fails here.
TEST(NfeMontagemRegras, CfopsDeDevolucaoECombustivel) {
  for (int c : {1201, 1204, 1553, 2919, 3211, 5202, 5413, 5556, 5921, 6921, 7211, 7556})
    EXPECT_TRUE(CfopDevolucao(c)) << c;
  for (int c : {0, 1200, 1205, 5102, 5554, 5920, 7212, 7557}) EXPECT_FALSE(CfopDevolucao(c)) << c;
  // The first digit matters as well as the last three: 7654 is a fuel code and 1654 is not. 5667
  // closes its range, since 5668 is refused below.
  for (int c : {1651, 1664, 3653, 5656, 5667, 6651, 7651, 7654, 7667}) EXPECT_TRUE(CfopCombustivel(c)) << c;
  for (int c : {1654, 5102, 5668, 7652}) EXPECT_FALSE(CfopCombustivel(c)) << c;
}

TEST(NfeMontagemRegras, GtinDoItem) {
  // A code passes with 8 or 13 digits, and only when the item has no serial and the option is on.
  // The same good code fails once for each of those two flags, and "7891234X" has the right length
  // but a letter in it.
  struct Caso {
    const char* codigo;
    bool serial, opcao;
    const char* gtin;
  } casos[] = {{"7891234567895", false, true, "7891234567895"}, {"12345678", false, true, "12345678"},
               {"123456", false, true, "SEM GTIN"},             {"7891234X", false, true, "SEM GTIN"},
               {"7891234567895", true, true, "SEM GTIN"},        {"7891234567895", false, false, "SEM GTIN"},
               {"", false, true, "SEM GTIN"}};
  for (const Caso& c : casos)
    EXPECT_EQ(GtinDoItem(QString::fromLatin1(c.codigo), c.serial, c.opcao), QString::fromLatin1(c.gtin)) << c.codigo;
}

TEST(NfeMontagemRegras, NumeroDaDuplicata) {
  // The digits after "-F" become the number, filled to three places. The search minds the case:
  // "-f1" is not found, and the result is then built from the second and third characters, "N-".
  // With two marks the first one wins, so "VN-1-Fab-F03" gives "0AB" and not "003".
  EXPECT_EQ(NumeroDuplicata(QStringLiteral("VN-00000010/a0-F02")), QStringLiteral("002"));
  EXPECT_EQ(NumeroDuplicata(QStringLiteral("VN-00000010-f1")), QStringLiteral("0N-"));
  EXPECT_EQ(NumeroDuplicata(QStringLiteral("X12")), QStringLiteral("012"));
  EXPECT_EQ(NumeroDuplicata(QStringLiteral("VN-1-Fab-F03")), QStringLiteral("0AB"));
  EXPECT_EQ(NumeroDuplicata(QStringLiteral("VN-00000010/a0-F10")), QStringLiteral("010"));
  EXPECT_EQ(NumeroDuplicata(QStringLiteral("VN-00000010/a0-F100")), QStringLiteral("100"));
}

TEST(NfeMontagemRegras, TipoDePagamentoEBandeira) {
  // A filled type decides before the name: "CHEQUE" with type "PIX" is 99, and "QUALQUER" with
  // type "CHEQUE" is 02. A card is recognised by its network, then split into 04 when paid at
  // sight and 03 when not; without the network the same name gives 99. Cash stays 01 even with a
  // network.
  struct Caso {
    const char *nome, *rede, *tipo;
    bool aVista;
    const char* tPag;
  } casos[] = {
      {"DINHEIRO", "", "", true, "01"},
      {"Dinheiro em especie", "REDE", "", false, "01"},
      {"CARTAO VISA", "REDE", "", true, "04"},
      {"CARTAO VISA", "REDE", "", false, "03"},
      {"CARTAO VISA", "", "", false, "99"},
      {"Cheque", "", "", false, "02"},
      {"Chéque-pré", "", "", false, "02"},
      {"CHEQUE", "", "PIX", false, "99"},
      {"QUALQUER", "", "CHEQUE", false, "02"},
      {"Vale Alimentação", "", "", false, "10"},
      {"vale refeicao", "", "", false, "11"},
      {"VALE REFEICAO", "", "OUTRO", false, "99"},
      {"Presente", "", "", false, "12"},
      {"Combustivel", "", "", false, "13"},
      {"Crédito loja", "", "", false, "05"},
      {"Duplicata 30 dias", "", "", false, "14"},
      {"X", "", "DUPLICATA MERCANTIL", false, "14"},
      {"X", "", "dup", false, "14"},  // the beginning of the type, as an earlier version kept it
      {"Sem pagamento", "", "", false, "90"},
      {"PIX", "", "", false, "99"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TipoPagamentoNFe(QString::fromUtf8(c.nome), QString::fromLatin1(c.rede), QString::fromLatin1(c.tipo),
                               c.aVista),
              QString::fromLatin1(c.tPag))
        << c.nome << " " << c.tipo;
  // The brand is looked for inside the name, in order: "Cartao Belo" holds "elo" and gives 06,
  // while "Visa Elo" gives 01 because Visa is tried first. "Master" alone is too short for 02.
  struct Marca {
    const char *nome, *tBand;
  } marcas[] = {{"Visa Credito", "01"},       {"MASTERCARD", "02"},  {"Master", "99"},       {"American Express", "03"},
                {"Sorocred", "04"},           {"Diners", "05"},      {"Cartao Belo", "06"},  {"Hipercard", "07"},
                {"Aura", "08"},               {"Cabal", "09"},       {"Outro", "99"},        {"Visa Elo", "01"}};
  for (const Marca& m : marcas) EXPECT_EQ(BandeiraNFe(QString::fromLatin1(m.nome)), QString::fromLatin1(m.tBand)) << m.nome;
}

TEST(NfeMontagemRegras, CodigoTributarioComoODigitado) {
  // Under the Simples a known three-digit CSOSN gains the origin 0, and "000", which is none,
  // stays as typed. Under the normal regime it is a two-digit CST that gains it: "60" becomes
  // "060", but "99" is left alone.
  const struct {
    const char* codigo;
    bool simples;
    const char* lido;
  } casos[] = {{"102", true, "0102"}, {" 500 ", true, "0500"}, {"0102", true, "0102"}, {"000", true, "000"},
               {"102", false, "102"}, {"060", false, "060"},    {"500", false, "500"},   {"", true, ""},
               {"60", false, "060"},  {" 40", false, "040"},    {"99", false, "99"},     {"60", true, "60"}};
  for (const auto& c : casos)
    EXPECT_EQ(CodigoTributarioItem(QString::fromLatin1(c.codigo), c.simples), QString::fromLatin1(c.lido))
        << c.codigo << ' ' << c.simples;
}

TEST(NfeMontagemRegras, ValorDoProdutoSegueALinhaGravada) {
  // The exact products are 10.017 and 37.035, so cutting and rounding differ by one cent. The
  // stored total, with the discount put back and the addition taken out, wins when it is that
  // close: 35.04 + 2 is 37.04.
  struct Caso {
    double qtde, preco;
    bool arredonda;
    double gravado, desconto, acrescimo, esperado;
  } casos[] = {
      {3, 3.339, false, 10.01, 0, 0, 10.01},    // cut, as the movement stored it
      {3, 3.339, true, 10.02, 0, 0, 10.02},     // rounded
      {3, 12.345, false, 37.04, 0, 0, 37.04},   // stored rounded under "T": the stored cents
      {3, 12.345, true, 37.03, 0, 0, 37.03},    // stored cut under "A"
      {3, 12.345, false, 35.04, 2, 0, 37.04},   // the discount is outside the stored total
      {3, 12.345, false, 38.04, 0, 1, 37.04},   // and the addition inside it
      {2, 10, false, 60, 0, 0, 20},             // a total of days or typed by hand: the product
      {3, 12.345, false, 0, 0, 0, 37.03},       // nothing stored yet
  };
  for (const Caso& c : casos)
    EXPECT_DOUBLE_EQ(ValorProdutoItem(c.qtde, c.preco, c.arredonda, c.gravado, c.desconto, c.acrescimo), c.esperado)
        << c.qtde << " x " << c.preco << " gravado " << c.gravado;
}

TEST(NfeMontagemRegras, RateiosECargaTributaria) {
  // Each share is cut to the cent and the last takes the rest, so the shares add up to the amount
  // again. No parts give an empty list.
  EXPECT_EQ(RateioIgual(100, 3), (QList<double>{33.33, 33.33, 33.34}));
  EXPECT_EQ(RateioIgual(0.01, 2), (QList<double>{0, 0.01}));
  EXPECT_TRUE(RateioIgual(10, 0).isEmpty());
  EXPECT_EQ(RateioPorValor(15, {30, 10}), (QList<double>{11.25, 3.75}));
  EXPECT_EQ(RateioPorValor(10, {1, 1, 1}), (QList<double>{3.33, 3.33, 3.34}));
  // With no value to weigh by, the amount is split equally instead of dividing by zero.
  EXPECT_EQ(RateioPorValor(9, {0, 0}), (QList<double>{4.5, 4.5}));
  // The burden's parts round halves to even.
  EXPECT_DOUBLE_EQ(ArredondaParDuasCasas(0.125), 0.12);
  // 0.125 stays at the even 12 cents, while 0.135 leaves the odd 13 for 14.
  EXPECT_DOUBLE_EQ(ArredondaParDuasCasas(0.135), 0.14);
  EXPECT_DOUBLE_EQ(ArredondaParDuasCasas(13.45), 13.45);
  EXPECT_DOUBLE_EQ(ArredondaParDuasCasas(1.005), 1.0);
  EXPECT_EQ(TextoTributosNFe(1234.5, 13.45, 18),
            QStringLiteral("Valor Aproximado dos Tributos R$ : 1.234,50 Federal importação 13,45 Federal Nacional 18,00 "
                           "Estadual  Fonte: IBPT"));
}

TEST(NfeMontagemRegras, ObservacaoDoSimplesECodigosDaTela) {
  const QString frase = QStringLiteral("Documento emitido por ME ou EPP optante pelo simples nacional, não gera direito");
  EXPECT_TRUE(ObservacaoSimplesNacional(QString(), 1234.5, 2.5).startsWith(frase));
  EXPECT_TRUE(ObservacaoSimplesNacional(QString(), 1234.5, 2.5).contains(QStringLiteral("R$1.234,50 correspondente a "
                                                                                         "aliquota de 2,50%")));
  // Text typed by the user comes first; text that already begins with the sentence is returned as
  // it is, so a second build does not repeat it.
  EXPECT_TRUE(ObservacaoSimplesNacional(QStringLiteral("Entregar"), 1, 1).startsWith(QStringLiteral("Entregar\n\r") + frase));
  const QString pronta = frase + QStringLiteral(" ...");
  EXPECT_EQ(ObservacaoSimplesNacional(pronta, 1, 1), pronta);
  EXPECT_EQ(IndicadorPresenca(QStringLiteral("Presencial")), QStringLiteral("1"));
  EXPECT_EQ(IndicadorPresenca(QStringLiteral("Internet")), QStringLiteral("2"));
  EXPECT_EQ(IndicadorPresenca(QStringLiteral("Teleatendimento")), QStringLiteral("3"));
  EXPECT_EQ(IndicadorPresenca(QStringLiteral("Outros")), QStringLiteral("9"));
  EXPECT_EQ(IndicadorPresenca(QStringLiteral("Não se aplica")), QStringLiteral("0"));
  // The argument is the position on the screen: 3 is sent as code 9, and a position outside the
  // list gives an empty code.
  EXPECT_EQ(ModalidadeFrete(3), QStringLiteral("9"));
  EXPECT_EQ(ModalidadeFrete(1), QStringLiteral("1"));
  EXPECT_EQ(ModalidadeFrete(7), QString());
  Q_UNUSED(r);
}
