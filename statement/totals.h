#pragma once

#include <optional>
#include <string>
#include <vector>

#include "money/amount.h"
#include "statement/statement.h"

namespace statement {

// The amount of one line, or the German message of why it has none (for a value that is no
// number, the message of the window's conversion error, without a final ".").
struct LineTotal {
  std::optional<money::Dm> amount;
  std::string fault;  // empty when amount holds
};

// The sums of a statement. A faulty line counts as nothing in the sums, and faultyLines says
// so; the other lines keep their amounts. All money is exact; the tax is worked out on the sum
// of the taxable lines, the euro amount on the gross sum.
struct Totals {
  std::vector<LineTotal> lines;  // one per line, in order
  int faultyLines = 0;
  std::optional<money::Dm> net;      // nullopt only when the sum is out of range
  std::optional<money::Dm> taxable;  // the sum of the lines with tax
  std::optional<int> vatPercent;     // nullopt: no rate known for the date
  std::optional<money::Dm> vat;      // nullopt when no rate is known and something is taxable
  std::optional<money::Dm> gross;
  std::optional<money::Eur> grossEur;  // the gross sum converted at 1 EUR = 1.95583 DM
  std::string fault;                   // why vat, gross or net is missing; empty otherwise
  std::string periodNote;              // set when the date lies outside the tables' period
  bool Complete() const noexcept { return faultyLines == 0 && fault.empty(); }
};

Totals ComputeTotals(const Statement& statement);

// The note for a date outside 1 July 1994 to 31 December 2001, the period of the tables;
// empty inside it.
std::string PeriodNote(money::Date date);

}  // namespace statement
