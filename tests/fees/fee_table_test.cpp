#include "fees/fee_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "brago_annex.h"
#include "fees/schedules.h"

namespace {

using fees::FeeTableRowAt;
using fees::FeeTableRowCount;

TEST(FeeTableTest, BragoUpToOneMillionIsTheLawsTable) {
  ASSERT_EQ(FeeTableRowCount(fees::kBrago, 1000000), 48u);
  for (std::uint64_t i = 0; i < kBragoAnnexRows.size(); ++i) {
    SCOPED_TRACE(i);
    const fees::FeeTableRow row = FeeTableRowAt(fees::kBrago, i);
    EXPECT_EQ(row.bound, kBragoAnnexRows[i].bound);
    EXPECT_EQ(row.fee, kBragoAnnexRows[i].fee);
  }
  // The open top tier goes on in steps of 100000 DM.
  EXPECT_EQ(FeeTableRowAt(fees::kBrago, 48).bound, 1100000);
  EXPECT_EQ(FeeTableRowAt(fees::kBrago, 48).fee, 6525);
}

TEST(FeeTableTest, CountsTheRowsUpToALimit) {
  struct Row {
    const fees::FeeSchedule* schedule;
    double upto;
    std::uint64_t count;
  };
  const Row rows[] = {
      {&fees::kBrago, 599.99, 0},
      {&fees::kBrago, -5, 0},
      {&fees::kBrago, 600, 1},
      {&fees::kBrago, 1199.99, 1},
      {&fees::kBrago, 1200, 2},
      {&fees::kBrago, 999999.99, 47},
      {&fees::kBrago, 1099999.99, 48},
      {&fees::kBrago, 9996200000, 100000},
      {&fees::kBrago, 9996200000.01, 100000},
      {&fees::kBrago, 9996300000, 100001},
      {&fees::kGkg, 3000, 5},
      {&fees::kGkg, 4000, 6},
      {&fees::kKostO, 1999, 0},
      {&fees::kKostO, 10000, 5},
      {&fees::kKostO, 1000000000, 3118},
      {&fees::kBrago, std::nan(""), 0},
      {&fees::kBrago, 1e300, std::numeric_limits<std::uint64_t>::max()},
      {&fees::kBrago, std::numeric_limits<double>::infinity(),
       std::numeric_limits<std::uint64_t>::max()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << std::fixed << row.upto);
    EXPECT_EQ(FeeTableRowCount(*row.schedule, row.upto), row.count);
  }
  EXPECT_EQ(FeeTableRowAt(fees::kKostO, 3117).bound, 1000000000);
  EXPECT_EQ(FeeTableRowAt(fees::kKostO, 3117).fee, 71010);
}

// Every row is the end of a step: its fee is the full fee there, and any amount above it starts
// the next step; the count up to a bound includes it, just below excludes it.
TEST(FeeTableTest, RowsAreTheEndsOfTheSteps) {
  for (const fees::FeeSchedule* s : {&fees::kKostO, &fees::kBrago, &fees::kGkg}) {
    const std::uint64_t count = FeeTableRowCount(*s, 2e9);
    ASSERT_GT(count, 100u);
    double previous = -1;
    for (std::uint64_t i = 0; i < count; ++i) {
      const fees::FeeTableRow row = FeeTableRowAt(*s, i);
      ASSERT_GT(row.bound, previous) << i;
      previous = row.bound;
      ASSERT_EQ(row.fee, fees::FullFee(*s, row.bound)) << row.bound;
      ASSERT_LT(row.fee, fees::FullFee(*s, std::nextafter(row.bound, INFINITY))) << row.bound;
      ASSERT_EQ(FeeTableRowCount(*s, row.bound), i + 1) << row.bound;
      ASSERT_EQ(FeeTableRowCount(*s, std::nextafter(row.bound, 0.0)), i) << row.bound;
    }
  }
}

}  // namespace
