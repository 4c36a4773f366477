#include "app/FrMenuProducao.h"

#include "app/FrMenuModulos.h"
#include "app/FrMenuModulosRegras.h"
#include "app/Menu.h"
#include "tables/gui/Tabelas.h"

TFrameMenuProducao::TFrameMenuProducao(QWidget* owner) : TFrameTransparent(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("FrameMenuProducao"));
  setVisible(false);
}

void TFrameMenuProducao::MontaMenu() { MontaFrameModulo(this, QStringLiteral("Produção"), BotoesMenuProducao()); }

void InstalaMenuProducao() {
  TMenuPrincipal::DefineFrameModulo(QStringLiteral("Produção"), [](QWidget* Principal) {
    auto* f = new TFrameMenuProducao(Principal);
    f->MontaMenu();
    return f;
  });
  // The kits of production, and the restaurant's kits and recipes (its menu is
  // made by the main form).
  DefineAberturaMenu(QStringLiteral("ImMenuKitPrima"), [] {
    const AmpulhetaMenu ampulheta;
    (new TTabelasAdmin())->EditarKitPrima(QStringLiteral("Produção"));
  });
  DefineAberturaMenu(QStringLiteral("ImMenuKitProcesso"), [] {
    const AmpulhetaMenu ampulheta;
    (new TTabelasAdmin())->EditarKitProcesso();
  });
  DefineAberturaMenu(QStringLiteral("ImMenuKitGourmet"), [] {
    const AmpulhetaMenu ampulheta;
    (new TTabelasAdmin())->EditarKit(QStringLiteral("Durudud"));
  });
  DefineAberturaMenu(QStringLiteral("ImMenuReceita"), [] {
    const AmpulhetaMenu ampulheta;
    (new TTabelasAdmin())->EditarKitPrima(QStringLiteral("Durudud"));
  });
}
