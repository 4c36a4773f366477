// The messenger's user window and alert pop-up on the test server: the poll turns
// stale users off line, lists the on-line users first, alerts the sender of an
// unread message (or brings up its open conversation), and a click on the alert
// opens the conversation; the pop-up's lines, tag and four seconds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTest>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "organizer/QsDialogoRegras.h"
#include "organizer/QsUsuarioRegras.h"
#include "organizer/gui/QsDialogo.h"
#include "organizer/gui/QsDisplay.h"
#include "organizer/gui/QsUsuario.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

TQuastroDisplay* alerta() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<TQuastroDisplay*>(w)) return d;
  return nullptr;
}

class QsUsuarioTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"conversa", "conversahst", "usuario"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    DefineAlertaMensageiro(MostraAlertaQuastro);
  }
  void TearDown() override {
    DefineAlertaMensageiro(nullptr);
    for (QWidget* w : QApplication::topLevelWidgets()) delete w;
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
};

TEST_F(QsUsuarioTest, AlertaMostraTresLinhasPorQuatroSegundosSemTomarOTeclado) {
  QPointer<TQuastroDialogo> c = AbreConversaQuastro("Caio");
  QApplication::processEvents();
  MostraAlertaQuastro("Gerando", "", "fim", -1, 0xFF8000, 0xFFFFFF);
  TQuastroDisplay* d = alerta();
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->MemoDisplay->text(), "Gerando\nfim");
  EXPECT_EQ(d->Tag, -1);
  EXPECT_EQ(d->x(), QGuiApplication::primaryScreen()->geometry().left() + 15);
  EXPECT_EQ(QApplication::activeWindow(), c.data());  // the typing goes on where it was
  EXPECT_EQ(d->TimerSaida->interval(), 4000);
  ASSERT_TRUE(d->TimerSaida->isActive());
  d->Abrir();  // about no user: opens nothing
  EXPECT_EQ(QApplication::topLevelWidgets().count(), 2);
  d->TimerSaidaTimer();
  EXPECT_FALSE(d->isVisible());
  MostraAlertaQuastro("Outro", "", "", -1, 0xFF8000, 0xFFFFFF);
  EXPECT_EQ(alerta(), d);  // reused
  EXPECT_TRUE(d->isVisible());
}

TEST_F(QsUsuarioTest, EnqueteMarcaORemetenteEAlertaOuTrazAConversa) {
  p_.executa("insert into usuario (usuario,dataatividade,sexo) values ('ANA',now(),'F'),"
             "('BIA',now() - interval 30 second,'F'),('CAIO',now() - interval 2 minute,'M'),('DUDA',null,'F')");
  ASSERT_TRUE(GravaMensagemQuastro(p_.rede(), "CAIO", "Ana", "Oi", QDateTime::currentDateTime()));
  AbreUsuarioQuastro({});
  TQuastroUsuario* u = UsuarioQuastroAberto();
  ASSERT_TRUE(u);
  EXPECT_EQ(p_.valor("select group_concat(usuario order by usuario) from usuario where dataatividade is null"),
            "CAIO,DUDA");
  ASSERT_EQ(u->Tree->topLevelItemCount(), 3);
  EXPECT_EQ(u->Tree->topLevelItem(0)->text(0), "Bia");
  EXPECT_EQ(u->Tree->topLevelItem(1)->text(0), "Caio");
  EXPECT_EQ(u->Tree->topLevelItem(1)->icon(0).pixmap(32).toImage(),
            u->Imagens.at(FotoQuastroMensagem).toImage());
  EXPECT_EQ(u->Tree->topLevelItem(2)->icon(0).pixmap(32).toImage(), u->Imagens.at(FotoQuastroOffLine).toImage());
  // Placed against the right edge, the close button refused.
  const QRect tela = u->screen()->availableGeometry();
  EXPECT_EQ(u->frameGeometry().right(), tela.right());
  u->close();
  EXPECT_TRUE(u->isVisible());
  // Its window commands: moved, resized or maximised it goes back to its place;
  // minimised it stays so until restored, then in its place.
  const QRect lugar = u->geometry();
  u->move(u->pos() - QPoint(200, 50));
  QApplication::processEvents();
  EXPECT_EQ(u->geometry(), lugar);
  u->resize(u->width() + 300, u->height() - 100);
  QApplication::processEvents();
  EXPECT_EQ(u->geometry(), lugar);
  u->setWindowState(Qt::WindowMaximized);
  QApplication::processEvents();
  EXPECT_FALSE(u->isMaximized());
  EXPECT_EQ(u->geometry(), lugar);
  u->showMinimized();
  QApplication::processEvents();
  EXPECT_TRUE(u->isMinimized());
  RestauraUsuarioQuastro();
  QApplication::processEvents();
  EXPECT_FALSE(u->isMinimized());
  EXPECT_EQ(u->geometry(), lugar);

  TQuastroDisplay* d = alerta();
  ASSERT_TRUE(d && d->isVisible());
  EXPECT_EQ(d->MemoDisplay->text(), "Mensagem\nde\nCaio");
  EXPECT_EQ(d->Tag, 1);
  // A click on the alert opens the conversation, which reads the message.
  QTest::mouseClick(d->MemoDisplay, Qt::LeftButton);
  TQuastroDialogo* c = ConversaAbertaQuastro("Caio");
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->rich->toPlainText().contains("Oi"));
  EXPECT_EQ(p_.valor("select count(*) from conversa"), "0");

  // With the conversation open a new message brings it up instead of an alert.
  d->TimerSaidaTimer();
  c->showMinimized();
  ASSERT_TRUE(GravaMensagemQuastro(p_.rede(), "CAIO", "Ana", "De novo", QDateTime::currentDateTime()));
  u->MontaX();
  EXPECT_FALSE(d->isVisible());
  EXPECT_FALSE(c->isMinimized());
}

}  // namespace

// The icon bar's messenger button tells the user when the messenger is off here.
TEST_F(QsUsuarioTest, BotaoDoQuastroDesativadoAvisa) {
  p_.roteiro.responde(QStringLiteral("OK"));
  RestauraUsuarioQuastro();
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA, o quastro esta desativado verificar configuração local !!!"});
}
