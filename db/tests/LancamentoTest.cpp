// The posting scope: whole or nothing, joined by the routines called inside it,
// the silent abort, and the second run after a deadlock.
#include <gtest/gtest.h>

#include <mysql.h>

#include <QElapsedTimer>
#include <algorithm>
#include <QThread>
#include <atomic>

#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoAntesDoComando.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvTestDb.h"

using kvtest::AmbienteBanco;

namespace {

class LancamentoTest : public ::testing::Test {
protected:
  void SetUp() override {
    amb.executa(QStringLiteral("create table %1.cab (recno int auto_increment primary key, numero varchar(20)) "
                               "engine=InnoDB")
                    .arg(amb.banco()));
    amb.executa(QStringLiteral("create table %1.det (recno int auto_increment primary key, numero varchar(20), "
                               "qtde double) engine=InnoDB")
                    .arg(amb.banco()));
  }
  void TearDown() override { kv::teste::defineFalhaLancamento({}); }

  // A document of three rows written as one posting; each statement through a
  // different road of the access layer.
  static void documento(const QString& numero) {
    ExecutaSql(QStringLiteral("insert into cab (numero) values (") + EntreAspas(numero) + u')');
    TZQuery q(&KvDb->Rede);
    AbreConsulta(&q, &KvDb->Rede, QStringLiteral("select recno from cab where numero=") + EntreAspas(numero));
    ExecutaSqlSemReplicacao(QStringLiteral("insert into det (numero,qtde) values (") + EntreAspas(numero) +
                            QStringLiteral(",1)"));
    ExecutaSql(QStringLiteral("insert into det (numero,qtde) values (") + EntreAspas(numero) + QStringLiteral(",2)"));
  }
  // A hundred balances at 0: another workstation holds most of them.
  void criaSaldo() const {
    amb.executa(QStringLiteral("create table %1.saldo (id int primary key, v int) engine=InnoDB").arg(amb.banco()));
    QString valores;
    for (int i = 1; i <= 100; ++i) valores += QStringLiteral("%1(%2,0)").arg(i > 1 ? "," : "").arg(i);
    amb.executa(QStringLiteral("insert into %1.saldo values ").arg(amb.banco()) + valores);
  }
  QString linhas() const {
    return amb.valor(QStringLiteral("select (select count(*) from cab)+(select count(*) from det)"));
  }

  // What the other workstation of a real deadlock sees and does: it takes rows 2
  // to 100 (then `tomou`), waits until this workstation holds row 1 (`tomada`)
  // and its connection `conexao` waits on `espera` (read from the process list:
  // the server's list of transactions is a cache refreshed only when nobody read
  // it for 0.1 s, which another test looking at it would keep stale), then wants
  // row 1 and commits, or takes the server's undoing (its code in `erro`).
  struct OutraEstacao {
    std::atomic<bool> tomou{false}, tomada{false};
    std::atomic<int> erro{0};
    std::atomic<qint64> esperou{0};
  };
  QThread* outraTomaEPedeALinha1(OutraEstacao& o, const QString& conexao, const QString& espera) const {
    return QThread::create([this, &o, conexao, espera] {
      TZConnection c;
      c.Assign(KvDb->Rede);
      c.Connect();
      c.StartTransaction();
      c.ExecuteDirect(QStringLiteral("update saldo set v=v+1 where id>=2"));
      o.tomou = true;
      while (!o.tomada) QThread::msleep(10);
      st_mysql* olho = amb.conecta();
      const QString conta = QStringLiteral("select count(*) from information_schema.processlist where id=%1 and "
                                           "info like '%%2%'")
                                .arg(conexao, espera);
      // By the clock, not by a count of looks: on a busy server each look is
      // slower. A look that fails (busy server) looks again.
      QElapsedTimer relogio;
      relogio.start();
      while (relogio.elapsed() < 40000 && kvtest::valorSql(olho, conta) != u"1") QThread::msleep(2);
      o.esperou = relogio.elapsed();
      mysql_close(olho);
      try {
        c.ExecuteDirect(QStringLiteral("update saldo set v=v+1 where id=1"));
        c.Commit();
      } catch (const EDatabaseError& e) {
        o.erro = e.code();
        c.Rollback();
      }
    });
  }

  AmbienteBanco amb;
  kv::teste::RoteiroDialogos roteiro;
};

TEST_F(LancamentoTest, GravaTudoAoFim) {
  ExecutaLancamento([&] {
    documento(QStringLiteral("VN-1"));
    EXPECT_TRUE(EmLancamento());
    // Not visible to another workstation before the posting ends.
    EXPECT_EQ(linhas(), QStringLiteral("0"));
  });
  EXPECT_FALSE(EmLancamento());
  EXPECT_EQ(linhas(), QStringLiteral("3"));
}

TEST_F(LancamentoTest, FalhaEmQualquerComandoNaoDeixaNenhumaLinha) {
  // The fault at the first, second (the select), third or fourth statement.
  for (int alvo = 1; alvo <= 4; ++alvo) {
    int n = 0;
    kv::teste::defineFalhaLancamento([&](const QString&) { return ++n == alvo ? 1062 : 0; });
    EXPECT_THROW(ExecutaLancamento([] { documento(QStringLiteral("VN-2")); }), EDatabaseError) << alvo;
    EXPECT_EQ(linhas(), QStringLiteral("0")) << alvo;
    EXPECT_FALSE(EmLancamento());
  }
  EXPECT_TRUE(roteiro.mensagens().empty());
}

TEST_F(LancamentoTest, FalhaDoServidorTabelaAusenteEAbortoSilencioso) {
  // A statement on a missing table raises inside a scope (outside it counts as
  // done, as always).
  EXPECT_TRUE(ExecutaSql(QStringLiteral("update tabela_ausente set a=1")));
  EXPECT_THROW(ExecutaLancamento([] {
                 documento(QStringLiteral("VN-3"));
                 ExecutaSql(QStringLiteral("update tabela_ausente set a=1"));
               }),
               EDatabaseError);
  EXPECT_EQ(linhas(), QStringLiteral("0"));
  EXPECT_THROW(ExecutaLancamento([] {
                 documento(QStringLiteral("VN-4"));
                 throw EAbort();
               }),
               EAbort);
  EXPECT_EQ(linhas(), QStringLiteral("0"));
  EXPECT_TRUE(roteiro.mensagens().empty());
}

TEST_F(LancamentoTest, RotinaChamadaDentroSeJuntaAoLancamento) {
  EXPECT_THROW(ExecutaLancamento([] {
                 ExecutaLancamento([] { documento(QStringLiteral("VN-5")); });  // a routine's own scope
                 throw EAbort();
               }),
               EAbort);
  EXPECT_EQ(linhas(), QStringLiteral("0"));
  ExecutaLancamento([] { ExecutaLancamento([] { documento(QStringLiteral("VN-6")); }); });
  EXPECT_EQ(linhas(), QStringLiteral("3"));
}

TEST_F(LancamentoTest, ValoresLigadosPeloNomeEmQualquerOrdem) {
  // Many rows whose values come in another order and case than the placeholders.
  QList<QVariantList> linhas;
  for (int i = 0; i < 40; ++i) linhas << QVariantList{QStringLiteral("VN-%1").arg(i), i * 0.5};
  ParametrosSql p;
  const QString valores = ParametrosLinhas(linhas, p);
  std::reverse(p.begin(), p.end());
  const QString sql = QStringLiteral("insert into det (numero,qtde) values ") + valores;
  ExecutaLancamento([&] { ExecutaSqlLancamento(sql, p); });
  ExecutaSqlLancamento(sql, p);
  EXPECT_EQ(amb.valor(QStringLiteral("select concat(count(*),'|',sum(qtde),'|',min(numero),'|',max(numero)) from det")),
            QStringLiteral("80|780|VN-0|VN-9"));
  // A select whose names differ in case and order; a name the statement lacks is refused.
  TZQuery q(&KvDb->Rede);
  ASSERT_TRUE(AbreConsultaParametros(&q, &KvDb->Rede, QStringLiteral("select count(*) from det where qtde>:B and numero<>:a"),
                                     {{QStringLiteral("a"), QStringLiteral("VN-39")}, {QStringLiteral("b"), 18}}));
  EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("4"));
  EXPECT_THROW(ExecutaSqlLancamento(QStringLiteral("delete from det where numero=:a"),
                                    {{QStringLiteral("a"), QStringLiteral("x")}, {QStringLiteral("c"), 1}}),
               EDatabaseError);
}

TEST_F(LancamentoTest, LinhasDeValoresChegamComoVieram) {
  // Quotes, a backslash, a text like a placeholder and accents; a null; a number
  // as a double and as the program's text of one.
  const QString estranho = QStringLiteral("O'Brien \\ :p0_0 ção");
  QString visto;
  kv::teste::defineFalhaLancamento([&](const QString& sql) {
    visto = sql;
    return 0;
  });
  InsereLinhasLancamento(QStringLiteral("det"), {QStringLiteral("numero"), QStringLiteral("qtde")},
                         {{estranho, 1.5}, {QVariant(), QStringLiteral("2.25")}});
  EXPECT_EQ(visto, QStringLiteral("insert into det (numero,qtde) values (?,?),(?,?)"));
  EXPECT_EQ(amb.valor(QStringLiteral("select concat_ws('|',count(*),sum(qtde),max(numero),count(numero)) from det")),
            QStringLiteral("2|3.75|") + estranho + QStringLiteral("|1"));
  // A value the column cannot hold is refused, and nothing of its posting stays.
  try {
    ExecutaLancamento([] {
      InsereLinhasLancamento(QStringLiteral("det"), {QStringLiteral("numero"), QStringLiteral("qtde")},
                             {{QStringLiteral("VN-8"), 1}});
      InsereLinhasLancamento(QStringLiteral("det"), {QStringLiteral("numero"), QStringLiteral("qtde")},
                             {{QStringLiteral("VN-9"), 1}, {QString(30, u'x'), 1}});
    });
    ADD_FAILURE() << "o valor cortado foi aceito";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().contains(QLatin1String("numero"))) << qPrintable(e.Message());
  }
  EXPECT_EQ(amb.valor(QStringLiteral("select count(*) from det")), QStringLiteral("2"));
}

TEST_F(LancamentoTest, DeadlockRepeteOLancamentoInteiro) {
  int tentativas = 0, n = 0;
  // The first run dies of a deadlock at its third statement, the second of a
  // lock-wait time-out at its first; the third runs whole.
  kv::teste::defineFalhaLancamento([&](const QString&) {
    ++n;
    return n == 3 ? 1213 : n == 4 ? 1205 : 0;
  });
  ExecutaLancamento([&] {
    ++tentativas;
    documento(QStringLiteral("VN-7"));
  });
  EXPECT_EQ(tentativas, 3);
  EXPECT_EQ(linhas(), QStringLiteral("3"));
  // A lock wait that times out at every run reaches the caller once the time
  // budget is spent, not after a fixed count, and leaves nothing written.
  tentativas = 0;
  const int repetidasAntes = kv::teste::repeticoesPorConflito();
  kv::teste::defineFalhaLancamento(
      [&](const QString& sql) { return sql.contains(QLatin1String("qtde) values")) ? 1205 : 0; });
  EXPECT_THROW(ExecutaLancamento([&] {
                 ++tentativas;
                 documento(QStringLiteral("VN-8"));
               }),
               EDatabaseError);
  EXPECT_GT(tentativas, 5);
  EXPECT_EQ(kv::teste::repeticoesPorConflito() - repetidasAntes, tentativas - 1);
  EXPECT_EQ(linhas(), QStringLiteral("3"));
}

// A statement run on its own that meets another transaction (another till, the
// other node of a cluster) runs again instead of telling the cashier.
TEST_F(LancamentoTest, ComandoSozinhoRepeteAposConflito) {
  // Another workstation holds the row longer than the server lets this one wait.
  amb.executa(QStringLiteral("insert into %1.det (recno,numero,qtde) values (1,'VN-9',0)").arg(amb.banco()));
  st_mysql* outra = amb.conecta();
  ASSERT_NE(outra, nullptr);
  ASSERT_EQ(kvtest::executaSql(outra, "start transaction"), QString());
  ASSERT_EQ(kvtest::executaSql(outra, "update det set qtde=5 where recno=1"), QString());
  QThread* solta = QThread::create([outra] {
    QThread::msleep(1500);
    kvtest::executaSql(outra, "commit");
  });
  solta->start();
  KvDb->Rede.ExecuteDirect(QStringLiteral("set session innodb_lock_wait_timeout=1"));
  EXPECT_TRUE(ExecutaSqlSemReplicacao(QStringLiteral("update det set qtde=qtde+1 where recno=1"), nullptr, true, true));
  solta->wait();
  delete solta;
  mysql_close(outra);
  KvDb->Rede.ExecuteDirect(QStringLiteral("set session innodb_lock_wait_timeout=default"));
  EXPECT_EQ(amb.valor(QStringLiteral("select qtde from det where recno=1")), QStringLiteral("6"));
  EXPECT_TRUE(roteiro.mensagens().empty()) << roteiro.textos().join(u'\n').toStdString();
}

TEST_F(LancamentoTest, DeadlockRealDoServidor) {
  // Another workstation holds many rows and then wants the one this posting took
  // first: the server breaks the deadlock by undoing the smaller posting (this
  // one), which then runs again once the other has finished.
  criaSaldo();
  OutraEstacao o;
  // The posting's connection, whose wait for row 2 the other workstation watches.
  const QString lancamento = PegaValorSql(QStringLiteral("select connection_id()"), &KvDb->Rede);
  ASSERT_FALSE(lancamento.isEmpty());
  QThread* outra = outraTomaEPedeALinha1(o, lancamento, QStringLiteral("update saldo set v=v+1 where id=2"));
  outra->start();
  while (!o.tomou) QThread::msleep(10);
  int tentativas = 0;
  ExecutaLancamento([&] {
    ++tentativas;
    ExecutaSql(QStringLiteral("update saldo set v=v+1 where id=1"));
    o.tomada = true;
    ExecutaSql(QStringLiteral("update saldo set v=v+1 where id=2"));
  });
  outra->wait();
  delete outra;
  EXPECT_EQ(o.erro.load(), 0) << "a outra estação esperou " << o.esperou.load() << " ms";
  EXPECT_EQ(tentativas, 2) << "a outra estação esperou " << o.esperou.load() << " ms";
  EXPECT_EQ(amb.valor(QStringLiteral("select concat(v) from saldo where id=1")), QStringLiteral("2"));
  EXPECT_EQ(amb.valor(QStringLiteral("select concat(v) from saldo where id=2")), QStringLiteral("2"));
}

// A transaction the caller opened by a statement of its own ("start
// transaction" sent as it is) is the caller's: the deadlock that undid it reaches
// the caller, instead of its statement being sent again alone, outside any
// transaction, and the caller's commit then storing half of what it wrote.
TEST_F(LancamentoTest, TransacaoAbertaPorComandoRecebeOConflito) {
  criaSaldo();
  OutraEstacao o;
  const QString minha = PegaValorSql(QStringLiteral("select connection_id()"), &KvDb->Rede);
  ASSERT_FALSE(minha.isEmpty());
  // Another workstation holds rows 2 to 100, then wants row 1 once this one
  // waits for row 2: the server undoes the smaller transaction, this one.
  QThread* outra = outraTomaEPedeALinha1(o, minha, QStringLiteral("update saldo set v=v+10 where id=2"));
  outra->start();
  while (!o.tomou) QThread::msleep(10);
  EXPECT_EQ(kvschema::ExecutaDireto(&KvDb->Rede, QStringLiteral("start transaction")), QString());
  EXPECT_EQ(kvschema::ExecutaDireto(&KvDb->Rede, QStringLiteral("update saldo set v=v+10 where id=1")), QString());
  o.tomada = true;
  const QString erro = kvschema::ExecutaDireto(&KvDb->Rede, QStringLiteral("update saldo set v=v+10 where id=2"));
  kvschema::ExecutaDireto(&KvDb->Rede, erro.isEmpty() ? QStringLiteral("commit") : QStringLiteral("rollback"));
  outra->wait();
  delete outra;
  EXPECT_TRUE(erro.contains(QLatin1String("Deadlock"), Qt::CaseInsensitive)) << erro.toStdString();
  EXPECT_EQ(amb.valor(QStringLiteral("select concat(v) from saldo where id=1")), QStringLiteral("1"));
  EXPECT_EQ(amb.valor(QStringLiteral("select concat(v) from saldo where id=2")), QStringLiteral("1"));
}

// A write outside any transaction that the server interrupted may have been
// applied, in part on a table without transactions: it is told, never sent again
// to count the rows it reached twice. Each road that sends a statement alone.
TEST_F(LancamentoTest, EscritaInterrompidaNaoESentaDeNovo) {
  const QString tabela = amb.banco() + QStringLiteral(".contagem");
  amb.executa(QStringLiteral("create table %1 (id int primary key, v int) engine=MyISAM").arg(tabela));
  const std::pair<const char*, std::function<bool(const QString&)>> caminhos[] = {
      {"ExecutaDireto", [](const QString& Sql) { return kvschema::ExecutaDireto(&KvDb->Rede, Sql).isEmpty(); }},
      {"ExecutaSqlTmp", [](const QString& Sql) { return ExecutaSqlTmp(Sql, false, false); }},
      {"ExecutaSqlSemReplicacao",
       [](const QString& Sql) { return ExecutaSqlSemReplicacao(Sql, &KvDb->Rede, false, false); }},
      {"ExecutaSqlLocal",
       [](const QString& Sql) {
         try {
           return ExecutaSqlLocal(Sql);
         } catch (const EDatabaseError&) {
           return false;
         }
       }},
  };
  for (const auto& [nome, executa] : caminhos) {
    SCOPED_TRACE(nome);
    amb.executa(QStringLiteral("delete from %1").arg(tabela));
    QString valores;
    for (int i = 1; i <= 20; ++i) valores += QStringLiteral("%1(%2,0)").arg(i > 1 ? "," : "").arg(i);
    amb.executa(QStringLiteral("insert into %1 values ").arg(tabela) + valores);
    // 50 ms a row: interrupted after some rows, as a cluster node or a KILL does.
    std::atomic<bool> interrompeu{false};
    QThread* no = QThread::create([&] {
      st_mysql* olho = amb.conecta();
      const QString espera = QStringLiteral(
          "select id from information_schema.processlist where id<>connection_id() and "
          "info like '%contagem set v=v+1 where sleep%'");
      QString quem;
      QElapsedTimer relogio;
      relogio.start();
      while (relogio.elapsed() < 40000 && (quem = kvtest::valorSql(olho, espera)).isEmpty()) QThread::msleep(5);
      QThread::msleep(300);
      interrompeu = !quem.isEmpty() && kvtest::executaSql(olho, QStringLiteral("kill query ") + quem).isEmpty();
      mysql_close(olho);
    });
    no->start();
    const bool ok = executa(QStringLiteral("update %1 set v=v+1 where sleep(0.05)=0").arg(tabela));
    no->wait();
    delete no;
    EXPECT_TRUE(interrompeu.load());
    EXPECT_FALSE(ok);
    EXPECT_NE(amb.valor(QStringLiteral("select concat(count(*)) from %1 where v=1").arg(tabela)), QStringLiteral("0"));
    EXPECT_EQ(amb.valor(QStringLiteral("select concat(count(*)) from %1 where v>1").arg(tabela)), QStringLiteral("0"));
  }
}

// What the retry rule takes as a conflict: besides a deadlock and a lock-wait
// time-out, the answers a cluster node gives a local transaction that another
// node's commit aborted or interrupted; any other error reaches the caller.
// The readers that give a failing read back as a text, an empty list or false
// (the schema's reads, the table probes) meet a conflict inside a posting: it
// goes up with its code and the posting runs again whole, instead of the read
// counting as "no row" and the posting going on after the server undid it.
int conflitoNoSelect = 0;
int conflitoNoPrimeiroSelect(TZConnection*, const QByteArray& Sql) {
  if (conflitoNoSelect == 0 || !Sql.trimmed().toLower().startsWith("select")) return 0;
  const int codigo = conflitoNoSelect;
  conflitoNoSelect = 0;
  return codigo;
}

TEST_F(LancamentoTest, LeiturasQueDevolvemTextoRepetemOLancamentoNoConflito) {
  const std::pair<const char*, std::function<void()>> leitores[] = {
      {"LeSql", [] { kvschema::LeSql(&KvDb->Rede, QStringLiteral("select recno from cab")); }},
      {"TemLinha", [] { kvschema::TemLinha(&KvDb->Rede, QStringLiteral("select recno from cab")); }},
      {"ExisteTabela", [] { ExisteTabela(QStringLiteral("cab"), QStringLiteral("rede"), QStringLiteral("recno")); }},
      {"VerificaTabela", [] { VerificaTabela(&KvDb->Rede, QStringLiteral("cab"), QStringLiteral("recno")); }},
      {"ExisteArquivoMySql",
       [] { ExisteArquivoMySql(&KvDb->Rede, QStringLiteral("select recno from cab limit 0,1")); }},
  };
  DefineFalhaNaTransacao(&conflitoNoPrimeiroSelect);
  int numero = 0;
  for (const auto& [nome, le] : leitores) {
    for (const int codigo : {1213, 1205}) {
      SCOPED_TRACE(std::string(nome) + " " + std::to_string(codigo));
      int corridas = 0;
      conflitoNoSelect = codigo;
      const QString doc = QStringLiteral("VN-L%1").arg(++numero);
      EXPECT_NO_THROW(ExecutaLancamento([&] {
        ++corridas;
        le();
        documento(doc);
      }));
      EXPECT_EQ(corridas, 2);
      EXPECT_EQ(amb.valor("select count(*) from det where numero='" + doc + "'"), QStringLiteral("2"));
    }
  }
  DefineFalhaNaTransacao(nullptr);
  EXPECT_TRUE(roteiro.mensagens().empty()) << roteiro.textos().join(u'\n').toStdString();
}

TEST(ConflitoEntreTransacoesTest, RespostasDeUmNoDoClusterContamComoConflito) {
  const struct {
    int codigo;
    const char* texto;
    bool conflito;
  } casos[] = {
      {1213, "Deadlock found when trying to get lock; try restarting transaction", true},
      {1205, "Lock wait timeout exceeded; try restarting transaction", true},
      {1317, "Query execution was interrupted", true},
      {1180, "Got error 35 \"Resource deadlock avoided\" during COMMIT", true},
      {1180, "Got error 28 \"No space left on device\" during COMMIT", false},
      {1047, "WSREP has not yet prepared node for application use", true},
      {1047, "Unknown command", false},
      {1146, "Table 'x.det' doesn't exist", false},
      {2013, "Lost connection to server during query", false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ConflitoEntreTransacoes(EDatabaseError::fromServer(c.codigo, QString::fromUtf8(c.texto))), c.conflito)
        << c.codigo << " " << c.texto;
}

// A cluster node interrupts a local statement when a replicated commit takes its
// rows ("Query execution was interrupted"): the posting runs again, whole, and
// nothing reaches the cashier. Here another workstation holds the row and the
// statement waiting for it is interrupted from another connection, as the node
// does.
TEST_F(LancamentoTest, ComandoInterrompidoRepeteOLancamentoInteiro) {
  amb.executa(QStringLiteral("insert into %1.det (recno,numero,qtde) values (1,'VN-10',0)").arg(amb.banco()));
  st_mysql* outra = amb.conecta();
  ASSERT_NE(outra, nullptr);
  ASSERT_EQ(kvtest::executaSql(outra, "start transaction"), QString());
  ASSERT_EQ(kvtest::executaSql(outra, "update det set qtde=5 where recno=1"), QString());
  std::atomic<bool> interrompeu{false};
  QThread* no = QThread::create([&] {
    st_mysql* olho = amb.conecta();
    // The posting's connection, once it runs its statement (of this test alone),
    // which waits for the row. Read from the process list: the server's list of
    // transactions is a cache refreshed only when nobody read it for 0.1 s, which
    // another test looking at it at the same time would keep stale.
    const QString espera = QStringLiteral(
        "select id from information_schema.processlist where id<>connection_id() and "
        "info like '%update det set qtde=qtde+1 where recno=1 and numero=''VN-10''%'");
    QString lancamento;
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 40000 && (lancamento = kvtest::valorSql(olho, espera)).isEmpty()) QThread::msleep(5);
    // Time for the statement to settle into its wait.
    QThread::msleep(200);
    interrompeu = !lancamento.isEmpty() &&
                  kvtest::executaSql(olho, QStringLiteral("kill query ") + lancamento).isEmpty();
    mysql_close(olho);
    kvtest::executaSql(outra, "commit");
  });
  no->start();
  int tentativas = 0;
  ExecutaLancamento([&] {
    ++tentativas;
    ExecutaSql(QStringLiteral("insert into cab (numero) values ('VN-10')"));
    ExecutaSql(QStringLiteral("update det set qtde=qtde+1 where recno=1 and numero='VN-10'"));
  });
  no->wait();
  delete no;
  mysql_close(outra);
  EXPECT_TRUE(interrompeu.load());
  EXPECT_EQ(tentativas, 2);
  EXPECT_EQ(amb.valor(QStringLiteral("select concat(count(*)) from cab where numero='VN-10'")), QStringLiteral("1"));
  EXPECT_EQ(amb.valor(QStringLiteral("select concat(qtde) from det where recno=1")), QStringLiteral("6"));
  EXPECT_TRUE(roteiro.mensagens().empty()) << roteiro.textos().join(u'\n').toStdString();
}

}  // namespace
