// The survey screen where a clerk waits: generating a survey of 10 questions
// over a month of 5,000 sales.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call in milliseconds.
#include <benchmark/benchmark.h>

#include "customers/KvPesquisaRegras.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida& lojaPesquisa() {
  return kvbench::Loja([](kvtest::Partida& p) {
    for (const char* t : {"venda", "cliente", "pesquisa", "pesquisaper", "pesquisaperdet"})
      p.executa(QString("delete from ") + t);
    // The model is two tables: the header with recno 1 and its ten questions, tied to it by
    // id_pergunta 1.
    p.executa("insert into pesquisaper (recno,nomepesquisa,tipo) values (1,'Geral','nota')");
    p.executa("insert into pesquisaperdet (id_pergunta,pergunta) select 1,concat('Pergunta ',seq) from seq_1_to_10");
    p.executa("insert into cliente (id_cliente,fantasia) select seq,concat('CLIENTE ',seq) from seq_1_to_2000");
    // 1+seq%2000 stays within 1 to 2000, so each sale names a seeded customer. seq%30 spreads the
    // dates from 2026-11-01 to 2026-11-30, exactly the period requested below.
    p.executa("insert into venda (empresa,numero,cliente,tipo,data) select 'LOJA',concat('VN-',seq),"
              "concat('CLIENTE ',1+seq%2000),'1',date_add('2026-11-01',interval seq%30 day) from seq_1_to_5000");
  });
}

void BM_GeraPesquisa_5milVendas10Perguntas(benchmark::State& state) {
  kvtest::Partida& p = lojaPesquisa();
  pesquisa::PedidoPesquisa pedido;
  pedido.Modelo = "Geral";
  pedido.Empresa = "LOJA";
  pedido.Venda = true;
  pedido.Inicio = QDate(2026, 11, 1);
  pedido.Fim = QDate(2026, 11, 30);
  // A fixed date keeps the run independent of the machine's clock.
  pedido.Hoje = QDate(2026, 12, 17);
  for (auto _ : state) {
    const pesquisa::ResultadoPesquisa r = pesquisa::GeraPesquisa(&p.amb.db().Rede, pedido);
    // 5,000 sales times 10 questions give 50,000 rows; another count means that the time does not
    // stand for the full work.
    if (r.Linhas != 50000) state.SkipWithError("not every row written");
    // The written rows are removed with the clock stopped, so each pass starts from an empty table
    // and the delete is not measured.
    state.PauseTiming();
    p.executa("delete from pesquisa");
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_GeraPesquisa_5milVendas10Perguntas)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
