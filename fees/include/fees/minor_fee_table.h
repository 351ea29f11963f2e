#pragma once

// The tiered rule in whole minor units (cents or Pfennig), for tables whose fees are not whole
// currency units: the euro tables since 2002, with 50-cent steps since 2025.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "fees/fee_schedule.h"

namespace fees {

// Minor units per currency unit: cents per euro, Pfennig per DM.
inline constexpr std::int64_t kMinorPerUnit = 100;

// A tier of FeeTier in integers: bounds and step in whole currency units, fees in minor units.
struct MinorTier {
  std::int64_t lower = 0;
  std::int64_t upper = 0;  // unused when open
  bool open = true;
  std::int64_t step = 1;
  std::int64_t increment = 0;
  std::int64_t base = 0;
};

inline constexpr std::size_t kMaxMinorTiers = 16;

// The integer table of a schedule's tiers; built by the compiler (kMinorFeeTable below).
struct MinorFeeTable {
  const FeeTier* tiers = nullptr;  // the tiers it was built from
  std::size_t count = 0;
  std::array<MinorTier, kMaxMinorTiers> rows{};
};

namespace minor_path {

// Bounds and steps stay far below 2^53 and 10^15 units; so do the minor amounts.
inline constexpr double kLargestWhole = 1e15;

constexpr bool IsWholeUpTo(double x, double largest) {
  return x >= 0 && x <= largest && x == static_cast<double>(static_cast<std::int64_t>(x));
}

// Builds the table, or fails to compile: a throw reached in a constant expression is an error.
constexpr MinorFeeTable BuildMinorTable(std::span<const FeeTier> tiers) {
  const FeeSchedule s{tiers.front().lower, tiers.front().base, tiers};
  if (!IsWellFormed(s)) throw "the schedule must be well formed";
  if (tiers.size() > kMaxMinorTiers) throw "more tiers than the table holds";
  MinorFeeTable table{tiers.data(), tiers.size(), {}};
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    const FeeTier& t = tiers[i];
    const double increment = t.increment * static_cast<double>(kMinorPerUnit);
    const double base = t.base * static_cast<double>(kMinorPerUnit);
    if (!IsWholeUpTo(t.lower, kLargestWhole) || !IsWholeUpTo(t.step, kLargestWhole) || t.step < 1 ||
        (t.upper && !IsWholeUpTo(*t.upper, kLargestWhole))) {
      throw "every bound and step must be a whole number of currency units";
    }
    if (!IsWholeUpTo(increment, kLargestWhole) || !IsWholeUpTo(base, kLargestWhole)) {
      throw "every increment and base must be a whole number of minor units";
    }
    table.rows[i] = MinorTier{static_cast<std::int64_t>(t.lower),
                              t.upper ? static_cast<std::int64_t>(*t.upper) : 0,
                              !t.upper,
                              static_cast<std::int64_t>(t.step),
                              static_cast<std::int64_t>(increment),
                              static_cast<std::int64_t>(base)};
  }
  return table;
}

}  // namespace minor_path

// The integer table of a schedule's tiers; an edition holds a pointer to it.
template <const auto& Tiers>
inline constexpr MinorFeeTable kMinorFeeTable = minor_path::BuildMinorTable(Tiers);

// The full fee of value v in minor units, exactly: the fixed fee up to the first bound (zero,
// negative values and NaN too), else the fee of the tier that holds v, where every started step
// adds its increment. A value exactly on a bound belongs to the lower tier. Nullopt when the fee
// reaches 10^15 currency units, or v is infinite or from 2^96 on. No double takes part beyond
// comparing v with the whole bounds and taking its whole part, both exact.
std::optional<std::int64_t> FullFeeMinor(const MinorFeeTable& table, double v) noexcept;

}  // namespace fees
