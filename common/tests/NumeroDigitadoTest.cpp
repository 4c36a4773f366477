// Numbers typed by shop staff: the Brazilian form is read, and a lone point
// before one or two digits as the decimal point ("12.50"); any other form is
// refused with the reason, nothing is rounded or reread.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "common/core/NumeroDigitado.h"
#include "tests/support/KvLoginTeste.h"

// Each row pairs a typed text with one of four limit sets, so the same text can be accepted under
// one and refused under another: "-50" is read under saldo and refused under dinheiro.
TEST(NumeroDigitado, LeOuRecusaComOMotivo) {
  // Left at its defaults, which the rows below pin down: at most two decimals, no negative number
  // and a maximum of 999.999.999,99.
  const LimitesNumero dinheiro;
  LimitesNumero quantidade;
  quantidade.Casas = 3;
  // The refusal quotes this maximum in Brazilian form with its three decimals, as "99.999,999".
  quantidade.Maximo = 99999.999;
  LimitesNumero saldo;
  saldo.Negativo = true;
  LimitesNumero inteiro;
  // With no decimals allowed, the example inside the refusal changes too: "digite como 1.234" in
  // place of "1.234,56".
  inteiro.Casas = 0;
  // The digits after a lone point decide its meaning: "12.50" has two and gives 12.5, "12.501" has
  // three and gives 12501. This holds even where three decimals are allowed, so "10.125" under
  // quantidade is 10125, not a fraction. The limites member is a reference, so the limit sets
  // above must outlive the table.
  const struct {
    const char* texto;
    const LimitesNumero& limites;
    double valor;  // when accepted
    const char* motivo;  // empty when accepted
  } casos[] = {
      {"51,37", dinheiro, 51.37, ""},
      {"1.234,56", dinheiro, 1234.56, ""},
      {"1234,56", dinheiro, 1234.56, ""},
      {"1.234,5", dinheiro, 1234.5, ""},
      {"12.345.678", dinheiro, 12345678, ""},
      {" 1234 ", dinheiro, 1234, ""},
      {"1.234.567,8", dinheiro, 1234567.8, ""},
      {"10,", dinheiro, 10, ""},
      {"999.999.999,99", dinheiro, 999999999.99, ""},
      {"-50", saldo, -50, ""},
      {"3,5", quantidade, 3.5, ""},
      {"0,125", quantidade, 0.125, ""},
      {"", dinheiro, 0, "está vazio"},
      {"1e9", dinheiro, 0, "não aceita número em notação exponencial, digite todos os algarismos"},
      {"2,674899986E10", dinheiro, 0, "não aceita número em notação exponencial, digite todos os algarismos"},
      {"1,234.56", dinheiro, 0, "tem os separadores em ordem trocada, digite como 1.234,56"},
      {"3,,5", quantidade, 0, "tem mais de uma vírgula, digite como 1.234,56"},
      {"1,234,5", dinheiro, 0, "tem mais de uma vírgula, digite como 1.234,56"},
      {"1.5", dinheiro, 1.5, ""},
      {"12.50", dinheiro, 12.5, ""},
      {"-7.25", saldo, -7.25, ""},
      // A first group of 0 is no thousand: a fraction written with a point.
      {"0.125", quantidade, 0, "tem o ponto fora do lugar de milhar, digite como 1.234,56"},
      {"-0.500", saldo, 0, "tem o ponto fora do lugar de milhar, digite como 1.234,56"},
      {"01.234", dinheiro, 0, "tem o ponto fora do lugar de milhar, digite como 1.234,56"},
      {"0.000", inteiro, 0, "tem o ponto fora do lugar de milhar, digite como 1.234"},
      {"10.125", quantidade, 10125, ""},
      {"1.500", quantidade, 1500, ""},
      {"12.501", dinheiro, 12501, ""},
      {"12.34,5", dinheiro, 0, "tem o ponto fora do lugar de milhar, digite como 1.234,56"},
      {"1.2345,6", dinheiro, 0, "tem o ponto fora do lugar de milhar, digite como 1.234,56"},
      {"1.5", inteiro, 0, "não aceita casas decimais"},
      {"12.345", dinheiro, 12345, ""},
      {"12.3", quantidade, 12.3, ""},
      {"1.2.3", dinheiro, 0, "tem o ponto fora do lugar de milhar, digite como 1.234,56"},
      {"1.234.", dinheiro, 0, "tem o ponto fora do lugar de milhar, digite como 1.234,56"},
      {"abc", dinheiro, 0, "não é um número válido"},
      {"1O", dinheiro, 0, "não é um número válido"},
      {"+5", dinheiro, 0, "não é um número válido"},
      {"-50", dinheiro, 0, "não pode ser negativo"},
      {"-10", dinheiro, 0, "não pode ser negativo"},
      {"1,234", dinheiro, 0, "aceita no máximo 2 casas decimais"},
      {"1,0001", quantidade, 0, "aceita no máximo 3 casas decimais"},
      {"999999999999", dinheiro, 0, "aceita no máximo 999.999.999,99"},
      {"99999999", quantidade, 0, "aceita no máximo 99.999,999"},
  };
  for (const auto& c : casos) {
    const NumeroDigitado n = LeNumeroDigitado(QString::fromUtf8(c.texto), c.limites);
    EXPECT_EQ(n.Motivo, QString::fromUtf8(c.motivo)) << c.texto;
    // Valido and Motivo must agree: a number is accepted exactly when there is no reason against
    // it.
    EXPECT_EQ(n.Valido, n.Motivo.isEmpty()) << c.texto;
    // Valor is compared only for accepted numbers, so the 0 in the refused rows is just a filler.
    // The comparison tolerates the last bits, since decimals such as 51.37 have no exact binary
    // form.
    if (n.Valido) EXPECT_DOUBLE_EQ(n.Valor, c.valor) << c.texto;
  }
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
  // The field's caption is passed with a leading blank, which must not show inside the brackets.
  // No limits are given, so the defaults apply.
  EXPECT_EQ(TextoNumeroRecusado(ApelidoLogado, QStringLiteral(" Valor"), LeNumeroDigitado(QStringLiteral("abc"))),
            QStringLiteral("Ana, o campo [Valor] não é um número válido !!!"));
  // This test holds no login guard, so the nickname is cleared by hand to keep it from later tests
  // in the same process.
  kvtest::MudaLogin(&TLogin::Apelido, {});
}

// A screen's whole numbers: the thousands point is a thousand, a "-" where the
// limits take it, a blank is 0; decimals and letters are refused naming the
// field, and the index says which.
TEST(NumeroDigitado, InteirosDeUmaTela) {
  std::vector<qint64> lidos;
  LimitesNumero negativo;
  negativo.Negativo = true;
  // An index of -1 means that no field was refused.
  EXPECT_EQ(LeInteirosDigitados("ana", {{"1.000", "Largura"}, {"-1", "Margem esquerda"}, {" ", "Margem direita"}}, lidos,
                                negativo)
                .Indice,
            -1);
  // The values come in the order of the fields. The blank third field counts as 0 here, whereas
  // LeNumeroDigitado refuses an empty text.
  EXPECT_EQ(lidos, (std::vector<qint64>{1000, -1, 0}));
  // "-3" is refused because the call below leaves out the limits, while "-1" passed above with
  // Negativo set.
  const struct {
    const char* texto;
    const char* mensagem;
  } recusas[] = {{"2,5", "ana, o campo [Margem direita] não aceita casas decimais !!!"},
                 {"dois", "ana, o campo [Margem direita] não é um número válido !!!"},
                 {"-3", "ana, o campo [Margem direita] não pode ser negativo !!!"}};
  for (const auto& r : recusas) {
    // The first field is valid in each round, so index 1 shows that fields are counted from zero
    // and that the refused one is reported, by its caption in the message as well.
    const InteiroRecusado v = LeInteirosDigitados("ana", {{"280", "Largura"}, {r.texto, "Margem direita"}}, lidos);
    EXPECT_EQ(v.Indice, 1) << r.texto;
    EXPECT_EQ(v.Mensagem, QString::fromUtf8(r.mensagem));
  }
}
