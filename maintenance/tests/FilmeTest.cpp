// The picture viewer: the window's size by the picture and the screen, and the
// window itself, which shows the picture, stays when the mouse moves over it and
// frees itself when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include "maintenance/FilmeRegras.h"
#include "maintenance/gui/Filme.h"

namespace {

TEST(FilmeRegras, TamanhoDaJanelaPelaFotoEPelaTela) {
  struct Caso {
    int fl, fa;
    int l, a;
    bool rh, rv;
  } casos[] = {
      {300, 200, 380, 280, false, false},    // a small picture: its size plus 80
      {2000, 500, 1286, 580, true, false},   // wider than the screen: 80 less, scrolling
      {500, 1000, 580, 688, false, true},    // higher than the screen
      {1286, 688, 1366, 768, false, false},  // exactly the screen less 80 does not scroll
      {1287, 689, 1286, 688, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.fl) + "x" + std::to_string(c.fa));
    const kv::filme::JanelaFoto j = kv::filme::TamanhoJanelaFoto(c.fl, c.fa, 1366, 768);
    EXPECT_EQ(j.Largura, c.l);
    EXPECT_EQ(j.Altura, c.a);
    EXPECT_EQ(j.RolaHorizontal, c.rh);
    EXPECT_EQ(j.RolaVertical, c.rv);
  }
}

TEST(Filme, FotoMaiorQueATelaRolaEFicaComOMouse) {
  QImage foto(Screen->Width() + 400, 100, QImage::Format_RGB32);
  foto.fill(Qt::darkGreen);
  MostraFotoAmpliada(foto, QStringLiteral("Arroz Tipo 1"));
  QPointer<TMktFilme> f;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<TMktFilme*>(w); m && m->isVisible()) f = m;
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Arroz Tipo 1"));
  EXPECT_EQ(f->width(), Screen->Width() - 80);
  EXPECT_EQ(f->height(), 180);
  EXPECT_TRUE(f->PnFoto->isVisible());
  EXPECT_FALSE(f->PnFilme->isVisible());
  EXPECT_EQ(f->ImFoto->pixmap().size(), foto.size());
  QCoreApplication::processEvents();
  EXPECT_TRUE(f->RolagemFoto->horizontalScrollBar()->maximum() > 0) << "the rest of the picture scrolls";
  // Moving the mouse over the picture leaves it open.
  QMouseEvent mov(QEvent::MouseMove, QPointF(10, 10), f->mapToGlobal(QPointF(10, 10)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
  QApplication::sendEvent(f->ImFoto, &mov);
  QCoreApplication::processEvents();
  ASSERT_TRUE(f && f->isVisible());
  f->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull()) << "closing frees the window";
}

}  // namespace
