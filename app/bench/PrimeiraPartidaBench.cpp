// A shop's first start of the program on a new machine, headless: from "Gravar"
// in the location dialog (this machine alone) to the main form asking for the
// first password, with the program laying out and starting its own server (a
// free loopback port, its data in a new program folder) and structuring the new
// database. Each repetition is a new process on a new folder; its server is
// stopped at the end. With KV_PARTIDA_ETAPAS set each repetition also prints when
// each window or caption of the start showed, from "Gravar".
// Built, not run by CTest; it needs MariaDB's server programs and no test server.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "app/FrSenhaEn.h"
#include "app/Menu.h"
#include "app/Partida.h"
#include "db/KvServidorLocal.h"
#include "db/gui/KvMySql.h"
#include "db/tests/PortaTeste.h"
#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvEstilo.h"

namespace {

const char* const MarcaGravar = "GRAVAR";
const char* const MarcaMenu = "MENU";

// Prints, from "Gravar" on, each window shown and each caption it takes.
class Etapas : public QObject {
public:
  explicit Etapas(const QElapsedTimer& Relogio) : relogio_(Relogio) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~Etapas() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && w->isWindow() && relogio_.isValid() &&
        (e->type() == QEvent::Show || e->type() == QEvent::WindowTitleChange) && w->isVisible() &&
        w->windowTitle() != ultimo_) {
      ultimo_ = w->windowTitle();
      std::fprintf(stderr, "  %7.0f ms  %s\n", relogio_.nsecsElapsed() / 1e6, qPrintable(ultimo_));
    }
    return false;
  }

private:
  const QElapsedTimer& relogio_;
  QString ultimo_;
};

// The program in this process, on a new folder: the location dialog answered with
// this machine alone at a free port, then the start up to the first password.
int programa(int argc, char** argv, const char* pasta) {
  QApplication app(argc, argv);
  kv::InstalaEstiloDoPrograma();  // as the program's start
  QApplication::setApplicationName(QStringLiteral("Frente de Caixa"));
  InstalaTelasDoPrograma();
  QElapsedTimer relogio;
  std::unique_ptr<Etapas> etapas;
  if (qEnvironmentVariableIsSet("KV_PARTIDA_ETAPAS")) etapas = std::make_unique<Etapas>(relogio);
  const QString folder = QString::fromLocal8Bit(pasta);
  const int porta = kvtest::portaLivre();
  kv::teste::RoteiroDialogos roteiro;
  roteiro.janela({kv::teste::comoJanela<TConfiguracaoMySql>([&](TConfiguracaoMySql*) {
                    QFile ini(folder + QStringLiteral("/kelvor.ini"));
                    if (ini.open(QIODevice::WriteOnly)) ini.write(QByteArray("\nPORTA=") + QByteArray::number(porta) + '\n');
                    std::printf("%s\n", MarcaGravar);
                    std::fflush(stdout);
                    relogio.start();
                  }),
                  kv::teste::pressiona(QStringLiteral("GravarRede"))});
  int codigo = 0;
  {
    TPartidaKelvor partida(folder);
    partida.Executa();
    partida.MenuPrincipal()->Show();
    TFrameSenhaEntrada* senha = partida.MenuPrincipal()->FrameSenha();
    if (!senha || senha->Caption() != u" Primeira Senha") codigo = 3;
    std::printf("%s\n", MarcaMenu);
    std::fflush(stdout);
    if (etapas)
      for (const QString& t : roteiro.textos()) std::fprintf(stderr, "  mensagem: %s\n", qPrintable(t.left(200)));
  }
  if (!ParaServidorLocal()) codigo = 4;
  return codigo;
}

// One first start in a new folder; the time from "Gravar" to the main form, in
// seconds (negative when it did not get there).
double primeiraPartida() {
  QTemporaryDir raiz;
  const QString pasta = raiz.path() + QStringLiteral("/kelvorbench");
  QDir().mkpath(pasta);
  QFile f(pasta + QStringLiteral("/impressoras.ini"));
  if (f.open(QIODevice::WriteOnly)) f.write("ARQUIVO PDF=arquivo:impressao/relatorio.pdf\n");
  f.close();
  QProcess p;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(ambiente);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--primeira"), pasta});
  QElapsedTimer relogio;
  QByteArray saida;
  double segundos = -1;
  while (segundos < 0 && p.waitForReadyRead(600000)) {
    saida += p.readAll();
    if (!relogio.isValid() && saida.contains(MarcaGravar)) relogio.start();
    if (relogio.isValid() && saida.contains(MarcaMenu)) segundos = relogio.nsecsElapsed() / 1e9;
  }
  p.waitForFinished(600000);
  if (p.exitCode() != 0) std::fprintf(stderr, "a partida terminou com o código %d\n", p.exitCode());
  return p.exitCode() == 0 ? segundos : -1;
}

void BM_PrimeiraPartida(benchmark::State& state) {
  for (auto _ : state) {
    const double segundos = primeiraPartida();
    if (segundos < 0) {
      state.SkipWithError("the first start did not reach its main form");
      break;
    }
    state.SetIterationTime(segundos);
  }
}
BENCHMARK(BM_PrimeiraPartida)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--primeira") == 0) return programa(argc, argv, argv[2]);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
