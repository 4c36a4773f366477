// The product filter of the register where a user waits, against the test
// server: the list of 100,000 products filtered by a part of the description,
// by three suppliers and by the balance situation (the filter composed and the
// product list opened on it). Times per filter in milliseconds (p50, p95).
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "products/EstCadFiltro.h"
#include "products/EstDb.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& l) {
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    l.executa(QStringLiteral("delete from estoque"));
    // 100,000 products of 50 suppliers, one in seven with a negative balance.
    l.executa(QStringLiteral(
        "insert into estoque (empresa,codigo,descricao,unidade,precovenda,tipoproduto,ativo,fornecedor,saldo,minimo) "
        "select 'LOJA',lpad(seq,6,'0'),concat('PRODUTO ',seq,' MARCA ',seq%300),'UN',1,'Produto','S',"
        "concat('FORNECEDOR ',seq%50),if(seq%7=0,-1,seq%20),5 from seq_1_to_100000"));
  });
}

void filtra(benchmark::State& state, const ValoresFiltro& v, int Esperado) {
  loja();
  TEstoqueArquivos modulo(SessaoDoPrograma(), nullptr, ServicosEstoque{AtualizaCustoKitPrima, DescricaoTributo, TributoCadastradoNoLancamento, SaldoGrade});
  int linhas = 0;
  for (auto _ : state) {
    const FiltroComposto f = ComporFiltro(v, QStringLiteral("Codigo"));
    AbreConsulta(&modulo.Estoque, &KvDb->Rede, f.Sql);
    linhas = modulo.Estoque.RecordCount();
  }
  if (linhas != Esperado) state.SkipWithError("o filtro não listou os produtos esperados");
  state.counters["produtos"] = linhas;
}

void BM_Filtro_ParteDaDescricao(benchmark::State& state) {
  ValoresFiltro v;
  v.ComoFiltrar = QStringLiteral("Em Qualquer Parte");
  v.Descricao = QStringLiteral("MARCA 123");  // 333 products
  filtra(state, v, 333);
}

void BM_Filtro_TresFornecedores(benchmark::State& state) {
  ValoresFiltro v;
  v.Fornecedores = {QStringLiteral("FORNECEDOR 1"), QStringLiteral("FORNECEDOR 2"), QStringLiteral("FORNECEDOR 3")};
  filtra(state, v, 6000);
}

void BM_Filtro_SaldoNegativo(benchmark::State& state) {
  ValoresFiltro v;
  v.Saldo = SituacaoSaldo::Negativo;
  filtra(state, v, 14285);
}

}  // namespace

BENCHMARK(BM_Filtro_ParteDaDescricao)->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 20); });
BENCHMARK(BM_Filtro_TresFornecedores)->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 20); });
BENCHMARK(BM_Filtro_SaldoNegativo)->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 20); });

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
