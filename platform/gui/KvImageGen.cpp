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
  // A disabled button keeps its face whatever the mouse does.
  const QPixmap& p = (sobMouse_ && isEnabled() && !Picture2.isNull()) ? Picture2 : Picture1;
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
  if (e->type() == QEvent::EnabledChange) Atualiza();
  QLabel::changeEvent(e);
}

void TImageGen::paintEvent(QPaintEvent* e) {
  QLabel::paintEvent(e);
  if (!isEnabled() && !Picture3.isNull()) {
    // The corner is taken on the face's own size, then scaled with the face.
    const QSize face = Picture1.isNull() ? size() : Picture1.size();
    const QPoint canto = PosicaoPicture3(face, Picture3.size(), Picture3Pos);
    const double sx = face.width() > 0 ? double(width()) / face.width() : 1.0;
    const double sy = face.height() > 0 ? double(height()) / face.height() : 1.0;
    QPainter p(this);
    p.drawPixmap(QRectF(canto.x() * sx, canto.y() * sy, Picture3.width() * sx, Picture3.height() * sy), Picture3,
                 QRectF(Picture3.rect()));
  }
}

QPoint PosicaoPicture3(QSize Face, QSize Sobreposicao, TPicture3Pos Canto) {
  const int direita = Face.width() - Sobreposicao.width();
  const int baixo = Face.height() - Sobreposicao.height();
  switch (Canto) {
    case TPicture3Pos::TopRight:
      return {direita, 0};
    case TPicture3Pos::BottomLeft:
      return {0, baixo};
    case TPicture3Pos::BottomRight:
      return {direita, baixo};
    case TPicture3Pos::TopLeft:
      break;
  }
  return {0, 0};
}
