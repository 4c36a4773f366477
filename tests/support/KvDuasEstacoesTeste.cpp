/*
 * Sets two workstations against one database so that a test can choose the moment at which one's
 * write meets the other's work. DuasEstacoes opens the connections of both and gives station 12
 * its work tables. The methods that hold a transaction open go through emTransacaoDeOutraLinha,
 * which uses the station's Rede in a second thread while the caller's path runs on the calling
 * thread. They differ in what ends the transaction: a fixed sleep, or a watcher polling the
 * server's process list. Database errors in a station's own statements are recorded as test
 * failures and the test goes on.
 */
#include "tests/support/KvDuasEstacoesTeste.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QThread>
#include <atomic>

#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace kvtest {

namespace {

std::unique_ptr<TZConnection> copiaConexao(const TZConnection& Origem, const QString& Nome) {
  auto c = std::make_unique<TZConnection>(Nome);
  c->Assign(Origem);
  return c;
}

void preparaEstacao(EstacaoTeste& E, const QString& Maquina, TKvDb& Db) {
  E.Maquina = Maquina;
  E.Rede = copiaConexao(Db.Rede, QStringLiteral("Rede") + Maquina);
  // When Db.Local or Db.Tmp names no database, the shop's connection is the model instead, so a
  // station's three connections can end up on one database.
  E.Local = copiaConexao(Db.Local.Database().isEmpty() ? Db.Rede : Db.Local, QStringLiteral("Local") + Maquina);
  E.Tmp = copiaConexao(Db.Tmp.Database().isEmpty() ? Db.Rede : Db.Tmp, QStringLiteral("Tmp") + Maquina);
}

// The work tables of "12": every table of "a0" in the shop, local and scratch
// databases, made empty with the same columns and indexes; the settings row is
// copied and names its own number.
void copiaTabelasDaMaquina(TZConnection* C, const QString& De, const QString& Para) {
  TZQuery q(C);
  // The number is matched as the last two characters and cut off below with chopped(2), so De has
  // to be two characters long: configgrla0 gives configgrl12.
  q.SQL.SetText(QStringLiteral("select table_name from information_schema.tables where table_schema=database() and "
                               "table_type='BASE TABLE' and right(table_name,2)='") +
                De + QStringLiteral("'"));
  q.Open();
  QStringList tabelas;
  for (; !q.Eof(); q.Next()) tabelas << q.Fields(0)->AsString();
  q.Close();
  for (const QString& t : tabelas) {
    const QString nova = t.chopped(2) + Para;
    TZQuery c(C);
    c.SQL.SetText(QStringLiteral("create table if not exists `") + nova + QStringLiteral("` like `") + t +
                  QStringLiteral("`"));
    c.ExecSQL();
    if (t.startsWith(QLatin1String("configgrl"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("cfgrlblob"), Qt::CaseInsensitive)) {
      TZQuery d(C);
      d.SQL.SetText(QStringLiteral("insert into `") + nova + QStringLiteral("` select * from `") + t +
                    QStringLiteral("`"));
      d.ExecSQL();
    }
  }
  TZQuery n(C);
  // A database without this configgrl table, or whose table lacks the column, counts 0 here and
  // skips the update, which would raise an error there.
  n.SQL.SetText(QStringLiteral("select count(*) from information_schema.columns where table_schema=database() and "
                               "table_name='configgrl") +
                Para + QStringLiteral("' and column_name='numerocaixa'"));
  n.Open();
  if (n.Fields(0)->AsInteger() > 0) {
    TZQuery u(C);
    u.SQL.SetText(QStringLiteral("update configgrl") + Para + QStringLiteral(" set numerocaixa='") + Para +
                  QStringLiteral("'"));
    u.ExecSQL();
  }
}

}  // namespace

// The session receives bare pointers to connections the station still owns, so the station has to
// outlive every use of the session.
SessaoCaixa EstacaoTeste::Sessao(SessaoCaixa Base) const {
  Base.Maquina = Maquina;
  Base.TabelaConfig = QStringLiteral("configgrl") + Maquina;
  Base.Rede = Rede.get();
  Base.Local = Local.get();
  Base.Tmp = Tmp.get();
  return Base;
}

void EstacaoTeste::executa(const QString& Sql) const {
  try {
    TZQuery q(Rede.get());
    // The text runs as written: a colon in it, as in '10:30:00', is not taken for the start of a
    // parameter.
    q.SetParamCheck(false);
    q.SQL.SetText(Sql);
    q.ExecSQL();
  } catch (const EDatabaseError& e) {
    ADD_FAILURE() << "[" << Maquina.toStdString() << "] " << Sql.toStdString() << ": " << e.Message().toStdString();
  }
}

// A failing select marks the test as failed but still returns the rows read up to then, so an
// empty list means either no rows or an error.
QStringList EstacaoTeste::linhas(const QString& Sql) const {
  QStringList r;
  try {
    TZQuery q(Rede.get());
    q.SetParamCheck(false);
    q.SQL.SetText(Sql);
    q.Open();
    for (; !q.Eof(); q.Next()) {
      QStringList l;
      for (int i = 0; i < q.FieldCount(); ++i) l << q.Fields(i)->AsString();
      r << l.join(u'|');
    }
  } catch (const EDatabaseError& e) {
    ADD_FAILURE() << "[" << Maquina.toStdString() << "] " << Sql.toStdString() << ": " << e.Message().toStdString();
  }
  return r;
}

// A row read as "7|KIT" gives "7"; with no row at all, value(0) supplies an empty string.
QString EstacaoTeste::valor(const QString& Sql) const { return linhas(Sql).value(0).section(u'|', 0, 0); }

namespace {

}  // namespace

// Works in two steps: the InnoDB status gives the thread ids of transactions in LOCK WAIT, then
// the process list tells which of those belong to this database and run a statement containing
// Espera. Espera goes into a LIKE pattern, so a % or _ in it acts as a wildcard.
bool esperaTrava(TZConnection& Olho, const QString& Espera) {
  // The server's list of transactions, written afresh at each call: the
  // information_schema copy of it (innodb_trx, innodb_lock_waits) is refreshed
  // only once nobody read it for a tenth of a second, so a watcher reading it
  // every few milliseconds, or the tests beside it doing so, would see forever
  // the transactions of the moment it began, before anyone waited.
  TZQuery estado(&Olho);
  estado.SQL.SetText(QStringLiteral("show engine innodb status"));
  estado.Open();
  const QString texto = estado.Fields(2)->AsString();
  QStringList ids;
  for (const QString& t : texto.split(QStringLiteral("---TRANSACTION "))) {
    if (!t.contains(QStringLiteral("\nLOCK WAIT "))) continue;
    const qsizetype i = t.indexOf(QStringLiteral("MariaDB thread id "));
    if (i < 0) continue;
    bool ok = false;
    // The label is 18 characters long and the id runs up to the next comma: "MariaDB thread id 57,
    // OS thread" gives 57.
    const qlonglong id = t.mid(i + 18).section(u',', 0, 0).toLongLong(&ok);
    if (ok) ids << QString::number(id);
  }
  if (ids.isEmpty()) return false;
  TZQuery q(&Olho);
  q.SQL.SetText(QStringLiteral(
      "select count(*) from information_schema.processlist where find_in_set(id,:ids) and id<>connection_id() "
      "and db=database() and command='Query' and info like :espera"));
  q.ParamByName(QStringLiteral("ids"))->SetAsString(ids.join(u','));
  q.ParamByName(QStringLiteral("espera"))->SetAsString(u'%' + Espera + u'%');
  q.Open();
  return q.Fields(0)->AsInteger() > 0;
}

namespace {

// The statements run on the workstation's connection inside a transaction of
// another thread; once they ran, Enquanto runs on the calling thread while the
// other thread waits in AteGravar (told when Enquanto ended) and then commits.
// A statement that failed fails the test.
void emTransacaoDeOutraLinha(const EstacaoTeste& E, const QStringList& Sql, const std::function<void()>& Enquanto,
                             const std::function<void(const std::atomic<bool>& Terminou)>& AteGravar) {
  // From here until fim has joined the thread, this connection belongs to the other thread;
  // Enquanto must not run statements on it, or they would mix with the open transaction.
  TZConnection* rede = E.Rede.get();
  std::atomic<int> estado{0};  // 1: the statements ran, -1: one failed
  std::atomic<bool> terminou{false};
  QString falha;
  QThread* outra = QThread::create([&] {
    try {
      rede->StartTransaction();
      for (const QString& s : Sql) rede->ExecuteDirect(s);
      // Set only after the last statement, so Enquanto starts when the rows are already held.
      estado = 1;
      AteGravar(terminou);
      rede->Commit();
    } catch (const EDatabaseError& e) {
      falha = e.Message();
      if (rede->InTransaction()) rede->Rollback();
      // Only a failure before the statements were done keeps Enquanto from running. A later one,
      // in AteGravar or the commit, leaves the state at 1 and is reported through falha.
      if (estado == 0) estado = -1;
    }
  });
  outra->start();
  while (estado == 0) QThread::msleep(2);
  const auto fim = [&] {
    // The flag is raised before the wait because a watcher in AteGravar may be looping until it
    // sees it; the other way round the join could last forever. The wait also makes falha readable
    // here without a lock.
    terminou = true;
    outra->wait();
    delete outra;
    if (!falha.isEmpty()) ADD_FAILURE() << "[" << E.Maquina.toStdString() << "] " << falha.toStdString();
  };
  try {
    if (estado == 1) Enquanto();
  } catch (...) {
    // The thread uses this function's locals by reference, so it is joined before the exception
    // leaves.
    fim();
    throw;
  }
  fim();
}

}  // namespace

// The sleep ignores whether Enquanto has ended: with 700 ms, a path that takes 50 ms still returns
// only after the commit.
void EstacaoTeste::duranteTransacao(const QStringList& Sql, const std::function<void()>& Enquanto, int Ms) const {
  emTransacaoDeOutraLinha(*this, Sql, Enquanto,
                          [Ms](const std::atomic<bool>&) { QThread::msleep(static_cast<unsigned long>(Ms)); });
}

void EstacaoTeste::antesOuDurante(const QString& Sql, bool Durante, const std::function<void()>& Caminho) const {
  if (Durante) return duranteTransacao({Sql}, Caminho);
  executa(Sql);
  Caminho();
}

bool EstacaoTeste::antesOuSegurando(const QStringList& Sql, bool Durante, const QString& Espera,
                                    const std::function<void()>& Caminho) const {
  if (Durante) return seguraAteOutraEsperar(Sql, Espera, Caminho);
  for (const QString& s : Sql) executa(s);
  Caminho();
  return true;
}

bool EstacaoTeste::seguraAteOutraEsperar(const QStringList& Sql, const QString& Espera,
                                         const std::function<void()>& Caminho) const {
  return seguraAteOutraEsperar(Sql, Espera, Caminho, {});
}

bool EstacaoTeste::seguraAteOutraEsperar(const QStringList& Sql, const QString& Espera,
                                         const std::function<void()>& Caminho, const QStringList& Depois) const {
  return segura(Sql, Espera, Caminho, Depois, false);
}

bool EstacaoTeste::seguraVendoSeOutraEsperaTrava(const QStringList& Sql, const QString& Espera,
                                                 const std::function<void()>& Caminho) const {
  return segura(Sql, Espera, Caminho, {}, true);
}

// The path runs on the calling thread while the lambda, on the transaction's thread, polls for the
// other's statement. Returning from the lambda is what lets the commit happen and frees the rows
// the path may be waiting for.
bool EstacaoTeste::segura(const QStringList& Sql, const QString& Espera, const std::function<void()>& Caminho,
                          const QStringList& Depois, bool SoEsperaDeTrava) const {
  std::atomic<bool> esperou{false};
  emTransacaoDeOutraLinha(*this, Sql, Caminho, [&](const std::atomic<bool>& Terminou) {
    // The other's statement is watched from a connection of its own: seen
    // running while the rows it needs are held here, it waits for them.
    const std::unique_ptr<TZConnection> olho = copiaConexao(*Rede, QStringLiteral("Olho") + Maquina);
    // Only this test's database: the tests running beside it on the server
    // run statements of the same text.
    const QString sql = QStringLiteral(
        "select count(*) from information_schema.processlist where id<>connection_id() "
        "and db=database() and command='Query' and info like :espera");
    // Ends at the first sighting or when the path is over, so a path that never issues the
    // statement cannot hang the test.
    while (!Terminou && !esperou) {
      TZQuery q(olho.get());
      q.SQL.SetText(sql);
      q.ParamByName(QStringLiteral("espera"))->SetAsString(u'%' + Espera + u'%');
      q.Open();
      // The costlier look at the lock waits is taken only once a matching statement is running.
      esperou = q.Fields(0)->AsInteger() > 0 && (!SoEsperaDeTrava || esperaTrava(*olho, Espera));
      if (!esperou) QThread::msleep(2);
    }
    // An error here, such as a deadlock, passes to emTransacaoDeOutraLinha, which rolls back if
    // the transaction is still open and fails the test.
    if (esperou)
      for (const QString& s : Depois) Rede->ExecuteDirect(s);
  });
  return esperou;
}

DuasEstacoes::DuasEstacoes(AmbienteBanco& Amb) {
  TKvDb& db = Amb.db();
  preparaEstacao(A, QStringLiteral("a0"), db);
  preparaEstacao(B, QStringLiteral("12"), db);
  QSet<QString> feitos;
  for (TZConnection* c : {B.Rede.get(), B.Local.get(), B.Tmp.get()}) {
    // Connections sharing a database are served once; a second pass would insert the settings rows
    // again.
    if (feitos.contains(c->Database())) continue;
    feitos << c->Database();
    try {
      copiaTabelasDaMaquina(c, A.Maquina, B.Maquina);
    } catch (const EDatabaseError& e) {
      ADD_FAILURE() << "tabelas da estação 12 em " << c->Database().toStdString() << ": " << e.Message().toStdString();
    }
  }
}

// Only the connections are closed; the tables made for station 12 stay in the database.
DuasEstacoes::~DuasEstacoes() {
  for (EstacaoTeste* e : {&A, &B})
    for (TZConnection* c : {e->Rede.get(), e->Local.get(), e->Tmp.get()})
      if (c) c->Disconnect();
}

AntesDoComando::AntesDoComando(std::function<bool(const QString&)> Gatilho, std::function<void()> Acao)
    : disparou_(std::make_shared<bool>(false)) {
  kv::teste::defineFalhaLancamento(
      [disparou = disparou_, Gatilho = std::move(Gatilho), Acao = std::move(Acao)](const QString& Sql) {
        // The flag is set before Acao runs, so statements that Acao itself sends through this hook
        // cannot start it again. It is shared with the guard, which lets disparou() see it.
        if (!*disparou && Gatilho(Sql)) {
          *disparou = true;
          Acao();
        }
        return 0;
      });
}

// Installs an empty hook rather than the one that stood before, so these guards do not nest.
AntesDoComando::~AntesDoComando() { kv::teste::defineFalhaLancamento({}); }

}  // namespace kvtest
