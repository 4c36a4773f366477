// PayGo Web against the project's test library answering at once: one sale from
// the start of the transaction to the transaction data read back, and the read of
// the transaction data alone (one PW_iGetResult per named tag).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tef/KvTEFDPayGoWebAPI.h"

namespace {

// Splits the library's full path into folder and file name, and gives callbacks that return at
// once, so no run waits for an operator. Dorme does nothing, which keeps pauses out of the
// measured time. Inicializar comes last because it needs the paths and callbacks in place.
void preparaPayGoWebBench(TKvTEFPGWebAPI& api, const QTemporaryDir& dir) {
  const QFileInfo lib(QStringLiteral(KV_PGWEB_BIBLIOTECA));
  api.PathDLL = lib.absolutePath();
  api.ArquivoDLL = lib.fileName();
  api.DiretorioTrabalho = dir.filePath(QStringLiteral("pgweb"));
  api.OnObtemCampo = [](const TKvTEFPGWebAPIDefinicaoCampo&, QString&, bool&, bool& c) { c = true; };
  api.OnExibeMenu = [](const QString&, const QStringList&, int&, bool& c) { c = true; };
  api.OnExibeMensagem = [](const QString&, TKvTEFPGWebAPITerminalMensagem, int) {};
  api.OnAguardaPinPad = [](TKvTEFPGWebAPIOperacaoPinPad, bool&) {};
  api.Dorme = [](int) {};
  api.Inicializar();
}

// The folder is declared before the component and so outlives it; start-up stays outside the timed
// loop.
void TransacaoPayGoWeb(benchmark::State& state) {
  QTemporaryDir dir;
  TKvTEFPGWebAPI api;
  preparaPayGoWebBench(api, dir);
  const TKvTEFParametros p{QStringLiteral("39=2"), QStringLiteral("37=1050"), QStringLiteral("38=986")};
  for (auto _ : state) {
    api.IniciarTransacao(PWOPER_SALE, p);
    if (!api.ExecutarTransacao()) state.SkipWithError("transação não aprovada");
    benchmark::DoNotOptimize(api.DadosDaTransacao().size());
  }
  // kIsRate divides the count by the elapsed time: 2000 iterations in 4 s are shown as 500.
  state.counters["transacoes/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall-clock time is used so that time spent waiting counts too, not just processor time.
BENCHMARK(TransacaoPayGoWeb)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One sale runs before the timed loop, which then repeats only the reading of its data.
void ObterDadosDaTransacaoPayGoWeb(benchmark::State& state) {
  QTemporaryDir dir;
  TKvTEFPGWebAPI api;
  preparaPayGoWebBench(api, dir);
  api.IniciarTransacao(PWOPER_SALE, {QStringLiteral("37=1050")});
  api.ExecutarTransacao();
  for (auto _ : state) {
    api.ObterDadosDaTransacao();
    benchmark::DoNotOptimize(api.DadosDaTransacao().size());
  }
  state.counters["leituras/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ObterDadosDaTransacaoPayGoWeb)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The application object exists before the benchmarks create components that use Qt.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
