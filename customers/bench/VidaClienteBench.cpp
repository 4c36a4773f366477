// The customer account centre where a cashier waits: a keystroke of the
// as-you-type trade-name search on 200,000 customers (p50/p95 over the runs),
// Enter on a customer with 2,000 open instalments until the account is read
// (the instalment list and the header figures), and the credit-limit check of a
// customer with 5,000 receivables, which runs at every item posted.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call in milliseconds.
#include <benchmark/benchmark.h>

#include <QDate>

#include "common/SessaoPrograma.h"
#include "customers/VidaClienteRegras.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "finance/UntFuncoesFinanceiro.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida& lojaVida() {
  return kvbench::Loja([](kvtest::Partida& p) {
    p.executa("delete from cliente");
    p.executa("insert into cliente (id_cliente,fantasia,nome,empresa,ativo,limitecredito) "
              "select seq,concat('CLIENTE ',lpad(seq,6,'0')),concat('RAZAO ',seq),'LOJA','S',"
              "if(seq=777,1000000,0) from seq_1_to_200000");
    p.executa("delete from recpag");
    p.executa("insert into recpag (cliente,tipo,documento,datavencimento,valorprevisto,formapagamento,empresa) "
              "select 'CLIENTE 000777',2,concat('VN-',seq,'-F01'),'2026-01-01' + interval (seq % 400) day,"
              "10 + seq % 90,'BOLETO','LOJA' from seq_1_to_2000");
    p.executa("insert into recpag (cliente,tipo,documento,datavencimento,valorprevisto,formapagamento,empresa) "
              "select 'CLIENTE 000888',if(seq % 10 = 0,8,2),concat('VL-',seq,'-F01'),'2026-01-01',"
              "25,'BOLETO','LOJA' from seq_1_to_5000");
    p.executa("update cliente set limitecredito=1000000 where fantasia='CLIENTE 000888'");
  });
}

TZConnection* redeVida() { return &lojaVida().amb.db().Rede; }

const ModoVida& modoVida() {
  static const ModoVida m =
      ModoVidaCliente(QStringLiteral("NAO"), QString(), QStringLiteral("LOJA"), QString(), QString(), false, false);
  return m;
}

// One keystroke: "CLIENTE 1", "CLIENTE 12", ... the pattern grows as typed.
void BM_DigitacaoNome_200milClientes(benchmark::State& state) {
  lojaVida();
  const QString digitado = QStringLiteral("CLIENTE 123456");
  int i = 0;
  for (auto _ : state) {
    const QString texto = digitado.left(9 + (i++ % 6));
    TZQuery q(redeVida());
    AbreConsulta(&q, redeVida(), SqlDigitacaoVida(CaixaVida::Nome, modoVida(), texto));
    benchmark::DoNotOptimize(q.RecordCount());
  }
}

void BM_EnterContaCom2milParcelas(benchmark::State& state) {
  lojaVida();
  const QString f = QStringLiteral("CLIENTE 000777");
  for (auto _ : state) {
    TZQuery c(redeVida());
    AbreConsulta(&c, redeVida(), SqlExatoVida(modoVida(), QStringLiteral("Fantasia"), f));
    TZQuery r(redeVida());
    AbreConsulta(&r, redeVida(), SqlParcelasVida(modoVida(), f, QString(), QDate(2026, 6, 15)));
    benchmark::DoNotOptimize(r.RecordCount());
    benchmark::DoNotOptimize(AnalisaCreditoVida(SessaoDoPrograma().Rede, f, QString(), 1000000).Corrigido);
  }
}

void BM_VerificaLimite_5milReceber(benchmark::State& state) {
  lojaVida();
  for (auto _ : state)
    benchmark::DoNotOptimize(VerificaLimiteCredito(SessaoDoPrograma(), QStringLiteral("CLIENTE 000888"), QString(), 10));
}

}  // namespace

BENCHMARK(BM_DigitacaoNome_200milClientes)
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 60); });
BENCHMARK(BM_EnterContaCom2milParcelas)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerificaLimite_5milReceber)->Iterations(50)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
