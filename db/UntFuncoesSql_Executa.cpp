// Statement execution: the routines that run statements changing data or
// structure, and the key of the last insert.
#include <QRegularExpression>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Interno.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"

using kv::sql::crlf;

namespace {

// "drop table x" runs as "drop table if exists x", in whatever case the words are
// written. Only a statement that itself begins with the words, after blanks, is
// rewritten: the same words inside a value (a typed observation) are that value's
// text. A drop that already says "if exists" is left as it is.
QString reescreveDrop(const QString& Sql) {
  static const QRegularExpression drop(QStringLiteral(R"(^\s*drop\s+table\s+(?!if\s+exists\b))"),
                                       QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = drop.match(Sql);
  if (!m.hasMatch()) return Sql;
  return QStringLiteral("drop table if exists ") + Sql.mid(m.capturedEnd());
}

}  // namespace

namespace kv::sql {

bool executa(TZConnection* c, const QString& sql, QString* erro) {
  TZQuery q(c);
  q.SetParamCheck(false);
  q.SetCachedUpdates(true);
  q.SQL.Add(sql);
  try {
    RepeteAvulsoEmConflito(c, [&q] { q.ExecSQL(); }, ComandoDeLeitura(sql));
    return true;
  } catch (const EDatabaseError& e) {
    if (ConflitoDaTransacao(c, e)) throw;
    *erro = e.Message();
    return false;
  }
}

}  // namespace kv::sql

bool ExecutaSql(const QString& Sql, TZConnection* Conexao, bool MostraErro, bool, bool Rastro, TDataSet* Consulta,
                const QString& CampoChave, const QString& ValorChave) {
  TKvDb& db = kv::sql::modulo();
  const QString sql = reescreveDrop(Sql);
  TZConnection* c = Conexao ? Conexao : &db.Rede;
  if (kv::sql::emLancamento(c)) {
    kv::sql::executaNoLancamento(c, sql);
    return true;
  }
  kv::sql::conecta(c, QStringLiteral("indefinido"));
  QString erro;
  bool ok = kv::sql::executa(c, sql, &erro) || kv::sql::executa(c, sql, &erro);
  if (!ok) {
    if (erro.contains(QLatin1String("t exist"))) {
      ok = true;
      kv::sql::registraFalha(QStringLiteral("Executa update"), sql, erro);
    } else {
      kv::sql::registraFalha(c == &db.Rede  ? QStringLiteral("Executa Sql Rede")
                             : c == &db.Tmp ? QStringLiteral("Executa Sql Tmp")
                                            : QStringLiteral("Executa Sql Temporary"),
                             sql, erro);
    }
  }
  if (MostraErro && !ok) {
    RedigeSql(sql, &erro);
    MostraMensagem(QStringLiteral("(ExecutaSql) ") + erro, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed,
                   10, 0);
  }
  if (Rastro) kv::sql::registraFalha(QStringLiteral("Executa Sql rastro"), sql);
  if (Consulta && Consulta->Active()) {
    Consulta->Refresh();
    Consulta->Locate(CampoChave, ValorChave, loCaseInsensitive);
  }
  return ok;
}

bool ExecutaSqlTmp(const QString& Sql, bool MostraErro, bool GravaFalha) {
  return ExecutaSqlTmp(kv::sql::modulo(), Sql, MostraErro, GravaFalha);
}

bool ExecutaSqlTmp(TKvDb& db, const QString& Sql, bool MostraErro, bool GravaFalha) {
  TZConnection* c = EscolheConexao(&db.Tmp, &db.Rede);
  const QString sql = reescreveDrop(Sql);
  if (kv::sql::emLancamento(c)) {
    kv::sql::executaNoLancamento(c, sql);
    return true;
  }
  kv::sql::conecta(c, QStringLiteral("ExecutaSqlTmp"));
  QString erro;
  if (kv::sql::executa(c, sql, &erro)) return true;
  if (GravaFalha) kv::sql::registraFalha(QStringLiteral("Executa Sql Tmp Local "), sql, erro);
  if (MostraErro) {
    RedigeSql(sql, &erro);
    MostraMensagem(QStringLiteral("(ExecutaSqlTmp) ") + erro, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed,
                   0, 0);
  }
  return false;
}

bool ExecutaSqlLocal(const QString& Sql, bool, bool) {
  TKvDb& db = kv::sql::modulo();
  kv::sql::executaNaEstacao(EscolheConexao(&db.Local, &db.Rede), Sql);
  return true;
}

void kv::sql::executaNaEstacao(TZConnection* c, const QString& Sql) {
  const QString sql = reescreveDrop(Sql);
  kv::sql::conecta(c, QStringLiteral("2=ExecutaSqlLocal"));
  TZQuery q(c);
  q.SetParamCheck(false);
  q.SetCachedUpdates(true);
  q.SQL.Add(sql);
  RepeteAvulsoEmConflito(c, [&q] { q.ExecSQL(); }, ComandoDeLeitura(sql));
}

bool ExecutaSqlSemReplicacao(const QString& Sql, TZConnection* Conexao, bool MostraErro, bool GravaFalha) {
  TKvDb& db = kv::sql::modulo();
  TZConnection* c = (!Conexao || !ChaveHalvani.isEmpty()) ? &db.Rede : Conexao;
  if (kv::sql::emLancamento(c)) {
    kv::sql::executaNoLancamento(c, Sql);
    return true;
  }
  kv::sql::conecta(c, QStringLiteral("ExecutaSqlSemReplicacao"));
  QString erro;
  // A conflict with another transaction (another till, the other node of a
  // cluster) undid the statement: it runs again under the transactions' rule, an
  // interrupted write excepted (it may have been applied). The log's own
  // statement (GravaFalha off) runs again without a note, so that no note waits
  // on the statement that writes it.
  try {
    RepeteAvulsoEmConflito(
        c,
        [&] {
          TZQuery q(c);
          q.SetParamCheck(false);
          q.SetCachedUpdates(true);
          q.SQL.Add(Sql);
          q.ExecSQL();
        },
        ComandoDeLeitura(Sql), GravaFalha ? QStringLiteral("Sql sem repl repetido") : QString());
    return true;
  } catch (const EDatabaseError& e) {
    erro = e.Message();
  }
  if (GravaFalha)
    kv::sql::registraFalha(c == &db.Rede  ? QStringLiteral("Sql sem repl Rede")
                           : c == &db.Tmp ? QStringLiteral("Sql sem repl  Tmp")
                                          : QStringLiteral("Sql sem repl Temporary"),
                           Sql, erro);
  if (MostraErro) {
    RedigeSql(Sql, &erro);
    MostraMensagem(QStringLiteral("(ExecutaSqlSemReplicacao) ") + erro, QStringLiteral("Atenção"), QStringLiteral("OK"),
                   0, clRed, 0, 0);
  }
  return false;
}

bool ExecutaSqlCaptura(const QString& Sql) {
  TKvDb& db = kv::sql::modulo();
  kv::sql::conecta(&db.ArqCaptura, QStringLiteral("indefinido"));
  QString erro;
  if (kv::sql::executa(&db.ArqCaptura, Sql, &erro) || Sql.contains(QLatin1String("drop"))) return true;
  kv::sql::registraFalha(QStringLiteral("Executa Sql Captura"), Sql, erro);
  return false;
}

QString UltimoRecnoMySql(TZConnection* Conexao) {
  TZQuery q(Conexao);
  q.SetParamCheck(false);
  q.SQL.Add(QStringLiteral("select LAST_INSERT_ID()"));
  QString erro;
  if (!kv::sql::abre(&q, &erro)) {
    MostraMensagem(QStringLiteral("(UltimoRecnoMySql) ") + erro, QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                   clRed, 0, 0);
    return QString();
  }
  return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}
