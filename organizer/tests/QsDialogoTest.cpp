// The conversation window driven as a user does: the partner's messages appear
// and leave the store, a typed reply with quotes is stored as typed, Esc closes,
// a text goes to the users ticked in the distribution, and a reply to an
// automatic partner is shown but not stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPointer>

#include "organizer/QsDialogoRegras.h"
#include "organizer/gui/QsDialogo.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

using namespace kv::teste;

class QsDialogoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"conversa", "conversahst", "usuario"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
  }
  QString valor(const char* sql) const { return p_.valor(QString::fromUtf8(sql)); }
  QStringList linhas(const char* sql) const { return p_.linhas(QString::fromUtf8(sql)); }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
};

TEST_F(QsDialogoTest, LeRespondeComEnterEFechaComEsc) {
  const QDateTime t(QDate(2026, 12, 17), QTime(9, 0, 0));
  ASSERT_TRUE(GravaMensagemQuastro(p_.rede(), "BIA", "Ana", "Bom dia", t));
  ASSERT_TRUE(GravaMensagemQuastro(p_.rede(), "BIA", "Ana", "Tem café?", t.addSecs(5)));
  QPointer<TQuastroDialogo> f = AbreConversaQuastro("Bia");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), "Bia");
  EXPECT_TRUE(f->isVisible());
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), f.data());
  EXPECT_EQ(f->focusWidget(), f->MemoDigitacao);
  const QString texto = f->rich->toPlainText();
  EXPECT_TRUE(texto.startsWith(" Bia [ Escreve em 17/12/2026 09:00:00 ]\nBom dia\n \n Bia [ Escreve em 17/12/2026 09:00:05 ]\nTem café?"))
      << texto.toStdString();
  EXPECT_EQ(valor("select count(*) from conversa"), "0");
  EXPECT_EQ(valor("select count(*) from conversahst where datahorarecebido is not null"), "2");
  // The same partner again brings the open window up instead of a second one.
  EXPECT_EQ(AbreConversaQuastro("bia"), f.data());

  f->MemoDigitacao->setFocus();
  tecla(Qt::Key_Return)(f);  // empty: nothing stored
  EXPECT_EQ(valor("select count(*) from conversa"), "0");
  digita("Sim, é d'Ávila \"forte\"")(f);
  tecla(Qt::Key_Return)(f);
  EXPECT_TRUE(f->MemoDigitacao->toPlainText().isEmpty());
  EXPECT_EQ(linhas("select usuarioorigem,usuariodestino,assunto from conversa"),
            QStringList({"ANA|Bia|Sim, é d'Ávila \"forte\""}));
  EXPECT_TRUE(f->rich->toPlainText().contains(" Ana [ Escreve em "));

  // A message arriving later shows on the next pass.
  ASSERT_TRUE(GravaMensagemQuastro(p_.rede(), "BIA", "Ana", "Obrigada", t.addSecs(60)));
  f->LeituraTimer();
  EXPECT_TRUE(f->rich->toPlainText().contains("Obrigada"));
  EXPECT_EQ(valor("select count(*) from conversahst"), "3");

  // Tab leaves the memo for the buttons, as a clerk moves by keys; the memo keeps no tab.
  f->MemoDigitacao->setFocus();
  tecla(Qt::Key_Tab)(f);
  EXPECT_EQ(f->focusWidget(), f->BtEnviar) << (f->focusWidget() ? f->focusWidget()->objectName().toStdString() : "");
  EXPECT_TRUE(f->MemoDigitacao->toPlainText().isEmpty()) << f->MemoDigitacao->toPlainText().toStdString();
  f->MemoDigitacao->setFocus();
  tecla(Qt::Key_Escape)(f);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
}

// A message whose archiving fails is shown once: the next passes archive it again
// without writing it (nor ringing) every two seconds.
TEST_F(QsDialogoTest, MensagemQueNaoArquivouNaoVoltaATela) {
  p_.executa("drop table if exists falhaconversa");
  p_.executa("create table falhaconversa (x int)");
  p_.executa("insert into falhaconversa values (1)");
  p_.executa("drop trigger if exists falhaconversa");
  p_.executa("create trigger falhaconversa before insert on conversahst for each row begin if exists(select 1 "
             "from falhaconversa) then signal sqlstate '45000' set message_text='falha'; end if; end");
  const QDateTime t(QDate(2026, 12, 17), QTime(9, 0, 0));
  ASSERT_TRUE(GravaMensagemQuastro(p_.rede(), "BIA", "Ana", "Bom dia", t));
  QPointer<TQuastroDialogo> f = AbreConversaQuastro("Bia");
  ASSERT_TRUE(f);
  f->LeituraTimer();
  f->LeituraTimer();
  EXPECT_EQ(f->rich->toPlainText().count(QStringLiteral("Bom dia")), 1) << f->rich->toPlainText().toStdString();
  EXPECT_EQ(valor("select count(*) from conversa"), "1");
  // Once the archive works again the message leaves the store, still shown once.
  p_.executa("delete from falhaconversa");
  f->LeituraTimer();
  EXPECT_EQ(valor("select count(*) from conversa"), "0");
  EXPECT_EQ(valor("select count(*) from conversahst"), "1");
  EXPECT_EQ(f->rich->toPlainText().count(QStringLiteral("Bom dia")), 1);
  p_.executa("drop trigger falhaconversa");
  p_.executa("drop table falhaconversa");
  f->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(QsDialogoTest, DistribuiParaOsMarcados) {
  p_.executa("insert into usuario (usuario,dataatividade) values ('ANA',now()),('BIA',now()),('CAIO',null),"
             "('DUDA',null),('CALIMO',now())");
  QPointer<TQuastroDialogo> f = AbreConversaQuastro("Bia");
  f->MemoDigitacao->setFocus();
  digita("Reunião às 15h")(f);
  pressiona("BtDistribuir")(f);
  ASSERT_TRUE(f->PnDistribuir->isVisible());
  EXPECT_EQ(f->CbOnLine->count(), 1);  // Bia; the automatic user never listed
  EXPECT_EQ(f->CbOnLine->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(f->BtMarcarOnLine->text(), "Desmarcar Todos");
  ASSERT_EQ(f->CbOffLine->count(), 2);
  pressiona("BtMarcarOffLine")(f);
  EXPECT_EQ(f->BtMarcarOffLine->text(), "Desmarcar Todos");
  f->CbOffLine->item(0)->setCheckState(Qt::Unchecked);  // Caio left out
  pressiona("BtDistribuirEnviar")(f);
  EXPECT_FALSE(f->PnDistribuir->isVisible());
  EXPECT_TRUE(f->PnGeral->isVisible());
  EXPECT_EQ(linhas("select usuariodestino,assunto from conversa order by usuariodestino"),
            QStringList({"Bia|Reunião às 15h", "Duda|Reunião às 15h"}));
  f->Close();
}

TEST_F(QsDialogoTest, RespostaAParceiroAutomaticoNaoEGravada) {
  for (const char* parceiro : {"Calimo", "Quastro"}) {
    QPointer<TQuastroDialogo> f = AbreConversaQuastro(parceiro);
    f->MemoDigitacao->setFocus();
    digita("ok")(f);
    tecla(Qt::Key_Enter)(f);
    EXPECT_TRUE(f->rich->toPlainText().contains("ok"));
    f->Close();
  }
  EXPECT_EQ(valor("select count(*) from conversa"), "0");
}

}  // namespace
