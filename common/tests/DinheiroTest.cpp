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

// An amount computed in double, as a fee's gross-up, at the cent once: the
// double's noise around a half cent is forgiven, what lies below the half
// stays below however close to it the fourth place comes.
TEST(Dinheiro, CalculoArredondaUmaVezAoCentavo) {
  const struct {
    double valor;
    const char* esperado;
  } casos[] = {
      {1.24 * 100 / 96.5, "1,28"},      // 1,284974...: at four places 1,2850 and 1,29
      {5.10 * 100 / 96.5, "5,28"},      // 5,284974...
      {0.82 * 100 / 80, "1,03"},        // 1,025, its double 1,02499...
      {1.005, "1,01"},
      {1.00499, "1,00"},
      {-1.005, "-1,01"},
      {123456789.125, "123.456.789,13"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    EXPECT_EQ(TextoDinheiro(DinheiroDoCalculo(c.valor)), QString::fromUtf8(c.esperado));
  }
  EXPECT_EQ(TextoDinheiro(DinheiroDoCalculo(std::numeric_limits<double>::quiet_NaN())), "0,00");
}

}  // namespace
