// The SQL console driven as a supervisor uses it: the pages his workstation's role
// offers, a statement typed and run with Ctrl+Enter, a failing one, the empty
// editor, and the log entries each leaves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/LoginConsole.h"
#include "db/UntFuncoesSql.h"
#include "maintenance/gui/UtilSql.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRegistrosServidorTeste.h"
#include "tests/support/KvDireitosTeste.h"

using kv::consolesql::PaginaSql;

namespace {

class UtilSqlTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    FuncaoRede = QStringLiteral("SERVIDOR");
    ChaveHalvani.clear();
    kvtest::DireitosDoLogado() = QStringList{QStringLiteral("systemsql")};
  }
  void TearDown() override {
    QList<QPointer<TFormSql>> abertos;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<TFormSql*>(w)) abertos << v;
    for (const QPointer<TFormSql>& v : abertos) delete v.data();
    kvtest::DireitosDoLogado().clear();
  }

  TFormSql* abre() {
    AbreConsoleSql();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<TFormSql*>(w); c && c->isVisible()) return c;
    return nullptr;
  }
  // The entries of the console in this month's log, in order, as the log's writer
  // keeps them (after its version line, quotes and semicolons taken out).
  QStringList logConsole() {
    QStringList r;
    for (const QString& d : p_.linhas(QStringLiteral("select detalhe from ") + TabelaLogAtual +
                                      QStringLiteral(" where operacao='Comando Sql' order by recno")))
      r << d.section(u'\n', 1);
    return r;
  }
  void roda(TFormSql* c, const QString& sql) {
    QPlainTextEdit* e = c->Editor(c->PaginaAtual());
    e->clear();
    QTest::keyClicks(e, sql);
    kvtest::teclaEm(e, Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
  }
  // A statement pasted into the editor (the keyboard types no blank outside
  // Latin-1), then Ctrl+Enter.
  void colaERoda(TFormSql* c, const QString& sql) {
    QPlainTextEdit* e = c->Editor(c->PaginaAtual());
    e->setPlainText(sql);
    kvtest::teclaEm(e, Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
  }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal funcao_{FuncaoRede};
  kvtest::GuardaGlobal chave_{ChaveHalvani};
};

TEST_F(UtilSqlTest, PaginasPeloPapelDaEstacao) {
  struct Caso {
    const char* funcao;
    bool nuvem, rede, local, tmp;
    QWidget* Ui::TFormSql::*topo;
    QPlainTextEdit* Ui::TFormSql::*foco;
  } casos[] = {
      {"SERVIDOR", false, true, true, true, &Ui::TFormSql::PgRede, &Ui::TFormSql::MemoRede},
      {"ESTACAO", false, true, true, true, &Ui::TFormSql::PgRede, &Ui::TFormSql::MemoRede},
      {"UNICO", false, false, true, true, &Ui::TFormSql::PgLocal, &Ui::TFormSql::MemoLocal},
      {"UNICO", true, true, false, false, &Ui::TFormSql::PgRede, &Ui::TFormSql::MemoRede},
  };
  for (const Caso& k : casos) {
    FuncaoRede = QLatin1String(k.funcao);
    ChaveHalvani = k.nuvem ? QStringLiteral("nuvem") : QString();
    TFormSql* c = abre();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Caption(), u" Comando Sql");
    EXPECT_EQ(c->Pg->isTabVisible(c->Pg->indexOf(c->PgRede)), k.rede) << k.funcao;
    EXPECT_EQ(c->Pg->isTabVisible(c->Pg->indexOf(c->PgLocal)), k.local) << k.funcao;
    EXPECT_EQ(c->Pg->isTabVisible(c->Pg->indexOf(c->PgTmp)), k.tmp) << k.funcao;
    EXPECT_EQ(c->Pg->currentWidget(), c->*k.topo) << k.funcao;
    EXPECT_EQ(QApplication::focusWidget(), c->*k.foco) << k.funcao;
    // A second call brings the same console up.
    EXPECT_EQ(abre(), c);
    const QPointer<TFormSql> aberto(c);
    kvtest::teclaEm(c->*k.foco, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberto.isNull()) << k.funcao;
  }
}

TEST_F(UtilSqlTest, ExecutaUmComandoPorVezEGuardaOHistorico) {
  TFormSql* c = abre();
  ASSERT_NE(c, nullptr);
  // Enter alone is swallowed; Ctrl+Enter runs. A ":name" goes to the server as typed.
  QTest::keyClicks(c->MemoRede, QStringLiteral("create table consolex (a varchar(10))"));
  kvtest::teclaEm(c->MemoRede, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(c->MemoRede->toPlainText(), u"create table consolex (a varchar(10))");
  EXPECT_EQ(p_.valor("select count(*) from information_schema.tables where table_schema=database() and "
                     "table_name='consolex'"),
            u"0");
  kvtest::teclaEm(c->MemoRede, Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
  roda(c, QStringLiteral("insert into consolex values (':nome')"));
  EXPECT_EQ(p_.linhas("select a from consolex"), QStringList{u":nome"_qs});
  EXPECT_TRUE(p_.roteiro.mensagens().empty());

  // Two statements in one run are refused by the server: the second never runs.
  p_.roteiro.responde(QStringLiteral("NAO"));
  roda(c, QStringLiteral("insert into consolex values ('b'); drop table consolex"));
  EXPECT_EQ(p_.linhas("select a from consolex"), QStringList{u":nome"_qs});
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  const auto& m = p_.roteiro.ultima();
  EXPECT_TRUE(m.texto.startsWith(u"(ExecutaSqlRedeX) You have an error in your SQL syntax")) << qPrintable(m.texto);
  EXPECT_EQ(m.titulo, u"Atenção !!!");
  // The failing statement stays in its editor.
  EXPECT_EQ(c->MemoRede->toPlainText(), u"insert into consolex values ('b'); drop table consolex");

  // History: blue lines with the statement, then a red one with the error.
  const QString html = c->Historico->toHtml();
  const QStringList linhas = c->Historico->toPlainText().split(u'\n');
  ASSERT_EQ(linhas.size(), 3);
  EXPECT_EQ(linhas[0], u"(Rede)create table consolex (a varchar(10)) [ok]");
  EXPECT_EQ(linhas[1], u"(Rede)insert into consolex values (':nome') [ok]");
  EXPECT_TRUE(linhas[2].startsWith(u"(Rede)You have an error")) << qPrintable(linhas[2]);
  EXPECT_TRUE(linhas[2].endsWith(u" [ erro ]"));
  EXPECT_TRUE(html.contains(u"color:#0000ff")) << qPrintable(html);
  EXPECT_TRUE(html.contains(u"color:#ff0000")) << qPrintable(html);

  // The log: each run's text with its tag, the error after the failing one.
  const QStringList log = logConsole();
  ASSERT_EQ(log.size(), 4);
  EXPECT_EQ(log[0], u"[Rede] create table consolex (a varchar(10))");
  EXPECT_EQ(log[2], u"[Rede] insert into consolex values (b) drop table consolex");
  EXPECT_TRUE(log[3].startsWith(u"You have an error")) << qPrintable(log[3]);
}

TEST_F(UtilSqlTest, EditorVazioSoRegistraEPaginaTmpUsaSuaConexao) {
  TFormSql* c = abre();
  ASSERT_NE(c, nullptr);
  kvtest::clica(c->ComandoSql);
  EXPECT_EQ(logConsole(), QStringList{u"[Rede]"_qs});
  EXPECT_TRUE(c->Historico->toPlainText().isEmpty());

  c->Pg->setCurrentWidget(c->PgTmp);
  roda(c, QStringLiteral("create table consoletmp (a int)"));
  EXPECT_EQ(PegaValorSql(QStringLiteral("select count(*) from consoletmp"), EscolheConexao(&KvDb->Tmp, &KvDb->Rede)),
            u"0");
  EXPECT_EQ(c->Historico->toPlainText(), u"(Tmp)create table consoletmp (a int) [ok]");
}

TEST_F(UtilSqlTest, ComandoQueGravaArquivoNoServidorOuCriaUsuarioNaoChegaAoServidor) {
  TFormSql* c = abre();
  ASSERT_NE(c, nullptr);
  const QString arquivo = QStringLiteral("/tmp/kvconsole-%1.txt").arg(QCoreApplication::applicationPid());
  for (const QString& sql : QStringList{QStringLiteral("select 1 into outfile '") + arquivo + u'\'',
                             QStringLiteral("create user kvconsolex identified by 'x'")}) {
    p_.roteiro.responde(QStringLiteral("OK"));
    roda(c, sql);
    EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith(u"(ExecutaSqlRedeX) Comando não permitido no console"))
        << qPrintable(p_.roteiro.ultima().texto);
    EXPECT_EQ(c->Editor(c->PaginaAtual())->toPlainText(), sql);
  }
  EXPECT_FALSE(QFileInfo::exists(arquivo));
  EXPECT_EQ(p_.valor("select count(*) from mysql.user where user='kvconsolex'"), u"0");
  EXPECT_TRUE(c->Historico->toPlainText().endsWith(u"permissões do servidor. [ erro ]"))
      << qPrintable(c->Historico->toPlainText());
}

// The console cannot change what the whole server does (its log and the log's
// file) nor how its session reads statements; its session is its own, so what a
// statement sets there does not reach the program's connection.
TEST_F(UtilSqlTest, ConfiguracaoDoServidorEModoDaSessaoNaoMudamPeloConsole) {
  const kv::teste::RegistrosDoServidor registros;
  TFormSql* c = abre();
  ASSERT_NE(c, nullptr);
  const QString arquivo = QStringLiteral("/tmp/kvconsole-modo-%1.txt").arg(QCoreApplication::applicationPid());
  const QString log = QStringLiteral("/tmp/kvconsole-log-%1.txt").arg(QCoreApplication::applicationPid());
  QFile::remove(arquivo);
  QFile::remove(log);
  for (const QString& sql : QStringList{QStringLiteral("set session sql_mode='NO_BACKSLASH_ESCAPES'"),
                                        QStringLiteral("set global general_log_file='") + log + u'\'',
                                        QStringLiteral("set global general_log=1")}) {
    p_.roteiro.responde(QStringLiteral("OK"));
    roda(c, sql);
    EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith(u"(ExecutaSqlRedeX) Comando não permitido no console"))
        << qPrintable(sql + u" -> " + p_.roteiro.ultima().texto);
  }
  p_.roteiro.responde(QStringLiteral("OK"));
  roda(c, QStringLiteral("select 'x\\' into outfile '") + arquivo + QStringLiteral("' -- '"));
  EXPECT_EQ(p_.valor("select @@global.general_log"), u"0");
  EXPECT_EQ(PegaValorSql(QStringLiteral("select @@session.sql_mode"), c->Conexao(PaginaSql::Rede)), u"");
  // A session already in that mode: the statement is read as the server reads it.
  c->Conexao(PaginaSql::Rede)->ExecuteDirect(QStringLiteral("set session sql_mode='NO_BACKSLASH_ESCAPES'"));
  p_.roteiro.responde(QStringLiteral("OK"));
  roda(c, QStringLiteral("select 'x\\' into outfile '") + arquivo + QStringLiteral("' -- '"));
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(u"grava ou lê arquivos")) << qPrintable(p_.roteiro.ultima().texto);
  EXPECT_FALSE(QFileInfo::exists(arquivo));
  EXPECT_FALSE(QFileInfo::exists(log));

  // Ordinary work goes on, and the console's session settings stay in it.
  const auto mensagens = p_.roteiro.mensagens().size();
  roda(c, QStringLiteral("create table consolemodo (a int)"));
  roda(c, QStringLiteral("insert into consolemodo values (1)"));
  roda(c, QStringLiteral("update consolemodo set a=a+1"));
  roda(c, QStringLiteral("select a from consolemodo"));
  roda(c, QStringLiteral("set foreign_key_checks=0"));
  roda(c, QStringLiteral("set @console='x'"));
  EXPECT_EQ(p_.roteiro.mensagens().size(), mensagens);
  EXPECT_EQ(p_.linhas("select a from consolemodo"), QStringList{u"2"_qs});
  EXPECT_EQ(PegaValorSql(QStringLiteral("select concat(@@foreign_key_checks, ifnull(@console,'-'), @@sql_mode)"),
                         &KvDb->Rede),
            u"ON-");
}

// The console logs in with a login of its own, holding rights on the shop's
// databases only: what reaches the server's files, its settings or its logins
// is refused by the server itself, whatever the statement looks like.
TEST_F(UtilSqlTest, LoginProprioDoConsoleSoTemDireitosNosBancosDaLoja) {
  const kv::teste::RegistrosDoServidor registros;
  TFormSql* c = abre();
  ASSERT_NE(c, nullptr);
  TZConnection* con = c->Conexao(PaginaSql::Rede);
  const QString login = kv::consolesql::NomeLoginConsole(KvDb->Rede.Database());
  EXPECT_EQ(PegaValorSql(QStringLiteral("select current_user()"), con), login + QStringLiteral("@%"));
  const QString quem = QStringLiteral("'%1'@'%'").arg(login);
  EXPECT_EQ(p_.valor(QStringLiteral("select group_concat(privilege_type) from information_schema.user_privileges "
                                    "where grantee=\"%1\"").arg(quem)),
            u"USAGE");
  EXPECT_EQ(p_.valor(QStringLiteral("select concat(count(distinct table_schema),'|',count(*),'|',max(is_grantable)) "
                                    "from information_schema.schema_privileges where grantee=\"%1\"").arg(quem)),
            u"2|20|NO");

  // Sent straight to the server, past the console's own check.
  const QString pid = QString::number(QCoreApplication::applicationPid());
  const QString arquivo = QStringLiteral("/tmp/kvconsole-servidor-") + pid;
  const QString pasta = QStringLiteral("/tmp/kvconsole-pasta-") + pid;
  QDir().mkpath(pasta);
  for (const QString& sql : QStringList{
           QStringLiteral("select 1 into outfile '") + arquivo + u'\'',
           QStringLiteral("select 1 into dumpfile '") + arquivo + u'\'',
           QStringLiteral("set global general_log_file='") + arquivo + u'\'',
           QStringLiteral("set global general_log=1"),
           QStringLiteral("create user kvconsoley identified by 'x'"),
           QStringLiteral("grant all on *.* to ") + quem,
       })
    EXPECT_THROW(con->ExecuteDirect(sql), EDatabaseError) << qPrintable(sql);
  // What the check once let through ("--" and a no-break space), straight to the
  // server: the file is not written, nothing outside the database is read.
  con->ExecuteDirect(QStringLiteral("create table consolelido (a int, b text)"));
  const QString nbsp(QChar(0x00A0));
  EXPECT_THROW(con->ExecuteDirect(QStringLiteral("select 1 --") + nbsp + QStringLiteral(" from (select 2 as `") + nbsp +
                                  QStringLiteral("`) t into outfile '") + arquivo + u'\''),
               EDatabaseError);
  con->ExecuteDirect(QStringLiteral("insert into consolelido (a, b) select 100 --") + nbsp +
                     QStringLiteral(" , load_file('/etc/hostname') from (select 2 as `") + nbsp + QStringLiteral("`) t"));
  EXPECT_EQ(p_.valor("select concat(count(*),'|',count(b)) from consolelido"), u"1|0");
  EXPECT_THROW(con->ExecuteDirect(QStringLiteral("set @v = (select 1 --") + nbsp + QStringLiteral(" from (select 2 as `") +
                                  nbsp + QStringLiteral("`) t), global general_log = 1")),
               EDatabaseError);
  // A table's files stay in the server's own folder, whatever it names.
  for (const QString& motor : {QStringLiteral("MyISAM"), QStringLiteral("InnoDB")})
    con->ExecuteDirect(QStringLiteral("create table consoledir%1 (a int) engine=%1 data directory='%2'").arg(motor, pasta));
  EXPECT_EQ(PegaValorSql(QStringLiteral("select ifnull(load_file('/etc/hostname'),'-')"), con), u"-");
  EXPECT_FALSE(QFileInfo::exists(arquivo));
  EXPECT_TRUE(QDir(pasta).isEmpty());
  QDir(pasta).removeRecursively();
  EXPECT_EQ(p_.valor("select @@global.general_log"), u"0");
  EXPECT_EQ(p_.valor("select count(*) from mysql.user where user='kvconsoley'"), u"0");

  // The shop's databases, the shared one and the scratch one, take ordinary work.
  roda(c, QStringLiteral("create table consolenovo (a int)"));
  roda(c, QStringLiteral("insert into consolenovo values (7)"));
  roda(c, QStringLiteral("alter table consolenovo add index (a)"));
  c->Pg->setCurrentWidget(c->PgTmp);
  roda(c, QStringLiteral("create table consoletmp2 (a int)"));
  roda(c, QStringLiteral("drop table consoletmp2"));
  EXPECT_TRUE(p_.roteiro.mensagens().empty());
  EXPECT_EQ(p_.linhas("select a from consolenovo"), QStringList{u"7"_qs});
}

// The console's password reaches the server only as its digest: the statements
// that make and repair the login are written to the server's logs (here the slow
// log of this link alone, every statement taken) without it.
TEST_F(UtilSqlTest, SenhaDoConsoleNaoVaiAoServidorNosComandos) {
  const kv::teste::RegistrosDoServidor registros;
  TZConnection con(QStringLiteral("ConsoleLog"));
  con.Assign(KvDb->Rede);
  con.Connect();
  const QString arquivo =
      QDir::temp().filePath(QStringLiteral("kvconsole-lento-%1.log").arg(QCoreApplication::applicationPid()));
  QFile::remove(arquivo);
  const QString antes = p_.valor("select @@global.slow_query_log_file");
  p_.executa(QStringLiteral("set global slow_query_log_file='%1'").arg(arquivo));
  p_.executa("set global slow_query_log=1");
  con.ExecuteDirect(QStringLiteral("set session slow_query_log=1, long_query_time=0, log_slow_filter=''"));
  const QString login = kv::consolesql::NomeLoginConsole(con.Database());
  QString senha, outra;
  const QString feito = kv::consolesql::GaranteLoginConsole(&con, &senha);
  // Once more: the login put back as it was, with a new password.
  const QString refeito = kv::consolesql::GaranteLoginConsole(&con, &outra);
  p_.executa("set global slow_query_log=0");
  p_.executa(QStringLiteral("set global slow_query_log_file='%1'").arg(antes));
  EXPECT_EQ(feito, QString());
  EXPECT_EQ(refeito, QString());
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString log = QString::fromUtf8(f.readAll());
  f.close();
  QFile::remove(arquivo);
  ASSERT_GE(senha.size(), 32);
  EXPECT_NE(senha, outra);
  EXPECT_EQ(log.count(QStringLiteral("create user if not exists '") + login), 4) << qPrintable(log);
  EXPECT_EQ(log.count(QStringLiteral("alter user '") + login), 4);
  EXPECT_FALSE(log.contains(senha));
  EXPECT_FALSE(log.contains(outra));
  // The login takes its last password all the same.
  TZConnection console(QStringLiteral("ConsoleProprio"));
  console.Assign(KvDb->Rede);
  console.SetUser(login);
  console.SetPassword(outra);
  console.Connect();
  EXPECT_EQ(PegaValorSql(QStringLiteral("select current_user()"), &console), login + QStringLiteral("@%"));
}

// Nothing the console runs takes its own login away: its password is kept in
// no table it can reach (an earlier version's table, emptied or given a check
// that refused every password, made the next opening fall back to the
// program's login, which then created databases and read others). And its
// link reads no file of the workstation for the server (LOAD DATA LOCAL).
TEST_F(UtilSqlTest, ConsoleNaoDesligaOProprioLoginNemLeArquivoDaEstacao) {
  TFormSql* c = abre();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(PegaValorSql(QStringLiteral("select current_user()"), c->Conexao(PaginaSql::Rede)),
            kv::consolesql::NomeLoginConsole(KvDb->Rede.Database()) + QStringLiteral("@%"));
  // What an earlier version's console could do to its own password.
  roda(c, QStringLiteral("create table if not exists loginconsole (usuario varchar(80) not null primary key, senha "
                         "text not null)"));
  roda(c, QStringLiteral("delete from loginconsole"));
  roda(c, QStringLiteral("alter table loginconsole add constraint semsenha check (senha = '')"));
  EXPECT_TRUE(p_.roteiro.mensagens().empty()) << qPrintable(p_.roteiro.textos().join(u'\n'));
  roda(c, QStringLiteral("create table consolearquivo (linha text)"));
  EXPECT_THROW(c->Conexao(PaginaSql::Rede)->ExecuteDirect(
                   QStringLiteral("load data local infile '/etc/hostname' into table consolearquivo")),
               EDatabaseError);
  EXPECT_EQ(p_.valor("select count(*) from consolearquivo"), u"0");
  delete c;
  p_.roteiro.limpa();

  // The next opening: the console's own login still, which the server holds to
  // the shop's databases.
  c = abre();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(p_.roteiro.textos().filter(QStringLiteral("login do programa")).isEmpty())
      << qPrintable(p_.roteiro.textos().join(u'\n'));
  EXPECT_EQ(PegaValorSql(QStringLiteral("select current_user()"), c->Conexao(PaginaSql::Rede)),
            kv::consolesql::NomeLoginConsole(KvDb->Rede.Database()) + QStringLiteral("@%"));
  p_.roteiro.responde(QStringLiteral("OK"));
  roda(c, QStringLiteral("create database kvconsolefora"));
  EXPECT_EQ(p_.valor("select count(*) from information_schema.schemata where schema_name='kvconsolefora'"), u"0");
  p_.executa("drop database if exists kvconsolefora");
}

// The console logs in only with its own login, whatever befalls its link: lost
// after another workstation's console gave the login a new password, it logs in
// again with a newer one; where its own login cannot log in (its connections
// used up here), its statements fail and none runs with the program's login,
// which the program could have used to make logins; once its login logs in
// again, they run with it.
TEST_F(UtilSqlTest, ConsoleSoEntraComOProprioLogin) {
  const QString login = kv::consolesql::NomeLoginConsole(KvDb->Rede.Database());
  const QString proprio = login + QStringLiteral("@%");
  TFormSql* c = abre();
  ASSERT_NE(c, nullptr);
  TZConnection* con = c->Conexao(PaginaSql::Rede);
  ASSERT_EQ(PegaValorSql(QStringLiteral("select current_user()"), con), proprio);
  // Another workstation opens its console; this one's link is lost.
  TZConnection outra(QStringLiteral("OutraEstacao"));
  outra.Assign(KvDb->Rede);
  QString senhaDaOutra;
  ASSERT_EQ(kv::consolesql::GaranteLoginConsole(&outra, &senhaDaOutra), QString());
  p_.executa(QStringLiteral("kill connection ") + PegaValorSql(QStringLiteral("select connection_id()"), con));
  p_.roteiro.responde(QStringLiteral("OK"));  // the statement that meets the lost link
  roda(c, QStringLiteral("create table consoleperdido (a int)"));
  p_.roteiro.limpa();
  roda(c, QStringLiteral("create table consoledepois (a int)"));
  EXPECT_TRUE(p_.roteiro.mensagens().empty()) << qPrintable(p_.roteiro.textos().join(u'\n'));
  EXPECT_EQ(PegaValorSql(QStringLiteral("select current_user()"), con), proprio);
  EXPECT_EQ(p_.valor("select count(*) from information_schema.tables where table_schema=database() and "
                     "table_name='consoledepois'"),
            u"1");
  delete c;

  // Its own login may hold one connection, which another link holds.
  TZConnection ocupa(QStringLiteral("Ocupa"));
  ocupa.Assign(KvDb->Rede);
  ocupa.SetUser(login);
  QString senha;
  ASSERT_EQ(kv::consolesql::GaranteLoginConsole(&outra, &senha), QString());
  ocupa.SetPassword(senha);
  for (const char* host : {"%", "localhost"})
    p_.executa(QStringLiteral("alter user '%1'@'%2' with max_user_connections 1").arg(login, QLatin1String(host)));
  ocupa.Connect();
  p_.roteiro.limpa();
  c = abre();
  ASSERT_NE(c, nullptr);
  p_.roteiro.responde(QStringLiteral("OK"));
  p_.roteiro.responde(QStringLiteral("OK"));
  roda(c, QStringLiteral("create table consolefora (a int)"));
  ASSERT_EQ(p_.roteiro.mensagens().size(), 2u);
  EXPECT_TRUE(p_.roteiro.textos()[0].startsWith(u"O console não pôde entrar no servidor com o seu login próprio ("))
      << qPrintable(p_.roteiro.textos()[0]);
  EXPECT_TRUE(p_.roteiro.textos()[1].contains(u"max_user_connections")) << qPrintable(p_.roteiro.textos()[1]);
  EXPECT_EQ(p_.valor("select count(*) from information_schema.tables where table_schema=database() and "
                     "table_name='consolefora'"),
            u"0");
  ocupa.Disconnect();
  p_.roteiro.limpa();
  roda(c, QStringLiteral("create table consolelivre (a int)"));
  EXPECT_TRUE(p_.roteiro.mensagens().empty()) << qPrintable(p_.roteiro.textos().join(u'\n'));
  EXPECT_EQ(PegaValorSql(QStringLiteral("select current_user()"), c->Conexao(PaginaSql::Rede)), proprio);
  for (const char* host : {"%", "localhost"})
    p_.executa(QStringLiteral("alter user '%1'@'%2' with max_user_connections 0").arg(login, QLatin1String(host)));
}

// A console that holds the table of earlier versions' passwords locked does not
// hold up, nor take to the program's login, the next console's opening: the
// old table's removal waits a moment only, and the login is made all the same.
TEST_F(UtilSqlTest, TabelaAntigaPresaNaoTiraOLoginProprio) {
  const QString login = kv::consolesql::NomeLoginConsole(KvDb->Rede.Database());
  TZConnection prende(QStringLiteral("Prende"));
  prende.Assign(KvDb->Rede);
  QString senha;
  ASSERT_EQ(kv::consolesql::GaranteLoginConsole(&prende, &senha), QString());
  prende.SetUser(login);
  prende.SetPassword(senha);
  prende.ExecuteDirect(QStringLiteral("create table loginconsole (usuario varchar(80), senha text)"));
  prende.ExecuteDirect(QStringLiteral("lock tables loginconsole write"));
  // The program's own wait for a lock, short for the test (the server's is a day).
  KvDb->Rede.ExecuteDirect(QStringLiteral("set session lock_wait_timeout=5"));
  TFormSql* c = abre();
  ASSERT_NE(c, nullptr);
  roda(c, QStringLiteral("create table consolecomtrava (a int)"));
  EXPECT_TRUE(p_.roteiro.mensagens().empty()) << qPrintable(p_.roteiro.textos().join(u'\n'));
  EXPECT_EQ(PegaValorSql(QStringLiteral("select current_user()"), c->Conexao(PaginaSql::Rede)),
            login + QStringLiteral("@%"));
  prende.Disconnect();
  KvDb->Rede.ExecuteDirect(QStringLiteral("set session lock_wait_timeout=default"));
}

// Statements the check once read differently from the server: "--" followed by
// a blank outside ASCII is no comment for the server, and a table's files in a
// folder of the statement's choosing.
TEST_F(UtilSqlTest, ComandosQueOServidorLeDiferenteNaoPassam) {
  const kv::teste::RegistrosDoServidor registros;
  TFormSql* c = abre();
  ASSERT_NE(c, nullptr);
  roda(c, QStringLiteral("create table consolelido (a int, b text)"));
  const QString pid = QString::number(QCoreApplication::applicationPid());
  const QString arquivo = QStringLiteral("/tmp/kvconsole-branco-") + pid;
  const QString log = QStringLiteral("/tmp/kvconsole-log-branco-") + pid;
  const QString pasta = QStringLiteral("/tmp/kvconsole-dir-") + pid;
  QDir().mkpath(pasta);
  // (The editor gives a no-break space back as a space, which the server reads
  // as the check does; an ideographic space stays as typed.)
  for (const QChar branco : {QChar(0x3000)}) {
    const QString b(branco);
    for (const QString& sql : QStringList{
             QStringLiteral("select 1 --") + b + QStringLiteral(" from (select 2 as `") + b +
                 QStringLiteral("`) t into outfile '") + arquivo + u'\'',
             QStringLiteral("insert into consolelido (a, b) select 100 --") + b +
                 QStringLiteral(" , load_file('/etc/hostname') from (select 2 as `") + b + QStringLiteral("`) t"),
             QStringLiteral("set @v = (select 1 --") + b + QStringLiteral(" from (select 2 as `") + b +
                 QStringLiteral("`) t), global general_log_file='") + log + u'\'',
             QStringLiteral("set @v = (select 1 --") + b + QStringLiteral(" from (select 2 as `") + b +
                 QStringLiteral("`) t), global general_log = 1"),
         }) {
      p_.roteiro.responde(QStringLiteral("OK"));
      colaERoda(c, sql);
      EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith(u"(ExecutaSqlRedeX) Comando não permitido no console"))
          << qPrintable(sql + u" -> " + p_.roteiro.ultima().texto);
    }
  }
  for (const QString& opcao : {QStringLiteral("data directory"), QStringLiteral("index directory")}) {
    p_.roteiro.responde(QStringLiteral("OK"));
    roda(c, QStringLiteral("create table consoledir (a int) engine=MyISAM ") + opcao + QStringLiteral("='") + pasta +
                u'\'');
    EXPECT_TRUE(p_.roteiro.ultima().texto.contains(u"[ data / index directory ]"))
        << qPrintable(p_.roteiro.ultima().texto);
  }
  EXPECT_FALSE(QFileInfo::exists(arquivo));
  EXPECT_FALSE(QFileInfo::exists(log));
  EXPECT_TRUE(QDir(pasta).isEmpty());
  QDir(pasta).removeRecursively();
  EXPECT_EQ(p_.valor("select @@global.general_log"), u"0");
  EXPECT_EQ(p_.valor("select count(*) from consolelido"), u"0");
  // A "--" with an ASCII blank is still a comment, and ordinary statements run.
  roda(c, QStringLiteral("insert into consolelido (a) values (1) -- into outfile '/tmp/x'"));
  EXPECT_EQ(p_.valor("select count(*) from consolelido"), u"1");
}

// Where the program's login may not make logins, the console says so once and
// runs with the program's login, as before.
TEST_F(UtilSqlTest, SemDireitoDeCriarLoginConsoleAvisaERoda) {
  const QString banco = KvDb->Rede.Database();
  const QString limitado = QStringLiteral("kvlim_") + QString::number(QCoreApplication::applicationPid());
  p_.executa(QStringLiteral("drop user if exists '%1'@'%'").arg(limitado));
  p_.executa(QStringLiteral("create user '%1'@'%' identified by 'senha-limitada'").arg(limitado));
  p_.executa(QStringLiteral("grant all on `%1`.* to '%2'@'%'").arg(banco, limitado));
  p_.executa(QStringLiteral("grant all on `%1tmp`.* to '%2'@'%'").arg(banco, limitado));
  AcrescentaLoginChaveLoja(kvrede::rede(), limitado, QStringLiteral("senha-limitada"));
  for (TZConnection* con : {&KvDb->Rede, &KvDb->Local, &KvDb->Tmp}) {
    con->Disconnect();
    con->SetUser(limitado);
    con->SetPassword(QStringLiteral("senha-limitada"));
  }
  EsqueceChaveLoja();
  TFormSql* c = abre();
  ASSERT_NE(c, nullptr);
  p_.roteiro.responde(QStringLiteral("OK"));
  roda(c, QStringLiteral("create table consolesem (a int)"));
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith(u"O console não pôde usar um login próprio no servidor ("))
      << qPrintable(p_.roteiro.ultima().texto);
  EXPECT_EQ(PegaValorSql(QStringLiteral("select current_user()"), c->Conexao(PaginaSql::Rede)), limitado + u"@%");
  EXPECT_EQ(p_.valor("select count(*) from information_schema.tables where table_schema=database() and "
                     "table_name='consolesem'"),
            u"1");
  // The check still stands in front of the server.
  p_.roteiro.responde(QStringLiteral("OK"));
  roda(c, QStringLiteral("select 1 into outfile '/tmp/kvconsole-sem'"));
  EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith(u"(ExecutaSqlRedeX) Comando não permitido no console"));
  delete c;
  EsqueceChaveLoja();
  p_.executa(QStringLiteral("drop user if exists '%1'@'%'").arg(limitado));
}

TEST_F(UtilSqlTest, SemODireitoNaoAbre) {
  kvtest::DireitosDoLogado().clear();
  EXPECT_EQ(abre(), nullptr);
  EXPECT_EQ(p_.roteiro.mensagens().size(), 1u);
}

}  // namespace
