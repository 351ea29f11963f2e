#include <cmath>

#include "reference/reference.h"

namespace reference {
namespace {

// Each intermediate is worked out in extended precision and stored as a double, as the rule
// computes it.
double Stored(long double x) { return static_cast<double>(x); }

double StartedSteps(double q) {
  const double f = Stored(static_cast<long double>(q) - std::trunc(q));
  // Held as a double: a whole double is exact at any size, where a 16-bit count would wrap
  // beyond 32767 steps.
  return f > 0 ? std::trunc(q) + 1 : std::round(q);
}

}  // namespace

double FullFee(const fees::FeeSchedule& schedule, double v) noexcept {
  if (!(v > schedule.firstBound)) return schedule.fixedFee;
  for (const fees::FeeTier& tier : schedule.tiers) {
    if (!(v > tier.lower) || (tier.upper && v > *tier.upper)) continue;
    const double d = Stored(static_cast<long double>(v) - tier.lower);
    const double q = Stored(static_cast<long double>(d) / tier.step);
    const double n = StartedSteps(q);
    return Stored(static_cast<long double>(n) * tier.increment + tier.base);
  }
  // Unreachable for a well-formed schedule, whose top tier is open.
  return schedule.fixedFee;
}

}  // namespace reference
