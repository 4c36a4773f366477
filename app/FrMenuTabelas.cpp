#include "app/FrMenuTabelas.h"

#include "app/FrMenuModulos.h"
#include "app/FrMenuModulosRegras.h"
#include "app/Menu.h"
#include "app/TabEmp.h"

TFrameMenuTabelas::TFrameMenuTabelas(QWidget* owner) : TFrameTransparent(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("FrameMenuTabelas"));
  setVisible(false);
}

void TFrameMenuTabelas::MontaMenu() { MontaFrameModulo(this, QStringLiteral("Tabelas"), BotoesMenuTabelas()); }

void InstalaMenuTabelas() {
  TMenuPrincipal::DefineFrameModulo(QStringLiteral("Tabelas"), [](QWidget* Principal) {
    auto* f = new TFrameMenuTabelas(Principal);
    f->MontaMenu();
    return f;
  });
  DefineAberturaMenu(QStringLiteral("Empresa"), [] {
    const AmpulhetaMenu ampulheta;
    AbreTabelaEmpresa();
  });
  InstalaTabelasMenu(TabelasMenuTabelas());
}
