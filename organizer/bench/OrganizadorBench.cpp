// The organizer where a user waits, on 50,000 activities with 200,000 progress
// entries in 10 sectors and 50 responsibles: the sub-menu's opening until the tree
// is shown (the user's own activities), a filter by follower and state, and the
// choice of an activity until its pages and entries are shown.
//
// Run with a durable test server (scripts/testdb.sh durable <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per operation in milliseconds.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "organizer/gui/OvGestaoAtividade.h"
#include "organizer/gui/OvMenuOrvanta.h"
#include "tests/support/KvBench.h"

namespace {

// The order matters: the entries in andamat are selected from atendcli, so the activities must be
// stored first.
void preparaOrganizador(kvtest::Partida& p) {
  for (const char* t : {"atendcli", "andamat", "vendedor"})
    p.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
  p.executa("insert into vendedor (apelido,setor,direitosenha,tipousuario) select concat('U',seq),"
            "concat('SETOR',seq mod 10),'x','' from seq_0_to_49");
  // Row 57 belongs to SETOR7 with U7 responsible and U14 attending. The sector repeats the one
  // given to that user above, and each of the 50 responsibles gets 1,000 activities. One activity
  // in three has an end, two days after its start.
  p.executa("insert into atendcli (numero,setor,responsavel,atendente,cliente,inicio,prazoconclusao,fim,privado,"
            "problema,cobradocalimo) select concat('AT-',lpad(seq,8,'0'),'/a0'),concat('SETOR',(seq mod 50) mod 10),"
            "concat('U',seq mod 50),concat('U',(seq+7) mod 50),concat('CLIENTE ',seq mod 3000),"
            "'2024-01-01' + interval seq*20 minute,'2024-01-01' + interval seq*20 minute + interval 5 day,"
            "if(seq mod 3=0,'2024-01-01' + interval seq*20 minute + interval 2 day,null),if(seq mod 17=0,'T','F'),"
            "'Conferir o equipamento',1 from seq_1_to_50000");
  // Four entries each: the creator's, the responsible's and two followers'.
  p.executa("insert into andamat (numero,atendente,inicio,lido,ciente,fim,andamento) select numero,atendente,inicio,"
            "inicio,inicio,inicio,'<- Criador -> ' from atendcli");
  // The responsible's entry is read on even recnos only, so that the tree and the filter meet both
  // states.
  p.executa("insert into andamat (numero,atendente,inicio,lido,andamento) select numero,responsavel,inicio,"
            "if(recno mod 2=0,inicio,null),'<- Responsável Atenção -> ' from atendcli");
  // The join doubles the activities: recno 100 gets the followers U11 and U22, neither with a read
  // mark. With the two inserts above this makes exactly four entries per activity, the number
  // BM_EscolheAtividade checks.
  p.executa("insert into andamat (numero,atendente,inicio,andamento) select a.numero,concat('U',(a.recno+s.seq*11) "
            "mod 50),a.inicio,'<- Acompanhe -> ' from atendcli a join seq_1_to_2 s");
}

// U7 is one of the seeded users, and also the follower the filter benchmark asks for.
kvtest::Partida& lojaOrganizador() { return kvbench::Loja(preparaOrganizador, QStringLiteral("U7")); }

void BM_MenuAteArvore(benchmark::State& state) {
  lojaOrganizador();
  for (auto _ : state) {
    AbreOrganizadorDoUsuario();
    // Runs the events already pending, so that the work the opening leaves to the event loop is
    // timed too.
    QApplication::processEvents();
    state.PauseTiming();
    auto* f = qobject_cast<TOrvantaOrganizerGestaoAtividade*>(QApplication::activeWindow());
    if (!f || f->TreeAtividade->topLevelItemCount() != 1) state.SkipWithError("a árvore não apareceu");
    // Deleted with the clock paused, so that the next pass finds its own new window as the active
    // one.
    delete f;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuAteArvore)->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 10); });

void BM_FiltroPorAcompanhamentoESituacao(benchmark::State& state) {
  lojaOrganizador();
  AbreOrganizadorDoUsuario();
  auto* f = qobject_cast<TOrvantaOrganizerGestaoAtividade*>(QApplication::activeWindow());
  for (auto _ : state) {
    state.PauseTiming();
    // The same starting state is set up again before each pass with the clock paused; only the
    // confirmation and the events it causes are timed.
    f->FiltroOffClick(f->FiltroOff);
    f->FtAcompanhamento->setEditText(QStringLiteral("U7"));
    f->NaoVisto->setChecked(true);
    f->CkFiltrar50->setChecked(false);
    state.ResumeTiming();
    f->BtFiltroSigaClick(f->BtFiltroSiga);
    QApplication::processEvents();
  }
  // Takes the second word of the title, words being split at spaces, as the number of activities;
  // a word that is no number gives 0.
  state.counters["atividades"] = f->windowTitle().section(u' ', 1, 1).toDouble();
  delete f;
}
BENCHMARK(BM_FiltroPorAcompanhamentoESituacao)->Apply([](benchmark::internal::Benchmark* b) {
  kvbench::comPercentis(b, 10);
});

void BM_EscolheAtividade(benchmark::State& state) {
  lojaOrganizador();
  AbreOrganizadorDoUsuario();
  auto* f = qobject_cast<TOrvantaOrganizerGestaoAtividade*>(QApplication::activeWindow());
  QList<QTreeWidgetItem*> atividades;
  // Keeps the nodes whose text begins with the seeded activity prefix and leaves the grouping
  // nodes out.
  for (QTreeWidgetItemIterator it(f->TreeAtividade); *it; ++it)
    if ((*it)->text(0).startsWith(QStringLiteral("AT-"))) atividades << *it;
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Going back to the first top node makes the timed choice a real change of current item, even
    // when the same activity comes up twice running.
    f->TreeAtividade->setCurrentItem(f->TreeAtividade->topLevelItem(0));
    // Steps of 37 spread the choices over the tree: with 1,000 activities, the items 0, 37, 74 and
    // so on. The maximum avoids a division by zero on an empty list, where value() then gives
    // null.
    QTreeWidgetItem* escolhido = atividades.value((i++ * 37) % std::max<qsizetype>(1, atividades.size()));
    state.ResumeTiming();
    f->TreeAtividade->setCurrentItem(escolhido);
    QApplication::processEvents();
    state.PauseTiming();
    if (!f->PgEsquerdo->isVisible() || f->DbgAcompanhamento->rowCount() != 4)
      state.SkipWithError("as páginas da atividade não apareceram");
    state.ResumeTiming();
  }
  delete f;
}
BENCHMARK(BM_EscolheAtividade)->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 20); });

}  // namespace

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
