#pragma once

#include <cstdint>
#include <optional>

#include "money/amount.h"
#include "money/rate.h"

namespace money {

// How a fee at a rate is rounded in the minor unit of its currency, Pfennig or cent alike.
enum class MinorRounding {
  kHalfUp,   // to the nearest minor unit, a half up
  kUpToTen,  // up to the next 10 minor units (10 Pfennig)
};

// rate × fullFee for a full fee in minor units, exactly in integers, rounded once by `rounding`
// and then held at `minimumMinor` at least; nullopt when the full fee is negative or the result
// reaches 10^15 currency units (kLimitPfennig minor units).
std::optional<std::int64_t> FeeAtRateMinor(std::int64_t fullMinor, Rate rate,
                                           MinorRounding rounding,
                                           std::int64_t minimumMinor) noexcept;

// The same for an amount of a currency, in that currency.
template <Currency C>
std::optional<Amount<C>> FeeAtRate(Amount<C> fullFee, Rate rate, MinorRounding rounding,
                                   Amount<C> minimum) noexcept {
  const auto minor = FeeAtRateMinor(fullFee.Minor(), rate, rounding, minimum.Minor());
  if (!minor) return std::nullopt;
  return Amount<C>::FromMinor(*minor);
}

// `percent` percent off an amount in minor units, to the minor unit, a half up: the reduced
// full fee of the eastern Länder (20 or 10). An amount is at most kLimitPfennig, percent 0..100.
std::int64_t ReducedByPercent(std::int64_t minor, int percent) noexcept;

// rate x fullFee, exactly, rounded once by `rounding` and then held at `minimumPfennig` at least
// (an edition's rounding and minimum fee). fullFee is a whole DM amount, as FullFee gives it;
// nullopt when it is not (negative, not whole, not finite) or the result would be 10^15 DM or
// more. A full fee beyond that limit may still give a fee at a small rate below it.
std::optional<Dm> FeeAtRate(double fullFee, Rate rate, MinorRounding rounding,
                            std::int64_t minimumPfennig) noexcept;

}  // namespace money
