// Properties of the settlement over generated instalments, rates, delays, grace
// days and payments, each checked against the stored rows and recomputed here
// without the rules: the amount paid and the remainder make the updated value
// (within 0,01), every amount received has its till row, distribution rows make
// the total, card splits make their row, fees are the value times the fee.
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include "customers/tests/VidaBaixaTeste.h"

namespace {

using namespace kvtest::vida;

// The updated value as the shop computes it by hand: the fine and the interest
// each at the cent, half a cent up, worked in whole cents (the fine in steps of
// 0,5 %, the interest in steps of 0,05 % a day).
double atualizadoAMao(double v, int atraso, double multa, double juros, int carencia) {
  if (!(multa > 0 || juros > 0) || atraso <= 0) return v;
  if (carencia != 0 && carencia >= atraso) return v;
  const qint64 c = qRound64(v * 100), meiosPorCento = qRound64(multa * 2), vinteAvos = qRound64(juros * 20);
  const qint64 fine = (c * meiosPorCento + 100) / 200;             // c × multa / 100
  const qint64 interest = (c * atraso * vinteAvos + 1000) / 2000;  // c × atraso × juros / 100
  return double(c + fine + interest) / 100;
}

double centavos(double v) { return std::round(v * 100) / 100; }

TEST_F(VidaBaixa, PropriedadesDaBaixaGerada) {
  QRandomGenerator g(4242);
  for (int caso = 0; caso < 40; ++caso) {
    const double v = centavos(1 + g.bounded(500000) / 100.0);
    const int atraso = int(g.bounded(80)) - 15;
    const double multa = g.bounded(6) * 0.5, juros = g.bounded(11) * 0.05;
    const int carencia = int(g.bounded(20));
    const QDate vencimento = hoje().addDays(-atraso);
    SCOPED_TRACE(QStringLiteral("caso %1: %2 venc %3 multa %4 juros %5 carencia %6")
                     .arg(caso).arg(v).arg(vencimento.toString()).arg(multa).arg(juros).arg(carencia)
                     .toStdString());
    p_.executa("delete from recpag where recno>=11");
    p_.executa("delete from caixa");
    p_.executa(QStringLiteral("update cliente set diasjuros=%1").arg(carencia));
    p_.executa(QStringLiteral("insert into recpag (recno,empresa,cliente,documento,datadocumento,datavencimento,"
                              "valorprevisto,valorreal,formapagamento,tipo,tipolancamento) values (11,'LOJA','MARIA',"
                              "'VN-00001-F01','2026-01-01','%1',%2,0,'CREDIARIO','2','NORMAL')")
                   .arg(vencimento.toString(Qt::ISODate))
                   .arg(v, 0, 'f', 2));
    BaixaVida b = baixa({QStringLiteral("11")}, {multa, juros});
    ASSERT_TRUE(AbreBaixaUnica(b, agora()).vazio());
    const double esperado = atualizadoAMao(v, atraso, multa, juros, carencia);
    ASSERT_NEAR(double(b.ValorAtualizado), esperado, 0.0001);
    const double pago = std::max(0.01, centavos(esperado * (0.3 + g.bounded(90) / 100.0)));
    b.ValorPago = TextoValorBaixa(pago);
    b.Forma = QStringLiteral("DINHEIRO");
    if (esperado - pago > 0.01) {
      b.Diferenca = true;
      b.FormaDiferenca = QStringLiteral("CREDIARIO");
      b.VencimentoDiferenca = QStringLiteral("15/01/2027");
    }
    const ResultadoBaixa r = ExecutaBaixa(b, respostas({"SIM"}), p_.rede());
    ASSERT_TRUE(r.Desfecho == DesfechoBaixa::Total || r.Desfecho == DesfechoBaixa::Parcial) << r.Aviso.Texto.toStdString();
    const double recebido = valor("select valorreal from recpag where recno=11").toDouble();
    const double resto = valor("select coalesce(sum(valorprevisto),0) from recpag where tipo='2' and recno>11").toDouble();
    EXPECT_NEAR(recebido, pago, 0.00005);
    if (r.Desfecho == DesfechoBaixa::Parcial) EXPECT_NEAR(recebido + resto, esperado, 0.01);
    else EXPECT_LE(esperado - recebido, 0.01 + 0.00005);
    EXPECT_EQ(linhas("select valor from caixa"), QStringList{enxuto(QString::number(pago, 'f', 4))});
  }
}

TEST_F(VidaBaixa, PropriedadesDaDistribuicaoGerada) {
  CartaoPrincipal = QStringLiteral("CARTAO");
  QRandomGenerator g(777);
  for (int caso = 0; caso < 15; ++caso) {
    SCOPED_TRACE(caso);
    p_.executa("delete from recpag where recno>=11");
    p_.executa("delete from caixa");
    const double v = centavos(50 + g.bounded(200000) / 100.0);
    p_.executa(QStringLiteral("insert into recpag (recno,empresa,cliente,documento,datadocumento,datavencimento,"
                              "valorprevisto,valorreal,formapagamento,tipo,tipolancamento) values (11,'LOJA','MARIA',"
                              "'VN-00009-F01','2026-01-01','2026-12-20',%1,0,'CREDIARIO','2','NORMAL')")
                   .arg(v, 0, 'f', 2));
    BaixaVida b = baixa({QStringLiteral("11")}, {0, 0});
    AbreBaixaUnica(b, agora());
    DistribuicaoVida d = AbreDistribuicao(b, false, hoje());
    // Parts until the total is covered: cash, a card with a fee, a split card, a new instalment.
    const char* formas[] = {"DINHEIRO", "CARTAO 4", "CARTAO DIV", "CREDIARIO"};
    for (int parte = 0; double(Restante(d)) > 0 && parte < 6; ++parte) {
      LinhaDistribuicao l = NovaLinha(d, b, hoje());
      const double resta = double(Restante(d));
      const double este = parte == 5 ? resta : std::min(resta, centavos(resta * (0.2 + g.bounded(80) / 100.0)));
      l.Previsto = este;
      l.Forma = QString::fromLatin1(formas[g.bounded(4)]);
      FormaAlterada(l, "LOJA", p_.rede());
      if (l.Forma == QLatin1String("CREDIARIO")) {
        l.Vencimento = hoje().addDays(30);
      } else {
        if (l.Conta.isEmpty()) l.Conta = QStringLiteral("CAIXA-01");
        l.ComReal = true;
        l.Real = este;
        ValorPagoAlterado(l, hoje());
      }
      ASSERT_TRUE(GravaLinha(d, -1, l, hoje(), p_.rede()).vazio());
    }
    double soma = 0, recebidoNaTela = 0;
    for (const LinhaDistribuicao& l : d.Linhas) {
      soma += l.ComReal ? double(l.Real) : double(l.Previsto);
      if (l.ComReal) recebidoNaTela += double(l.Real);
    }
    ASSERT_NEAR(soma, v, 0.001);
    const ResultadoDistribuicao r = ExecutaDistribuicao(b, d, respostas({"SIM"}), p_.rede());
    ASSERT_TRUE(r.Gravada) << r.Aviso.Texto.toStdString();
    // Rows: the forecasts make the total; the received rows keep value minus fee.
    EXPECT_NEAR(valor("select sum(valorprevisto) from recpag where documento like 'VN-00009-F01D%'").toDouble(), v, 0.001);
    // Each amount received has one till row of that amount.
    EXPECT_NEAR(valor("select coalesce(sum(valor),0) from caixa").toDouble(), recebidoNaTela, 0.0001);
    EXPECT_EQ(valor("select count(*) from caixa").toInt(),
              int(std::count_if(d.Linhas.begin(), d.Linhas.end(), [](const LinhaDistribuicao& l) { return l.ComReal; })));
    // Fees: value × fee % of each card row, money at the cent (a split card's
    // rows share the row's fee, the last taking what the others leave).
    for (const LinhaDistribuicao& l : d.Linhas)
      if (l.ComReal) {
        const double pct = l.Forma == QLatin1String("DINHEIRO") ? 0 : 4;
        // A row at the cent is within half a cent; a split card's last row takes
        // the other rows' roundings too (three instalments: a cent and a half).
        EXPECT_NEAR(double(l.Taxa), double(l.Real) * pct / 100, (l.DaDivisao ? 0.015 : 0.005) + 1e-9)
            << l.Forma.toStdString();
        EXPECT_EQ(l.Taxa.bruto() % 100, 0) << l.Forma.toStdString();
        EXPECT_EQ(l.Real.bruto() % 100, 0) << l.Forma.toStdString();
      }
  }
}

}  // namespace
