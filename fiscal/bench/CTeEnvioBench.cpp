// The send of a CT-e carrying 300 NF-e keys against the local test authority:
// the XML written, signed and checked against the schemas, gzip and Base64,
// the transmission and the authorisation in the same answer. Built, not run by
// CTest.
#include <benchmark/benchmark.h>

#include "fiscal/cte/KvCTeServicos.h"
#include "fiscal/cte/tests/CTeTesteComum.h"
#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvTestPaths.h"

namespace {

void ConhecimentoCom300NFeAteAutorizado(benchmark::State& estado) {
  kvtest::AutoridadeTeste aut(kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4")));
  aut.defineEsquemasCTe(kvtest::cte::pastaSchemasCTe());
  aut.inicia();
  cte::TKvCTe c;
  kvtest::cte::preparaAssinador(c.SSL);
  c.SSL.ArquivoCA = aut.arquivoCA();
  c.Config.PastaSchemas = kvtest::cte::pastaSchemasCTe();
  c.Config.UF = QStringLiteral("RS");
  c.Config.Salvar = false;
  c.Config.TabelaServicos = aut.tabelaServicosCTe();
  cte::Conhecimento base = kvtest::cte::conhecimentoCompleto();
  base.nfes.resize(300, base.nfes.front());
  int numero = 1;
  for (auto _ : estado) {
    cte::Conhecimento k = base;
    k.nCT = k.cCT = numero++;
    c.Conhecimentos = {k};
    c.GerarEAssinar();
    if (!c.Enviar()) {
      estado.SkipWithError("CT-e not authorised");
      break;
    }
  }
  estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(ConhecimentoCom300NFeAteAutorizado)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
