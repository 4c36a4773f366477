/*
 * Gives tests access to a private database server through the MySQL C API. The server's address is
 * read once from the file named by KV_TESTDB_INFO, and conectaServidor() builds each connection
 * from it. The SQL helpers work on a connection the caller owns, while BancoTeste opens and closes
 * one for each statement, so no session state carries over between its calls.
 */
#include "tests/support/KvTestDb.h"

#include <gtest/gtest.h>
#include <mysql.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <atomic>
#include <cstdlib>

namespace kvtest {

const ServidorTeste& servidor() {
  // Initialised on the first call only; later changes to the variable or the file are not seen in
  // this process.
  static ServidorTeste s = [] {
    ServidorTeste r;
    const char* info = std::getenv("KV_TESTDB_INFO");
    QFile f(QString::fromLocal8Bit(info ? info : ""));
    if (!info || !f.open(QIODevice::ReadOnly | QIODevice::Text)) return r;
    QTextStream in(&f);
    while (!in.atEnd()) {
      const QString linha = in.readLine();
      // Splits at the first "=" only, so "password=a=b" gives the value "a=b". Lines without one
      // are skipped.
      const int eq = linha.indexOf('=');
      if (eq < 0) continue;
      const QString k = linha.left(eq), v = linha.mid(eq + 1);
      if (k == "host") r.host = v;
      else if (k == "port") r.port = v.toInt();
      else if (k == "socket") r.socket = v;
      else if (k == "user") r.user = v;
      else if (k == "password") r.password = v;
    }
    return r;
  }();
  // Port 0 marks settings that were not read. The check is outside the initialiser, so each test
  // that asks fails, not just the first.
  if (s.port == 0) ADD_FAILURE() << "test database server is not running (KV_TESTDB_INFO)";
  return s;
}

st_mysql* conectaServidor(const QString& banco) {
  const ServidorTeste& s = servidor();
  MYSQL* c = mysql_init(nullptr);
  // Named copies keep the UTF-8 bytes alive while the connect call uses their pointers.
  const QByteArray h = s.host.toUtf8(), u = s.user.toUtf8(), p = s.password.toUtf8(), b = banco.toUtf8();
  // Must come before the connect, which negotiates the character set; the texts sent and read here
  // are all treated as UTF-8.
  mysql_options(c, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  if (!mysql_real_connect(c, h.constData(), u.constData(), p.constData(), banco.isEmpty() ? nullptr : b.constData(),
                          s.port, nullptr, 0)) {
    ADD_FAILURE() << "cannot connect to the test server: " << mysql_error(c);
    mysql_close(c);
    return nullptr;
  }
  return c;
}

QString executaSql(st_mysql* c, const QString& sql) {
  if (!c) return QStringLiteral("sem conexão");
  const QByteArray q = sql.toUtf8();
  if (mysql_real_query(c, q.constData(), q.size()) != 0) return QString::fromUtf8(mysql_error(c));
  // Drain any result so the connection stays usable.
  do {
    // A result left unread would make the next statement on this connection fail as out of sync.
    if (MYSQL_RES* r = mysql_store_result(c)) mysql_free_result(r);
  } while (mysql_next_result(c) == 0);
  return {};
}

namespace {
// The rows of a select, each a list of its columns (a null is an empty text).
QList<QStringList> resultado(st_mysql* c, const QString& sql) {
  QList<QStringList> r;
  if (!c) return r;
  const QByteArray q = sql.toUtf8();
  if (mysql_real_query(c, q.constData(), q.size()) != 0) {
    ADD_FAILURE() << sql.toStdString() << ": " << mysql_error(c);
    return r;
  }
  if (MYSQL_RES* res = mysql_store_result(c)) {
    const unsigned n = mysql_num_fields(res);
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
      // Lengths are in bytes and belong to the current row, so they are fetched again for each
      // one; a value with a zero byte inside is kept whole.
      const unsigned long* tam = mysql_fetch_lengths(res);
      QStringList colunas;
      for (unsigned i = 0; i < n; ++i)
        colunas << (row[i] ? QString::fromUtf8(row[i], static_cast<qsizetype>(tam[i])) : QString());
      r << colunas;
    }
    mysql_free_result(res);
  }
  return r;
}
}  // namespace

QStringList linhasSql(st_mysql* c, const QString& sql) {
  QStringList r;
  // A null column leaves nothing between the bars: 1, null, x becomes "1||x".
  for (const QStringList& colunas : resultado(c, sql)) r << colunas.join(u'|');
  return r;
}

// No row, a null and an empty text all come back as an empty text.
QString valorSql(st_mysql* c, const QString& sql) { return resultado(c, sql).value(0).value(0); }

BancoTeste::BancoTeste(const QString& prefixo) {
  static std::atomic<int> seq{0};
  // For example "t_4321_0", then "t_4321_1": the process id separates test programs running at
  // once, the counter the databases within one.
  nome_ = QStringLiteral("%1_%2_%3").arg(prefixo).arg(::getpid()).arg(seq++);
  // Process ids are reused, so a run that was killed may have left a database of this name.
  executa(QStringLiteral("drop database if exists %1").arg(nome_));
  executa(QStringLiteral("create database %1 character set utf8mb4 collate utf8mb4_unicode_ci").arg(nome_));
}

BancoTeste::~BancoTeste() {
  MYSQL* c = conectaServidor();
  if (c) {
    executaSql(c, QStringLiteral("drop database if exists %1").arg(nome_));
    mysql_close(c);
  }
}

st_mysql* BancoTeste::conecta() const { return conectaServidor(nome_); }

void BancoTeste::executa(const QString& sql) const {
  // No default database is selected, since the constructor calls this before its own exists.
  // Statements must therefore qualify their tables with nome(), unlike those given to valor().
  MYSQL* c = conectaServidor();
  // A failed connection yields an error text here too, so the check below covers it.
  const QString erro = executaSql(c, sql);
  if (c) mysql_close(c);
  EXPECT_TRUE(erro.isEmpty()) << sql.toStdString() << ": " << erro.toStdString();
}

QString BancoTeste::valor(const QString& sql) const {
  MYSQL* c = conecta();
  const QString r = valorSql(c, sql);
  if (c) mysql_close(c);
  return r;
}

bool IniciaClienteSql(QProcess& Cliente, const QString& Banco) {
  const ServidorTeste& s = servidor();
  // Error messages arrive in the same stream as the rows, so a test reads both from standard
  // output.
  Cliente.setProcessChannelMode(QProcess::MergedChannels);
  // The client accepts --no-defaults only as its first argument. The password is joined to -p
  // because a separate word would be taken as the database name.
  Cliente.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("-h") + s.host,
                                            QStringLiteral("-P%1").arg(s.port), QStringLiteral("-u") + s.user,
                                            QStringLiteral("-p") + s.password, QStringLiteral("-N"),
                                            QStringLiteral("--unbuffered"), Banco});
  return Cliente.waitForStarted();
}

}  // namespace kvtest
