#pragma once
// Pieces the access layer's files share (not for other modules).
#include <QString>
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"

class TKvDb;
class TZConnection;
class TZQuery;

namespace kv::sql {

// The program's connection module (kv::sql::modulo) is declared in db/KvConnect.h.
// CR LF, the line break of the program's messages and log details.
inline const QString& crlf() {
  static const QString s = QStringLiteral("\r\n");
  return s;
}
// Connects c when needed; a failing connect goes to ReconectaBanco(c, rotulo).
void conecta(TZConnection* c, const QString& rotulo);
// A statement on a workstation's own database c, as ExecutaSqlLocal runs it on
// this workstation's: raises EDatabaseError when it fails.
void executaNaEstacao(TZConnection* c, const QString& sql);
// Runs sql once on a fresh query of c; false with the driver's text in *erro.
// A conflict inside a transaction on c is raised as it came (ConflitoDaTransacao).
bool executa(TZConnection* c, const QString& sql, QString* erro);
// Opens q; false with the driver's text in *erro. An open query counts as opened.
// A conflict inside a transaction on its connection is raised as it came.
bool abre(TZQuery* q, QString* erro);
// AbreConsulta without the recovery loop for a probe: a missing table or column
// answers false instead of ending the program.
bool sonda(TZQuery* Consulta, TZConnection* Conexao, const QString& Sql);
// A log row about a statement: the statement, CR LF and the error, with the
// values of secret columns left out.
void registraFalha(const QString& operacao, const QString& sql, const QString& erro = QString());
// The program ends after a failure the access layer cannot repair.
[[noreturn]] void encerra(const QString& motivo);
// The pause between two attempts of the recovery loop.
void pausa();

// Inside a posting scope (db/UntFuncoesSql_Lancamento.h): whether one runs on c,
// and a statement or a select run there once, raising EDatabaseError on failure.
bool emLancamento(TZConnection* c);
void executaNoLancamento(TZConnection* c, const QString& sql);
void abreNoLancamento(TZQuery* q, TZConnection* c, const QString& sql);
// The failure a test injected for this statement, raised (nothing otherwise).
void falhaInjetada(const QString& sql);
// The values of a statement's placeholders, each by its name: at its place when
// the values come in the statement's order, else through an index of the
// statement's names (a statement of many rows binds hundreds).
void ligaParametrosSql(TZQuery* q, const ParametrosSql& parametros);

}  // namespace kv::sql
