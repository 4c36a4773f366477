// The stock adjustment, the price adjustment and the transfer against the test
// server, where a user waits: posting a count of 5,000 products (500 of them
// with grid cells counted) from "Executar" to the emptied list; capturing every
// product of a company of 100,000; applying new prices to 10,000 products; the
// transfer capture over 100,000 products.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/EstoqueAjustePrecoRegras.h"
#include "stock/EstoqueAjusteRegras.h"
#include "stock/EstoqueTransferenciaRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Each benchmark below calls this first, so all of them start from the same seed, handed to
// kvbench::Loja as a lambda. The old rows are deleted before the inserts, which keeps the row
// counts the benchmarks rely on exact.
kvtest::Partida& lojaAjuste() {
  return kvbench::Loja([](kvtest::Partida& l) {
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    for (const char* t : {"estoque", "vendadet", "venda", "grade", "grademovimento", "transfere"})
      l.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    l.executa(QStringLiteral("insert ignore into empresa (descricao) values ('FILIAL')"));
    // Balances run from 10 to 29 and sale prices from 10 to 59: product 7 becomes code 000007 with
    // balance 17 and price 17. The capture benchmark expects exactly these 100,000 rows for LOJA.
    l.executa(QStringLiteral(
        "insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,saldo,minimo,tipoproduto,ativo,"
        "precovenda,precocompra,precocusto,peso,grupo) select 'LOJA',lpad(seq,6,'0'),concat('789',lpad(seq,10,'0')),"
        "concat('Produto ',seq),'UN',10+seq%20,2,'Produto','S',10+seq%50,5,4,1,'GERAL' from seq_1_to_100000"));
    // The same codes exist in FILIAL with balances of 0 to 4 against a minimum of 8, so every
    // product there is short, while LOJA holds at least 10 against a minimum of 2.
    l.executa(QStringLiteral(
        "insert into estoque (empresa,codigo,descricao,unidade,saldo,minimo,tipoproduto,ativo) select 'FILIAL',"
        "lpad(seq,6,'0'),concat('Produto ',seq),'UN',seq%5,8,'Produto','S' from seq_1_to_100000"));
    // Two grid cells with a balance for each of the first 500 products.
    l.executa(QStringLiteral("insert into grade (id_estoque,codigofornecedor) select recno,concat('G1-',codigo) from "
                             "estoque where empresa='LOJA' and codigo<='000500'"));
    // Codes are padded to six digits, so the text comparison with '000500' picks the first 500
    // products. The G1- and G2- prefixes matter later: the posting benchmark chooses each cell's
    // count by them.
    l.executa(QStringLiteral("insert into grade (id_estoque,codigofornecedor) select recno,concat('G2-',codigo) from "
                             "estoque where empresa='LOJA' and codigo<='000500'"));
    // One movement of 3 for each of the 1,000 cells. The later counts of 4 and 1 therefore differ
    // from it in both directions.
    l.executa(QStringLiteral("insert into grademovimento (id_grade,tipo,qtde,codigo,empresa,id_vendadet) select "
                             "grade.recno,'2',3,estoque.codigo,'LOJA','x' from grade inner join estoque on "
                             "estoque.recno=grade.id_estoque"));
    PreparaTabelasAjuste(SessaoDoPrograma());
  });
}

// Runs a statement without parameters on the adjustment's own connection. Table names cannot be
// bound, so callers join them into the text.
void listaAjuste(const QString& Sql) { ExecutaSqlLancamento(Sql, {}, ConexaoAjuste(SessaoDoPrograma())); }

// Posting uses up the list, so every iteration builds it again while the clock is paused. Both
// tables are emptied first, or rows left by an earlier pass would be posted along with the new
// ones.
void BM_PostaAjuste_5milProdutos_500comGrade(benchmark::State& state) {
  kvtest::Partida& l = lojaAjuste();
  for (auto _ : state) {
    state.PauseTiming();
    listaAjuste(QStringLiteral("delete from ") + TabelaAjuste(SessaoDoPrograma()));
    l.executa(QStringLiteral("delete from ") + TabelaGradeAjuste(SessaoDoPrograma()));
    // 5,000 counted products, half above and half below their balance; the
    // first 500 with their two cells counted 4 and 1.
    listaAjuste(QStringLiteral("insert into ") + TabelaAjuste(SessaoDoPrograma()) +
                QStringLiteral(" (recno,empresa,codigo,descricao,saldoatual,saldodesejado,saldodiferenca,unidade) "
                               "select seq,'LOJA',lpad(seq,6,'0'),concat('Produto ',seq),10+seq%20,"
                               "10+seq%20+if(seq%2=0,3,-3),if(seq%2=0,3,-3),'UN' from seq_1_to_5000"));
    // The join gives one row per grid cell, two for each of the 500 products, marked with this
    // machine's number.
    l.executa(QStringLiteral("insert into ") + TabelaGradeAjuste(SessaoDoPrograma()) +
              QStringLiteral(" (empresa,numero,maquina,codigo,id_vendadet,id_grade,tipo,qtde) select 'LOJA',"
                             "estoque.codigo,'") +
              NumeroMaquina +
              QStringLiteral("',estoque.codigo,estoque.codigo,grade.recno,'4',if(grade.codigofornecedor like "
                             "'G1-%',4,1) from grade inner join estoque on estoque.recno=grade.id_estoque"));
    state.ResumeTiming();
    // Success is recognised by the word "Sucesso" in the returned text, so rewording that message
    // makes this benchmark report an error. SkipWithError also ends the loop before the next
    // iteration.
    const AvisoAjuste r = PostaAjuste(SessaoDoPrograma(), QStringLiteral("LOJA"));
    if (!r.Texto.contains(QStringLiteral("Sucesso"))) state.SkipWithError(r.Texto.toStdString().c_str());
  }
}

void BM_CapturaAjuste_100milProdutos(benchmark::State& state) {
  lojaAjuste();
  for (auto _ : state) {
    if (CapturaAjuste(SessaoDoPrograma(), {}, QStringLiteral("LOJA")) != 100000)
      state.SkipWithError("captura incompleta");
  }
  // The clock has stopped once the loop ends, so emptying the list here adds nothing to the
  // measured time.
  listaAjuste(QStringLiteral("delete from ") + TabelaAjuste(SessaoDoPrograma()));
}

// As in the posting benchmark, the list is rebuilt with the clock paused, and only
// AplicaAjustePreco and the check of its text are timed.
void BM_AjustePreco_10milProdutos(benchmark::State& state) {
  lojaAjuste();
  for (auto _ : state) {
    state.PauseTiming();
    listaAjuste(QStringLiteral("delete from ") + TabelaAjustePreco(SessaoDoPrograma()));
    // New prices run from 11 to 17 against a listed current price of 10, so all 10,000 rows carry
    // a real change: row 7 gets 11 and row 13 gets 17.
    listaAjuste(QStringLiteral("insert into ") + TabelaAjustePreco(SessaoDoPrograma()) +
                QStringLiteral(" (recno,empresa,codigo,descricao,precoatual,preconovo,id_estoque) select seq,'LOJA',"
                               "lpad(seq,6,'0'),concat('Produto ',seq),10,11+seq%7,seq from seq_1_to_10000"));
    state.ResumeTiming();
    const AvisoAjuste r = AplicaAjustePreco(SessaoDoPrograma());
    if (!r.Texto.contains(QStringLiteral("Sucesso"))) state.SkipWithError(r.Texto.toStdString().c_str());
  }
}

// Only origin and destination are set; the rest of the filter keeps its defaults. An empty capture
// is the one result treated as an error, since the number captured is not held to a fixed figure.
void BM_CapturaTransferencia_100milProdutos(benchmark::State& state) {
  lojaAjuste();
  FiltroTransferencia f;
  f.Origem = QStringLiteral("LOJA");
  f.Destino = QStringLiteral("FILIAL");
  for (auto _ : state) {
    if (CapturaTransferencia(f) == 0) state.SkipWithError("nada capturado");
  }
}

}  // namespace

// A fixed iteration count replaces the library's own search for one, which would repeat the costly
// refills many times.
BENCHMARK(BM_PostaAjuste_5milProdutos_500comGrade)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CapturaAjuste_100milProdutos)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AjustePreco_10milProdutos)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CapturaTransferencia_100milProdutos)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
