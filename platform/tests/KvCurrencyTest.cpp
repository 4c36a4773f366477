#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
}

}  // namespace
