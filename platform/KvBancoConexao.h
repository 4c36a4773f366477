#pragma once
// Named connections to the MySQL/MariaDB server and the script processor.
//
// A TZConnection holds the address and login of one database and, while connected,
// one client link. Every link uses utf8mb4 in the permissive mode the program's
// statements were written for; every statement that writes values is guarded
// (platform/KvBancoCorte.h): a value the server would cut to fit its column fails
// its statement, naming the field, and nothing of it is kept. Datasets and script processors
// run their statements on a connection; a statement on a connection that is not
// connected connects it first.
//
// When a statement fails because the link broke, the connection stops counting as
// connected but remembers its link: Reconnect() re-establishes it with the same
// settings (and does nothing for a connection that never connected or was closed
// with Disconnect()). Only the main thread uses a connection.
//
// A connection given a time zone (SetFusoHorario) works in it: the session's
// time_zone is that zone's offset from UTC, so the server's local clock (now(),
// curdate(), localtimestamp) and its date functions give the shop's local time,
// whatever zone the server itself runs in. The offset is one the server knows
// without its time-zone tables ("-03:00", from -12:59 to +13:00: a zone beyond them
// leaves the server's); it is set as the link opens and, on a live link, before the
// next statement after the zone changed or its offset did (daylight saving).
#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/KvBancoErro.h"

struct st_mysql;
class QTimeZone;

class TZConnection;
using TZConnectionEvent = std::function<void(TZConnection* Sender)>;

class TZConnection {
public:
  explicit TZConnection(const QString& Name = QString());
  ~TZConnection();
  TZConnection(const TZConnection&) = delete;
  TZConnection& operator=(const TZConnection&) = delete;

  const QString& Name() const { return name_; }
  void SetName(const QString& n) { name_ = n; }

  // Settings; a change takes effect at the next connect.
  const QString& HostName() const { return host_; }
  void SetHostName(const QString& v) { host_ = v; }
  int Port() const { return port_; }  // 0 means the standard port 3306
  void SetPort(int v) { port_ = v; }
  const QString& Database() const { return database_; }
  void SetDatabase(const QString& v);  // another name closes a live link (the next use connects)
  const QString& User() const { return user_; }
  void SetUser(const QString& v) { user_ = v; }
  const QString& Password() const { return password_; }
  void SetPassword(const QString& v) { password_ = v; }
  const QString& Protocol() const { return protocol_; }
  void SetProtocol(const QString& v) { protocol_ = v; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  // Seconds a connect may take before it fails (0: the client library's default).
  int ConnectTimeout() const { return connectTimeout_; }
  void SetConnectTimeout(int s) { connectTimeout_ = s; }
  // The program's user this connection works for (his nickname), whom the notices
  // about its statements address: the login sets it on the connections it opens
  // and clears it when he leaves; a session's own connection takes its user's.
  const QString& Operador() const { return operador_; }
  void SetOperador(const QString& v) { operador_ = v; }

  // The zone the session's local times are in; an invalid zone (the default) leaves
  // the server's own. Takes effect on a live link before its next statement.
  void SetFusoHorario(const QTimeZone& Fuso);
  // The zone set (an invalid zone when none was).
  QTimeZone FusoHorario() const;
  // The session's offset as the server is told it ("-03:00"); empty without a zone.
  QString DeslocamentoSessao() const;

  // Copies host, port, database, user, password, protocol, the read-only flag, the
  // time zone and the operator of another connection (not its link, name or events).
  void Assign(const TZConnection& Source);

  // Opens the link (nothing when connected). Raises EDatabaseError on failure.
  void Connect();
  // Closes the link (nothing when not connected).
  void Disconnect();
  bool Connected() const { return link_ != nullptr && !lost_; }
  void SetConnected(bool v) { v ? Connect() : Disconnect(); }
  // Re-establishes the link that was in use: closes it when still open and connects
  // again with the same settings. Nothing when the connection never had a link or
  // was disconnected on purpose. Raises EDatabaseError when connecting fails.
  void Reconnect();
  // Asks the server whether the link still works; false marks it lost.
  bool Ping();
  // The links open now reach a server that has since been stopped and started
  // again (the program's own, restarted under its connections): each connection
  // opens a new link before its next statement, as after a broken link; one in a
  // transaction raises the lost connection instead (the transaction went with the
  // server).
  static void LinksDeServidorReiniciado();

  // Runs one statement that returns no rows (a returned result is discarded).
  // Connects first when needed. Raises EDatabaseError on failure.
  void ExecuteDirect(const QString& SQL);
  void ExecuteDirect(const QString& SQL, qint64& RowsAffected);
  // The same, the statement already in the link's UTF-8.
  void ExecuteDirectUtf8(const QByteArray& SQL, qint64& RowsAffected);

  // Transactions. A posting that writes several tables runs between StartTransaction
  // and Commit (Rollback on any failure). While a transaction is open the link is
  // never re-established by itself: when it breaks, every later statement and the
  // Commit raise the "Lost connection" error (the server has already undone the
  // transaction), so nothing is written half; Rollback ends the transaction and
  // never raises.
  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const { return inTransaction_; }
  // A transaction is open on the link: one of StartTransaction's, or one the
  // server's last answer tells of (started by a statement of its own, or with
  // autocommit off), which a statement sent alone would leave if repeated.
  bool TransacaoAberta() const;

  // The auto-increment key the last insert on this link produced (0 when none).
  qint64 LastInsertId() const;
  // Text of a value as a quoted SQL string literal, escaped for this link
  // (connects first when needed).
  QString QuotedString(const QString& value);

  // Events.
  TZConnectionEvent BeforeConnect;
  TZConnectionEvent AfterConnect;
  TZConnectionEvent BeforeDisconnect;
  TZConnectionEvent AfterDisconnect;
  TZConnectionEvent BeforeReconnect;
  TZConnectionEvent AfterReconnect;

  // The live client link, connecting first when needed (for the layer's datasets).
  st_mysql* handle();
  // The same, without connecting (nullptr when there is none).
  st_mysql* rawHandle() const { return link_; }
  // Raises the EDatabaseError of the last failure on the link; a lost link stops
  // counting as connected.
  [[noreturn]] void raiseLastError();

  // The guard of the writes (KvBancoCorte) sends a write under the strict mode of
  // that one statement, so that a value the server would cut fails and leaves
  // nothing at no extra round trip. A table whose write met a conversion only the
  // strict mode refuses (an empty text into a number, a missing value of a work
  // table) is written the permissive way from then on, for as long as the link
  // lasts; so is every table once a statement on the link set its own sql_mode.
  bool ModoEstritoPorComando() const { return modoSessaoConhecido_; }
  bool TabelaPermissiva(const QByteArray& Tabela) const { return tabelasPermissivas_.contains(Tabela); }
  void MarcaTabelaPermissiva(const QByteArray& Tabela) { tabelasPermissivas_.insert(Tabela); }
  // A statement sent by the program: one that names sql_mode may have changed the
  // session's mode, which the guard no longer knows.
  void AnotaComando(QByteArrayView Sql);

  // What the statement texts run on this connection give whatever their values,
  // worked out by the query layer once per text (kvbanco::AnaliseTexto).
  struct TextosAnalisados;
  TextosAnalisados& Analisados();

private:
  void abreLink();
  void fechaLink();
  // The offset of the zone now, as the server is told it, and the instant (ms since
  // 1970) of the zone's next change of offset (0: none ahead).
  QByteArray deslocamentoAgora(qint64* proximaMudanca) const;
  // Sends the zone's offset to a live link when the zone or its offset changed.
  void aplicaFuso();

  QString name_, host_, database_, user_, password_, operador_;
  QString protocol_ = QStringLiteral("mysql-4.1");
  int port_ = 3306;
  int connectTimeout_ = 0;
  bool readOnly_ = false;
  st_mysql* link_ = nullptr;
  bool lost_ = false;     // the link broke; Reconnect() re-establishes it
  bool hadLink_ = false;  // a link was opened and not closed on purpose
  bool inTransaction_ = false;
  quint64 linkSerial_ = 0;       // counts the links opened
  quint64 linkEpoca_ = 0;        // the restarts of servers (LinksDeServidorReiniciado) seen when the link opened
  quint64 transactionLink_ = 0;  // the link the open transaction runs on
  std::unique_ptr<QTimeZone> fuso_;  // null: the server's zone
  bool fusoPendente_ = false;        // the live link has not been told the zone yet
  qint64 proximaMudanca_ = 0;        // when the zone's offset changes next (ms since 1970; 0: never)
  bool modoSessaoConhecido_ = true;  // the link's sql_mode is the one it opened with
  QSet<QByteArray> tabelasPermissivas_;
  std::unique_ptr<TextosAnalisados> analisados_;
};

// Runs a script: statements separated by lines reading "GO" (DelimiterType dtGo,
// any case, alone on the line) or by the Delimiter outside quotes and comments
// (dtDefault/dtDelimiter, ";" by default). Execute() stops at the first failing
// statement and raises its error (unless OnError chooses to skip it).
enum TZDelimiterType { dtDefault, dtDelimiter, dtGo, dtSetTerm, dtEmptyLine };
enum TZErrorHandleAction { eaFail, eaAbort, eaSkip, eaRetry };

class TZSQLProcessor {
public:
  explicit TZSQLProcessor(TZConnection* connection = nullptr) : connection_(connection) {}

  TZConnection* Connection() const { return connection_; }
  void SetConnection(TZConnection* c) { connection_ = c; }

  // The script as lines.
  QStringList Script;
  TZDelimiterType DelimiterType() const { return delimiterType_; }
  void SetDelimiterType(TZDelimiterType t) { delimiterType_ = t; }
  const QString& Delimiter() const { return delimiter_; }
  void SetDelimiter(const QString& d) { delimiter_ = d; }

  // Splits the script into statements (empty ones left out).
  QStringList Statements() const;
  int StatementCount() const { return Statements().size(); }
  // Runs every statement in order.
  void Execute();
  void Clear() { Script.clear(); }

  // After each statement that ran (progress); StatementIndex counts from 0.
  std::function<void(TZSQLProcessor* Processor, int StatementIndex)> AfterExecute;
  std::function<void(TZSQLProcessor* Processor, int StatementIndex)> BeforeExecute;
  // On a failing statement; Action starts as eaFail (raise and stop); eaSkip goes on
  // with the next statement; eaAbort stops silently.
  std::function<void(TZSQLProcessor* Processor, int StatementIndex, const EDatabaseError& E,
                     TZErrorHandleAction& Action)>
      OnError;

private:
  TZConnection* connection_;
  TZDelimiterType delimiterType_ = dtDefault;
  QString delimiter_ = QStringLiteral(";");
};
