#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "money/rate.h"

namespace statement {

// One fee of the catalogue an office picks fee lines from: its wording and provision as the
// law names them, the schedule whose full fee it is a rate of, and the rate. Where the law gives
// a range (5/10 to 10/10 under § 118 BRAGO) the user picks the rate within it; `rate` is then
// empty. Every item's source is named in docs/rules.md.
struct CatalogFee {
  std::string_view id;        // stable; files keep it in a fee line's "catalog"
  std::string_view schedule;  // "brago", "gkg" or "kosto"
  std::string_view wording;   // e.g. "Prozeßgebühr"
  std::string_view norm;      // e.g. "§ 31 Abs. 1 Nr. 1 BRAGO"
  std::string_view rate;      // the fixed rate, written without a decimal separator; or empty
  money::Rate lowest;         // the range; lowest == highest for a fixed rate
  money::Rate highest;
  std::string_view source;  // the address of the wording the item was taken from
};

// The catalogue, grouped by schedule, in the order of the law.
std::span<const CatalogFee> FeeCatalog() noexcept;

// The item with the id, or null.
const CatalogFee* CatalogFeeById(std::string_view id) noexcept;

// Whether the item's rate is a range the user picks within.
constexpr bool HasRateRange(const CatalogFee& fee) noexcept { return fee.rate.empty(); }

// The German message when `rate` lies outside the item's range, or nullopt when it lies within:
// "Der Satz 12/10 liegt außerhalb des Rahmens von 5/10 bis 10/10 (§ 118 Abs. 1 Nr. 1 BRAGO)",
// for a fixed rate "Der Satz 13/10 weicht vom Satz 10/10 nach § 31 Abs. 1 Nr. 1 BRAGO ab".
std::optional<std::string> RateOutsideRange(const CatalogFee& fee, money::Rate rate,
                                            std::string_view typed);

// The range as a text: "5/10 bis 10/10", or the fixed rate.
std::string RangeText(const CatalogFee& fee);

}  // namespace statement
