#include "money/euro.h"

#include <cmath>

#include "money/exact_scale.h"

namespace money {
namespace {

// Cents per DM as the fraction 100 × 100000 / 195583: divided by the rate as it stands, never
// multiplied by a rounded inverse.
constexpr Uint128 kCentsNumerator = 100 * static_cast<Uint128>(kDmPerEuroDenominator);
constexpr Uint128 kCentsDenominator = kDmPerEuroNumerator;

// minor × numerator / denominator to the whole unit, a half away from zero, with minor's sign.
std::int64_t ScaleMinor(std::int64_t minor, Uint128 numerator, Uint128 denominator) noexcept {
  const Uint128 magnitude =
      minor < 0 ? 0 - static_cast<Uint128>(minor) : static_cast<Uint128>(minor);
  const Uint128 scaled = magnitude * numerator;
  Uint128 units = scaled / denominator;
  if (2 * (scaled % denominator) >= denominator) ++units;
  const auto result = static_cast<std::int64_t>(units);
  return minor < 0 ? -result : result;
}

}  // namespace

std::optional<Eur> DmToEuro(double dm) noexcept {
  if (!(std::fabs(dm) < 1e15)) return std::nullopt;
  const auto cents = ScaleExactly(dm, kCentsNumerator, kCentsDenominator,
                                  Rounding::kHalfAwayFromZero, kLimitPfennig);
  if (!cents) return std::nullopt;
  return Eur::FromMinor(*cents);
}

Eur DmToEuro(Dm dm) noexcept {
  return Eur::FromMinor(
      ScaleMinor(dm.Minor(), static_cast<Uint128>(kDmPerEuroDenominator), kCentsDenominator));
}

// Multiplied by the rate as it stands, never divided by a rounded inverse.
Dm EuroToDm(Eur eur) noexcept {
  return Dm::FromMinor(ScaleMinor(eur.Minor(), static_cast<Uint128>(kDmPerEuroNumerator),
                                  static_cast<Uint128>(kDmPerEuroDenominator)));
}

}  // namespace money
