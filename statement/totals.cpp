#include "statement/totals.h"

#include <cstdint>

#include "convert/text_to_float.h"
#include "fees/fee_schedule.h"
#include "fees/schedule_catalog.h"
#include "money/euro.h"
#include "money/fee_at_rate.h"
#include "money/rate.h"
#include "money/vat.h"

namespace statement {
namespace {

__extension__ typedef __int128 Int128;

constexpr money::Date kTablesFrom{1994, 7, 1};
constexpr money::Date kTablesUntil{2001, 12, 31};

// The lump sum: 15 % of the statutory fees, rounded up to 10 Pf, at most the ceiling.
constexpr std::int64_t kLumpSumPercent = 15;
constexpr std::int64_t kGeneralCapPfennig = 4000;
constexpr std::int64_t kCriminalCapPfennig = 3000;

bool InRange(Int128 pfennig) {
  return pfennig < money::kLimitPfennig && pfennig > -money::kLimitPfennig;
}

LineTotal Fault(std::string message) { return {std::nullopt, std::move(message)}; }

LineTotal FeeTotal(const Line& line, char separator) {
  const fees::NamedSchedule* named = fees::ScheduleByName(line.schedule);
  if (named == nullptr) return Fault("Unbekannte Gebührenordnung '" + line.schedule + "'");
  const std::optional<double> value = convert::ParseAmount(line.value, separator);
  if (!value) return Fault(convert::ConvertErrorMessage(line.value));
  const std::optional<money::Rate> rate = money::ParseRate(line.rate, separator);
  if (!rate) return Fault(money::RateErrorMessage(line.rate));
  const double fullFee = fees::FullFee(named->schedule, *value);
  const std::optional<money::Dm> fee = money::FeeAtRate(fullFee, *rate, named->rateRule);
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

// The lump sum of the BRAGO fee lines, worked out once their amounts are known. Every line is
// looked at once, however many lump sums a file holds.
void PostLumpSumTotals(const Statement& statement, std::vector<LineTotal>& totals) {
  Int128 fees = 0;
  bool anyFee = false;
  std::vector<std::size_t> faultyFees;
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < statement.lines.size(); ++i) {
    const Line& line = statement.lines[i];
    if (line.kind == LineKind::kPostLumpSum && !first) first = i;
    const fees::NamedSchedule* named = fees::ScheduleByName(line.schedule);
    if (line.kind != LineKind::kFee || named == nullptr || named->name != "brago") continue;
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
  if (!anyFee) {
    totals[*first] = Fault("Die Pauschale nach § 26 BRAGO setzt eine BRAGO-Gebühr voraus");
    return;
  }
  // Fees are positive; rounding up to 10 Pf is a ceiling in tenths of a DM.
  const Int128 tenths = fees > 0 ? (fees * kLumpSumPercent + 999) / 1000 : 0;
  const std::int64_t cap = statement.lines[*first].cap == LumpSumCap::kCriminal
                               ? kCriminalCapPfennig
                               : kGeneralCapPfennig;
  const Int128 pfennig = tenths * 10 < cap ? tenths * 10 : cap;
  totals[*first] = {money::Dm::FromMinor(static_cast<std::int64_t>(pfennig)), {}};
}

}  // namespace

std::string PeriodNote(money::Date date) {
  if (!(date < kTablesFrom) && !(kTablesUntil < date)) return {};
  return "Die Gebührentabellen des KostRÄndG 1994 galten vom " +
         money::FormatGermanDate(kTablesFrom) + " bis zum " +
         money::FormatGermanDate(kTablesUntil) + "; für den " + money::FormatGermanDate(date) +
         " gelten sie möglicherweise nicht";
}

Totals ComputeTotals(const Statement& statement) {
  Totals totals;
  totals.periodNote = PeriodNote(statement.date);
  const std::size_t count = statement.lines.size();
  totals.lines.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Line& line = statement.lines[i];
    if (line.kind == LineKind::kFee) totals.lines[i] = FeeTotal(line, statement.separator);
    if (line.kind == LineKind::kAmount) totals.lines[i] = AmountTotal(line, statement.separator);
  }
  PostLumpSumTotals(statement, totals.lines);

  // Each line is below the limit, so a sum of 128 bits cannot overflow for any count of lines
  // a computer holds.
  Int128 net = 0;
  Int128 taxable = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!totals.lines[i].amount) {
      ++totals.faultyLines;
      continue;
    }
    net += totals.lines[i].amount->Minor();
    if (statement.lines[i].vat) taxable += totals.lines[i].amount->Minor();
  }
  if (!InRange(net) || !InRange(taxable)) {
    totals.fault = money::TooLargeMessage();
    return totals;
  }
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
  return totals;
}

}  // namespace statement
