// The login of a user who holds every right, from Enter in the password to the
// module list: the check of the password, the rights rows read into the rights
// list, the settings, the login record and the module list with its menus.
// Built, not run by CTest. Run it with the test server started
// (scripts/testdb.sh start <folder>) and KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

#include "app/FrSenhaEn.h"
#include "app/FrSubMenu.h"
#include "app/Menu.h"
#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "tests/support/KvPartidaTeste.h"
#include "platform/gui/KvEstilo.h"
#include "tests/support/KvDireitosTeste.h"

namespace {

void LoginComTodosOsDireitos(benchmark::State& estado) {
  kvtest::Partida p;
  if (!p.iniciaDoModelo()) {
    estado.SkipWithError("schema not made");
    return;
  }
  DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  p.executa("delete from vendedor");
  p.executa("delete from vensenblob");
  TMenuPrincipal m;
  m.Show();
  // The first login makes the supervisor with every right.
  m.FrameSenha()->ApelidoAcesso->setEditText(QStringLiteral("ANA"));
  m.FrameSenha()->SenhaAcesso->setText(QStringLiteral("segredo1"));
  m.FrameSenha()->EntradaSenhaSiga();
  for (auto _ : estado) {
    estado.PauseTiming();
    m.EntradaSenha();
    m.FrameSenha()->ApelidoAcesso->setEditText(QStringLiteral("ANA"));
    m.FrameSenha()->SenhaAcesso->setText(QStringLiteral("segredo1"));
    estado.ResumeTiming();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(m.FrameSenha()->SenhaAcesso, &enter);
    if (m.MenuErp->count() == 0 || kvtest::DireitosDoLogado().size() < 1800) estado.SkipWithError("login failed");
  }
  estado.counters["direitos"] = double(kvtest::DireitosDoLogado().size());
}
BENCHMARK(LoginComTodosOsDireitos)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kv::InstalaEstiloDoPrograma();  // as the program's start
  kv::teste::RoteiroDialogos roteiro;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
