#pragma once
// A connection of its own to the test's shop database on which the named tables
// are temporary copies of the shared ones: what a test changes in them only this
// connection sees. A road handed a session on it that finds the changed rows
// reads the session's connection, not the program's.
#include <QString>
#include <QStringList>

#include "db/KvConnect.h"
#include "platform/KvBancoConexao.h"

namespace kvtest {

class ConexaoComCopias {
public:
  explicit ConexaoComCopias(const QStringList& Tabelas) {
    conexao_.Assign(KvDb->Rede);
    conexao_.Connect();
    for (const QString& t : Tabelas)
      conexao_.ExecuteDirect(QStringLiteral("create temporary table %1 select * from %1").arg(t));
  }
  ~ConexaoComCopias() { conexao_.Disconnect(); }
  ConexaoComCopias(const ConexaoComCopias&) = delete;
  ConexaoComCopias& operator=(const ConexaoComCopias&) = delete;

  // Runs a statement on this connection (on the copies).
  void executa(const QString& Sql) { conexao_.ExecuteDirect(Sql); }
  TZConnection* conexao() { return &conexao_; }

private:
  TZConnection conexao_;
};

}  // namespace kvtest
