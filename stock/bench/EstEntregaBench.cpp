// The delivery window where a clerk waits: the delivery list over 100,000
// deliveries filtered by customer, driver, assembler and a pending assistance.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call in milliseconds.
#include <benchmark/benchmark.h>

#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "stock/EstEntregaRegras.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// The order of the inserts matters: assemblies are selected from the deliveries, and assistances
// from the assemblies.
kvtest::Partida& lojaEntrega() {
  return kvbench::Loja([](kvtest::Partida& p) {
    for (const char* t : {"venda", "vendedor", "etentrega", "etmontagem", "etmanutencao"})
      p.executa(QString("delete from ") + t);
    p.executa("insert into vendedor (id_vendedor,apelido,tipo,empresa) values (1,'JOAO','motorista','LOJA'),"
              "(2,'PEDRO','motorista','LOJA'),(3,'MARIO','montador','LOJA'),(4,'LUIS','montador','LOJA')");
    // The 5,000 customer names have 20 sales each. Those beginning with "CLIENTE 01" are 01000 to
    // 01999, which makes 1,000 names and 20,000 sales.
    p.executa("insert into venda (empresa,numero,cliente,tipo) select 'LOJA',concat('VN-',lpad(seq,8,'0')),"
              "concat('CLIENTE ',lpad(seq%5000,5,'0')),'1' from seq_1_to_100000");
    // Numbers are built as in venda, so each sale has one delivery. Sale 1 is due on 2026-01-02,
    // delivered on 2026-01-03 and driven by id 2; even numbers go to driver 1, JOAO.
    p.executa("insert into etentrega (empresa,numero,prazoentrega,dataentrega,id_motorista,observacao) "
              "select 'LOJA',concat('VN-',lpad(seq,8,'0')),date_add('2026-01-01',interval seq%365 day),"
              "date_add('2026-01-02',interval seq%365 day),1+seq%2,'' from seq_1_to_100000");
    // Only even recnos get an assembly, and for those 3+recno%2 is 3, so they all belong to MARIO,
    // the assembler the filtered benchmark asks for.
    p.executa("insert into etmontagem (id_entrega,id_montador) select recno,3+recno%2 from etentrega where recno%2=0");
    // Every fifth recno gets an assistance, with deadlines spread from 2026-01-01 to 2026-12-31.
    p.executa("insert into etmanutencao (id_montagem,tipo,prazosolucao) select recno,'Montagem',"
              "date_add('2026-01-01',interval recno%365 day) from etmontagem where recno%5=0");
  });
}

void BM_ListaEntregaFiltrada_100mil(benchmark::State& state) {
  TZConnection* rede = &lojaEntrega().amb.db().Rede;
  entrega::FiltroEntrega f;
  f.NomeCliente = "CLIENTE 01";
  f.Motorista = "JOAO";
  f.Montador = "MARIO";
  // This range covers all the seeded deadlines, so the dates alone exclude no assistance.
  f.AssistenciaInicio = QDate(2026, 1, 1);
  f.AssistenciaFim = QDate(2026, 12, 31);
  f.Assistencia = entrega::FiltroAssistencia::PendenteAtraso;
  // The reference day is fixed instead of taken from the clock, so the result does not depend on
  // when the benchmark runs. The command is built once, outside the timed loop.
  const entrega::ComandoEntrega c = entrega::MontaFiltroEntrega(f, QDate(2026, 12, 17));
  for (auto _ : state) {
    // A new query per pass keeps one pass from reusing another's open result; its construction and
    // destruction are timed too.
    TZQuery q(rede);
    AbreConsultaParametros(&q, rede, c.Sql, c.Parametros);
    benchmark::DoNotOptimize(q.RecordCount());
  }
}

void BM_ListaEntregaSemFiltro_100mil(benchmark::State& state) {
  TZConnection* rede = &lojaEntrega().amb.db().Rede;
  // An empty filter gives the baseline to compare the filtered list with.
  const entrega::ComandoEntrega c = entrega::MontaFiltroEntrega({}, QDate(2026, 12, 17));
  for (auto _ : state) {
    TZQuery q(rede);
    AbreConsultaParametros(&q, rede, c.Sql, c.Parametros);
    benchmark::DoNotOptimize(q.RecordCount());
  }
}

// What the window shows: the listed deliveries with their customer, phones,
// user and driver (one subquery each per row), unfiltered and by customer.
void BM_JanelaEntregasSemFiltro_100mil(benchmark::State& state) {
  // The command is the same as in BM_ListaEntregaSemFiltro_100mil, so the difference between the
  // two times shows what reading through LeEntregas costs beyond opening the query and counting.
  TZConnection* rede = &lojaEntrega().amb.db().Rede;
  const entrega::ComandoEntrega c = entrega::MontaFiltroEntrega({}, QDate(2026, 12, 17));
  for (auto _ : state) benchmark::DoNotOptimize(entrega::LeEntregas(rede, c).size());
}

void BM_JanelaEntregasPorCliente_100mil(benchmark::State& state) {
  TZConnection* rede = &lojaEntrega().amb.db().Rede;
  entrega::FiltroEntrega f;
  f.NomeCliente = "CLIENTE 01";
  const entrega::ComandoEntrega c = entrega::MontaFiltroEntrega(f, QDate(2026, 12, 17));
  for (auto _ : state) benchmark::DoNotOptimize(entrega::LeEntregas(rede, c).size());
}

}  // namespace

BENCHMARK(BM_JanelaEntregasSemFiltro_100mil)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JanelaEntregasPorCliente_100mil)->Iterations(5)->Unit(benchmark::kMillisecond);
// The reported time is the average per iteration, so the differing counts do not prevent
// comparison.
BENCHMARK(BM_ListaEntregaFiltrada_100mil)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaEntregaSemFiltro_100mil)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
