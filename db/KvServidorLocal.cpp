#include "db/KvServidorLocal.h"
#include "platform/KvGravaArquivo.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>
#include <csignal>

#include "app/core/FrmVariaveis.h"
#include "common/core/KvCifra.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvTimer.h"

namespace {

// Where the system keeps the server's programs besides the search path (sbin is
// often not in an ordinary user's path).
const QStringList& pastasProgramas() {
  static const QStringList p{QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/usr/libexec"),
                             QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/bin")};
  return p;
}

QString achaPrograma(const QString& nome) {
  const QString r = QStandardPaths::findExecutable(nome);
  return !r.isEmpty() ? r : QStandardPaths::findExecutable(nome, pastasProgramas());
}

// A socket path must fit in 107 bytes.
constexpr int TamanhoMaximoSoquete = 100;

// The command line of a running process ("" when it does not run or is a zombie).
QStringList linhaDeComando(qint64 pid) {
  if (pid <= 0) return {};
  QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList r;
  for (const QByteArray& a : f.readAll().split('\0'))
    if (!a.isEmpty()) r << QString::fromLocal8Bit(a);
  return r;
}

// Whether the process runs and is the server of this data folder (a pid file
// left by a server that ended may name any process by now).
bool ehServidorDestaPasta(qint64 pid, const QString& dados) {
  return linhaDeComando(pid).contains(QStringLiteral("--datadir=") + dados);
}

// Whether a process runs (a zombie no longer does: where nobody reaps the ended
// processes they stay listed).
bool processoVivo(qint64 pid) {
  if (pid <= 0) return false;
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return false;
  // "pid (name) state ...": the state follows the last parenthesis.
  const QByteArray stat = f.readAll();
  const int fim = stat.lastIndexOf(')');
  const char estado = fim >= 0 && fim + 2 < stat.size() ? stat.at(fim + 2) : 'X';
  return estado != 'Z' && estado != 'X';
}

// Whether a program listens at the port of the loopback.
bool portaEmUso(int porta) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<quint16>(porta));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool emUso = ::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  if (!emUso && errno == EINPROGRESS) {
    pollfd p{s, POLLOUT, 0};
    if (::poll(&p, 1, 1000) == 1) {
      int erro = 0;
      socklen_t n = sizeof erro;
      emUso = ::getsockopt(s, SOL_SOCKET, SO_ERROR, &erro, &n) == 0 && erro == 0;
    }
  }
  ::close(s);
  return emUso;
}

// Lets the screens paint while a process runs; without an application object it
// simply blocks.
bool esperaFimProcesso(QProcess& p, int limiteMs) {
  if (!QCoreApplication::instance()) return p.waitForFinished(limiteMs);
  return kv::AguardaAte([&] { return p.state() == QProcess::NotRunning; }, limiteMs);
}

// The last lines of the error log from a position on that report errors.
QString errosDoLog(const QString& log, qint64 desde) {
  QFile f(log);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  if (desde > 0 && desde <= f.size()) f.seek(desde);
  QStringList erros;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString linha = in.readLine();
    if (linha.contains(QLatin1String("[ERROR]"))) erros << linha.trimmed();
  }
  return erros.mid(std::max<qsizetype>(0, erros.size() - 3)).join(QStringLiteral("\r\n"));
}

// The last lines of a text file.
QString finalDoArquivo(const QString& caminho, int linhas) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  QStringList l = QString::fromLocal8Bit(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  return l.mid(std::max<qsizetype>(0, l.size() - linhas)).join(QStringLiteral("\r\n"));
}

// How this machine's server answers root: it serves, nothing answers (yet), or it
// answers with a refusal (waiting longer does not help then).
enum class Resposta { Sim, Nao, Recusa };
Resposta respostaServidor(const TKvDb* Modulo, QString* erro) {
  TZConnection c;
  ApontaRootLocal(Modulo, c);
  c.SetConnectTimeout(2);
  try {
    c.Connect();
    return Resposta::Sim;
  } catch (const EDatabaseError& e) {
    if (erro) *erro = e.Message();
    return e.kind() == TDatabaseErrorKind::Other ? Resposta::Recusa : Resposta::Nao;
  }
}

ResultadoServidorLocal resultado(EstadoServidorLocal estado, const QString& detalhe = QString()) {
  ResultadoServidorLocal r;
  r.estado = estado;
  r.detalhe = detalhe;
  return r;
}

// Writes a file's or a folder's contents and its entry to the disk (fsync).
bool gravaNoDisco(const QString& caminho) {
  const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Writes every file and folder under a folder to the disk, the folder itself
// included: the writing of all of them is started first, so that the disk takes
// them together, and each is then waited for.
bool gravaArvoreNoDisco(const QString& pasta) {
  QStringList arquivos, pastas{pasta};
  QDirIterator it(pasta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QFileInfo f = it.fileInfo();
    if (f.isSymLink()) continue;
    (f.isDir() ? pastas : arquivos) << f.filePath();
  }
  for (const QString& a : arquivos) {
    const int fd = ::open(QFile::encodeName(a).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ::close(fd);
  }
  bool ok = true;
  for (const QString& a : arquivos) ok = gravaNoDisco(a) && ok;
  // The folders after their files, the deepest first.
  for (auto p = pastas.crbegin(); p != pastas.crend(); ++p) ok = gravaNoDisco(*p) && ok;
  return ok;
}

// The mark of a data folder being laid out (see ArgumentosAssentamento).
QString arquivoAssentamento(const CaminhosServidorLocal& c) { return c.pasta + QStringLiteral("/assentando"); }
bool emAssentamento(const CaminhosServidorLocal& c) { return QFileInfo::exists(arquivoAssentamento(c)); }

// The data folder this process laid out and has not sealed yet (empty: none).
QString& assentadaNestaExecucao() {
  static QString pasta;
  return pasta;
}

// Marks the data folder as being laid out, the mark on the disk before anything
// of the folder is written.
bool marcaAssentamento(const CaminhosServidorLocal& c, QString* Erro) {
  QDir().mkpath(c.pasta);
  QFile f(arquivoAssentamento(c));
  const bool ok =
      f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
      f.write("Pasta de dados em preparo: o MySql grava sem esperar o disco ate que ela seja selada.\n") > 0 &&
      f.flush() && ::fsync(f.handle()) == 0;
  if (!ok && Erro) *Erro = f.errorString();
  f.close();
  return ok && gravaNoDisco(c.pasta);
}

// The filled tables the program folder hands over to the program's database
// (AssentaTabelasPrograma): they leave the program folder once their copies are
// on the disk.
const QStringList& tabelasEntregues() {
  static const QStringList t{QStringLiteral("cidade"), QStringLiteral("pais")};
  return t;
}
const QStringList& extensoesTabela() {
  static const QStringList e{QStringLiteral(".frm"), QStringLiteral(".MYD"), QStringLiteral(".MYI")};
  return e;
}
QString origemTabela(const QString& arquivo) { return CaminhoPrograma(QStringLiteral("\\") + arquivo); }
void removeOrigensEntregues(const CaminhosServidorLocal& c) {
  const QString destino = c.dados + u'/' + NomeBancoPrograma();
  for (const QString& tabela : tabelasEntregues()) {
    bool ambas = true;
    for (const QString& e : extensoesTabela())
      ambas = ambas && QFileInfo::exists(origemTabela(tabela + e)) && QFileInfo::exists(destino + u'/' + tabela + e);
    if (ambas)
      for (const QString& e : extensoesTabela()) QFile::remove(origemTabela(tabela + e));
  }
}

// Ends the layout of a data folder whose server has ended cleanly, or whose
// server ended while this process (and so the machine) kept running: every file
// of the folder goes to the disk, then the mark goes.
bool selaDados(const CaminhosServidorLocal& c) {
  if (!gravaArvoreNoDisco(c.dados)) return false;
  removeOrigensEntregues(c);
  if (!QFile::remove(arquivoAssentamento(c))) return false;
  if (assentadaNestaExecucao() == c.dados) assentadaNestaExecucao().clear();
  return gravaNoDisco(c.pasta);
}

// The program's database and its work database exist on the server.
void criaBancosPrograma(const TKvDb* Modulo) {
  TZConnection c;
  ApontaRootLocal(Modulo, c);
  const QString banco = NomeBancoPrograma();
  for (const QString& nome : QStringList{banco, banco + QStringLiteral("tmp")})
    c.ExecuteDirect(QStringLiteral("create database if not exists `%1` character set utf8mb4").arg(nome));
}

}  // namespace

CaminhosServidorLocal CaminhosDoServidorLocal() {
  CaminhosServidorLocal c;
  c.pasta = CaminhoPrograma(QStringLiteral("\\mysql"));
  c.dados = c.pasta + QStringLiteral("/data");
  c.temporaria = c.pasta + QStringLiteral("/tmp");
  c.arquivos = c.pasta + QStringLiteral("/arquivos");
  c.pid = c.pasta + QStringLiteral("/mariadbd.pid");
  c.log = c.pasta + QStringLiteral("/mariadbd.log");
  c.logInstalacao = c.pasta + QStringLiteral("/instalacao.log");
  c.soquete = c.pasta + QStringLiteral("/mysql.sock");
  if (c.soquete.toLocal8Bit().size() > TamanhoMaximoSoquete) {
    // A folder of this user and data folder's own in the temporary folder, which
    // only this user may enter (PreparaPastaSoquete): nobody else can put a socket
    // of his own in its place.
    const QByteArray marca = QCryptographicHash::hash(c.dados.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    c.soquete = QDir::tempPath() + QStringLiteral("/kelvor-%1-").arg(::geteuid()) + QString::fromLatin1(marca) +
                QStringLiteral("/mysql.sock");
  }
  return c;
}

QString ProgramaServidorLocal() { return achaPrograma(QStringLiteral("mariadbd")); }

QString ProgramaInstalacaoDados() { return achaPrograma(QStringLiteral("mariadb-install-db")); }

bool NomeiaServidor(const QString& Linha) {
  const QString l = Linha.trimmed();
  if (l.isEmpty() || l.startsWith(u'[') || l.startsWith(u'#') || l.startsWith(u';')) return false;
  // "REDE IPSERVIDOR=..." names the server; "PORTA=3371" or "ATUALIZACAO=..." do not.
  static const QRegularExpression ajuste(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]*\s*=)"));
  return !ajuste.match(l).hasMatch();
}

int PortaDasLinhas(const QStringList& Linhas) {
  static const QRegularExpression porta(QStringLiteral(R"(^\s*PORTA\s*=\s*(\d{1,5})\s*$)"),
                                        QRegularExpression::CaseInsensitiveOption);
  int r = 0;
  for (const QString& l : Linhas) {
    const auto m = porta.match(l);
    if (m.hasMatch() && m.captured(1).toInt() > 0 && m.captured(1).toInt() < 65536) r = m.captured(1).toInt();
  }
  return r;
}

QString LinhaServidorKelvorIni(bool* existe) {
  QFile f(CaminhoPrograma(QStringLiteral("\\kelvor.ini")));
  const bool aberto = f.open(QIODevice::ReadOnly | QIODevice::Text);
  QTextStream in(&f);
  const QString linha = aberto ? in.readLine() : QString();
  const bool nomeia = aberto && NomeiaServidor(linha);
  if (existe) *existe = nomeia;
  return nomeia ? linha : QString();
}

bool EscutaNaRede(const QString& LinhaServidor) { return LinhaServidor.contains(QLatin1String("SERVIDOR IP")); }

OpcoesServidorLocal OpcoesDoServidorLocal(const TKvDb* Modulo) {
  OpcoesServidorLocal o;
  o.porta = Modulo ? Modulo->PortaServidorLocal() : 3306;
  o.emRede = EscutaNaRede(LinhaServidorKelvorIni());
  o.superUsuario = ::geteuid() == 0;
  const long paginas = ::sysconf(_SC_PHYS_PAGES), tamanho = ::sysconf(_SC_PAGE_SIZE);
  if (paginas > 0 && tamanho > 0) o.memoria = qint64(paginas) * tamanho;
  return o;
}

int BufferPoolServidorLocalMb(qint64 Memoria) {
  constexpr int Minimo = 256, Maximo = 8192, Bloco = 128;
  if (Memoria <= 0) return Minimo;
  const qint64 quarto = Memoria / 4 / (1024 * 1024) / Bloco * Bloco;
  return int(std::clamp<qint64>(quarto, Minimo, Maximo));
}

QStringList ArgumentosServidorLocal(const CaminhosServidorLocal& c, const OpcoesServidorLocal& o) {
  QStringList a{QStringLiteral("--no-defaults")};
  // The server refuses to run as the system's root unless told to.
  if (o.superUsuario) a << QStringLiteral("--user=root");
  a << QStringLiteral("--datadir=") + c.dados << QStringLiteral("--tmpdir=") + c.temporaria
    << QStringLiteral("--socket=") + c.soquete << QStringLiteral("--pid-file=") + c.pid
    << QStringLiteral("--log-error=") + c.log << QStringLiteral("--port=") + QString::number(o.porta)
    << (o.emRede ? QStringLiteral("--bind-address=*") : QStringLiteral("--bind-address=127.0.0.1"))
    << QStringLiteral("--lower-case-table-names=1") << QStringLiteral("--skip-name-resolve")
    << QStringLiteral("--character-set-server=utf8mb4") << QStringLiteral("--collation-server=utf8mb4_unicode_ci")
    // Sized to the machine; and room for the connections of every till of a
    // shop's server (a till holds three).
    << QStringLiteral("--innodb-buffer-pool-size=%1M").arg(BufferPoolServidorLocalMb(o.memoria))
    << QStringLiteral("--max-connections=500")
    // into outfile, load data and load_file reach no folder but its own, and no
    // table's files go to a folder a statement names (DATA / INDEX DIRECTORY).
    << QStringLiteral("--secure-file-priv=") + c.arquivos << QStringLiteral("--skip-symbolic-links");
  return a;
}

QStringList ArgumentosAssentamento() {
  return {QStringLiteral("--debug-no-sync"), QStringLiteral("--innodb-flush-log-at-trx-commit=2"),
          QStringLiteral("--innodb-doublewrite=0"), QStringLiteral("--bind-address=127.0.0.1")};
}

bool ServidorLocalEmAssentamento() { return emAssentamento(CaminhosDoServidorLocal()); }

QStringList ArgumentosInstalacaoDados(const CaminhosServidorLocal& c, const OpcoesServidorLocal& o,
                                      const QString& ArquivoExtra) {
  QStringList a{QStringLiteral("--no-defaults")};
  if (o.superUsuario) a << QStringLiteral("--user=root");
  a << QStringLiteral("--datadir=") + c.dados << QStringLiteral("--tmpdir=") + c.temporaria
    << QStringLiteral("--auth-root-authentication-method=normal") << QStringLiteral("--skip-test-db")
    << QStringLiteral("--extra-file=") + ArquivoExtra << QStringLiteral("--lower-case-table-names=1")
    << QStringLiteral("--character-set-server=utf8mb4") << QStringLiteral("--collation-server=utf8mb4_unicode_ci");
  return a;
}

QString ComandosIniciaisServidorLocal(const QString& SenhaRoot) {
  // The initialisation also makes root@<host name>, which a workstation could
  // reach; root stays for this machine only, with the password of the install.
  QString r = QStringLiteral(
      "DELETE FROM mysql.global_priv WHERE User='root' AND Host NOT IN ('localhost','127.0.0.1','::1');\n"
      "DELETE FROM mysql.proxies_priv WHERE User='root' AND Host NOT IN ('localhost','127.0.0.1','::1');\n");
  if (!SenhaRoot.isEmpty())
    r += QStringLiteral(
             "UPDATE mysql.global_priv SET priv=json_set(priv,'$.plugin','mysql_native_password',"
             "'$.authentication_string',PASSWORD(%1)) WHERE User='root';\n")
             .arg(EntreAspas(SenhaRoot));
  return r;
}

QString ArquivoSenhaRootLocal() { return CaminhosDoServidorLocal().pasta + QStringLiteral("/root.ini"); }

QString SenhaRootLocal() {
  QFile f(ArquivoSenhaRootLocal());
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  const QString linha = QString::fromUtf8(f.readLine()).trimmed();
  if (!linha.startsWith(QLatin1String("senha:"))) return QString();
  return DesprotegeTexto(linha.mid(6), ArquivoChaveCredenciais());
}

bool GravaSenhaRootLocal(const QString& Senha, QString* Erro) {
  QDir().mkpath(CaminhosDoServidorLocal().pasta);
  QByteArray linha;
  try {
    linha = (QStringLiteral("senha:") + ProtegeTexto(Senha, ArquivoChaveCredenciais()) + u'\n').toUtf8();
  } catch (const EKvErro& e) {
    if (Erro) *Erro = e.mensagem();
    return false;
  }
  return GravaArquivoInteiro(ArquivoSenhaRootLocal(), linha, Erro, true);
}

bool PreparaPastaSoquete(const CaminhosServidorLocal& c, QString* Erro) {
  const QString pasta = QFileInfo(c.soquete).path();
  if (pasta == c.pasta) return true;
  const QByteArray caminho = QFile::encodeName(pasta);
  if (::mkdir(caminho.constData(), 0700) != 0 && errno != EEXIST) {
    if (Erro) *Erro = QStringLiteral("Não foi possível criar a pasta ") + pasta;
    return false;
  }
  struct stat st {};
  if (::lstat(caminho.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & 077) != 0) {
    if (Erro)
      *Erro = QStringLiteral("A pasta ") + pasta + QStringLiteral(" do soquete do MySql não é só deste usuário");
    return false;
  }
  return true;
}

void ApontaRootLocal(const TKvDb* Modulo, TZConnection& c) {
  if (Modulo) {
    Modulo->ApontaServidorLocal(c);
  } else {
    c.SetHostName(QStringLiteral("127.0.0.1"));
    c.SetPort(3306);
  }
  c.SetUser(QStringLiteral("root"));
  c.SetPassword(SenhaRootLocal());
  c.SetDatabase(QString());
  c.SetConnectTimeout(5);
}

bool ServidorLocalResponde(const TKvDb* Modulo) { return respostaServidor(Modulo, nullptr) == Resposta::Sim; }

qint64 PidServidorLocal() {
  const CaminhosServidorLocal c = CaminhosDoServidorLocal();
  QFile f(c.pid);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const qint64 pid = f.readAll().trimmed().toLongLong();
  return ehServidorDestaPasta(pid, c.dados) ? pid : 0;
}

bool DadosServidorLocalIniciados() {
  return QFileInfo(CaminhosDoServidorLocal().dados + QStringLiteral("/mysql")).isDir();
}

ResultadoServidorLocal InicializaDadosServidorLocal(const TKvDb* Modulo, bool SemEsperarDisco) {
  if (DadosServidorLocalIniciados()) return resultado(EstadoServidorLocal::Respondendo);
  const QString programa = ProgramaInstalacaoDados();
  if (programa.isEmpty())
    return resultado(EstadoServidorLocal::ProgramaAusente,
                     QStringLiteral("O programa mariadb-install-db do MariaDB não está instalado neste micro."));
  const CaminhosServidorLocal c = CaminhosDoServidorLocal();
  QDir().mkpath(c.temporaria);
  // A new data folder is laid out beside and takes its name only when complete,
  // so that an initialisation that fails half-way leaves no folder that looks
  // ready. (A data folder that exists without the server's own database is
  // completed in place: what it holds stays.)
  const bool existia = QFileInfo(c.dados).isDir();
  CaminhosServidorLocal nova = c;
  if (!existia) {
    nova.dados = c.dados + QStringLiteral("-nova");
    // What an earlier attempt left there is only its own start of a data folder.
    QDir(nova.dados).removeRecursively();
  }
  // root gets a password of this install, kept (protected) in the server's
  // credentials file before the data folder is laid out with it.
  const QString senhaRoot = QString::fromLatin1(ChaveAleatoria().left(18).toBase64(QByteArray::Base64UrlEncoding));
  QString erroSenha;
  if (!GravaSenhaRootLocal(senhaRoot, &erroSenha))
    return resultado(
        EstadoServidorLocal::FalhaInstalacao,
        QStringLiteral("Não foi possível gravar ") + ArquivoSenhaRootLocal() + QStringLiteral(": ") + erroSenha);
  const QString extra = c.pasta + QStringLiteral("/inicia.sql");
  {
    QFile f(extra);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(ComandosIniciaisServidorLocal(senhaRoot).toUtf8()) < 0)
      return resultado(EstadoServidorLocal::FalhaInstalacao,
                       QStringLiteral("Não foi possível gravar ") + extra + QStringLiteral(": ") + f.errorString());
  }
  // A new folder holds nothing yet: it is laid out without waiting for the disk
  // (the mark on the disk first), and sealed later (SelaServidorLocal).
  const bool assenta = SemEsperarDisco && !existia && marcaAssentamento(c, nullptr);
  MostraAlerta(QStringLiteral("Verificando MySql"));
  QProcess p;
  p.setProgram(programa);
  p.setArguments(ArgumentosInstalacaoDados(nova, OpcoesDoServidorLocal(Modulo), extra) +
                 (assenta ? ArgumentosAssentamento() : QStringList()));
  p.setStandardInputFile(QProcess::nullDevice());
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.setStandardOutputFile(c.logInstalacao, QIODevice::Truncate);
  p.start();
  const bool terminou = p.waitForStarted(10000) && esperaFimProcesso(p, 300000);
  if (!terminou) {
    p.kill();
    p.waitForFinished(5000);
  }
  MostraAlerta(QString());
  QFile::remove(extra);
  const bool completa = terminou && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
                        QFileInfo(nova.dados + QStringLiteral("/mysql")).isDir();
  const bool renomeada = completa && (existia || QDir().rename(nova.dados, c.dados));
  // Nothing was laid out under the data folder's name: nothing to seal.
  if (assenta && !renomeada) QFile::remove(arquivoAssentamento(c));
  if (completa && !renomeada)
    return resultado(EstadoServidorLocal::FalhaInstalacao,
                     QStringLiteral("Não foi possível renomear ") + nova.dados + QStringLiteral(" para ") + c.dados);
  if (!completa)
    return resultado(EstadoServidorLocal::FalhaInstalacao, QStringLiteral("Não foi possível criar a pasta de dados ") +
                                                               c.dados + QStringLiteral(" do MySql:\r\n") +
                                                               finalDoArquivo(c.logInstalacao, 5));
  if (assenta) assentadaNestaExecucao() = c.dados;
  ResultadoServidorLocal r = resultado(EstadoServidorLocal::Respondendo);
  r.inicializou = true;
  return r;
}

void AssentaTabelasPrograma() {
  const CaminhosServidorLocal c = CaminhosDoServidorLocal();
  if (PidServidorLocal() != 0) return;
  const QString destino = c.dados + u'/' + NomeBancoPrograma();
  QDir().mkpath(destino);
  const QStringList& extensoes = extensoesTabela();
  auto origem = origemTabela;
  // Filled tables the database does not have yet: moved out of the program folder
  // (a folder being laid out may yet be set aside: the program folder keeps them
  // until it is sealed).
  const bool assentando = emAssentamento(c);
  for (const QString& tabela : tabelasEntregues()) {
    if (QFileInfo::exists(destino + u'/' + tabela + QStringLiteral(".frm"))) continue;
    bool completa = true;
    for (const QString& e : extensoes) completa = completa && QFileInfo::exists(origem(tabela + e));
    if (!completa) continue;
    // A table is moved whole or not at all (only the copies made here are undone).
    QStringList copiados;
    for (const QString& e : extensoes)
      if (QFile::copy(origem(tabela + e), destino + u'/' + tabela + e)) copiados << destino + u'/' + tabela + e;
    if (copiados.size() == extensoes.size()) {
      if (assentando) continue;
      bool gravados = gravaNoDisco(destino);
      for (const QString& copia : copiados) gravados = gravaNoDisco(copia) && gravados;
      if (gravados)
        for (const QString& e : extensoes) QFile::remove(origem(tabela + e));
    } else {
      for (const QString& copia : copiados) QFile::remove(copia);
    }
  }
  // Reference tables: copied each time, the program folder keeps them.
  for (const QString& tabela : QStringList{QStringLiteral("biblia"), QStringLiteral("dicas")}) {
    for (const QString& e : extensoes) {
      const QString de = origem(tabela + e);
      if (!QFileInfo::exists(de)) continue;
      const QString para = destino + u'/' + tabela + e;
      QFile::remove(para);
      QFile::copy(de, para);
    }
  }
}

ResultadoServidorLocal IniciaServidorLocal(TKvDb* Modulo, int LimiteMs) {
  const CaminhosServidorLocal c = CaminhosDoServidorLocal();
  const OpcoesServidorLocal o = OpcoesDoServidorLocal(Modulo);
  bool inicializou = false;
  qint64 pid = 0;
  qint64 inicioLog = 0;
  // A folder left being laid out by another run of the program: sealed when its
  // server still runs (it ends cleanly first); set aside whole when its server
  // ended unsealed, since the machine may have stopped before the system wrote
  // it to the disk (it held only what the first start makes, made again now).
  if (emAssentamento(c) && assentadaNestaExecucao() != c.dados) {
    if (PidServidorLocal() != 0) ParaServidorLocal();
    if (emAssentamento(c) && PidServidorLocal() == 0) {
      if (QFileInfo(c.dados).isDir() && GuardaDadosServidorLocal().isEmpty())
        return resultado(EstadoServidorLocal::FalhaInstalacao,
                         QStringLiteral("Não foi possível guardar a pasta de dados ") + c.dados +
                             QStringLiteral(", que ficou incompleta numa primeira partida interrompida."));
      QFile::remove(arquivoAssentamento(c));
    }
  }
  if (!ServidorLocalResponde(Modulo)) {
    pid = PidServidorLocal();
    if (pid == 0) {
      const QString programa = ProgramaServidorLocal();
      if (programa.isEmpty())
        return resultado(EstadoServidorLocal::ProgramaAusente,
                         QStringLiteral("O programa mariadbd do MariaDB não está instalado neste micro."));
      if (portaEmUso(o.porta))
        return resultado(EstadoServidorLocal::PortaOcupada,
                         QStringLiteral("A porta %1 deste micro já está em uso por outro programa.").arg(o.porta));
      ResultadoServidorLocal ini = InicializaDadosServidorLocal(Modulo, true);
      if (!ini.respondendo()) return ini;
      inicializou = ini.inicializou;
      if (inicializou) AssentaTabelasPrograma();
      QDir().mkpath(c.temporaria);
      QDir().mkpath(c.arquivos);
      QString erroSoquete;
      if (!PreparaPastaSoquete(c, &erroSoquete)) return resultado(EstadoServidorLocal::ServidorEncerrou, erroSoquete);
      inicioLog = QFileInfo(c.log).size();
      QProcess p;
      p.setProgram(programa);
      p.setArguments(ArgumentosServidorLocal(c, o) + (emAssentamento(c) ? ArgumentosAssentamento() : QStringList()));
      p.setWorkingDirectory(c.pasta);
      p.setStandardInputFile(QProcess::nullDevice());
      p.setStandardOutputFile(QProcess::nullDevice());
      p.setStandardErrorFile(QProcess::nullDevice());
      if (!p.startDetached(&pid))
        return resultado(EstadoServidorLocal::ServidorEncerrou,
                         QStringLiteral("Não foi possível executar ") + programa + QStringLiteral("."));
    }
    MostraAlerta(QStringLiteral("Verificando MySql"));
    const QDeadlineTimer prazo(LimiteMs);
    Resposta resposta = Resposta::Nao;
    QString recusa;
    bool encerrou = false;
    while ((resposta = respostaServidor(Modulo, &recusa)) == Resposta::Nao) {
      if ((encerrou = !processoVivo(pid)) || prazo.hasExpired()) break;
      kv::Aguarda(25);
    }
    MostraAlerta(QString());
    if (resposta == Resposta::Recusa)
      return resultado(EstadoServidorLocal::SemResposta,
                       QStringLiteral("O MySql deste micro recusou o acesso: ") + recusa);
    if (resposta == Resposta::Nao) {
      if (encerrou) {
        const QString erros = errosDoLog(c.log, inicioLog);
        return resultado(EstadoServidorLocal::ServidorEncerrou,
                         QStringLiteral("O MySql deste micro não iniciou") +
                             (erros.isEmpty() ? QStringLiteral(".") : QStringLiteral(":\r\n") + erros));
      }
      return resultado(EstadoServidorLocal::SemResposta,
                       QStringLiteral("O MySql deste micro não respondeu em %1 segundos.").arg(LimiteMs / 1000));
    }
  }
  // A data folder laid out now (here or by a reinstall) has a new root password.
  if (Modulo) Modulo->AplicaSenhaRootLocal();
  try {
    criaBancosPrograma(Modulo);
  } catch (const EDatabaseError& e) {
    return resultado(EstadoServidorLocal::FalhaInstalacao,
                     QStringLiteral("Não foi possível criar os bancos de dados do sistema: ") + e.Message());
  }
  // A fresh data folder of the shop's server knows no login yet: the one of
  // kvsql.ini comes back.
  if (inicializou && FuncaoRede == QLatin1String("SERVIDOR") && !SenhaLocal.isEmpty() &&
      UsuarioLocal.compare(QLatin1String("root"), Qt::CaseInsensitive) != 0) {
    QString erro;
    if (!ConcedeLogin(Modulo, UsuarioLocal, SenhaLocal, &erro))
      return resultado(EstadoServidorLocal::FalhaInstalacao,
                       QStringLiteral("Não foi possível criar o login ") + UsuarioLocal + QStringLiteral(": ") + erro);
  }
  ResultadoServidorLocal r = resultado(EstadoServidorLocal::Respondendo);
  r.inicializou = inicializou;
  return r;
}

bool ParaServidorLocal(int LimiteMs) {
  const CaminhosServidorLocal c = CaminhosDoServidorLocal();
  const qint64 pid = PidServidorLocal();
  if (pid == 0) {
    // The server of a folder this process is laying out ended by itself: the
    // machine runs on, so what it wrote is all with the system; sealed.
    if (emAssentamento(c) && assentadaNestaExecucao() == c.dados) selaDados(c);
    return true;
  }
  // The server ends cleanly on SIGTERM; it is never killed (its tables would need
  // repair).
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  const QString dados = CaminhosDoServidorLocal().dados;
  const QDeadlineTimer prazo(LimiteMs);
  while (ehServidorDestaPasta(pid, dados)) {
    if (prazo.hasExpired()) return false;
    kv::Aguarda(25);
  }
  // A folder being laid out is sealed once its server has ended.
  if (emAssentamento(c)) selaDados(c);
  return true;
}

ResultadoServidorLocal SelaServidorLocal(TKvDb* Modulo) {
  if (!emAssentamento(CaminhosDoServidorLocal())) return resultado(EstadoServidorLocal::Respondendo);
  MostraAlerta(QStringLiteral("Gravando o banco de dados no disco"));
  ParaServidorLocal();
  // The connections open a new link to the server started again.
  TZConnection::LinksDeServidorReiniciado();
  const ResultadoServidorLocal r = IniciaServidorLocal(Modulo);
  MostraAlerta(QString());
  return r;
}

QString GuardaDadosServidorLocal() {
  const CaminhosServidorLocal c = CaminhosDoServidorLocal();
  if (!QFileInfo(c.dados).isDir() || !ParaServidorLocal()) return QString();
  const QString base =
      c.dados + QStringLiteral("-anterior-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
  QString destino = base;
  for (int n = 2; QFileInfo::exists(destino); ++n) destino = base + QStringLiteral("-%1").arg(n);
  if (!QDir().rename(c.dados, destino)) return QString();
  // The mark of a folder being laid out went aside with it.
  QFile::remove(arquivoAssentamento(c));
  if (assentadaNestaExecucao() == c.dados) assentadaNestaExecucao().clear();
  return destino;
}

QStringList ComandosGrant(const QString& Login, const QString& Senha) {
  const QString login = EntreAspas(Login), senha = EntreAspas(Senha);
  return {QStringLiteral("grant all on *.* to ") + login + QStringLiteral(" identified by ") + senha,
          QStringLiteral("grant all on *.* to ") + login + QStringLiteral("@localhost identified by ") + senha};
}

bool ConcedeLogin(TKvDb* Modulo, const QString& Login, const QString& Senha, QString* Erro) {
  const ResultadoServidorLocal r = IniciaServidorLocal(Modulo);
  if (!r.respondendo()) {
    if (Erro) *Erro = r.detalhe;
    return false;
  }
  TZConnection c;
  ApontaRootLocal(Modulo, c);
  try {
    for (const QString& sql : ComandosGrant(Login, Senha)) c.ExecuteDirect(sql);
  } catch (const EDatabaseError& e) {
    if (Erro) *Erro = e.Message();
    return false;
  }
  return true;
}

namespace kv::teste {
void esqueceAssentamentoDestaExecucao() { assentadaNestaExecucao().clear(); }
}  // namespace kv::teste
