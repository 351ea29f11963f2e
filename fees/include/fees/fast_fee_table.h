#pragma once

// The fast path's table of a fee schedule, built by the compiler from the schedule's tiers.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "fees/fee_schedule.h"

namespace fees {
namespace fast_path {

// The preconditions of the fast path's proof (fees/fee_schedule.h), checked here.

constexpr bool IsWholeBelow2To53(double x) {
  return x >= 0 && x < kTwoTo53 && x == static_cast<double>(static_cast<std::uint64_t>(x));
}

constexpr int BinaryOrder(double wholePositive) {
  return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(wholePositive))) - 1;
}

// Whether a step's ratio m to the power of two below it leaves the margin the proof needs, and
// the step is above 2, which keeps the quotient below 2^52 for the ceiling.
constexpr bool StepHasMargin(double step) {
  const double power = static_cast<double>(std::uint64_t{1} << BinaryOrder(step));
  return step > 2 && step > power && step / power < 2.0 / (1.0 + 1.0 / 2048.0);
}

// Builds the table, or fails to compile when a precondition of the proof above does not hold:
// kFastFeeTable is constexpr, so a throw reached here is an error at compile time. (Not
// consteval: clang 14 refuses a consteval call in a variable template's initializer.)
constexpr FastFeeTable BuildFastTable(std::span<const FeeTier> tiers) {
  // The tiers decide the first bound and fixed fee of a well-formed schedule.
  const FeeSchedule s{tiers.front().lower, tiers.front().base, tiers};
  if (!IsWellFormed(s) || !IsWholeBelow2To53(s.firstBound) || s.firstBound < 1) {
    throw "the schedule must be well formed with a whole first bound of at least 1";
  }
  FastFeeTable table{s.tiers.data(), {}};
  for (std::size_t i = 0; i < s.tiers.size(); ++i) {
    const FeeTier& t = s.tiers[i];
    if (!IsWholeBelow2To53(t.lower) || !IsWholeBelow2To53(t.step) ||
        !IsWholeBelow2To53(t.increment) || !IsWholeBelow2To53(t.base) || !StepHasMargin(t.step)) {
      throw "every amount must be whole and below 2^53, every step short of the next power of 2";
    }
    // The largest step count a value below 2^53 can start, times the increment, plus the base.
    const auto maxSteps =
        static_cast<double>((std::uint64_t{1} << 53) / static_cast<std::uint64_t>(t.step) + 1);
    if (!(maxSteps * t.increment + t.base < kTwoTo53)) throw "fees must stay below 2^53";
    if (t.upper && !IsWholeBelow2To53(*t.upper)) throw "every bound must be whole and below 2^53";
  }
  // Each entry is worked out on its own from the tiers.
  for (std::size_t e = 0; e < table.byExponent.size(); ++e) {
    const double low = static_cast<double>(std::uint64_t{1} << e);
    int inOrder = 0;
    unsigned char below = 0;
    double bound = std::numeric_limits<double>::infinity();
    for (const FeeTier& t : s.tiers) {
      if (!t.upper) continue;
      if (*t.upper < low) ++below;
      if (*t.upper >= low && *t.upper < 2 * low) {
        ++inOrder;
        bound = *t.upper;
      }
    }
    if (inOrder > 1) throw "at most one tier bound per binary order";
    const auto compact = [&](std::size_t i) {
      const FeeTier& t = s.tiers[std::min<std::size_t>(i, s.tiers.size() - 1)];
      return CompactTier{t.lower, t.step, t.increment, t.base};
    };
    table.byExponent[e] = ExponentEntry{bound, {compact(below), compact(below + 1u)}};
  }
  return table;
}

}  // namespace fast_path

// The table of a schedule's tiers; a schedule holds a pointer to it.
template <const auto& Tiers>
inline constexpr FastFeeTable kFastFeeTable = fast_path::BuildFastTable(Tiers);

}  // namespace fees
