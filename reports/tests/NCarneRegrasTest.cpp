// The designer's pointer rules: the resize edge, narrowing that stops 3 pixels
// from the pointer, widening at the edge, moves kept on the work area, and the
// typed paper measures.
#include <gtest/gtest.h>

#include "reports/NCarneRegras.h"

using namespace ncarne;

TEST(NCarneRegras, LarguraSegueOPonteiroAteTresPixels) {
  const struct {
    int largura, x, esperada;
  } casos[] = {
      {100, 97, 100},   // on the edge: resize mode, nothing changes yet
      {100, 98, 100},   // between edge-3 and edge-1: stays
      {100, 96, 99},    // the pointer left the edge: narrows to pointer + 3
      {100, 40, 43},    // a fast move narrows at once to pointer + 3
      {100, 99, 101},   // at edge - 1 it widens
      {100, 150, 152},  // beyond the edge it widens to the pointer
      {100, -20, 4},    // never below 4 pixels, so the edge can be grabbed again
  };
  for (const auto& c : casos) EXPECT_EQ(LarguraArrastada(c.largura, c.x), c.esperada) << c.largura << " " << c.x;
  EXPECT_TRUE(NaBordaDireita(97, 100));
  EXPECT_FALSE(NaBordaDireita(96, 100));
}

TEST(NCarneRegras, MovimentoMantemOPontoPegoEFicaNaArea) {
  // The grab point (10, 5) stays under the pointer.
  EXPECT_EQ(PosicaoArrastada({14, 38, 339}, 40, 25, 10, 5, 800, 400), (PosicaoCampo{44, 58, 339}));
  // Dragged past the top-left or bottom-right, the label stays reachable.
  EXPECT_EQ(PosicaoArrastada({14, 38, 339}, -100, -100, 10, 5, 800, 400), (PosicaoCampo{0, 0, 339}));
  EXPECT_EQ(PosicaoArrastada({14, 38, 339}, 2000, 900, 10, 5, 800, 400), (PosicaoCampo{792, 392, 339}));
  // The work area's bottom edge shrinks to the pointer, not below its labels.
  EXPECT_EQ(AlturaArrastada(400, 398, 50), 400);
  EXPECT_EQ(AlturaArrastada(400, 300, 50), 302);
  EXPECT_EQ(AlturaArrastada(400, 10, 50), 50);
}

TEST(NCarneRegras, MedidasDoPapelDigitadas) {
  EXPECT_DOUBLE_EQ(LeMedidaPapel("Ana", "Altura (mm)", "297,5", 4).Valor, 297.5);
  EXPECT_TRUE(LeMedidaPapel("Ana", "Largura (mm)", " 213 ", 0).Valida);
  EXPECT_EQ(LeMedidaPapel("Ana", "Largura (mm)", "", 0).Recusa.left(24), QStringLiteral("Ana, o campo [Largura (m"));
  EXPECT_FALSE(LeMedidaPapel("Ana", "Largura (mm)", "21,5", 0).Valida);
  EXPECT_EQ(LeMedidaPapel("Ana", "Altura (mm)", "0", 4).Recusa,
            QStringLiteral("Ana, o campo [Altura (mm)] deve ser maior que zero !!!"));
  EXPECT_EQ(TextoMedida(450), QStringLiteral("450"));
  EXPECT_EQ(TextoMedida(297.5), QStringLiteral("297,5"));
}
