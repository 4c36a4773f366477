#include "platform/gui/KvImageGen.h"

#include <QEnterEvent>
#include <QPainter>

TImageGen::TImageGen(QWidget* parent) : QLabel(parent) {
  setScaledContents(true);
  setCursor(Qt::PointingHandCursor);
}

void TImageGen::Atualiza() {
  // A button without pictures shows its caption: an empty picture would wipe it.
  if (Picture1.isNull() && Picture2.isNull()) {
    update();
    return;
  }
  const QPixmap& p = (sobMouse_ && !Picture2.isNull()) ? Picture2 : Picture1;
  setPixmap(p);
  update();
}

void TImageGen::enterEvent(QEnterEvent* e) {
  sobMouse_ = true;
  Atualiza();
  QLabel::enterEvent(e);
}

void TImageGen::leaveEvent(QEvent* e) {
  sobMouse_ = false;
  Atualiza();
  QLabel::leaveEvent(e);
}

void TImageGen::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) update();
  QLabel::changeEvent(e);
}

void TImageGen::paintEvent(QPaintEvent* e) {
  QLabel::paintEvent(e);
  if (!isEnabled() && !Picture3.isNull()) {
    QPainter p(this);
    p.drawPixmap(Picture3Pos, Picture3);
  }
}
