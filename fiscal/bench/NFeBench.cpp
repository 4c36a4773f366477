// Writing, reading and schema-checking a 50-item NF-e (layout 4.00, signed shape), each
// on its own and the three in a row; the rate is in notes per second.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "fiscal/dfeNFeR.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/tests/NFeTesteComum.h"
#include "platform/KvXmlSchema.h"

namespace {

// The test note with 50 items like its first one.
void nota50Itens(TNFe& nfe) {
  nfeteste::preencherNota(nfe, 55);
  nfeteste::assinaturaFicticia(nfe);
  const TDetCollectionItem* modelo = nfe.det.GetItem(0);
  for (int i = 2; i <= 50; ++i) {
    TDetCollectionItem* d = nfe.det.New();
    nfeteste::produtoSimples(d->prod, i, QStringLiteral("Produto de teste numero %1").arg(i),
                             QStringLiteral("09012100"));
    d->prod.cEAN = modelo->prod.cEAN;
    d->prod.cEANTrib = modelo->prod.cEANTrib;
    d->imposto.vTotTrib = modelo->imposto.vTotTrib;
    d->imposto.ICMS = modelo->imposto.ICMS;
    d->imposto.PIS = modelo->imposto.PIS;
    d->imposto.COFINS = modelo->imposto.COFINS;
  }
}

QString xmlDaNota() {
  TNFe nfe;
  nota50Itens(nfe);
  TNFeW w(&nfe);
  w.GerarXml();
  return w.Gerador.ArquivoFormatoXML;
}

QString esquema() { return nfeteste::esquema(QStringLiteral("nfe_v4.00.xsd")); }

void Escrever(benchmark::State& estado) {
  TNFe nfe;
  nota50Itens(nfe);
  for (auto _ : estado) {
    TNFeW w(&nfe);
    benchmark::DoNotOptimize(w.GerarXml());
  }
  estado.SetItemsProcessed(estado.iterations());
}

void Ler(benchmark::State& estado) {
  const QString xml = xmlDaNota();
  for (auto _ : estado) {
    TNFe nfe;
    TNFeR r(&nfe);
    r.Leitor.Arquivo = xml;
    benchmark::DoNotOptimize(r.LerXml());
  }
  estado.SetItemsProcessed(estado.iterations());
}

void Validar(benchmark::State& estado) {
  const QString xml = xmlDaNota();
  const QString xsd = esquema();
  if (!kv::KvXmlSchema::validar(xml, xsd)) {
    estado.SkipWithError("a nota de teste nao confere com o esquema (pasta compartilhada?)");
    return;
  }
  for (auto _ : estado) benchmark::DoNotOptimize(kv::KvXmlSchema::validar(xml, xsd));
  estado.SetItemsProcessed(estado.iterations());
}

void EscreverLerValidar(benchmark::State& estado) {
  TNFe nfe;
  nota50Itens(nfe);
  const QString xsd = esquema();
  for (auto _ : estado) {
    TNFeW w(&nfe);
    w.GerarXml();
    TNFe lida;
    TNFeR r(&lida);
    r.Leitor.Arquivo = w.Gerador.ArquivoFormatoXML;
    r.LerXml();
    benchmark::DoNotOptimize(kv::KvXmlSchema::validar(w.Gerador.ArquivoFormatoXML, xsd));
  }
  estado.SetItemsProcessed(estado.iterations());
}

BENCHMARK(Escrever)->Unit(benchmark::kMillisecond);
BENCHMARK(Ler)->Unit(benchmark::kMillisecond);
BENCHMARK(Validar)->Unit(benchmark::kMillisecond);
BENCHMARK(EscreverLerValidar)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  nfeteste::fixarFusoHorario();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
