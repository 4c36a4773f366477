// One CRT from the request to the pending response, through the test gateway
// answering at once, with the component's pause between polls at 10 ms (its least)
// and at 250 ms (its default); the difference is the part the polls take.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "tef/FrmTefNaoFiscalRegras.h"
#include "tef/KvTEFD.h"
#include "tef/tests/GatewayTefTeste.h"

namespace {

void CrtAtePendente(benchmark::State& state) {
  QTemporaryDir dir;
  const QString raiz = dir.path();
  TKvTEFD tef(raiz);
  CupomTefNaoFiscal cupom;
  cupom.Imprime = [](const QStringList&) { return true; };
  LigaCupomTef(tef, cupom);
  tef.OnExibeMsg = [](TKvTEFDOperacaoMensagem, const QString&, int& r) { r = RespostaSimTef; };
  tef.DefineEsperaSleep(int(state.range(0)));
  tef.DefineMultiplosCartoes(false);
  TKvTEFDClass& dial = *tef.Cliente(gpTefDial);
  kvtest::GatewayTefTeste gw(QDir(raiz).filePath(QStringLiteral("gw")), {dial.ArqReq, dial.ArqSTS, dial.ArqResp});
  gw.Inicia();
  tef.Inicializar(gpTefDial);
  for (auto _ : state) {
    cupom.Estado = QLatin1Char('N');
    cupom.Total = Currency(100.0);
    tef.RespostasPendentes.clear();
    // Half of the sale: the approval stays pending (no confirmation, no voucher).
    tef.CRT(Currency(50.0), QStringLiteral("VISA"));
    state.PauseTiming();
    tef.RespostasPendentes.clear();
    for (const QString& c : dial.CopiasPendentes()) QFile::remove(c);
    QFile::remove(dial.ArqResp);
    state.ResumeTiming();
  }
  gw.Para();
}
BENCHMARK(CrtAtePendente)->Arg(10)->Arg(250)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
