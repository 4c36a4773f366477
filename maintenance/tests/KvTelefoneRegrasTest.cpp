// Where the support window puts the contacts picture and its two buttons.
#include <gtest/gtest.h>

#include "maintenance/KvTelefoneRegras.h"

TEST(KvTelefoneRegras, FiguraBotoesEJanela) {
  const auto g = kv::telefone::GeometriaDoTelefone(QSize(300, 120), QSize(40, 30), QSize(50, 30));
  EXPECT_EQ(g.Painel, QSize(330, 170));
  EXPECT_EQ(g.Figura, QPoint(10, 10));
  EXPECT_EQ(g.Atualizar, QPoint(10, 130));
  EXPECT_EQ(g.Saida, QPoint(330 - 50 - 10, 130));
  EXPECT_EQ(g.Janela, QSize(350, 200));
}
