// AbreConsulta and its repairs on the real test server, the user scripted.
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QTcpServer>
#include <functional>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/EstruturaTabelas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvSondaInternetTeste.h"

using kvtest::AmbienteBanco;

namespace {

// Opens selects through AbreConsulta on a real database and checks its three possible endings:
// true with the query open, false, or an exception that ends the program. Each test gets a new
// environment with a two-row cliente table and the user ANA, whose name starts the expected
// notices. Faults are either real, such as a missing table or a killed session, or error texts put
// into the opens by injetaEm. The roteiro object answers the dialogs and records them, so a test
// can check both the wording and how many were shown. The last tests cover the one-value readers
// and the internet probe.
class AbreConsultaTest : public ::testing::Test {
protected:
  void SetUp() override {
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ANA"));
    amb.executa(QStringLiteral("create table %1.cliente (recno int auto_increment primary key, nome varchar(40))")
                    .arg(amb.banco()));
    // On the new table the auto_increment key gives Maria recno 1 and José recno 2; the tests that
    // order by recno or ask for recno=2 rely on this.
    amb.executa(QStringLiteral("insert into %1.cliente (nome) values ('Maria'),('José')").arg(amb.banco()));
    kv::teste::definePausaRecuperacao(10);
  }
  TZConnection& rede() { return amb.db().Rede; }

  // Members are destroyed in reverse order, so the query goes before the environment whose
  // connections it uses.
  AmbienteBanco amb;
  kv::teste::RoteiroDialogos roteiro;
  TZQuery q;
};

// Injects errors into the opens of statements on one table only (the server's
// clock and the log keep working).
void injetaEm(const QString& tabela, std::function<QString()> erro) {
  // The match is a case-sensitive search of the whole statement, so the name must be written as
  // the test's select writes it. An empty text means no error, and that open goes on to the
  // server.
  kv::teste::defineInjecaoErroConsulta(
      [tabela, erro](const QString& sql) { return sql.contains(tabela) ? erro() : QString(); });
}

// Takes the month from the server's clock, not the workstation's, so the name agrees with the
// server when the two clocks differ around the turn of a month.
QString mesAtual() { return NomeTabelaLog(AgoraServidor()); }

}  // namespace

TEST_F(AbreConsultaTest, ConexaoSaudavelAbreSemMensagem) {
  EXPECT_TRUE(AbreConsulta(&q, &rede(), QStringLiteral("select nome from cliente order by recno")));
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_FALSE(q.CachedUpdates());
  EXPECT_TRUE(roteiro.mensagens().empty());
}

TEST_F(AbreConsultaTest, TabelaAusenteMostraMensagemGravaLogEEncerra) {
  // The literal in the where clause is there to be masked: the notice must show senha='***', and
  // the log row must not hold the value either.
  EXPECT_THROW(AbreConsulta(&q, &rede(), QStringLiteral("select * from naoexiste where senha='abc123'")),
               kv::EProgramaEncerrado);
  ASSERT_EQ(roteiro.mensagens().size(), 1u);
  const auto& m = roteiro.ultima();
  EXPECT_EQ(m.titulo, QStringLiteral("Muito importante !!!"));
  EXPECT_EQ(m.tipo, QStringLiteral("ERRO"));
  EXPECT_TRUE(m.texto.startsWith(QStringLiteral(
      "ANA o arquivo [naoexiste] está ausente, tentei criar mas não tive sucesso provavelmente será necessário "
      "recriar esse arquivo, não será possível continuar o sistema será encerrado !!!\r\n"
      "select * from naoexiste where senha='***'\r\n")))
      << m.texto.toStdString();
  EXPECT_TRUE(m.texto.contains(QStringLiteral("doesn't exist")));
  // The table has no known layout to be made from, so the attempt to create it must leave nothing
  // behind in the database.
  EXPECT_EQ(amb.valor(QStringLiteral("select count(*) from information_schema.tables where table_schema='%1' and "
                                     "table_name='naoexiste'")
                          .arg(amb.banco())),
            QStringLiteral("0"));
  const QStringList log = amb.log();
  // Stops the test here when the count is wrong, because log[0] below would be out of range on an
  // empty list.
  ASSERT_EQ(log.size(), 1);
  // The operation is "Arquivo ausente" with the table name right after it.
  EXPECT_TRUE(log[0].startsWith(QStringLiteral("Ana|Arquivo Ausentenaoexiste|"))) << log[0].toStdString();
  EXPECT_FALSE(log[0].contains(QLatin1String("abc123")));
}

// Unlike naoexiste, the month's log table has a layout the program knows, so the failed select
// leads to its creation and a second try instead of the end of the program.
TEST_F(AbreConsultaTest, TabelaDeLogDoMesAusenteECriadaEOSelectAbre) {
  const QString tabela = mesAtual();
  ASSERT_EQ(tabela.size(), 8) << tabela.toStdString();
  EXPECT_TRUE(AbreConsulta(&q, &rede(), QStringLiteral("select * from ") + tabela));
  EXPECT_TRUE(q.Active());
  // No row may be in the new table when the select runs, so the repair has not logged itself there
  // first.
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_TRUE(roteiro.mensagens().empty());
  // Compares the column names in their table order, which shows that the full log layout was made
  // and not just a table of the right name.
  EXPECT_EQ(amb.valor(QStringLiteral("select group_concat(column_name order by ordinal_position) from "
                                     "information_schema.columns where table_schema='%1' and table_name='%2'")
                          .arg(amb.banco(), tabela)),
            QStringLiteral("Recno,Sistema,Data,Usuario,Operacao,Detalhe,empresa"));
}

// A statement on another database's connection that misses the month's log table
// gets it made there, where it is tried again, with the program's values the
// other way round; the program's database is left as it was.
TEST_F(AbreConsultaTest, TabelaDeLogAusenteECriadaNaConexaoDaConsulta) {
  const QString tabela = mesAtual();
  const QString outroBanco = amb.banco() + QStringLiteral("_lgconsulta");
  amb.executa("drop database if exists " + outroBanco);
  amb.executa("create database " + outroBanco);
  // Declared before the connection, so it runs after the connection is destroyed, and also when
  // the test leaves early.
  const auto limpa = qScopeGuard([&] { amb.executa("drop database if exists " + outroBanco); });
  // Removes the table from the program's own database first; otherwise the final count of 0 there
  // could not tell a table made in the wrong place from one that already existed.
  amb.executa(QStringLiteral("drop table if exists %1.%2").arg(amb.banco(), tabela));
  TZConnection outra;
  outra.Assign(rede());
  outra.SetDatabase(outroBanco);
  outra.Connect();
  kvtest::ProgramaAoContrario contrario;
  EXPECT_TRUE(AbreConsulta(&q, &outra, QStringLiteral("select * from ") + tabela));
  EXPECT_TRUE(q.Active());
  EXPECT_TRUE(roteiro.mensagens().empty()) << roteiro.textos().join(u'\n').toStdString();
  const QString existe =
      QStringLiteral("select count(*) from information_schema.tables where table_schema='%1' and table_name='%2'");
  EXPECT_EQ(amb.valor(existe.arg(outroBanco, tabela)), "1");
  EXPECT_EQ(amb.valor(existe.arg(amb.banco(), tabela)), "0");
  // The query belongs to the fixture and outlives the local connection, so it is closed before
  // that connection goes away.
  q.Close();
  outra.Disconnect();
}

TEST_F(AbreConsultaTest, ErrosQueSoDevolvemFalso) {
  // In cloud mode a missing table is not created and nothing is shown; an empty
  // statement is the server's empty-query error.
  ChaveHalvani = QStringLiteral("NUVEM1");
  // The same missing table ends the program outside cloud mode; here the caller gets only false
  // and has to handle it without any notice.
  EXPECT_FALSE(AbreConsulta(&q, &rede(), QStringLiteral("select * from naoexiste")));
  // Back to normal mode, so that the empty statement fails by its own error and not because of the
  // cloud mode.
  ChaveHalvani.clear();
  EXPECT_FALSE(AbreConsulta(&q, &rede(), QString()));
  EXPECT_TRUE(roteiro.mensagens().empty());
}

TEST_F(AbreConsultaTest, MensagensDaTriagem) {
  struct Caso {
    const char* erro;
    const char* texto;
  } casos[] = {
      {"Type mismatch for field 'total', expecting: Float actual: String",
       "ANA o arquivo [cliente] está com estrututa incorreta verifique a mensagem original abaixo e veja com o "
       "suporte técnico como corrigir esse problema !!!\r\nselect nome from cliente\r\nType mismatch for field "
       "'total', expecting: Float actual: String"},
      {"Out of sort memory", "ANA mensagem necessário informar ao suporte  \r\nOut of sort memory"},
  };
  for (const auto& c : casos) {
    roteiro.limpa();
    int vezes = 0;
    // Only the first open fails. A second try would succeed, returning true with vezes at 2, so
    // false with vezes at 1 proves that these errors are not retried.
    injetaEm(QStringLiteral("cliente"), [&] { return vezes++ == 0 ? QString::fromLatin1(c.erro) : QString(); });
    // Once, and false, even with the recovery flag set.
    EXPECT_FALSE(AbreConsulta(&q, &rede(), QStringLiteral("select nome from cliente"), false, true));
    EXPECT_EQ(vezes, 1);
    ASSERT_EQ(roteiro.mensagens().size(), 1u) << c.erro;
    // The structure error's notice quotes the statement before the server's text, while the other
    // one carries the server's text alone.
    EXPECT_EQ(roteiro.ultima().texto, QString::fromUtf8(c.texto));
    EXPECT_EQ(roteiro.ultima().titulo, QStringLiteral("Muito importante !!!"));
    EXPECT_EQ(roteiro.ultima().tipo, QStringLiteral("ERRO"));
  }
}

TEST_F(AbreConsultaTest, ConexaoDerrubadaEReconectadaEOComandoRepetido) {
  ASSERT_TRUE(AbreConsulta(&q, &rede(), QStringLiteral("select connection_id()")));
  const QString id = q.Fields(0)->AsString();
  // Ends the session on the server's side without telling the client, so the next open is the
  // first to find the link gone.
  amb.executa(QStringLiteral("kill ") + id);
  EXPECT_TRUE(AbreConsulta(&q, &rede(), QStringLiteral("select nome from cliente order by recno")));
  EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("Maria"));
  EXPECT_TRUE(rede().Connected());
  EXPECT_TRUE(roteiro.mensagens().empty());
  // A different connection id proves that a new server session was opened; a successful select
  // alone would not show that the old one had ended.
  ASSERT_TRUE(AbreConsulta(&q, &rede(), QStringLiteral("select connection_id()")));
  EXPECT_NE(q.Fields(0)->AsString(), id);
}

TEST_F(AbreConsultaTest, ConexaoDesligadaQueNaoConectaPassaOErroAoChamador) {
  // A connection that no longer counts as connected and cannot connect: the
  // connect error reaches the caller, nothing is asked.
  TZConnection fora;
  // This connection was never open, so there is no lost link to recover: the error is
  // EDatabaseError, not the one that ends the program, and the caller decides what to do.
  fora.SetHostName(QStringLiteral("127.0.0.1"));
  fora.SetPort(1);
  EXPECT_THROW(AbreConsulta(&q, &fora, QStringLiteral("select 1")), EDatabaseError);
  EXPECT_TRUE(roteiro.mensagens().empty());
}

TEST_F(AbreConsultaTest, ConexaoQueNaoVoltaPerguntaENaoEncerra) {
  // The link keeps failing after the reconnect: the question comes after each
  // failed attempt; "NAO" ends the program.
  int vezes = 0;
  injetaEm(QStringLiteral("cliente"), [&] {
    ++vezes;
    return QStringLiteral("Lost connection to server during query");
  });
  roteiro.responde(QStringLiteral("SIM"));
  roteiro.responde(QStringLiteral("NAO"));
  EXPECT_THROW(AbreConsulta(&q, &rede(), QStringLiteral("select nome from cliente")), kv::EProgramaEncerrado);
  ASSERT_EQ(roteiro.mensagens().size(), 2u);
  const auto& m = roteiro.mensagens()[0];
  EXPECT_EQ(m.texto, QStringLiteral("ANA, não foi possível abrir o arquivo (cliente) com o retorno:\r\nLost connection "
                                    "to server during query\r\nAtenção !!! Devo continuar tentando ?"));
  EXPECT_EQ(m.tipo, QStringLiteral("?"));
  EXPECT_EQ(m.tempo, 5);
  // The first open fails, the one after the reconnect fails and brings the first question, SIM
  // allows a third, and its failure brings the second question, where NAO stops: three opens, two
  // questions.
  EXPECT_EQ(vezes, 3);
}

TEST_F(AbreConsultaTest, TabelaCorrompidaEReparadaEOComandoRepetido) {
  // The server reports a crashed table for the first open only.
  int vezes = 0;
  injetaEm(QStringLiteral("cliente"), [&] {
    return vezes++ == 0 ? QStringLiteral("Table './x/cliente' is marked as crashed and should be repaired") : QString();
  });
  // Reads the server's count of repair statements for the current session. Both readings must come
  // from the session that does the repair, since a reconnect in between would start the count
  // again. The text does not mention cliente, so the injected error leaves it alone.
  const auto reparos = [&] {
    return PegaValorSql(QStringLiteral(
        "select variable_value from information_schema.session_status where variable_name='com_repair'"));
  };
  const QString antes = reparos();
  EXPECT_TRUE(AbreConsulta(&q, &rede(), QStringLiteral("select nome from cliente order by recno")));
  EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("Maria"));
  EXPECT_EQ(reparos().toInt(), antes.toInt() + 1) << "repair Table cliente ran on Rede";
  EXPECT_TRUE(roteiro.mensagens().empty());
}

TEST_F(AbreConsultaTest, TabelaQueContinuaCorrompidaEncerra) {
  injetaEm(QStringLiteral("cliente"),
           [] { return QStringLiteral("Table './x/cliente' is marked as crashed and should be repaired"); });
  // With the error still there after the repair, no question is asked: one notice, one log row,
  // and the program ends. A crash that is repaired, as in the test before, shows nothing.
  EXPECT_THROW(AbreConsulta(&q, &rede(), QStringLiteral("select nome from cliente")), kv::EProgramaEncerrado);
  ASSERT_EQ(roteiro.mensagens().size(), 1u);
  EXPECT_EQ(roteiro.ultima().texto,
            QStringLiteral("ANA o arquivo [cliente] está corrompido, tentei reparar mas não tive sucesso provavelmente "
                           "será necessário restaurar backup desse arquivo não será possível continuar o sistema será "
                           "encerrado !!!\r\nselect nome from cliente\r\nTable './x/cliente' is marked as crashed and "
                           "should be repaired"));
  const QStringList log = amb.log();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].startsWith(QStringLiteral("Ana|Arquivo Crashed|"))) << log[0].toStdString();
}

TEST_F(AbreConsultaTest, TabelaCorrompidaNoTmpReparadaSemMensagem) {
  // The table has to exist, because after the single injected error the repeated select really
  // runs on the Tmp connection. This error text also names the table without a path, unlike the
  // './x/cliente' form.
  amb.executaTmp(QStringLiteral("create table tmpa0 (recno int)"));
  int vezes = 0;
  injetaEm(QStringLiteral("tmpa0"),
           [&] { return vezes++ == 0 ? QStringLiteral("Table 'tmpa0' is marked as crashed") : QString(); });
  EXPECT_TRUE(AbreConsulta(&q, &amb.db().Tmp, QStringLiteral("select * from tmpa0")));
  EXPECT_TRUE(roteiro.mensagens().empty());
}

TEST_F(AbreConsultaTest, LacoDeRecuperacaoPodeSerInterrompido) {
  // After an unreachable network the loop retries; a failure that is no lost
  // connection shows its message and asks whether to go on.
  int vezes = 0;
  injetaEm(QStringLiteral("cliente"), [&] {
    return vezes++ == 0 ? QStringLiteral("Network is unreachable (error 10051)") : QStringLiteral("Disk full");
  });
  // Answers are used in the order the dialogs appear, so the notice takes the first one and only
  // the second decides whether the loop goes on.
  roteiro.responde(QStringLiteral("NAO"));  // the notice
  roteiro.responde(QStringLiteral("NAO"));  // go on?
  EXPECT_THROW(AbreConsulta(&q, &rede(), QStringLiteral("select nome from cliente")), kv::EProgramaEncerrado);
  ASSERT_EQ(roteiro.mensagens().size(), 2u);
  EXPECT_EQ(roteiro.mensagens()[0].texto,
            QStringLiteral("ANA o arquivo [cliente] não foi possível ser ativado. Mensagem do MySql.\r\nDisk full"));
  EXPECT_EQ(roteiro.mensagens()[1].texto, QStringLiteral("Atenção !!! Devo continuar tentando ?"));
  EXPECT_EQ(roteiro.mensagens()[1].tempo, 5);
  // One open fails with the network error and three with the disk error, yet there is only one
  // notice and one question: not every failed try in the loop is shown to the user.
  EXPECT_EQ(vezes, 4);
}

TEST_F(AbreConsultaTest, LeitoresDeUmValor) {
  // The statement in capitals must still find the table, and the value must come back with its
  // case and accent unchanged.
  EXPECT_EQ(PegaValorSql(QStringLiteral("SELECT NOME FROM CLIENTE WHERE RECNO=2")), QStringLiteral("José"));
  EXPECT_EQ(PegaValorSql(QStringLiteral("select nome from cliente where recno=99")), QString());
  // A missing table gives the same silent empty text as a missing row, so a caller of PegaValorSql
  // cannot tell the two apart.
  EXPECT_EQ(PegaValorSql(QStringLiteral("select x from naoexiste")), QString());
  EXPECT_TRUE(roteiro.mensagens().empty());
  EXPECT_EQ(ContaSql(QStringLiteral("select count(*) from cliente"), &rede()), QStringLiteral("2"));
  // ContaSql also returns "0" when the statement fails; only the notice separates that from a real
  // count of zero.
  EXPECT_EQ(ContaSql(QStringLiteral("select count(*) from naoexiste"), &rede()), QStringLiteral("0"));
  ASSERT_EQ(roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(roteiro.ultima().texto.startsWith(QStringLiteral("(ContaSql) ")));
  EXPECT_TRUE(roteiro.ultima().texto.contains(QStringLiteral("doesn't exist")));
  EXPECT_EQ(roteiro.ultima().titulo, QStringLiteral("Atenção"));
}

TEST(TentaConexaoInternet, SondaDesligadaOuForcada) {
  kv::teste::RoteiroDialogos roteiro;
  kvtest::GuardaSondaInternet alvo;
  kvtest::GuardaGlobal ligado(TesteInternetLigado, false);
  // With no user logged in, the question expected further down starts with a bare comma where the
  // name would be.
  kvtest::MudaLogin(&TLogin::Apelido, {});
  EXPECT_TRUE(TentaConexaoInternet(ApelidoLogado, false));
  EXPECT_TRUE(roteiro.mensagens().empty());

  QTcpServer escuta;
  // No port is given, so the system picks a free one. The system completes connections to a
  // listening socket by itself, so the probe succeeds although the test accepts none.
  ASSERT_TRUE(escuta.listen(QHostAddress::LocalHost));
  alvo.aponta(QStringLiteral("127.0.0.1"), escuta.serverPort());
  EXPECT_TRUE(TentaConexaoInternet(ApelidoLogado, true));
  EXPECT_TRUE(roteiro.mensagens().empty());

  // A shop that switched the test off is never asked, even by a forced probe.
  const quint16 porta = escuta.serverPort();
  escuta.close();
  alvo.aponta(QStringLiteral("127.0.0.1"), porta, 50);
  EXPECT_FALSE(TentaConexaoInternet(ApelidoLogado, true));
  EXPECT_TRUE(roteiro.mensagens().empty());

  // With the test on: one notice and one more try, whatever the answer.
  TesteInternetLigado = true;
  for (const char* resposta : {"SIM", "NAO"}) {
    roteiro.limpa();
    roteiro.responde(QString::fromLatin1(resposta));
    // SIM and NAO must give the same result, false after a single question, so agreeing to go on
    // does not start an endless series of questions.
    EXPECT_FALSE(TentaConexaoInternet(ApelidoLogado, false)) << resposta;
    ASSERT_EQ(roteiro.mensagens().size(), 1u) << resposta;
    const auto& m = roteiro.ultima();
    EXPECT_EQ(m.texto, QStringLiteral(", não estou conseguindo conectar com a Internet deseja que continue tentando ? "
                                      "Se responder sim eu vou continuar tentando conexao !!!"));
    EXPECT_EQ(m.titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(m.corFonte, clYellow);
    EXPECT_EQ(m.topo, 10);
    EXPECT_EQ(m.tempo, 5);
  }
}

// The probe goes to the public web site on port 80, five seconds a try, until
// another target is given; a new test environment starts from that default
// whatever target the test before it left.
TEST(TentaConexaoInternet, AlvoPadraoEmCadaAmbienteNovo) {
  kvtest::GuardaSondaInternet guarda;
  // Stands for the target left by an earlier test. It must be set before the environment is built,
  // because building it is what has to bring the default back.
  DefineAlvoSondaInternet({QStringLiteral("127.0.0.1"), 9, 50});
  AmbienteBanco amb;
  const AlvoSondaInternet alvo = AlvoDaSondaInternet();
  EXPECT_EQ(alvo.Host, QStringLiteral("www.google.com"));
  EXPECT_EQ(alvo.Porta, 80);
  EXPECT_EQ(alvo.TempoLimiteMs, 5000);
}
