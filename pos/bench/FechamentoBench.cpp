// The operator's till closing of a busy day: 2,000 sales paid in five forms
// (10,000 till movements) with the opening balance, entries and withdrawals,
// counted from the confirm button to the stored rows, in the summary and the
// detailed grouping, and through the window up to the closing screen shown.
// Each repetition counts the open period again. Built, not run by CTest. Run
// it with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "db/KvConnect.h"
#include "pos/CxGeralFechaCaixaOperadorRegras.h"
#include "pos/bench/AmbienteCaixaBench.h"
#include "pos/gui/CxGeralFechaCaixaOperador.h"
#include "pos/gui/CxGeralFechaCaixaSupervisor.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

struct Ambiente {
  kvtest::Partida p;

  Ambiente() {
    kvbench::AbreLoja(p, QStringLiteral("14/12/2026 22:00:00"), {"caixa", "apurado", "apuradodet"});
    NumeroMaquina = QStringLiteral("a0");
    const QStringList formas{"DINHEIRO", "CARTAO", "VISA", "PIX", "CHEQUE"};
    QStringList linhas;
    const auto linha = [&](int segundo, const QString& forma, double valor, const QString& vendedor,
                           const QString& documento) {
      linhas << QStringLiteral(
                    "('LOJA','a0','Ana','2026-12-14',date_add('2026-12-14 07:00:00',interval %1 second),"
                    "'%2',%3,'%4','%5','CONSUMIDOR')")
                    .arg(segundo)
                    .arg(forma)
                    .arg(valor)
                    .arg(vendedor, documento);
    };
    linha(0, QStringLiteral(" CAIXA INICIAL"), 200, QStringLiteral("DINHEIRO"), QStringLiteral("07:00:001"));
    for (int v = 1; v <= 2000; ++v)
      for (int f = 0; f < 5; ++f)
        linha(v * 25 + f, formas[f], 10 + f, QStringLiteral("José"),
              QStringLiteral("VN-%1/a0-F0%2").arg(v, 8, 10, QLatin1Char('0')).arg(f + 1));
    for (int i = 1; i <= 20; ++i) {
      linha(i * 2400, QStringLiteral("( + ) TROCO"), 50, QStringLiteral("DINHEIRO"), QStringLiteral("E%1").arg(i));
      linha(i * 2400 + 1, QStringLiteral("( - ) SANGRIA COFRE"), -300, QStringLiteral("SANGRIA"),
            QStringLiteral("S%1").arg(i));
    }
    for (int i = 0; i < linhas.size(); i += 1000)
      p.executa(QStringLiteral("insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,"
                               "FormaPagamento,Valor,Vendedor,Documento,Cliente) values ") +
                linhas.mid(i, 1000).join(u','));
  }
};

Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

const PeriodoFechamento kDia{QStringLiteral("14/12/2026"), QStringLiteral("a0"), QStringLiteral("Ana"),
                             QStringLiteral("14/12/2026 07:00"), QStringLiteral("14/12/2026 21:59"), QString()};

void BM_FechamentoOperador2000VendasResumido(benchmark::State& state) {
  Ambiente& a = ambiente();
  for (auto _ : state)
    if (MontaFechamento(SessaoDoPrograma(), kDia, true) != ResultadoFechamento::Feito)
      state.SkipWithError("o período não foi contado");
  // 2,000 sales of 60,00, the opening of 200,00, twenty entries of 50,00 and
  // twenty cash drops of 300,00, each movement counted once.
  if (a.p.valor(QStringLiteral("select concat(cast(saldosistema as double),'|',(select sum(qtdesistema) from "
                               "apuradodet)) from apurado")) != QLatin1String("115200|10041"))
    state.SkipWithError("a contagem do período não confere");
}

void BM_FechamentoOperador2000VendasDetalhado(benchmark::State& state) {
  ambiente();
  for (auto _ : state)
    if (MontaFechamento(SessaoDoPrograma(), kDia, false) != ResultadoFechamento::Feito)
      state.SkipWithError("o período não foi contado");
}

// From the confirm button to the closing screen shown with the period's forms.
void BM_FechamentoOperadorNaJanela(benchmark::State& state) {
  ambiente();
  for (auto _ : state) {
    state.PauseTiming();
    auto* janela = new TCxFechaCaixaOperador;
    janela->executar();
    janela->FechamentoInicio->SetText(kDia.Inicio);
    janela->FechamentoFim->SetText(kDia.Fim);
    state.ResumeTiming();
    janela->FechamentoSigaClick(janela->BtSangriaSiga);
    state.PauseTiming();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<TCxFechaCaixaSupervidor*>(w)) {
        if (t->ApuradoDet.RecordCount() == 0) state.SkipWithError("a tela de fechamento veio vazia");
        t->close();
        t->deleteLater();
      }
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_FechamentoOperador2000VendasResumido)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 10); })
    ->UseRealTime();
BENCHMARK(BM_FechamentoOperador2000VendasDetalhado)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 10); })
    ->UseRealTime();
BENCHMARK(BM_FechamentoOperadorNaJanela)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 5); })
    ->UseRealTime();

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
