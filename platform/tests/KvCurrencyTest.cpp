#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/KvCurrency.h"

namespace {

// Amounts round to four places, half away from zero; a value the 64-bit fixed point
// cannot hold is 0, never a wrapped or negative number.
TEST(KvCurrency, ArredondaEZeraOQueNaoCabe) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double valor;
    int64_t bruto;
  } casos[] = {
      {10.123456, 101235},
      {-2.50005, -25001},
      {0.00005, 1},
      {900000000000000.0, 9000000000000000000},
      {-900000000000000.0, -9000000000000000000},
      {922337203685478.0, 0},
      {-922337203685478.0, 0},
      {1e308, 0},
      {-1e308, 0},
      {123456789012345678901234567890.0, 0},
      {std::nan(""), 0},
      {inf, 0},
      {-inf, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    EXPECT_EQ(Currency(c.valor).bruto(), c.bruto);
  }
  // What the sum of two held amounts overflows to is 0 as well.
  Currency grande = 900000000000000.0;
  grande = grande + grande;
  EXPECT_EQ(grande.bruto(), 0);
  EXPECT_EQ((Currency::deBruto(INT64_MIN + 1) - Currency(1)).bruto(), 0);
}

// Money sums and compares on its integer: 0,10 + 0,20 is 0,30 exactly (in double
// it is not), and a hundred sums of 0,01 make 1,00. A double becomes money by
// itself; money becomes a double only when asked.
TEST(KvCurrency, SomaExataEConversaoPedida) {
  static_assert(std::is_convertible_v<double, Currency>);
  static_assert(!std::is_convertible_v<Currency, double>);
  EXPECT_NE(0.1 + 0.2, 0.3);
  EXPECT_EQ(Currency(0.1) + Currency(0.2), Currency(0.3));
  Currency soma;
  double somaDouble = 0;
  for (int i = 0; i < 100; ++i) {
    soma += 0.01;
    somaDouble += 0.01;
  }
  EXPECT_NE(somaDouble, 1.0);
  EXPECT_EQ(soma, Currency(1));
  EXPECT_EQ((Currency(7.99) - Currency(50)).bruto(), -420100);
  EXPECT_EQ(-Currency(2.5), Currency(-2.5));
  EXPECT_TRUE(Currency(0.0001) > 0);
  EXPECT_TRUE(Currency(1.005) < 1.01);
  EXPECT_EQ(double(Currency(1234.5678)), 1234.5678);
}

}  // namespace
