#include "fees/fee_table.h"

#include <cmath>
#include <limits>

namespace fees {
namespace {

constexpr std::uint64_t kMaxCount = std::numeric_limits<std::uint64_t>::max();

// Steps of `tier` whose upper end is at most `upto`, capped at the tier's own width.
std::uint64_t StepsUpTo(const FeeTier& tier, double upto) {
  const double top = tier.upper && *tier.upper < upto ? *tier.upper : upto;
  if (!(top >= tier.lower + tier.step)) return 0;
  const double estimate = std::floor((top - tier.lower) / tier.step);
  if (!(estimate < 1.8e19)) return kMaxCount;
  auto steps = static_cast<std::uint64_t>(estimate);
  // The division rounds; step ends are exact while they stay below 2^53, so check against them.
  const auto end = [&](std::uint64_t k) { return tier.lower + static_cast<double>(k) * tier.step; };
  while (steps > 0 && end(steps) > top) --steps;
  while (end(steps + 1) <= top && steps + 1 != 0) ++steps;
  return steps;
}

std::uint64_t ClosedSteps(const FeeTier& tier) {
  return static_cast<std::uint64_t>((*tier.upper - tier.lower) / tier.step);
}

}  // namespace

std::uint64_t FeeTableRowCount(const FeeSchedule& s, double upto) noexcept {
  if (!(upto >= s.firstBound)) return 0;
  std::uint64_t count = 1;
  for (const FeeTier& tier : s.tiers) {
    const std::uint64_t steps = StepsUpTo(tier, upto);
    if (steps > kMaxCount - count) return kMaxCount;
    count += steps;
    if (tier.upper && upto < *tier.upper) break;
  }
  return count;
}

FeeTableRow FeeTableRowAt(const FeeSchedule& s, std::uint64_t index) noexcept {
  if (index == 0) return {s.firstBound, s.fixedFee};
  std::uint64_t k = index;
  for (const FeeTier& tier : s.tiers) {
    const bool last = !tier.upper;
    if (last || k <= ClosedSteps(tier)) {
      const double steps = static_cast<double>(k);
      const double bound = tier.lower + steps * tier.step;
      return {bound, FullFee(s, bound)};
    }
    k -= ClosedSteps(tier);
  }
  return {s.firstBound, s.fixedFee};  // unreachable: the top tier is open
}

std::uint64_t EditionTableRowCount(const Edition& edition, double upto) noexcept {
  return FeeTableRowCount(*edition.table, upto);
}

EditionTableRow EditionTableRowAt(const Edition& edition, std::uint64_t index) noexcept {
  const double bound = FeeTableRowAt(*edition.table, index).bound;
  return {bound, EditionFullFee(edition, bound)};
}

}  // namespace fees
