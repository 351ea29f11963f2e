/*
 * Finds the base rate in force on a day: the day picks the law, the law its table, and the last
 * row already begun gives the rate. Where that row has no value, or the day lies past the § 247
 * table, the change day that opens the gap is looked up among the entered rates.
 */
#include "interest/base_rates.h"

namespace interest {

std::string_view EvidenceText(Evidence evidence) {
  switch (evidence) {
    case Evidence::kOfficial:
      return "amtlich bekanntgemacht";
    case Evidence::kTwoSources:
      return "zwei übereinstimmende Quellen";
    case Evidence::kSingleSource:
      return "eine Quelle";
    case Evidence::kByRule:
      return "nach der Regel des Gesetzes";
    case Evidence::kDerived:
      return "abgeleitet, nicht bekanntgemacht gesehen";
    case Evidence::kMissing:
      return "fehlt";
  }
  return "";
}

std::string_view BaseRateLawName(BaseRateLaw law) {
  return law == BaseRateLaw::kDueg ? "DÜG" : "§ 247 BGB";
}

std::span<const BaseRateRow> BaseRateRows(BaseRateLaw law) {
  if (law == BaseRateLaw::kDueg) return kDuegRates;
  return kBgbRates;
}

namespace {

// The last row that starts on or before `day`, nullptr if none does; the early break relies on
// ascending rows.
const BaseRateRow* RowOn(std::span<const BaseRateRow> rows, money::Date day) {
  const BaseRateRow* found = nullptr;
  for (const BaseRateRow& row : rows) {
    if (day < row.from) break;
    found = &row;
  }
  return found;
}

const EnteredRate* EnteredFor(std::span<const EnteredRate> entered, money::Date from) {
  for (const EnteredRate& rate : entered) {
    if (rate.from == from) return &rate;
  }
  return nullptr;
}

}  // namespace

BaseRateOnDay BaseRateOn(money::Date day, std::span<const EnteredRate> entered) {
  const BaseRateLaw law = day < kBgbFirstDay ? BaseRateLaw::kDueg : BaseRateLaw::kBgb247;
  const std::span<const BaseRateRow> rows = BaseRateRows(law);
  BaseRateOnDay on{law, rows.front().from};
  const BaseRateRow* row = RowOn(rows, day);
  if (row == nullptr) return on;  // before the table: the caller refuses such days
  // The last row holds only up to the next change day: after a last row of 1.1.2026, 30.6.2026
  // still takes it, while 15.8.2026 gets `from` 1.7.2026 and no row.
  if (law == BaseRateLaw::kBgb247 && !(day < NextChangeDay(law, rows.back().from))) {
    // Past the table: the half-year the day lies in needs its rate.
    on.from = {day.year, day.month < 7 ? 1 : 7, 1};
  } else {
    on.from = row->from;
    on.row = row;
    if (row->hundredths) {
      on.hundredths = *row->hundredths;
      on.known = true;
      return on;
    }
  }
  if (const EnteredRate* rate = EnteredFor(entered, on.from)) {
    on.hundredths = rate->hundredths;
    on.known = true;
    on.entered = true;
  }
  return on;
}

bool MayEnterRateFor(money::Date from) {
  if (from < kDuegFirstDay) return false;
  const BaseRateLaw law = from < kBgbFirstDay ? BaseRateLaw::kDueg : BaseRateLaw::kBgb247;
  if (!IsChangeDay(law, from)) return false;
  // Asked without entered rates, `known` speaks for the table alone: 1.1.2001 is a change day, yet
  // refused, because the row of 1.9.2000 still gives 4,26 %.
  const BaseRateOnDay on = BaseRateOn(from, {});
  return !on.known && on.from == from;
}

}  // namespace interest
