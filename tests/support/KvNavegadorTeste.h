#pragma once
// What the tests of the embedded browser share: the engine started without its
// sandbox (tests run as root) and without a GPU, the waits, and scripts run in
// the page with their answer.
//
// QtTest's QTRY macros only return from the test on a time-out, which GoogleTest
// takes for a pass: a test waits with Espera and then checks.
#include <gtest/gtest.h>

#include <QTest>
#include <QVariant>
#include <functional>

#include "platform/gui/web/KvNavegador.h"

namespace kvtest {

// Set before the engine starts (the test program's first profile).
inline const bool navegadorSemSandbox = [] {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
  return true;
}();

// Runs the event loop until the condition holds or the time runs out.
inline bool Espera(const std::function<bool()>& Condicao, int Ms = 30000) { return QTest::qWaitFor(Condicao, Ms); }

// The answer of a script run in the page (an invalid value when none came).
inline QVariant AvaliaNaPagina(KvNavegador* Navegador, const QString& Script) {
  QVariant r;
  bool pronto = false;
  Navegador->ExecutaScript(Script, [&](const QVariant& v) {
    r = v;
    pronto = true;
  });
  EXPECT_TRUE(Espera([&] { return pronto; }, 10000)) << Script.toStdString();
  return r;
}

}  // namespace kvtest
