#include "maintenance/BackScpRegras.h"

#include <QSet>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/FechamentoCaixaMarcas.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoLote.h"
#include "platform/KvBancoQuery.h"

namespace kv::backupscript {

namespace {

struct FerramentasScript {
  QString Dump = QStringLiteral("mariadb-dump");
  QString Cliente = QStringLiteral("mariadb");
};
FerramentasScript& ferramentasScript() {
  static FerramentasScript f;
  return f;
}

// A value of the option file: quoted, with its backslashes and quotes escaped.
QByteArray valorOpcaoScript(const QString& v) {
  QString s = v;
  s.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
  return '"' + s.toUtf8() + '"';
}

// A tool started with its login in a pipe it reads as its option file: the pipe
// holds the whole text before the tool starts, and nothing of it touches the
// disk. The tool dies with the program.
class ProcessoScript {
public:
  // Saida, when given, is the write end of a pipe the tool writes its output to
  // instead of the process's own channel.
  ProcessoScript(const QString& Programa, const AcessoServidor& Acesso, const QStringList& Argumentos,
                 int Saida = -1) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      erro_ = QStringLiteral("não foi possível passar o acesso ao servidor");
      return;
    }
    const QByteArray texto = TextoOpcoesCliente(Acesso);
    const bool escrito = ::write(fds[1], texto.constData(), size_t(texto.size())) == texto.size();
    ::close(fds[1]);
    leitura_ = fds[0];
    if (!escrito) {
      erro_ = QStringLiteral("não foi possível passar o acesso ao servidor");
      return;
    }
    opcoes_ = QStringLiteral("/dev/fd/%1").arg(leitura_);
    const int fd = leitura_;
    p_.setChildProcessModifier([fd, Saida] {
      ::fcntl(fd, F_SETFD, 0);  // the tool inherits the pipe, no one else does
      if (Saida >= 0) ::dup2(Saida, STDOUT_FILENO);
      // Pipes of a megabyte (one insert of the dump): the tool and the program
      // each go on working while the other is behind, instead of taking turns
      // at every 64 KB.
      ::fcntl(STDIN_FILENO, F_SETPIPE_SZ, 1 << 20);
      ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    if (Saida >= 0) {
      p_.setStandardOutputFile(QProcess::nullDevice());
      // The program reads the output pipe and not the process's channels, so
      // the tool's messages go to a file: a tool with many warnings never
      // waits on a full channel.
      if (erros_.open()) p_.setStandardErrorFile(erros_.fileName());
    }
    p_.setProgram(Programa);
    p_.setArguments(QStringList{QStringLiteral("--defaults-extra-file=") + opcoes_} + Argumentos);
  }
  ~ProcessoScript() {
    if (p_.state() != QProcess::NotRunning) {
      p_.kill();
      p_.waitForFinished(5000);
    }
    fechaLeitura();
  }
  // Starts the tool; false with the error when it could not.
  bool inicia(QString* Erro) {
    if (!erro_.isEmpty()) {
      *Erro = erro_;
      return false;
    }
    p_.start();
    const bool ok = p_.waitForStarted(30000);
    fechaLeitura();
    if (!ok) *Erro = p_.errorString();
    return ok;
  }
  QProcess& processo() { return p_; }
  const QString& opcoes() const { return opcoes_; }
  // Waits for the end; "" when the tool ended well, else its error.
  QString termina() {
    p_.closeWriteChannel();
    p_.waitForFinished(-1);
    if (p_.exitStatus() == QProcess::NormalExit && p_.exitCode() == 0) return {};
    const QString erro =
        QString::fromUtf8(erros_.isOpen() ? (erros_.seek(0), erros_.read(1 << 16)) : p_.readAllStandardError()).trimmed();
    if (p_.exitStatus() != QProcess::NormalExit)
      return erro.isEmpty() ? QStringLiteral("o programa %1 foi interrompido").arg(p_.program()) : erro;
    return erro.isEmpty() ? QStringLiteral("código de saída %1").arg(p_.exitCode()) : erro;
  }

private:
  void fechaLeitura() {
    if (leitura_ >= 0) ::close(leitura_);
    leitura_ = -1;
  }
  QProcess p_;
  QTemporaryFile erros_;
  int leitura_ = -1;
  QString opcoes_;
  QString erro_;
};

bool temFerramentaScript(const QString& Programa) {
  return !QStandardPaths::findExecutable(Programa).isEmpty() || QFileInfo(Programa).isExecutable();
}

}  // namespace

void DefineFerramentas(const QString& Dump, const QString& Cliente) {
  ferramentasScript().Dump = Dump.isEmpty() ? QStringLiteral("mariadb-dump") : Dump;
  ferramentasScript().Cliente = Cliente.isEmpty() ? QStringLiteral("mariadb") : Cliente;
}

AcessoServidor AcessoDaConexao(const TZConnection& c) {
  AcessoServidor a;
  a.Host = c.HostName().trimmed().isEmpty() ? QStringLiteral("localhost") : c.HostName().trimmed();
  a.Porta = c.Port();
  a.Usuario = c.User();
  a.Senha = c.Password();
  a.Banco = c.Database();
  return a;
}

QByteArray TextoOpcoesCliente(const AcessoServidor& a) {
  QByteArray t = "[client]\nhost=" + valorOpcaoScript(a.Host) + '\n';
  if (a.Porta > 0) t += "port=" + QByteArray::number(a.Porta) + '\n';
  // A named host other than localhost is reached over TCP; localhost by its socket.
  if (a.Host != u"localhost") t += "protocol=tcp\n";
  t += "user=" + valorOpcaoScript(a.Usuario) + '\n';
  t += "password=" + valorOpcaoScript(a.Senha) + '\n';
  return t;
}

namespace {

// What every dump is asked for: inserts naming their columns, one consistent
// read, and no tablespaces (storage the restore never creates from a file). A
// table's triggers stay in its script: the restore never runs code from a file
// and refuses such a script by the table's name, so a trigger is never lost
// without a word.
QStringList opcoesDumpScript() {
  return {QStringLiteral("--complete-insert"), QStringLiteral("--single-transaction"),
          QStringLiteral("--no-tablespaces")};
}

}  // namespace

QStringList ArgumentosDump(const QString& ArquivoOpcoes, const QString& Banco, const QString& Tabela,
                           const QString& Pasta) {
  QStringList r;
  if (!ArquivoOpcoes.isEmpty()) r << QStringLiteral("--defaults-extra-file=") + ArquivoOpcoes;
  r << opcoesDumpScript()
    << QStringLiteral("--result-file=") + QDir(Pasta).filePath(Tabela + QStringLiteral(".sql")) << QStringLiteral("--")
    << Banco << Tabela;
  return r;
}

QStringList ArgumentosCliente(const QString& ArquivoOpcoes, const QString& Banco) {
  QStringList r;
  if (!ArquivoOpcoes.isEmpty()) r << QStringLiteral("--defaults-extra-file=") + ArquivoOpcoes;
  // No shell or file commands; the statements are only those checked.
  r << QStringLiteral("--sandbox") << QStringLiteral("--default-character-set=utf8mb4")
    << QStringLiteral("--skip-column-names") << QStringLiteral("--unbuffered") << QStringLiteral("--database=") + Banco;
  return r;
}

QString PastaDoDia(const QDate& Dia) { return Dia.toString(QStringLiteral("yyyyMMdd")); }

QString MensagemFaltaFerramenta(const QString& Usuario, const QString& Ferramenta) {
  return QStringLiteral("  ") + Usuario + QStringLiteral(", não encontrei o programa [ ") + Ferramenta +
         QStringLiteral(" ] sem ele não será possível fazer o backup nem a restauração. Peça ao suporte que "
                        "instale o pacote mariadb-client deste computador.");
}

namespace {

// One dump of every table, its output cut into the tables' scripts: each gets
// the dump's opening settings, its own part and the closing ones. Written as
// "<table>.sql.parcial" and named "<table>.sql" only when the whole dump ended
// well. False when the dump failed (its partial scripts removed).
bool dumpUnicoScript(const QString& Programa, const AcessoServidor& Acesso, const QStringList& Tabelas,
                     const QString& Pasta, const AcompanhaScript& Acompanha) {
  QStringList argumentos = opcoesDumpScript();
  argumentos << QStringLiteral("--") << Acesso.Banco;
  argumentos << Tabelas;
  // The dump's output comes straight from its pipe into the program's buffer,
  // and goes from there to the scripts: no other copy on the way.
  int saida[2];
  if (pipe2(saida, O_CLOEXEC) != 0) return false;
  constexpr int kCano = 1 << 20;
  const bool canoLargo = ::fcntl(saida[1], F_SETPIPE_SZ, kCano) >= kCano;
  ProcessoScript p(Programa, Acesso, argumentos, saida[1]);
  QString erro;
  const bool iniciado = p.inicia(&erro);
  ::close(saida[1]);
  const auto fechaSaida = qScopeGuard([&] { ::close(saida[0]); });
  if (!iniciado) return false;
  if (Acompanha.Processo) Acompanha.Processo(p.processo().processId(), p.opcoes());
  QByteArray cabecalho, rodape, pendente;
  QStringList feitas;
  QFile atual;
  bool ok = true, noRodape = false;
  auto arquivo = [&](const QString& t) { return QDir(Pasta).filePath(t + QStringLiteral(".sql")); };
  auto escreve = [&](QByteArrayView l) {
    if (noRodape) rodape += l;
    else if (atual.isOpen()) ok = ok && atual.write(l.data(), l.size()) == l.size();
    else cabecalho += l;
  };
  static const QByteArray secao = "-- Table structure for table `";
  // The start of a line (the whole line when Inteira): where a table's part
  // begins, the dump's closing settings, or text of the part being written.
  auto linha = [&](QByteArrayView l, bool Inteira) {
    if (Inteira && !noRodape && l.startsWith(secao)) {
      const QString t = QString::fromUtf8(l.sliced(secao.size(), l.lastIndexOf('`') - secao.size()));
      atual.close();
      const int i = int(Tabelas.indexOf(t));
      if (i < 0 || feitas.contains(t)) {
        ok = false;
        return;
      }
      if (Acompanha.Tabela) Acompanha.Tabela(i, t);
      feitas << t;
      atual.setFileName(arquivo(t) + QStringLiteral(".parcial"));
      ok = ok && atual.open(QIODevice::WriteOnly | QIODevice::Truncate) && atual.write(cabecalho) == cabecalho.size();
      escreve(pendente);
      pendente.clear();
      escreve(l);
      return;
    }
    if (!pendente.isEmpty()) {
      escreve(pendente);
      pendente.clear();
    }
    if (Inteira && l == "--\n") {
      pendente = l.toByteArray();  // l points into the read block
      return;
    }
    if (!noRodape && atual.isOpen() && l.startsWith("/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;")) {
      atual.close();
      noRodape = true;
    }
    escreve(l);
  };
  // The output read in blocks and cut into lines here, each byte looked at
  // once. A line is judged by its first bytes (every mark the cutting looks
  // for is shorter): a line of inserts (about a megabyte) is written on as its
  // blocks come, never gathered.
  constexpr qsizetype kInicioLinha = 64;
  constexpr qsizetype kBloco = 1 << 20;
  QByteArray bloco;
  qsizetype visto = 0;       // the bytes of bloco known to hold no line end
  bool meioDeLinha = false;  // the start of the line in course is written already
  const auto corta = [&](bool Fim) {
    qsizetype i = 0;
    while (i < bloco.size()) {
      const qsizetype fim = bloco.indexOf('\n', qMax(i, visto));
      if (fim >= 0 || meioDeLinha || Fim) {
        const qsizetype ate = fim >= 0 ? fim + 1 : bloco.size();
        const QByteArrayView v(bloco.constData() + i, ate - i);
        if (meioDeLinha) escreve(v);
        else linha(v, true);
        meioDeLinha = fim < 0 && !Fim;
        i = visto = ate;
        continue;
      }
      visto = bloco.size();
      // No line end yet: a start long enough to judge that is no table's mark.
      if (bloco.size() - i >= kInicioLinha && !QByteArrayView(bloco).sliced(i).startsWith(secao)) {
        linha(QByteArrayView(bloco).sliced(i), false);
        meioDeLinha = true;
        i = visto = bloco.size();
      }
      break;
    }
    bloco.remove(0, i);
    visto -= i;
  };
  for (;;) {
    const qsizetype antes = bloco.size();
    bloco.resize(antes + kBloco);
    ssize_t n;
    do n = ::read(saida[0], bloco.data() + antes, size_t(kBloco));
    while (n < 0 && errno == EINTR);
    bloco.resize(antes + qMax<ssize_t>(n, 0));
    if (n < 0) {
      // The tool would wait for ever on a pipe no one reads.
      ok = false;
      p.processo().kill();
    }
    if (n <= 0) break;
    corta(false);
    // The tool writes a few kilobytes at a time: while the pipe has room for
    // many of its writes, the program lets them gather instead of being woken
    // at each one (each wake costs the tool too).
    if (canoLargo && n < kCano / 4) {
      const timespec espera{0, 1000000};
      ::nanosleep(&espera, nullptr);
    }
  }
  corta(true);
  if (!pendente.isEmpty()) escreve(pendente);
  atual.close();
  ok = p.termina().isEmpty() && ok && noRodape && feitas.size() == Tabelas.size();
  for (const QString& t : feitas) {
    const QString parcial = arquivo(t) + QStringLiteral(".parcial");
    if (ok) {
      QFile f(parcial);
      ok = f.open(QIODevice::Append) && f.write(rodape) == rodape.size();
    }
  }
  for (const QString& t : feitas) {
    const QString parcial = arquivo(t) + QStringLiteral(".parcial");
    if (!ok) {
      QFile::remove(parcial);
      continue;
    }
    // Put in the place of an older script at once; a script that could not
    // take its place fails the dump, and each table is then dumped alone.
    if (::rename(QFile::encodeName(parcial).constData(), QFile::encodeName(arquivo(t)).constData()) != 0) {
      ok = false;
      QFile::remove(parcial);
    }
  }
  return ok;
}

}  // namespace

ResultadoScript FazBackupScript(const AcessoServidor& Acesso, const QStringList& Tabelas, const QString& Pasta,
                                const AcompanhaScript& Acompanha) {
  ResultadoScript r;
  const QString programa = ferramentasScript().Dump;
  if (!temFerramentaScript(programa)) {
    r.FaltaFerramenta = programa;
    return r;
  }
  QDir().mkpath(Pasta);
  // One dump serves every table (one consistent read); only when it fails is
  // each table dumped alone, so that the one that fails is named.
  if (!Tabelas.isEmpty() && dumpUnicoScript(programa, Acesso, Tabelas, Pasta, Acompanha)) return r;
  for (int i = 0; i < Tabelas.size(); ++i) {
    const QString& tabela = Tabelas[i];
    if (Acompanha.Tabela) Acompanha.Tabela(i, tabela);
    const QString script = QDir(Pasta).filePath(tabela + QStringLiteral(".sql"));
    ProcessoScript p(programa, Acesso, ArgumentosDump(QString(), Acesso.Banco, tabela, Pasta));
    QString erro;
    if (!p.inicia(&erro)) {
      r.Falhas << tabela + QStringLiteral(": ") + erro;
      continue;
    }
    if (Acompanha.Processo) Acompanha.Processo(p.processo().processId(), p.opcoes());
    erro = p.termina();
    if (!erro.isEmpty()) {
      r.Falhas << tabela + QStringLiteral(": ") + erro;
      QFile::remove(script);  // a half-written script is no backup
    }
  }
  return r;
}

}  // namespace kv::backupscript

// ---- The restore: the dump's statements read, checked and handed to the client.

namespace kv::backupscript {

namespace {

// The longest statement a script may hold: the dump writes its inserts in
// pieces of about a megabyte.
constexpr qsizetype kMaiorComandoDump = 256 * 1024 * 1024;

// The statements of a dump, in order: each one's text without its ";", and the
// line it starts on. The comment lines between statements and the dump's
// sandbox marker are skipped; a quote is followed as the server follows it, so
// a ";" inside a value does not end a statement. Read once, in blocks.
class LeitorDump {
public:
  explicit LeitorDump(QIODevice& Entrada) : entrada_(Entrada) {}
  // False at the end; a read error or an unended statement sets erro().
  bool proximo(QByteArray* Comando, qint64* Linha) {
    // Between statements: blanks and comment lines.
    for (;;) {
      if (!garante(pos_ + 3) && pos_ >= buf_.size()) return false;
      const char c = buf_[pos_];
      const char d = pos_ + 1 < buf_.size() ? buf_[pos_ + 1] : 0;
      const char e = pos_ + 2 < buf_.size() ? buf_[pos_ + 2] : 0;
      if (c == '\n') {
        ++linha_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '-' && d == '-' && uchar(e) <= ' ') {
        if (!pulaLinhaDump()) return false;
      } else if (c == '/' && comecaCom(kMarcaSandbox)) {
        pos_ += qsizetype(strlen(kMarcaSandbox));
      } else {
        break;
      }
    }
    *Linha = linha_;
    qsizetype i = pos_;
    char aspa = 0;
    bool comentario = false;
    for (;;) {
      if (i + 1 >= buf_.size()) {
        // Keeps the statement read so far; the scan goes on where it stopped.
        i -= pos_;
        buf_.remove(0, pos_);
        pos_ = 0;
        if (i > kMaiorComandoDump) {
          erro_ = QStringLiteral("linha %1: comando longo demais").arg(*Linha);
          return false;
        }
        if (!le() && i >= buf_.size()) {
          if (erro_.isEmpty()) erro_ = QStringLiteral("linha %1: comando sem fim (falta o \";\")").arg(*Linha);
          return false;
        }
        if (i + 1 >= buf_.size() && !fim_) continue;
      }
      const char c = buf_[i];
      const char d = i + 1 < buf_.size() ? buf_[i + 1] : 0;
      if (c == '\n') ++linha_;
      if (comentario) {
        if (c == '*' && d == '/') {
          comentario = false;
          ++i;
        }
      } else if (aspa) {
        if (c == '\\' && aspa != '`') {
          if (d == '\n') ++linha_;
          ++i;
        } else if (c == aspa) {
          aspa = 0;  // a doubled quote closes and opens again
        }
      } else if (c == ';') {
        break;
      } else if (c == '\'' || c == '"' || c == '`') {
        aspa = c;
      } else if (c == '/' && d == '*') {
        comentario = true;
        ++i;
      }
      ++i;
    }
    *Comando = buf_.mid(pos_, i - pos_);
    pos_ = i + 1;
    return true;
  }
  const QString& erro() const { return erro_; }

private:
  static constexpr const char* kMarcaSandbox = "/*M!999999\\- enable the sandbox mode */";

  bool comecaCom(const char* Texto) {
    const qsizetype n = qsizetype(strlen(Texto));
    garante(pos_ + n);
    return buf_.size() >= pos_ + n && QByteArrayView(buf_).sliced(pos_, n) == QByteArrayView(Texto, n);
  }
  bool pulaLinhaDump() {
    for (;;) {
      const qsizetype nl = buf_.indexOf('\n', pos_);
      if (nl >= 0) {
        pos_ = nl + 1;
        ++linha_;
        return true;
      }
      pos_ = buf_.size();
      if (!garante(pos_ + 1)) return false;
    }
  }
  // At least Ate bytes in the buffer (from pos_ on, the buffer is compacted);
  // false when the file ends before.
  bool garante(qsizetype Ate) {
    if (buf_.size() >= Ate) return true;
    Ate -= pos_;
    buf_.remove(0, pos_);
    pos_ = 0;
    while (buf_.size() < Ate)
      if (!le()) return false;
    return true;
  }
  bool le() {
    if (fim_) return false;
    // Read straight into the buffer, a megabyte at a time (an insert of the dump
    // is about that long).
    constexpr qint64 kBloco = 1 << 20;
    const qsizetype antes = buf_.size();
    buf_.resize(antes + kBloco);
    const qint64 n = entrada_.read(buf_.data() + antes, kBloco);
    buf_.resize(antes + qMax<qint64>(n, 0));
    if (n < 0) erro_ = QStringLiteral("não foi possível ler o arquivo: ") + entrada_.errorString();
    if (n <= 0) {
      fim_ = true;
      return false;
    }
    return true;
  }

  QIODevice& entrada_;
  QByteArray buf_;
  qsizetype pos_ = 0;
  qint64 linha_ = 1;
  bool fim_ = false;
  QString erro_;
};

// The tokens of one statement.
struct TokenDump {
  enum Tipo { Fim, Palavra, Nome, Texto, Numero, Variavel, Sinal, Comentario, Ruim } tipo = Fim;
  QByteArrayView v;
  qsizetype inicio = 0, fim = 0;
  bool e(const char* Palavra) const { return tipo == TokenDump::Palavra && v.compare(Palavra, Qt::CaseInsensitive) == 0; }
  bool sinal(char c) const { return tipo == Sinal && v.size() == 1 && v[0] == c; }
};

QByteArrayView inicioDump(QByteArrayView v) { return v.first(qMin<qsizetype>(40, v.size())); }

bool letraDump(uchar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c >= 0x80; }
bool digitoDump(uchar c) { return c >= '0' && c <= '9'; }

class LexDump {
public:
  explicit LexDump(QByteArrayView Texto) : s_(Texto) {}
  TokenDump proximo() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    TokenDump t;
    t.inicio = i_;
    if (i_ >= s_.size()) return fecha(t, TokenDump::Fim);
    const uchar c = uchar(s_[i_]);
    if (c == '`' || c == '\'' || c == '"') {
      ++i_;
      for (;;) {
        if (i_ >= s_.size()) return fecha(t, TokenDump::Ruim);
        const char d = s_[i_];
        if (d == '\\' && c != '`') {
          i_ += 2;
          continue;
        }
        ++i_;
        if (d == char(c)) {
          if (i_ < s_.size() && s_[i_] == char(c)) {
            ++i_;
            continue;
          }
          break;
        }
      }
      fecha(t, c == '`' ? TokenDump::Nome : TokenDump::Texto);
      t.v = s_.sliced(t.inicio + 1, t.fim - t.inicio - 2);
      return t;
    }
    if (c == '#' || (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') ||
        (c == '-' && i_ + 1 < s_.size() && s_[i_ + 1] == '-')) {
      i_ = s_.size();
      return fecha(t, TokenDump::Comentario);
    }
    if (digitoDump(c) || (c == '.' && i_ + 1 < s_.size() && digitoDump(uchar(s_[i_ + 1])))) {
      while (i_ < s_.size() && digitoDump(uchar(s_[i_]))) ++i_;
      if (i_ < s_.size() && s_[i_] == '.') {
        ++i_;
        while (i_ < s_.size() && digitoDump(uchar(s_[i_]))) ++i_;
      }
      if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
        qsizetype j = i_ + 1;
        if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
        if (j < s_.size() && digitoDump(uchar(s_[j]))) {
          i_ = j;
          while (i_ < s_.size() && digitoDump(uchar(s_[i_]))) ++i_;
        }
      }
      if (i_ < s_.size() && letraDump(uchar(s_[i_]))) {
        while (i_ < s_.size() && (letraDump(uchar(s_[i_])) || digitoDump(uchar(s_[i_])))) ++i_;
        return fecha(t, TokenDump::Palavra);
      }
      return fecha(t, TokenDump::Numero);
    }
    if (c == '@') {
      ++i_;
      if (i_ < s_.size() && s_[i_] == '@') ++i_;
      while (i_ < s_.size() && (letraDump(uchar(s_[i_])) || digitoDump(uchar(s_[i_])))) ++i_;
      return fecha(t, TokenDump::Variavel);
    }
    if (letraDump(c)) {
      while (i_ < s_.size() && (letraDump(uchar(s_[i_])) || digitoDump(uchar(s_[i_])))) ++i_;
      return fecha(t, TokenDump::Palavra);
    }
    ++i_;
    return fecha(t, TokenDump::Sinal);
  }

private:
  TokenDump fecha(TokenDump& t, TokenDump::Tipo Tipo) {
    t.tipo = Tipo;
    t.fim = i_;
    t.v = s_.sliced(t.inicio, t.fim - t.inicio);
    return t;
  }
  QByteArrayView s_;
  qsizetype i_ = 0;
};

// What the restore does with one statement of the dump.
struct ComandoDump {
  enum Tipo { Ignora, Repassa, RenomeiaTabela, Apaga, Cria, Insere } tipo = Ignora;
  qsizetype inicioNome = 0, fimNome = 0;  // the table's name in the statement
  qint64 linha = 0;                         // the script's line the statement starts on
};

bool umDeDump(QByteArrayView v, std::initializer_list<const char*> Lista) {
  for (const char* p : Lista)
    if (v.compare(p, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// A value of an insert: a number, a text, NULL, a hexadecimal or bit literal,
// a text with its character set. Nothing that calls or reads anything.
bool valorDump(LexDump& l, TokenDump& t) {
  if (t.sinal('-') || t.sinal('+')) t = l.proximo();
  if (t.tipo == TokenDump::Numero || t.tipo == TokenDump::Texto || t.e("NULL")) return true;
  if (t.tipo != TokenDump::Palavra) return false;
  static const QRegularExpression hexa(QStringLiteral("^0x[0-9a-f]+$"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression conjunto(QStringLiteral("^_[a-z0-9]+$"), QRegularExpression::CaseInsensitiveOption);
  const QString p = QString::fromLatin1(t.v);
  if (hexa.match(p).hasMatch()) return true;
  if (conjunto.match(p).hasMatch() || umDeDump(t.v, {"x", "b"})) {
    const TokenDump texto = l.proximo();
    return texto.tipo == TokenDump::Texto;
  }
  return false;
}

// INSERT INTO `t` (`a`, ...) VALUES (v, ...), (...)
QString confereInsertDump(LexDump& l) {
  TokenDump t = l.proximo();
  if (t.sinal('(')) {
    do {
      t = l.proximo();
      if (t.tipo != TokenDump::Nome) return QStringLiteral("lista de colunas inválida");
      t = l.proximo();
    } while (t.sinal(','));
    if (!t.sinal(')')) return QStringLiteral("lista de colunas inválida");
    t = l.proximo();
  }
  if (!t.e("VALUES")) return QStringLiteral("inserção sem VALUES");
  do {
    t = l.proximo();
    if (!t.sinal('(')) return QStringLiteral("inserção de valores inválida");
    do {
      t = l.proximo();
      if (!valorDump(l, t)) return QStringLiteral("valor que não é um dado: ") + QString::fromUtf8(inicioDump(t.v));
      t = l.proximo();
    } while (t.sinal(','));
    if (!t.sinal(')')) return QStringLiteral("inserção de valores inválida");
    t = l.proximo();
  } while (t.sinal(','));
  if (t.tipo != TokenDump::Fim) return QStringLiteral("texto depois dos valores");
  return {};
}

// CREATE TABLE `t` ( columns and keys ) options. The definitions call only the
// types and the few functions the dump writes; the options are the table's own,
// never a folder, a link to another server or a select.
QString confereCreateDump(LexDump& l) {
  TokenDump t = l.proximo();
  if (!t.sinal('(')) return QStringLiteral("criação de tabela inválida");
  int nivel = 1;
  TokenDump anterior = t;
  while (nivel > 0) {
    t = l.proximo();
    switch (t.tipo) {
      case TokenDump::Fim:
      case TokenDump::Ruim:
      case TokenDump::Comentario:
      case TokenDump::Variavel: return QStringLiteral("criação de tabela inválida");
      default: break;
    }
    if (t.sinal('\\') || t.sinal(';')) return QStringLiteral("criação de tabela inválida");
    if (t.tipo == TokenDump::Palavra && umDeDump(t.v, {"SELECT", "DIRECTORY", "CONNECTION", "ENGINE"}))
      return QStringLiteral("criação de tabela com ") + QString::fromUtf8(t.v);
    if (t.sinal('(')) {
      if (anterior.tipo == TokenDump::Palavra &&
          !umDeDump(anterior.v, {"tinyint", "smallint", "mediumint", "int", "integer", "bigint", "decimal",
                                 "numeric", "float", "double", "real", "char", "varchar", "binary", "varbinary",
                                 "bit", "enum", "set", "datetime", "timestamp", "time", "year", "key", "index",
                                 "check", "current_timestamp", "now", "json_valid", "curdate", "curtime",
                                 "localtime", "localtimestamp", "utc_timestamp", "char_length", "uuid",
                                 "references", "unsigned", "zerofill"}))
        return QStringLiteral("criação de tabela que chama ") + QString::fromUtf8(anterior.v);
      ++nivel;
    } else if (t.sinal(')')) {
      --nivel;
    }
    anterior = t;
  }
  // The table's options: name [=] value ...
  for (t = l.proximo(); t.tipo != TokenDump::Fim; t = l.proximo()) {
    if (t.tipo != TokenDump::Palavra ||
        !umDeDump(t.v, {"ENGINE", "AUTO_INCREMENT", "DEFAULT", "CHARSET", "CHARACTER", "SET", "COLLATE", "COMMENT",
                        "ROW_FORMAT", "PAGE_CHECKSUM", "TRANSACTIONAL", "PACK_KEYS", "STATS_PERSISTENT",
                        "STATS_AUTO_RECALC", "STATS_SAMPLE_PAGES", "KEY_BLOCK_SIZE", "CHECKSUM",
                        "DELAY_KEY_WRITE", "AVG_ROW_LENGTH", "MAX_ROWS", "MIN_ROWS"}))
      return QStringLiteral("opção de tabela não aceita: ") + QString::fromUtf8(inicioDump(t.v));
    if (umDeDump(t.v, {"DEFAULT", "CHARACTER"})) continue;  // DEFAULT CHARSET, CHARACTER SET
    const bool motor = t.e("ENGINE");
    TokenDump valor = l.proximo();
    if (valor.sinal('=')) valor = l.proximo();
    if (valor.tipo != TokenDump::Palavra && valor.tipo != TokenDump::Numero && valor.tipo != TokenDump::Texto)
      return QStringLiteral("opção de tabela inválida");
    // A table in memory would lose its rows at the server's next start.
    if (motor && !umDeDump(valor.v, {"InnoDB", "MyISAM", "Aria"}))
      return QStringLiteral("tabela de tipo não aceito: ") + QString::fromUtf8(inicioDump(valor.v));
  }
  return {};
}

// One assignment of the dump's session settings.
QString confereSetDump(LexDump& l, bool* Modo) {
  TokenDump t;
  do {
    t = l.proximo();
    if (t.e("NAMES")) {
      t = l.proximo();
      if (!umDeDump(t.v, {"utf8mb4", "utf8", "utf8mb3", "latin1", "binary"}))
        return QStringLiteral("conjunto de caracteres não aceito");
      t = l.proximo();
      continue;
    }
    static const char* const sistema[] = {"character_set_client", "character_set_results", "collation_connection",
                                          "time_zone",            "unique_checks",         "foreign_key_checks",
                                          "sql_mode",             "sql_notes",             "note_verbosity"};
    auto doSistema = [](QByteArrayView v) {
      while (v.startsWith('@')) v = v.sliced(1);
      for (const char* s : sistema)
        if (v.compare(s, Qt::CaseInsensitive) == 0) return true;
      return false;
    };
    auto daSessao = [&](QByteArrayView v) {  // a user variable the dump keeps a setting in
      return v.size() > 1 && v[0] == '@' && v[1] != '@' &&
             (v.sliced(1).compare("saved_cs_client", Qt::CaseInsensitive) == 0 ||
              v.sliced(1).startsWith("OLD_") || v.sliced(1).startsWith("old_"));
    };
    const TokenDump nome = t;
    const bool variavel = nome.tipo == TokenDump::Variavel && daSessao(nome.v);
    if (!variavel && !(nome.tipo == TokenDump::Palavra && doSistema(nome.v)))
      return QStringLiteral("configuração não aceita: ") + QString::fromUtf8(inicioDump(nome.v));
    if (!l.proximo().sinal('=')) return QStringLiteral("configuração inválida");
    const TokenDump valor = l.proximo();
    bool ok = false;
    if (valor.tipo == TokenDump::Variavel) ok = daSessao(valor.v) || (valor.v.startsWith("@@") && doSistema(valor.v));
    else if (variavel) ok = false;
    else if (valor.tipo == TokenDump::Numero) ok = valor.v == "0" || valor.v == "1";
    else if (valor.tipo == TokenDump::Palavra) ok = umDeDump(valor.v, {"utf8mb4", "utf8", "utf8mb3", "latin1", "binary"});
    else if (valor.tipo == TokenDump::Texto) {
      static const QRegularExpression fuso(QStringLiteral("^[+-][0-9]{2}:[0-9]{2}$"));
      ok = (nome.e("time_zone") && fuso.match(QString::fromLatin1(valor.v)).hasMatch()) ||
           (nome.e("sql_mode") && umDeDump(valor.v, {"NO_AUTO_VALUE_ON_ZERO", ""}));
    }
    if (!ok) return QStringLiteral("configuração não aceita: ") + QString::fromUtf8(inicioDump(nome.v));
    if (nome.e("sql_mode")) *Modo = true;
    t = l.proximo();
  } while (t.sinal(','));
  if (t.tipo != TokenDump::Fim) return QStringLiteral("configuração inválida");
  return {};
}

// Whether the name token is the table's.
bool daTabelaDump(const TokenDump& t, const QByteArray& Tabela) {
  return (t.tipo == TokenDump::Nome || t.tipo == TokenDump::Palavra) && t.v.compare(Tabela, Qt::CaseInsensitive) == 0;
}

// Classifies one statement of the dump of Tabela; "" when it is the dump's own.
QString classificaDump(QByteArrayView Texto, const QByteArray& Tabela, ComandoDump* c) {
  LexDump l(Texto);
  TokenDump t = l.proximo();
  *c = {};
  // A versioned comment: the dump's settings, and its key switches.
  if (t.tipo == TokenDump::Comentario) {
    static const QRegularExpression versao(QStringLiteral("^/\\*M?!([0-9]{5,6}) (.*) \\*/\\s*$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = versao.match(QString::fromUtf8(Texto));
    if (!m.hasMatch()) return QStringLiteral("comentário executável que não é do backup");
    const QByteArray dentro = m.captured(2).toUtf8();
    if (dentro.contains("*/")) return QStringLiteral("comentário executável que não é do backup");
    LexDump d(dentro);
    TokenDump p = d.proximo();
    if (p.e("SET")) {
      bool modo = false;
      const QString erro = confereSetDump(d, &modo);
      if (!erro.isEmpty()) return erro;
      // The mode stays the one the check read the statements under.
      c->tipo = modo ? ComandoDump::Ignora : ComandoDump::Repassa;
      return {};
    }
    if (p.e("ALTER") && d.proximo().e("TABLE") && daTabelaDump(d.proximo(), Tabela)) {
      p = d.proximo();
      if ((p.e("DISABLE") || p.e("ENABLE")) && d.proximo().e("KEYS") && d.proximo().tipo == TokenDump::Fim)
        return {};  // the scratch copy needs no switch
    }
    return QStringLiteral("comando que não é do backup");
  }
  if (t.e("DROP")) {
    if (l.proximo().e("TABLE") && l.proximo().e("IF") && l.proximo().e("EXISTS")) {
      const TokenDump nome = l.proximo();
      if (!daTabelaDump(nome, Tabela)) return QStringLiteral("apaga outra tabela");
      if (l.proximo().tipo != TokenDump::Fim) return QStringLiteral("comando que não é do backup");
      c->tipo = ComandoDump::Apaga;
      return {};
    }
    return QStringLiteral("comando que não é do backup");
  }
  if (t.e("CREATE")) {
    if (!l.proximo().e("TABLE")) return QStringLiteral("comando que não é do backup");
    const TokenDump nome = l.proximo();
    if (!daTabelaDump(nome, Tabela)) return QStringLiteral("cria outra tabela");
    const QString erro = confereCreateDump(l);
    if (!erro.isEmpty()) return erro;
    *c = {ComandoDump::Cria, nome.inicio, nome.fim};
    return {};
  }
  if (t.e("INSERT")) {
    if (!l.proximo().e("INTO")) return QStringLiteral("comando que não é do backup");
    const TokenDump nome = l.proximo();
    if (!daTabelaDump(nome, Tabela)) return QStringLiteral("grava em outra tabela");
    const QString erro = confereInsertDump(l);
    if (!erro.isEmpty()) return erro;
    *c = {ComandoDump::Insere, nome.inicio, nome.fim};
    return {};
  }
  if (t.e("LOCK")) {
    if (l.proximo().e("TABLES") && daTabelaDump(l.proximo(), Tabela) && l.proximo().e("WRITE") &&
        l.proximo().tipo == TokenDump::Fim)
      return {};  // the scratch copy is this run's own
    return QStringLiteral("comando que não é do backup");
  }
  if (t.e("UNLOCK") && l.proximo().e("TABLES") && l.proximo().tipo == TokenDump::Fim) return {};
  return QStringLiteral("comando que não é do backup");
}

QString trechoDump(QByteArrayView Texto) {
  QString s = QString::fromUtf8(Texto.first(qMin<qsizetype>(80, Texto.size()))).simplified();
  if (Texto.size() > 80) s += QStringLiteral("…");
  return s;
}

// Reads the whole script of Tabela, calling Cada with each statement and what
// it is; "" when every statement is the dump's own.
QString percorreScript(const QString& Arquivo, const QString& Tabela,
                       const std::function<bool(const QByteArray&, const ComandoDump&)>& Cada) {
  QFile f(Arquivo);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("não foi possível abrir o arquivo: ") + f.errorString();
  LeitorDump leitor(f);
  const QByteArray tabela = Tabela.toUtf8();
  QByteArray comando;
  qint64 linha = 0;
  bool criada = false;
  while (leitor.proximo(&comando, &linha)) {
    ComandoDump c;
    const QString erro = classificaDump(comando, tabela, &c);
    if (!erro.isEmpty())
      return QStringLiteral("o arquivo não é um backup desta tabela, linha %1: %2 [ %3 ]")
          .arg(linha)
          .arg(erro, trechoDump(comando));
    c.linha = linha;
    if (c.tipo == ComandoDump::Cria) {
      if (criada) return QStringLiteral("linha %1: a tabela é criada duas vezes").arg(linha);
      criada = true;
    }
    if (c.tipo == ComandoDump::Insere && !criada)
      return QStringLiteral("linha %1: dados gravados antes da criação da tabela").arg(linha);
    if (Cada && !Cada(comando, c)) return QStringLiteral("interrompido");
  }
  if (!leitor.erro().isEmpty()) return leitor.erro();
  if (!criada) return QStringLiteral("o arquivo não cria a tabela %1").arg(Tabela);
  return {};
}

QByteArray nomeSqlDump(const QString& Nome) { return IdentificadorSql(Nome).toUtf8(); }

// The session every table starts in: the quoting rules the check assumed, and
// strict, so that a value the script's column cannot hold (a longer text, a
// larger number) fails the restore instead of being stored cut. Each table's
// rows go in one transaction, committed when its script ends: the server
// flushes its log once per table instead of at each insert, and may fill the
// empty copy in bulk under the dump's own unique and foreign key switches.
const QByteArray& inicioSessaoDump() {
  static const QByteArray s = "SET SESSION sql_mode='NO_AUTO_VALUE_ON_ZERO,STRICT_ALL_TABLES', autocommit=0;\n";
  return s;
}
const QByteArray& fimTabelaDump() {
  static const QByteArray s = "COMMIT;\n";
  return s;
}

QString rodaNoClienteDump(const QString& Programa, const AcessoServidor& Acesso, const QByteArray& Sql);

// A session of a client that failed may still have a statement on its way
// (sent before the client died): it is ended, and waited for, before its
// scratch copies are dropped, so none comes back after.
void encerraSessaoDump(const QString& Programa, const AcessoServidor& Acesso, const QByteArray& Sessao) {
  bool numero = false;
  const qint64 id = Sessao.trimmed().toLongLong(&numero);
  if (!numero || id <= 0) return;
  const QByteArray n = QByteArray::number(id);
  rodaNoClienteDump(Programa, Acesso,
                    "DELIMITER //\nBEGIN NOT ATOMIC\n  DECLARE i INT DEFAULT 0;\n"
                    "  DECLARE CONTINUE HANDLER FOR SQLEXCEPTION BEGIN END;\n  KILL CONNECTION " + n + ";\n"
                    "  WHILE i < 300 AND EXISTS (SELECT 1 FROM information_schema.processlist WHERE id = " + n +
                        ") DO\n    DO SLEEP(0.1);\n    SET i = i + 1;\n  END WHILE;\nEND//\nDELIMITER ;\n");
}

// What the check of a group's scripts hands the client's feeder: the start of a
// table (its place in the group) or checked text for the client.
struct PedacoDump {
  int Tabela = -1;  // >= 0: the group's table Tabela starts here
  QByteArray Texto;
  qint64 Linha = 0;  // the script's line of the statement (0: none of the script)
};

// The checked text between the check, which reads and checks the scripts in a
// thread of its own, and the feeder, which writes it to the client: both run at
// once, the check never more than a few blocks ahead.
class FilaDump {
public:
  // False once the feeder stopped (the client is gone): the check stops too.
  bool poe(PedacoDump p) {
    std::unique_lock l(m_);
    cheia_.wait(l, [&] { return parou_ || bytes_ < kLimite; });
    if (parou_) return false;
    bytes_ += p.Texto.size();
    fila_.push_back(std::move(p));
    vazia_.notify_one();
    return true;
  }
  // The check's end: "" when every statement was the dump's own.
  void fim(const QString& Erro) {
    std::lock_guard l(m_);
    fim_ = true;
    erro_ = Erro;
    vazia_.notify_one();
  }
  // The next piece; false at the check's end (or at its failure: nothing more
  // of what it had checked goes to the client).
  bool tira(PedacoDump* p) {
    std::unique_lock l(m_);
    vazia_.wait(l, [&] { return !fila_.empty() || fim_; });
    if (fim_ && (!erro_.isEmpty() || fila_.empty())) return false;
    *p = std::move(fila_.front());
    fila_.pop_front();
    bytes_ -= p->Texto.size();
    cheia_.notify_one();
    return true;
  }
  void para() {
    std::lock_guard l(m_);
    parou_ = true;
    cheia_.notify_one();
  }
  QString erro() {
    std::lock_guard l(m_);
    return erro_;
  }

private:
  static constexpr qsizetype kLimite = 16 << 20;
  std::mutex m_;
  std::condition_variable cheia_, vazia_;
  std::deque<PedacoDump> fila_;
  qsizetype bytes_ = 0;
  bool fim_ = false, parou_ = false;
  QString erro_;
};

// The lanes of a restore and the caller's thread: each lane loads its tables
// through a client of its own, in a thread of its own when there are several;
// what the caller is told (a client started, a table begun) runs on the
// caller's thread, the lane waiting until it has run, as a lone lane calls it
// itself. A lane that fails, or a callback that throws, stops every lane.
class QuadroFaixas {
public:
  explicit QuadroFaixas(int Faixas) : emCurso_(Faixas), direto_(Faixas <= 1) {}
  // Runs F on the caller's thread; false once the run stops.
  bool noChamador(const std::function<void()>& F) {
    if (direto_) {
      if (parou()) return false;
      roda(F);
      return !parou();
    }
    std::unique_lock l(m_);
    if (parar_) return false;
    Pedido p{&F};
    pedidos_.push_back(&p);
    cv_.notify_all();
    // Stopped: a request not yet taken is withdrawn; one the caller is running
    // is waited for.
    const auto naFila = [&] { return std::find(pedidos_.begin(), pedidos_.end(), &p); };
    cv_.wait(l, [&] { return p.feito || (parar_ && naFila() != pedidos_.end()); });
    if (!p.feito) pedidos_.erase(naFila());
    return p.feito && !parar_;
  }
  bool parou() {
    std::lock_guard l(m_);
    return parar_;
  }
  void para() {
    std::lock_guard l(m_);
    parar_ = true;
    cv_.notify_all();
  }
  // A lane's end (its thread's last act).
  void terminou() {
    std::lock_guard l(m_);
    --emCurso_;
    cv_.notify_all();
  }
  // The caller's thread: runs what the lanes hand it until every lane ended.
  void atende() {
    std::unique_lock l(m_);
    for (;;) {
      cv_.wait(l, [&] { return !pedidos_.empty() || emCurso_ == 0; });
      if (pedidos_.empty()) return;
      Pedido* p = pedidos_.front();
      pedidos_.pop_front();
      if (!parar_) {
        l.unlock();
        roda(*p->f);
        l.lock();
      }
      p->feito = true;
      cv_.notify_all();
    }
  }
  // The exception a callback threw, raised again once every lane ended.
  void relanca() {
    if (excecao_) std::rethrow_exception(excecao_);
  }

private:
  struct Pedido {
    const std::function<void()>* f;
    bool feito = false;
  };
  void roda(const std::function<void()>& F) {
    try {
      F();
    } catch (...) {
      std::lock_guard l(m_);
      if (!excecao_) excecao_ = std::current_exception();
      parar_ = true;
      cv_.notify_all();
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<Pedido*> pedidos_;
  int emCurso_;
  const bool direto_;
  bool parar_ = false;
  std::exception_ptr excecao_;
};

// The clients a group's tables load over and each one's tables (their places
// in the group, in order): the biggest scripts first, each to the client with
// the fewest bytes so far. Conexoes 0: one client for every 8 MB of scripts, at
// most four (a small restore loads over one).
QList<QList<int>> faixasDump(const QStringList& Tabelas, const QString& Pasta, int Conexoes) {
  constexpr qint64 kBytesPorCliente = 8 << 20;
  constexpr int kMaisClientes = 4;
  QList<qint64> tamanhos;
  qint64 total = 0;
  for (const QString& t : Tabelas) {
    tamanhos << qMax<qint64>(0, QFileInfo(QDir(Pasta).filePath(t + QStringLiteral(".sql"))).size());
    total += tamanhos.last();
  }
  qsizetype n = Conexoes > 0 ? Conexoes : std::clamp<qint64>(total / kBytesPorCliente, 1, kMaisClientes);
  n = std::clamp<qsizetype>(n, 1, Tabelas.size());
  QList<int> ordem;
  for (int i = 0; i < Tabelas.size(); ++i) ordem << i;
  std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return tamanhos[a] > tamanhos[b]; });
  QList<QList<int>> faixas(n);
  QList<qint64> carga(n, 0);
  for (int i : ordem) {
    const qsizetype f = std::min_element(carga.begin(), carga.end()) - carga.begin();
    faixas[f] << i;
    carga[f] += tamanhos[i];
  }
  for (QList<int>& f : faixas) std::sort(f.begin(), f.end());
  return faixas;
}

// How one lane's load ended.
struct ResultadoFaixa {
  QString Erro;            // "<table>: <why>" ("" when it loaded every table)
  int Falha = -1;          // the group's table Erro names
  bool Parada = false;     // stopped because the run stopped (another lane failed)
  QList<int> Conferidas;   // the group's tables whose scripts were read and checked whole
};

// Feeds the checked statements of some of a group's tables (Tabelas: their
// places in the group, in order) to one client, each table into its scratch
// copy. Each statement is checked before it is handed on; the check runs beside
// the feeding, so the client loads one statement while the next is read and
// checked. Base is the place of the group's first table in the whole run.
ResultadoFaixa carregaFaixaDump(const QString& Programa, const GrupoScript& g, const QString& Pasta,
                                const QList<int>& Tabelas, int Base, const AcompanhaScript& Acompanha,
                                QuadroFaixas& Quadro) {
  ResultadoFaixa res;
  ProcessoScript p(Programa, g.Acesso, ArgumentosCliente(QString(), g.Acesso.Banco));
  QString erro;
  if (!p.inicia(&erro)) {
    res.Falha = Tabelas.value(0);
    res.Erro = g.Tabelas.value(res.Falha) + QStringLiteral(": ") + erro;
    return res;
  }
  if (Acompanha.Processo) {
    const qint64 pid = p.processo().processId();
    const QString opcoes = p.opcoes();
    Quadro.noChamador([&] { Acompanha.Processo(pid, opcoes); });
  }
  QProcess& cliente = p.processo();
  qint64 linhas = 0;
  QList<std::pair<qint64, int>> inicios;      // first line of each table's statements
  QList<std::pair<qint64, qint64>> doScript;  // first line of each statement, its line in the script
  auto escreve = [&](const QByteArray& b) {
    if (cliente.state() != QProcess::Running) return false;
    cliente.write(b);
    linhas += b.count('\n');
    // Written out at once: the client works while the check goes on.
    while (cliente.bytesToWrite() > 0)
      if (!cliente.waitForBytesWritten(-1)) return cliente.state() == QProcess::Running && cliente.bytesToWrite() == 0;
    return true;
  };
  // The session's number, for the end of a failed run.
  bool ok = escreve("SELECT CONNECTION_ID();\n");

  FilaDump fila;
  int recusada = -1;  // the table whose script the check refused
  std::thread conferencia([&] {
    QString r;
    try {
      for (int i : Tabelas) {
        const QString& tabela = g.Tabelas[i];
        const QByteArray carga = nomeSqlDump(TabelaCarga(tabela));
        if (!fila.poe({i, inicioSessaoDump() + "DROP TABLE IF EXISTS " + carga + ";\n"})) {
          r = QStringLiteral("interrompido");
          break;
        }
        r = percorreScript(QDir(Pasta).filePath(tabela + QStringLiteral(".sql")), tabela,
                           [&](const QByteArray& Comando, const ComandoDump& c) {
                             switch (c.tipo) {
                               case ComandoDump::Ignora:
                               case ComandoDump::Apaga: return true;
                               case ComandoDump::Repassa: return fila.poe({-1, Comando + ";\n", c.linha});
                               default:
                                 return fila.poe({-1,
                                                  Comando.left(c.inicioNome) + carga + Comando.mid(c.fimNome) + ";\n",
                                                  c.linha});
                             }
                           });
        if (!r.isEmpty()) {
          recusada = i;
          break;
        }
        res.Conferidas << i;
        if (!fila.poe({-1, fimTabelaDump()})) {
          r = QStringLiteral("interrompido");
          break;
        }
      }
    } catch (const std::exception& e) {
      r = QString::fromUtf8(e.what());
    }
    fila.fim(r);
  });
  int emCurso = Tabelas.value(0);
  PedacoDump pedaco;
  while (ok && fila.tira(&pedaco)) {
    if (pedaco.Tabela >= 0) {
      emCurso = pedaco.Tabela;
      if (Acompanha.Tabela) ok = Quadro.noChamador([&] { Acompanha.Tabela(Base + emCurso, g.Tabelas[emCurso]); });
      else ok = !Quadro.parou();
      if (!ok) break;
      inicios << std::pair{linhas + 1, emCurso};
    } else if (Quadro.parou()) {
      ok = false;
      break;
    }
    doScript << std::pair{linhas + 1, pedaco.Linha};
    ok = escreve(pedaco.Texto);
  }
  fila.para();
  conferencia.join();
  const QString r = fila.erro();
  const auto encerra = [&] {
    encerraSessaoDump(Programa, g.Acesso, p.processo().readAllStandardOutput().split('\n').value(0));
  };
  if ((!r.isEmpty() && r != u"interrompido") || Quadro.parou()) {
    p.processo().kill();
    p.termina();
    encerra();
    if (r.isEmpty() || r == u"interrompido") {
      res.Parada = true;
      return res;
    }
    res.Falha = recusada >= 0 ? recusada : emCurso;
    res.Erro = g.Tabelas[res.Falha] + QStringLiteral(": ") + r;
    return res;
  }
  if (!r.isEmpty()) ok = false;
  erro = p.termina();
  if (erro.isEmpty() && ok) return res;
  encerra();
  // The client names the line of the statement that failed, counted in what it
  // was fed: told as the table and the line of its script.
  static const QRegularExpression naLinha(QStringLiteral(" at line ([0-9]+)"));
  const QRegularExpressionMatch m = naLinha.match(erro);
  res.Falha = emCurso;
  qint64 linhaScript = 0;
  if (m.hasMatch()) {
    const qint64 n = m.captured(1).toLongLong();
    for (const auto& [inicio, t] : inicios)
      if (inicio <= n) res.Falha = t;
    for (const auto& [inicio, l] : doScript)
      if (inicio <= n) linhaScript = l;
    if (linhaScript > 0) erro.remove(m.capturedStart(0), m.capturedLength(0));
  }
  if (erro.isEmpty()) erro = QStringLiteral("o programa %1 parou").arg(Programa);
  res.Erro = g.Tabelas[res.Falha] + QStringLiteral(": ") +
             (linhaScript > 0 ? QStringLiteral("linha %1 do arquivo: ").arg(linhaScript) : QString()) + erro;
  return res;
}

// Runs statements in one client of the group's server; "" or its error.
QString rodaNoClienteDump(const QString& Programa, const AcessoServidor& Acesso, const QByteArray& Sql) {
  ProcessoScript p(Programa, Acesso, ArgumentosCliente(QString(), Acesso.Banco));
  QString erro;
  if (!p.inicia(&erro)) return erro;
  p.processo().write(Sql);
  return p.termina();
}

bool mesmoServidorDump(const GrupoScript& a, const GrupoScript& b) {
  if (a.Conexao && b.Conexao) return MesmoServidor(*a.Conexao, *b.Conexao);
  return a.Acesso.Host == b.Acesso.Host && a.Acesso.Porta == b.Acesso.Porta &&
         a.Acesso.Usuario == b.Acesso.Usuario && a.Acesso.Senha == b.Acesso.Senha;
}

QString primeiroValorServidor(TZConnection& Conexao, const QString& Sql, const QString& Nome) {
  TZQuery q(&Conexao);
  q.SQL.SetText(Sql);
  q.ParamByName(QStringLiteral("nome"))->SetAsString(Nome);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}

QByteArray qualificadoDump(const QString& Banco, const QString& Tabela) {
  return nomeSqlDump(Banco) + '.' + nomeSqlDump(Tabela);
}

// Drops every scratch copy of the groups' tables; with Analisa, in the same run
// of the client, the tables restored get their statistics refreshed, so that
// the first reads after the restore use their indexes.
void apagaCopiasDump(const QString& Programa, const QList<GrupoScript>& Grupos, bool Carga, bool Antiga,
                     bool Analisa = false) {
  for (const GrupoScript& g : Grupos) {
    QByteArray sql, analisa;
    for (const QString& t : g.Tabelas) {
      if (Carga) sql += "DROP TABLE IF EXISTS " + qualificadoDump(g.Acesso.Banco, TabelaCarga(t)) + ";\n";
      if (Antiga) sql += "DROP TABLE IF EXISTS " + qualificadoDump(g.Acesso.Banco, TabelaAntiga(t)) + ";\n";
      if (Analisa) analisa += (analisa.isEmpty() ? "ANALYZE TABLE " : ", ") + qualificadoDump(g.Acesso.Banco, t);
    }
    if (!analisa.isEmpty()) sql += analisa + ";\n";
    rodaNoClienteDump(Programa, g.Acesso, sql);
  }
}

}  // namespace

bool MesmoServidor(TZConnection& A, TZConnection& B) {
  if (&A == &B) return true;
  const QString nome = QStringLiteral("kvrst-") + QUuid::createUuid().toString(QUuid::Id128);
  try {
    const QString dono =
        primeiroValorServidor(A, QStringLiteral("select if(get_lock(:nome,0)=1,connection_id(),'')"), nome);
    if (dono.isEmpty()) throw EKvErro(QStringLiteral("a trava de teste não foi tomada"));
    QString visto;
    try {
      visto = primeiroValorServidor(B, QStringLiteral("select coalesce(is_used_lock(:nome),'')"), nome);
    } catch (...) {
      primeiroValorServidor(A, QStringLiteral("select release_lock(:nome)"), nome);
      throw;
    }
    primeiroValorServidor(A, QStringLiteral("select release_lock(:nome)"), nome);
    return visto == dono;
  } catch (const std::exception&) {
    return A.HostName() == B.HostName() && A.Port() == B.Port();
  }
}

QString NomeTravaRestauracao(const QString& Banco) {
  const QString prefixo = QStringLiteral("kelvor-rst-");
  QString banco = Banco.trimmed().toLower();
  if (prefixo.size() + banco.size() > 64)
    banco = QString::fromLatin1(QCryptographicHash::hash(banco.toUtf8(), QCryptographicHash::Sha1).toHex().left(40));
  return prefixo + banco;
}

TravaRestauracao::TravaRestauracao(const QList<TZConnection*>& Conexoes) {
  for (TZConnection* c : Conexoes) {
    if (!c || tomadas_.contains(c)) continue;
    const QString nome = NomeTravaRestauracao(c->Database());
    QString r;
    try {
      r = primeiroValorServidor(*c, QStringLiteral("select coalesce(get_lock(:nome,0),-1)"), nome);
    } catch (const std::exception&) {
      continue;  // a server that does not answer: the restore itself fails there
    }
    if (r == u"1") {
      tomadas_ << c;
      continue;
    }
    if (r != u"0") continue;
    // Held already by a link of this restore to the same server and database.
    bool nossa = false;
    for (TZConnection* t : std::as_const(tomadas_))
      nossa = nossa || (NomeTravaRestauracao(t->Database()) == nome && MesmoServidor(*t, *c));
    if (!nossa) {
      tomada_ = false;
      return;
    }
  }
}

TravaRestauracao::~TravaRestauracao() {
  for (TZConnection* c : tomadas_) {
    try {
      primeiroValorServidor(*c, QStringLiteral("select release_lock(:nome)"), NomeTravaRestauracao(c->Database()));
    } catch (const std::exception&) {
      // A link gone lets its locks go with it.
    }
  }
}

void MarcaFechamentosRestaurados(TZConnection* Conexao, const QStringList& Tabelas) {
  if (!Conexao || (!Tabelas.contains(QStringLiteral("caixa"), Qt::CaseInsensitive) &&
                   !Tabelas.contains(QStringLiteral("apurado"), Qt::CaseInsensitive)))
    return;
  try {
    MarcaMovimentosDeFechamentosSemMarca(Conexao);
  } catch (const std::exception& e) {
    GravaLog(QStringLiteral("Restauração"), QStringLiteral("marcas dos fechamentos: ") + QString::fromUtf8(e.what()));
  }
}

QString MensagemRestauracaoEmAndamento() {
  return QStringLiteral("outra restauração deste banco de dados está em andamento em outro programa; aguarde que ela "
                        "termine");
}

QString TabelaCarga(const QString& Tabela) { return QStringLiteral("kvrst_") + Tabela; }
QString TabelaAntiga(const QString& Tabela) { return QStringLiteral("kvold_") + Tabela; }

QString ConfereScript(const QString& Arquivo, const QString& Tabela) { return percorreScript(Arquivo, Tabela, {}); }

ResultadoScript RestauraScript(const AcessoServidor& Acesso, const QStringList& Tabelas, const QString& Pasta,
                               const AcompanhaScript& Acompanha, int Conexoes) {
  return RestauraScript(QList<GrupoScript>{{Acesso, Tabelas}}, Pasta, Acompanha, Conexoes);
}

ResultadoScript RestauraScript(const QList<GrupoScript>& Grupos, const QString& Pasta,
                               const AcompanhaScript& Acompanha, int Conexoes) {
  ResultadoScript r;
  const QString programa = ferramentasScript().Cliente;
  if (!temFerramentaScript(programa)) {
    r.FaltaFerramenta = programa;
    return r;
  }
  QList<TZConnection*> conexoes;
  for (const GrupoScript& g : Grupos)
    if (g.Conexao) conexoes << g.Conexao;
  const TravaRestauracao trava(conexoes);
  if (!trava.Tomada()) {
    r.Falhas << MensagemRestauracaoEmAndamento();
    return r;
  }
  QStringList todas;
  for (const GrupoScript& g : Grupos) todas << g.Tabelas;
  // The scripts of the tables from De on, checked without running anything: each
  // one that is no backup of its table is named.
  const auto confereDesde = [&](qsizetype De) {
    for (qsizetype i = De; i < todas.size(); ++i) {
      const QString& t = todas[i];
      const QString script = QDir(Pasta).filePath(t + QStringLiteral(".sql"));
      if (!QFileInfo::exists(script)) {
        r.Falhas << t + QStringLiteral(": o arquivo ") + script + QStringLiteral(" não existe");
        continue;
      }
      const QString erro = ConfereScript(script, t);
      if (!erro.isEmpty()) r.Falhas << t + QStringLiteral(": ") + erro;
    }
  };
  for (const QString& t : todas)
    if (!QFileInfo::exists(QDir(Pasta).filePath(t + QStringLiteral(".sql")))) {
      confereDesde(0);
      return r;
    }

  // Each table into its scratch copy; the tables themselves untouched until the
  // swap. Each statement is checked as it is read, before it reaches the client:
  // one that is no backup of its table stops the load, its copies are dropped and
  // the scripts not yet read whole are checked, so that every one at fault is
  // named. A big group loads over several clients at once, each with its share
  // of the tables, each table's statements in order on one client.
  int base = 0;
  for (qsizetype gi = 0; gi < Grupos.size(); ++gi) {
    const GrupoScript& g = Grupos[gi];
    if (g.Tabelas.isEmpty()) continue;
    const QList<QList<int>> faixas = faixasDump(g.Tabelas, Pasta, Conexoes);
    QuadroFaixas quadro(int(faixas.size()));
    std::vector<ResultadoFaixa> resultados(size_t(faixas.size()));
    if (faixas.size() == 1) {
      resultados[0] = carregaFaixaDump(programa, g, Pasta, faixas[0], base, Acompanha, quadro);
    } else {
      std::vector<std::thread> linhas;
      for (size_t i = 0; i < resultados.size(); ++i)
        linhas.emplace_back([&, i] {
          try {
            resultados[i] = carregaFaixaDump(programa, g, Pasta, faixas[qsizetype(i)], base, Acompanha, quadro);
          } catch (const std::exception& e) {
            resultados[i].Falha = faixas[qsizetype(i)].value(0);
            resultados[i].Erro = g.Tabelas[resultados[i].Falha] + QStringLiteral(": ") + QString::fromUtf8(e.what());
          }
          if (!resultados[i].Erro.isEmpty()) quadro.para();
          quadro.terminou();
        });
      quadro.atende();
      for (std::thread& t : linhas) t.join();
    }
    quadro.relanca();  // a callback that threw: stopped as by a kill
    QList<std::pair<int, QString>> falhas;  // place in the run, message
    QSet<int> vistas;                       // the group's tables named or checked whole
    for (const ResultadoFaixa& f : resultados) {
      if (!f.Erro.isEmpty()) {
        falhas << std::pair{base + f.Falha, f.Erro};
        vistas.insert(f.Falha);
      }
      for (int c : f.Conferidas) vistas.insert(c);
    }
    if (falhas.isEmpty()) {
      base += int(g.Tabelas.size());
      continue;
    }
    apagaCopiasDump(programa, Grupos, true, false);
    int lugar = base;
    for (qsizetype gj = gi; gj < Grupos.size(); ++gj)
      for (qsizetype i = 0; i < Grupos[gj].Tabelas.size(); ++i, ++lugar) {
        if (gj == gi && vistas.contains(int(i))) continue;
        const QString& t = Grupos[gj].Tabelas[i];
        const QString erro = ConfereScript(QDir(Pasta).filePath(t + QStringLiteral(".sql")), t);
        if (!erro.isEmpty()) falhas << std::pair{lugar, t + QStringLiteral(": ") + erro};
      }
    std::stable_sort(falhas.begin(), falhas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& f : std::as_const(falhas)) r.Falhas << f.second;
    return r;
  }
  if (Acompanha.Etapa) Acompanha.Etapa(QStringLiteral("carregada"));

  // One swap per server: every table and its copy change places at once.
  QList<QList<const GrupoScript*>> servidores;
  for (const GrupoScript& g : Grupos) {
    if (g.Tabelas.isEmpty()) continue;
    bool posto = false;
    for (auto& s : servidores)
      if (mesmoServidorDump(*s.first(), g)) {
        s << &g;
        posto = true;
        break;
      }
    if (!posto) servidores << QList<const GrupoScript*>{&g};
  }
  // A server's tables and their copies change places (Desfaz: back again).
  const auto troca = [&](const QList<const GrupoScript*>& Servidor, bool Desfaz) {
    QByteArray cria, pares;
    for (const GrupoScript* g : Servidor)
      for (const QString& t : g->Tabelas) {
        const QByteArray atual = qualificadoDump(g->Acesso.Banco, t);
        const QByteArray carga = qualificadoDump(g->Acesso.Banco, TabelaCarga(t));
        const QByteArray antiga = qualificadoDump(g->Acesso.Banco, TabelaAntiga(t));
        if (!pares.isEmpty()) pares += ", ";
        if (Desfaz) {
          pares += atual + " TO " + carga + ", " + antiga + " TO " + atual;
          continue;
        }
        // A table the database lacks is made empty first, so that one rename serves.
        cria += "CREATE TABLE IF NOT EXISTS " + atual + " LIKE " + carga + ";\n";
        cria += "DROP TABLE IF EXISTS " + antiga + ";\n";
        pares += atual + " TO " + antiga + ", " + carga + " TO " + atual;
      }
    return rodaNoClienteDump(programa, Servidor.first()->Acesso, cria + "RENAME TABLE " + pares + ";\n");
  };
  for (qsizetype feitos = 0; feitos < servidores.size(); ++feitos) {
    const QString erro = troca(servidores[feitos], false);
    if (erro.isEmpty()) continue;
    r.Falhas << QStringLiteral("troca das tabelas: ") + erro;
    // The servers already swapped are put back: no table of the backup stays
    // restored beside the others left as they were.
    while (feitos > 0)
      if (const QString volta = troca(servidores[--feitos], true); !volta.isEmpty())
        r.Falhas << QStringLiteral("volta das tabelas já trocadas: ") + volta;
    apagaCopiasDump(programa, Grupos, true, false);
    return r;
  }
  for (const GrupoScript& g : Grupos) MarcaFechamentosRestaurados(g.Conexao, g.Tabelas);
  if (Acompanha.Etapa) Acompanha.Etapa(QStringLiteral("trocada"));
  apagaCopiasDump(programa, Grupos, false, true, true);
  return r;
}

SobrasRestauracao LimpaRestauracaoInterrompida(TZConnection& Conexao) {
  SobrasRestauracao r;
  // A restore running in another program: its copies are its own.
  const QString dono = primeiroValorServidor(
      Conexao, QStringLiteral("select coalesce(is_used_lock(:nome)<>connection_id(),0)"),
      NomeTravaRestauracao(Conexao.Database()));
  if (dono == u"1") return r;
  TZQuery q(&Conexao);
  q.SQL.SetText(QStringLiteral("select table_name from information_schema.tables where table_schema=database() "
                               "and (table_name like 'kvrst\\_%' or table_name like 'kvold\\_%')"));
  q.Open();
  QStringList tabelas;
  for (q.First(); !q.Eof(); q.Next()) tabelas << q.Fields(0)->AsString();
  q.Close();
  for (const QString& t : tabelas) {
    ++(t.startsWith(TabelaCarga(QString()), Qt::CaseInsensitive) ? r.Cargas : r.Antigas);
    Conexao.ExecuteDirect(QStringLiteral("drop table if exists ") + IdentificadorSql(t));
  }
  // The option files of versions that kept the login in a file.
  QDir tmp(QDir::tempPath());
  for (const QString& f : tmp.entryList({QStringLiteral("kelvor-cliente-*.cnf")}, QDir::Files)) tmp.remove(f);
  return r;
}

QString AvisoRestauracaoInterrompida(const SobrasRestauracao& Sobras) {
  if (Sobras.Cargas == 0) return QString();
  return QStringLiteral("Uma restauração de backup foi interrompida antes de terminar (o programa foi fechado "
                        "durante ela): nenhuma tabela foi restaurada e os dados estão como estavam antes dela. Faça "
                        "a restauração de novo, se ainda quiser os dados do backup.");
}

}  // namespace kv::backupscript

namespace kv::backupscript {

bool LeLinhaCatalogo(const QString& Linha, LinhaCatalogo* r) {
  const qsizetype a = Linha.indexOf(u'('), f = Linha.indexOf(u')', a + 1);
  const qsizetype ta = Linha.indexOf(u'[', f + 1), tf = Linha.indexOf(u']', ta + 1);
  const qsizetype arroba = Linha.indexOf(u'@', tf + 1);
  if (a < 0 || f < 0 || ta < 0 || tf < 0) return false;
  r->Descricao = Linha.mid(a + 1, f - a - 1).trimmed();
  r->Tabela = Linha.mid(ta + 1, tf - ta - 1).trimmed().toLower();
  r->Local = arroba >= 0 && Linha.mid(arroba + 1, 1).compare(u"L", Qt::CaseInsensitive) == 0;
  return r->Tabela.size() > 0;
}

QString LinhaCatalogoLog(int Mes, int Ano) {
  const QString mes = QStringLiteral("%1").arg(Mes, 2, 10, QChar(u'0'));
  const QString ano = QStringLiteral("%1").arg(Ano, 4, 10, QChar(u'0'));
  return QStringLiteral("(Ger - Log de Atividades Mês/Ano ") + mes + u'/' + ano + QStringLiteral(")   [lg") + mes +
         ano + QStringLiteral("]      @R  <C>");
}

QStringList TabelasLogRecentes(const QDate& Hoje, int Passos) {
  QStringList r;
  if (!Hoje.isValid() || Passos <= 0) return r;
  // Every month from Hoje's back to that of the last date 31 days apart: a step
  // of 31 days passes over a shorter month (from 1 March back to 29 January), and
  // February's log was left out of the backup made that day.
  const QDate ultimo = Hoje.addDays(-31LL * (Passos - 1));
  const QDate fim(ultimo.year(), ultimo.month(), 1);
  for (QDate d(Hoje.year(), Hoje.month(), 1); d >= fim; d = d.addMonths(-1))
    r << QStringLiteral("lg%1%2").arg(d.month(), 2, 10, QChar(u'0')).arg(d.year(), 4, 10, QChar(u'0'));
  return r;
}

bool MaquinaDeBackup(const QString& MicroBackupRede, const QString& Identidade) {
  return MicroBackupRede.trimmed().isEmpty() ||
         (!Identidade.trimmed().isEmpty() && MicroBackupRede.contains(Identidade.trimmed()));
}

QList<LinhaCatalogo> ListaDoBackup(const QStringList& Catalogo, bool Estacao, bool MaquinaBackup,
                                   const std::function<bool(const LinhaCatalogo&)>& Existe) {
  QList<LinhaCatalogo> r;
  // One line per script: a table the catalogue names under several trades (the
  // dentists' table holds the lawyers and the vets) is written once, its line
  // naming them all, and the list's total counts what the run writes.
  QHash<QString, qsizetype> listadas;
  for (const QString& linha : Catalogo) {
    LinhaCatalogo l;
    if (!LeLinhaCatalogo(linha, &l)) continue;
    if (Estacao && !l.Local && !MaquinaBackup) continue;
    const QString chave = (l.Local ? QStringLiteral("L:") : QStringLiteral("R:")) + l.Tabela;
    if (const auto i = listadas.constFind(chave); i != listadas.cend()) {
      r[*i].Descricao += QStringLiteral(" / ") + l.Descricao;
      continue;
    }
    if (Existe && !Existe(l)) continue;
    listadas.insert(chave, r.size());
    r << l;
  }
  return r;
}

}  // namespace kv::backupscript
