// The supplier and potential-customer registers where a clerk waits: opening the
// supplier list on 50,000 suppliers, a three-criteria filter, renaming a supplier
// named by 100,000 document rows, and the prospect list on 200,000 prospects.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call in milliseconds.
#include <benchmark/benchmark.h>

#include "app/core/FrmVariaveis.h"
#include "customers/CadFornecedorRegras.h"
#include "customers/MalaDirRegras.h"
#include "customers/MktCliPotRegras.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida& lojaFornec() {
  return kvbench::Loja([](kvtest::Partida& p) {
    p.executa("delete from fornec");
    // The seq tables are MariaDB's sequence engine. Supplier 777, which the rename takes, gets the
    // name 'FORNEC 000777', type 'BOM' (1+777%3 = 1) and city 'RECIFE' (1+777%4 = 2). Type BOM and
    // city RECIFE meet where seq%12 is 9.
    p.executa("insert into fornec (id_fornecedor,fantasia,nome,empresa,tipocli,cidade,uf) "
              "select seq,concat('FORNEC ',lpad(seq,6,'0')),concat('RAZAO ',seq),'LOJA',"
              "elt(1+seq%3,'BOM','OTIMO','RUIM'),elt(1+seq%4,'SALVADOR','RECIFE','SAO PAULO','NATAL'),'BA' "
              "from seq_1_to_50000");
    p.executa("delete from venda");
    // All 100,000 documents name supplier 777, so renaming that one row concerns every document
    // seeded here.
    p.executa("insert into venda (cliente,tipo,numero) select 'FORNEC 000777','2',concat('CP-',seq) "
              "from seq_1_to_100000");
    p.executa("delete from clipot");
    // Inclusion times are one minute apart, so ordering the prospects by Inclusao meets no ties.
    p.executa("insert into clipot (id_cliente,fantasia,nome,empresa,inclusao,vendedor) "
              "select seq,concat('PROSPECT ',lpad(seq,6,'0')),concat('RAZAO ',seq),'LOJA',"
              "date_add('2020-01-01',interval seq minute),elt(1+seq%3,'ANA','BETO','CARLA') from seq_1_to_200000");
  });
}

TZConnection* redeFornec() { return &lojaFornec().amb.db().Rede; }

void abreFornec(benchmark::State& state, const QString& sql) {
  // The SQL text arrives ready made, so each pass times a new query object, the open and the row
  // count, not the building of the statement.
  for (auto _ : state) {
    TZQuery q(redeFornec());
    AbreConsulta(&q, redeFornec(), sql);
    benchmark::DoNotOptimize(q.RecordCount());
  }
}

void BM_AbreFornecedores_50mil(benchmark::State& state) {
  lojaFornec();
  abreFornec(state, SqlListaFornecedor(QString(), "Fantasia", false));
}

void BM_FiltroFornecedorTresCriterios(benchmark::State& state) {
  lojaFornec();
  FiltroFornecedor f;
  f.Nome = "FORNEC 01";
  f.TipoCliente = "BOM";
  f.Cidade = "REC";
  abreFornec(state, SqlListaFornecedor(MontaCondicaoFornecedor(f).Condicao, "Fantasia", false));
}

void BM_RenomeiaFornecedor_100milDocumentos(benchmark::State& state) {
  lojaFornec();
  // The name goes back and forth: pass 1 writes "FORNEC 000777 B", pass 2 restores "FORNEC
  // 000777". Each pass therefore has a real change to store.
  bool ida = true;
  TZQuery f(redeFornec());
  for (auto _ : state) {
    // The row is read again in each pass because the previous one changed the stored name.
    AbreConsulta(&f, redeFornec(), "select * from fornec where id_fornecedor=777");
    f.Edit();
    f.FieldByName("fantasia")->SetAsString(ida ? "FORNEC 000777 B" : "FORNEC 000777");
    const ResultadoGravacaoFornecedor r = GravaFornecedor(ApelidoLogado, &f, false);
    if (!r.Renomeado) state.SkipWithError("nothing renamed");
    // Leaves the edit state before the next pass opens the same dataset again.
    f.Cancel();
    ida = !ida;
  }
}

void BM_ListaProspects_200mil(benchmark::State& state) {
  lojaFornec();
  for (auto _ : state) {
    const ListaCliPot l = SqlListaCliPot(QString(), "Inclusao", true);
    TZQuery q(redeFornec());
    AbreConsulta(&q, redeFornec(), l.Sql);
    // Both statements count towards the time: the list itself and its separate count.
    benchmark::DoNotOptimize(PegaValorSql(l.SqlContagem, redeFornec()));
  }
}

void BM_EtiquetasDezMil(benchmark::State& state) {
  QStringList textos;
  // QString::arg fills both %1 marks, so label 7 reads CLIENTE 7 and RUA 7. The texts are built
  // before the loop, and only their arrangement in three columns is timed.
  for (int i = 0; i < 10000; ++i) textos << QString("CLIENTE %1\rRUA %1\rBAIRRO\rCep:40000-000 SALVADOR - BA").arg(i);
  for (auto _ : state) benchmark::DoNotOptimize(LinhasDeEtiquetas(textos, 3).size());
}

}  // namespace

BENCHMARK(BM_AbreFornecedores_50mil)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltroFornecedorTresCriterios)->Iterations(10)->Unit(benchmark::kMillisecond);
// An even number of passes ends on the name the seeded documents started with.
BENCHMARK(BM_RenomeiaFornecedor_100milDocumentos)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaProspects_200mil)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EtiquetasDezMil)->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
