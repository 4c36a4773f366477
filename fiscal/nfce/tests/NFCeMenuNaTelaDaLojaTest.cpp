// The till's NFC-e management window on a shop's 1366×768 screen: the messages
// page the status query opens below the menu keeps the whole window, its replies
// and its buttons inside the screen's free area.
#include <gtest/gtest.h>

#include <QScreen>

#include "fiscal/gui/NFCeMenuGeral.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvAreaTela.h"
#include "tests/support/KvGuardaGlobal.h"

using namespace kvtest::nfce;
using namespace kv::teste;

namespace {

// The headless screen is a shop's (set before the test main creates the
// application; a platform chosen from outside stays).
const bool telaDaLoja = [] {
  return setenv("QT_QPA_PLATFORM", "offscreen:configfile=" KV_TELA_LOJA, 0) == 0;
}();

class MenuNFCeNaTelaDaLoja : public NFCe {
protected:
  void SetUp() override {
    ASSERT_TRUE(telaDaLoja);
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
    NFCe::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    DefineEmpresaLogada(QStringLiteral("LOJA"));
  }
  kvtest::GuardaEmpresa empresa_;
};

// The window and the widgets named lie inside the screen's free area.
void esperaNaTela(TNFCeMenuFuncoes* m, const char* caso) {
  const QRect area = kv::AreaLivreDaJanela(m);
  ASSERT_FALSE(area.isEmpty());
  EXPECT_TRUE(area.contains(m->geometry()))
      << caso << ": " << m->x() << "," << m->y() << " " << m->width() << "x" << m->height();
  for (QWidget* w : {static_cast<QWidget*>(m->btnSaidaMenu), static_cast<QWidget*>(m->MemoResp),
                     static_cast<QWidget*>(m->WBResposta)}) {
    if (!w->isVisible()) continue;
    const QRect r(w->mapTo(m, QPoint(0, 0)), w->size());
    EXPECT_TRUE(m->rect().contains(r)) << caso << ": " << qPrintable(w->objectName());
  }
}

TEST_F(MenuNFCeNaTelaDaLoja, MensagensDoStatusCabemNaTela) {
  p.roteiro.janela({comoJanela<TNFCeMenuFuncoes>([](TNFCeMenuFuncoes* m) { esperaNaTela(m, "menu"); }),
                    pressiona(QStringLiteral("btnStatusServ")), comoJanela<TNFCeMenuFuncoes>([](TNFCeMenuFuncoes* m) {
                      ASSERT_TRUE(m->PnGeral->isVisible());
                      EXPECT_TRUE(m->MemoResp->toPlainText().contains(QStringLiteral("<cStat>107</cStat>")));
                      esperaNaTela(m, "mensagens");
                    }),
                    pressiona(QStringLiteral("btnSaidaMenu"))});
  AbreMenuNFCe(false);
}

}  // namespace
