#pragma once
// What the tests of the item windows of the product register share: the window
// on top is the one the user works in, not blocked by another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include "tests/support/KvCorCelulaTeste.h"

namespace kvtest {

// With KV_CAPTURA_DIR set (a look at the windows on a display), the window's
// picture is saved there under the name given.
inline void captura(QWidget* j, const QString& nome) {
  const QString dir = qEnvironmentVariable("KV_CAPTURA_DIR");
  if (!dir.isEmpty()) j->grab().save(QDir(dir).filePath(nome + QStringLiteral(".png")));
}

inline void esperaAtiva(QWidget* j) {
  ASSERT_TRUE(j->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), j) << "bloqueada por outra janela";
  if (!QApplication::activeWindow()) j->activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), j);
}

}  // namespace kvtest
