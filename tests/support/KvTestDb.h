#pragma once
// Address of the private test database server and databases of a test's own.
#include <QString>
#include <QStringList>

struct st_mysql;
class QProcess;

namespace kvtest {

struct ServidorTeste {
  QString host;
  int port = 0;
  QString socket;
  QString user;
  QString password;
};

// The running test server (read from the file the start script wrote).
// Fails the current test when the server is not running.
const ServidorTeste& servidor();

// A database that belongs to the running test alone: created empty (utf8mb4) on
// construction, dropped on destruction. The name is unique per process and call.
class BancoTeste {
public:
  explicit BancoTeste(const QString& prefixo = QStringLiteral("t"));
  ~BancoTeste();
  BancoTeste(const BancoTeste&) = delete;
  BancoTeste& operator=(const BancoTeste&) = delete;
  const QString& nome() const { return nome_; }
  // A fresh C API connection to this database (caller closes it).
  st_mysql* conecta() const;
  // Runs one statement on a connection of its own; fails the test on error.
  void executa(const QString& sql) const;
  // The first column of the first row of a select, or an empty text.
  QString valor(const QString& sql) const;

private:
  QString nome_;
};

// A new C API connection to the test server (no default database).
st_mysql* conectaServidor(const QString& banco = QString());
// Runs one statement; returns the error text, empty on success.
QString executaSql(st_mysql* c, const QString& sql);
// The rows of a select, the columns of each joined by "|"; fails the test on error.
QStringList linhasSql(st_mysql* c, const QString& sql);
// The first column of the first row of a select, or an empty text.
QString valorSql(st_mysql* c, const QString& sql);
// Starts the server's command-line client on the database (unbuffered, without
// column names), as another program whose statements a test writes to it and
// which it may kill; false when it did not start.
bool IniciaClienteSql(QProcess& Cliente, const QString& Banco);

}  // namespace kvtest
