#include "money/exact_scale.h"

#include <bit>
#include <cmath>

namespace money {
namespace {

int BitLength(Uint128 x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

}  // namespace

std::optional<std::int64_t> ScaleExactly(double x, Uint128 p, Uint128 q, Rounding rounding,
                                         std::int64_t limit) noexcept {
  if (!std::isfinite(x)) return std::nullopt;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(x), &exponent);
  if (fraction == 0) return 0;
  // |x| = m × 2^e with m a whole odd number below 2^53: exact for every finite double.
  auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int e = exponent - 53;
  const int trailing = std::countr_zero(m);
  m >>= trailing;
  e += trailing;

  const Uint128 n = Uint128{m} * p;
  const Uint128 bound = static_cast<Uint128>(limit) * q;
  Uint128 numerator = n;
  Uint128 denominator = q;
  if (e > 0) {
    // n × 2^e >= limit × q: the exact value, and so its rounding, reaches the limit.
    if (e >= 127) return std::nullopt;
    const Uint128 unit = Uint128{1} << e;
    const Uint128 least = (bound >> e) + ((bound & (unit - 1)) != 0 ? 1 : 0);
    if (n >= least) return std::nullopt;
    numerator = n << e;
  } else if (e < 0) {
    if (BitLength(q) - e > 126) {
      // The denominator would not fit; n < 2^125 makes the value less than half a unit.
      const std::int64_t units = rounding == Rounding::kAwayFromZero ? 1 : 0;
      return std::signbit(x) ? -units : units;
    }
    denominator = q << -e;
  }
  Uint128 units = numerator / denominator;
  const Uint128 remainder = numerator % denominator;
  const bool up =
      rounding == Rounding::kAwayFromZero ? remainder != 0 : 2 * remainder >= denominator;
  if (up) ++units;
  if (units >= static_cast<Uint128>(limit)) return std::nullopt;
  const auto magnitude = static_cast<std::int64_t>(units);
  return std::signbit(x) ? -magnitude : magnitude;
}

}  // namespace money
