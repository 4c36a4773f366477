#pragma once
// The money type of the class library: a signed 64-bit fixed-point number with four
// decimal places (the value times 10000, kept as an integer). A double becomes money
// implicitly, rounded to the fourth place (half away from zero), so prices and
// amounts read as numbers are assigned as they are; money becomes a double only when
// asked (double(Valor)), so an expression that mixes money and a quantity or rate is
// written as such and rounded where it becomes money again. Sums, differences and
// comparisons of money are exact on the integer. A value the type cannot hold
// (beyond about 922 trillion, infinite or not a number) becomes 0.
#include <cmath>
#include <compare>
#include <cstdint>

class Currency {
public:
  constexpr Currency() = default;
  Currency(double valor) : bruto_(arredonda(valor)) {}

  explicit operator double() const { return static_cast<double>(bruto_) / 10000.0; }

  // The stored integer (the value times 10000) and a value made from one.
  constexpr int64_t bruto() const { return bruto_; }
  static constexpr Currency deBruto(int64_t bruto) {
    Currency c;
    c.bruto_ = bruto;
    return c;
  }

  // A sum or difference the type cannot hold is 0, as a value beyond it is.
  friend constexpr Currency operator+(Currency a, Currency b) {
    int64_t r = 0;
    return __builtin_add_overflow(a.bruto_, b.bruto_, &r) ? Currency() : deBruto(r);
  }
  friend constexpr Currency operator-(Currency a, Currency b) {
    int64_t r = 0;
    return __builtin_sub_overflow(a.bruto_, b.bruto_, &r) ? Currency() : deBruto(r);
  }
  constexpr Currency operator-() const { return Currency() - *this; }
  constexpr Currency& operator+=(Currency b) { return *this = *this + b; }
  constexpr Currency& operator-=(Currency b) { return *this = *this - b; }
  friend constexpr bool operator==(Currency a, Currency b) { return a.bruto_ == b.bruto_; }
  friend constexpr std::strong_ordering operator<=>(Currency a, Currency b) { return a.bruto_ <=> b.bruto_; }

private:
  static int64_t arredonda(double valor) {
    const double x = valor * 10000.0;
    // Rounding outside [-2^63, 2^63) has no defined result; NaN fails both comparisons.
    if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0)) return 0;
    return static_cast<int64_t>(std::llround(x));
  }

  int64_t bruto_ = 0;
};
