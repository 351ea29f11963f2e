#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fees/edition_catalog.h"
#include "interest/interest.h"
#include "money/amount.h"
#include "statement/statement.h"

namespace statement {

// The amount of one line, or the German message of why it has none (for a value that is no
// number, the message of the window's conversion error, without a final "."). A line whose
// number is not typed yet is no fault but `unfilled`; it has no amount either, and its message
// says that it is not filled in.
// Amounts are in the statement's currency (Totals::currency): Pfennig on a DM statement, cents
// on a euro one.
struct LineTotal {
  std::optional<money::Money> amount;
  std::string fault;      // empty when amount holds
  bool unfilled = false;  // the line waits for its value, rate or amount
  // A fee line: the edition its fee was worked out by, once its day has one; null otherwise.
  const fees::Edition* edition = nullptr;
  // A fee line or the lump sum in the edition's own currency, before a DM amount is converted
  // to euro for a euro statement (then `amount` is this at 1 EUR = 1.95583 DM, to the cent).
  std::optional<money::Money> editionAmount;
  // A fee line: the percent the eastern reduction took off its full fee (20 or 10, by its
  // edition day); nullopt where none was taken.
  std::optional<int> eastPercent;
  // An interest line: the interest core's result, its periods for the reader to follow; set
  // once the claim could be put to the core, with or without its fault.
  std::optional<interest::Result> interest;
};

// The message of a line not yet filled in.
inline constexpr std::string_view kUnfilledMessage = "noch nicht ausgefüllt";

// What the lines of one section come to, as a bill has them: the fees and the expenses (amounts
// and the lump sum) as subtotals, their sum net, the tax and the gross sum. A faulty or unfilled
// line counts as nothing in the sums, and faultyLines or unfilledLines say so; the other lines
// keep their amounts. All money is exact; the tax is worked out on the sum of the taxable lines.
struct SectionTotals {
  // The statement's currency (StatementCurrency): every amount below is in it.
  money::Currency currency = money::Currency::kDm;
  std::vector<LineTotal> lines;  // one per line of the section, in order
  int faultyLines = 0;           // lines with a fault, not counting unfilled ones
  int unfilledLines = 0;
  std::optional<money::Money> fees;      // the sum of the fee lines
  std::optional<money::Money> expenses;  // the sum of the amount lines and the lump sum
  std::optional<money::Money> net;       // nullopt only when the sum is out of range
  std::optional<money::Money> taxable;   // the sum of the lines with tax
  std::optional<int> vatPercent;         // nullopt: no rate known for the date
  std::optional<money::Money> vat;       // nullopt when no rate is known and something is taxable
  std::optional<money::Money> gross;
  std::string fault;  // why vat, gross or net is missing; empty otherwise
};

// The sums of a statement: its one section's, the gross sum in euro, the notes, and the advances
// deducted after the gross sum with the amount still due.
struct Totals : SectionTotals {
  // The gross sum in euro: on a DM statement converted at 1 EUR = 1.95583 DM, on a euro
  // statement the gross sum itself.
  std::optional<money::Eur> grossEur;
  // Said once where the amounts differ from the tables of 1994: every edition whose table was
  // used, and the euro of a statement dated after 2001; empty otherwise.
  std::string periodNote;
  // Said once for each law whose eastern reduction a line took: the lines and whom the
  // reduction attaches to, in the words of its source; empty where no line took it.
  std::vector<std::string> eastNotes;
  std::vector<LineTotal> advances;          // one per advance, in order
  std::optional<money::Money> advancesSum;  // nullopt when an advance is faulty
  std::optional<money::Money> due;          // the gross sum less the advances
  std::string dueFault;  // why advancesSum or due is missing although gross holds
  bool Complete() const noexcept {
    return faultyLines == 0 && unfilledLines == 0 && fault.empty() && dueFault.empty();
  }
};

// Works out the lines of one section under the head of `context` (its date, separator, edition
// day and eastern choice; its own lines and advances are not read), as ComputeTotals does for a
// statement's lines: the section's lump sum counts the section's fees alone and its tax is on its
// own taxable lines. A line's number in a message counts from 1 within the section. Its interest
// lines take no entered base rates.
SectionTotals ComputeSection(const Section& section, const Statement& context);

// Works out every line by the edition of its law in force on its edition day (EditionDayOf): a
// day on which the law has no table is a fault of the line that says what applies instead. A
// fee of a DM edition on a euro statement is worked out in DM and converted line by line. A fee
// line whose choice of the eastern reduction (its own, else the statement's) is on takes the
// percent its edition gives on that day off the full fee before the rate; where the edition
// gives none that day the line is a fault that says why. Interest lines take the base rates the
// user entered (`entered`, as read from interest/entered_rates.h) where the tables have none;
// the caller reads them, so that the sums depend on no file unless it asks.
Totals ComputeTotals(const Statement& statement,
                     std::span<const interest::EnteredRate> entered = {});

// The currency of a fee line's value where it is not the statement's (a DM edition's fee on a
// euro statement takes its value in DM), so that every text names it beside the value; else
// nullopt.
std::optional<money::Currency> OtherValueCurrency(const Totals& totals, std::size_t line) noexcept;

// The editions the statement's fee lines and lump sum were worked out by, each once, in the
// order of the lines.
std::vector<const fees::Edition*> EditionsUsed(const Totals& totals);

}  // namespace statement
