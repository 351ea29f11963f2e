#include "money/euro.h"

#include <cmath>

#include "money/exact_scale.h"

namespace money {
namespace {

// Cents per DM as the fraction 100 × 100000 / 195583: divided by the rate as it stands, never
// multiplied by a rounded inverse.
constexpr Uint128 kCentsNumerator = 100 * static_cast<Uint128>(kDmPerEuroDenominator);
constexpr Uint128 kCentsDenominator = kDmPerEuroNumerator;

}  // namespace

std::optional<Eur> DmToEuro(double dm) noexcept {
  if (!(std::fabs(dm) < 1e15)) return std::nullopt;
  const auto cents = ScaleExactly(dm, kCentsNumerator, kCentsDenominator,
                                  Rounding::kHalfAwayFromZero, kLimitPfennig);
  if (!cents) return std::nullopt;
  return Eur::FromMinor(*cents);
}

Eur DmToEuro(Dm dm) noexcept {
  const std::int64_t pfennig = dm.Minor();
  const Uint128 magnitude =
      pfennig < 0 ? 0 - static_cast<Uint128>(pfennig) : static_cast<Uint128>(pfennig);
  const Uint128 scaled = magnitude * static_cast<Uint128>(kDmPerEuroDenominator);
  Uint128 cents = scaled / kCentsDenominator;
  if (2 * (scaled % kCentsDenominator) >= kCentsDenominator) ++cents;
  const auto result = static_cast<std::int64_t>(cents);
  return Eur::FromMinor(pfennig < 0 ? -result : result);
}

}  // namespace money
