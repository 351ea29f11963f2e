/*
 * Links a statement's interest line to the interest core: its kind is stored under a text key, its
 * typed fields become an interest::Claim, and the core's result is put into German wording.
 * InterestLineUnfilled belongs before InterestClaim, which reports text it cannot parse but not a
 * missing day. Numbers are parsed and formatted with the statement's own separator, so the same
 * line can be valid in one statement and a fault in another. Nothing is kept between calls; the
 * table of kinds is constant.
 */
#include "statement/interest_line.h"

#include <array>
#include <utility>

#include "money/amount.h"
#include "money/date.h"

namespace statement {
namespace {

struct KindRow {
  interest::Kind kind;
  std::string_view key;
  bool takesRate;
};

// Read in both directions, so kinds and keys must each be unique: with a repeated key,
// InterestKindOfKey would find only the first row.
constexpr std::array<KindRow, 5> kKinds{{
    {interest::Kind::kDefault, "default", false},
    {interest::Kind::kLitigation, "litigation", false},
    {interest::Kind::kFixedCosts, "fixed-costs", false},
    {interest::Kind::kContractRate, "contract", true},
    {interest::Kind::kBasePlusPoints, "base-plus", true},
}};

const KindRow& RowOf(interest::Kind kind) noexcept {
  for (const KindRow& row : kKinds) {
    if (row.kind == kind) return row;
  }
  // Reached only by a kind without a row, which then passes as "default" and takes no rate; a new
  // kind therefore needs its row above.
  return kKinds.front();
}

// Empty text counts as blank too, but only spaces are skipped: a lone tab is content and goes on
// to the number check.
bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::string_view InterestKindKey(interest::Kind kind) noexcept { return RowOf(kind).key; }

std::optional<interest::Kind> InterestKindOfKey(std::string_view key) noexcept {
  for (const KindRow& row : kKinds) {
    if (row.key == key) return row.kind;
  }
  return std::nullopt;
}

bool InterestKindTakesRate(interest::Kind kind) noexcept { return RowOf(kind).takesRate; }

// The rate is asked for only where the kind takes one, so a default-interest line is filled in
// without it.
bool InterestLineUnfilled(const Line& line) {
  return Blank(line.amount) || !line.interestFrom || !line.interestTo ||
         (InterestKindTakesRate(line.interestKind) && Blank(line.rate));
}

InterestClaimOf InterestClaim(const Line& line, const Statement& statement,
                              std::span<const interest::EnteredRate> entered) {
  InterestClaimOf made;
  // The interest core counts in one currency without the DM's rules of conversion, and a DM
  // bill ends before the base rate of § 247 BGB; so interest stands on euro bills only.
  if (StatementCurrency(statement) != money::Currency::kEur) {
    made.fault =
        "Zinsen werden nur in Kostenrechnungen in Euro (datiert ab dem 01.01.2002) "
        "berechnet; auf einer DM-Rechnung kann eine Zinsforderung als Betrag stehen";
    return made;
  }
  const char separator = statement.separator;
  if (!IsNumber(line.amount, separator)) {
    made.fault = NumberFault(line.amount);
    return made;
  }
  // The form was checked just before, so a failure here is reported as an amount too large. The Dm
  // type serves only as the parser: its minor units are handed on as cents, "1234,56" as 123456.
  const std::optional<money::Dm> principal = money::ParseDm(line.amount, separator);
  if (!principal) {
    made.fault = money::TooLargeMessage(money::Currency::kEur);
    return made;
  }
  interest::Claim claim;
  claim.principal = principal->Minor();
  claim.kind = line.interestKind;
  // A missing day becomes a default Date without a fault, which is why unfilled lines have to be
  // sorted out before this call.
  claim.from = line.interestFrom.value_or(money::Date{});
  claim.to = line.interestTo.value_or(money::Date{});
  // The first day of interest follows the day the claim fell due (or the application for fixed
  // costs was received); the line holds the first day itself.
  claim.due = claim.from;
  claim.arose = line.arose.value_or(claim.due);
  claim.entgelt = line.entgelt;
  claim.entered.assign(entered.begin(), entered.end());
  if (InterestKindTakesRate(line.interestKind)) {
    // Read in hundredths, so "5,25" becomes 525. For kinds without a rate this step is skipped,
    // and text left over in the field neither fails nor reaches the claim.
    const std::optional<int> rate = interest::ParseHundredths(line.rate, separator);
    if (!rate) {
      made.fault =
          "'" + line.rate + "' ist " +
          (line.interestKind == interest::Kind::kContractRate ? "kein Zinssatz in Prozent"
                                                              : "keine Zahl von Prozentpunkten") +
          " mit höchstens zwei Nachkommastellen";
      return made;
    }
    claim.rate = *rate;
  }
  made.claim = std::move(claim);
  return made;
}

std::string InterestText(const Line& line, const Statement& statement,
                         const interest::Result* result) {
  const char separator = statement.separator;
  std::string rate;
  if (result != nullptr && !result->fault && !result->periods.empty()) {
    const interest::Period& first = result->periods.front();
    // The first period decides which of the two flags can hold, so both are never true together.
    // Periods with equal points over a changing base rate still share one wording; if the points
    // differ, or base-rate and fixed-rate periods mix, both flags fall and the text names no rate.
    bool samePoints = first.baseRate.has_value();
    bool sameRate = !first.baseRate.has_value();
    for (const interest::Period& period : result->periods) {
      samePoints = samePoints && period.baseRate && period.points == first.points;
      sameRate = sameRate && !period.baseRate && period.rate == first.rate;
    }
    if (samePoints) {
      rate = " " + interest::FormatPoints(first.points, separator) +
             " Prozentpunkte über dem Basiszinssatz";
    } else if (sameRate) {
      rate = " " + interest::FormatPoints(first.rate, separator) + " %";
    }
  }
  std::string text = "Zinsen" + rate;
  // An amount that does not parse is left out rather than reported, as are missing days below, so
  // a half-filled line still gets a text.
  if (IsNumber(line.amount, separator)) {
    if (const auto principal = money::ParseDm(line.amount, separator)) {
      text += " aus " + money::FormatGroupedMinor(principal->Minor(), separator) + " " +
              std::string(money::CurrencyCode(StatementCurrency(statement)));
    }
  }
  if (line.interestFrom) text += " vom " + money::FormatGermanDate(*line.interestFrom);
  if (line.interestTo) text += " bis " + money::FormatGermanDate(*line.interestTo);
  return text;
}

std::string InterestPeriodText(const interest::Period& period, char separator) {
  std::string text = money::FormatGermanDate(period.from) + " bis " +
                     money::FormatGermanDate(period.to) + ", " + std::to_string(period.days) + "/" +
                     std::to_string(period.yearDays) + " Tage, " +
                     interest::RateText(period, separator);
  if (!period.basis.empty()) text += " – " + period.basis;
  return text + ": " + interest::FormatExact(period.amount, 4, separator, true) + " EUR";
}

}  // namespace statement
