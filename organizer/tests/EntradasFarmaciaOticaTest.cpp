// The pharmacy and optical entry points as the tills and the payment call them:
// nothing shown, nothing left open, nothing written; the price import is an empty
// modal window closed by its close box.
#include <gtest/gtest.h>

#include <QApplication>

#include "organizer/gui/RelImportarFarmacia.h"
#include "organizer/gui/Virir.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/EntradasFarmaciaOtica.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

using namespace kv::teste;

int janelasAbertas() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) ++n;
  return n;
}

TEST(EntradasFarmaciaOtica, ChamadasNaoMostramNemDeixamNada) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  InstalaEntradasFarmaciaOtica();
  const int antes = janelasAbertas();
  for (const char* op : {"ABRIR", "CANCELAR", "CONFIRMAR", "VINCULADO"}) ExecutaOperacaoFarmacia(op, "VN-1");
  // The optical button pressed twice: nothing opens either time.
  for (int i = 0; i < 2; ++i) {
    EntradasDeFarmaciaOtica().Otica();
    EXPECT_EQ(janelasAbertas(), antes);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<TCadOtica*>(w)) << "freed on close";
  }
  p.roteiro.janela(comoJanela<TRelImportFarmacia>([](TRelImportFarmacia* j) {
    EXPECT_EQ(QApplication::activeModalWidget(), j);
    EXPECT_EQ(j->windowTitle(), "RelImportarFarmacia");
    j->close();
  }));
  EntradasDeFarmaciaOtica().ImportacaoFarmacia(nullptr);
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  DefineEntradasFarmaciaOtica({});
}

}  // namespace
