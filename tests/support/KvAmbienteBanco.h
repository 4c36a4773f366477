#pragma once
// A program folder and database of a test's own on the private test server: the
// folder is named after the database, kelvor.ini points this machine's server at
// the test server ("LOCAL IP" + "PORTA=<port>"), kvsql.ini holds the test login,
// and a connection module has read them. The program's end is observed
// (kv::EProgramaEncerrado) instead of exiting, and the global values the access
// layer reads start from their defaults.
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "db/KvConnect.h"
#include "platform/KvDialogo.h"
#include "tests/support/KvTestDb.h"

// Readable texts in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kvtest {

// The shop database (and its temporary one) that another process of the test
// made: a till started by a test works on that test's database.
struct BancoExistente {
  QString nome;
};

class AmbienteBanco {
public:
  // With carrega false the files are written but CarregaSenha is not run.
  explicit AmbienteBanco(bool carrega = true);
  // On a database that exists already: nothing is made or dropped, the program
  // folder is named after it, so the connections open straight on it.
  explicit AmbienteBanco(const BancoExistente& existente, bool carrega = true);
  ~AmbienteBanco();

  const QString& banco() const { return nome_; }
  QString bancoTmp() const { return nome_ + QStringLiteral("tmp"); }
  // Whether the databases are this value's own (made by it, dropped with it).
  bool proprio() const { return banco_ != nullptr; }
  // The database of its own (not there on an existing one).
  const BancoTeste& teste() const { return *banco_; }
  // A fresh C API connection to the test's database (caller closes it), in the time
  // zone of the program's connections (the shop's), as they read and write dates.
  st_mysql* conecta() const;
  QString pasta() const;
  TKvDb& db() { return *db_; }

  // Writes a file of the program folder (lines joined by "\n").
  void escreve(const QString& nome, const QStringList& linhas) const;
  // The first column of the first row of a select on the test database.
  QString valor(const QString& sql) const;
  // Runs a statement on the test database (or on the temporary one).
  void executa(const QString& sql) const;
  void executaTmp(const QString& sql) const;
  // The rows of a select on the test database, the columns of each joined by "|".
  QStringList linhas(const QString& sql) const;
  // The rows of the current month's activity log: "Usuario|Operacao|Detalhe".
  QStringList log() const;

private:
  void prepara(bool carrega);
  st_mysql* conectaNoFuso(const QString& banco) const;

  std::unique_ptr<BancoTeste> banco_;
  QString nome_;
  QTemporaryDir raiz_;
  std::unique_ptr<TKvDb> db_;
};

}  // namespace kvtest
