#include "platform/gui/KvOciosoTela.h"

#include <QVariant>
#include <QWidget>

#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"

namespace kv {

namespace {

const char* const kTelaVigiadaOcioso = "_kvVigiaOcioso";

bool atoDaPessoa(const QEvent* Evento) {
  switch (Evento->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:  // a key a shortcut takes never arrives as a key press
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return true;
    case QEvent::MouseMove:
      // Only a move the window system delivers: Qt sends moves of its own to the
      // control under a still cursor whenever something shows or hides there.
      return Evento->spontaneous();
    default:
      return false;
  }
}

}  // namespace

void ReiniciaOciosoNaTela(QWidget* Tela) {
  if (!Tela) return;
  Tela->setProperty(kTelaVigiadaOcioso, true);
  // Moves without a button reach a control only when it tracks the mouse.
  QList<QWidget*> controles = Tela->findChildren<QWidget*>();
  controles << Tela;
  for (QWidget* w : controles) w->setMouseTracking(true);
}

void ObservaOcioso(QObject* Objeto, const QEvent* Evento) {
  if (!atoDaPessoa(Evento) || !Objeto->isWidgetType()) return;
  for (const QWidget* w = static_cast<QWidget*>(Objeto); w; w = w->parentWidget())
    if (PropriedadeLigada(w, kTelaVigiadaOcioso)) {
      ReiniciaOcioso();
      return;
    }
}

}  // namespace kv
