// Test main: headless Qt (offscreen) unless a platform was chosen, the application
// object the code under test expects, a dialog script's leftovers failing the
// running test, a number handed to a text reader in another form than the
// program's failing it too, then GoogleTest.
#include <cxxabi.h>
#include <execinfo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#ifdef KV_TEST_GUI
#include <QApplication>

#include "platform/KvRelatorioFonte.h"
#include "platform/gui/KvEstilo.h"
using KvTestApp = QApplication;
#else
#include <QCoreApplication>
using KvTestApp = QCoreApplication;
#endif

#include "platform/KvDialogo.h"
#include "platform/KvTempoLimite.h"
#include "platform/KvVigiaNumeros.h"
#include "tests/support/KvEsperaTeste.h"

namespace {

// The calls that led here from the test's body, one a line, their names
// demangled (the test programs export their symbols for it).
std::string pilhaDeChamadas() {
  void* enderecos[40];
  const int n = backtrace(enderecos, 40);
  std::unique_ptr<char*, decltype(&std::free)> nomes(backtrace_symbols(enderecos, n), &std::free);
  std::string r;
  // The first two are this function and the watch.
  for (int i = 2; nomes && i < n; ++i) {
    std::string linha = nomes.get()[i];
    const auto abre = linha.find('('), mais = linha.find('+', abre);
    if (abre != std::string::npos && mais != std::string::npos && mais > abre + 1) {
      int estado = 0;
      std::unique_ptr<char, decltype(&std::free)> nome(
          abi::__cxa_demangle(linha.substr(abre + 1, mais - abre - 1).c_str(), nullptr, nullptr, &estado), &std::free);
      if (estado == 0 && nome) linha = nome.get();
    }
    if (linha.find("testing::") != std::string::npos) break;  // the test framework from here on
    r += "  " + linha + "\n";
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  // gtest_discover_tests lists the cases without the test environment, so the
  // offscreen platform is set here too.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  KvTestApp app(argc, argv);
#ifdef KV_TEST_GUI
  // As the program's start does.
  kv::rel::SubstituiFontesPassoFixo();
  kv::InstalaEstiloDoPrograma();
#endif
  kv::teste::defineRelatorFalhasRoteiro(
      [](const QString& falha) { ADD_FAILURE() << "roteiro de diálogos: " << falha.toStdString(); });
  // A routine that hands the text readers a number with a "." that cannot mark
  // thousands ("0.5") wrote it in another form than theirs: they would read it
  // as another number.
  kv::teste::defineVigiaNumeros([](const char* leitor, const QString& texto) {
    ADD_FAILURE() << leitor << "(\"" << texto.toStdString()
                  << "\"): um número escrito com um ponto que não separa milhares chegou a um leitor de texto; "
                     "quem o chamou:\n"
                  << pilhaDeChamadas();
  });
  // The program's exchanges with the peers of the test's own process wait as long
  // as the test does; a test that wants a short limit sets its own.
  kv::teste::defineTempoLimitePadrao(kvtest::esperaMs());
  return RUN_ALL_TESTS();
}
