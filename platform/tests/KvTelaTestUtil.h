#pragma once
// Helpers of the screen tests: keys as the user types them and a form made active.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "platform/KvTimer.h"
#include "platform/gui/KvForm.h"

namespace kvtelateste {

inline void teclaEm(QWidget* w, int tecla, const QString& texto = QString(), Qt::KeyboardModifiers m = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, tecla, m, texto);
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, tecla, m, texto);
  QCoreApplication::sendEvent(w, &release);
}

inline void digitaEm(QWidget* w, const QString& texto) {
  for (QChar c : texto) teclaEm(w, c.toUpper().unicode(), QString(c));
}

// Shows the form and waits until it is the active window.
inline void ativa(TForm& f) {
  f.Show();
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(kv::AguardaAte([&] { return f.isActiveWindow(); }, 2000));
}

}  // namespace kvtelateste
