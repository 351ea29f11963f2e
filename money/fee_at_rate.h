#pragma once

#include <cstdint>
#include <optional>

#include "money/amount.h"
#include "money/rate.h"

namespace money {

enum class RateRounding {
  kHalfUpToPfennig,  // to the nearest Pfennig, a half up
  kUpToTenPfennig,   // up to the next 10 Pfennig
};

// How a schedule rounds a fee at a rate, and the least fee it allows.
struct RateRule {
  RateRounding rounding;
  std::int64_t minimumPfennig;
};

// BRAGO: up to 10 Pfennig, then at least 20 DM.
inline constexpr RateRule kBragoRateRule{RateRounding::kUpToTenPfennig, 2000};
// KostO and GKG: their DM minimum and rounding are not confirmed, so to the Pfennig and no
// minimum.
inline constexpr RateRule kUnconfirmedRateRule{RateRounding::kHalfUpToPfennig, 0};

// rate x fullFee, exactly, rounded and held at the minimum by the rule. fullFee is a whole DM
// amount, as FullFee gives it; nullopt when it is not (negative, not whole, not finite) or the
// result would be 10^15 DM or more.
std::optional<Dm> FeeAtRate(double fullFee, Rate rate, const RateRule& rule) noexcept;

}  // namespace money
