#include "platform/gui/KvOciosoTela.h"

#include <QEvent>
#include <QWidget>

#include "platform/KvTimer.h"

namespace kv {

namespace {

class VigiaOciosoTela : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* Objeto, QEvent* Evento) override {
    if (Evento->type() == QEvent::KeyPress || Evento->type() == QEvent::MouseMove) ReiniciaOcioso();
    return QObject::eventFilter(Objeto, Evento);
  }
};

}  // namespace

void ReiniciaOciosoNaTela(QWidget* Tela) {
  if (!Tela) return;
  auto* vigia = new VigiaOciosoTela(Tela);
  QList<QWidget*> controles = Tela->findChildren<QWidget*>();
  controles << Tela;
  for (QWidget* w : controles) {
    w->setMouseTracking(true);
    w->installEventFilter(vigia);
  }
}

}  // namespace kv
