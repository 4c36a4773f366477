// Cloning where a user waits, against the test server: every one of 10,000
// listed products (two grid cells each) copied into another company, each copy
// one posting with its grid cells.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call, in milliseconds.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include "db/KvConnect.h"
#include "products/EstCloneRegras.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida& lojaClone() {
  return kvbench::Loja([](kvtest::Partida& l) {
    for (const char* t : {"estoque", "grade"}) l.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    l.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,precovenda,saldo) select 'LOJA',"
                             "lpad(seq,6,'0'),concat('Produto ',seq),10,5 from seq_1_to_10000"));
    l.executa(QStringLiteral("insert into grade (id_estoque,id_GradeDesc1,CodigoFornecedor,id_GradeDesc2) select "
                             "recno,1,'F',2 from estoque union all select recno,3,'G',4 from estoque"));
  });
}

void BM_ClonaParaEmpresa_10mil(benchmark::State& state) {
  kvtest::Partida& l = lojaClone();
  const QString lista = QStringLiteral("select recno as Recno,codigo as Codigo from estoque where empresa='LOJA'");
  for (auto _ : state) {
    state.PauseTiming();
    l.executa(QStringLiteral("delete from grade where id_estoque in (select recno from estoque where "
                             "empresa='FILIAL')"));
    l.executa(QStringLiteral("delete from estoque where empresa='FILIAL'"));
    state.ResumeTiming();
    ClonaParaEmpresa(&KvDb->Rede, lista, QStringLiteral("FILIAL"));
  }
  if (l.valor(QStringLiteral("select count(*) from estoque where empresa='FILIAL' and saldo=0")) != u"10000")
    state.SkipWithError("a clonagem não levou todos os produtos");
}

}  // namespace

BENCHMARK(BM_ClonaParaEmpresa_10mil)->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
