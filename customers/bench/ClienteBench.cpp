// The customer register where a clerk waits, on 200,000 customers: opening the
// listing, a search by trade-name prefix and by CPF, a filter of three criteria,
// and the rename of a customer with 50,000 sales.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call in milliseconds.
#include <benchmark/benchmark.h>

#include "customers/CadClienteRegras.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Customer 777 is the one the benchmarks lean on: it owns all 50,000 sales and has the CPF
// "777.777.000-00". SQL's lpad also cuts to three characters, so customers 7777 and 77777 share
// that CPF.
kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& p) {
    p.executa("delete from cliente");
    p.executa("insert into cliente (id_cliente,fantasia,nome,empresa,ativo,cidade,vendedor,cpf) "
              "select seq,concat('CLIENTE ',lpad(seq,6,'0')),concat('RAZAO ',seq),'LOJA','S',"
              "elt(1+seq%4,'SALVADOR','RECIFE','SAO PAULO','NATAL'),elt(1+seq%3,'ANA','BETO','CARLA'),"
              "concat(lpad(seq,3,'0'),'.',lpad(seq%1000,3,'0'),'.000-00') from seq_1_to_200000");
    p.executa("delete from venda");
    p.executa("insert into venda (cliente,tipo,numero) select 'CLIENTE 000777','1',concat('VN-',seq) "
              "from seq_1_to_50000");
  });
}

TZConnection* rede() { return &loja().amb.db().Rede; }

// The statement is composed once by the caller; only opening it and counting its rows is timed.
void abre(benchmark::State& state, const QString& sql) {
  for (auto _ : state) {
    TZQuery q(rede());
    AbreConsulta(&q, rede(), sql);
    benchmark::DoNotOptimize(q.RecordCount());
  }
}

void BM_AbreCadastro_200milClientes(benchmark::State& state) {
  // Called ahead of the loop so that filling the tables is not timed.
  loja();
  for (auto _ : state) {
    // The count belongs to the measured time, because the listing is composed from it; the
    // searches below pass 0 instead.
    const qint64 total = PegaValorSql("select count(recno) from cliente", rede()).toLongLong();
    TZQuery q(rede());
    AbreConsulta(&q, rede(), MontaListagemCliente({}, {}, "Fantasia", total).Sql);
    benchmark::DoNotOptimize(q.RecordCount());
  }
}

void BM_BuscaPrefixoFantasia(benchmark::State& state) {
  loja();
  FiltroCliente f;
  // As a prefix this fits customers 123400 to 123499, a hundred rows.
  f.Fantasia = "CLIENTE 1234";
  abre(state, MontaListagemCliente(MontaCondicaoCliente(f).Condicao, {}, "Fantasia", 0).Sql);
}

void BM_BuscaCpf(benchmark::State& state) {
  loja();
  for (auto _ : state) benchmark::DoNotOptimize(FantasiaPorDocumento("cpf", "777.777.000-00", rede()));
}

void BM_FiltroTresCriterios(benchmark::State& state) {
  loja();
  // City and seller repeat every 4 and every 3 customers, so RECIFE with BETO falls on one in
  // twelve: those whose number leaves 1 when divided by 12.
  FiltroCliente f;
  f.Fantasia = "CLIENTE 1";
  f.Cidade = "REC";
  f.Vendedor = "BETO";
  abre(state, MontaListagemCliente(MontaCondicaoCliente(f).Condicao, {}, "Fantasia", 0).Sql);
}

void BM_Renomeia_50milVendas(benchmark::State& state) {
  loja();
  // Each turn renames back what the one before renamed, so there is always a customer with the old
  // name to find.
  bool ida = true;
  for (auto _ : state) {
    const QString a = ida ? "CLIENTE 000777" : "CLIENTE 000777 B";
    const QString b = ida ? "CLIENTE 000777 B" : "CLIENTE 000777";
    RenomeiaCliente(a, b, {}, rede());
    ida = !ida;
  }
}

}  // namespace

BENCHMARK(BM_AbreCadastro_200milClientes)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscaPrefixoFantasia)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscaCpf)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltroTresCriterios)->Iterations(10)->Unit(benchmark::kMillisecond);
// The number of iterations must stay even, so that the customer ends with its first name and the
// data is as it was.
BENCHMARK(BM_Renomeia_50milVendas)->Iterations(4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
