/*
 * Drives the real notice box and the alert banner through the calls the program makes, and checks
 * what the user would see. Kind "+" adds lines to a box that does not block, "x" closes it, and
 * "ok" or "OK" waits for an answer. The box is reached through the global FrmAviso, so each test
 * starts from whatever state that global is in. A modal notice does not return until it is
 * answered, so its handler is registered with the dialogue script before the call.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/GrAviso.h"
#include "common/gui/KvAlerta.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "common/tests/TelasTeste.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"

namespace {

using namespace kv::teste;
using AvisoNaTela = TelasReais;

// Fixes the title, colours and size, so that a test varies only the text, the kind and the
// countdown.
QString aviso(const QString& texto, const QString& tipo, int tempo = 0) {
  return MostraAviso(texto, QString(), tipo, clNavy, clWhite, 16, nullptr, tempo);
}

TEST_F(AvisoNaTela, StatusLinesPileUpWithoutBlockingThenTheBoxCloses) {
  RoteiroDialogos r(true);
  aviso(QStringLiteral("Coletando dados do Usuário"), QStringLiteral("+"));
  aviso(QStringLiteral("Verificando Direitos novos"), QStringLiteral("+"));
  aviso(QStringLiteral("Fazendo carga de configuração"), QStringLiteral("+"));
  ASSERT_TRUE(FrmAviso);
  // Closing may delete the form; a QPointer then turns null instead of dangling, so the check
  // after the close accepts a box that is gone or merely hidden.
  QPointer<TFrmAviso> caixa(FrmAviso);
  EXPECT_TRUE(caixa->isVisible());
  EXPECT_FALSE(caixa->Modal());
  EXPECT_EQ(caixa->MemoMensagem->toPlainText(),
            QStringLiteral("Coletando dados do Usuário\nVerificando Direitos novos\nFazendo carga de configuração"));
  EXPECT_TRUE(FormularioAbertoNome(QStringLiteral("FrmAviso"), wsNormal, false));
  aviso(QString(), QStringLiteral("x"));
  EXPECT_FALSE(caixa && caixa->isVisible());
  EXPECT_FALSE(FormularioAbertoNome(QStringLiteral("FrmAviso"), wsNormal, false));
  EXPECT_TRUE(r.janelas().isEmpty());  // never modal
}

TEST_F(AvisoNaTela, CloseWithNoBoxOpenMakesAHiddenBoxTheNextCallUses) {
  RoteiroDialogos r(true);
  ASSERT_FALSE(FormularioAbertoNome(QStringLiteral("FrmAviso"), wsNormal, false));
  aviso(QString(), QStringLiteral("x"));
  ASSERT_TRUE(FormularioAbertoNome(QStringLiteral("FrmAviso"), wsNormal, false));
  QPointer<TFrmAviso> oculta(FrmAviso);
  ASSERT_TRUE(oculta);
  EXPECT_FALSE(oculta->isVisible());
  aviso(QStringLiteral("Gravando"), QStringLiteral("+"));
  // The same pointer shows that the hidden box was taken up again, not replaced by a second one.
  EXPECT_EQ(FrmAviso, oculta.data());
  EXPECT_TRUE(oculta->isVisible());
  EXPECT_EQ(oculta->MemoMensagem->toPlainText(), QStringLiteral("Gravando"));
  aviso(QString(), QStringLiteral("x"));
  EXPECT_FALSE(FormularioAbertoNome(QStringLiteral("FrmAviso"), wsNormal, false));
}

TEST_F(AvisoNaTela, FreshNoticeReplacesAnOpenStatusBox) {
  RoteiroDialogos r(true);
  aviso(QStringLiteral("Copiando tabelas"), QStringLiteral("+"));
  QPointer<TFrmAviso> status(FrmAviso);
  QString texto;
  bool comOk = false;
  // Runs while the call below is blocked. It copies the text and the button's state out, because
  // the form may be gone once the call returns, and its click is what ends the wait.
  r.janela(comoJanela<TFrmAviso>([&](TFrmAviso* a) {
    texto = a->MemoMensagem->toPlainText();
    comOk = a->BtOk->isVisible();
    a->BtOk->click();
  }));
  // Even an Ok click returns "NAO".
  EXPECT_EQ(aviso(QStringLiteral("Empresa cadastrada !!!"), QStringLiteral("ok")), QStringLiteral("NAO"));
  EXPECT_EQ(texto, QStringLiteral("Empresa cadastrada !!!"));
  EXPECT_TRUE(comOk);
  EXPECT_FALSE(status && status->isVisible());
  EXPECT_TRUE(r.falhas().isEmpty());
}

// The first tick shows the full 3 seconds, so a count of 3 takes four ticks: 3, 2, 1, 0. With the
// plain caption read before any tick, that makes five captions.
TEST_F(AvisoNaTela, OkCountdownShowsEachSecondAndClosesAtTheFourthTick) {
  // The ticks are driven here one by one, so that a busy machine cannot make the
  // test miss a caption.
  RoteiroDialogos r(true);
  QStringList legendas;
  bool contando = false;
  r.janela(comoJanela<TFrmAviso>([&](TFrmAviso* a) {
    contando = a->TempoResposta->Ativo();
    // The real timer is stopped first, or its own ticks would mix with those called by hand.
    a->TempoResposta->SetEnabled(false);
    legendas << a->BtOk->text();
    // The limit of ten ends the loop even if the countdown never sets a modal result.
    for (int tique = 0; tique < 10 && a->ModalResult() == 0; ++tique) {
      a->TempoRespostaTimer(a->TempoResposta);
      legendas << a->BtOk->text();
    }
  }));
  aviso(QStringLiteral("Backup concluído"), QStringLiteral("ok"), 3);
  EXPECT_TRUE(contando);
  EXPECT_EQ(legendas, (QStringList{"Ok", "Ok [ 3 seg ]", "Ok [ 2 seg ]", "Ok [ 1 seg ]", "Ok [ 0 seg ]"}));
  EXPECT_TRUE(r.falhas().isEmpty());
}

// Capital "OK" keeps the open box, so the status line stays above the final text; lowercase "ok"
// would start afresh with its own text alone.
TEST_F(AvisoNaTela, OkAfterStatusLinesBecomesModalInTheSameBox) {
  RoteiroDialogos r(true);
  aviso(QStringLiteral("Passo 1"), QStringLiteral("+"));
  QString texto;
  r.janela(comoJanela<TFrmAviso>([&](TFrmAviso* a) {
    texto = a->MemoMensagem->toPlainText();
    a->BtOk->click();
  }));
  aviso(QStringLiteral("Concluído"), QStringLiteral("OK"));
  EXPECT_EQ(texto, QStringLiteral("Passo 1\nConcluído"));
  EXPECT_TRUE(r.falhas().isEmpty());
}

TEST_F(AvisoNaTela, AlertBannerSizesToItsTextAndHides) {
  RoteiroDialogos r(true);
  MostraAlerta(QStringLiteral("Gravando Registro"));
  ASSERT_TRUE(FrmAlerta);
  EXPECT_TRUE(FrmAlerta->isVisible());
  const int curta = FrmAlerta->width();
  // The label carries a space on either side of the text, and these count in the width measured
  // below.
  EXPECT_EQ(FrmAlerta->AlertaLabel->text(), QStringLiteral(" Gravando Registro "));
  MostraAlerta(QStringLiteral("Comprimindo Arquivos de Backup do Sistema"));
  EXPECT_GT(FrmAlerta->width(), curta);
  EXPECT_EQ(FrmAlerta->width(), FrmAlerta->AlertaLabel->sizeHint().width() + 16 + 40);
  // Centred on the screen with integer division, so an odd remainder loses half a pixel.
  EXPECT_EQ(FrmAlerta->x(), (Screen->Width() - FrmAlerta->width()) / 2);
  MostraAlerta(QString());
  EXPECT_FALSE(FrmAlerta->isVisible());
  EXPECT_FALSE(FrmAlerta->PnAlerta->isVisible());

  // Shortens the timers, so that the banner's own timeout falls within the wait below.
  AceleraTimers rapido(50);
  MostraAlerta(QStringLiteral("Localizando CEP"), 5);
  EXPECT_TRUE(FrmAlerta->isVisible());
  EXPECT_TRUE(kv::AguardaAte([] { return !FrmAlerta->isVisible(); }, 2000));
  // The empty text that hides the banner is recorded as an alert too, while the hiding by timeout
  // adds no entry.
  EXPECT_EQ(r.alertas(),
            (QStringList{"Gravando Registro", "Comprimindo Arquivos de Backup do Sistema", "", "Localizando CEP"}));
}

}  // namespace
