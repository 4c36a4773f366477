// The glass measurements: the rounding steps with their exceptions, the rule read
// from the product, the charged height band and the areas cut and charged.
#include <gtest/gtest.h>

#include "platform/KvCurrency.h"
#include "pos/CxGeralVidracariaRegras.h"

namespace {

TEST(CxGeralVidracariaRegras, Arredondamentos) {
  struct Caso {
    double medida, cem, cinquenta;
  };
  const Caso casos[] = {
      {1.23, 1.3, 1.25},  {2.05, 2.1, 2.05},  {1.95, 2.0, 1.95}, {2.1, 2.1, 2.1},     {0.005, 0.005, 0.005},
      {2.51, 2.6, 2.55},  {1.07, 1.1, 1.1},   {1.01, 1.1, 1.05}, {1.05, 1.1, 1.05},   {1.005, 1.005, 1.005},
      {0.1, 0.1, 0.1},    {0.47, 0.5, 0.5},   {1.96, 2.0, 2.0},  {0.951, 1.0, 1.0},   {3.0, 3.0, 3.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.medida);
    EXPECT_EQ(Arredonda100(c.medida), c.cem);  // exact: worked in thousandths
    EXPECT_EQ(Arredonda50(c.medida), c.cinquenta);
  }
}

TEST(CxGeralVidracariaRegras, RegraFaixaEAreas) {
  EXPECT_EQ(RegraDoVidro("10"), RegraVidro::Dez);
  EXPECT_EQ(RegraDoVidro(" 5"), RegraVidro::Cinco);
  for (const char* t : {"", "x", "5.5", "010"}) EXPECT_EQ(RegraDoVidro(t), RegraVidro::Nenhuma) << t;

  EXPECT_EQ(AlturaCobradaVidro(1.91), 1.91);
  EXPECT_EQ(AlturaCobradaVidro(1.911), 2.2);
  EXPECT_EQ(AlturaCobradaVidro(2.2), 2.2);
  EXPECT_EQ(AlturaCobradaVidro(2.3), 2.3);

  struct Caso {
    RegraVidro regra;
    double altura, largura, pecas, cortar, cobrar;
  };
  const Caso casos[] = {
      {RegraVidro::Nenhuma, 1.95, 1.00, 1, 1.95, 2.2},
      {RegraVidro::Nenhuma, 2.30, 1.00, 1, 2.3, 2.3},
      {RegraVidro::Dez, 1.23, 0.47, 2, 1.1562, 1.3},
      {RegraVidro::Cinco, 1.00, 0.51, 1, 0.51, 0.55},
      {RegraVidro::Dez, 1.00, 2.1, 1, 2.1, 2.1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.altura);
    const auto a = AreaDoVidro(c.regra, c.altura, c.largura, c.pecas);
    EXPECT_NEAR(a.Cortar, c.cortar, 1e-9);
    EXPECT_NEAR(a.Cobrar, c.cobrar, 1e-9);
  }
}

// The line's total is the charged area times the price per square metre at the
// cent, half a cent up: areas and prices of two decimals whose product in double
// falls just under the half cent.
TEST(CxGeralVidracariaRegras, TotalDaLinhaArredondaOMeioCentavo) {
  struct Caso {
    double altura, largura, pecas, unitario, total;
  };
  const Caso casos[] = {
      {0.3, 0.7, 1, 22.5, 4.73}, {0.3, 0.3, 1, 10.5, 0.95}, {0.3, 0.35, 1, 15, 1.58},
      {0.3, 0.3, 1, 7.5, 0.68},  {0.5, 0.7, 1, 12.5, 4.38}, {1.0, 1.0, 3, 9.99, 29.97},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.altura << " x " << c.largura << " x " << c.unitario);
    LinhaVidro l;
    l.Altura = c.altura;
    l.Largura = c.largura;
    l.Qtde = c.pecas;
    l.Unitario = c.unitario;
    CalculaLinhaVidro(l, RegraVidro::Nenhuma);
    EXPECT_EQ(Currency(l.Total).bruto(), Currency(c.total).bruto());
  }
}

// Products just over the half cent's threshold at the money's fourth decimal but
// under the half cent itself stay down (0,1504 m² at R$ 99,90 is 15,02496), and
// a rounding rule's charged measures, pieces and a price of four decimals are
// priced exactly alike.
TEST(CxGeralVidracariaRegras, TotalDaLinhaNaoSobeAbaixoDoMeioCentavo) {
  struct Caso {
    RegraVidro regra;
    double altura, largura, pecas, unitario, total;
  };
  const Caso casos[] = {
      {RegraVidro::Nenhuma, 0.32, 0.47, 1, 99.9, 15.02},   {RegraVidro::Nenhuma, 0.33, 0.51, 1, 45.9, 7.72},
      {RegraVidro::Nenhuma, 0.32, 1.17, 1, 45.9, 17.18},   {RegraVidro::Nenhuma, 0.31, 1.13, 1, 99.9, 34.99},
      {RegraVidro::Dez, 0.25, 0.41, 2, 99.9, 29.97},       {RegraVidro::Nenhuma, 1.0, 1.0, 1, 10.0049, 10.00},
      {RegraVidro::Nenhuma, 1.0, 1.0, 1, 10.005, 10.01},   {RegraVidro::Nenhuma, 1.95, 1.0, 1, 10, 22.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.altura << " x " << c.largura << " x " << c.pecas << " x " << c.unitario);
    LinhaVidro l;
    l.Altura = c.altura;
    l.Largura = c.largura;
    l.Qtde = c.pecas;
    l.Unitario = c.unitario;
    CalculaLinhaVidro(l, c.regra);
    EXPECT_EQ(Currency(l.Total).bruto(), Currency(c.total).bruto());
  }
}

}  // namespace
