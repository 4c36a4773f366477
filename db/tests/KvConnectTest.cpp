// The connection module: the server-address and credentials files decide the
// network role and where every connection points.
#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>
#include <tuple>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/EstruturaApoio.h"
#include "db/KvConnect.h"
#include "db/KvServidorLocal.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvGuardaGlobal.h"

using kvtest::AmbienteBanco;

namespace {
// Protects clear text at run time with the key that ArquivoChaveCredenciais() points at, so the
// rows hold only clear values and CarregaSenha has to undo the protection to match them.
QString credenciais(const QString& v) { return ProtegeTexto(v, ArquivoChaveCredenciais()); }
}  // namespace

TEST(KvConnect, PapelDaMaquinaPelaPrimeiraLinha) {
  AmbienteBanco amb(false);
  const auto& s = kvtest::servidor();
  const QString porta = QString::number(s.port);
  // ipServidor keeps the port and hostRede does not, since the address is split only when it
  // reaches the connection. Server rows leave both empty, and hostRede is compared in the station
  // branch alone.
  struct Caso {
    QString linha, ipDesteMicro, papel, ipServidor, hostRede;
  } casos[] = {
      {QStringLiteral("LOCAL IP"), QStringLiteral("10.0.0.5"), QStringLiteral("SERVIDOR"), QString(), QString()},
      {QStringLiteral("SERVIDOR IP"), QStringLiteral("10.0.0.5"), QStringLiteral("SERVIDOR"), QString(), QString()},
      // The workstation line read on the server itself.
      {QStringLiteral("REDE IPSERVIDOR=127.0.0.1:") + porta + QStringLiteral("  IPLOCAL=10.0.0.5"),
       QStringLiteral("127.0.0.1"), QStringLiteral("SERVIDOR"), QString(), QString()},
      // ... and on a workstation.
      {QStringLiteral("REDE IPSERVIDOR=127.0.0.1:") + porta + QStringLiteral("  IPLOCAL=10.0.0.5"),
       QStringLiteral("10.0.0.5"), QStringLiteral("ESTACAO"), QStringLiteral("127.0.0.1:") + porta,
       QStringLiteral("127.0.0.1")},
      // Any other text is the server's address, taken whole.
      {QStringLiteral("127.0.0.1:") + porta, QStringLiteral("10.0.0.5"), QStringLiteral("ESTACAO"),
       QStringLiteral("127.0.0.1:") + porta, QStringLiteral("127.0.0.1")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha.toStdString() + " em " + c.ipDesteMicro.toStdString());
    // The PORTA line goes into every row because the server rows expect all six connections on the
    // test server's port; a first line such as "LOCAL IP" carries no port of its own.
    amb.escreve(QStringLiteral("kelvor.ini"), {c.linha, QStringLiteral("PORTA=") + porta});
    // These globals outlive each row's TKvDb and must be set before CarregaSenha, which reads the
    // machine's address to choose the role.
    IpDesteMicro = c.ipDesteMicro;
    // The last two rows expect the same address, so without this the fifth could pass on what the
    // fourth left behind.
    IpDoServidor.clear();
    UsuarioLocal = QStringLiteral("root");
    TKvDb db;
    db.CarregaSenha();
    EXPECT_EQ(FuncaoRede, c.papel);
    EXPECT_EQ(IpDoServidor, c.ipServidor);
    // The database names are expected in both roles, whether or not anything gets connected.
    EXPECT_EQ(db.Rede.Database(), amb.banco());
    EXPECT_EQ(db.Tmp.Database(), amb.bancoTmp());
    if (c.papel == QLatin1String("ESTACAO")) {
      // The shared database is connected with the file's login; the local ones
      // use root without a password on this machine.
      EXPECT_TRUE(db.Rede.Connected());
      EXPECT_EQ(db.Rede.HostName(), c.hostRede);
      EXPECT_EQ(db.Rede.Port(), s.port);
      EXPECT_EQ(db.Rede.User(), s.user);
      EXPECT_EQ(db.Rede.Password(), s.password);
      for (TZConnection* l : {&db.Local, &db.zCriar, &db.Tmp}) {
        EXPECT_EQ(l->User(), QStringLiteral("root")) << l->Name().toStdString();
        EXPECT_EQ(l->Password(), QString()) << l->Name().toStdString();
      }
      // Connected() alone does not show that the link answers. Asking for the time through Rede
      // does, and DoServidor tells that the value came from the server.
      EXPECT_TRUE(AgoraServidor(&db.Rede).DoServidor) << "o relógio do servidor responde";
    } else {
      // On the server one login serves every connection; nothing is connected.
      EXPECT_FALSE(db.Rede.Connected());
      for (TZConnection* l : {&db.Rede, &db.Local, &db.zCriar, &db.zComparador, &db.Tmp, &db.ArqCaptura}) {
        EXPECT_EQ(l->User(), s.user) << l->Name().toStdString();
        EXPECT_EQ(l->Password(), s.password) << l->Name().toStdString();
        EXPECT_EQ(l->Port(), s.port) << l->Name().toStdString();
      }
      // UsuarioLocal started the row as root, so with any other test user this shows that the
      // file's login replaced it.
      EXPECT_EQ(UsuarioLocal, s.user);
    }
  }
}

TEST(KvConnect, HostDaRedePeloEnderecoDoServidor) {
  TKvDb db;
  for (const auto& [endereco, host, porta] :
       {std::tuple{"10.0.0.9:3307", "10.0.0.9", 3307}, std::tuple{"servidor", "servidor", 3306}}) {
    // CargaHostTramul takes no argument; the global is its input and has to be set before the
    // call.
    IpDoServidor = QLatin1String(endereco);
    db.CargaHostTramul();
    EXPECT_EQ(db.Rede.HostName(), QLatin1String(host)) << endereco;
    EXPECT_EQ(db.Rede.Port(), porta) << endereco;
  }
  // Leaves no address behind for later tests, which share this global.
  IpDoServidor.clear();
}

TEST(KvConnect, SemPortaOServidorLocalFicaNoPadrao) {
  AmbienteBanco amb(false);
  // There is no PORTA line here, and that absence is what leads to 3306 below. The next test is
  // the counterpart, with 3371 read from the file.
  amb.escreve(QStringLiteral("kelvor.ini"), {QStringLiteral("LOCAL IP")});
  TKvDb db;
  db.CarregaSenha();
  EXPECT_EQ(FuncaoRede, QStringLiteral("SERVIDOR"));
  // This machine's own server, over TCP on the loopback at the standard port.
  for (const TZConnection* c : {&db.Rede, &db.Local, &db.Tmp}) {
    EXPECT_EQ(c->HostName(), QStringLiteral("127.0.0.1")) << c->Name().toStdString();
    EXPECT_EQ(c->Port(), 3306) << c->Name().toStdString();
  }
}

// "PORTA=" is read on any line, the first included; a file of settings only is
// never taken for a server's address (it was: "Servidor de Endereço IP =
// [PORTA=3371]", and the program ended).
TEST(KvConnect, PortaEmQualquerLinhaENuncaComoEndereco) {
  AmbienteBanco amb(false);
  // The port stands on the first line, after a server line, and after a section heading. In the
  // last row " porta = 3371 " must still give 3371, so the key is matched whatever its case and
  // the blanks around key and value are dropped.
  for (const QStringList& linhas :
       {QStringList{QStringLiteral("PORTA=3371")}, QStringList{QStringLiteral("LOCAL IP"), QStringLiteral("PORTA=3371")},
        QStringList{QStringLiteral("[NFCe]"), QStringLiteral(" porta = 3371 ")}}) {
    SCOPED_TRACE(linhas.join(u'|').toStdString());
    amb.escreve(QStringLiteral("kelvor.ini"), linhas);
    // Emptied first, so a value found afterwards can only come from a line having been taken for
    // an address.
    IpDoServidor.clear();
    TKvDb db;
    db.CarregaSenha();
    EXPECT_EQ(FuncaoRede, QStringLiteral("SERVIDOR"));
    EXPECT_TRUE(IpDoServidor.isEmpty()) << IpDoServidor.toStdString();
    // The number as read from the file; the loop after it checks that the same number reached the
    // connections.
    EXPECT_EQ(db.PortaLocal(), 3371);
    for (const TZConnection* c : {&db.Rede, &db.Local, &db.Tmp}) {
      EXPECT_EQ(c->HostName(), QStringLiteral("127.0.0.1")) << c->Name().toStdString();
      EXPECT_EQ(c->Port(), 3371) << c->Name().toStdString();
    }
  }
}

// Covers four layouts: labelled values under protection, labelled values scrambled by
// CodificaTexto with a blank after the label, a label with nothing after it, and a lone unlabelled
// line. A single line without a label is the password, and the user then falls back to root.
TEST(KvConnect, FormasDoArquivoDeCredenciais) {
  AmbienteBanco amb(false);
  // The user has two columns because CarregaSenha fills two globals, one for the shared server and
  // one for this machine's, and each is compared separately.
  struct Caso {
    const char* nome;
    QStringList linhas;
    QString senha, usuarioRede, usuarioLocal;
  } casos[] = {
      {"rotulado e protegido",
       {QStringLiteral("senha:") + credenciais(QStringLiteral("s3nh@")),
        QStringLiteral("usuario:") + credenciais(QStringLiteral("caixa"))},
       QStringLiteral("s3nh@"),
       QStringLiteral("caixa"),
       QStringLiteral("caixa")},
      {"rotulado, embaralhado",
       {QStringLiteral("senha: ") + CodificaTexto(QStringLiteral("velha")),
        QStringLiteral("usuario: ") + CodificaTexto(QStringLiteral("loja"))},
       QStringLiteral("velha"),
       QStringLiteral("loja"),
       QStringLiteral("loja")},
      // An empty user: root, also for this machine's own server.
      {"usuario vazio",
       {QStringLiteral("senha:") + credenciais(QStringLiteral("x")), QStringLiteral("usuario:")},
       QStringLiteral("x"),
       QStringLiteral("root"),
       QStringLiteral("root")},
      // Only the password.
      {"sem rotulo",
       {CodificaTexto(QStringLiteral("so a senha"))},
       QStringLiteral("so a senha"),
       QStringLiteral("root"),
       QStringLiteral("root")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    amb.escreve(QStringLiteral("kvsql.ini"), c.linhas);
    // Each row starts from root and no password, because the row before leaves its login in these
    // globals: after the second row UsuarioLocal is "loja", while the third expects root.
    UsuarioLocal = QStringLiteral("root");
    SenhaLocal.clear();
    TKvDb db;
    db.CarregaSenha();
    EXPECT_EQ(SenhaRede, c.senha);
    EXPECT_EQ(UsuarioRede, c.usuarioRede);
    EXPECT_EQ(UsuarioLocal, c.usuarioLocal);
    // The password has to reach the connection too, not just the global.
    EXPECT_EQ(db.Rede.Password(), c.senha);
  }
  // With no file at all the result is root and an empty password. SenhaRede still holds "so a
  // senha" from the last row here, so the empty value below shows that CarregaSenha resets it
  // instead of keeping the old one.
  QFile::remove(CaminhoPrograma(QStringLiteral("\\kvsql.ini")));
  UsuarioLocal = QStringLiteral("root");
  TKvDb db;
  db.CarregaSenha();
  EXPECT_EQ(SenhaRede, QString());
  EXPECT_EQ(UsuarioRede, QStringLiteral("root"));
}

// A value that fails to decrypt is told and logged, naming the value; the login goes
// on without it as before.
TEST(KvConnect, ArquivoDeCredenciaisDanificado) {
  AmbienteBanco amb(false);
  const auto& s = kvtest::servidor();
  // Keeps the look of a protected value while spoiling its content. mid(4) cuts the "KV1:" mark,
  // which is put back in front, each A becomes B, and four more characters are appended so that
  // the text differs even when it holds no A.
  const QString danificado = QStringLiteral("KV1:") +
                             QString(credenciais(QStringLiteral("x")).mid(4)).replace(u'A', u'B') +
                             QStringLiteral("QUJD");
  // valores is the phrase the dialog must contain. Its first word also settles the rest of the
  // sentence: "os valores" goes with "eles", "o valor" with "ele".
  struct Caso {
    const char* nome;
    QStringList linhas;
    QString valores;
  } casos[] = {
      {"senha",
       {QStringLiteral("senha:") + danificado, QStringLiteral("usuario:") + credenciais(s.user)},
       QStringLiteral("o valor \"senha\"")},
      {"usuario",
       {QStringLiteral("senha:") + credenciais(s.password), QStringLiteral("usuario:") + danificado},
       QStringLiteral("o valor \"usuario\"")},
      {"os dois",
       {QStringLiteral("senha:") + danificado, QStringLiteral("usuario:") + danificado},
       QStringLiteral("os valores \"senha\" e \"usuario\"")},
      {"sem rotulo", {danificado}, QStringLiteral("o valor \"senha\"")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    amb.escreve(QStringLiteral("kvsql.ini"), c.linhas);
    // A new script for each row starts the message count from zero, so exactly one dialog is
    // demanded per load, even when both values are damaged.
    kv::teste::RoteiroDialogos roteiro;
    // The same module is loaded in all four rows, not a new TKvDb, because the log check after the
    // loop depends on what this module still has to write.
    amb.db().CarregaSenha();
    ASSERT_EQ(roteiro.mensagens().size(), 1u);
    const auto& m = roteiro.ultima();
    EXPECT_EQ(m.titulo, QStringLiteral("Arquivo de credenciais danificado"));
    EXPECT_EQ(m.texto,
              QStringLiteral("O arquivo de credenciais kvsql.ini está danificado: não foi possível decifrar ") +
                  c.valores + QStringLiteral(".\r\nO acesso ao banco de dados segue sem ") +
                  (c.valores.startsWith(QLatin1String("os")) ? QStringLiteral("eles") : QStringLiteral("ele")) +
                  QStringLiteral(". Configure de novo o acesso ao banco de dados."));
    // The message names the value but must not show its stored text.
    EXPECT_FALSE(m.texto.contains(danificado));
  }
  EXPECT_EQ(SenhaRede, QString());
  // The log row is written once the shared database can take it.
  EXPECT_TRUE(amb.log().isEmpty());
  // The failed load left the connection without a password, so a good login is set by hand;
  // without it Connect could not reach the server and the waiting log row would have nowhere to
  // go.
  amb.db().Rede.SetUser(s.user);
  amb.db().Rede.SetPassword(s.password);
  amb.db().Rede.Connect();
  const QStringList log = amb.log();
  // Four damaged loads came before the connection, yet one row is expected. It names only senha,
  // as the first and last loads would, and without the quotes used in the dialog.
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].contains(QStringLiteral("|Credenciais Danificadas|"))) << log[0].toStdString();
  EXPECT_TRUE(log[0].contains(QStringLiteral("kvsql.ini está danificado: não foi possível decifrar o valor senha.")))
      << log[0].toStdString();
  // A sound file says nothing.
  amb.escreve(QStringLiteral("kvsql.ini"),
              {QStringLiteral("senha:") + credenciais(s.password), QStringLiteral("usuario:") + credenciais(s.user)});
  kv::teste::RoteiroDialogos roteiro;
  amb.db().CarregaSenha();
  EXPECT_TRUE(roteiro.mensagens().empty());
  // Still the one row from before: the sound load adds none, and the notice already written is not
  // repeated.
  EXPECT_EQ(amb.log().size(), 1);
}

// The REDE line names a server other than this machine, so CarregaSenha takes the station role,
// tries to connect at once and fails. One dialog is then shown, the run marker is removed and the
// program ends.
TEST(KvConnect, EstacaoSemServidorMostra02KEEncerra) {
  AmbienteBanco amb(false);
  // A port nothing listens on.
  amb.escreve(QStringLiteral("kelvor.ini"), {QStringLiteral("REDE IPSERVIDOR=127.0.0.1:1  IPLOCAL=10.0.0.5")});
  IpDesteMicro = QStringLiteral("10.0.0.5");
  DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  // The run marker: the module's name without blanks in lower case, holding
  // this workstation's number.
  QFile marca(CaminhoPrograma(QStringLiteral("\\kelvorcaixa.txt")));
  ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
  marca.write(NumeroMaquina.toUtf8() + '\n');
  marca.close();
  kv::teste::RoteiroDialogos roteiro;
  TKvDb db;
  // The program's end arrives as an exception, which lets the checks on the dialog, the connection
  // and the marker run after it.
  EXPECT_THROW(db.CarregaSenha(), kv::EProgramaEncerrado);
  ASSERT_EQ(roteiro.mensagens().size(), 1u);
  const auto& m = roteiro.ultima();
  EXPECT_EQ(m.titulo, QStringLiteral("Erro de Acesso a Rede (02K)!!!"));
  EXPECT_EQ(m.tipo, QStringLiteral("OK"));
  EXPECT_EQ(m.corFonte, clYellow);
  EXPECT_EQ(m.largura, 600);
  // The text wraps the connection's own error message, whose full wording is not pinned here. It
  // is therefore checked in three pieces: the fixed start, the error number inside, and the fixed
  // end, which repeats the address.
  EXPECT_TRUE(m.texto.startsWith(
      QStringLiteral("Não consigo Acessar o Servidor de Endereço IP = [127.0.0.1:1]\r\n[com a menssagem ")));
  EXPECT_TRUE(m.texto.contains(QStringLiteral("(10061)")));
  EXPECT_TRUE(m.texto.endsWith(QStringLiteral(
      "],\r\n para resolver este problema execute os seguintes passos:\r\n\r\n 1 - Verifique se o Servidor está ativo\r\n"
      " 2 - Se estiver tente se logar outra vez na rede\r\n 3 - Confirme se o IP do Servidor está Correto [127.0.0.1:1]\r\n\r\n"
      " 4 - Você deve Instalar e executar o Sistema Primeiro no Servidor.")));
  EXPECT_FALSE(db.Rede.Connected());
  EXPECT_FALSE(QFile::exists(marca.fileName())) << "FecharModulo apaga a marca de execução";
}

// The structuring's own connections are the module's it is given, its Rede in
// cloud mode: never the program's module.
TEST(KvConnect, ConexoesDaEstruturacaoSaoAsDoModuloDado) {
  AmbienteBanco amb(false);
  // The check means something only while a program's module exists that could be picked by
  // mistake.
  ASSERT_NE(KvDb, nullptr);
  TKvDb outro;
  kvtest::ProgramaAoContrario contrario;
  // Addresses are compared, not settings, so two modules configured alike are still told apart.
  EXPECT_EQ(kv::estrutura::local(outro), &outro.Local);
  EXPECT_EQ(kv::estrutura::tmp(outro), &outro.Tmp);
  // From here on ChaveHalvani is not empty, which moves both local() and tmp() to Rede. The two
  // checks without cloud mode therefore have to come first.
  kvtest::GuardaGlobal nuvem(ChaveHalvani, QStringLiteral("nuvem"));
  EXPECT_EQ(kv::estrutura::local(outro), &outro.Rede);
  EXPECT_EQ(kv::estrutura::tmp(outro), &outro.Rede);
}

// A statement of a module's settings routines runs on that module's workstation
// database, and its failure is logged on that module's shared database, not the
// program's.
TEST(KvConnect, FalhaNaEstacaoDoModuloDadoVaiAoSeuLog) {
  AmbienteBanco amb;
  ASSERT_NE(KvDb, nullptr);
  // Writing a log row first makes sure the current log table exists, as its structure is copied
  // into the second database below.
  GravaLog(QStringLiteral("Abertura"), QStringLiteral("a tabela do mês"));
  const QString outroBanco = amb.banco() + QStringLiteral("_log");
  // A database left by an interrupted run would make the create fail.
  amb.executa("drop database if exists " + outroBanco);
  amb.executa("create database " + outroBanco);
  // Drops the database on every way out, a failed assertion included. It is declared after amb, so
  // it runs while amb can still execute statements.
  const auto limpa = qScopeGuard([&] { amb.executa("drop database if exists " + outroBanco); });
  // "like" copies the structure without the rows, so the failure count in this database starts at
  // zero.
  amb.executa(QStringLiteral("create table %1.%3 like %2.%3").arg(outroBanco, amb.banco(), TabelaLogAtual));
  amb.executa("create table " + outroBanco + ".provaestacao (recno int)");
  TKvDb outro;
  // Both connections must point at the second database: Local runs the statements and Rede
  // receives the log. The database is set after Assign, so the assigned settings cannot put the
  // program's own database back.
  for (TZConnection* c : {&outro.Rede, &outro.Local}) {
    c->Assign(KvDb->Rede);
    c->SetDatabase(outroBanco);
  }
  kvtest::ProgramaAoContrario contrario;
  // The table was created in the second database alone, so success already tells where the
  // statement ran. The next statement names a table that this test never creates, and so fails.
  EXPECT_TRUE(kv::estrutura::executaLocal(outro, QStringLiteral("insert into provaestacao values (7)")));
  EXPECT_FALSE(kv::estrutura::executaLocal(outro, QStringLiteral("update provafalta set recno=1")));
  EXPECT_EQ(amb.valor("select group_concat(recno) from " + outroBanco + ".provaestacao"), "7");
  // arg() replaces only a % followed by a digit, so the % signs of the like pattern stay in place
  // while %1 and %2 become the database and the table.
  const QString falhas = QStringLiteral(
      "select count(*) from %1.%2 where lower(operacao)='executa sql local' "
      "and detalhe like '%update provafalta%'");
  EXPECT_EQ(amb.valor(falhas.arg(outroBanco, TabelaLogAtual)), "1");
  // The same query on the program's own database must find nothing; a count of 1 there would mean
  // the failure went to the wrong log.
  EXPECT_EQ(amb.valor(falhas.arg(amb.banco(), TabelaLogAtual)), "0");
}

// This machine's server is reached at the port of the connection module given,
// as root, whatever the program's module says.
TEST(KvConnect, ServidorDesteMicroPelaPortaDoModuloDado) {
  AmbienteBanco amb(false);
  ASSERT_NE(KvDb, nullptr);
  // The program's port has to differ from 3371, or the checks below would hold even if the wrong
  // module were asked.
  ASSERT_NE(KvDb->PortaServidorLocal(), 3371);
  amb.escreve(QStringLiteral("kelvor.ini"), {QStringLiteral("LOCAL IP"), QStringLiteral("PORTA=3371")});
  IpDoServidor.clear();
  TKvDb outro;
  // Only this module reads the new file. The program's module is not loaded again and keeps its
  // own port, which gives the two modules something to differ in.
  outro.CarregaSenha();
  kvtest::ProgramaAoContrario contrario;
  EXPECT_EQ(OpcoesDoServidorLocal(&outro).porta, 3371);
  TZConnection c;
  // The connection belongs to the caller and is only filled in, never opened, so nothing has to
  // listen on 3371.
  ApontaRootLocal(&outro, c);
  EXPECT_EQ(c.Port(), 3371);
  EXPECT_EQ(c.User(), QStringLiteral("root"));
}
