#pragma once
// A left click in the middle of a control, as the mouse would give it: press and
// release, so a disabled control takes none of it.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace kvtest {

inline void clica(QWidget* w) {
  const QPointF c(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent p(QEvent::MouseButtonPress, c, w->mapToGlobal(c), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &p);
  QMouseEvent s(QEvent::MouseButtonRelease, c, w->mapToGlobal(c), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &s);
}

}  // namespace kvtest
