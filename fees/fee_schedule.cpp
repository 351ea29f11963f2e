#include "fees/fee_schedule.h"

#include <cmath>

namespace fees {
namespace {

// Each intermediate is worked out in extended precision and stored as a double, as the rule
// computes it. This is the path for values the fast path below does not cover.
double Stored(long double x) { return static_cast<double>(x); }

// The count of started steps for a positive quotient q, which is its ceiling: the fraction is
// taken first, then the whole part plus one, or q itself when it is whole.
double StartedSteps(double q) {
  const double f = Stored(static_cast<long double>(q) - std::trunc(q));
  // Held as a double: a whole double is exact at any size, where a 16-bit count would wrap
  // beyond 32767 steps.
  return f > 0 ? std::trunc(q) + 1 : std::round(q);
}

double ExtendedTierFee(const FeeTier& tier, double v) {
  const double d = Stored(static_cast<long double>(v) - tier.lower);
  const double q = Stored(static_cast<long double>(d) / tier.step);
  const double n = StartedSteps(q);
  return Stored(static_cast<long double>(n) * tier.increment + tier.base);
}

// Out of line, so the fast path keeps its registers to itself.
[[gnu::noinline]] double ExtendedFullFee(const FeeSchedule& schedule, double v) {
  if (!(v > schedule.firstBound)) return schedule.fixedFee;
  for (const FeeTier& tier : schedule.tiers) {
    if (!(v > tier.lower) || (tier.upper && v > *tier.upper)) continue;
    return ExtendedTierFee(tier, v);
  }
  // Unreachable for a well-formed schedule, whose top tier is open.
  return schedule.fixedFee;
}

// v from 2^53 on, +infinity, NaN or -infinity, for a schedule with a fast table: the open top
// tier begins below 2^53 (checked with the table), so it is the one that holds v.
[[gnu::noinline]] double LargeFullFee(const FeeSchedule& schedule, double v) {
  if (!(v > schedule.firstBound)) return schedule.fixedFee;
  return ExtendedTierFee(schedule.tiers.back(), v);
}

}  // namespace

namespace fast_path {

double OffTableFullFee(const FeeSchedule& schedule, double v) noexcept {
  if (schedule.fast == nullptr) return ExtendedFullFee(schedule, v);
  return LargeFullFee(schedule, v);
}

}  // namespace fast_path

}  // namespace fees
