#pragma once

// Fees a law prints row by row above a value, where they follow no tiered rule, such as the
// fees the state treasury pays a lawyer appointed under legal aid. Up to and including `above`
// the edition's tiers hold; above it each row holds up to and including its value ("bis"); above
// the last row, one fixed fee.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "fees/fee_schedule.h"

namespace fees {

// Up to and including `upto` whole currency units, the fee `fee` in minor units.
struct PrintedFeeRow {
  std::int64_t upto;
  std::int64_t fee;
};

struct PrintedRows {
  std::int64_t above;  // whole currency units: up to and including it, the tiers
  std::span<const PrintedFeeRow> rows;
  std::int64_t beyond;  // minor units: the fee above the last row
  // What a table column of these fees is called ("PKH"), and one of the same edition's tiers
  // beside it ("Wahlanwalt"), the comparison a reader of these rows looks for.
  std::string_view caption;
  std::string_view besideCaption;
};

// True when there are rows, their values rise above `above` and their fees rise strictly, and the
// fee beyond the last row is higher still: a fee that falls as the value grows is a misprint.
constexpr bool IsWellFormed(const PrintedRows& p) {
  if (p.rows.empty() || p.above < 1) return false;
  std::int64_t upto = p.above;
  std::int64_t fee = 0;
  for (const PrintedFeeRow& row : p.rows) {
    if (!(row.upto > upto) || !(row.fee > fee)) return false;
    upto = row.upto;
    fee = row.fee;
  }
  return p.beyond > fee && !p.caption.empty() && !p.besideCaption.empty();
}

// No printed rows: the edition's tiers hold throughout. An edition points here rather than to
// null, since the sanitizers' builds cannot compare a pointer with null at compile time.
inline constexpr PrintedRows kNoPrintedRows{};

// Whether `bound` ends a step of the schedule's tiers, so that its printed table has a row there.
constexpr bool EndsAStep(const FeeSchedule& s, std::int64_t bound) {
  const auto v = static_cast<double>(bound);
  if (v == s.firstBound) return true;
  for (const FeeTier& tier : s.tiers) {
    if (!(v > tier.lower) || (tier.upper && v > *tier.upper)) continue;
    const double steps = (v - tier.lower) / tier.step;
    return steps == static_cast<double>(static_cast<std::int64_t>(steps));
  }
  return false;
}

// The printed fee of value v in minor units, or nullopt up to and including `above` (and for
// NaN), where the tiers hold, and for no rows.
std::optional<std::int64_t> PrintedFeeMinor(const PrintedRows& p, double v) noexcept;

}  // namespace fees
