/*
 * Runs a private cupsd on loopback and stands in for the printer behind its queues, so a test can
 * read back the exact bytes that were printed. inicia comes first, because the queue commands need
 * the port it settles on. A queue then points at an OuvinteAppSocket port; its thread collects
 * each connection's bytes into a list guarded by a mutex, which aguarda polls from the test's
 * side. Both the command line tools and libcups are steered to the private server through
 * endereco.
 */
#include "pos/tests/KvCupsTeste.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace kvtest {

namespace {

// A socket listening on a free loopback port.
int escutaLoopback(int* porta) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return -1;
  int um = 1;
  ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free one; getsockname below reads back which. On success the
  // caller owns the descriptor; on failure *porta is left untouched.
  a.sin_port = 0;
  socklen_t n = sizeof a;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 8) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
    ::close(s);
    return -1;
  }
  *porta = ntohs(a.sin_port);
  return s;
}

// Tells whether something accepts connections on the port, by connecting and hanging up at once
// without sending a byte.
bool atende(int porta) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(porta));
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

// As root, cupsd runs its backends as the user lp, which must reach the spool
// through every folder above it.
bool lpAlcanca(const QString& pasta) {
  if (::geteuid() != 0) return true;
  QDir d(pasta);
  // One folder without the others' execute bit is enough to fail: with mode 0750 on a parent, lp
  // cannot pass even if the spool itself is 0755. A folder that stat cannot read is passed over,
  // so the path should exist before the call.
  do {
    struct stat st {};
    if (::stat(QFile::encodeName(d.absolutePath()).constData(), &st) == 0 && !(st.st_mode & S_IXOTH)) return false;
  } while (d.cdUp());
  return true;
}

}  // namespace

OuvinteAppSocket::OuvinteAppSocket() {
  escuta_ = escutaLoopback(&porta_);
  // Without a listening socket no thread starts and porta_ stays 0.
  if (escuta_ >= 0) fio_ = std::thread([this] { laco(); });
}

OuvinteAppSocket::~OuvinteAppSocket() {
  para_ = true;
  // The join comes before the close, so laco never polls a descriptor that is already closed. It
  // notices para_ within about one 100 ms poll.
  if (fio_.joinable()) fio_.join();
  if (escuta_ >= 0) ::close(escuta_);
}

void OuvinteAppSocket::laco() {
  while (!para_) {
    pollfd p{escuta_, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    // Connections are served one at a time; others wait in the listen backlog, which keeps the
    // jobs in order of acceptance.
    const int c = ::accept(escuta_, nullptr, nullptr);
    if (c < 0) continue;
    QByteArray dados;
    char buf[4096];
    // One job is what arrives until the printer's peer closes the connection.
    while (!para_) {
      pollfd q{c, POLLIN, 0};
      if (::poll(&q, 1, 100) <= 0) continue;
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      dados.append(buf, static_cast<qsizetype>(n));
    }
    ::close(c);
    std::lock_guard<std::mutex> g(m_);
    // A connection that closes without sending anything still counts, as an empty job.
    trabalhos_ << dados;
  }
}

QList<QByteArray> OuvinteAppSocket::trabalhos() const {
  std::lock_guard<std::mutex> g(m_);
  return trabalhos_;
}

// n is the total since the listener was created, not the number of new jobs: after two jobs,
// waiting for the next one takes n = 3.
bool OuvinteAppSocket::aguarda(int n, int limiteMs) const {
  QElapsedTimer t;
  t.start();
  while (trabalhos().size() < n) {
    if (t.elapsed() > limiteMs) return false;
    QThread::msleep(20);
  }
  return true;
}

ServidorCups::~ServidorCups() {
  if (cupsd_) {
    cupsd_->terminate();
    if (!cupsd_->waitForFinished(5000)) {
      cupsd_->kill();
      cupsd_->waitForFinished(2000);
    }
  }
  // Removed only after cupsd has ended, as it writes there while running. The empty check matters
  // because QDir of an empty path means the current directory.
  if (!pasta_.isEmpty()) QDir(pasta_).removeRecursively();
}

// Runs a CUPS tool to its end, for up to 20 s, against this server. erro may be null; otherwise it
// gets the command line, the tool's stderr and Qt's error text.
bool ServidorCups::roda(const QString& programa, const QStringList& argumentos, QString* erro) const {
  QString caminho = QStandardPaths::findExecutable(programa);
  if (caminho.isEmpty())
    caminho = QStandardPaths::findExecutable(programa, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Set for the child alone, so the tool talks to this server and not to the system's.
  env.insert(QStringLiteral("CUPS_SERVER"), endereco());
  p.setProcessEnvironment(env);
  p.start(caminho.isEmpty() ? programa : caminho, argumentos);
  if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    if (erro)
      *erro = programa + QLatin1Char(' ') + argumentos.join(QLatin1Char(' ')) + QStringLiteral(": ") +
              QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
    return false;
  }
  return true;
}

QString ServidorCups::endereco() const { return QStringLiteral("127.0.0.1:%1").arg(porta_); }

QString ServidorCups::log() const {
  QFile f(pasta_ + QStringLiteral("/logs/error_log"));
  // Only the last 4000 bytes, enough for a failure message; empty when the log cannot be opened.
  return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(4000)) : QString();
}

bool ServidorCups::inicia(const QString& Base, QString* motivo) {
  const QString cupsd = QStandardPaths::findExecutable(
      QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
  if (cupsd.isEmpty()) {
    *motivo = QStringLiteral("cupsd não está instalado (pacote cups-daemon)");
    return false;
  }
  // The process id keeps test programs running at the same time in separate folders.
  QString base = Base + QStringLiteral("/%1").arg(QCoreApplication::applicationPid());
  QDir().mkpath(base);
  if (!lpAlcanca(base)) {
    // The user lp cannot reach the build folder: the server lives in a
    // temporary folder instead.
    base = QDir::tempPath() + QStringLiteral("/kvcups-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(base);
  }
  pasta_ = QDir(base).absolutePath();
  for (const char* sub : {"spool/tmp", "cache", "state", "logs", "ppd"})
    QDir().mkpath(pasta_ + QLatin1Char('/') + QLatin1String(sub));
  const QString arquivos = pasta_ + QStringLiteral("/cups-files.conf");
  const QString config = pasta_ + QStringLiteral("/cupsd.conf");
  {
    QFile f(arquivos);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral(
                "ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                "StateDir %1/state\nAccessLog %1/logs/access_log\nErrorLog %1/logs/error_log\n"
                "PageLog %1/logs/page_log\nPrintcap %1/printcap\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n")
                .arg(pasta_)
                .toLocal8Bit());
  }
  // The free port is released before cupsd binds it, so another process can take it in between;
  // each new attempt picks another port.
  for (int tentativa = 0; tentativa < 5; ++tentativa) {
    int porta = 0;
    const int s = escutaLoopback(&porta);
    if (s < 0) continue;
    ::close(s);
    porta_ = porta;
    {
      QFile f(config);
      f.open(QIODevice::WriteOnly);
      // No authentication is asked for, since roda has no way to answer a password prompt from
      // lpadmin or cupsenable.
      f.write(QStringLiteral("Listen 127.0.0.1:%1\nLogLevel info\nBrowsing Off\nWebInterface No\n"
                             "DefaultAuthType None\nJobRetryInterval 1\nMaxJobs 0\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                  .arg(porta_)
                  .toLocal8Bit());
    }
    cupsd_ = std::make_unique<QProcess>();
    cupsd_->setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground as this QProcess's own child, so terminate and kill
    // reach the server itself.
    cupsd_->start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), config, QStringLiteral("-s"), arquivos});
    if (!cupsd_->waitForStarted(5000)) {
      *motivo = QStringLiteral("cupsd não iniciou: ") + cupsd_->errorString();
      cupsd_.reset();
      return false;
    }
    QElapsedTimer t;
    t.start();
    while (cupsd_->state() == QProcess::Running && !atende(porta_) && t.elapsed() < 15000) QThread::msleep(50);
    if (cupsd_->state() == QProcess::Running && atende(porta_)) {
      // The variable serves child processes and libcups' default lookup; cupsSetServer covers the
      // calling thread, since libcups keeps the server per thread.
      qputenv("CUPS_SERVER", endereco().toLatin1());
      cupsSetServer(endereco().toLatin1().constData());
      return true;
    }
    *motivo =
        QStringLiteral("cupsd não atendeu em %1: ").arg(endereco()) + QString::fromLocal8Bit(cupsd_->readAll()) + log();
    cupsd_->kill();
    cupsd_->waitForFinished(2000);
    cupsd_.reset();
  }
  return false;
}

bool ServidorCups::criaFilaBruta(const QString& fila, int porta, QString* erro) {
  return roda(
      QStringLiteral("lpadmin"),
      {QStringLiteral("-p"), fila, QStringLiteral("-E"), QStringLiteral("-v"),
       QStringLiteral("socket://127.0.0.1:%1/?waiteof=false").arg(porta), QStringLiteral("-m"), QStringLiteral("raw")},
      erro);
}

// The queue still accepts jobs while stopped; they wait in the spool and go out after retoma.
bool ServidorCups::para(const QString& fila, QString* erro) {
  return roda(QStringLiteral("cupsdisable"), {fila}, erro);
}

bool ServidorCups::retoma(const QString& fila, QString* erro) {
  return roda(QStringLiteral("cupsenable"), {fila}, erro);
}

}  // namespace kvtest
