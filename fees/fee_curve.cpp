/*
 * Samples an edition's full fee at the upper bounds of its table rows, up to a given value, as the
 * steps of a curve, and lists the editions of one currency. Long tables are thinned to a maximum
 * number of steps. Each fee is taken through FeeOf, so the curve follows the same path as a single
 * fee.
 */
#include "fees/fee_curve.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "fees/fee_of.h"
#include "fees/fee_table.h"

namespace fees {
namespace {

// FeeOf takes the edition as given and reads the day only for the eastern reduction, so the
// edition's first day will do.
std::optional<money::Money> FullFeeAt(const Edition& edition, double value) {
  FeeQuery query;
  query.law = edition.law;
  query.day = edition.first;
  query.value = value;
  return FeeOf(edition, query).fee;
}

}  // namespace

FeeCurve FeeCurveOf(const Edition& edition, double upto, std::size_t maxSteps) {
  FeeCurve curve;
  curve.edition = &edition;
  // The negated comparison also catches NaN; the curve then names its edition but has no steps.
  if (!(upto > 0) || !std::isfinite(upto)) return curve;
  // At least 2 keeps the divisor maxSteps - 1 below from being zero.
  maxSteps = std::max<std::size_t>(maxSteps, 2);
  const std::uint64_t rows = EditionTableRowCount(edition, upto);
  // True when `upto` lies beyond the last row's bound and needs a step of its own; testing for no
  // rows first keeps rows - 1 from wrapping around.
  const bool inside = rows == 0 || EditionTableRowAt(edition, rows - 1).bound < upto;
  const std::uint64_t steps = rows + (inside ? 1 : 0);
  // Every k-th row, so that the rows kept and the last step stay within maxSteps.
  const std::uint64_t every = steps <= maxSteps ? 1 : (steps + maxSteps - 3) / (maxSteps - 1);
  curve.thinned = every > 1;
  curve.steps.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(steps, maxSteps)));
  // Keeps the last row of each group. Ten steps with maxSteps 4 give every = 11 / 3 = 3, so rows
  // 2, 5 and 8 are kept and the last step makes four.
  for (std::uint64_t row = every - 1; row < rows; row += every) {
    const EditionTableRow line = EditionTableRowAt(edition, row);
    const std::optional<money::Money> fee = FullFeeAt(edition, line.bound);
    if (!fee) return curve;
    curve.steps.push_back({line.bound, *fee});
  }
  const double last = inside ? upto : EditionTableRowAt(edition, rows - 1).bound;
  // Exact comparison works because both bounds come from the same row; it keeps the last step from
  // appearing twice.
  if (curve.steps.empty() || curve.steps.back().bound != last) {
    const std::optional<money::Money> fee = FullFeeAt(edition, last);
    if (fee) curve.steps.push_back({last, *fee});
  }
  return curve;
}

// Keeps the catalog's order, unlike EditionsOf, which sorts by first day.
std::vector<const Edition*> EditionsIn(std::span<const Edition> catalog, money::Currency currency) {
  std::vector<const Edition*> editions;
  for (const Edition& edition : catalog) {
    if (edition.currency == currency) editions.push_back(&edition);
  }
  return editions;
}

}  // namespace fees
