// The purchase history where a clerk waits: gathering the work tables of a
// customer with 2,000 sales over a year, two items and two instalments each.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call in milliseconds.
#include <benchmark/benchmark.h>

#include "common/SessaoPrograma.h"
#include "customers/VidaHistoricoRegras.h"
#include "reports/RelVidaCliente.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& p) {
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    p.executa("delete from recpag");
    p.executa("insert into venda (empresa,cliente,tipo,numero,data,total) select 'LOJA','CLIENTE BENCH','1',"
              "concat('VN-',seq),date_add('2025-07-01',interval seq%365 day),200 from seq_1_to_2000");
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,desconto) select 'LOJA',"
              "concat('VN-',s.seq),concat('P',i.seq),concat('PRODUTO ',i.seq),1,100,100,0 from seq_1_to_2000 s,"
              "seq_1_to_2 i");
    p.executa("insert into recpag (empresa,cliente,tipo,documento,formapagamento,datavencimento,valorprevisto) "
              "select 'LOJA','CLIENTE BENCH',2,concat('VN-',s.seq,'-F0',i.seq),'BOLETO',"
              "date_add('2025-08-01',interval s.seq%365 day),100 from seq_1_to_2000 s,seq_1_to_2 i");
  });
}

void BM_HistoricoDeCompras_2milDocumentos(benchmark::State& state) {
  loja();
  const TabelasHistoricoVida t = TabelasHistoricoDaMaquina(SessaoDoPrograma());
  for (auto _ : state) {
    const TotaisHistoricoVida tot =
        MontaHistoricoVida(SessaoDoPrograma(), t, QStringLiteral("CLIENTE BENCH"), QDate(2025, 7, 1), QDate(2026, 6, 30));
    benchmark::DoNotOptimize(tot.Documentos);
  }
}

// What the clerk waits for after Enter: the gathering and the report's pages
// laid out (all of them, so the first one is ready).
void BM_HistoricoDeCompras_AteAPrevia(benchmark::State& state) {
  loja();
  const TabelasHistoricoVida t = TabelasHistoricoDaMaquina(SessaoDoPrograma());
  const QDate de(2025, 7, 1), ate(2026, 6, 30);
  for (auto _ : state) {
    const TotaisHistoricoVida tot = MontaHistoricoVida(SessaoDoPrograma(), t, QStringLiteral("CLIENTE BENCH"), de, ate);
    TRelVidaCliente rel(SessaoDoPrograma(), t, tot, QStringLiteral("LOJA"),
                        SubtituloHistoricoVida(QStringLiteral("CLIENTE BENCH"), de, ate));
    benchmark::DoNotOptimize(rel.Relatorio->Prepare());
  }
}

}  // namespace

BENCHMARK(BM_HistoricoDeCompras_2milDocumentos)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoricoDeCompras_AteAPrevia)->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
