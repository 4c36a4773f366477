#pragma once
// The money type of the class library: a signed 64-bit fixed-point number with four
// decimal places (the value times 10000, kept as an integer). It converts to and from
// double implicitly, so amounts are assigned, compared and summed as plain numbers;
// every assignment rounds to the fourth place (half away from zero). A value the type
// cannot hold (beyond about 922 trillion, infinite or not a number) becomes 0.
#include <cmath>
#include <cstdint>

class Currency {
public:
  constexpr Currency() = default;
  Currency(double valor) : bruto_(arredonda(valor)) {}

  operator double() const { return static_cast<double>(bruto_) / 10000.0; }

  // The stored integer (the value times 10000) and a value made from one.
  constexpr int64_t bruto() const { return bruto_; }
  static constexpr Currency deBruto(int64_t bruto) {
    Currency c;
    c.bruto_ = bruto;
    return c;
  }

private:
  static int64_t arredonda(double valor) {
    const double x = valor * 10000.0;
    // Rounding outside [-2^63, 2^63) has no defined result; NaN fails both comparisons.
    if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0)) return 0;
    return static_cast<int64_t>(std::llround(x));
  }

  int64_t bruto_ = 0;
};
