// The SAT component against the test devices: one EnviarDadosVenda through the
// loaded test SAT library, per second (the device's signature included); one
// command through the test Integrador with its 100 ms polling, its latency.
#include <benchmark/benchmark.h>

#include <QProcess>

#include "fiscal/sat/tests/SATTesteComum.h"

namespace {

struct BancadaSAT {
  // Declared first because aparelho is built from it. It is also destroyed last, so the folder
  // outlives the SAT component.
  QTemporaryDir tmp;
  QString aparelho = tmp.filePath(QStringLiteral("aparelho"));
  TKvSAT sat;
  kvsatteste::OpcoesDispositivo opcoes;

  BancadaSAT() {
    opcoes.pasta = aparelho;
    opcoes.certificado = kvtest::certificadosTeste().pfxEmpresa();
    opcoes.senhaCertificado = kvtest::certificadosTeste().senha;
    kvsatteste::PrepararDispositivo(opcoes);
    // Set for the whole process: the folder of the last BancadaSAT built is the one in force.
    qputenv("KV_SAT_TESTE_PASTA", aparelho.toUtf8());
    sat.Config.ide_CNPJ = opcoes.cnpjSoftwareHouse;
    sat.Config.emit_CNPJ = opcoes.cnpjEmitente;
    sat.Config.emit_IE = opcoes.ieEmitente;
    sat.Config.infCFe_versaoDadosEnt = 0.08;
    // Both callbacks hold this, so the object must stay where it was built.
    sat.OnGetcodigoDeAtivacao = [this](QString& c) { c = opcoes.codigoAtivacao; };
    sat.OnGetsignAC = [this](QString& s) { s = opcoes.signAC; };
  }
};

void BM_EnviarDadosVendaBibliotecaDeTeste(benchmark::State& state) {
  BancadaSAT b;
  b.sat.SetNomeDLL(QStringLiteral(KV_SAT_BIBLIOTECA));
  b.sat.SetModelo(satDinamico_cdecl);
  b.sat.Inicializar();
  for (auto _ : state) {
    // The sale is prepared again inside the timed loop, so its cost counts in the rate.
    kvtest::prepararVendaTeste(b.sat);
    b.sat.EnviarDadosVenda();
    // Any answer but 6000 marks the run as failed, so refusals are not published as speed.
    if (b.sat.Resposta.codigoDeRetorno != 6000) state.SkipWithError("venda recusada");
  }
  state.counters["vendas/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EnviarDadosVendaBibliotecaDeTeste)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ComandoPeloIntegradorDeTeste(benchmark::State& state) {
  BancadaSAT b;
  const QString entrada = b.tmp.filePath(QStringLiteral("in")), saida = b.tmp.filePath(QStringLiteral("out"));
  // Both folders are created before the program that receives them starts.
  QDir().mkpath(entrada);
  QDir().mkpath(saida);
  QProcess programa;
  programa.start(QStringLiteral(KV_INTEGRADOR_TESTE), {entrada, saida, b.aparelho, QStringLiteral("300")});
  programa.waitForStarted();
  TKvIntegrador integrador;
  integrador.SetPastaInput(entrada);
  integrador.SetPastaOutput(saida);
  b.sat.SetIntegrador(&integrador);
  b.sat.SetModelo(mfe_Integrador_XML);
  b.sat.Inicializar();
  for (auto _ : state) {
    b.sat.ConsultarSAT();
    if (b.sat.Resposta.codigoDeRetorno != 8000) state.SkipWithError("sem resposta");
  }
  // An empty file named "parar" is created before waiting for the program to end; after five
  // seconds without an exit it is killed, so no process is left behind.
  QFile parar(b.aparelho + QStringLiteral("/parar"));
  parar.open(QIODevice::WriteOnly);
  parar.close();
  if (!programa.waitForFinished(5000)) programa.kill();
}
// Wall-clock time, because waiting between polls uses almost no processor time and would vanish
// from a CPU measure.
BENCHMARK(BM_ComandoPeloIntegradorDeTeste)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
