#include "fees/fee_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "brago_annex.h"
#include "fees/edition_catalog.h"
#include "fees/fee_of.h"
#include "fees/fee_table_rows.h"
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

namespace {

// A legal-aid table shows the fees of the § 13 table of its edition beside its own, each amount
// by FeeOf of its law, so it gives what a statement line of either law gives.
TEST(FeeTableTest, LegalAidBesideTheFullFeesOfItsEdition) {
  for (const fees::Edition* aid : fees::EditionsOf(fees::kEditions, fees::Law::kRvgLegalAid)) {
    SCOPED_TRACE(std::string(aid->name));
    const fees::Edition* beside = fees::TableBeside(*aid);
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->law, fees::Law::kRvg);
    EXPECT_EQ(beside->first, aid->first);
    fees::FeeTableQuery query{aid, 100000, {money::Rate{13, 10}}, 0, false};
    const std::vector<fees::FeeTableColumn> columns = fees::FeeTableColumns(query);
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_TRUE(columns[1].beside && columns[3].beside);
    EXPECT_FALSE(columns[2].beside || columns[4].beside);
    const std::uint64_t count = fees::FeeTableLineCount(query);
    EXPECT_EQ(count, fees::EditionTableRowCount(*beside, 100000));
    for (std::uint64_t i = 0; i < count; ++i) {
      const fees::FeeTableLine line = fees::FeeTableLineAt(query, i);
      const auto fee = [&](fees::Law law, std::optional<money::Rate> rate) {
        return fees::FeeOf({law, aid->first, line.bound, rate, false, std::nullopt}).fee;
      };
      EXPECT_EQ(line.amounts[0], fee(fees::Law::kRvg, std::nullopt)) << line.bound;
      EXPECT_EQ(line.amounts[1], fee(fees::Law::kRvgLegalAid, std::nullopt)) << line.bound;
      EXPECT_EQ(line.amounts[2], fee(fees::Law::kRvg, money::Rate{13, 10})) << line.bound;
      EXPECT_EQ(line.amounts[3], fee(fees::Law::kRvgLegalAid, money::Rate{13, 10})) << line.bound;
    }
  }
  // Worked by hand: RVG 2021 at 5000 EUR, 334 beside 284; at 1,3 434,20 beside 369,20.
  const fees::Edition* aid = fees::EditionOn(fees::Law::kRvgLegalAid, {2021, 1, 1});
  const fees::FeeTableLine line =
      fees::FeeTableLineAt({aid, 100000, {money::Rate{13, 10}}, 0, false}, 6);
  EXPECT_EQ(line.bound, 5000);
  const auto eur = [](std::int64_t cents) { return money::Money(money::Currency::kEur, cents); };
  EXPECT_EQ(line.amounts, (std::vector<std::optional<money::Money>>{eur(33400), eur(28400),
                                                                    eur(43420), eur(36920)}));
  // An ordinary edition has no table beside it.
  EXPECT_EQ(fees::TableBeside(*fees::EditionOn(fees::Law::kRvg, {2021, 1, 1})), nullptr);
}

}  // namespace
