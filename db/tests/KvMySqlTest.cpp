// The database location dialog driven as a user would, on the test run's server:
// what it writes to kelvor.ini and kvsql.ini, what the connection module reads
// back, and the login it grants.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql_ServidorLocal.h"
#include "db/gui/KvMySql.h"
#include "db/tests/PortaTeste.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvLoginTeste.h"

using kvtest::AmbienteBanco;
using namespace kv::teste;

namespace {

// Returns the raw bytes, line ends included. A file that cannot be opened gives "<ausente>", so a
// credentials file that was never created is not mistaken for an empty one.
QByteArray conteudo(const QString& arquivo) {
  QFile f(CaminhoPrograma(QStringLiteral("\\") + arquivo));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// The titles come in the order the dialogs appeared, so an extra, missing or misplaced dialog
// fails the comparison.
QStringList titulos(const RoteiroDialogos& r) {
  QStringList t;
  for (const auto& m : r.mensagens()) t << m.titulo;
  return t;
}

// Given as bytes to be joined with raw file contents. The expected files end in this port because
// saving must keep the PORTA line already there.
QByteArray porta() { return QByteArray::number(kvtest::servidor().port); }

// The two protected values of kvsql.ini, clear; fails the test when the file
// is not "senha:<protected>\nusuario:<protected>\n".
QStringList credenciais() {
  // Anchored at both ends, with the line breaks spelled out, so a third line, another order or an
  // unprotected value does not match.
  static const QRegularExpression forma(
      QStringLiteral("^senha:(KV1:[A-Za-z0-9+/=]+)\nusuario:(KV1:[A-Za-z0-9+/=]+)\n$"));
  const auto m = forma.match(QString::fromUtf8(conteudo(QStringLiteral("kvsql.ini"))));
  EXPECT_TRUE(m.hasMatch()) << conteudo(QStringLiteral("kvsql.ini")).toStdString();
  // Without a match there is nothing to decrypt, and the empty list makes the caller's comparison
  // fail too.
  if (!m.hasMatch()) return {};
  bool ok1 = false, ok2 = false;
  // The order is that of the file, password first and login second, and callers must compare in
  // the same order.
  const QStringList r{DesprotegeTexto(m.captured(1), ArquivoChaveCredenciais(), &ok1),
                      DesprotegeTexto(m.captured(2), ArquivoChaveCredenciais(), &ok2)};
  EXPECT_TRUE(ok1 && ok2);
  return r;
}

// Opens the dialog in mode "EDICAO"; the script drives it.
void abreDialogo() { (new TConfiguracaoMySql)->ConfigMySql(ApelidoLogado, QStringLiteral("EDICAO")); }

// Goes from no files at all to a saved local setup, then opens again in the other mode to show
// that the saved file is enough.
TEST(KvMySql, SemArquivoOSistemaLocalSemLogin) {
  AmbienteBanco amb(false);
  QFile::remove(CaminhoPrograma(QStringLiteral("\\kelvor.ini")));
  QFile::remove(CaminhoPrograma(QStringLiteral("\\kvsql.ini")));
  // AbreConfiguracaoMySql reaches the real dialog through this registration. The other tests
  // create the form themselves and do without it.
  InstalaConfiguracaoMySql();
  RoteiroDialogos r;
  // The script is prepared before the dialog opens, because its steps run while the call that
  // opens the dialog has not yet returned: first the checks on the untouched form, then the save
  // button.
  r.janela({comoJanela<TConfiguracaoMySql>([](TConfiguracaoMySql* f) {
              EXPECT_EQ(f->Caption(), QStringLiteral("Configuração de Localização dos Dados"));
              EXPECT_EQ(f->NomeMicro->text(), NomeComputador);
              EXPECT_EQ(f->IpLocal->text(), IpDesteMicro);
              EXPECT_EQ(f->UsaRede->currentText(), QStringLiteral("Não"));
              EXPECT_FALSE(f->EsteMicroServidor->isVisible());
              EXPECT_FALSE(f->IpServidor->isVisible());
              EXPECT_EQ(f->loginBd->echoMode(), QLineEdit::Password);
              EXPECT_TRUE(f->Memo2->toPlainText().endsWith(QStringLiteral("\n5 ) A senha é criptografada.")));
            }),
            pressiona(QStringLiteral("GravarRede"))});
  AbreConfiguracaoMySql(ApelidoLogado, QStringLiteral("EDICAO"));
  EXPECT_TRUE(r.mensagens().empty());
  EXPECT_EQ(conteudo(QStringLiteral("kelvor.ini")), QByteArray("LOCAL IP\n"));
  // No login was typed, so no credentials file is created.
  EXPECT_EQ(conteudo(QStringLiteral("kvsql.ini")), QByteArray("<ausente>"));

  // With the file there, mode "CRIACAO" reads it without showing the dialog.
  FuncaoRede = QStringLiteral("UNICO");
  // No window is scripted for this call. FuncaoRede was set to another value just before, so
  // SERVIDOR shows that the saved file was really read.
  AbreConfiguracaoMySql(ApelidoLogado, QStringLiteral("CRIACAO"));
  EXPECT_EQ(FuncaoRede, QStringLiteral("SERVIDOR"));
  EXPECT_TRUE(IpDoServidor.isEmpty());
  EXPECT_EQ(amb.db().Rede.User(), QStringLiteral("root"));
  // Qt carries out a deferred delete only when its event is processed. Forcing it here lets the
  // next line check that the form is gone from the screen's list.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (TForm* f : Screen->ListaForms()) EXPECT_NE(f->Name(), QStringLiteral("ConfiguracaoMySql"));
  // Takes the opener away again, so that later tests start without one.
  DefineAberturaConfiguracaoMySql({});
}

TEST(KvMySql, ServidorDaRedeComLoginConcedidoEscapado) {
  AmbienteBanco amb;
  // The process id keeps runs that share a server from using the same login. The quote and the
  // backslash put the escaping to the proof on a real server, as does the password below.
  const QString login = QStringLiteral("caixa'%1\\x").arg(QCoreApplication::applicationPid());
  const QString senha = QStringLiteral("s3nh@'\\");
  // Removes the login from the server in its destructor, so it goes even when a check fails. It
  // holds a reference to amb and must be declared after it, so as to be destroyed first.
  struct ApagaLogin {
    const AmbienteBanco& amb;
    QString login;
    ~ApagaLogin() { amb.executa(QStringLiteral("drop user if exists %1@'%', %1@localhost").arg(EntreAspas(login))); }
  } apaga{amb, login};
  RoteiroDialogos r;
  // Answers the "Muita Atenção" question, the first of the two dialogs; the closing notice needs
  // no scripted answer.
  r.responde(QStringLiteral("SIM"));
  r.janela(comoJanela<TConfiguracaoMySql>([&](TConfiguracaoMySql* f) {
    f->UsaRede->setCurrentText(QStringLiteral("Sim"));
    EXPECT_TRUE(f->EsteMicroServidor->isVisible());
    EXPECT_TRUE(f->EsteMicroServidor->hasFocus());
    EXPECT_EQ(f->EsteMicroServidor->currentText(), QStringLiteral("Sim"));
    EXPECT_FALSE(f->IpServidor->isVisible());
    f->loginBd->setText(login);
    f->SenhaBD->setText(senha);
    // Saving a login ends the program.
    EXPECT_THROW(f->GravarRedeClick(f->GravarRede), kv::EProgramaEncerrado);
    // The exception was caught inside the script, so the form is still open and has to be closed
    // for the dialog call to return.
    f->Close();
  }));
  abreDialogo();
  EXPECT_EQ(titulos(r), (QStringList{QStringLiteral("Muita Atenção"), QStringLiteral("Atenção")}));
  EXPECT_EQ(r.ultima().texto, QStringLiteral("O sistema será desligado em seguida pode executa-lo outra vez !!!"));
  EXPECT_TRUE(r.alertas().contains(QStringLiteral("Grant")));
  EXPECT_TRUE(r.alertas().contains(QStringLiteral("Stop no Banco de Dados")));
  EXPECT_EQ(conteudo(QStringLiteral("kelvor.ini")), QByteArray("SERVIDOR IP\nPORTA=") + porta() + '\n');
  // What was typed must come back unchanged from the protected file, quote and backslash included.
  EXPECT_EQ(credenciais(), (QStringList{senha, login}));

  // The login exists on this machine's server, from anywhere and from here.
  EXPECT_EQ(
      amb.linhas(QStringLiteral("select host from mysql.user where user=%1 order by host").arg(EntreAspas(login))),
      (QStringList{QStringLiteral("%"), QStringLiteral("localhost")}));
  // A new module knows nothing of the dialog and depends on the two files alone, as the next start
  // of the program would.
  TKvDb db;
  db.CarregaSenha();
  EXPECT_EQ(FuncaoRede, QStringLiteral("SERVIDOR"));
  EXPECT_EQ(UsuarioLocal, login);
  EXPECT_EQ(SenhaLocal, senha);
  // Connecting with the new login closes the circle: the name and password granted, stored, read
  // back and sent must all be the same.
  db.Local.Connect();
  EXPECT_TRUE(db.Local.Connected());
}

TEST(KvMySql, EstacaoComEnderecoELogin) {
  AmbienteBanco amb;
  // The port is part of the address here, because a workstation reaches the server by the REDE
  // line, while PORTA is kept as a line of its own.
  const QString endereco = QStringLiteral("127.0.0.1:") + QString::fromLatin1(porta());
  RoteiroDialogos r;
  r.responde(QStringLiteral("SIM"));
  QString ipLocal;
  r.janela(comoJanela<TConfiguracaoMySql>([&](TConfiguracaoMySql* f) {
    // Copied out while the form is open, since the expected server line needs it after the form
    // has closed.
    ipLocal = f->IpLocal->text();
    f->UsaRede->setCurrentText(QStringLiteral("Sim"));
    f->EsteMicroServidor->setCurrentText(QStringLiteral("Não"));
    EXPECT_TRUE(f->IpServidor->isVisible());
    EXPECT_TRUE(f->IpServidor->hasFocus());
    f->IpServidor->setText(endereco);
    // The test server's own login is used because nothing is granted for a workstation; an unknown
    // login would be saved but could not connect below.
    f->loginBd->setText(kvtest::servidor().user);
    f->SenhaBD->setText(kvtest::servidor().password);
    EXPECT_THROW(f->GravarRedeClick(f->GravarRede), kv::EProgramaEncerrado);
    f->Close();
  }));
  abreDialogo();
  // The database is on the server: nothing is granted here.
  EXPECT_FALSE(r.alertas().contains(QStringLiteral("Grant")));
  EXPECT_EQ(conteudo(QStringLiteral("kelvor.ini")),
            ("REDE IPSERVIDOR=" + endereco + "  IPLOCAL=" + ipLocal).toUtf8() + "\nPORTA=" + porta() + '\n');
  // The login is stored although it was not granted here.
  EXPECT_EQ(credenciais(), (QStringList{kvtest::servidor().password, kvtest::servidor().user}));
  TKvDb db;
  db.CarregaSenha();
  EXPECT_EQ(FuncaoRede, QStringLiteral("ESTACAO"));
  EXPECT_EQ(IpDoServidor, endereco);
  // For a workstation CarregaSenha connects by itself, so no call to Connect is needed.
  EXPECT_TRUE(db.Rede.Connected());
}

// The program ends on purpose with a user in: its run marker (the module's name
// without blanks in lower case, with this workstation's number) goes, so that
// the next start tells of no crash.
TEST(KvMySql, EstacaoSemLoginComUsuarioLogadoReinicia) {
  AmbienteBanco amb;
  // A user must be logged in before the dialog opens, as the restart message begins with that
  // name.
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("MARIA"));
  DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  amb.escreve(QStringLiteral("kelvorcaixa.txt"), {NumeroMaquina});
  const QString endereco = QStringLiteral("127.0.0.1:") + QString::fromLatin1(porta());
  // Taken before the dialog so that the end of the test can show the credentials were not
  // rewritten.
  const QByteArray credenciaisAntes = conteudo(QStringLiteral("kvsql.ini"));
  RoteiroDialogos r;
  r.janela(comoJanela<TConfiguracaoMySql>([&](TConfiguracaoMySql* f) {
    f->UsaRede->setCurrentText(QStringLiteral("Sim"));
    f->EsteMicroServidor->setCurrentText(QStringLiteral("Não"));
    f->IpServidor->setText(endereco);
    // Even with no login typed, a change to workstation ends the program, since the new address
    // has to be read at a fresh start.
    EXPECT_THROW(f->GravarRedeClick(f->GravarRede), kv::EProgramaEncerrado);
    f->Close();
  }));
  abreDialogo();
  // The "Muita Atenção" question belongs to saving a login, so only the restart notice appears.
  EXPECT_EQ(titulos(r), QStringList{QStringLiteral("Atenção")});
  EXPECT_EQ(r.ultima().texto, QStringLiteral("MARIA, Será necessário reiniciar o sistema !!!"));
  EXPECT_TRUE(
      conteudo(QStringLiteral("kelvor.ini")).startsWith(("REDE IPSERVIDOR=" + endereco + "  IPLOCAL=").toUtf8()));
  EXPECT_EQ(conteudo(QStringLiteral("kvsql.ini")), credenciaisAntes);
  EXPECT_FALSE(QFile::exists(amb.pasta() + QStringLiteral("/kelvorcaixa.txt")));
}

TEST(KvMySql, RespostasQueNaoServemNaoGravamCredenciais) {
  AmbienteBanco amb;
  amb.escreve(QStringLiteral("kelvor.ini"), {QStringLiteral("SERVIDOR IP"), QStringLiteral("PORTA=") + porta()});
  const QByteArray servidorAntes = conteudo(QStringLiteral("kelvor.ini"));
  const QByteArray credenciaisAntes = conteudo(QStringLiteral("kvsql.ini"));
  RoteiroDialogos r;
  // One open form goes through five attempts to save, each refused for a different state of the
  // fields. The five titles checked at the end follow the same order.
  r.janela(comoJanela<TConfiguracaoMySql>([&](TConfiguracaoMySql* f) {
    EXPECT_EQ(f->UsaRede->currentText(), QStringLiteral("Sim"));
    f->EsteMicroServidor->setCurrentText(QStringLiteral("Não"));
    // No address.
    f->GravarRedeClick(f->GravarRede);
    EXPECT_TRUE(f->IpServidor->hasFocus());
    // An address nobody answers.
    f->IpServidor->setText(QStringLiteral("127.0.0.1:1"));
    f->GravarRedeClick(f->GravarRede);
    // The address is tried before anything is written, so a server that does not answer leaves the
    // file byte for byte as it was.
    EXPECT_EQ(conteudo(QStringLiteral("kelvor.ini")), servidorAntes);
    // The typed address is tested even after "Não" hid it.
    f->UsaRede->setCurrentText(QStringLiteral("Não"));
    f->GravarRedeClick(f->GravarRede);
    EXPECT_EQ(conteudo(QStringLiteral("kelvor.ini")), servidorAntes);
    // While the field holds that address each save stops at the connection attempt, so it has to
    // be emptied to reach the login rules.
    f->IpServidor->clear();
    // A login without a password: the server line is written, the login is not.
    f->loginBd->setText(QStringLiteral("caixa"));
    f->GravarRedeClick(f->GravarRede);
    EXPECT_TRUE(f->SenhaBD->hasFocus());
    // The network answer is still "Não", so "SERVIDOR IP" has become "LOCAL IP" by the time the
    // missing password stops the save.
    EXPECT_EQ(conteudo(QStringLiteral("kelvor.ini")), QByteArray("LOCAL IP\nPORTA=") + porta() + '\n');
    // root is this machine's own.
    f->loginBd->setText(QStringLiteral("Root"));
    f->SenhaBD->setText(QStringLiteral("x"));
    // "Root" is refused just like "root", so the name is compared without regard to case, and the
    // focus goes back to the login.
    f->GravarRedeClick(f->GravarRede);
    EXPECT_TRUE(f->loginBd->hasFocus());
    f->SaidaRede->click();
  }));
  abreDialogo();
  EXPECT_EQ(titulos(r), (QStringList{QStringLiteral("Atenção"), QStringLiteral("Erro de Acesso a Rede (02M)!!!"),
                                     QStringLiteral("Erro de Acesso a Rede (02M)!!!"), QStringLiteral("Muita Atenção"),
                                     QStringLiteral("Muita Atenção")}));
  EXPECT_EQ(r.mensagens()[0].texto, QStringLiteral("É Necessário colocar o Endereço IP do Servidor !!!"));
  EXPECT_EQ(r.mensagens()[1].largura, 600);
  EXPECT_EQ(r.mensagens()[1].texto,
            QStringLiteral("Não consigo Acessar o Servidor de Endereço IP = [127.0.0.1:1], para resolver este problema "
                           "execute os seguintes passos:\r\n\r\n 1 - Verifique se o Servidor está ativo\r\n 2 - Se "
                           "estiver tente se logar outra vez na rede\r\n 3 - Confirme se o IP do Servidor está Correto "
                           "[127.0.0.1:1]\r\n\r\n 4 - Você deve Instalar e executar o Sistema Primeiro no Servidor."));
  // The text begins with a comma because no user is logged in: the name in front of it is empty,
  // where the test above has MARIA.
  EXPECT_EQ(r.mensagens()[3].texto, QStringLiteral(", a senha nao pode ficar em Branco !!!"));
  EXPECT_EQ(conteudo(QStringLiteral("kvsql.ini")), credenciaisAntes);
}

TEST(KvMySql, LoginQueOServidorNaoRecebeNaoEGravado) {
  AmbienteBanco amb;
  // Another program holds the port of this machine's server.
  int ouvinte = -1;
  // Besides the port number, portaLivre hands over a socket that stays open until the dialog has
  // closed. Closing it earlier would free the port and the save would no longer meet this error.
  const int porta = kvtest::portaLivre(&ouvinte);
  amb.escreve(QStringLiteral("kelvor.ini"), {QStringLiteral("LOCAL IP"), QStringLiteral("PORTA=%1").arg(porta)});
  // The module must take the new port before the dialog opens, or the grant would go to the port
  // it had read earlier.
  amb.db().CarregaSenha();
  const QByteArray credenciaisAntes = conteudo(QStringLiteral("kvsql.ini"));
  RoteiroDialogos r;
  r.responde(QStringLiteral("SIM"));
  r.janela(comoJanela<TConfiguracaoMySql>([&](TConfiguracaoMySql* f) {
    f->loginBd->setText(QStringLiteral("caixa"));
    f->SenhaBD->setText(QStringLiteral("s3nh@"));
    // No exception is expected this time: the program goes on and the form stays open for another
    // try.
    f->GravarRedeClick(f->GravarRede);
    EXPECT_TRUE(f->isVisible());
    f->SaidaRede->click();
  }));
  abreDialogo();
  ::close(ouvinte);
  // These are the same two titles as for a login that is accepted, so the text of the second has
  // to be compared to tell an error from the closing notice.
  EXPECT_EQ(titulos(r), (QStringList{QStringLiteral("Muita Atenção"), QStringLiteral("Atenção")}));
  EXPECT_EQ(r.ultima().texto,
            QStringLiteral("MySql Retornou :A porta %1 deste micro já está em uso por outro programa.").arg(porta));
  // The credentials are written only after the server has taken the login, so a failed grant
  // leaves the old file in place.
  EXPECT_EQ(conteudo(QStringLiteral("kvsql.ini")), credenciaisAntes);
}

}  // namespace
