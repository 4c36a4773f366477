// The utilities of the bank files: the check-digit calculator against the python3
// reference, cents and rounding, working days, the accent rule, the dates of the
// returns and the record builder's refusals.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "finance/boleto/KvBoletoTexto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "platform/KvSysUtils.h"

using namespace kvboleto;

namespace {

// Each test sets one helper of the bank files against known answers. The check-digit test builds
// random documents, hands them all to the reference script in one call and compares the answers
// line by line, so the two lists must keep the same order. The others are tables or single calls
// with answers written by hand. The last test drives the record builder through refusals, which
// reach the user as EKvBoletoRecusa, and through mistakes in the calling code, which are
// std::logic_error.
TEST(BoletoTexto, CalculadoraComoAReferencia) {
  // A fixed seed gives the same 720 documents (6 weight rows, 3 formulas, 40 each) in each run, so
  // a failing line can be reproduced.
  QRandomGenerator r(930093);
  // Weights of the banks: 2..9, 2..7, 9..2 going down, modulo 10 (2 and 1), a start weight.
  const int pesos[][3] = {{2, 9, 0}, {2, 7, 0}, {9, 2, 0}, {2, 1, 0}, {2, 9, 5}, {3, 9, 11}};
  QStringList linhas;
  QList<TKvCalcDigito> calculos;
  for (const auto& p : pesos)
    for (int formula = 0; formula <= 2; ++formula)
      for (int n = 0; n < 40; ++n) {
        TKvCalcDigito c;
        // The length is drawn once, as the loop starts: 1 to 44 digits.
        for (int k = int(r.bounded(1, 45)); k > 0; --k) c.Documento += QChar(u'0' + r.bounded(10));
        if (n == 0) c.Documento += QStringLiteral("A");  // a non-digit counts as 0
        c.PesoInicial = p[0];
        c.PesoFinal = p[1];
        c.PesoAtual = p[2];
        c.Formula = formula;
        linhas << QStringLiteral("%1 %2 %3 %4 %5").arg(c.Documento).arg(p[0]).arg(p[1]).arg(p[2]).arg(formula);
        calculos << c;
      }
  int codigo = 0;
  // The script answers one line per input line; skipping empty parts drops the one that a final
  // line break would leave and that would upset the size check.
  const QStringList esperado = QString::fromUtf8(teste::Referencia({QStringLiteral("calc")}, linhas.join(u'\n').toUtf8(), &codigo))
                                   .split(u'\n', Qt::SkipEmptyParts);
  // Both checks must stop the test, since the loop below indexes esperado by the position in
  // calculos.
  ASSERT_EQ(codigo, 0);
  ASSERT_EQ(esperado.size(), calculos.size());
  for (int i = 0; i < calculos.size(); ++i) {
    calculos[i].Calcular();
    EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(calculos[i].SomaDigitos()).arg(calculos[i].RestoDigito()).arg(calculos[i].DigitoFinal()),
              esperado[i])
        << linhas[i].toStdString();
  }
}

TEST(BoletoTexto, CentavosMeioParEArredondamentoABNT) {
  const struct {
    // The rows sit around half a cent: 10.0049 falls to 1000 and 10.0051 rises to 1001, while
    // exact halves go to the even cent, 10.005 to 1000 and 10.015 to 1002. A negative value
    // mirrors the positive one.
    double valor;
    qint64 centavos;
    double abnt;
  } casos[] = {{10.0049, 1000, 10.00}, {10.0051, 1001, 10.01}, {10.005, 1000, 10.00}, {10.015, 1002, 10.02},
               {10.025, 1002, 10.02}, {-10.015, -1002, -10.02}, {0.0050, 0, 0.00}, {0.0150, 2, 0.02},
               {1234.5678, 123457, 1234.57}, {0, 0, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    EXPECT_EQ(Centavos(Currency(c.valor)), c.centavos);
    EXPECT_EQ(ArredondaABNT(Currency(c.valor)).bruto(), Currency(c.abnt).bruto());
  }
  // 2 % of 1234,56 is 24,6912: 2469 cents; 2,5 % of 0,10 is 0,0025: 0 cents (half to even).
  EXPECT_EQ(CentavosDoPercentual(Currency(1234.56), 2), 2469);
  EXPECT_EQ(CentavosDoPercentual(Currency(0.10), 2.5), 0);
  // 2,5 % of 0,30 is 0,0075, three quarters of a cent, so it rises to 1.
  EXPECT_EQ(CentavosDoPercentual(Currency(0.30), 2.5), 1);
  EXPECT_EQ(CentavosDoPercentual(Currency(100), 2.5), 250);
}

TEST(BoletoTexto, DiasUteis) {
  // 21 February 2025 is a Friday; whole numbers added to a TDateTime are days.
  const TDateTime sexta = EncodeDate(2025, 2, 21), sabado = sexta + 1, segunda = sexta + 3;
  EXPECT_TRUE(DiaUtil(sexta));
  EXPECT_FALSE(DiaUtil(sabado));
  EXPECT_EQ(ProximoDiaUtil(sabado), segunda);
  EXPECT_EQ(ProximoDiaUtil(sexta), sexta);
  EXPECT_EQ(DiasUteisEntre(sexta, segunda), 1);
  // From Monday 17 to Tuesday 25 the first day is not counted: 18 to 21 make four, 24 and 25 make
  // six.
  EXPECT_EQ(DiasUteisEntre(sexta - 4, segunda + 1), 6);
  EXPECT_EQ(SomaDiasUteis(sexta, 1), segunda);
  // 24 to 28 February are five working days, and the sixth is Monday 3 March, segunda + 7.
  EXPECT_EQ(SomaDiasUteis(sexta, 6), segunda + 7);
  // The later date comes first and the count is still positive.
  EXPECT_EQ(DiasEntre(segunda, sexta), 3);
}

TEST(BoletoTexto, RegraDosAcentos) {
  // Each letter gives exactly one character, Æ and ß too, so the text keeps its length and the
  // columns after it do not move.
  EXPECT_EQ(SemAcentos(QStringLiteral("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß")), QStringLiteral("AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbB"));
  EXPECT_EQ(SemAcentos(QStringLiteral("àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ")), QStringLiteral("aaaaaaaceeeeiiiionooooo/0uuuuyby"));
  // Outside printable ASCII (but backspace and line breaks): a blank, a pair of halves one blank.
  EXPECT_EQ(SemAcentos(QStringLiteral("a\tb\u2013c\U0001F600d\r\n\b")), QStringLiteral("a b c d\r\n\b"));
  // Only a to z are raised; ã and ç stay small.
  EXPECT_EQ(MaiusculasAZ(QStringLiteral("joão ç z")), QStringLiteral("JOãO ç Z"));
  // What a bank file can carry: control characters and what Windows-1252 lacks become blanks.
  EXPECT_EQ(TextoArquivoBanco(QStringLiteral("Rua\nX\u0151\u2013€\U0001F600!")), QStringLiteral("Rua X \u2013€ !"));
}

TEST(BoletoTexto, DatasDosRetornos) {
  // Two-digit years are read in the century window around this year: 74 gives 2074 (49 ahead) and
  // 75 gives 1975 (50 back).
  const int ano = 2025;
  const struct {
    const char* texto;
    const char* formato;
    int a, m, d;
  } casos[] = {{"03/07/00", "DD/MM/YY", 2000, 7, 3}, {"31/12/74", "DD/MM/YY", 2074, 12, 31},
               {"01/01/75", "DD/MM/YY", 1975, 1, 1}, {"29/02/2024", "DD/MM/YYYY", 2024, 2, 29},
               {"30/02/25", "DD/MM/YY", 0, 0, 0},   {"AB/01/25", "DD/MM/YY", 0, 0, 0},
               {"0", "DD/MM/YY", 0, 0, 0},          {"", "DD/MM/YYYY", 0, 0, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    // Year 0 in a row marks text that is no date, such as 30 February; the answer is then 0, the
    // same value passed as third argument.
    const TDateTime esperado = c.a ? EncodeDate(c.a, c.m, c.d) : 0;
    EXPECT_EQ(DataDeTexto(QString::fromLatin1(c.texto), QString::fromLatin1(c.formato), 0, ano), esperado);
  }
  // In the format mm is the month and nn the minutes.
  EXPECT_EQ(FormataData(EncodeDate(2025, 3, 1) + EncodeTime(14, 30, 15), QStringLiteral("ddmmyyhhnnss")),
            QStringLiteral("010325143015"));
  EXPECT_EQ(FormataData(0, QStringLiteral("ddmmyyyy")), QStringLiteral("00000000"));
}

TEST(BoletoTexto, RegistroNuncaCortaNumeros) {
  // Runs one call on a fresh record of 10 positions and gives the refusal's message, or an empty
  // text when nothing was refused, which then fails the comparison.
  auto recusa = [](const std::function<void(TRegistroCnab&)>& f) {
    TRegistroCnab r(10, QStringLiteral("BANCO"), QStringLiteral("detalhe"), QStringLiteral("título 2 (documento X)"));
    try {
      f(r);
    } catch (const EKvBoletoRecusa& e) {
      return e.mensagem();
    }
    return QString();
  };
  EXPECT_EQ(recusa([](TRegistroCnab& r) { r.N(1, 3, QStringLiteral("1234"), QStringLiteral("a conta")); }),
            QStringLiteral("Remessa BANCO: a conta (posições 1 a 3) do registro detalhe do título 2 (documento X) não cabe em 3 posições: 1234"));
  EXPECT_TRUE(recusa([](TRegistroCnab& r) { r.N(1, 3, QStringLiteral("12-3"), QStringLiteral("a conta")); }).contains(u"não é um número"));
  EXPECT_TRUE(recusa([](TRegistroCnab& r) { r.Valor(1, 3, Currency(-1), QStringLiteral("o valor")); }).contains(u"negativo"));
  EXPECT_TRUE(recusa([](TRegistroCnab& r) { r.Digito(1, QStringLiteral("12"), QStringLiteral("o dígito")); }).contains(u"mais de um caractere"));
  // Leading zeros are no significant digits; text is cut and filled; the record is checked whole.
  TRegistroCnab r(10, QStringLiteral("BANCO"), QStringLiteral("header"));
  // 00012 fits three positions as 012, the name is cut to "Joã" with its accent kept, and an empty
  // digit leaves a blank at 7.
  r.N(1, 3, QStringLiteral("00012"), QStringLiteral("n")).A(4, 6, QStringLiteral("Joãozinho")).Digito(7, QString(), QStringLiteral("d"));
  // Positions 8 to 10 are still unfilled, so the text cannot be taken yet.
  EXPECT_THROW(r.Texto(), std::logic_error);
  EXPECT_THROW(r.A(9, 10, QStringLiteral("x")), std::logic_error);  // out of order
  // The refused call above left the record usable at position 8. 1.235 is 123.5 cents, and the
  // half goes to the even 124.
  r.Valor(8, 10, Currency(1.235), QStringLiteral("v"));
  EXPECT_EQ(r.Texto(), QStringLiteral("012Joã 124"));
}

}  // namespace
