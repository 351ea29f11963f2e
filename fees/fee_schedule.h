#pragma once

#include <array>
#include <bit>
#include <cstddef>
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

// The two tiers a value of one binary order can be in, in one cache line: tier 0 up to and
// including the order's one tier bound, tier 1 above it. That bound is tier 1's lower end, so
// lower[1] is the bound too (infinity where the order holds none). Below the first bound, tier 0
// is the fixed fee as a tier of its own whose increment is 0.
struct alignas(64) ExponentEntry {
  double lower[2] = {0, std::numeric_limits<double>::infinity()};
  double step[2] = {1, 1};
  double increment[2] = {};
  double base[2] = {};
};

// Entries 0 to 52 for the binary orders [2^e, 2^(e+1)); the last for values below 1 and
// negative ones, all of them within the fixed fee.
inline constexpr std::size_t kBelowOne = 53;

}  // namespace fast_path

// The fast path's table of a schedule: fees/fast_fee_table.h builds it.
struct FastFeeTable {
  const FeeTier* tiers = nullptr;
  std::array<fast_path::ExponentEntry, fast_path::kBelowOne + 1> byExponent{};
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
// Up to the first bound, for -2^53 < v <= firstBound, the same steps run on the fixed fee's
// tier, whose increment is 0: v - lower and q are finite, so is n, and n * 0 + fixedFee is
// fixedFee exactly (n * 0 is +0 or -0, either of which leaves fixedFee as it is).
//
// The full fee of value v: the fixed fee up to the first bound (zero and negative values too),
// else the fee of the first tier that holds v. A value exactly on a bound belongs to the lower
// tier; every amount beyond it starts a step of the next.
inline double FullFee(const FeeSchedule& schedule, double v) noexcept {
  const FastFeeTable* table = schedule.fast;
  const auto bits = std::bit_cast<std::uint64_t>(v);
  // Other tables take the extended steps, and so do NaN, infinities and magnitudes from 2^53 on.
  constexpr std::uint64_t kMagnitude = ~std::uint64_t{0} >> 1;
  if (table == nullptr || (bits & kMagnitude) >= std::bit_cast<std::uint64_t>(fast_path::kTwoTo53))
      [[unlikely]] {
    return fast_path::OffTableFullFee(schedule, v);
  }
  // The binary order from the exponent field; below 1 and for the sign bit it wraps past 52.
  const std::uint64_t order = (bits >> 52) - 1023;
  const fast_path::ExponentEntry& entry =
      table->byExponent[order < fast_path::kBelowOne ? order : fast_path::kBelowOne];
  const std::size_t tier = v > entry.lower[1] ? 1 : 0;
  const double q = (v - entry.lower[tier]) / entry.step[tier];
  // The ceiling of q. Above the first bound 0 <= q < 2^52, as v - lower < 2^53 and every step is
  // above 2 (the margin rules out steps of 1 and 2). In [2^52, 2^53) the doubles are the whole
  // numbers, so adding 2^52 rounds q to a nearest whole number and taking it away again is
  // exact: r is q rounded, and the ceiling is r, or r + 1 when r < q.
  constexpr double kTwoTo52 = 4503599627370496.0;
  const double r = (q + kTwoTo52) - kTwoTo52;
  const double n = r + static_cast<double>(r < q);
  return n * entry.increment[tier] + entry.base[tier];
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
