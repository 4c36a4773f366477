/*
 * Checks the number helpers: rounding, cutting, rounded division, unit prices, amounts in words,
 * check digits of documents and the checks on typed values. Most tests walk a table of inputs and
 * expected results, and name the input when a row fails. The rounding functions are also compared
 * over thousands of generated values with two local helpers that reach the result by formatting
 * the number and reading the text back. The field checks run with a logged user and a dialog
 * recorder, so both the notice and the exception can be examined.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <random>

#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/tests/ApoioTeste.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/KvSysUtils.h"
#include "tests/support/KvLoginTeste.h"

namespace {

// The bias lifts values a little below the half: 2.6746 becomes 2.68 although 4 is its third
// decimal, while 2.6742 stays at 2.67. It pushes upwards for negatives too, so -2.675 gives -2.67.
// The rows with 1 and 5 places expect 0, not a rounded value.
TEST(NumeroArredonda, ArredondaValorRoundsUpWithItsBias) {
  const struct {
    double v;
    int casas;
    double esperado;
  } casos[] = {
      {2.675, 2, 2.68},   {2.6742, 2, 2.67},    {2.6746, 2, 2.68},           {2.5, 2, 2.5},
      {1.0005, 3, 1.001}, {0.00005, 4, 0.0001}, {-2.675, 2, -2.67},          {5.0, 5, 0},
      {1.234, 1, 0},      {19.999, 2, 20},      {1234567.895, 2, 1234567.9}, {0, 2, 0},
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(ArredondaValor(c.v, c.casas), c.esperado) << c.v << " " << c.casas;
}

TEST(NumeroArredonda, RoundingAndTruncationFamily) {
  EXPECT_DOUBLE_EQ(ArredondaDuasCasas(2.675), 2.67);  // no bias: the stored value is below the half
  // 0.125 is held exactly in binary, so this is a true half, and it goes away from zero on both
  // sides.
  EXPECT_DOUBLE_EQ(ArredondaDuasCasas(0.125), 0.13);
  EXPECT_DOUBLE_EQ(ArredondaDuasCasas(-0.125), -0.13);
  EXPECT_DOUBLE_EQ(ArredondaDuasCasas(987654321.125), 987654321.13);  // the cents of a large amount kept
  EXPECT_DOUBLE_EQ(ArredondaQuatroCasas(1.23456789), 1.2346);
  EXPECT_DOUBLE_EQ(ArredondaDecimais(1.23456, 3), 1.235);
  EXPECT_DOUBLE_EQ(ArredondaDecimais(1234.5, 0), 1235);

  const struct {
    double v;
    int casas;
    double esperado;
  } casas[] = {{2.678, 1, 2.6},     {2.675, 2, 2.67}, {1234.567, 2, 1234.57},
               {1234.567, 0, 1234}, {1.999, 5, 2},    {-1.25, 1, -1.2}};
  // ArredondaCasas rounds at two decimals first and then cuts: 2.678 becomes 2.68 and, at one
  // place, 2.6. Asking for more than two places adds nothing, so 1.999 at 5 places is 2.
  for (const auto& c : casas) EXPECT_DOUBLE_EQ(ArredondaCasas(c.v, c.casas), c.esperado) << c.v << " " << c.casas;
  EXPECT_EQ(ArredondaCasas(std::nan(""), 2), 0);

  // Six nines survive the first rounding as 2.9999990, so the cut at two places leaves 2.99.
  EXPECT_DOUBLE_EQ(TruncaCasas(2.999999, 2), 2.99);
  EXPECT_DOUBLE_EQ(TruncaCasas(1.23456789, 4), 1.2345);
  EXPECT_DOUBLE_EQ(TruncaCasas(1234567.891, 1), 1234567.8);
  EXPECT_DOUBLE_EQ(TruncaCasas(2.99999999, 2), 3);  // rounded at seven decimals first

  const struct {
    double v, esperado;
  } trunca[] = {{2.999, 2.99}, {-2.999, -2.99}, {0.0009, 0}, {-0.0009, 0},
                {1e20, 0},     {3, 3},          {0.001, 0},  {12.3456, 12.34}};
  // The cut goes towards zero for both signs. A value as large as 1e20 gives 0, as NaN does below.
  for (const auto& c : trunca) EXPECT_DOUBLE_EQ(TruncaDuasCasas(c.v), c.esperado) << c.v;
  EXPECT_EQ(TruncaDuasCasas(std::nan("")), 0);
}

// What the rounding family gave when it wrote the value in a number format and
// read it back: the reference where that was right.
double pelaFormatacao(double v, int precisao, int decimais) {
  // The format keeps only precisao significant digits in all, so the text is a fair reference only
  // while the digits before the comma and the decimals fit in them together. The caller has to
  // check that.
  const QString t = FloatToStrF(v, TFloatFormat::ffNumber, precisao, decimais, TFormatSettings());
  return TextoParaDecimal(t);
}
// The cut of the formatted text Casas places after its comma (its thousands
// marks dropped), read back: how ArredondaCasas and TruncaCasas worked.
double cortadoDaFormatacao(const QString& Formatado, int Casas) {
  QString t = Formatado;
  t.remove(u'.');
  const qsizetype virgula = t.indexOf(u',');
  // With "1234,57" and one place, the comma is at 4 and six characters are kept: "1234,5". A
  // negative Casas counts as 0 and cuts right after the comma; a text without a comma is read
  // whole.
  return TextoParaDecimal(virgula < 0 ? t : t.left(virgula + 1 + qMax(0, Casas)));
}

// A half is decided by the stored binary value, not by the decimal as typed: 2.675 is held
// slightly below and gives 2.67, while 1.005 with 1e-12 added lies above and gives 1.01. The large
// amounts show that the cents hold and that a carry can run through every digit, as in
// 9999999999.995.
TEST(NumeroArredonda, RoundingOnTheNumberTable) {
  const struct {
    const char* caso;
    double v;
    double duas, quatro, dez;  // ArredondaDuasCasas, ArredondaQuatroCasas, ArredondaDecimais(v, 10)
  } casos[] = {
      {"half a cent, exact", 0.125, 0.13, 0.125, 0.125},
      {"half a cent, stored below", 2.675, 2.67, 2.675, 2.675},
      {"half a cent, stored above", 1.005 + 1e-12, 1.01, 1.005, 1.005},
      {"negative half", -0.125, -0.13, -0.125, -0.125},
      {"negative below the half", -2.675, -2.67, -2.675, -2.675},
      {"four places", 1.23456789, 1.23, 1.2346, 1.23456789},
      {"half at four places", 0.00005, 0, 0.0001, 0.00005},
      {"ten places", 0.12345678905, 0.12, 0.1235, 0.1234567891},
      {"large amount", 987654321.125, 987654321.13, 987654321.125, 987654321.125},
      {"large amount, half a cent", 123456789.125, 123456789.13, 123456789.125, 123456789.125},
      {"negative large amount, half a cent", -123456789.125, -123456789.13, -123456789.125, -123456789.125},
      {"ten billion less half a cent", 9999999999.995, 10000000000, 9999999999.995, 9999999999.995},
      {"negative ten billion less half a cent", -9999999999.995, -10000000000, -9999999999.995, -9999999999.995},
      {"half a cent stored below, large", 100000000.005, 100000000, 100000000.005, 100000000.005},
      {"large amount, twelve digits", 123456789012.345, 123456789012.35, 123456789012.345, 123456789012.345},
      {"a million and a half cent", 1000000.005, 1000000.01, 1000000.005, 1000000.005},
      {"zero", 0, 0, 0, 0},
      {"negative large", -98765.4321, -98765.43, -98765.4321, -98765.4321},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EXPECT_DOUBLE_EQ(ArredondaDuasCasas(c.v), c.duas);
    EXPECT_DOUBLE_EQ(ArredondaQuatroCasas(c.v), c.quatro);
    EXPECT_DOUBLE_EQ(ArredondaDecimais(c.v, 10), c.dez);
  }
  // NaN and both infinities have no digits to round, and the result is 0 rather than the same
  // value passed on.
  for (const double nada : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_EQ(ArredondaDuasCasas(nada), 0);
    EXPECT_EQ(TruncaCasas(nada, 2), 0);
  }
  EXPECT_DOUBLE_EQ(TruncaCasas(-2.999999, 2), -2.99);
  EXPECT_DOUBLE_EQ(TruncaCasas(0.1 + 0.2, 1), 0.3);  // 0.30000000000000004 at seven decimals
  // A negative number of places is taken as none.
  EXPECT_DOUBLE_EQ(TruncaCasas(1.5, -1), 1);

  const struct {
    double v;
    int casas;
    double esperado;
  } grandes[] = {{9999999999.995, 2, 9999999999.99}, {-9999999999.995, 2, -9999999999.99},
                 {123456789.125, 2, 123456789.12},   {123456789012.345, 2, 123456789012.34},
                 {123456789.99999999, 2, 123456790}, {987654321.125, 3, 987654321.125}};
  // The same 9999999999.995 that rounds to 10000000000 in the table above is cut to 9999999999.99
  // here; only what disappears at the seventh decimal can carry.
  for (const auto& c : grandes) EXPECT_DOUBLE_EQ(TruncaCasas(c.v, c.casas), c.esperado) << c.v << " " << c.casas;
  EXPECT_DOUBLE_EQ(ArredondaValor(123456789.125, 2), 123456789.13);
  EXPECT_DOUBLE_EQ(ArredondaValor(9999999999.994, 2), 9999999999.99);
}

// Over values of every size and the halves at each place, the rounding on the
// number gives what writing the value and reading it back gave, wherever the
// format's significant digits held every place asked.
TEST(NumeroArredonda, RoundingOnTheNumberMatchesTheFormattedValue) {
  QList<double> valores;
  // The seed is fixed, so a failure comes back with the same values on the next run.
  std::mt19937_64 gerador(156);
  std::uniform_real_distribution<double> fracao(0, 1);
  // 200 values for each of 18 magnitudes, those at odd positions negative.
  for (int ordem = -6; ordem <= 11; ++ordem)
    for (int i = 0; i < 200; ++i) valores << (i % 2 ? -1 : 1) * fracao(gerador) * std::pow(10.0, ordem);
  for (int casas = 0; casas <= 10; ++casas)
    for (const double inteiro : {0.0, 1.0, 7.0, 12345.0, 99999999.0})
      for (int k = 0; k < 10; ++k) {
        // Half a unit of the place under test: with casas 2, inteiro 7 and k 3 it is 7 + 3.5 / 100
        // = 7.035. The closest doubles on each side go in as well, since there the smallest error
        // would tip the rounding.
        const double meio = inteiro + (k + 0.5) / std::pow(10.0, casas);
        valores << meio << -meio << std::nextafter(meio, 0.0) << std::nextafter(meio, 1e300);
      }
  // Whether |v| has no more than Digitos digits before its point, once rounded.
  const auto cabe = [](double v, int Digitos) { return std::fabs(v) < std::pow(10.0, Digitos) * (1 - 1e-12); };
  int diferentes = 0;
  for (const double v : valores) {
    // Each digit limit is the format's precision less its decimals: 10 - 2 = 8, 12 - 4 = 8, 10 - 3
    // = 7, 10 - 10 = 0. Beyond it the text would lose digits, so the function is compared with
    // itself and the pair passes. A change of precision in a call needs its limit changed with it.
    const struct {
      double novo, antigo;
    } pares[] = {{ArredondaDuasCasas(v), cabe(v, 8) ? pelaFormatacao(v, 10, 2) : ArredondaDuasCasas(v)},
                 {ArredondaQuatroCasas(v), cabe(v, 8) ? pelaFormatacao(v, 12, 4) : ArredondaQuatroCasas(v)},
                 {ArredondaDecimais(v, 3), cabe(v, 7) ? pelaFormatacao(v, 10, 3) : ArredondaDecimais(v, 3)},
                 {ArredondaDecimais(v, 10), cabe(v, 0) ? pelaFormatacao(v, 10, 10) : ArredondaDecimais(v, 10)},
                 {ArredondaDecimais(v, 0), cabe(v, 10) ? pelaFormatacao(v, 10, 0) : ArredondaDecimais(v, 0)},
                 {ArredondaCasas(v, 1), cortadoDaFormatacao(FormatFloat("#,##0.00", v, TFormatSettings()), 1)},
                 // Seven decimals and five digits fill the format's twelve.
                 {TruncaCasas(v, 3),
                  cabe(v, 5) ? cortadoDaFormatacao(FloatToStrF(v, TFloatFormat::ffNumber, 12, 7, TFormatSettings()), 3)
                             : TruncaCasas(v, 3)}};
    // The comparison is exact on purpose. The && makes the counter grow only on a difference; the
    // first ten are reported in detail and the rest only counted for the check at the end.
    for (const auto& p : pares)
      if (p.novo != p.antigo && ++diferentes <= 10)
        ADD_FAILURE() << std::setprecision(20) << v << ": " << p.novo << " != " << p.antigo;
  }
  EXPECT_EQ(diferentes, 0);
}

// The whole part of the quotient grows by one when a fraction is left: 2.5 gives 3, and -2.5 gives
// -2 + 1 = -1. A tiny fraction does not count and the quotient comes back as it is, as with
// 2.000001, whereas 3 / 200000 = 0.000015 is already enough for 1. A divisor of zero throws.
TEST(NumeroArredonda, DivisaoArredondadaCima) {
  const struct {
    double a, b, esperado;
  } casos[] = {{10, 4, 3},  {10, 5, 2},          {-5, 2, -1},    {2.000001, 1, 2.000001}, {7, 7, 1},
               {7.5, 1, 8}, {1.5e20, 1, 1.5e20}, {3, 200000, 1}, {1, 3e6, 1.0 / 3e6}};
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(DivisaoArredondadaCima(c.a, c.b), c.esperado) << c.a << "/" << c.b;
  EXPECT_THROW(DivisaoArredondadaCima(1, 0), EKvErro);
}

// In every row the price times the quantity does not fall below the total: 3.333 * 3 = 9.999 would
// be short of 10, so the price is 3.334. With -10 the price -3.333 gives -9.999, which is already
// above the total.
TEST(NumeroArredonda, AjustaPrecoUnitarioFindsThePriceOfTheTotal) {
  const struct {
    double total, qtde, esperado;
  } casos[] = {{10, 3, 3.334},   {100, 4, 25},     {19.9, 3, 6.634}, {0, 5, 0},
               {10, -3, -3.334}, {-10, 3, -3.333}, {1, 7, 0.143}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.total) + " / " + std::to_string(c.qtde));
    const double p = AjustaPrecoUnitario(c.total, c.qtde);
    EXPECT_DOUBLE_EQ(p, c.esperado);
    EXPECT_EQ(std::round(p * 1000) / 1000, p);  // three decimals, no drift
  }
  EXPECT_THROW(AjustaPrecoUnitario(10, 0), EKvErro);
}

TEST(NumeroEscolhas, ChoicesAndDecimalPlaces) {
  EXPECT_DOUBLE_EQ(MaiorValor(QStringLiteral("1.234,5"), QStringLiteral("999")), 1234.5);
  // A text that is not a number counts as 0, which here beats -1.
  EXPECT_DOUBLE_EQ(MaiorValor(QStringLiteral("abc"), QStringLiteral("-1")), 0);
  EXPECT_EQ(ValorSeNaoZero(0, 1), 1);
  EXPECT_EQ(ValorSeNaoZero(2.5, 1), 2.5);
  EXPECT_EQ(MaiorInteiro64(-3, 2), 2);
  EXPECT_EQ(ValorAbsoluto(-3.5), 3.5);
  EXPECT_EQ(ValorAbsoluto(3.5), 3.5);
  const struct {
    const char* t;
    qint64 v;
  } casas[] = {{"12,5", 5}, {"12,50", 50}, {"12,5067", 506}, {"12", 0}, {"12,ab", 0}, {",007", 7}};
  // The digits after the comma are read as a whole number, at most three of them: "5067" gives 506
  // and "007" gives 7. So "12,5" and "12,50" differ, 5 against 50.
  for (const auto& c : casas) EXPECT_EQ(CasasDecimaisTexto(QString::fromUtf8(c.t)), c.v) << c.t;
}

// CEM is for exactly 100; any other number of that hundred begins with CENTO. Three zeros give an
// empty text, which lets a caller skip the group, and a text shorter than three digits is
// accepted.
TEST(NumeroExtenso, HundredsInWords) {
  const struct {
    const char* trio;
    const char* palavras;
  } casos[] = {{"100", "CEM"},
               {"105", "CENTO E CINCO"},
               {"123", "CENTO E VINTE E TRES"},
               {"215", "DUZENTOS E QUINZE"},
               {"040", "QUARENTA"},
               {"007", "SETE"},
               {"000", ""},
               {"110", "CENTO E DEZ"},
               {"011", "ONZE"},
               {"999", "NOVECENTOS E NOVENTA E NOVE"},
               {"500", "QUINHENTOS"},
               {"5", "CINCO"}};
  for (const auto& c : casos) EXPECT_EQ(CentenaExtenso(QString::fromUtf8(c.trio)), c.palavras) << c.trio;
}

TEST(NumeroExtenso, AmountsInWords) {
  // The words depend on two global currency names, so the test sets both and does not rely on what
  // was configured before.
  apoio::GuardaGlobal singular(MoedaSingular, QStringLiteral("REAL"));
  apoio::GuardaGlobal plural(MoedaPlural, QStringLiteral("REAIS"));
  const struct {
    double v;
    const char* palavras;
  } casos[] = {
      {1, "UM REAL"},
      {2.01, "DOIS REAIS E UM CENTAVO"},
      {0.5, "CINQUENTA CENTAVOS"},
      {1000, "UM MIL REAIS"},
      {1001, "UM MIL E UM REAIS"},
      {1001.5, "UM MIL, UM REAIS E CINQUENTA CENTAVOS"},
      {2345.67, "DOIS MIL, TREZENTOS E QUARENTA E CINCO REAIS E SESSENTA E SETE CENTAVOS"},
      {1000000, "UM MILHAO DE REAIS"},
      {1500000, "UM MILHAO, QUINHENTOS MIL REAIS"},
      {2000000000, "DOIS BILHOES DE REAIS"},
      {1000000000, "UM BILHAO DE REAIS"},
      {0, "ZERO"},
      {0.001, ""},
      {21, "VINTE E UM REAIS"},
      {110, "CENTO E DEZ REAIS"},
      {-1, "UM REAIS"},
      {-2.5, "DOIS REAIS E CINQUENTA CENTAVOS"},
      {1.99, "UM REAL E NOVENTA E NOVE CENTAVOS"},
      // An amount of more decimals (an instalment of 4 places) is told as it is
      // written at the cents: 0,9967 is 1,00.
      {0.9967, "UM REAL"},
      {1.9967, "DOIS REAIS"},
      {1000.9967, "UM MIL E UM REAIS"},
      {-0.9967, "UM REAIS"},
  };
  // Full millions and billions take DE before the currency. In 1001 the last group is joined by E,
  // but with cents it follows a comma and E is left for the cents. The sign is not spoken: -2.5
  // reads like 2.5. Zero has its own word, while 0.001, which has no cents, gives an empty text.
  for (const auto& c : casos) EXPECT_EQ(ValorPorExtenso(c.v), c.palavras) << c.v;
  // Set over the guard that already holds the plural. The guards end in reverse order, so this one
  // gives back REAIS before the first restores the earlier name.
  apoio::GuardaGlobal kwanza(MoedaPlural, QStringLiteral("KWANZAS"));
  EXPECT_EQ(ValorPorExtenso(3), "TRES KWANZAS");
}

// Each number goes through both checks, so a valid CPF must also fail as a CNPJ and the other way
// round. Punctuation makes no difference. The altered rows change one check digit at a time, the
// last and then the one before it, so both are proved to be compared.
TEST(NumeroDocumentos, CpfAndCnpjCheckDigits) {
  const struct {
    const char* numero;
    bool cpf, cnpj;
  } casos[] = {
      {"529.982.247-25", true, false},
      {"52998224725", true, false},
      {"529.982.247-26", false, false},
      {"529.982.247-35", false, false},
      // One digit repeated passes the arithmetic and is nobody's number.
      {"000.000.000-00", false, false},
      {"111.111.111-11", false, false},
      {"00.000.000/0000-00", false, false},
      {"11.111.111/1111-11", false, false},
      // A digit short or one too many, with check digits that fit the body.
      {"12345678-62", false, false},
      {"5299822470-25", false, false},
      {"1122233300018-01", false, false},
      {"11.222.333/0001-81", false, true},
      {"11222333000181", false, true},
      {"11.222.333/0001-82", false, false},
      {"11.222.333/0001-71", false, false},
      {"12", false, false},
      {"", false, false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ValidaCpf(QString::fromUtf8(c.numero)), c.cpf) << c.numero;
    EXPECT_EQ(ValidaCnpj(QString::fromUtf8(c.numero)), c.cnpj) << c.numero;
  }
}

TEST(NumeroCampos, ValueChecksShowTheNoticeAndEndTheOperation) {
  // The login supplies the name that opens the notices, which is why the expected texts begin with
  // ANA.
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kv::teste::RoteiroDialogos roteiro;
  for (const char* t : {"312875,34", "0", "-5", " 7 "})
    EXPECT_NO_THROW(ValidaValorPadrao(ApelidoLogado, QString::fromUtf8(t), QStringLiteral("O Valor"))) << t;
  for (const char* t : {"0", "-5", "123"})
    EXPECT_NO_THROW(ValidaValorPositivo(ApelidoLogado, QString::fromUtf8(t), QStringLiteral("O Valor"))) << t;
  // Accepted values, the one with spaces around it included, must not have shown anything.
  EXPECT_TRUE(roteiro.mensagens().empty());

  // A point for the thousands is refused in a typed value. The notice comes first and EAbort after
  // it, so the recorder already has the text when the exception is caught.
  EXPECT_THROW(ValidaValorPadrao(ApelidoLogado, QStringLiteral("1.234,5"), QStringLiteral("O Valor do Juros")), EAbort);
  ASSERT_EQ(roteiro.mensagens().size(), 1u);
  EXPECT_EQ(roteiro.ultima().texto,
            "ANA O Valor do Juros está Incorreto, o Valor Padrão deve ser do tipo [312875,34] sem pontos e virgula "
            "apenas nos centavos, por favor Verifique.");
  EXPECT_EQ(roteiro.ultima().titulo, "Atenção");
  EXPECT_EQ(roteiro.ultima().tipo, "OK");
  EXPECT_EQ(roteiro.ultima().corFonte, clRed);
  EXPECT_THROW(ValidaValorPadrao(ApelidoLogado, QStringLiteral("abc"), QStringLiteral("O Valor")), EAbort);

  EXPECT_THROW(ValidaValorPositivo(ApelidoLogado, QStringLiteral("1,5"), QStringLiteral("O Quantidade de Dias")),
               EAbort);
  EXPECT_EQ(roteiro.ultima().texto,
            "ANA O Quantidade de Dias está Incorreto, o Valor deve ser maior que zero, Verifique.");
  // One notice for each refusal: two from the standard format check and one from the positive
  // value check.
  EXPECT_EQ(roteiro.mensagens().size(), 3u);
}

}  // namespace
