// The posting scope and the statements of the access layer inside it.
#include "db/UntFuncoesSql_Lancamento.h"

#include "db/KvConnect.h"
#include "db/UntFuncoesSql_Interno.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <vector>

namespace {

// The connection a scope runs on and how many scopes are open on it (the
// routines called inside a posting join it). Each thread has its own: a posting
// belongs to the thread that runs it, on that thread's connection.
struct Escopo {
  TZConnection* conexao = nullptr;
  int profundidade = 0;
  // What waits for the posting to end (AposLancamento): dropped with a run
  // undone, run once the last run committed.
  std::vector<std::function<void()>> depois;
};

Escopo& escopo() {
  thread_local Escopo e;
  return e;
}

kv::teste::FalhaLancamento& falha() {
  static kv::teste::FalhaLancamento f;
  return f;
}

TZConnection* conexaoDe(TZConnection* c) { return c ? c : &kv::sql::modulo().Rede; }

// The time a transaction may spend running again after conflicts, from the
// start of its first run, and the pause before each new run: a random wait up
// to 10, 20, 40, 80 and then 160 ms, so that transactions that met on the same
// rows do not meet again.
constexpr qint64 OrcamentoRepeticaoMs = 3000;
int pausaMs(int repeticao) {
  const int teto = 10 << qMin(repeticao - 1, 4);
  return 1 + int(QRandomGenerator::global()->bounded(teto));
}

std::atomic<int>& repetidas() {
  static std::atomic<int> n{0};
  return n;
}

// Ends the count of the scope whatever way the body leaves.
struct Profundidade {
  Profundidade() { ++escopo().profundidade; }
  ~Profundidade() {
    if (--escopo().profundidade == 0) escopo().conexao = nullptr;
  }
};

void umaVez(const std::function<void()>& Corpo, TZConnection* c) {
  kv::sql::conecta(c, QStringLiteral("ExecutaLancamento"));
  escopo().conexao = c;
  Profundidade p;
  escopo().depois.clear();
  c->StartTransaction();
  try {
    Corpo();
    c->Commit();
  } catch (...) {
    c->Rollback();
    escopo().depois.clear();
    throw;
  }
}

}  // namespace

namespace kv::teste {
void defineFalhaLancamento(FalhaLancamento f) { falha() = std::move(f); }
bool temFalhaLancamento() { return bool(falha()); }
int repeticoesPorConflito() { return repetidas().load(); }
}  // namespace kv::teste

bool ConflitoEntreTransacoes(const EDatabaseError& Erro) {
  switch (Erro.code()) {
  case 1213:  // deadlock, or a cluster's certification failure
  case 1205:  // lock-wait time-out
  case 1317:  // interrupted: on a cluster, a replicated commit aborted the statement
    return true;
  case 1180:  // an error during COMMIT: a conflict when the cluster says deadlock
  case 1047:  // a cluster node that cannot take the statement yet
    return Erro.Message().contains(QLatin1String("deadlock"), Qt::CaseInsensitive) ||
           Erro.Message().contains(QLatin1String("WSREP"), Qt::CaseInsensitive);
  default:
    return false;
  }
}

bool ConflitoDaTransacao(const TZConnection* Conexao, const EDatabaseError& Erro) {
  return Conexao && Conexao->InTransaction() && ConflitoEntreTransacoes(Erro);
}

namespace {

// Runs Corpo again while it fails with an error Repete takes, within the budget.
template <typename R>
void repeteEnquanto(const std::function<void()>& Corpo, const QString& Onde, R Repete) {
  QElapsedTimer relogio;
  relogio.start();
  for (int repeticao = 1;; ++repeticao) {
    try {
      Corpo();
      return;
    } catch (const EDatabaseError& e) {
      if (!Repete(e)) throw;
      const int pausa = pausaMs(repeticao);
      if (relogio.elapsed() + pausa > OrcamentoRepeticaoMs) throw;
      ++repetidas();
      // Without a name the run is repeated without a note (the log's own statement).
      if (!Onde.isEmpty()) kv::sql::registraFalha(Onde, QString(), e.Message());
      QThread::msleep(pausa);
    }
  }
}

}  // namespace

void RepeteEmConflito(const std::function<void()>& Corpo, const QString& Onde) {
  repeteEnquanto(Corpo, Onde, ConflitoEntreTransacoes);
}

bool ComandoDeLeitura(const QString& Sql) {
  static const QRegularExpression leitura(QStringLiteral(R"(^[\s(]*(select|show|desc|describe|explain|with)\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
  return leitura.match(Sql).hasMatch();
}

void RepeteAvulsoEmConflito(TZConnection* Conexao, const std::function<void()>& Corpo, bool Leitura,
                            const QString& Onde) {
  if (Conexao && Conexao->TransacaoAberta()) {
    Corpo();
    return;
  }
  // An interrupted write may have been applied before the server told it was
  // interrupted (a table without transactions keeps what the statement did):
  // sent again it would count twice, so only a read runs again.
  repeteEnquanto(Corpo, Onde, [Leitura](const EDatabaseError& e) {
    return ConflitoEntreTransacoes(e) && (Leitura || e.code() != 1317);
  });
}

TZConnection* ConexaoDoLancamentoAberto() { return escopo().profundidade > 0 ? escopo().conexao : nullptr; }

bool EmLancamento(TZConnection* Conexao) { return escopo().profundidade > 0 && escopo().conexao == conexaoDe(Conexao); }

void ExecutaLancamento(const std::function<void()>& Corpo, TZConnection* Conexao) {
  TZConnection* c = conexaoDe(Conexao);
  if (escopo().profundidade > 0) {
    if (escopo().conexao != c) throw EDatabaseError(QStringLiteral("Lançamento aberto em outra conexão: ") + c->Name());
    Profundidade p;
    Corpo();
    return;
  }
  RepeteEmConflito([&] { umaVez(Corpo, c); }, QStringLiteral("Lançamento repetido"));
  std::vector<std::function<void()>> depois;
  depois.swap(escopo().depois);
  for (const auto& f : depois) f();
}

void AposLancamento(std::function<void()> Acao) {
  if (!Acao) return;
  if (escopo().profundidade > 0) escopo().depois.push_back(std::move(Acao));
  else Acao();
}

namespace kv::sql {

bool emLancamento(TZConnection* c) { return EmLancamento(c); }

void falhaInjetada(const QString& sql) {
  if (!falha()) return;
  if (const int codigo = falha()(sql); codigo != 0)
    throw EDatabaseError::fromServer(codigo, QStringLiteral("Falha injetada (%1)").arg(codigo));
}

void executaNoLancamento(TZConnection* c, const QString& sql) {
  falhaInjetada(sql);
  TZQuery q(c);
  q.SetParamCheck(false);
  q.SQL.Add(sql);
  q.ExecSQL();
}

void ligaParametrosSql(TZQuery* q, const ParametrosSql& parametros) {
  QHash<QString, TParam*> porNome;
  for (qsizetype k = 0; k < parametros.size(); ++k) {
    const ParametroSql& p = parametros[k];
    TParam* noLugar = k < q->ParamCount() ? q->Params(int(k)) : nullptr;
    if (!noLugar || noLugar->Name().compare(p.Nome, Qt::CaseInsensitive) != 0) {
      if (porNome.isEmpty())
        for (int j = 0; j < q->ParamCount(); ++j) porNome.insert(q->Params(j)->Name().toLower(), q->Params(j));
      noLugar = porNome.value(p.Nome.toLower());
      // Not among the statement's names: the query says so.
      if (!noLugar) noLugar = q->ParamByName(p.Nome);
    }
    noLugar->SetValue(p.Valor);
  }
}

void abreNoLancamento(TZQuery* q, TZConnection* c, const QString& sql) {
  q->Close();
  q->SetConnection(c);
  q->SQL.Clear();
  q->SQL.Add(sql);
  falhaInjetada(sql);
  q->Open();
}

}  // namespace kv::sql

qint64 ExecutaSqlLancamentoContando(const QString& Sql, const ParametrosSql& Parametros, TZConnection* Conexao) {
  return ExecutaSqlLancamento(Sql, Parametros, Conexao);
}

qint64 ExecutaSqlLancamento(const QString& Sql, const ParametrosSql& Parametros, TZConnection* Conexao) {
  TZConnection* c = conexaoDe(Conexao);
  qint64 linhas = 0;
  ExecutaLancamento(
      [&] {
        TZQuery q(c);
        q.SQL.Add(Sql);
        kv::sql::ligaParametrosSql(&q, Parametros);
        kv::sql::falhaInjetada(Sql);
        q.ExecSQL();
        linhas = q.RowsAffected();
      },
      c);
  return linhas;
}

void InsereLinhasLancamento(const QString& Tabela, const QStringList& Colunas, const QList<QVariantList>& Linhas,
                            TZConnection* Conexao) {
  if (Linhas.isEmpty()) return;
  TZConnection* c = conexaoDe(Conexao);
  const QString inicio =
      QStringLiteral("insert into ") + Tabela + QStringLiteral(" (") + Colunas.join(u',') + QStringLiteral(")");
  ExecutaLancamento(
      [&] {
        // What a test's injected failure sees: the statement with a mark for each value.
        if (kv::teste::temFalhaLancamento()) {
          QString marcas = inicio + QStringLiteral(" values ");
          for (qsizetype l = 0; l < Linhas.size(); ++l) {
            if (l > 0) marcas += u',';
            marcas += u'(';
            for (qsizetype k = 0; k < Linhas[l].size(); ++k) marcas += k > 0 ? QStringLiteral(",?") : QStringLiteral("?");
            marcas += u')';
          }
          kv::sql::falhaInjetada(marcas);
        }
        TZQuery q(c);
        q.ExecSQLValores(inicio, Linhas);
      },
      c);
}

QString LinhasDeValores(const QList<QVariantList>& Linhas, const QStringList& Nomes, ParametrosSql& Parametros) {
  QStringList selects;
  for (qsizetype l = 0; l < Linhas.size(); ++l) {
    QStringList campos;
    for (qsizetype c = 0; c < Linhas[l].size(); ++c) {
      const QString nome = u'v' + QString::number(l) + u'_' + QString::number(c) + u'_';
      Parametros.append({nome, Linhas[l][c]});
      campos << (l == 0 ? QString(u':' + nome + u' ' + Nomes.value(c)) : QString(u':' + nome));
    }
    selects << QStringLiteral("select ") + campos.join(u',');
  }
  return selects.join(QStringLiteral(" union all "));
}

QString ChaveGravadaParaCascata(TZConnection* Conexao, const QString& Tabela, const QString& Coluna,
                                const QString& ChaveLinha, const QVariant& Linha, const QString& Lida,
                                const QString& Nova) {
  if (Lida == Nova) return {};
  TZQuery q(Conexao);
  if (!AbreConsultaParametros(&q, Conexao,
                              QStringLiteral("select ") + Coluna + QStringLiteral(" from ") + Tabela +
                                  QStringLiteral(" where ") + ChaveLinha + QStringLiteral("=:linha for update"),
                              {{QStringLiteral("linha"), Linha}}) ||
      q.IsEmpty())
    return {};
  const QString gravada = q.Fields(0)->AsString();
  return gravada == Nova ? QString() : gravada;
}

bool EmpresaDoGrupoNoLancamento(TZConnection* Conexao, const QString& Empresa) {
  if (Empresa.trimmed().isEmpty()) return false;
  TZQuery q(Conexao);
  return AbreConsultaParametros(&q, Conexao,
                                QStringLiteral("select recno from empresa where descricao=:e limit 1 lock in share mode"),
                                {{QStringLiteral("e"), Empresa.trimmed()}}) &&
         !q.IsEmpty();
}

QString TextoEmpresaSumidaNoLancamento(const QString& Empresa) {
  return QStringLiteral("a empresa [") + Empresa.trimmed() +
         QStringLiteral("] foi excluída ou alterada em outra estação: nada foi gravado !!!");
}

void ExigeEmpresaDoGrupoNoLancamento(TZConnection* Conexao, const QString& Empresa) {
  if (!EmpresaDoGrupoNoLancamento(Conexao, Empresa)) throw EDatabaseError(TextoEmpresaSumidaNoLancamento(Empresa));
}

QString ParametrosLinhas(const QList<QVariantList>& Linhas, ParametrosSql& Parametros) {
  QStringList linhas;
  for (qsizetype l = 0; l < Linhas.size(); ++l) {
    QStringList nomes;
    for (qsizetype c = 0; c < Linhas[l].size(); ++c) {
      const QString nome = u'p' + QString::number(l) + u'_' + QString::number(c);
      nomes << u':' + nome;
      Parametros.append({nome, Linhas[l][c]});
    }
    linhas << u'(' + nomes.join(u',') + u')';
  }
  return linhas.join(u',');
}
