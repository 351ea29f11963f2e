#pragma once

#include <optional>
#include <span>

namespace fees {

// One row of a schedule: above `lower` (and up to `upper`, unless open), every started `step`
// adds `increment` to `base`, the fee at `lower`. Amounts in DM.
struct FeeTier {
  double lower;
  std::optional<double> upper;  // nullopt: the open top tier
  double step;
  double increment;
  double base;
};

// A fixed fee up to and including `firstBound`, then the tiers in ascending order of `lower`.
struct FeeSchedule {
  double firstBound;
  double fixedFee;
  std::span<const FeeTier> tiers;
};

inline constexpr std::optional<double> kOpen = std::nullopt;

// The full fee of value v: the fixed fee up to the first bound (zero and negative values too),
// else the fee of the first tier that holds v. A value exactly on a bound belongs to the lower
// tier; every amount beyond it starts a step of the next.
double FullFee(const FeeSchedule& schedule, double v) noexcept;

// The fee of a tier at a value inside it, by whole steps only; used to check the tables.
constexpr double FeeAtSteps(const FeeTier& tier, double steps) {
  return steps * tier.increment + tier.base;
}

// True when the tiers join without gap or overlap, only the last is open, each closed tier is a
// whole number of steps wide, and each base is the fee where the tier below ends.
constexpr bool IsWellFormed(const FeeSchedule& s) {
  if (s.tiers.empty() || s.tiers.front().lower != s.firstBound ||
      s.tiers.front().base != s.fixedFee || s.tiers.back().upper) {
    return false;
  }
  for (std::size_t i = 0; i + 1 < s.tiers.size(); ++i) {
    const FeeTier& tier = s.tiers[i];
    const FeeTier& next = s.tiers[i + 1];
    if (!tier.upper || *tier.upper != next.lower || !(tier.step > 0)) return false;
    const double width = (*tier.upper - tier.lower) / tier.step;
    if (width != static_cast<double>(static_cast<long long>(width))) return false;
    if (FeeAtSteps(tier, width) != next.base) return false;
  }
  return s.tiers.back().step > 0;
}

}  // namespace fees
