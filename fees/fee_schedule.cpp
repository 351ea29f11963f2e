#include "fees/fee_schedule.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "fees/schedules.h"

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

// Out of line, so the fast path keeps its registers to itself.
[[gnu::noinline]] double ExtendedFullFee(const FeeSchedule& schedule, double v) {
  if (!(v > schedule.firstBound)) return schedule.fixedFee;
  for (const FeeTier& tier : schedule.tiers) {
    if (!(v > tier.lower) || (tier.upper && v > *tier.upper)) continue;
    const double d = Stored(static_cast<long double>(v) - tier.lower);
    const double q = Stored(static_cast<long double>(d) / tier.step);
    const double n = StartedSteps(q);
    return Stored(static_cast<long double>(n) * tier.increment + tier.base);
  }
  // Unreachable for a well-formed schedule, whose top tier is open.
  return schedule.fixedFee;
}

// The fast path, for firstBound < v < 2^53, in plain double arithmetic with ceil. It gives the
// same bits as the extended steps when every bound, step, increment and base is a whole number
// below 2^53, every fee below 2^53 too, and every step is 2^s * m with 1 < m < 2 / (1 + 2^-11):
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
constexpr double kTwoTo53 = 9007199254740992.0;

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

struct FastTable {
  const FeeTier* tiers = nullptr;
  std::array<ExponentEntry, 53> byExponent{};
};

constexpr bool IsWholeBelow2To53(double x) {
  return x >= 0 && x < kTwoTo53 && x == static_cast<double>(static_cast<std::uint64_t>(x));
}

constexpr int BinaryOrder(double wholePositive) {
  return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(wholePositive))) - 1;
}

// Whether a step's ratio m to the power of two below it leaves the margin the proof needs.
constexpr bool StepHasMargin(double step) {
  const double power = static_cast<double>(std::uint64_t{1} << BinaryOrder(step));
  return step > power && step / power < 2.0 / (1.0 + 1.0 / 2048.0);
}

// Builds the table, or fails to compile when a precondition of the proof above does not hold.
consteval FastTable BuildFastTable(const FeeSchedule& s) {
  if (!IsWellFormed(s) || !IsWholeBelow2To53(s.firstBound) || s.firstBound < 1) {
    throw "the schedule must be well formed with a whole first bound of at least 1";
  }
  FastTable table{s.tiers.data(), {}};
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

constexpr FastTable kFastTables[] = {BuildFastTable(kKostO), BuildFastTable(kBrago),
                                     BuildFastTable(kGkg)};

const FastTable* FastTableOf(const FeeSchedule& schedule) {
  for (const FastTable& table : kFastTables) {
    if (table.tiers == schedule.tiers.data()) return &table;
  }
  return nullptr;
}

}  // namespace

double FullFee(const FeeSchedule& schedule, double v) noexcept {
  const FastTable* table = FastTableOf(schedule);
  // NaN, infinities and values from 2^53 on take the extended steps, as do other tables.
  if (table == nullptr || !(v < kTwoTo53)) [[unlikely]] {
    return ExtendedFullFee(schedule, v);
  }
  // Up to the first bound the first tier gives its base, the fixed fee, at its lower end.
  v = v > schedule.firstBound ? v : schedule.firstBound;
  const auto order = (std::bit_cast<std::uint64_t>(v) >> 52) - 1023;
  const ExponentEntry& entry = table->byExponent[order];
  const CompactTier& tier = entry.tiers[v > entry.bound ? 1 : 0];
  const double q = (v - tier.lower) / tier.step;
  // The ceiling of 0 <= q < 2^53, without a call into the maths library.
  const auto whole = static_cast<double>(static_cast<std::int64_t>(q));
  const double n = whole + static_cast<double>(whole < q);
  return n * tier.increment + tier.base;
}

}  // namespace fees
