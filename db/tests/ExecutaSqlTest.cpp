// The execute routines: drop rewrite, second attempt, missing tables, what is
// logged and shown, and the key of the last insert.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvAmbienteBanco.h"

using kvtest::AmbienteBanco;

namespace {

// Each test gets a fresh fixture: its own database environment, the produto table from SetUp and a
// recorder of the dialogs shown. A test runs a routine, then checks its result against three
// witnesses: the tables, the log rows and the recorded messages. Set-up statements go through
// amb.executa, which adds no log row, so the rows counted come from the routines under test.
class ExecutaSqlTest : public ::testing::Test {
protected:
  void SetUp() override {
    amb.executa(QStringLiteral("create table %1.produto (recno int auto_increment primary key, descricao varchar(40), "
                               "preco double)")
                    .arg(amb.banco()));
  }
  // Gives the count as text, "1" when the table exists and "0" when not, so callers compare
  // strings.
  QString existe(const QString& banco, const QString& tabela) const {
    return amb.valor(QStringLiteral("select count(*) from information_schema.tables where table_schema='%1' and "
                                    "table_name='%2'")
                         .arg(banco, tabela));
  }

  // Declared before roteiro, so it is built first and destroyed last.
  AmbienteBanco amb;
  kv::teste::RoteiroDialogos roteiro;
};

// The operation as the log row holds it, between the columns' separators.
QString op(const char* operacao) { return u'|' + PrimeiraMaiuscula(QString::fromUtf8(operacao)) + u'|'; }

}  // namespace

TEST_F(ExecutaSqlTest, DropTableGanhaIfExists) {
  // A plain drop of a missing table runs as "drop table if exists"; a long one is
  // kept whole.
  EXPECT_TRUE(ExecutaSql(QStringLiteral("drop table naoexiste")));
  // Each name brings its own leading comma, so the list can be appended straight to "drop table
  // produto". Ten names of 18 characters and twenty of 19 make 560, well past the 300 asserted
  // below.
  QString muitas;
  for (int i = 0; i < 30; ++i) muitas += QStringLiteral(", tabela_ausente_%1").arg(i);
  // Only the last name of the list gets a real table. If the statement were cut anywhere, this
  // table would survive and the check on it below would fail.
  amb.executa(QStringLiteral("create table %1.tabela_ausente_29 (a int)").arg(amb.banco()));
  ASSERT_GT(muitas.size(), 300);
  EXPECT_TRUE(ExecutaSql(QStringLiteral("drop table produto") + muitas));
  EXPECT_EQ(existe(amb.banco(), QStringLiteral("produto")), QStringLiteral("0"));
  EXPECT_EQ(existe(amb.banco(), QStringLiteral("tabela_ausente_29")), QStringLiteral("0"));
  EXPECT_TRUE(roteiro.mensagens().empty());
  // The words in any case get the same; one that says "if exists" runs as written.
  for (const char* sql : {"DROP TABLE naoexiste", "Drop\tTable  naoexiste", " DROP TABLE IF EXISTS naoexiste",
                          "drop table If Exists naoexiste"})
    EXPECT_TRUE(ExecutaSql(QString::fromLatin1(sql), nullptr, false)) << sql;
  // A true result on a missing table could also come from a statement that never ran, so the
  // upper-case form must remove a table that does exist.
  amb.executa(QStringLiteral("create table %1.maiuscula (a int)").arg(amb.banco()));
  EXPECT_TRUE(ExecutaSql(QStringLiteral("DROP TABLE maiuscula"), nullptr, false));
  EXPECT_EQ(existe(amb.banco(), QStringLiteral("maiuscula")), QStringLiteral("0"));
  EXPECT_EQ(amb.log(), QStringList());
}

TEST_F(ExecutaSqlTest, DropTableNoMeioDeUmValorNaoEhLidoComoSql) {
  // A typed observation is a value, never a statement: the register save keeps it
  // whole and leaves the table it names alone.
  const QString b = amb.banco();
  // The first text names this table, so a drop taken from the observation would have something to
  // destroy; the second names a table that does not exist.
  amb.executa(QStringLiteral("create table %1.venda (recno int)").arg(b));
  amb.executa(
      QStringLiteral("create table %1.cliente (recno int auto_increment primary key, observacao varchar(80))").arg(b));
  amb.executa(QStringLiteral("insert into %1.cliente (observacao) values ('antiga')").arg(b));
  for (const char* texto : {"cliente pediu: drop table venda -- ", "lembrar: drop table amanha"}) {
    SCOPED_TRACE(texto);
    TZQuery q(&amb.db().Rede);
    q.SQL.Add(QStringLiteral("select * from cliente where recno=1"));
    q.Open();
    // With cached updates on, Post keeps the change in the query and RegistraAlteracao is what
    // stores it. The key "1" passed there is the recno of the single row inserted above.
    q.SetCachedUpdates(true);
    q.Edit();
    q.FieldByName(QStringLiteral("observacao"))->SetAsString(QString::fromUtf8(texto));
    q.Post();
    EXPECT_TRUE(RegistraAlteracao(ApelidoLogado, &q, QStringLiteral("CLIENTE"), QStringLiteral("1")).Gravou());
    // The comparison is exact, down to the blank that ends the first text.
    EXPECT_EQ(amb.valor(QStringLiteral("select observacao from %1.cliente where recno=1").arg(b)),
              QString::fromUtf8(texto));
    EXPECT_EQ(existe(b, QStringLiteral("venda")), QStringLiteral("1"));
  }
  // "Executa Sql Rede" is the operation logged when a statement fails on Rede, so no such row may
  // appear after the saves.
  for (const QString& linha : amb.log()) EXPECT_FALSE(linha.contains(op("Executa Sql Rede"))) << linha.toStdString();
  EXPECT_TRUE(roteiro.mensagens().empty());
  // A statement that itself begins with the words, after blanks, still gains "if exists".
  EXPECT_TRUE(ExecutaSqlTmp(QStringLiteral("  drop table naoexiste"), true, true));
  // A line break counts as a leading blank too. This routine throws on a server error, so without
  // the rewrite the call would end the test with an exception instead of returning false.
  EXPECT_TRUE(ExecutaSqlLocal(QStringLiteral("\r\ndrop table naoexiste")));
  EXPECT_TRUE(roteiro.mensagens().empty());
}

TEST_F(ExecutaSqlTest, UpdateEmTabelaAusenteContaComoFeitoEGravaLog) {
  // A missing table does not make an update fail: the caller gets true and no dialog appears, and
  // the log row is the only trace that nothing was changed.
  EXPECT_TRUE(ExecutaSql(QStringLiteral("update naoexiste set x=1")));
  const QStringList log = amb.log();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].contains(op("Executa Update"))) << log[0].toStdString();
  EXPECT_TRUE(log[0].contains(QStringLiteral("update naoexiste set x=1")));
  EXPECT_TRUE(roteiro.mensagens().empty());
}

TEST_F(ExecutaSqlTest, ErroDeSintaxeNoTmpTentaDuasVezesGravaEMostra) {
  EXPECT_FALSE(ExecutaSql(QStringLiteral("updat produto set senha='s3gr3d0'"), &amb.db().Tmp, true));
  // One message and one log row stand for the whole call, however many times the statement was
  // tried.
  ASSERT_EQ(roteiro.mensagens().size(), 1u);
  const auto& m = roteiro.ultima();
  EXPECT_TRUE(m.texto.startsWith(QStringLiteral("(ExecutaSql) You have an error in your SQL syntax")));
  EXPECT_EQ(m.tempo, 10);
  EXPECT_EQ(m.titulo, QStringLiteral("Atenção"));
  const QStringList log = amb.log();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].contains(op("Executa Sql Tmp"))) << log[0].toStdString();
  // The fault is at the very first word, so the server's error text quotes the statement from its
  // start, password included. Both the log row and the dialog must have it removed.
  EXPECT_FALSE(log[0].contains(QStringLiteral("s3gr3d0")));
  EXPECT_FALSE(m.texto.contains(QStringLiteral("s3gr3d0")));
}

TEST_F(ExecutaSqlTest, InstrucaoComSegredoFalhaSemMostrarOSegredo) {
  // Each shape fails at the server, which quotes the statement from the fault on.
  const char* const instrucoes[] = {
      "insert into produto (descricao,senha) values ('A','x9$y'), ('B','s3gr3d0') errado",
      "insert into produto values (7,'A',1,'s3gr3d0')",
      "replace into produto (descricao,nfcecsc) valuse ('A','s3gr3d0')",
      "update produto sett senha=concat('s3gr','3d0')",
      "select * from produto wher senha in ('s3gr3d0')",
  };
  // With no connection given the statements run on Rede, hence the operation expected below. The
  // second one names no columns, so nothing in its text marks which value is the secret.
  for (const char* sql : instrucoes) EXPECT_FALSE(ExecutaSql(QString::fromUtf8(sql), nullptr, true)) << sql;
  const QStringList log = amb.log();
  EXPECT_EQ(log.size(), 5);
  for (const QString& linha : log) {
    EXPECT_TRUE(linha.contains(op("Executa Sql Rede"))) << linha.toStdString();
    EXPECT_TRUE(linha.contains(QStringLiteral("***"))) << linha.toStdString();
    // The secret is searched for in halves because the concat statement carries it in two pieces,
    // and a search for the whole would miss a leak there. The third value is the password of the
    // first row in the two-row insert.
    for (const char* segredo : {"s3gr", "3d0", "x9$y"})
      EXPECT_FALSE(linha.contains(QLatin1String(segredo))) << linha.toStdString();
  }
  ASSERT_EQ(roteiro.mensagens().size(), 5u);
  for (const auto& m : roteiro.mensagens()) {
    EXPECT_TRUE(m.texto.startsWith(QStringLiteral("(ExecutaSql) "))) << m.texto.toStdString();
    for (const char* segredo : {"s3gr", "3d0", "x9$y"})
      EXPECT_FALSE(m.texto.contains(QLatin1String(segredo))) << m.texto.toStdString();
  }
}

TEST_F(ExecutaSqlTest, RastroEConjuntoReposicionado) {
  amb.executa(QStringLiteral("insert into %1.produto (descricao) values ('A'),('B')").arg(amb.banco()));
  TZQuery q(&amb.db().Rede);
  q.SQL.Add(QStringLiteral("select * from produto order by recno"));
  q.Open();
  // The insert succeeds and still leaves a log row, "Executa Sql Rastro", unlike the successful
  // drops in the first test. The query was opened on two rows, so a count of 3 shows it was read
  // again; the search for "C" stops at "c", ignoring case.
  EXPECT_TRUE(ExecutaSql(QStringLiteral("insert into produto (descricao) values ('c')"), nullptr, true, false, true, &q,
                         QStringLiteral("descricao"), QStringLiteral("C")));
  EXPECT_EQ(q.RecordCount(), 3);
  EXPECT_EQ(q.FieldByName(QStringLiteral("descricao"))->AsString(), QStringLiteral("c"));
  // Also when the statement failed.
  q.First();
  // The query stands on "A" before this call, so ending on "B" shows that it was moved although
  // the insert failed.
  EXPECT_FALSE(ExecutaSql(QStringLiteral("insert into produto (naoha) values (1)"), nullptr, false, false, false, &q,
                          QStringLiteral("descricao"), QStringLiteral("b")));
  EXPECT_EQ(q.FieldByName(QStringLiteral("descricao"))->AsString(), QStringLiteral("B"));
  const QStringList log = amb.log();
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[0].contains(op("Executa Sql Rastro"))) << log[0].toStdString();
  EXPECT_TRUE(log[1].contains(op("Executa Sql Rede"))) << log[1].toStdString();
}

TEST_F(ExecutaSqlTest, VariantesPorConexao) {
  // Tmp: once, logged with the flag.
  EXPECT_TRUE(ExecutaSqlTmp(QStringLiteral("create table tmpa0 (recno int)")));
  EXPECT_EQ(existe(amb.bancoTmp(), QStringLiteral("tmpa0")), QStringLiteral("1"));
  // Two values for a one-column table make the server refuse the insert.
  EXPECT_FALSE(ExecutaSqlTmp(QStringLiteral("insert into tmpa0 values ('x','y')"), true, true));
  // Local: the failure reaches the caller.
  EXPECT_TRUE(ExecutaSqlLocal(QStringLiteral("insert into produto (descricao) values ('L')")));
  EXPECT_THROW(ExecutaSqlLocal(QStringLiteral("insert into naoexiste values (1)")), EDatabaseError);
  // Without replication: Rede when no connection is given.
  EXPECT_FALSE(ExecutaSqlSemReplicacao(QStringLiteral("insert into naoexiste values (1)"), nullptr, false, true));
  // Capture database: a failing drop is ignored, anything else reported.
  amb.db().ArqCaptura.SetDatabase(amb.banco());
  EXPECT_TRUE(ExecutaSqlCaptura(QStringLiteral("drop table qualquer")));
  EXPECT_FALSE(ExecutaSqlCaptura(QStringLiteral("delete from naoexiste")));
  const QStringList log = amb.log();
  // The three rows are the failed insert on Tmp, the one without replication and the delete on the
  // capture database. The exception from ExecutaSqlLocal and the ignored drop leave none.
  ASSERT_EQ(log.size(), 3);
  EXPECT_TRUE(log[2].contains(op("Executa Sql Captura"))) << log[2].toStdString();
  EXPECT_TRUE(log[0].contains(op("Executa Sql Tmp Local"))) << log[0].toStdString();
  EXPECT_TRUE(log[1].contains(op("Sql sem Repl Rede"))) << log[1].toStdString();
  // Only the Tmp failure opens a dialog; the other two are told by the false result and the log.
  ASSERT_EQ(roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(roteiro.ultima().texto.startsWith(QStringLiteral("(ExecutaSqlTmp) ")));
  EXPECT_EQ(roteiro.ultima().tempo, 0);
}

TEST_F(ExecutaSqlTest, UltimoRecnoDaInsercaoNaMesmaConexao) {
  amb.executa(QStringLiteral("insert into %1.produto (descricao) values ('A'),('B')").arg(amb.banco()));
  ASSERT_TRUE(ExecutaSql(QStringLiteral("insert into produto (descricao) values ('C')")));
  // The first two rows took keys 1 and 2, so the third insert has 3. The key is asked of Rede, the
  // connection ExecutaSql uses when given none, since MySQL keeps the last generated key per
  // connection.
  EXPECT_EQ(UltimoRecnoMySql(&amb.db().Rede), QStringLiteral("3"));
}
