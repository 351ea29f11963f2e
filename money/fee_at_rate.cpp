#include "money/fee_at_rate.h"

#include <algorithm>
#include <cmath>

#include "money/exact_scale.h"

namespace money {

std::optional<Dm> FeeAtRate(double fullFee, Rate rate, const RateRule& rule) noexcept {
  if (!(fullFee >= 0) || !std::isfinite(fullFee) || std::trunc(fullFee) != fullFee) {
    return std::nullopt;
  }
  const auto numerator = static_cast<Uint128>(rate.numerator);
  const auto denominator = static_cast<Uint128>(rate.denominator);
  std::optional<std::int64_t> pfennig;
  if (rule.rounding == RateRounding::kUpToTenPfennig) {
    // Counted in tens of Pfennig, so that rounding up happens once, on the exact product.
    const auto tens = ScaleExactly(fullFee, numerator * 10, denominator, Rounding::kAwayFromZero,
                                   kLimitPfennig / 10);
    if (tens) pfennig = *tens * 10;
  } else {
    pfennig = ScaleExactly(fullFee, numerator * 100, denominator, Rounding::kHalfAwayFromZero,
                           kLimitPfennig);
  }
  if (!pfennig) return std::nullopt;
  return Dm::FromMinor(std::max(*pfennig, rule.minimumPfennig));
}

}  // namespace money
