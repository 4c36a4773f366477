#include "app/FrMenuGourmet.h"

#include "app/FrMenuModulos.h"
#include "app/FrMenuModulosRegras.h"

#include "platform/gui/KvControles.h"
#include "platform/gui/KvImageGen.h"

TFrameMenuGourmet::TFrameMenuGourmet(QWidget* owner) : TFrameTransparent(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("FrameMenuGourmet"));
  kv::Eventos(ImMenuAtendimento)->OnClick = [this](QObject* s) { ImMenuAtendimentoClick(s); };
  setVisible(false);
}

void TFrameMenuGourmet::MontaMenu() {
  // The service button keeps its own click.
  MontaFrameModulo(this, QStringLiteral("Brisvel"), BotoesMenuGourmet(), {QStringLiteral("ImMenuAtendimento")});
}
