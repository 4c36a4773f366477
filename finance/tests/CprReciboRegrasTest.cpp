// The receipt's and the one-cheque payment's rules without a database: the
// direction by kind, fine and daily interest, the sums over several rows, the
// interest typed by hand, the sentence with the amount in words, and the new
// kind of the settled rows.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "finance/CprBaixaUnica.h"
#include "finance/CprRecibo.h"
#include "tests/support/KvGuardaGlobal.h"

namespace {

const QDate hoje(2026, 6, 15);

LinhaRecibo aberta(double Valor, const QDate& Vencimento) {
  LinhaRecibo l;
  l.Previsto = l.PrevistoLiquido = Currency(Valor);
  l.Vencimento = Vencimento;
  return l;
}

}  // namespace

TEST(CprReciboRegras, DirecaoPeloTipo) {
  for (const char* t : {"1", "3", "5", "6", " 3 "}) EXPECT_TRUE(ReciboDeFornecedor(QLatin1String(t))) << t;
  for (const char* t : {"2", "4", "8", "", "B", "7"}) EXPECT_FALSE(ReciboDeFornecedor(QLatin1String(t))) << t;
}

TEST(CprReciboRegras, MultaEJurosSoDoVencido) {
  struct Caso {
    QDate vencimento;
    double multa, juros;
    double esperadoMulta, esperadoJuros;
  };
  const Caso casos[] = {
      {hoje.addDays(-1), 2, 0.33, 2.00, 0.33},   // due yesterday
      {hoje, 2, 0.33, 0, 0},                     // due today
      {hoje.addDays(3), 2, 0.33, 0, 0},          // not due
      {hoje.addDays(-10), 2, 0.5, 2.00, 5.00},   // ten days
      {hoje.addDays(-10), 0, 0, 0, 0},           // no rates
      {QDate(), 2, 0.33, 0, 0},                  // no due date
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.vencimento.toString(Qt::ISODate).toStdString());
    const ContaRecibo r = CalculaRecibo({aberta(100, c.vencimento)}, c.multa, c.juros, hoje);
    EXPECT_DOUBLE_EQ(double(r.Multa), c.esperadoMulta);
    EXPECT_DOUBLE_EQ(double(r.Juros), c.esperadoJuros);
    EXPECT_DOUBLE_EQ(double(r.Principal), 100);
    EXPECT_FALSE(r.Bloqueado);
  }
  const ContaRecibo r = CalculaRecibo({aberta(100, hoje.addDays(-1))}, 2, 0.33, hoje);
  EXPECT_DOUBLE_EQ(double(TotalRecibo(r.Principal, r.Multa, r.Juros, {}, {}, {})), 102.33);
  // A rate typed on a row due today is taken over the principal.
  const ContaRecibo hojeR = CalculaRecibo({aberta(100, hoje)}, 2, 0.33, hoje);
  EXPECT_DOUBLE_EQ(double(JurosDigitado(hojeR, 0.5, hoje)), 0.5);
  EXPECT_DOUBLE_EQ(double(JurosDigitado(r, 0.5, hoje)), 0.5);
  EXPECT_DOUBLE_EQ(double(JurosDigitado(CalculaRecibo({aberta(100, hoje.addDays(-4))}, 0, 0, hoje), 0.5, hoje)), 2.0);
}

// A half cent of the fine or the interest is the cent above, as the amount is
// written (2 % of 50,25 is 1,005): in double the product is just under it.
TEST(CprReciboRegras, MeioCentavoDaMultaEDosJurosVaiParaCima) {
  struct Caso {
    double valor;
    int dias;
    double multa, juros;
    double esperadoMulta, esperadoJuros;
  };
  const Caso casos[] = {
      {50.25, 1, 2, 0, 1.01, 0},   // 1,005 of fine
      {7.25, 1, 2, 0, 0.15, 0},    // 0,145
      {50.25, 2, 0, 1, 0, 1.01},   // two days at 1 %: 1,005 of interest
      {67.00, 3, 0, 0.5, 0, 1.01}, // three days at 0,5 %: 1,005
      // Under half a cent stays below, the day's rate of four places taken once
      // at the cent: 0,0333 % of 44,95 is 0,01496835, not 0,0150 and then 0,02.
      {44.95, 1, 0, 0.0333, 0, 0.01},
      {14.92, 1, 0, 0.0333, 0, 0},
      {45.02, 1, 0, 0.0333, 0, 0.01},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    const ContaRecibo r = CalculaRecibo({aberta(c.valor, hoje.addDays(-c.dias))}, c.multa, c.juros, hoje);
    EXPECT_DOUBLE_EQ(double(r.Multa), c.esperadoMulta);
    EXPECT_DOUBLE_EQ(double(r.Juros), c.esperadoJuros);
    EXPECT_DOUBLE_EQ(double(MultaRecibo(Currency(c.valor), c.multa, hoje.addDays(-c.dias), hoje)), c.esperadoMulta);
  }
  // The rate typed by hand over the principal of a row not yet due: 2 % of 50,25.
  EXPECT_DOUBLE_EQ(double(JurosDigitado(CalculaRecibo({aberta(50.25, hoje)}, 0, 0, hoje), 2, hoje)), 1.01);
}

TEST(CprReciboRegras, VariasLinhasEPagas) {
  LinhaRecibo paga = aberta(80, hoje.addDays(-30));
  paga.Real = Currency(75);
  paga.Documento = QStringLiteral("P1");
  const ContaRecibo r = CalculaRecibo({aberta(100, hoje.addDays(-2)), paga}, 2, 1, hoje);
  EXPECT_TRUE(r.Varios);
  EXPECT_TRUE(r.Bloqueado);
  EXPECT_DOUBLE_EQ(double(r.Principal), 175);  // the paid value, not the expected one
  EXPECT_DOUBLE_EQ(double(r.Multa), 2);        // only the open row is charged
  EXPECT_DOUBLE_EQ(double(r.Juros), 2);
  EXPECT_EQ(r.Ultima.Documento, QStringLiteral("P1"));
  // One settled row alone also locks the rates.
  EXPECT_TRUE(CalculaRecibo({paga}, 2, 1, hoje).Bloqueado);
  EXPECT_DOUBLE_EQ(double(JurosDigitado(r, 1, hoje)), 1.75);
}

TEST(CprReciboRegras, FraseComValorPorExtenso) {
  kvtest::GuardaGlobal singular(MoedaSingular, QStringLiteral("REAL"));
  kvtest::GuardaGlobal plural(MoedaPlural, QStringLiteral("REAIS"));
  const struct {
    double valor;
    const char* numero;
    const char* palavras;
  } casos[] = {
      {0.01, "0,01", "UM CENTAVO"},
      {1, "1,00", "UM REAL"},
      {1.01, "1,01", "UM REAL E UM CENTAVO"},
      {100, "100,00", "CEM REAIS"},
      {101, "101,00", "CENTO E UM REAIS"},
      {1000, "1.000,00", "UM MIL REAIS"},
      {1000000, "1.000.000,00", "UM MILHAO DE REAIS"},
      {2000000.50, "2.000.000,50", "DOIS MILHOES DE REAIS E CINQUENTA CENTAVOS"},
      {1234567890.12, "1.234.567.890,12",
       "UM BILHAO, DUZENTOS E TRINTA E QUATRO MILHOES, QUINHENTOS E SESSENTA E SETE MIL, OITOCENTOS E NOVENTA REAIS "
       "E DOZE CENTAVOS"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FraseRecibo(false, QStringLiteral("JOAO"), QString(), QString(), QStringLiteral("R$"), Currency(c.valor),
                          QStringLiteral("Venda")),
              QStringLiteral("Recebemos de JOAO a importância de R$ ") + QLatin1String(c.numero) + QStringLiteral(" (") +
                  QLatin1String(c.palavras) + QStringLiteral(") referente a Venda."))
        << c.numero;
  EXPECT_EQ(FraseRecibo(true, QStringLiteral("X"), QStringLiteral("PEDRO"), QStringLiteral("LOJA LTDA"),
                        QStringLiteral("R$"), Currency(1), QStringLiteral("Comissão")),
            QStringLiteral("Eu, PEDRO, Recebi de LOJA LTDA a importância de R$ 1,00 (UM REAL) referente a Comissão."));
}

TEST(CprBaixaUnicaRegras, TipoPelaLista) {
  for (const char* t : {"1", "3"}) EXPECT_EQ(TipoBaixaUnica(QLatin1String(t)), QStringLiteral("3"));
  for (const char* t : {"5", "6"}) EXPECT_EQ(TipoBaixaUnica(QLatin1String(t)), QStringLiteral("6"));
}
