// Decimals compared on their places: sums and differences computed in double
// that the database would store as equal compare as equal.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/core/CasasDecimais.h"

namespace {

TEST(CasasDecimais, ComparaNasCasasDoValor) {
  const struct {
    double a, b;
    int casas, esperado;
  } casos[] = {
      {0.1 + 0.2, 0.3, CasasQuantidade, 0},      // 0,30000000000000004
      {0.3, 0.1 * 3, CasasQuantidade, 0},        // a balance that covers the items
      {0.1 + 0.2 - 0.3, 0, CasasQuantidade, 0},  // 5,55e-17 is nothing
      {0.3 - 0.1 - 0.2, 0, CasasQuantidade, 0},  // nor is -2,78e-17
      {0.2999, 0.3, CasasQuantidade, -1},        // the last place counts
      {0.30001, 0.3, CasasQuantidade, 0},        // beyond it does not
      {100 - 40 - (17.3 + 33.3 + 9.4), 0, CasasPercentual, 0},
      {1.006, 1.0, CasasDinheiro, 1},
      {-0.004, 0, CasasDinheiro, 0},
      {-0.005, 0, CasasDinheiro, -1},  // half a cent away from zero
      {123456789.125, 123456789.12, CasasDinheiro, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.a << " x " << c.b << " em " << c.casas);
    EXPECT_EQ(ComparaNasCasas(c.a, c.b, c.casas), c.esperado);
    EXPECT_EQ(ComparaNasCasas(c.b, c.a, c.casas), -c.esperado);
  }
  // Not finite: as it stands.
  EXPECT_EQ(ComparaNasCasas(std::numeric_limits<double>::infinity(), 1e300, CasasQuantidade), 1);
}

TEST(CasasDecimais, InteirosDeUmaSomaNasCasas) {
  EXPECT_EQ(std::trunc(NasCasas(0.3 + 2.3 + 0.4, CasasQuantidade)), 3);  // 2,9999999999999996
  EXPECT_EQ(std::trunc(NasCasas(3.3 / 1.1, CasasQuantidade)), 3);
  EXPECT_EQ(std::trunc(NasCasas(2.99994, CasasQuantidade)), 2);
  EXPECT_EQ(std::trunc(NasCasas(-2.9999999999999996, CasasQuantidade)), -3);
}

}  // namespace
