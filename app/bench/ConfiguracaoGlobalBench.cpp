// Where a supervisor waits on the settings and companies: opening
// "Configuração Global", its Save with a change in every single-row table, and
// a company rename carried through a shop of 100,000 products and 500,000 sale
// items. Built, not run by CTest. Run it with the test server started
// (scripts/testdb.sh start <folder>) and KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/ConfiguracaoGlobal.h"
#include "app/ConfiguracaoGlobalRegras.h"
#include "app/TabEmpRegras.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// One shop database for every benchmark of the run.
kvtest::Partida& Loja() {
  // The lambda runs on the first call only, and each benchmark calls Loja() before its timed loop,
  // so making the database stays out of the measured times. The login and the module name are
  // process-wide, so setting them here serves every later benchmark.
  static std::unique_ptr<kvtest::Partida> p = [] {
    auto q = std::make_unique<kvtest::Partida>();
    if (!q->iniciaDoModelo()) return std::unique_ptr<kvtest::Partida>();
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
    return q;
  }();
  return *p;
}

// The form is built, shown, closed and destroyed inside the loop, so one iteration is a whole
// opening from nothing.
void AbreConfiguracaoGlobal(benchmark::State& estado) {
  kvtest::Partida& p = Loja();
  for (auto _ : estado) {
    TConfiguracaoGlobal f;
    f.Show();
    f.Close();
  }
  (void)p;
}

// One form stays open through the run and only GravarConfigClick is timed; the four queries are
// put in edit mode and filled with the clock paused.
void SalvaConfiguracaoGlobal(benchmark::State& estado) {
  kvtest::Partida& p = Loja();
  TConfiguracaoGlobal f;
  f.Show();
  int n = 0;
  for (auto _ : estado) {
    estado.PauseTiming();
    // Within a run each Save gets a value different from the one before: "1", then "2".
    ++n;
    for (TZQuery* q : {&f.ConfigGeral, &f.ConfigVeltrane, &f.ConfigCalimo, &f.ConfigMaq}) q->Edit();
    f.ConfigGeral.FieldByName(QStringLiteral("cidadeempresa"))->SetAsString(QString::number(n));
    f.ConfigVeltrane.FieldByName(QStringLiteral("clienteextra1"))->SetAsString(QString::number(n));
    f.ConfigCalimo.FieldByName(QStringLiteral("cobcep"))->SetAsString(QString::number(n));
    f.ConfigMaq.FieldByName(QStringLiteral("titulocaixa"))->SetAsString(QString::number(n));
    p.roteiro.limpa();
    estado.ResumeTiming();
    f.GravarConfigClick(f.BtSalvar);
  }
  f.Close();
}

void RenomeiaEmpresa(benchmark::State& estado) {
  kvtest::Partida& p = Loja();
  // The library may call this function several times while it settles the number of iterations, so
  // the seeding is kept to the first call.
  static bool semeada = false;
  if (!semeada) {
    semeada = true;
    p.executa("delete from empresa");
    p.executa("insert into empresa (descricao,siglaestado,ativo) values ('LOJA','SP','S')");
    p.executa("delete from estoque");
    p.executa("delete from vendadet");
    p.executa(
        "insert into estoque (codigo,descricao,empresa) select seq,concat('Produto ',seq),'LOJA' from "
        "seq_1_to_100000");
    // Integer division puts five rows in one sale: seq 10 to 14 get numero 2.
    p.executa(
        "insert into vendadet (numero,codigo,precovenda,empresa) select seq div 5,seq mod 100000,1,'LOJA' from "
        "seq_1_to_500000");
  }
  // Static for the same reason as the flag: the tables keep the last name written, so the next
  // call must start from it.
  static QString antigo = QStringLiteral("LOJA");
  for (auto _ : estado) {
    const QString novo = antigo == u"LOJA" ? QStringLiteral("LOJA NOVA") : QStringLiteral("LOJA");
    GravaEmpresa(
        [&] {
          p.executa(QStringLiteral("update empresa set descricao='") + novo + QStringLiteral("' where descricao='") +
                    antigo + u'\'');
        },
        antigo, novo);
    antigo = novo;
  }
  // Counted after the loop, so it is not timed. A rename that left even one sale item under the
  // other name gives less than 500000 and fails the benchmark.
  if (p.valor(QStringLiteral("select count(*) from vendadet where empresa='") + antigo + u'\'') != u"500000")
    estado.SkipWithError("rename incomplete");
}

}  // namespace

BENCHMARK(AbreConfiguracaoGlobal)->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 10); });
BENCHMARK(SalvaConfiguracaoGlobal)->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 10); });
BENCHMARK(RenomeiaEmpresa)->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 4); });

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
