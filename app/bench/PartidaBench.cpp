// A later start of the program with nothing changed: from the start of a new
// process to its main form shown (the start-up maintenance done), headless, on the
// test server. The benchmark runs itself as that process: with "--partida <folder>"
// it is the program (the version box answered by the dialog script), and tells the
// parent when its main form is up. The first start, not measured, makes the
// schema and creates the first user as a shop does: the first-access notice
// answered, a name and a password typed in the "Primeira Senha" frame.
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "app/FrSenhaEn.h"
#include "app/Menu.h"
#include "app/Partida.h"
#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"
#include "tests/support/KvTestDb.h"
#include "platform/gui/KvEstilo.h"

namespace {

const char* const MarcaMenu = "MenuPrincipal";
const QString NomeBanco = QStringLiteral("kvpartidaapp");

// The first user of the shop, typed in the login frame as a person does.
void criaPrimeiroUsuario(TFrameSenhaEntrada* f) {
  f->ApelidoAcesso->setEditText(QStringLiteral("GERENTE"));
  f->SenhaAcesso->setText(QStringLiteral("partida1"));
  for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(t, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(f->SenhaAcesso, &e);
  }
}

// The program in this process: the start-up in the folder and its main form
// shown; on the first start, the first user created.
int programa(int argc, char** argv, const char* pasta, bool primeira) {
  QApplication app(argc, argv);
  kv::InstalaEstiloDoPrograma();  // as the program's start
  QApplication::setApplicationName(QStringLiteral("Frente de Caixa"));
  InstalaTelasDoPrograma();
  kv::teste::RoteiroDialogos roteiro;
  TPartidaKelvor partida(QString::fromLocal8Bit(pasta));
  partida.Executa();
  partida.MenuPrincipal()->Show();
  TFrameSenhaEntrada* senha = partida.MenuPrincipal()->FrameSenha();
  if (!senha) return 1;
  if (primeira) {
    if (senha->Caption() != u" Primeira Senha") return 3;
    criaPrimeiroUsuario(senha);
    if (ApelidoLogado != u"GERENTE") return 4;
  }
  std::printf("%s\n", MarcaMenu);
  std::fflush(stdout);
  // Anything shown besides the version box (on the first start, the
  // first-access notice instead) is a start that changed something; a later
  // start that asks for a first password again lost its user.
  const auto& m = roteiro.mensagens();
  const bool primeiroAcesso = m.size() == 1 && m.front().texto.contains(QStringLiteral("primeiro acesso"));
  const bool soAviso = primeira ? primeiroAcesso : m.size() <= 1 && !primeiroAcesso;
  return soAviso && roteiro.janelas().isEmpty() ? 0 : 2;
}

// A program folder pointing this machine's server at the test server.
class Ambiente {
public:
  Ambiente() : servidor_(kvtest::servidor()) {
    if (servidor_.port == 0) {
      std::fprintf(stderr, "test database server is not running (KV_TESTDB_INFO)\n");
      std::exit(1);
    }
    pasta_ = raiz_.path() + u'/' + NomeBanco;
    QDir().mkpath(pasta_);
    DefinePastaPrograma(pasta_);
    escreve(QStringLiteral("kelvor.ini"), {QStringLiteral("LOCAL IP"), QStringLiteral("PORTA=%1").arg(servidor_.port)});
    escreve(QStringLiteral("kvsql.ini"),
            {QStringLiteral("senha:") + ProtegeTexto(servidor_.password, ArquivoChaveCredenciais()),
             QStringLiteral("usuario:") + ProtegeTexto(servidor_.user, ArquivoChaveCredenciais())});
    escreve(QStringLiteral("impressoras.ini"), {QStringLiteral("ARQUIVO PDF=arquivo:impressao/relatorio.pdf")});
    apagaBancos();
  }
  ~Ambiente() { apagaBancos(); }

  // A start of the program; the time from the process's start to its main form,
  // in seconds (negative when it did not get there).
  double partida(bool primeira = false) const {
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer relogio;
    relogio.start();
    QStringList argumentos{QStringLiteral("--partida"), pasta_};
    if (primeira) argumentos << QStringLiteral("--primeira");
    p.start(QCoreApplication::applicationFilePath(), argumentos);
    double segundos = -1;
    while (p.waitForReadyRead(600000)) {
      if (p.readAll().contains(MarcaMenu)) {
        segundos = relogio.nsecsElapsed() / 1e9;
        break;
      }
    }
    p.waitForFinished(600000);
    if (p.exitCode() != 0) std::fprintf(stderr, "a partida terminou com o código %d\n", p.exitCode());
    return p.exitCode() == 0 ? segundos : -1;
  }

private:
  void apagaBancos() const {
    st_mysql* c = kvtest::conectaServidor();
    for (const QString& b : QStringList{NomeBanco, NomeBanco + QStringLiteral("tmp")})
      kvtest::executaSql(c, QStringLiteral("drop database if exists ") + b);
    if (c) mysql_close(c);
  }
  void escreve(const QString& nome, const QStringList& linhas) const {
    QFile f(pasta_ + u'/' + nome);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write((linhas.join(u'\n') + u'\n').toUtf8());
  }

  kvtest::ServidorTeste servidor_;
  QTemporaryDir raiz_;
  QString pasta_;
};

void BM_PartidaSemMudancas(benchmark::State& state) {
  static Ambiente a;
  // The first start makes the schema and the first user; it is not measured.
  static const double primeira = a.partida(true);
  if (primeira < 0) {
    state.SkipWithError("the first start did not reach its main form");
    return;
  }
  for (auto _ : state) {
    const double segundos = a.partida();
    if (segundos < 0) {
      state.SkipWithError("the program did not reach its main form unchanged");
      break;
    }
    state.SetIterationTime(segundos);
  }
}
BENCHMARK(BM_PartidaSemMudancas)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--partida") == 0)
    return programa(argc, argv, argv[2], argc == 4 && std::strcmp(argv[3], "--primeira") == 0);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
