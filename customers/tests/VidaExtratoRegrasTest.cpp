// The customer's statement: the charged value of each instalment, the text as
// the printer receives it (golden file) and the instalments read from recpag.
#include <gtest/gtest.h>

#include "customers/VidaExtratoRegras.h"
#include "db/KvConnect.h"
#include "tests/support/KvGoldenTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

const QDate hojeExtrato(2026, 6, 15);

TEST(VidaExtratoRegras, ValorComMultaEJuros) {
  struct Caso {
    double Valor;
    int Dias;  // due date minus today
    double Multa, Juros;
    bool Projetar;
    double Esperado;
  } casos[] = {
      {100, -10, 2, 1, false, 112},  // fine once, interest ten days
      {100, -10, 2, 1, true, 112},   // projecting changes nothing overdue
      {100, 1, 2, 1, false, 100},    // due tomorrow
      {100, 1, 2, 1, true, 102},     // due tomorrow, fine projected
      {100, 0, 2, 1, false, 100},    // due today is not late
      {100, 0, 2, 1, true, 102},
      {100, -10, 0, 0, false, 100},  // zero rates: the plain value
      {100, -10, 0, 0, true, 100},
      {100, -10, 0, 1, false, 110},  // interest alone
      {33.33, -1, 2, 0, false, 34},  // 0,6666 of fine at the cent
  };
  for (const Caso& c : casos)
    EXPECT_EQ(double(ValorExtratoVida(Currency(c.Valor), hojeExtrato.addDays(c.Dias), hojeExtrato, c.Multa, c.Juros,
                                      c.Projetar)),
              c.Esperado)
        << c.Valor << " dias " << c.Dias << " multa " << c.Multa << " juros " << c.Juros << " projetar " << c.Projetar;
}

// A company name shorter and one of 46 characters, a document above 19
// characters, an overdue instalment charged and one due today left as it is.
TEST(VidaExtratoRegras, TextoComoImpresso) {
  DadosExtrato d;
  d.Empresa = QStringLiteral("MERCADINHO SÃO JOSÉ");
  d.Endereco = QString(46, u'A');
  d.Codigo = QStringLiteral("0000000123");
  d.Fantasia = QStringLiteral("ANA MARIA");
  d.Hoje = hojeExtrato;
  d.Hora = QStringLiteral("10:00");
  d.Limite = Currency(2000.0);
  d.SaldoCredito = QStringLiteral("288,00 ");
  d.Multa = 2;
  d.Juros = 1;
  d.Parcelas = {{QStringLiteral("VN-5-F01"), QDate(2026, 5, 1), QDate(2026, 6, 5), Currency(100.0)},
                {QStringLiteral("DOCUMENTO-MUITO-LONGO-123"), QDate(2026, 5, 10), QDate(2026, 6, 16), Currency(100.0)},
                {QStringLiteral("1234"), QDate(2026, 6, 1), QDate(2026, 6, 15), Currency(1500.0)}};
  kvtest::ConfereGolden(QStringLiteral(KV_GOLDEN_VIDA "/vida_extrato.txt"),
                        TextoExtratoVida(d).join(u'\n') + u'\n');
}

TEST(VidaExtratoRegras, ParcelasDoClienteEmAbertoPorEmissao) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  p.executa("delete from recpag");
  p.executa("insert into recpag (empresa,documento,cliente,tipo,datadocumento,datavencimento,valorprevisto) values "
            "('LOJA','B','D''AVILA',2,'2026-05-02','2026-06-01',20),"
            "('LOJA','A','D''AVILA',8,'2026-05-01','2026-06-01',10),"
            "('LOJA','PAGO','D''AVILA',1,'2026-04-01','2026-05-01',99),"
            "('LOJA','OUTRO','DAVILA',2,'2026-04-01','2026-05-01',99)");
  const QList<ParcelaExtrato> l = LeParcelasExtratoVida(QStringLiteral("D'AVILA"), &KvDb->Rede);
  ASSERT_EQ(l.size(), 2);
  EXPECT_EQ(l[0].Documento, QStringLiteral("A"));
  EXPECT_EQ(l[0].Emissao, QDate(2026, 5, 1));
  EXPECT_EQ(double(l[1].Valor), 20.0);
  EXPECT_EQ(l[1].Vencimento, QDate(2026, 6, 1));
}

}  // namespace
