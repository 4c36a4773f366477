#pragma once
// A left click in the middle of a control, as the mouse would give it: press and
// release, so a disabled control takes none of it.
#include <QApplication>
#include <QKeyEvent>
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

// A key typed on a control of the active window (press and release), with the
// events it starts handled.
inline void teclaEm(QWidget* w, int tecla, const QString& texto = {}, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  w->window()->activateWindow();
  w->setFocus();
  QKeyEvent p(QEvent::KeyPress, tecla, mod, texto);
  QApplication::sendEvent(w, &p);
  QKeyEvent s(QEvent::KeyRelease, tecla, mod, texto);
  QApplication::sendEvent(w, &s);
  QCoreApplication::processEvents();
}

}  // namespace kvtest
