#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fees/laws.h"
#include "money/date.h"
#include "money/rate.h"
#include "statement/statement.h"

namespace statement {

// One wording of a fee of the catalogue an office picks fee lines from: its wording and
// provision as the law names them on the days it holds, the law whose full fee it is a rate
// of, and the rate. Where the law gives a range (5/10 to 10/10 under § 118 BRAGO) the user picks
// the rate within it; `rate` is then empty. An id may have several wordings, one for each span of
// days, when the law renumbered or reworded the fee or each edition was read in a text of its
// own; the spans of one id never overlap. Every
// wording's source is named in docs/rules.md.
struct CatalogFee {
  std::string_view id;  // stable; files keep it in a fee line's "catalog"
  fees::Law law;
  std::string_view wording;  // e.g. "Prozeßgebühr"
  std::string_view norm;     // e.g. "§ 31 Abs. 1 Nr. 1 BRAGO"
  // The fixed rate as the window reads it ("13/10", "1,3"); empty for a range; for the lump
  // sum the rule in words.
  std::string_view rate;
  money::Rate lowest;  // the range; lowest == highest for a fixed rate
  money::Rate highest;
  std::string_view source;              // the address of the text the wording was read in
  std::optional<money::Date> firstDay;  // none: no text read says when it began
  std::optional<money::Date> lastDay;   // none: still in force
  // kPostLumpSum: the lump sum of its law, a line of its own; kAmount: an expense whose amount
  // the user works out from the amounts `rate` names (per page), an amount line.
  LineKind kind = LineKind::kFee;
  LumpSumCap cap = LumpSumCap::kGeneral;  // kPostLumpSum: the ceiling its words name
};

// The catalogue, grouped by law, in the order of the law; an id's wordings together, by their
// days.
std::span<const CatalogFee> FeeCatalog() noexcept;

// The first wording of the item with the id, or null.
const CatalogFee* CatalogFeeById(std::string_view id) noexcept;

// Whether the wording holds on `day` (the day that picks the edition).
bool HoldsOn(const CatalogFee& fee, money::Date day) noexcept;

// The wording of the item with the id that holds on `day`, or null.
const CatalogFee* CatalogFeeOn(std::string_view id, money::Date day) noexcept;

// The wordings that hold on `day`, in the catalogue's order.
std::vector<const CatalogFee*> CatalogOn(money::Date day);

// The line a picked wording adds: a fee line of its law, provision and rate (a range left
// for the user; a decimal rate written with `separator`) for `value`; for the lump sum its
// line of the wording's ceiling with the wording and provision; for an expense an amount line
// with its wording and provision, the amount left for the user.
Line LineFromCatalog(const CatalogFee& fee, std::string value, char separator);

// Whether the item's rate is a range the user picks within.
constexpr bool HasRateRange(const CatalogFee& fee) noexcept {
  return fee.kind == LineKind::kFee && fee.rate.empty();
}

// The German message when `rate` lies outside the item's range, or nullopt when it lies within:
// "Der Satz 12/10 liegt außerhalb des Rahmens von 5/10 bis 10/10 (§ 118 Abs. 1 Nr. 1 BRAGO)",
// for a fixed rate "Der Satz 13/10 weicht vom Satz 10/10 nach § 31 Abs. 1 Nr. 1 BRAGO ab".
std::optional<std::string> RateOutsideRange(const CatalogFee& fee, money::Rate rate,
                                            std::string_view typed);

// The range as a text: "5/10 bis 10/10", "0,5 bis 2,5", or the fixed rate.
std::string RangeText(const CatalogFee& fee);

// The days the wording holds: "bis 30.06.2004", "ab 01.06.2025", "01.08.2013 bis 31.12.2020";
// empty when it names neither day.
std::string SpanText(const CatalogFee& fee);

}  // namespace statement
