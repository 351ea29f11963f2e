#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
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

namespace fast_path {

inline constexpr double kTwoTo53 = 9007199254740992.0;

// What the fast path needs of a tier, in one cache line with its neighbour.
struct CompactTier {
  double lower = 0;
  double step = 1;
  double increment = 0;
  double base = 0;
};

// A binary order's one tier bound (infinity: none), and the tiers below and above it.
struct ExponentEntry {
  double bound = std::numeric_limits<double>::infinity();
  CompactTier tiers[2] = {};
};

}  // namespace fast_path

// The fast path's table of a schedule: fees/fast_fee_table.h builds it.
struct FastFeeTable {
  const FeeTier* tiers = nullptr;
  std::array<fast_path::ExponentEntry, 53> byExponent{};
};

// A fixed fee up to and including `firstBound`, then the tiers in ascending order of `lower`.
// `fast`: the fast path's table of these tiers (kFastFeeTable), or none for the extended steps.
struct FeeSchedule {
  double firstBound;
  double fixedFee;
  std::span<const FeeTier> tiers;
  const FastFeeTable* fast = nullptr;
};

inline constexpr std::optional<double> kOpen = std::nullopt;

namespace fast_path {
// The extended steps, for the values and tables the fast path below does not take.
double OffTableFullFee(const FeeSchedule& schedule, double v) noexcept;
}  // namespace fast_path

// The fast path, for firstBound < v < 2^53, in plain double arithmetic. It gives the same bits
// as the extended steps when every bound, step, increment and base is a whole number below 2^53,
// every fee below 2^53 too, and every step is above 2 and 2^s * m with 1 < m < 2 / (1 + 2^-11):
//   - d = v - lower is exact both ways: v and lower are multiples of u = ulp(v) <= 1, and
//     0 < d < v.
//   - q = d / step is rounded once to double here, and first to 64 bits, then to 53 there. Both
//     roundings are monotone, so their ceilings differ only if one lands on a whole number k
//     that d / step is not. Then d = k * step + r with r a nonzero multiple of u, so
//     |d / step - k| >= u / step. Landing on k needs |d / step - k| <= ulp(k) / 2 * (1 + 2^-11)
//     (half a double ulp, plus half a 64-bit ulp for the first rounding). With v < 2^(t+1),
//     u = 2^(t-52) and k < 2^(t+1-s), ulp(k) <= 2^(t-s-52), so that needs 1 / m <= (1 + 2^-11) / 2,
//     which the margin on m rules out. A whole quotient k < 2^53 is exact both ways.
//   - n * increment + base is a whole number below 2^53, exact both ways.
// The tier comes from v's binary exponent: each binary order [2^e, 2^(e+1)) holds at most one
// tier bound, so one comparison picks between the two tiers a value of that order can be in.
// BuildFastTable checks every one of these conditions at compile time. From 2^53 on, d is no
// longer exact, and the extended steps are kept: they decide the digits printed there.
//
// The full fee of value v: the fixed fee up to the first bound (zero and negative values too),
// else the fee of the first tier that holds v. A value exactly on a bound belongs to the lower
// tier; every amount beyond it starts a step of the next.
inline double FullFee(const FeeSchedule& schedule, double v) noexcept {
  const FastFeeTable* table = schedule.fast;
  // Other tables take the extended steps, and so do NaN, infinities and values from 2^53 on.
  if (table == nullptr || !(v < fast_path::kTwoTo53)) [[unlikely]] {
    return fast_path::OffTableFullFee(schedule, v);
  }
  // Up to the first bound the first tier gives its base, the fixed fee, at its lower end.
  v = v > schedule.firstBound ? v : schedule.firstBound;
  const auto order = (std::bit_cast<std::uint64_t>(v) >> 52) - 1023;
  const fast_path::ExponentEntry& entry = table->byExponent[order];
  const fast_path::CompactTier& tier = entry.tiers[v > entry.bound ? 1 : 0];
  const double q = (v - tier.lower) / tier.step;
  // The ceiling of q. Here 0 <= q < 2^52, as v - lower < 2^53 and every step is above 2 (the
  // margin rules out steps of 1 and 2). In [2^52, 2^53) the doubles are the whole numbers, so
  // adding 2^52 rounds q to a nearest whole number and taking it away again is exact: r is q
  // rounded, and the ceiling is r, or r + 1 when r < q.
  constexpr double kTwoTo52 = 4503599627370496.0;
  const double r = (q + kTwoTo52) - kTwoTo52;
  const double n = r + static_cast<double>(r < q);
  return n * tier.increment + tier.base;
}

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
