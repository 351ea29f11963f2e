#pragma once

// The full fee of an edition over the value, as a chart draws it: a staircase of the table's
// rows, each fee FeeOf's.

#include <cstddef>
#include <span>
#include <vector>

#include "fees/edition.h"
#include "fees/edition_catalog.h"
#include "money/amount.h"

namespace fees {

// A step of the staircase: `fee` holds for every value above the previous step's bound (above 0
// for the first step) up to and including `bound`.
struct FeeCurveStep {
  double bound = 0;
  money::Money fee{money::Currency::kEur, 0};
};

struct FeeCurve {
  const Edition* edition = nullptr;
  std::vector<FeeCurveStep> steps;
  // True when rows were left out to keep to the most steps: each step kept is still the fee at
  // its bound, but the values between two kept steps may have a lower fee than the later one.
  bool thinned = false;
};

// More steps than a chart has pixels across show nothing more.
inline constexpr std::size_t kMaxCurveSteps = 4000;

// The full fee of `edition` as its table prints it, for the values from 0 to `upto`: the table's
// rows up to `upto`, then, where `upto` lies inside a step, that step ending at `upto`. A table
// with more than `maxSteps` such steps keeps every k-th row and the last step, k as small as
// keeps to `maxSteps` (at least 2). The curve ends before the first fee that reaches 10^15 units;
// it is empty for an `upto` that is not a finite value above 0.
FeeCurve FeeCurveOf(const Edition& edition, double upto, std::size_t maxSteps = kMaxCurveSteps);

// The editions of `catalog` in `currency`, in its order: those one chart may draw together, as a
// chart's value axis holds one currency.
std::vector<const Edition*> EditionsIn(std::span<const Edition> catalog, money::Currency currency);

}  // namespace fees
