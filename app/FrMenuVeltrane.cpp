#include "app/FrMenuVeltrane.h"

#include "app/FrMenuModulos.h"
#include "app/FrMenuModulosRegras.h"
#include "app/Menu.h"

TFrameMenuVeltrane::TFrameMenuVeltrane(QWidget* owner) : TFrameTransparent(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("FrameMenuVeltrane"));
  setVisible(false);
}

void TFrameMenuVeltrane::MontaMenu() {
  MontaFrameModulo(this, QStringLiteral("Financeiro"), BotoesMenuVeltrane());
}

void InstalaMenuVeltrane() {
  TMenuPrincipal::DefineFrameModulo(QStringLiteral("Financeiro"), [](QWidget* Principal) {
    auto* f = new TFrameMenuVeltrane(Principal);
    f->MontaMenu();
    return f;
  });
  InstalaTabelasMenu(TabelasMenuVeltrane());
}
