#pragma once

#include <cstdint>
#include <optional>

#include "fees/edition.h"
#include "fees/fee_schedule.h"
#include "money/amount.h"

namespace fees {

// One row of a schedule's printed table: a value and its full fee, in DM.
struct FeeTableRow {
  double bound;
  double fee;
};

// The rows of a schedule's table are its first bound, then the upper end of every step of every
// tier, ascending. The count of those rows whose bound is at most `upto` (none for NaN);
// saturates at the largest count.
std::uint64_t FeeTableRowCount(const FeeSchedule& s, double upto) noexcept;

// Row `index` of that sequence, counted from 0, without walking the rows before it.
FeeTableRow FeeTableRowAt(const FeeSchedule& s, std::uint64_t index) noexcept;

// A row of an edition's printed table: a value and its full fee in the edition's currency, to
// the cent for euro tables; nullopt when the fee reaches 10^15 units of the currency.
struct EditionTableRow {
  double bound;
  std::optional<money::Money> fee;
};

// The rows of an edition's table, as FeeTableRowCount and FeeTableRowAt count them on its tiers.
std::uint64_t EditionTableRowCount(const Edition& edition, double upto) noexcept;
EditionTableRow EditionTableRowAt(const Edition& edition, std::uint64_t index) noexcept;

}  // namespace fees
