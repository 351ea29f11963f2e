#include "money/fee_at_rate.h"

#include <algorithm>
#include <cmath>

#include "money/exact_scale.h"

namespace money {

std::optional<Dm> FeeAtRate(double fullFee, Rate rate, MinorRounding rounding,
                            std::int64_t minimumPfennig) noexcept {
  if (!(fullFee >= 0) || !std::isfinite(fullFee) || std::trunc(fullFee) != fullFee) {
    return std::nullopt;
  }
  const auto numerator = static_cast<Uint128>(rate.numerator);
  const auto denominator = static_cast<Uint128>(rate.denominator);
  std::optional<std::int64_t> pfennig;
  if (rounding == MinorRounding::kUpToTen) {
    // Counted in tens of Pfennig, so that rounding up happens once, on the exact product.
    const auto tens = ScaleExactly(fullFee, numerator * 10, denominator, Rounding::kAwayFromZero,
                                   kLimitPfennig / 10);
    if (tens) pfennig = *tens * 10;
  } else {
    pfennig = ScaleExactly(fullFee, numerator * 100, denominator, Rounding::kHalfAwayFromZero,
                           kLimitPfennig);
  }
  if (!pfennig) return std::nullopt;
  return Dm::FromMinor(std::max(*pfennig, minimumPfennig));
}

std::optional<std::int64_t> FeeAtRateMinor(std::int64_t fullMinor, Rate rate,
                                           MinorRounding rounding,
                                           std::int64_t minimumMinor) noexcept {
  if (fullMinor < 0 || fullMinor >= kLimitPfennig || rate.numerator <= 0 || rate.denominator <= 0) {
    return std::nullopt;
  }
  // Below 10^17 × 10^18: the product fits 128 bits with room to spare.
  const Uint128 product = static_cast<Uint128>(fullMinor) * static_cast<Uint128>(rate.numerator);
  const auto denominator = static_cast<Uint128>(rate.denominator);
  Uint128 minor = 0;
  if (rounding == MinorRounding::kUpToTen) {
    // Counted in tens of minor units, so that rounding up happens once, on the exact product.
    const Uint128 tens = denominator * 10;
    minor = (product / tens + (product % tens != 0 ? 1 : 0)) * 10;
  } else {
    minor = product / denominator;
    if (2 * (product % denominator) >= denominator) ++minor;
  }
  if (minor >= static_cast<Uint128>(kLimitPfennig)) return std::nullopt;
  return std::max(static_cast<std::int64_t>(minor), minimumMinor);
}

std::int64_t ReducedByPercent(std::int64_t minor, int percent) noexcept {
  const Uint128 magnitude = static_cast<Uint128>(minor < 0 ? -minor : minor);
  const Uint128 product = magnitude * static_cast<Uint128>(100 - percent);
  const auto reduced = static_cast<std::int64_t>((product + 50) / 100);
  return minor < 0 ? -reduced : reduced;
}

}  // namespace money
