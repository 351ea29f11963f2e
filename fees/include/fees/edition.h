#pragma once

// An edition of a law: one wording of its table with the rules that go with it,
// in force over a span of days. Each rule is data and says in German what it does, so that
// every text that shows a rule is made from the rule that computes the figure.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fees/fee_schedule.h"
#include "fees/laws.h"
#include "fees/minor_fee_table.h"
#include "fees/printed_rows.h"
#include "money/amount.h"
#include "money/date.h"
#include "money/fee_at_rate.h"
#include "money/rate.h"

namespace fees {

// How firmly a rule stands.
enum class Standing : unsigned char {
  kLaw,          // the statute's own words, cited
  kProgram,      // the law says nothing here; this is the program's rule, and texts say so
  kUnconfirmed,  // the law's rule for this wording was not found; the program does the least
};

// The rounding of a fee at a rate, in the edition's minor unit.
struct RoundingRule {
  money::MinorRounding rounding;
  Standing standing;
  std::string_view source;  // "§ 2 Abs. 2 Satz 2 RVG"; empty unless standing is kLaw

  // "auf den Cent gerundet, 0,5 Cent aufgerundet (§ 2 Abs. 2 Satz 2 RVG)".
  std::string Describe(money::Currency currency) const;
  // What a bill's reader is told: the rounding applied, its source only where the law gives it.
  std::string Applied(money::Currency currency) const;
};

// The least fee at a rate (and full fee), or none.
struct MinimumFee {
  std::int64_t minor;       // 0: no minimum is applied
  std::string_view source;  // "§ 13 Abs. 2 RVG"; for none: why none

  std::string Describe(money::Currency currency) const;
  // "Mindestgebühr 15,00 EUR (§ 13 RVG)"; empty where none was applied.
  std::string Applied(money::Currency currency) const;
};

// The lump sum for post and telecommunication, a share of the fees up to a cap, or none.
struct LumpSumRule {
  int percent;                    // 0: no automatic lump sum
  std::int64_t capMinor;          // at most this in a matter
  std::int64_t criminalCapMinor;  // at most this in criminal and Bußgeld matters
  money::MinorRounding rounding;
  std::string_view source;  // "Nr. 7002 VV RVG"; for none: why none

  // The lump sum on fees of `feesMinor`, or nullopt when the edition has none.
  std::optional<std::int64_t> LumpSum(std::int64_t feesMinor, bool criminal) const noexcept;
  std::string Describe(money::Currency currency) const;
  // What a bill's reader is told: the share and cap with their provision, then the rounding,
  // which the provision covers only where its source says nothing else ("…; …" in `source`).
  std::string Applied(money::Currency currency) const;
};

// Days on which the eastern reduction takes one percent.
struct EastPeriod {
  int percent;
  money::Date first;
  money::Date last;
};

// The reduction of full fees in the eastern Länder: 20 % from 3 October 1990, 10 % from
// 1 July 1996, by the same day that picks the edition, until `last`.
struct EastReduction {
  std::optional<money::Date> last;  // nullopt: the edition has none
  std::string_view source;          // the provision; for none: why none
  std::string_view ending;          // how it ended, if not with the edition; for the texts
  // Whom it attaches to, as its source ends after the provision's number ("Satz 1: Kanzlei im
  // Beitrittsgebiet, …"); empty for none.
  std::string_view whom;

  // The percent off on `day`, or nullopt when none applies that day.
  std::optional<int> PercentOn(money::Date day) const noexcept;
  // The spans of days from `first` to `last` (nullopt: open) on which a reduction applies, each
  // with its percent, in order: for an edition's days, the choices the edition offers.
  std::vector<EastPeriod> PeriodsWithin(money::Date first, std::optional<money::Date> last) const;
  // Why none applies on `day` (a German sentence without the full stop); empty when one does.
  std::string WhyNoneOn(money::Date day) const;
  std::string Describe() const;
  // What a bill's reader is told: the percents and the provisions, not how the rule ended.
  std::string Applied() const;
};

// One edition: its law, currency, days in force, table and rules, and where it is published.
struct Edition {
  Law law;
  std::string_view name;  // "RVG 2025": the edition as texts name it
  money::Currency currency;
  money::Date first;
  std::optional<money::Date> last;  // nullopt: in force to this day
  const FeeSchedule* table;         // its tiers, checked by IsWellFormed
  const MinorFeeTable* minor;       // the same tiers in minor units
  RoundingRule rounding;
  MinimumFee minimum;
  LumpSumRule lumpSum;
  EastReduction east;
  std::string_view citation;      // "KostBRÄG 2025, BGBl. 2025 I Nr. 109"
  std::string_view notConfirmed;  // what no source confirms, said wherever it is shown; or empty
  std::string_view act;           // "KostRÄndG 1994": the act that gave the table this wording
  // Fees printed row by row above a value in place of the tiers, which hold up to it (euro
  // editions only); kNoPrintedRows: the tiers throughout.
  const PrintedRows* printed = &kNoPrintedRows;

  constexpr bool HasPrintedRows() const noexcept { return !printed->rows.empty(); }
  bool InForceOn(money::Date day) const noexcept { return first <= day && (!last || day <= *last); }
};

// The full fee of value v in the edition's currency: DM editions by FullFee on their table
// (whole DM, exact below 2^53 by its proof), euro editions by the tiered rule in whole cents, or
// above the value their printed rows start above, by those rows.
// Nullopt when the fee reaches 10^15 units of the currency.
std::optional<money::Money> EditionFullFee(const Edition& edition, double v) noexcept;

// The fee of value v at `rate` (or the full fee without one), the eastern reduction of
// `eastPercent` (0: none) taken off the full fee first, then the edition's rounding and minimum.
// Nullopt when the fee reaches 10^15 units of the currency.
std::optional<money::Money> EditionFee(const Edition& edition, double v,
                                       std::optional<money::Rate> rate, int eastPercent) noexcept;

// "01.06.2025 bis 31.05.2026", "ab 01.06.2025".
std::string DescribeDays(const Edition& edition);

}  // namespace fees
