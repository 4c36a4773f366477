#include "app/FrMenuTorpedo.h"

#include "app/FrMenuModulos.h"
#include "app/FrMenuModulosRegras.h"
#include "app/Menu.h"
#include "organizer/gui/KvTorpedo.h"

TFrameMenuTorpedo::TFrameMenuTorpedo(QWidget* owner) : TFrameTransparent(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("FrameMenuTorpedo"));
  setVisible(false);
}

void TFrameMenuTorpedo::MontaMenu() { MontaFrameModulo(this, QStringLiteral("SMS"), BotoesMenuTorpedo()); }

void InstalaMenuTorpedo() {
  TMenuPrincipal::DefineFrameModulo(QStringLiteral("SMS"), [](QWidget* Principal) {
    auto* f = new TFrameMenuTorpedo(Principal);
    f->MontaMenu();
    return f;
  });
  DefineAberturaMenu(QStringLiteral("BtAtivarSms"), [] { AbreDisparadorTorpedo(FormPrincipal()); });
  DefineAberturaMenu(QStringLiteral("BtSms"), [] { AbreListaTorpedo(FormPrincipal()); });
}
