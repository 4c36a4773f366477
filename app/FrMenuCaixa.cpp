#include "app/FrMenuCaixa.h"

#include "app/FrMenuBotoesRegras.h"
#include "app/core/FrmVariaveis.h"

TFrameMenuCaixa::TFrameMenuCaixa(QWidget* owner) : TFrameTransparent(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("FrameMenuCaixa"));
  setVisible(false);
}

void TFrameMenuCaixa::MontaMenu() {
  PreparaBotoesMenu(this, BotoesMenuCaixa(), 100, QStringLiteral("80"));
  adjustSize();
  move(LarguraMenu + 30, 80);
  setVisible(true);
}
