#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "money/amount.h"
#include "statement/statement.h"

namespace statement {

// The amount of one line, or the German message of why it has none (for a value that is no
// number, the message of the window's conversion error, without a final "."). A line whose
// number is not typed yet is no fault but `unfilled`; it has no amount either, and its message
// says that it is not filled in.
struct LineTotal {
  std::optional<money::Dm> amount;
  std::string fault;      // empty when amount holds
  bool unfilled = false;  // the line waits for its value, rate or amount
};

// The message of a line not yet filled in.
inline constexpr std::string_view kUnfilledMessage = "noch nicht ausgefüllt";

// The sums of a statement, as a bill has them: the fees and the expenses (amounts and the lump
// sum) as subtotals, their sum net, the tax, the gross sum, the advances deducted after it and
// the amount still due. A faulty or unfilled line counts as nothing in the sums, and
// faultyLines or unfilledLines say so; the other lines keep their amounts. All money is exact;
// the tax is worked out on the sum of the taxable lines, the euro amount on the gross sum.
struct Totals {
  std::vector<LineTotal> lines;  // one per line, in order
  int faultyLines = 0;           // lines with a fault, not counting unfilled ones
  int unfilledLines = 0;
  std::optional<money::Dm> fees;      // the sum of the fee lines
  std::optional<money::Dm> expenses;  // the sum of the amount lines and the lump sum
  std::optional<money::Dm> net;       // nullopt only when the sum is out of range
  std::optional<money::Dm> taxable;   // the sum of the lines with tax
  std::optional<int> vatPercent;      // nullopt: no rate known for the date
  std::optional<money::Dm> vat;       // nullopt when no rate is known and something is taxable
  std::optional<money::Dm> gross;
  std::optional<money::Eur> grossEur;    // the gross sum converted at 1 EUR = 1.95583 DM
  std::string fault;                     // why vat, gross or net is missing; empty otherwise
  std::string periodNote;                // set when the date lies outside the tables' period
  std::vector<LineTotal> advances;       // one per advance, in order
  std::optional<money::Dm> advancesSum;  // nullopt when an advance is faulty
  std::optional<money::Dm> due;          // the gross sum less the advances
  std::string dueFault;                  // why advancesSum or due is missing although gross holds
  bool Complete() const noexcept {
    return faultyLines == 0 && unfilledLines == 0 && fault.empty() && dueFault.empty();
  }
};

Totals ComputeTotals(const Statement& statement);

// The tables a statement computes with, the editions of its schedules (fees::EditionOf): the act
// that gave them ("KostRÄndG 1994") and the days they share in force.
struct TablesPeriod {
  std::string_view act;
  money::Date first;
  money::Date last;
};
TablesPeriod StatementTables();

// The note for a date outside the tables' period (1 July 1994 to 31 December 2001); empty inside
// it.
std::string PeriodNote(money::Date date);

}  // namespace statement
