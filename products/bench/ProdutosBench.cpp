// The product register where a user waits, against the test server: saving a
// product whose code changes while 500,000 sale items of 100,000 products name
// codes (the post of the row with its whole propagation, one posting).
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call, in milliseconds.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "products/EstDb.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida* p = nullptr;

kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& l) {
    p = &l;
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    for (const char* t : {"estoque", "vendadet"}) p->executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p->executa(
        QStringLiteral("insert into estoque (empresa,codigo,descricao,unidade,precovenda,tipoproduto,ativo) select "
                       "'LOJA',lpad(seq,6,'0'),concat('Produto ',seq),'UN',1,'Produto','S' from seq_1_to_100000"));
    p->executa(
        QStringLiteral("insert into vendadet (empresa,numero,codigo,unidade,qtde) select 'LOJA',"
                       "concat('VN-',seq div 10),lpad(seq%100000,6,'0'),'UN',1 from seq_1_to_500000"));
  });
}

void BM_MudaCodigo_100milProdutos_500milItens(benchmark::State& state) {
  loja();
  TEstoqueArquivos modulo(SessaoDoPrograma(), nullptr, ServicosEstoque{AtualizaCustoKitPrima, DescricaoTributo, TributoCadastradoNoLancamento, SaldoGrade});
  modulo.Estoque.SQL.SetText(
      QStringLiteral("select * from estoque where recno=(select recno from estoque where "
                     "codigo in ('000123','A00123') limit 1)"));
  bool ida = true;
  for (auto _ : state) {
    AbreConsulta(&modulo.Estoque, &KvDb->Rede, modulo.Estoque.SQL.Text());
    modulo.Estoque.Edit();
    modulo.Estoque.FieldByName(QStringLiteral("codigo"))
        ->SetAsString(ida ? QStringLiteral("A00123") : QStringLiteral("000123"));
    try {
      modulo.Estoque.Post();
    } catch (const EAbort&) {
    }
    ida = !ida;
  }
  if (p->valor(QStringLiteral("select count(*) from vendadet where codigo in ('000123','A00123')")) != u"5")
    state.SkipWithError("a propagação não levou os itens");
}

}  // namespace

BENCHMARK(BM_MudaCodigo_100milProdutos_500milItens)->Iterations(6)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
