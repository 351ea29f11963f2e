/*
 * Holds fee curves against single fee computations. FeeCurveOf turns an edition and a value into a
 * list of steps, each with an upper bound and the fee up to it, and FullFee asks FeeOf for the
 * same amounts one by one. The tests cover the inside and edges of steps, where a curve ends, and
 * what stays true once a step limit thins it.
 */
#include "fees/fee_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "fees/edition_catalog.h"
#include "fees/fee_of.h"

namespace {

using fees::Law;
using money::Currency;
using money::Money;

// The law must have an edition on that day, because the returned pointer is dereferenced at once.
const fees::Edition& On(Law law, money::Date day) { return *fees::EditionOn(law, day); }

// The full fee as a statement asks for it: by the law and a day of the edition.
std::optional<Money> FullFee(const fees::Edition& edition, double value) {
  fees::FeeQuery query;
  query.law = edition.law;
  // The first day of the edition makes FeeOf pick this same edition again. The rate stays unset,
  // which asks for the full fee.
  query.day = edition.first;
  query.value = value;
  return fees::FeeOf(query).fee;
}

// Every value of a step has its fee, and the next cent above its bound the next step's: the
// curve is the fee for every value, not only at the rows.
void ExpectStaircaseOfFeeOf(const fees::FeeCurve& curve) {
  ASSERT_FALSE(curve.thinned);
  double below = 0;
  for (std::size_t i = 0; i < curve.steps.size(); ++i) {
    const fees::FeeCurveStep& step = curve.steps[i];
    SCOPED_TRACE(testing::Message() << std::string(curve.edition->name) << " up to " << step.bound);
    ASSERT_LT(below, step.bound);
    // A step covers the amounts above the previous bound up to and including its own, so its first
    // cent, middle and end are tried. For a step from 600 to 1200 these are 600.01, 900 and 1200.
    for (const double value : {below + 0.01, (below + step.bound) / 2, step.bound}) {
      EXPECT_EQ(FullFee(*curve.edition, value), step.fee) << value;
    }
    if (i + 1 < curve.steps.size()) {
      EXPECT_EQ(FullFee(*curve.edition, step.bound + 0.01), curve.steps[i + 1].fee);
    }
    below = step.bound;
  }
}

TEST(FeeCurveTest, StepsAreTheFeesOfFeeOf) {
  for (const fees::Edition& edition : fees::kEditions) {
    ExpectStaircaseOfFeeOf(fees::FeeCurveOf(edition, 123456.78));
  }
}

TEST(FeeCurveTest, RvgStepsAsPrinted) {
  const fees::FeeCurve curve = fees::FeeCurveOf(On(Law::kRvg, {2025, 6, 1}), 3200);
  ASSERT_EQ(curve.steps.size(), 6u);
  // The last bound is the value asked, not a row of the table, yet its fee is already the full 295
  // EUR of the step above 3000.
  const double bounds[] = {500, 1000, 1500, 2000, 3000, 3200};
  const std::int64_t cents[] = {5150, 9300, 13450, 17600, 23550, 29500};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(curve.steps[i].bound, bounds[i]);
    EXPECT_EQ(curve.steps[i].fee, Money(Currency::kEur, cents[i]));
  }
  // The step at 500 EUR: 51,50 EUR up to it, 93 EUR from the next cent.
  EXPECT_EQ(FullFee(*curve.edition, 500), Money(Currency::kEur, 5150));
  EXPECT_EQ(FullFee(*curve.edition, 500.01), Money(Currency::kEur, 9300));
}

TEST(FeeCurveTest, EndsAtTheValueAsked) {
  const fees::Edition& brago = On(Law::kBrago, {1995, 1, 1});
  struct Row {
    double upto;
    std::size_t steps;
    double last;
  };
  const Row rows[] = {
      {1, 1, 1},
      {600, 1, 600},
      {600.01, 2, 600.01},
      {1200, 2, 1200},
      {0, 0, 0},
      {-5, 0, 0},
      {std::nan(""), 0, 0},
      {std::numeric_limits<double>::infinity(), 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.upto);
    const fees::FeeCurve curve = fees::FeeCurveOf(brago, row.upto);
    ASSERT_EQ(curve.steps.size(), row.steps);
    // Zero, negative, NaN and infinite values give a curve without steps, and back() needs at
    // least one.
    if (row.steps > 0) {
      EXPECT_EQ(curve.steps.back().bound, row.last);
    }
    EXPECT_EQ(curve.edition, &brago);
  }
  // A DM edition's curve is in DM.
  EXPECT_EQ(fees::FeeCurveOf(brago, 1200).steps[1].fee, Money(Currency::kDm, 9000));
}

TEST(FeeCurveTest, ThinnedKeepsTrueFeesAndTheLastStep) {
  const fees::Edition& rvg = On(Law::kRvg, {2025, 6, 1});
  const fees::FeeCurve whole = fees::FeeCurveOf(rvg, 5e6);
  // Each limit lies below the full number of steps, from the smallest tried up to one short of it,
  // so thinning must happen.
  for (const std::size_t most :
       {std::size_t{2}, std::size_t{3}, std::size_t{50}, whole.steps.size() - 1}) {
    SCOPED_TRACE(most);
    const fees::FeeCurve curve = fees::FeeCurveOf(rvg, 5e6, most);
    EXPECT_TRUE(curve.thinned);
    EXPECT_LE(curve.steps.size(), most);
    EXPECT_GE(curve.steps.size(), 2u);
    EXPECT_EQ(curve.steps.back().bound, 5e6);
    double below = 0;
    for (const fees::FeeCurveStep& step : curve.steps) {
      EXPECT_LT(below, step.bound);
      // Only the bounds are compared here, since a thinned curve leaves out steps and amounts
      // between two kept bounds can have other fees.
      EXPECT_EQ(FullFee(rvg, step.bound), step.fee) << step.bound;
      below = step.bound;
    }
  }
  // The limit is inclusive: a curve with exactly that many steps stays whole.
  EXPECT_FALSE(fees::FeeCurveOf(rvg, 5e6, whole.steps.size()).thinned);
}

}  // namespace
