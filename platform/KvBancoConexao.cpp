/*
 * Keeps one MySQL client link per connection, sends statements over it, and cuts scripts into
 * statements that take the same path. ExecuteDirect and QuotedString get the link from handle(),
 * which replaces a lost link outside a transaction and refreshes the session's time zone before
 * handing it over. Server failures go through raiseLastError(), which marks a broken link as lost
 * so that the next handle() opens another. A serial number ties each transaction to the link it
 * began on. The hooks and the restart counter are shared by the whole process and atomic; the
 * remaining state belongs to each connection.
 */
#include "platform/KvBancoConexao.h"

#include "platform/KvBancoInterno.h"

#include <mysql.h>

#include <QDateTime>
#include <QTimeZone>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/KvBancoAntesDoComando.h"
#include "platform/KvBancoCorte.h"

namespace {

// The session's sql_mode: permissive, as the program's statements were written
// for (empty texts into numbers and dates, missing values of work tables made by
// a select). A value the server cuts is refused by the guard of each write
// (KvBancoCorte), told naming the field (KvBancoErro); the session keeps every
// warning of a statement, so a cut after thousands of harmless ones is seen too.
constexpr char kModoSqlSessao[] = "";
constexpr char kAvisosGuardados[] = "65535";

// mysql_library_init must not run concurrently with itself, so call_once lets the first connection
// built do it and makes any other constructor wait until it is done.
void iniciaBiblioteca() {
  static std::once_flag once;
  std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
}

// The atomic lives inside the function so that it exists at first use, even when a hook is
// installed while other static objects are still being built. Null means no hook.
std::atomic<TZAntesDoComando>& antesDoComando() {
  static std::atomic<TZAntesDoComando> f{nullptr};
  return f;
}

std::atomic<TZComandoEnviado>& comandoEnviado() {
  static std::atomic<TZComandoEnviado> f{nullptr};
  return f;
}

// How many times the links open until then were declared lost (LinksDeServidorReiniciado).
std::atomic<quint64>& epocaLinks() {
  static std::atomic<quint64> e{0};
  return e;
}

// The test is needed because calling an empty std::function throws std::bad_function_call.
bool dispara(const TZConnectionEvent& e, TZConnection* c) {
  if (e) e(c);
  return true;
}

}  // namespace

void DefineAntesDoComando(TZAntesDoComando Funcao) { antesDoComando().store(Funcao, std::memory_order_release); }

void DefineComandoEnviado(TZComandoEnviado Funcao) { comandoEnviado().store(Funcao, std::memory_order_release); }

namespace {
std::atomic<TZFalhaNaTransacao>& falhaNaTransacao() {
  static std::atomic<TZFalhaNaTransacao> f{nullptr};
  return f;
}
}  // namespace

void DefineFalhaNaTransacao(TZFalhaNaTransacao Funcao) { falhaNaTransacao().store(Funcao, std::memory_order_release); }

// The failure hook is asked first and only inside a transaction: a nonzero code becomes the
// exception, and the notice below is then not given. StartTransaction raises its flag after its
// statement and Rollback lowers it before its own, so neither of those statements reaches the
// failure hook, while Commit's does.
void AvisaComandoEnviado(TZConnection* Conexao, const QByteArray& Sql) {
  if (const TZFalhaNaTransacao falha = falhaNaTransacao().load(std::memory_order_acquire);
      falha && Conexao && Conexao->InTransaction())
    if (const int codigo = falha(Conexao, Sql); codigo != 0) {
      // A commit refused by the server leaves no transaction open: the one the
      // failure stands for is undone on the link, as the server undoes it.
      if (Sql.trimmed().left(6).compare("commit", Qt::CaseInsensitive) == 0)
        Conexao->ExecuteDirect(QStringLiteral("rollback"));
      throw EDatabaseError::fromServer(codigo, QStringLiteral("Falha injetada na transação (%1)").arg(codigo));
    }
  if (const TZComandoEnviado f = comandoEnviado().load(std::memory_order_acquire)) f(Conexao, Sql);
}

TZConnection::TZConnection(const QString& Name) : name_(Name) { iniciaBiblioteca(); }

TZConnection::~TZConnection() { fechaLink(); }

TZConnection::TextosAnalisados& TZConnection::Analisados() {
  if (!analisados_) analisados_ = std::make_unique<TextosAnalisados>();
  return *analisados_;
}

// Tests link_ rather than Connected(), so a lost link is closed as well. Disconnect() also clears
// hadLink_, which turns a later Reconnect() into a no-op; the next statement connects to the new
// database through handle().
void TZConnection::SetDatabase(const QString& v) {
  if (v == database_) return;
  database_ = v;
  if (link_) Disconnect();
}

void TZConnection::Assign(const TZConnection& o) {
  host_ = o.host_;
  port_ = o.port_;
  database_ = o.database_;
  user_ = o.user_;
  password_ = o.password_;
  protocol_ = o.protocol_;
  readOnly_ = o.readOnly_;
  connectTimeout_ = o.connectTimeout_;
  operador_ = o.operador_;
  // Goes through the setter, not a plain copy, so that a live link is flagged to be told the new
  // zone.
  SetFusoHorario(o.FusoHorario());
}

void TZConnection::SetFusoHorario(const QTimeZone& Fuso) {
  if (!Fuso.isValid()) {
    if (!fuso_) return;
    // Back to the server's own zone.
    fuso_.reset();
    proximaMudanca_ = 0;
    // Only a live link has to be told: with none open, abreLink() sends the zone in its opening
    // statement.
    fusoPendente_ = link_ != nullptr;
    return;
  }
  if (fuso_ && *fuso_ == Fuso) return;
  fuso_ = std::make_unique<QTimeZone>(Fuso);
  fusoPendente_ = link_ != nullptr;
}

QTimeZone TZConnection::FusoHorario() const { return fuso_ ? *fuso_ : QTimeZone(); }

QString TZConnection::DeslocamentoSessao() const {
  qint64 proxima = 0;
  return QString::fromLatin1(deslocamentoAgora(&proxima));
}

// Works from the current instant, since the offset of one zone varies over the year. The next
// transition is stored before the range test, so a zone outside the server's range is looked at
// again when its offset changes.
QByteArray TZConnection::deslocamentoAgora(qint64* proximaMudanca) const {
  *proximaMudanca = 0;
  if (!fuso_) return QByteArray();
  const QDateTime agora = QDateTime::currentDateTimeUtc();
  const int segundos = fuso_->offsetFromUtc(agora);
  if (fuso_->hasTransitions()) {
    const QTimeZone::OffsetData proxima = fuso_->nextTransition(agora);
    if (proxima.atUtc.isValid()) *proximaMudanca = proxima.atUtc.toMSecsSinceEpoch();
  }
  // The server takes offsets from -12:59 to +13:00; beyond them the session keeps the
  // server's zone rather than fail to connect.
  if (segundos < -(12 * 3600 + 59 * 60) || segundos > 13 * 3600) return QByteArray();
  // The sign is written apart, so the division works on a positive number: -10800 seconds gives
  // 180 minutes and "-03:00", 19800 gives 330 and "+05:30".
  const int minutos = std::abs(segundos) / 60;
  char texto[8];
  std::snprintf(texto, sizeof texto, "%c%02d:%02d", segundos < 0 ? '-' : '+', minutos / 60, minutos % 60);
  return QByteArray(texto);
}

// Uses link_ directly because handle() is its caller and would be entered again. The pending flag
// and the next change are updated only after the server accepts the statement; a failure leaves
// them as they were, so the next handle() tries again.
void TZConnection::aplicaFuso() {
  qint64 proxima = 0;
  const QByteArray deslocamento = deslocamentoAgora(&proxima);
  // Without a zone the session goes back to the server's.
  const QByteArray sql =
      deslocamento.isEmpty() ? QByteArray("SET time_zone=DEFAULT") : "SET time_zone='" + deslocamento + '\'';
  AvisaComandoEnviado(this, sql);
  if (mysql_real_query(link_, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) raiseLastError();
  fusoPendente_ = false;
  proximaMudanca_ = proxima;
}

// Builds the link in a local variable and stores it in link_ only once connected, so a failed
// attempt leaves the connection without a link. The options must be set before mysql_real_connect,
// which is when they are used.
void TZConnection::abreLink() {
  MYSQL* c = mysql_init(nullptr);
  if (!c) throw EDatabaseError(TDatabaseErrorKind::Other, 2008, QStringLiteral("MySQL client ran out of memory"));
  mysql_options(c, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  // No statement of any link reads a file of this machine for the server
  // (LOAD DATA LOCAL): the program never sends one, and a statement that comes
  // from outside (the SQL console's) must not.
  const unsigned int semArquivoLocal = 0;
  mysql_options(c, MYSQL_OPT_LOCAL_INFILE, &semArquivoLocal);
  // The session's settings in the one statement the link runs as it opens.
  qint64 proxima = 0;
  const QByteArray deslocamento = deslocamentoAgora(&proxima);
  const QByteArray modo = "SET SESSION sql_mode='" + QByteArray(kModoSqlSessao) + "', max_error_count=" +
                          QByteArray(kAvisosGuardados);
  // Settings and zone travel together, so the session is never used without them; with an offset
  // of -03:00 the text ends in ", time_zone='-03:00'".
  const QByteArray inicial = deslocamento.isEmpty() ? modo : modo + ", time_zone='" + deslocamento + '\'';
  mysql_options(c, MYSQL_INIT_COMMAND, inicial.constData());
  if (connectTimeout_ > 0) {
    const unsigned int t = static_cast<unsigned int>(connectTimeout_);
    mysql_options(c, MYSQL_OPT_CONNECT_TIMEOUT, &t);
  }
  const QByteArray h = host_.trimmed().toUtf8(), u = user_.toUtf8(), p = password_.toUtf8(),
                   d = database_.trimmed().toUtf8();
  const unsigned int porta = port_ > 0 ? static_cast<unsigned int>(port_) : 3306u;
  if (!mysql_real_connect(c, h.isEmpty() ? "localhost" : h.constData(), u.constData(), p.constData(),
                          d.isEmpty() ? nullptr : d.constData(), porta, nullptr, 0)) {
    // Code and text are read before mysql_close, which frees the structure that holds them.
    const int codigo = static_cast<int>(mysql_errno(c));
    const QString texto = QString::fromUtf8(mysql_error(c));
    mysql_close(c);
    throw EDatabaseError::fromServer(codigo, texto);
  }
  link_ = c;
  lost_ = false;
  // A new session starts from the opening settings, so what was learned about the previous one (a
  // changed sql_mode, tables written the permissive way) no longer applies.
  modoSessaoConhecido_ = true;
  tabelasPermissivas_.clear();
  hadLink_ = true;
  // A new serial makes handle() refuse a transaction begun on an earlier link, and the epoch
  // records which server restarts this link already postdates.
  ++linkSerial_;
  linkEpoca_ = epocaLinks().load(std::memory_order_acquire);
  fusoPendente_ = false;
  proximaMudanca_ = proxima;
}

// Fires no events and leaves hadLink_ and inTransaction_ alone, so the callers decide what the
// closing means. The destructor relies on this to close without calling handlers.
void TZConnection::fechaLink() {
  if (link_) mysql_close(link_);
  link_ = nullptr;
  lost_ = false;
}

void TZConnection::Connect() {
  if (Connected()) return;
  dispara(BeforeConnect, this);
  fechaLink();  // a lost link is replaced
  abreLink();
  dispara(AfterConnect, this);
}

void TZConnection::Disconnect() {
  // With no link there is nothing to close and no event to fire, but the connection still counts
  // as closed on purpose.
  if (!link_) {
    hadLink_ = false;
    return;
  }
  dispara(BeforeDisconnect, this);
  fechaLink();
  hadLink_ = false;
  dispara(AfterDisconnect, this);
}

void TZConnection::Reconnect() {
  if (!hadLink_) return;
  dispara(BeforeReconnect, this);
  fechaLink();
  hadLink_ = false;
  abreLink();
  dispara(AfterConnect, this);
  dispara(AfterReconnect, this);
}

// Checks the existing link without going through handle(), so it never opens one. A failure only
// sets lost_; the link is freed when it is replaced or closed.
bool TZConnection::Ping() {
  if (!Connected()) return false;
  if (mysql_ping(link_) == 0) return true;
  lost_ = true;
  return false;
}

// Touches no connection: each one compares its own linkEpoca_ with this counter in its next
// handle() and finds out there that its link is outdated.
void TZConnection::LinksDeServidorReiniciado() { epocaLinks().fetch_add(1, std::memory_order_acq_rel); }

// The order matters. An outdated link is marked lost first, then the transaction is checked, and
// only then may Connect() run: reconnecting earlier would let the rest of a transaction run on a
// new link, outside any transaction. The zone comes last because it needs a live link.
st_mysql* TZConnection::handle() {
  if (const TZAntesDoComando f = antesDoComando().load(std::memory_order_acquire)) f();
  if (link_ && !lost_ && linkEpoca_ != epocaLinks().load(std::memory_order_acquire)) lost_ = true;
  if (inTransaction_ && (!Connected() || linkSerial_ != transactionLink_))
    throw EDatabaseError::fromServer(2013, QStringLiteral("Lost connection to MySQL server during transaction"));
  if (!Connected()) Connect();
  if (fusoPendente_ || (proximaMudanca_ > 0 && QDateTime::currentMSecsSinceEpoch() >= proximaMudanca_)) aplicaFuso();
  return link_;
}

bool TZConnection::TransacaoAberta() const {
  return inTransaction_ ||
         (link_ && ((link_->server_status & SERVER_STATUS_IN_TRANS) || !(link_->server_status & SERVER_STATUS_AUTOCOMMIT)));
}

void TZConnection::StartTransaction() {
  if (inTransaction_) throw EDatabaseError(QStringLiteral("Transação já iniciada"));
  // The flag and serial are set after the statement, because handle() may open a new link for it
  // and the serial must be that link's. A failed start leaves no transaction marked.
  ExecuteDirect(QStringLiteral("start transaction"));
  inTransaction_ = true;
  transactionLink_ = linkSerial_;
}

void TZConnection::Commit() {
  if (!inTransaction_) return;
  try {
    ExecuteDirect(QStringLiteral("commit"));
  } catch (...) {
    // The flag must fall on failure too; otherwise handle() would keep raising the lost connection
    // on a broken link and the connection could not be used again. A Rollback() called afterwards
    // returns at once.
    inTransaction_ = false;
    throw;
  }
  inTransaction_ = false;
}

void TZConnection::Rollback() {
  if (!inTransaction_) return;
  const bool mesmoLink = Connected() && linkSerial_ == transactionLink_;
  // Cleared before sending, so handle() does not raise the lost-transaction error from here. The
  // link comparison is made above, while the state is still that of the transaction.
  inTransaction_ = false;
  if (!mesmoLink) return;  // the server undid it when the link broke
  try {
    ExecuteDirect(QStringLiteral("rollback"));
  } catch (const EDatabaseError&) {
  }
}

void TZConnection::raiseLastError() {
  const int codigo = link_ ? static_cast<int>(mysql_errno(link_)) : 2006;
  const QString texto = link_ ? QString::fromUtf8(mysql_error(link_)) : QStringLiteral("MySQL server has gone away");
  EDatabaseError e = EDatabaseError::fromServer(codigo, texto);
  // Only marks the link; it stays allocated until Connect(), Disconnect() or the destructor closes
  // it.
  if (e.kind() == TDatabaseErrorKind::ConnectionLost) lost_ = true;
  throw e;
}

void TZConnection::ExecuteDirect(const QString& SQL) {
  qint64 n = 0;
  ExecuteDirect(SQL, n);
}

void TZConnection::ExecuteDirect(const QString& SQL, qint64& RowsAffected) {
  ExecuteDirectUtf8(SQL.toUtf8(), RowsAffected);
}

void TZConnection::ExecuteDirectUtf8(const QByteArray& q, qint64& RowsAffected) {
  if (q.trimmed().isEmpty()) throw EDatabaseError::fromServer(1065, QString());
  MYSQL* c = handle();
  // Noted before the guard is built, so that a statement naming sql_mode already counts for its
  // own sending.
  AnotaComando(q);
  kvbanco::GravacaoConferida gravacao(*this, q, kvbanco::GravacaoConferida::PorTexto);
  AvisaComandoEnviado(this, q);
  for (;;) {
    // The text is asked for again on each round, as the guard may have changed it. The loop ends
    // on success or when the guard declines to repeat, and then the server's error is raised.
    const QByteArrayView texto = gravacao.Texto();
    if (mysql_real_query(c, texto.constData(), static_cast<unsigned long>(texto.size())) == 0) break;
    if (!gravacao.RepetePermissivo()) raiseLastError();
  }
  RowsAffected = 0;
  do {
    // Each pending result must be fetched and freed, or the client library refuses the next
    // statement as out of sync. A null result with a field count of zero means a statement without
    // rows, whose count is added; a null result with columns means that fetching failed.
    if (MYSQL_RES* r = mysql_store_result(c)) {
      mysql_free_result(r);
    } else if (mysql_field_count(c) == 0) {
      RowsAffected += static_cast<qint64>(mysql_affected_rows(c));
    } else {
      raiseLastError();
    }
    // mysql_next_result gives 0 when another result follows, -1 when there are none left and a
    // positive number on error.
    const int prox = mysql_next_result(c);
    if (prox > 0) raiseLastError();
    if (prox != 0) break;
  } while (true);
  gravacao.Conclui();
}

// Looks for the name anywhere in the text, quotes and comments included, so it may give up the
// strict mode needlessly but not miss the name. In "SET sql_mode=x" (14 bytes) i runs from 0 to 6
// and matches at 4; a text under 8 bytes makes n negative and skips the loop. The flag returns to
// true only with a new link.
void TZConnection::AnotaComando(QByteArrayView Sql) {
  if (!modoSessaoConhecido_) return;
  const qsizetype n = Sql.size() - 8;
  for (qsizetype i = 0; i <= n; ++i)
    if ((Sql[i] | 0x20) == 's' && qstrnicmp(Sql.data() + i, "sql_mode", 8) == 0) {
      modoSessaoConhecido_ = false;
      return;
    }
}

// Reads the client structure without handle(), so asking for the key cannot replace the link that
// produced it.
qint64 TZConnection::LastInsertId() const { return link_ ? static_cast<qint64>(mysql_insert_id(link_)) : 0; }

QString TZConnection::QuotedString(const QString& value) {
  const QByteArray b = value.toUtf8();
  // Escaping at most doubles the bytes and adds a terminating zero, and two more bytes are for the
  // quotes. For a'b the buffer has 9 bytes, the escaped text takes 4, the closing quote lands on
  // the zero at index 5 and the result is cut to 6.
  QByteArray out(b.size() * 2 + 3, Qt::Uninitialized);
  out[0] = '\'';
  const unsigned long n =
      mysql_real_escape_string(handle(), out.data() + 1, b.constData(), static_cast<unsigned long>(b.size()));
  out[static_cast<qsizetype>(n) + 1] = '\'';
  out.truncate(static_cast<qsizetype>(n) + 2);
  return QString::fromUtf8(out);
}

// ---------------------------------------------------------------------------
// Script processor

namespace {

// Spaces around the word and its case don't matter, but anything else on the line does: " Go "
// separates, "go;" is ordinary text.
bool linhaGo(const QString& linha) { return linha.trimmed().compare(QLatin1String("go"), Qt::CaseInsensitive) == 0; }

// Splits text at the delimiter where it stands outside quotes and comments.
QStringList divideNoDelimitador(const QString& texto, const QString& delim) {
  QStringList partes;
  QString atual;
  const qsizetype n = texto.size();
  // A null character means outside quotes; otherwise it holds the quote that has to close the
  // text. Quotes and comments are copied unchanged into the current part.
  QChar aspas;
  bool comentarioLinha = false, comentarioBloco = false;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar ch = texto[i];
    if (comentarioLinha) {
      atual += ch;
      if (ch == u'\n') comentarioLinha = false;
      continue;
    }
    if (comentarioBloco) {
      atual += ch;
      if (ch == u'*' && i + 1 < n && texto[i + 1] == u'/') {
        atual += texto[++i];
        comentarioBloco = false;
      }
      continue;
    }
    if (!aspas.isNull()) {
      atual += ch;
      // A backslash carries the next character along, so \' does not close the text. Inside
      // backticks it is an ordinary character.
      if (ch == u'\\' && aspas != u'`' && i + 1 < n) {
        atual += texto[++i];
      } else if (ch == aspas) {
        // A doubled quote stands for the quote itself: both are copied and the text stays open.
        if (i + 1 < n && texto[i + 1] == aspas) atual += texto[++i];
        else aspas = QChar();
      }
      continue;
    }
    if (ch == u'\'' || ch == u'"' || ch == u'`') {
      aspas = ch;
      atual += ch;
      continue;
    }
    // MySQL takes -- as a comment only when a space or control character follows, so 5--3 remains
    // an expression.
    if (ch == u'#' || (ch == u'-' && i + 2 < n && texto[i + 1] == u'-' && texto[i + 2].isSpace())) {
      comentarioLinha = true;
      atual += ch;
      continue;
    }
    if (ch == u'/' && i + 1 < n && texto[i + 1] == u'*') {
      comentarioBloco = true;
      atual += ch;
      continue;
    }
    if (!delim.isEmpty() && texto.mid(i, delim.size()) == delim) {
      partes << atual;
      atual.clear();
      // The loop adds the last step itself: for a delimiter of two characters i moves 1 here and 1
      // there. With ";", select 'a;b';select 2 gives two parts, the quoted ";" staying in the
      // first.
      i += delim.size() - 1;
      continue;
    }
    atual += ch;
  }
  partes << atual;
  return partes;
}

}  // namespace

// The GO and empty-line types judge whole lines without regard to quotes; every other type goes
// through the delimiter splitter. Empty pieces, such as the one after a final delimiter, are
// dropped at the end, so statement indexes count only what will be sent.
QStringList TZSQLProcessor::Statements() const {
  QStringList brutos;
  if (delimiterType_ == dtGo) {
    QStringList atual;
    for (const QString& l : Script) {
      if (linhaGo(l)) {
        brutos << atual.join(u'\n');
        atual.clear();
      } else {
        atual << l;
      }
    }
    brutos << atual.join(u'\n');
  } else if (delimiterType_ == dtEmptyLine) {
    QStringList atual;
    for (const QString& l : Script) {
      if (l.trimmed().isEmpty()) {
        brutos << atual.join(u'\n');
        atual.clear();
      } else {
        atual << l;
      }
    }
    brutos << atual.join(u'\n');
  } else {
    // Lines are joined with a line break, which is what ends a # or -- comment in the splitter.
    brutos = divideNoDelimitador(Script.join(u'\n'), delimiter_.isEmpty() ? QStringLiteral(";") : delimiter_);
  }
  QStringList r;
  for (const QString& s : brutos)
    if (!s.trimmed().isEmpty()) r << s.trimmed();
  return r;
}

void TZSQLProcessor::Execute() {
  if (!connection_) throw EDatabaseError(QStringLiteral("O processador de scripts não tem conexão"));
  // Split once before running, so a handler that changes Script does not alter the run in
  // progress.
  const QStringList cmds = Statements();
  for (int i = 0; i < cmds.size(); ++i) {
    if (BeforeExecute) BeforeExecute(this, i);
    try {
      connection_->ExecuteDirect(cmds[i]);
    } catch (const EDatabaseError& e) {
      // Without a handler the action stays eaFail and the original exception is raised again. A
      // skipped statement gets no AfterExecute.
      TZErrorHandleAction acao = eaFail;
      if (OnError) OnError(this, i, e, acao);
      if (acao == eaSkip) continue;
      if (acao == eaRetry) {
        // Cancels the loop's increment, so the same statement runs again, BeforeExecute included.
        // Nothing here limits the repetitions: the handler has to choose another action at some
        // point.
        --i;
        continue;
      }
      if (acao == eaAbort) return;
      throw;
    }
    if (AfterExecute) AfterExecute(this, i);
  }
}
