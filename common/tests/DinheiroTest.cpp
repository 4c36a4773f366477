// An amount times a quantity or a rate, rounded once to the cent: the half cent
// goes up whatever the double's binary value, and what lies below the half cent
// never goes up by way of a rounding at the money's fourth place.
#include <gtest/gtest.h>

#include <limits>

#include "common/core/Dinheiro.h"

namespace {

TEST(Dinheiro, VezesArredondaUmaVezAoCentavo) {
  const struct {
    double valor, fator;
    const char* esperado;
  } casos[] = {
      {10.05, 0.10, "1,01"},         // 1,005: the double product is 1,00499...
      {50.25, 0.02, "1,01"},         // 1,005
      {22.50, 0.21, "4,73"},         // 4,725: 0,21 is 0,20999... in double
      {99.90, 0.1504, "15,02"},      // 15,02496: 15,0250 at four places went to 15,03
      {45.90, 0.1683, "7,72"},       // 7,72497
      {99.90, 0.3503, "34,99"},      // 34,99497
      {3.99, 2.5, "9,98"},           // 9,975
      {155.00, 0.03 / 30, "0,16"},   // 0,155 a day
      {-50.25, 0.02, "-1,01"},       // away from zero below it too
      {-99.90, 0.1504, "-15,02"},
      {100.00, 1.0 / 3.0, "33,33"},  // a share of three
      {0.01, 0.5, "0,01"},
      {0.01, 0.49, "0,00"},
      {123456789.12, 1.0, "123.456.789,12"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.valor << " x " << c.fator);
    EXPECT_EQ(TextoDinheiro(DinheiroVezes(Currency(c.valor), c.fator)), QString::fromUtf8(c.esperado));
  }
  EXPECT_EQ(TextoDinheiro(DinheiroVezes(Currency(10.0), std::numeric_limits<double>::quiet_NaN())), "0,00");
}

}  // namespace
