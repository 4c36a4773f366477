// The send of a manifest carrying 500 NF-e keys, from the click to the
// authorised row: numbering, the build from its tables, the signature and the
// schema check, the transmission and the result against the local test
// authority (its pauses between result queries removed), the row written and the
// DAMDFE written as a PDF. Built, not run by CTest. Run it with the test server
// started (scripts/testdb.sh start <folder>) and KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "fiscal/mdfe/MdfeMontagem.h"
#include "fiscal/mdfe/MdfeOperacoes.h"
#include "fiscal/mdfe/tests/MdfeLojaTeste.h"
#include "tests/support/KvBench.h"

namespace {

struct CenarioEnvioMDFe {
  QTemporaryDir pasta;
  kvtest::mdfe::LojaMDFe loja;
  mdfetela::SessaoMDFe S;
  int proximo = 1;
};

CenarioEnvioMDFe& cenarioMDFe(benchmark::State& estado) {
  static CenarioEnvioMDFe c;
  static bool pronto = false;
  if (!pronto) {
    QString erro;
    kvtest::Partida& p = kvbench::Loja();
    if (!c.loja.prepara(p, c.pasta.path(), c.S, &erro)) estado.SkipWithError(erro.toStdString().c_str());
    pronto = true;
  }
  return c;
}

void ManifestoCom500NFeAteAutorizado(benchmark::State& estado) {
  CenarioEnvioMDFe& c = cenarioMDFe(estado);
  kvtest::Partida& p = kvbench::Loja();
  for (auto _ : estado) {
    estado.PauseTiming();
    const int recno = c.loja.manifesto(p, c.proximo++, QString(), 500);
    estado.ResumeTiming();
    if (!mdfetela::EnviaManifestoMDFe(c.S, recno)) {
      estado.SkipWithError("manifest not authorised");
      break;
    }
  }
  estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(ManifestoCom500NFeAteAutorizado)->Unit(benchmark::kMillisecond)->Iterations(20);

void ManifestoCom500NFeMontadoEAssinado(benchmark::State& estado) {
  CenarioEnvioMDFe& c = cenarioMDFe(estado);
  kvtest::Partida& p = kvbench::Loja();
  const int id = 900000;
  c.loja.manifesto(p, id, QStringLiteral("00000099"), 500);
  const mdfetela::DadosMontagem d{c.S.Emitente.Emitente, QStringLiteral("RS"), c.S.VersaoPrograma};
  for (auto _ : estado) {
    if (!mdfetela::GerarMDFe(c.S.Rede, c.S.Componente, d, id)) {
      estado.SkipWithError("manifest not built");
      break;
    }
  }
  estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(ManifestoCom500NFeMontadoEAssinado)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
