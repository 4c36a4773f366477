// The price-table runs where a user waits, against the test server: importing
// 100,000 products of the company into an empty price table (one posting), and
// adjusting that table by a percentage.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call, in milliseconds.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include "db/KvConnect.h"
#include "tables/TabDetalheRegras.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida& lojaPrecos() {
  return kvbench::Loja([](kvtest::Partida& l) {
    for (const char* t : {"estoque", "estoquepreco"}) l.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    l.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,precovenda,precominimo,precocusto) select "
                             "'LOJA',lpad(seq,6,'0'),concat('Produto ',seq),10+seq%50,8,5 from seq_1_to_100000"));
  });
}

void BM_ImportaTabelaPreco_100mil(benchmark::State& state) {
  kvtest::Partida& l = lojaPrecos();
  for (auto _ : state) {
    state.PauseTiming();
    l.executa(QStringLiteral("delete from estoquepreco"));
    l.executa(QStringLiteral("insert into estoquepreco (tabelacodigo,codigo,empresa,descricao) values "
                             "(1,'','LOJA','VAREJO')"));
    state.ResumeTiming();
    ImportaProdutosTabelaPreco(QStringLiteral("LOJA"), QStringLiteral("1"), &KvDb->Rede);
  }
  if (l.valor(QStringLiteral("select count(*) from estoquepreco where codigo<>''")) != u"100000")
    state.SkipWithError("a importação não trouxe todos os produtos");
}

void BM_AjustaTabelaPreco_100mil(benchmark::State& state) {
  kvtest::Partida& l = lojaPrecos();
  if (l.valor(QStringLiteral("select count(*) from estoquepreco where codigo<>''")) != u"100000") {
    l.executa(QStringLiteral("delete from estoquepreco"));
    ImportaProdutosTabelaPreco(QStringLiteral("LOJA"), QStringLiteral("1"), &KvDb->Rede);
  }
  bool soma = true;
  for (auto _ : state) {
    AjustaPrecoPercentual(QStringLiteral("1"), 10, soma, &KvDb->Rede);
    soma = !soma;
  }
}

}  // namespace

BENCHMARK(BM_ImportaTabelaPreco_100mil)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AjustaTabelaPreco_100mil)->Iterations(4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
