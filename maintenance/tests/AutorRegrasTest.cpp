// The rules of the proverbs and credits panels: where the proverbs panel puts its
// text and button, and which credits picture a draw shows.
#include <gtest/gtest.h>

#include "maintenance/AutorRegras.h"

using namespace kv::autoria;

TEST(AutorRegras, PainelDosProverbiosSegueOTexto) {
  struct Caso {
    QSize texto;
    QSize painel;
    QPoint posTexto, botao, janela;
  };
  // Screen 1366x768, top bar 125, button 75x25.
  const Caso casos[] = {
      // A short message still gets a panel 175 pixels high.
      {{200, 20}, {300, 175}, {50, 45}, {155, 137}, {533, 359}},
      // A tall one: twice its height.
      {{400, 100}, {600, 200}, {100, 52}, {455, 162}, {383, 346}},
      // Longer than the screen: still on one line, the panel grows with it.
      {{2000, 30}, {3000, 175}, {500, 45}, {2855, 137}, {-817, 359}},
  };
  for (const Caso& c : casos) {
    const GeometriaProverbios g = GeometriaDosProverbios(c.texto, QSize(75, 25), QSize(1366, 768), 125);
    EXPECT_EQ(g.Painel, c.painel) << c.texto.width();
    EXPECT_EQ(g.Texto, c.posTexto) << c.texto.width();
    EXPECT_EQ(g.Botao, c.botao) << c.texto.width();
    EXPECT_EQ(g.Janela, c.janela) << c.texto.width();
  }
}

TEST(AutorRegras, SorteioDaFiguraDosCreditos) {
  // The first picture for 1, the third for every other draw; never the second.
  for (int s = 0; s <= 9; ++s) EXPECT_EQ(FiguraDosCreditos(s), s == 1 ? 0 : 2) << s;
  EXPECT_EQ(PainelDosCreditos(QSize(300, 80), QSize(420, 140), 170), QSize(300, 310));
  const QStringList texto = TextoDosCreditos();
  ASSERT_GE(texto.size(), 2);
  EXPECT_TRUE(texto.first().isEmpty());
}
