// The visit agenda and the prospects' import where a clerk waits: building a week
// of 40 sellers with 2,000 visits, and importing a file of 50,000 prospects.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call in milliseconds.
#include <benchmark/benchmark.h>

#include "customers/MkAgendaRegras.h"
#include "customers/MktCliPotSeguimento.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& p) {
    p.executa("delete from vendedor");
    p.executa("insert into vendedor (nome,apelido,setor) select concat('VENDEDOR ',lpad(seq,2,'0')),"
              "concat('V',seq),'VENDAS' from seq_1_to_40");
    p.executa("delete from agenda");
    // 2,000 visits in the week of 09/03/2026, 50 per seller, on the hour.
    p.executa("insert into agenda (vendedor,fantasia,datainicio,datahoraconfirmado,observacao) select "
              "concat('VENDEDOR ',lpad(1+seq%40,2,'0')),concat('CLIENTE ',seq),"
              "timestampadd(hour,8+(seq div 40)%10,timestampadd(day,(seq div 400)%7,'2026-03-09')),"
              "if(seq%3=0,'2026-03-08 10:00:00',null),'VISITA' from seq_0_to_1999");
  });
}

void BM_MontaSemana_40Vendedores2milVisitas(benchmark::State& state) {
  kvtest::Partida& p = loja();
  for (auto _ : state) {
    const SemanaAgenda s = MontaSemanaAgenda(&p.amb.db().Rede, QDate(2026, 3, 11), QString(), QString(), false);
    if (s.Linhas.size() != 400) state.SkipWithError("not every row built");
  }
}

void BM_ImportaCliPot(benchmark::State& state) {
  kvtest::Partida& p = loja();
  const int quantos = int(state.range(0));
  QByteArray arquivo;
  for (int i = 0; i < quantos; ++i) arquivo += "PROSPECT " + QByteArray::number(i) + ";71 3333-" + QByteArray::number(i % 10000) + "\r\n";
  for (auto _ : state) {
    state.PauseTiming();
    p.executa("delete from clipot");
    state.ResumeTiming();
    if (ImportaCliPotTexto(&p.amb.db().Rede, arquivo, "MERCADO", "VENDEDOR 01") != quantos)
      state.SkipWithError("not every prospect imported");
  }
}

}  // namespace

BENCHMARK(BM_MontaSemana_40Vendedores2milVisitas)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportaCliPot)->Arg(5000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
