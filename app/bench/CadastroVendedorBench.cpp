// Where a supervisor waits in the employees and sellers register: opening it on
// 2,000 people, building the rights tree of the largest module for a user with
// every right, and copying a whole rights profile. Built, not run by CTest. Run it
// with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include "app/CadastroVendedor.h"
#include "app/CadastroVendedorRegras.h"
#include "app/core/FrmVariaveis.h"
#include "common/DireitosUsuario.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvDireitosTeste.h"

namespace {

// 2,000 people, the first two users with every right.
void prepara(kvtest::Partida& p) {
  kv::teste::semEsperasAleatorias(true);
  // Both tables start empty, so the list holds exactly the 2,000 people that AbreCadastro2000
  // expects.
  p.executa("delete from vendedor");
  p.executa("delete from vensenblob");
  QStringList linhas;
  // The salary cycles through seven values from 1000 to 1600: person 1 gets 1100, person 7 gets
  // 1000. One insert carries all the rows, which keeps the preparation short.
  for (int i = 1; i <= 2000; ++i)
    linhas << QStringLiteral("('Loja','Pessoa %1','P%1','M','VENDEDOR',%1,%2)").arg(i).arg(1000 + i % 7 * 100);
  p.executa(QStringLiteral("insert into vendedor (empresa,nome,apelido,sexo,tipo,id_vendedor,salario) values ") +
            linhas.join(u','));
  // P1 and P2 are the people with id_vendedor 1 and 2, the ids used by the benchmarks below.
  AtivaPrimeiroAcesso(SessaoDoPrograma().Rede, QStringLiteral("P1"), QStringLiteral("T"));
  AtivaPrimeiroAcesso(SessaoDoPrograma().Rede, QStringLiteral("P2"), QStringLiteral("T"));
}

kvtest::Partida& loja() {
  kvtest::Partida& p = kvbench::Loja(prepara);
  // Set on each call, so every benchmark starts with the same rights for the logged user.
  kvtest::DireitosDoLogado() = {"vendedorver", "utilitariodireitos", "vendedorincluir", "vendedoralterar"};
  return p;
}

void AbreCadastro2000(benchmark::State& estado) {
  loja();
  for (auto _ : estado) {
    auto* c = new TCadastroVendedor();
    c->EditarFuncionario(QString(), nullptr, QString());
    if (c->Vendedor.RecordCount() != 2000) estado.SkipWithError("list incomplete");
    // Only opening is timed. No event loop runs between iterations, so forms waiting for deferred
    // deletion are destroyed here by hand instead of piling up.
    estado.PauseTiming();
    c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    estado.ResumeTiming();
  }
}
BENCHMARK(AbreCadastro2000)->Unit(benchmark::kMillisecond)->Iterations(10);

void ArvoreMaiorModulo(benchmark::State& estado) {
  kvtest::Partida& p = loja();
  // The largest module is the one with the most rights rows for person 1.
  const QString modulo = p.valor(QStringLiteral(
      "select principal from vensenblob where id_vendedor=1 group by principal order by count(*) desc limit 1"));
  auto* c = new TCadastroVendedor();
  c->EditarFuncionario(QString(), nullptr, QString());
  // The tree is built for the current person, so the list must stand on person 1 before the loop.
  c->Vendedor.Locate(QStringLiteral("id_vendedor"), 1);
  c->PgVendedor->setCurrentWidget(c->PgDireitos);
  QListWidgetItem* item = nullptr;
  // The list's text is translated to the catalogue's name before comparing, since the two may
  // differ.
  for (int i = 0; i < c->LstModulos->count(); ++i)
    if (ModuloDoCatalogo(c->LstModulos->item(i)->text(), {modulo}) == modulo) item = c->LstModulos->item(i);
  if (!item) {
    estado.SkipWithError("module not on the list");
    return;
  }
  c->LstModulos->setCurrentItem(item);
  // The form is open and the module selected beforehand, so the time covers MontaArvore alone.
  for (auto _ : estado) c->MontaArvore();
  // Reports how many rights the module has, so a change in time can be told from a change in size.
  estado.counters["folhas"] = double(p.valor(QStringLiteral("select count(*) from vensenblob where id_vendedor=1 and principal=") +
                                             EntreAspas(modulo)).toInt());
  c->Close();
}
BENCHMARK(ArvoreMaiorModulo)->Unit(benchmark::kMillisecond)->Iterations(20);

void CopiaPerfilCompleto(benchmark::State& estado) {
  kvtest::Partida& p = loja();
  // Person 2 already holds rights, so each pass measures copying over an existing profile, not
  // filling an empty one.
  for (auto _ : estado)
    if (!CopiaPerfilDireitos(QStringLiteral("2"), QStringLiteral("P1"), &KvDb->Rede)) estado.SkipWithError("copy refused");
  estado.counters["direitos"] = double(p.valor(QStringLiteral("select count(*) from vensenblob where id_vendedor=2")).toInt());
}
BENCHMARK(CopiaPerfilCompleto)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
