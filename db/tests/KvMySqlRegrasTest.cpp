// The rules of the database location dialog, and the test of the shop's server
// with its checklist (on the test run's server).
#include <gtest/gtest.h>

#include <QFile>

#include "app/core/FrmVariaveis.h"
#include "db/KvMySqlRegras.h"
#include "db/KvServidorLocal.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_ServidorLocal.h"
#include "platform/KvAbort.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvGuardaGlobal.h"

using kvtest::AmbienteBanco;

namespace {

// A file that cannot be opened reads as "<ausente>", which keeps it distinct from an empty file in
// comparisons.
QByteArray conteudo(const QString& arquivo) {
  QFile f(CaminhoPrograma(QStringLiteral("\\") + arquivo));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Lists the titles in the order shown, so one comparison checks how many dialogs appeared and in
// what sequence.
QStringList titulos(const kv::teste::RoteiroDialogos& r) {
  QStringList t;
  for (const auto& m : r.mensagens()) t << m.titulo;
  return t;
}

TEST(KvMySqlRegras, LinhaDoArquivoPelasRespostas) {
  const QString ip = QStringLiteral("10.0.0.5");
  EXPECT_EQ(LinhaConfigMySql(false, true, QStringLiteral("10.0.0.9"), ip), QStringLiteral("LOCAL IP"));
  EXPECT_EQ(LinhaConfigMySql(true, true, QString(), ip), QStringLiteral("SERVIDOR IP"));
  EXPECT_EQ(LinhaConfigMySql(true, false, QStringLiteral("10.0.0.9"), ip),
            QStringLiteral("REDE IPSERVIDOR=10.0.0.9  IPLOCAL=10.0.0.5"));
}

// Walks one state through a series of answers. Each call returns the new state, which must be
// passed on to the next, while IpDoServidor changes on the side as a global.
TEST(KvMySqlRegras, PerguntasQueAparecemPelasRespostas) {
  kvtest::GuardaGlobal ip(IpDoServidor, QStringLiteral("10.0.0.9"));
  EstadoConfigMySql e;
  // The address stays hidden because the state starts with this machine as the server. The same
  // answer given later, after esteMicroServidor has become false, shows the address at once.
  e = UsaRedeMudou(e, true);
  EXPECT_TRUE(e.mostraEsteMicroServidor);
  EXPECT_FALSE(e.mostraEnderecoIp);
  EXPECT_EQ(e.foco, EstadoConfigMySql::Foco::EsteMicroServidor);
  e = EsteMicroServidorMudou(e, false);
  EXPECT_TRUE(e.mostraEnderecoIp);
  EXPECT_EQ(e.foco, EstadoConfigMySql::Foco::IpServidor);
  // Naming another machine as the server keeps the known address; the answers that rule out a
  // remote server are the ones that clear it.
  EXPECT_EQ(IpDoServidor, QStringLiteral("10.0.0.9"));
  // "Não" hides everything, leaves "Não" in EsteMicroServidor and clears the address.
  e = UsaRedeMudou(e, false);
  EXPECT_FALSE(e.mostraEsteMicroServidor || e.mostraEnderecoIp);
  EXPECT_FALSE(e.esteMicroServidor);
  EXPECT_TRUE(IpDoServidor.isEmpty());
  // "Sim" again: the address is asked for at once, as EsteMicroServidor reads "Não".
  e = UsaRedeMudou(e, true);
  EXPECT_TRUE(e.mostraEsteMicroServidor && e.mostraEnderecoIp);
  // The earlier "Não" cleared the address, so it is filled again; otherwise the last check would
  // pass without anything having been cleared.
  IpDoServidor = QStringLiteral("10.0.0.9");
  e = EsteMicroServidorMudou(e, true);
  EXPECT_FALSE(e.mostraEnderecoIp);
  EXPECT_TRUE(IpDoServidor.isEmpty());
}

// Two commands are expected because MySQL keeps a login from any host and the same login at
// localhost as separate accounts.
TEST(KvMySqlRegras, GrantComLoginESenhaEscapados) {
  EXPECT_EQ(ComandosGrant(QStringLiteral("caixa"), QStringLiteral("s3nh@")),
            (QStringList{QStringLiteral("grant all on *.* to 'caixa' identified by 's3nh@'"),
                         QStringLiteral("grant all on *.* to 'caixa'@localhost identified by 's3nh@'")}));
  EXPECT_EQ(ComandosGrant(QStringLiteral("x' identified by 'y'; drop database loja; -- \\"), QStringLiteral("a'b\\")),
            (QStringList{QStringLiteral("grant all on *.* to 'x'' identified by ''y''; drop database loja; -- \\\\' "
                                        "identified by 'a''b\\\\'"),
                         QStringLiteral("grant all on *.* to 'x'' identified by ''y''; drop database loja; -- "
                                        "\\\\'@localhost identified by 'a''b\\\\'")}));
}

TEST(KvMySqlRegras, RespostasLidasDoArquivo) {
  AmbienteBanco amb(false);
  // Must run before the address is copied into the rows, two of which name this machine itself.
  PegaNomeMaquina();
  const QString ip = IpDesteMicro;
  struct Caso {
    QString linha;
    bool usaRede, este, mostraEste, mostraIp;
    QString endereco, funcao;
  } casos[] = {
      {QStringLiteral("LOCAL IP"), false, true, false, false, QString(), QStringLiteral("SERVIDOR")},
      {QStringLiteral("SERVIDOR IP"), true, true, true, false, QString(), QStringLiteral("SERVIDOR")},
      {QStringLiteral("REDE IPSERVIDOR=10.0.0.9  IPLOCAL=") + ip, true, false, true, true, QStringLiteral("10.0.0.9"),
       QStringLiteral("UNICO")},
      // A workstation line naming this machine as the server.
      {QStringLiteral("REDE IPSERVIDOR=") + ip + QStringLiteral("  IPLOCAL=") + ip, true, false, true, true, QString(),
       QStringLiteral("SERVIDOR")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha.toStdString());
    // A starting value that none of the lines produces, so a role left alone can be told from one
    // that was set.
    FuncaoRede = QStringLiteral("UNICO");
    amb.escreve(QStringLiteral("kelvor.ini"), {c.linha});
    bool existe = false;
    const EstadoConfigMySql e = PreparaConfigMySql(&existe);
    EXPECT_TRUE(existe);
    EXPECT_EQ(e.nomeMicro, NomeComputador);
    EXPECT_EQ(e.ipLocal, ip);
    EXPECT_EQ(e.usaRede, c.usaRede);
    EXPECT_EQ(e.esteMicroServidor, c.este);
    EXPECT_EQ(e.mostraEsteMicroServidor, c.mostraEste);
    EXPECT_EQ(e.mostraEnderecoIp, c.mostraIp);
    EXPECT_EQ(IpDoServidor, c.endereco);
    EXPECT_EQ(FuncaoRede, c.funcao);
    // In mode CRIACAO a server line already in the file is enough to skip the dialog; EDICAO shows
    // it all the same.
    EXPECT_FALSE(MostraConfigMySql(QStringLiteral("CRIACAO"), existe));
    EXPECT_TRUE(MostraConfigMySql(QStringLiteral("EDICAO"), existe));
  }
  QFile::remove(CaminhoPrograma(QStringLiteral("\\kelvor.ini")));
  // Starts as true so that the false below has to come from PreparaConfigMySql. The loop further
  // down sets it again for the same reason, as each pass leaves it false.
  bool existe = true;
  PreparaConfigMySql(&existe);
  EXPECT_FALSE(existe);
  EXPECT_TRUE(MostraConfigMySql(QStringLiteral("CRIACAO"), existe));
  // A file of settings written before the first start names no server: the
  // dialog still asks, and none of its lines is taken for an address.
  for (const QStringList& linhas : {QStringList{QStringLiteral("PORTA=3371")},
                                    QStringList{QString(), QStringLiteral("PORTA=3371")},
                                    QStringList{QStringLiteral("[NFCe]"), QStringLiteral("Ambiente=2")},
                                    QStringList{QStringLiteral("# porta do banco"), QStringLiteral("PORTA=3371")}}) {
    SCOPED_TRACE(linhas.join(u'|').toStdString());
    amb.escreve(QStringLiteral("kelvor.ini"), linhas);
    existe = true;
    PreparaConfigMySql(&existe);
    EXPECT_FALSE(existe);
    EXPECT_TRUE(MostraConfigMySql(QStringLiteral("CRIACAO"), existe));
    EXPECT_TRUE(IpDoServidor.isEmpty());
  }
}

// Only the server line belongs to GravaLinhaServidor; every other line must survive in its order.
// Replacing "LOCAL IP" in a file that also has PORTA=3310 leaves two lines, the second untouched.
TEST(KvMySqlRegras, ArquivoDoServidorGuardaAsLinhasSeguintes) {
  AmbienteBanco amb(false);
  amb.escreve(QStringLiteral("kelvor.ini"), {QStringLiteral("LOCAL IP"), QStringLiteral("PORTA=3310")});
  QString erro;
  ASSERT_TRUE(GravaLinhaServidor(QStringLiteral("SERVIDOR IP"), &erro)) << erro.toStdString();
  EXPECT_EQ(conteudo(QStringLiteral("kelvor.ini")), QByteArray("SERVIDOR IP\nPORTA=3310\n"));
  // With no file to start from, one is created holding just the server line.
  QFile::remove(CaminhoPrograma(QStringLiteral("\\kelvor.ini")));
  ASSERT_TRUE(GravaLinhaServidor(QStringLiteral("LOCAL IP"), &erro));
  EXPECT_EQ(conteudo(QStringLiteral("kelvor.ini")), QByteArray("LOCAL IP\n"));
  // A file that starts with settings has no server line yet: it goes in front
  // (a blank first line is taken by it).
  amb.escreve(QStringLiteral("kelvor.ini"), {QStringLiteral("[Geral]"), QStringLiteral("Salvar=1")});
  ASSERT_TRUE(GravaLinhaServidor(QStringLiteral("LOCAL IP"), &erro));
  EXPECT_EQ(conteudo(QStringLiteral("kelvor.ini")), QByteArray("LOCAL IP\n[Geral]\nSalvar=1\n"));
  // One line goes in and two come out, since a setting on the first line is pushed down and not
  // overwritten.
  amb.escreve(QStringLiteral("kelvor.ini"), {QStringLiteral("PORTA=3371")});
  ASSERT_TRUE(GravaLinhaServidor(QStringLiteral("LOCAL IP"), &erro));
  EXPECT_EQ(conteudo(QStringLiteral("kelvor.ini")), QByteArray("LOCAL IP\nPORTA=3371\n"));
  // Here two lines go in and two come out: the blank one is replaced, so the result equals that of
  // the case before.
  amb.escreve(QStringLiteral("kelvor.ini"), {QString(), QStringLiteral("PORTA=3371")});
  ASSERT_TRUE(GravaLinhaServidor(QStringLiteral("LOCAL IP"), &erro));
  EXPECT_EQ(conteudo(QStringLiteral("kelvor.ini")), QByteArray("LOCAL IP\nPORTA=3371\n"));
}

// This test registers no dialog opener, unlike the fixture below, so the call has to manage with
// the files alone.
TEST(KvMySqlRegras, SemTelasOModoCriacaoLeOsArquivos) {
  AmbienteBanco amb(false);
  kv::teste::RoteiroDialogos r;
  // kelvor.ini is there: the files are read, nothing is shown.
  AbreConfiguracaoMySql(ApelidoLogado, QStringLiteral("CRIACAO"));
  // The login can only come from the credentials file, which shows that this file is read as well
  // as the address file.
  EXPECT_EQ(UsuarioLocal, kvtest::servidor().user);
  EXPECT_TRUE(r.mensagens().empty());
}

class ServidorDaRede : public ::testing::Test {
protected:
  AmbienteBanco amb_;
  kvtest::GuardaGlobal titulo_{TituloAbertura, QStringLiteral("Kelvor Caixa")};
  QStringList modos_, apelidos_;
  void SetUp() override {
    DefineAberturaConfiguracaoMySql([this](const QString& a, const QString& m) {
      apelidos_ << a;
      modos_ << m;
    });
  }
  // The registered function captures this fixture, so it has to be removed before the fixture is
  // destroyed; a later call would otherwise reach a dead object.
  void TearDown() override { DefineAberturaConfiguracaoMySql({}); }
};

// The address has blanks on both sides and must still be reached, so they are dropped before use.
// A server that answers causes no message.
TEST_F(ServidorDaRede, QueRespondeSoETestado) {
  kv::teste::RoteiroDialogos r;
  IpDoServidor = QStringLiteral(" 127.0.0.1:%1 ").arg(kvtest::servidor().port);
  AtivaSqlRede(ApelidoLogado);
  EXPECT_TRUE(r.mensagens().empty());
  // The connection made for the test is not kept: Rede is left closed, but with the port and
  // database already set for a later connection.
  EXPECT_FALSE(amb_.db().Rede.Connected());
  EXPECT_EQ(amb_.db().Rede.Port(), kvtest::servidor().port);
  EXPECT_EQ(amb_.db().Rede.Database(), amb_.banco());
  // Nothing to test on this machine's own server.
  IpDoServidor.clear();
  AtivaSqlRede(ApelidoLogado);
  EXPECT_TRUE(r.mensagens().empty());
}

// Each block scripts its own answers, and the second answer decides. "NAO" to the checklist ends
// the program and "SIM" opens the configuration; the first dialog is answered "NAO" in both
// blocks.
TEST_F(ServidorDaRede, FaltandoOChecklistDecideEntreSairEReconfigurar) {
  IpDoServidor = QStringLiteral("127.0.0.1:1");
  {
    kv::teste::RoteiroDialogos r;
    r.responde(QStringLiteral("NAO"));
    r.responde(QStringLiteral("NAO"));
    EXPECT_THROW(AtivaSqlRede(ApelidoLogado), kv::EProgramaEncerrado);
    EXPECT_EQ(titulos(r),
              (QStringList{QStringLiteral("Atenção (02H) !!!"), QStringLiteral("Erro de Acesso a Rede (01) !!!")}));
    EXPECT_EQ(r.mensagens()[1].tipo, QStringLiteral("?"));
    EXPECT_EQ(r.mensagens()[1].texto,
              QStringLiteral(
                  "Não consigo Acessar o Servidor de Endereço IP = [127.0.0.1:1], para resolver este problema execute "
                  "os seguintes passos:\r\n\r\n 1 - Verifique se o Servidor ativo\r\n 2 - Se estiver tente se logar "
                  "outra vez na rede\r\n 3 - Verifique se o Programa já foi ativado no Servidor\r\n 4 - Verifique se "
                  "FireWall bloqueando o acesso ao IP do servidor de dados \r\n 5 - Verifique o Service Pack do "
                  "Windows XP \r\n 6 - Confirme se o IP do Servidor está Correto [127.0.0.1:1]\r\n\r\n Este é um "
                  "problema da sua rede local, se você quiser voltar a usar o sistema Local  será necessário excluir "
                  "redefinir os parâmetros de Configuração. Vou abrir a Tela de Configuração se  você não sabe "
                  "executar tal operação click em (não) caso você seja administrador do Sistema click em (Sim)"));
    // The program ended without opening the configuration. It also leaves the list empty, so the
    // next block can expect exactly one entry.
    EXPECT_TRUE(modos_.isEmpty());
  }
  {
    kv::teste::RoteiroDialogos r;
    r.responde(QStringLiteral("NAO"));
    r.responde(QStringLiteral("SIM"));
    // After the configuration the start is abandoned with EAbort, which callers can tell from the
    // EProgramaEncerrado of the other answer.
    EXPECT_THROW(AtivaSqlRede(ApelidoLogado), EAbort);
    EXPECT_EQ(modos_, QStringList{QStringLiteral("EDICAO")});
  }
  {
    // A module of file transfers ends at once.
    TituloAbertura = QStringLiteral("Kelvor FTP");
    // No answer is scripted because none is asked for: with this title a single message appears,
    // and neither the checklist nor the configuration follows.
    kv::teste::RoteiroDialogos r;
    EXPECT_THROW(AtivaSqlRede(ApelidoLogado), kv::EProgramaEncerrado);
    EXPECT_EQ(titulos(r), QStringList{QStringLiteral("Atenção (02U) !!!")});
  }
}

// With the program's values the other way round (another user, company and
// workstation) the shop server's test, the dialog it opens and the dialog's
// save name the user they are given.
TEST_F(ServidorDaRede, TesteEGravacaoNomeiamOUsuarioDado) {
  // Makes the program's own user differ from the one passed in, so a name taken from the globals
  // would show up in the texts.
  kvtest::ProgramaAoContrario contrario;
  IpDoServidor = QStringLiteral("127.0.0.1:1");
  {
    kv::teste::RoteiroDialogos r;
    r.responde(QStringLiteral("NAO"));
    r.responde(QStringLiteral("SIM"));
    EXPECT_THROW(AtivaSqlRede(QStringLiteral("BETO")), EAbort);
    ASSERT_FALSE(r.mensagens().empty());
    EXPECT_TRUE(r.mensagens()[0].texto.startsWith(QStringLiteral("BETO, "))) << r.mensagens()[0].texto.toStdString();
    // The name has to travel past the message, on to the function that opens the dialog.
    EXPECT_EQ(apelidos_, QStringList{QStringLiteral("BETO")});
  }
  // Removes the unreachable address, so that the save below is judged on the login alone.
  IpDoServidor.clear();
  kv::teste::RoteiroDialogos r;
  DadosConfigMySql d;
  // A login without a password is refused. The outcome FocaSenha tells the caller which field to
  // put the focus on, and the message again begins with the given name.
  d.login = QStringLiteral("loja");
  EXPECT_EQ(GravaConfigMySql(QStringLiteral("BETO"), d), DesfechoConfigMySql::FocaSenha);
  ASSERT_FALSE(r.mensagens().empty());
  EXPECT_EQ(r.ultima().texto, QStringLiteral("BETO, a senha nao pode ficar em Branco !!!"));
}

}  // namespace
