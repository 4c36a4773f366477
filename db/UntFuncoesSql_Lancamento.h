#pragma once
// The posting scope: a posting that writes several rows or tables runs as one
// transaction on the shared connection, so it is stored whole or not at all.
//
// Inside a scope the statements of the access layer (ExecutaSql,
// ExecutaSqlSemReplicacao, ExecutaSqlTmp, AbreConsulta, PegaValorSql, ContaSql on
// the scope's connection) run once and raise EDatabaseError on any failure: no
// message and carry on, no "the table does not exist, so it counts as done", no
// reconnect and retry of the single statement. The scope commits when its body
// ends and rolls back when the body raises anything, the silent abort (EAbort)
// included, and the exception goes on to the caller. A conflict with another
// transaction (RepeteEmConflito below) runs the whole body again from the
// start; only a conflict that outlasts the time budget reaches the caller. The
// body must therefore hold no state of its own between runs.
//
// A routine that writes several rows calls ExecutaLancamento around its work:
// called inside another routine's scope it joins that scope (its body just runs
// and commits nothing); called alone it opens a scope of its own. Outside every
// scope the access layer behaves as always.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "platform/KvAbort.h"

class EDatabaseError;
class TZConnection;
class TZQuery;

// The one rule for every transaction the program runs (a posting, a counter's
// draw, a settlement, a stock posting): when it meets another transaction on
// the same rows (a deadlock, a lock-wait time-out, a cluster's certification
// failure, which the server reports as a deadlock, or a statement a cluster
// node interrupted for another node's commit, "Query execution was
// interrupted", or a deadlock or not-ready node the cluster reports as an error
// during COMMIT or of its own replication) the server has undone it, or
// the statement that waited, and the whole transaction runs again after a short
// random pause, growing from 10 to 160 ms, until about three seconds have gone
// by since its first run. Only a conflict that outlasts that budget reaches the
// caller (who tells the user); any other error goes to the caller at once.
bool ConflitoEntreTransacoes(const EDatabaseError& Erro);
// True when Erro is such a conflict met on Conexao while a transaction is open
// there: it belongs to that transaction, which runs again whole. A routine that
// turns a database error into a text, a default or an empty value raises this
// one again as it came, with its code, so that the repeat sees it.
bool ConflitoDaTransacao(const TZConnection* Conexao, const EDatabaseError& Erro);
// Runs Corpo, a whole transaction or one statement run on its own, under that
// rule. Onde names it in the activity log's note of each run repeated.
void RepeteEmConflito(const std::function<void()>& Corpo, const QString& Onde);
// Runs Corpo, one statement sent on Conexao, under that rule when no transaction
// is open there (neither StartTransaction's nor one the server tells of): a
// statement run on its own that the server undid for a conflict (a till's
// opening, its work tables, a read) is sent again, never handed to the caller as
// its failure; an interrupted one only when it is a read (Leitura), since an
// interrupted write may have been applied. Inside a transaction it runs once:
// the conflict is the transaction's, which runs again whole.
// Onde names it in the activity log's note of each run repeated (none without).
void RepeteAvulsoEmConflito(TZConnection* Conexao, const std::function<void()>& Corpo, bool Leitura,
                            const QString& Onde = QString());
// The statement only reads (select, show, describe, explain, with).
bool ComandoDeLeitura(const QString& Sql);

// Runs Corpo as one posting on Conexao (Rede when null).
void ExecutaLancamento(const std::function<void()>& Corpo, TZConnection* Conexao = nullptr);
// True while a posting scope runs on Conexao (Rede when null).
bool EmLancamento(TZConnection* Conexao = nullptr);
// The connection of the posting scope open on this thread (a session's, where
// its road posts on its own connection); null outside every posting.
TZConnection* ConexaoDoLancamentoAberto();
// Runs Acao once no posting is open on this thread: at once outside every
// posting; inside one, after its commit (never when it is undone). For what
// must not happen while a transaction is open, such as a dialog.
void AposLancamento(std::function<void()> Acao);

// One statement of a posting with ":name" placeholders, each value bound by its
// name (a null QVariant is NULL); it joins the open scope on Conexao (Rede when
// null) or runs as a posting of its own. A statement that writes many rows
// builds its placeholders with ParametrosLinhas. Gives the rows the statement
// changed, which a conditional write counts.
struct ParametroSql {
  QString Nome;
  QVariant Valor;
};
using ParametrosSql = QList<ParametroSql>;
qint64 ExecutaSqlLancamento(const QString& Sql, const ParametrosSql& Parametros, TZConnection* Conexao = nullptr);
// The same, named for the till's conditional writes ("... where
// situacao<>'OK'"), whose count tells whether this workstation got the row or
// another one had already changed it.
qint64 ExecutaSqlLancamentoContando(const QString& Sql, const ParametrosSql& Parametros,
                                    TZConnection* Conexao = nullptr);
// A posting refused because what it checked changed at another workstation
// since it was read (a document paid there, a balance spent, a serial sold):
// thrown inside the posting, it undoes it like any failure; its message names
// what happened, for the caller to show once the posting is undone.
class ERecusaLancamento : public EKvErro {
public:
  using EKvErro::EKvErro;
};
// AbreConsulta (with its recovery) of a select with ":name" placeholders, each
// value bound by its name.
bool AbreConsultaParametros(TZQuery* Consulta, TZConnection* Conexao, const QString& Sql,
                            const ParametrosSql& Parametros);
// The old value a changed key's cascade starts from (a name or a code other
// tables copy): the value of Coluna stored now in the row of Tabela whose
// ChaveLinha is Linha, read under the row's lock inside the caller's posting,
// so a rename another workstation made since the edit began is followed from
// where it left the copies. Empty (nothing to carry) when the user left the key
// as read (Lida equals Nova), when the stored value already is Nova, or when the
// row is gone.
QString ChaveGravadaParaCascata(TZConnection* Conexao, const QString& Tabela, const QString& Coluna,
                                const QString& ChaveLinha, const QVariant& Linha, const QString& Lida,
                                const QString& Nova);
// Inside a posting: whether the group's register holds the company Empresa (by
// its name, as the documents and products name it), read under a shared lock,
// so a rename or delete of it another workstation is storing is waited for and
// then seen, and none starts before the caller's posting ends.
bool EmpresaDoGrupoNoLancamento(TZConnection* Conexao, const QString& Empresa);
// The refusal of a posting whose company Empresa is gone from the group's
// register: "a empresa [...] foi excluída ou alterada em outra estação: nada foi
// gravado !!!".
QString TextoEmpresaSumidaNoLancamento(const QString& Empresa);
// The same read for a register row that names its company: the company gone
// (renamed or deleted at another workstation since it was chosen) refuses the
// caller's posting with a message naming it, so nothing is stored under a
// name no company bears.
void ExigeEmpresaDoGrupoNoLancamento(TZConnection* Conexao, const QString& Empresa);
// The placeholders of many rows of the same columns: "(:p0_0,:p0_1),(:p1_0,:p1_1)"
// for Linhas, whose values are appended to Parametros under those names.
QString ParametrosLinhas(const QList<QVariantList>& Linhas, ParametrosSql& Parametros);
// Rows of values of the same columns written into Tabela by one statement of a
// posting ("insert into Tabela (Colunas) values (...),(...)"), each value bound
// as a placeholder's is (a null QVariant is NULL); it joins the open scope on
// Conexao (Rede when null) or runs as a posting of its own.
void InsereLinhasLancamento(const QString& Tabela, const QStringList& Colunas, const QList<QVariantList>& Linhas,
                            TZConnection* Conexao = nullptr);
// Many rows of values as a derived table for a join ("update t join (...) x on
// ..."): "select :a c0,:b c1 union all select :c,:d", the first row naming the
// columns Nomes, the values appended to Parametros.
QString LinhasDeValores(const QList<QVariantList>& Linhas, const QStringList& Nomes, ParametrosSql& Parametros);

namespace kv::teste {
// Makes the statements inside a scope fail on demand: the function sees each
// statement before it runs; a server error code other than 0 is raised for that
// statement as the server's error (1213 is a deadlock, 1205 a lock-wait
// time-out). An empty function switches it off.
using FalhaLancamento = std::function<int(const QString& Sql)>;
void defineFalhaLancamento(FalhaLancamento f);
// True while such a function is set.
bool temFalhaLancamento();
// How many runs of a transaction were repeated after a conflict in this process.
int repeticoesPorConflito();
}  // namespace kv::teste
