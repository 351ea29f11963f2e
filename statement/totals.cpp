#include "statement/totals.h"

#include <cstdint>

#include "convert/text_to_float.h"
#include "fees/edition_catalog.h"
#include "fees/fee_schedule.h"
#include "fees/schedule_catalog.h"
#include "money/euro.h"
#include "money/fee_at_rate.h"
#include "money/rate.h"
#include "money/vat.h"
#include "statement/fee_catalog.h"

namespace statement {
namespace {

__extension__ typedef __int128 Int128;

// The edition whose lump-sum rule the statement's lump sum follows: the first of the schedules'
// editions that has one (BRAGO's, § 26 BRAGO), or null.
const fees::Edition* LumpSumEdition() {
  for (const fees::NamedSchedule& named : fees::kNamedSchedules) {
    const fees::Edition& edition = fees::EditionOf(named);
    if (edition.lumpSum.percent != 0) return &edition;
  }
  return nullptr;
}

bool InRange(Int128 pfennig) {
  return pfennig < money::kLimitPfennig && pfennig > -money::kLimitPfennig;
}

LineTotal Fault(std::string message) { return {std::nullopt, std::move(message)}; }

LineTotal Unfilled() { return {std::nullopt, std::string(kUnfilledMessage), true}; }

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// A line is unfilled while the number it needs is not typed: a fee without value or rate, an
// amount without amount.
bool IsUnfilled(const Line& line) {
  if (line.kind == LineKind::kFee) return Blank(line.value) || Blank(line.rate);
  if (line.kind == LineKind::kAmount) return Blank(line.amount);
  return false;
}

LineTotal FeeTotal(const Line& line, char separator) {
  const fees::NamedSchedule* named = fees::ScheduleByName(line.schedule);
  if (named == nullptr) return Fault("Unbekannte Gebührenordnung '" + line.schedule + "'");
  const std::optional<double> value = convert::ParseAmount(line.value, separator);
  if (!value) return Fault(convert::ConvertErrorMessage(line.value));
  const std::optional<money::Rate> rate = money::ParseRate(line.rate, separator);
  if (!rate) return Fault(money::RateErrorMessage(line.rate));
  if (!line.catalog.empty()) {
    const CatalogFee* item = CatalogFeeById(line.catalog);
    if (item == nullptr) return Fault("Unbekannte Gebühr des Katalogs '" + line.catalog + "'");
    if (item->schedule != line.schedule) {
      return Fault("Die Gebühr " + std::string(item->norm) + " gehört nicht zur Gebührenordnung '" +
                   line.schedule + "'");
    }
    if (auto outside = RateOutsideRange(*item, *rate, line.rate)) return Fault(*outside);
  }
  const fees::Edition& edition = fees::EditionOf(*named);
  const double fullFee = fees::FullFee(*edition.table, *value);
  const std::optional<money::Dm> fee =
      money::FeeAtRate(fullFee, *rate, edition.rounding.rounding, edition.minimum.minor);
  if (!fee) return Fault(money::TooLargeMessage());
  return {fee, {}};
}

LineTotal AmountTotal(const Line& line, char separator) {
  if (const std::optional<money::Dm> amount = money::ParseDm(line.amount, separator)) {
    return {amount, {}};
  }
  // A number that is too large for an amount deserves a message that says so.
  if (convert::ParseAmount(line.amount, separator)) return Fault(money::TooLargeMessage());
  return Fault(convert::ConvertErrorMessage(line.amount));
}

// Why the lump sum has no amount while BRAGO fees it depends on have none: a lump sum of the
// other fees alone would be too low without a word. Every such line is named.
std::string LumpSumFault(const std::vector<std::size_t>& faultyFees) {
  if (faultyFees.size() == 1) {
    return "Die Pauschale hängt von der fehlerhaften BRAGO-Gebühr in Zeile " +
           std::to_string(faultyFees.front() + 1) + " ab";
  }
  std::string rows;
  for (std::size_t k = 0; k < faultyFees.size(); ++k) {
    if (k > 0) rows += k + 1 == faultyFees.size() ? " und " : ", ";
    rows += std::to_string(faultyFees[k] + 1);
  }
  return "Die Pauschale hängt von den fehlerhaften BRAGO-Gebühren in den Zeilen " + rows + " ab";
}

// The lump sum of the fee lines whose edition has the lump-sum rule (BRAGO's), worked out once
// their amounts are known. Every line is looked at once, however many lump sums a file holds.
void PostLumpSumTotals(const Statement& statement, std::vector<LineTotal>& totals) {
  const fees::Edition* lumpSum = LumpSumEdition();
  Int128 fees = 0;
  bool anyFee = false;
  std::vector<std::size_t> faultyFees;
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < statement.lines.size(); ++i) {
    const Line& line = statement.lines[i];
    if (line.kind == LineKind::kPostLumpSum && !first) first = i;
    const fees::NamedSchedule* named = fees::ScheduleByName(line.schedule);
    if (line.kind != LineKind::kFee || named == nullptr || &fees::EditionOf(*named) != lumpSum) {
      continue;
    }
    // A fee line not filled in yet is no fee so far: the lump sum waits for nothing.
    if (totals[i].unfilled) continue;
    anyFee = true;
    if (totals[i].amount) {
      fees += totals[i].amount->Minor();
    } else {
      faultyFees.push_back(i);
    }
  }
  if (!first) return;
  for (std::size_t i = *first + 1; i < statement.lines.size(); ++i) {
    if (statement.lines[i].kind == LineKind::kPostLumpSum) {
      totals[i] = Fault("Die Pauschale für Post und Telekommunikation steht schon in Zeile " +
                        std::to_string(*first + 1));
    }
  }
  if (!faultyFees.empty()) {
    totals[*first] = Fault(LumpSumFault(faultyFees));
    return;
  }
  if (!anyFee || lumpSum == nullptr) {
    totals[*first] = Fault(
        lumpSum == nullptr
            ? std::string("Die Pauschale für Post und Telekommunikation ist nicht eingebaut")
            : "Die Pauschale nach " + std::string(lumpSum->lumpSum.source) + " setzt eine " +
                  std::string(fees::DisplayName(fees::InfoOf(lumpSum->law))) + "-Gebühr voraus");
    return;
  }
  // Fees are positive. Far below the limit the share already passes the cap, so fees beyond it
  // are taken at the largest amount the rule takes.
  const Int128 largest = money::kLimitPfennig - 1;
  const std::optional<std::int64_t> pfennig =
      lumpSum->lumpSum.LumpSum(static_cast<std::int64_t>(fees > largest ? largest : fees),
                               statement.lines[*first].cap == LumpSumCap::kCriminal);
  totals[*first] = {money::Dm::FromMinor(pfennig.value_or(0)), {}};
}

// The advances and their sum. A faulty advance leaves the sum and the amount due open: a bill
// must not ask for a sum that a typing slip made up.
void AdvanceTotals(const Statement& statement, Totals& totals) {
  Int128 paid = 0;
  std::string fault;
  for (std::size_t i = 0; i < statement.advances.size(); ++i) {
    const Advance& advance = statement.advances[i];
    LineTotal total;
    if (Blank(advance.amount)) {
      total = Unfilled();
    } else if (auto amount = money::ParseDm(advance.amount, statement.separator)) {
      total = {amount, {}};
    } else if (convert::ParseAmount(advance.amount, statement.separator)) {
      total = Fault(money::TooLargeMessage());
    } else {
      total = Fault(convert::ConvertErrorMessage(advance.amount));
    }
    if (total.amount) {
      paid += total.amount->Minor();
    } else if (fault.empty()) {
      fault = "Vorschuss " + std::to_string(i + 1) + ": " + total.fault;
    }
    totals.advances.push_back(std::move(total));
  }
  if (!fault.empty()) {
    totals.dueFault = std::move(fault);
  } else if (!InRange(paid)) {
    totals.dueFault = money::TooLargeMessage();
  } else {
    totals.advancesSum = money::Dm::FromMinor(static_cast<std::int64_t>(paid));
  }
}

// What remains due: the gross sum less the advances, once both are known.
void DueTotal(Totals& totals) {
  if (!totals.gross || !totals.advancesSum) return;
  const Int128 due = static_cast<Int128>(totals.gross->Minor()) - totals.advancesSum->Minor();
  if (!InRange(due)) {
    totals.dueFault = money::TooLargeMessage();
    return;
  }
  totals.due = money::Dm::FromMinor(static_cast<std::int64_t>(due));
}

}  // namespace

TablesPeriod StatementTables() {
  TablesPeriod period{fees::EditionOf(fees::kNamedSchedules[0]).act, {}, {}};
  bool firstOne = true;
  for (const fees::NamedSchedule& named : fees::kNamedSchedules) {
    const fees::Edition& edition = fees::EditionOf(named);
    // The days all of them share; each of the three ends on a given day.
    if (firstOne || period.first < edition.first) period.first = edition.first;
    if (firstOne || *edition.last < period.last) period.last = *edition.last;
    firstOne = false;
  }
  return period;
}

std::string PeriodNote(money::Date date) {
  const TablesPeriod tables = StatementTables();
  if (!(date < tables.first) && !(tables.last < date)) return {};
  return "Die Gebührentabellen des " + std::string(tables.act) + " galten vom " +
         money::FormatGermanDate(tables.first) + " bis zum " +
         money::FormatGermanDate(tables.last) + "; für den " + money::FormatGermanDate(date) +
         " gelten sie möglicherweise nicht";
}

Totals ComputeTotals(const Statement& statement) {
  Totals totals;
  totals.periodNote = PeriodNote(statement.date);
  const std::size_t count = statement.lines.size();
  totals.lines.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Line& line = statement.lines[i];
    if (IsUnfilled(line)) {
      totals.lines[i] = Unfilled();
    } else if (line.kind == LineKind::kFee) {
      totals.lines[i] = FeeTotal(line, statement.separator);
    } else if (line.kind == LineKind::kAmount) {
      totals.lines[i] = AmountTotal(line, statement.separator);
    }
  }
  PostLumpSumTotals(statement, totals.lines);
  AdvanceTotals(statement, totals);

  // Each line is below the limit, so a sum of 128 bits cannot overflow for any count of lines
  // a computer holds.
  Int128 fees = 0;
  Int128 expenses = 0;
  Int128 taxable = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!totals.lines[i].amount) {
      ++(totals.lines[i].unfilled ? totals.unfilledLines : totals.faultyLines);
      continue;
    }
    (statement.lines[i].kind == LineKind::kFee ? fees : expenses) +=
        totals.lines[i].amount->Minor();
    if (statement.lines[i].vat) taxable += totals.lines[i].amount->Minor();
  }
  const Int128 net = fees + expenses;
  if (!InRange(fees) || !InRange(expenses) || !InRange(net) || !InRange(taxable)) {
    totals.fault = money::TooLargeMessage();
    return totals;
  }
  totals.fees = money::Dm::FromMinor(static_cast<std::int64_t>(fees));
  totals.expenses = money::Dm::FromMinor(static_cast<std::int64_t>(expenses));
  totals.net = money::Dm::FromMinor(static_cast<std::int64_t>(net));
  totals.taxable = money::Dm::FromMinor(static_cast<std::int64_t>(taxable));

  totals.vatPercent = money::VatPercentOn(statement.date);
  if (totals.vatPercent) {
    totals.vat = money::VatOn(*totals.taxable, *totals.vatPercent);
  } else if (taxable == 0) {
    totals.vat = money::Dm::FromMinor(0);
  } else {
    totals.fault = money::IsValidDate(statement.date)
                       ? money::NoVatRateMessage(statement.date)
                       : "Das Datum " + money::FormatGermanDate(statement.date) + " gibt es nicht";
    return totals;
  }
  const Int128 gross = net + totals.vat->Minor();
  if (!InRange(gross)) {
    totals.fault = money::TooLargeMessage();
    return totals;
  }
  totals.gross = money::Dm::FromMinor(static_cast<std::int64_t>(gross));
  totals.grossEur = money::DmToEuro(*totals.gross);
  DueTotal(totals);
  return totals;
}

}  // namespace statement
