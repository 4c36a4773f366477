#include "app/FrMenuGourmet.h"

#include "platform/gui/KvControles.h"
#include "platform/gui/KvImageGen.h"

TFrameMenuGourmet::TFrameMenuGourmet(QWidget* owner) : TFrameTransparent(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("FrameMenuGourmet"));
  kv::Eventos(ImMenuAtendimento)->OnClick = [this](QObject* s) { ImMenuAtendimentoClick(s); };
  setVisible(false);
}
