// Test main: headless Qt (offscreen) unless a platform was chosen, the application
// object the code under test expects, a dialog script's leftovers failing the
// running test, then GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>
#ifdef KV_TEST_GUI
#include <QApplication>

#include "platform/KvRelatorioFonte.h"
using KvTestApp = QApplication;
#else
#include <QCoreApplication>
using KvTestApp = QCoreApplication;
#endif

#include "platform/KvDialogo.h"
#include "platform/KvTempoLimite.h"
#include "tests/support/KvEsperaTeste.h"

int main(int argc, char** argv) {
  // gtest_discover_tests lists the cases without the test environment, so the
  // offscreen platform is set here too.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  KvTestApp app(argc, argv);
#ifdef KV_TEST_GUI
  // As the program's start does.
  kv::rel::SubstituiFontesPassoFixo();
#endif
  kv::teste::defineRelatorFalhasRoteiro(
      [](const QString& falha) { ADD_FAILURE() << "roteiro de diálogos: " << falha.toStdString(); });
  // The program's exchanges with the peers of the test's own process wait as long
  // as the test does; a test that wants a short limit sets its own.
  kv::teste::defineTempoLimitePadrao(kvtest::esperaMs());
  return RUN_ALL_TESTS();
}
