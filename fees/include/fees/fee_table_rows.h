#pragma once

// The rows of a fee table as every view shows them: the window's table, its CSV and its printed
// sheet lay out these values; each fee in them is FeeOf's.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "fees/edition.h"
#include "money/amount.h"
#include "money/rate.h"

namespace fees {

// What a fee table shows: an edition's rows up to a value, the fee at each rate beside the full
// fee, the eastern reduction's percent (0: none; one the edition gives on some of its days), and
// whether each DM amount has its euro amount beside it (DM editions only).
struct FeeTableQuery {
  const Edition* edition = nullptr;
  double upto = 1000000;
  std::vector<money::Rate> rates;
  int eastPercent = 0;
  bool euro = false;
};

// Which amount a column shows: the value, the full fee, or the fee at rate number `rate`, in
// `currency` (the euro beside a DM amount, or the edition's own).
struct FeeTableColumn {
  enum class Kind { kValue, kFullFee, kFeeAtRate } kind = Kind::kValue;
  std::size_t rate = 0;
  money::Currency currency = money::Currency::kDm;
  // The fee by the edition's table beside it (TableBeside) rather than its own.
  bool beside = false;
};

// The columns, in order: the value, then the full fee and each rate, each amount followed by its
// euro amount when chosen; for an edition with a table beside it, each amount of that table
// first and then the edition's own ("Wahlanwalt", "PKH").
std::vector<FeeTableColumn> FeeTableColumns(const FeeTableQuery& query);

// One row: the value up to which it holds and, for each column after the value, its amount; an
// amount that reaches 10^15 units of its currency is none.
struct FeeTableLine {
  double bound = 0;
  std::vector<std::optional<money::Money>> amounts;
};

// The number of rows the query gives.
std::uint64_t FeeTableLineCount(const FeeTableQuery& query) noexcept;

// Row `index`, counted from 0, without working out the rows before it. Without a rate or
// reduction the full fee stands as the table prints it, below any minimum.
FeeTableLine FeeTableLineAt(const FeeTableQuery& query, std::uint64_t index);

}  // namespace fees
