#pragma once

#include <string>

namespace convert {

// A decimal number 0.d1d2d3... x 10^exponent. `digits` has no leading or trailing zeros and is
// empty for zero, so `exponent` is the count of digits before the decimal point.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;

  bool IsZero() const { return digits.empty(); }
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

// The exact decimal expansion of a finite double.
Decimal ExactDecimal(double value);

// The shortest decimal that reads back as the same double.
Decimal ShortestDecimal(double value);

// Keeps the first `keep` digits, a remainder of one half or more rounding the magnitude up
// (half away from zero). `keep` may be zero or negative: the value then rounds to a power of ten
// or to zero.
Decimal RoundDigits(Decimal d, int keep);

inline Decimal RoundSignificant(Decimal d, int significant) {
  return RoundDigits(std::move(d), significant);
}
inline Decimal RoundFraction(Decimal d, int fractionDigits) {
  const int keep = d.exponent + fractionDigits;
  return RoundDigits(std::move(d), keep);
}

}  // namespace convert
