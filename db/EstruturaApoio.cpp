/*
 * Runs statements on the workstation's database so that a database error raised there becomes a
 * log entry and a false result. The executaLocal overloads differ in how they reach the
 * connection; each hands registraFalhaLocal a lambda, plus the statement text for the log.
 */
#include "db/EstruturaApoio.h"

#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Interno.h"
#include "platform/KvBancoErro.h"

namespace kv::estrutura {

namespace {

// Runs f; its failure goes to the activity log with the statement (on the shared
// database Rede, the program's when null).
template <typename F>
bool registraFalhaLocal(const QString& sql, F f, TZConnection* Rede = nullptr) {
  try {
    f();
    // Only EDatabaseError is turned into false; an exception of another type goes on to the
    // caller.
    return true;
  } catch (const EDatabaseError& e) {
    AutorLog autor;
    autor.Rede = Rede;
    GravaLog(autor, QStringLiteral("Executa Sql Local"), sql + QStringLiteral("\r\n") + e.Message());
    return false;
  }
}

}  // namespace

TZConnection* local(TKvDb& Conexoes) { return EscolheConexao(&Conexoes.Local, &Conexoes.Rede); }
TZConnection* tmp(TKvDb& Conexoes) { return EscolheConexao(&Conexoes.Tmp, &Conexoes.Rede); }

bool executaLocal(const QString& sql) {
  return registraFalhaLocal(sql, [&] { ExecutaSqlLocal(sql); });
}

bool executaLocal(TZConnection* Local, const QString& sql) {
  return registraFalhaLocal(sql, [&] { kv::sql::executaNaEstacao(Local, sql); });
}

bool executaLocal(TKvDb& Conexoes, const QString& sql) {
  // The connection is chosen inside the lambda, so a database error raised by that choice is
  // logged too.
  return registraFalhaLocal(
      sql, [&] { kv::sql::executaNaEstacao(local(Conexoes), sql); }, &Conexoes.Rede);
}

}  // namespace kv::estrutura
