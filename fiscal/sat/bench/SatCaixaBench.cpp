// The till's CF-e on the test server with the test SAT library: the readiness check
// of one item among 100,000 products (the till's item-entry budget is 10 ms at
// p95), and a sale's CF-e from its stored rows to the authorised, stored and
// printed CF-e. Times per run in milliseconds (p50, p95).
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>

#include "fiscal/sat/SatProntidao.h"
#include "fiscal/sat/tests/SatCaixaTeste.h"
#include "tests/support/KvBench.h"

namespace {

kvtest::sat::CenarioSatCaixa* cenario() {
  static kvtest::sat::CenarioSatCaixa* c = [] {
    auto* n = new kvtest::sat::CenarioSatCaixa;
    QString erro;
    if (!n->prepara(&erro)) qFatal("%s", qPrintable(erro));
    emitircfesatfinalvenda = true;
    modelodocfiscalcx = QStringLiteral("SAT-CFE");
    CaixaCfopNfcecab = QStringLiteral("5102");
    n->p.executa(QStringLiteral(
        "insert into estoque (empresa,codigo,descricao,ncm,tipoproduto,ativo,tributaria,natureza,icms,piscst,"
        "cofcst,unidade) select 'LOJA',lpad(seq+10,8,'0'),concat('PRODUTO ',seq),'22021000','produto','S','0102',"
        "'5102',0,'49','49','UN' from seq_1_to_100000"));
    return n;
  }();
  return c;
}

void registra(benchmark::State& state, std::vector<double>& ms) {
  state.counters["p50_ms"] = kvbench::percentil(ms, 0.5);
  state.counters["p95_ms"] = kvbench::percentil(ms, 0.95);
}

void BM_VerificaSatPronto_100milProdutos(benchmark::State& state) {
  cenario();
  std::vector<double> ms;
  int i = 0;
  for (auto _ : state) {
    const QString codigo = QStringLiteral("%1").arg(10 + (i++ * 7919) % 100000 + 1, 8, 10, QChar(u'0'));
    QElapsedTimer t;
    t.start();
    benchmark::DoNotOptimize(cfesat::VerificaSatPronto(QStringLiteral("LOJA"), codigo));
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  registra(state, ms);
}

void BM_CFeDaVenda_AutorizadoGravadoImpresso(benchmark::State& state) {
  auto* c = cenario();
  std::vector<double> ms;
  int n = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    const QString numero = c->venda(++n);
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    if (!c->emite(numero)) state.SkipWithError("CF-e não autorizado");
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  registra(state, ms);
}

}  // namespace

BENCHMARK(BM_VerificaSatPronto_100milProdutos)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CFeDaVenda_AutorizadoGravadoImpresso)->Iterations(30)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
