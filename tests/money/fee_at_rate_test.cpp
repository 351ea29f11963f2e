#include "money/fee_at_rate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using money::Rate;

struct Row {
  double fullFee;
  Rate rate;
  std::int64_t pfennig;
};

// The rounding and minimum of BRAGO 1994 and of KostO and GKG 1994, as their editions have them.
struct Rule {
  money::MinorRounding rounding;
  std::int64_t minimumPfennig;
};
constexpr Rule kBragoRule{money::MinorRounding::kUpToTen, 2000};
constexpr Rule kUnconfirmedRule{money::MinorRounding::kHalfUp, 0};

std::optional<money::Dm> FeeAtRate(double fullFee, Rate rate, const Rule& rule) {
  return money::FeeAtRate(fullFee, rate, rule.rounding, rule.minimumPfennig);
}

void ExpectRows(const Rule& rule, std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << row.rate.numerator << "/" << row.rate.denominator << " x " << row.fullFee);
    const auto fee = FeeAtRate(row.fullFee, row.rate, rule);
    ASSERT_TRUE(fee.has_value());
    EXPECT_EQ(fee->Minor(), row.pfennig);
  }
}

TEST(FeeAtRateTest, BragoRoundsUpToTenPfennigThenHoldsTwentyMark) {
  ExpectRows(kBragoRule, {
                             {320, {13, 10}, 41600},  // 5000 DM at 13/10
                             {265, {3, 4}, 19880},    // 4000 DM at 7,5/10: 198.75
                             {50, {11, 5}, 11000},    // 22/10 of 50: no 10 Pf extra
                             {265, {1, 3}, 8840},     // 88.333...
                             {320, {1, 3}, 10670},    // 106.666...
                             {595, {1, 4}, 14880},    // 148.75
                             {6225, {1, 2}, 311250},  // 3112.50 stays
                             {90, {3, 10}, 2700},     // 27.00
                             {50, {3, 1}, 15000},     // three fees
                             {50, {3, 10}, 2000},     // 15.00 -> the minimum
                             {50, {1, 4}, 2000},      // 12.50 -> the minimum
                             {50, {2, 5}, 2000},      // exactly 20.00
                             {0, {13, 10}, 2000},     // no fee is below 20 DM
                             {1, {1, 1000000000000000000}, 2000},
                         });
}

TEST(FeeAtRateTest, KostOAndGkgRoundToThePfennigHalfUpWithoutMinimum) {
  ExpectRows(kUnconfirmedRule, {
                                   {65, {81, 200}, 2633},    // 26.325 at 4,05/10
                                   {325, {81, 1000}, 2633},  // 26.325 at 0,81/10
                                   {20, {1, 8}, 250},        // 2.50
                                   {20, {1, 3}, 667},        // 6.666...
                                   {20, {1, 6}, 333},        // 3.333...
                                   {35, {1, 200}, 18},       // 0.175
                                   {50, {11, 5}, 11000},     // 22/10 of 50
                                   {20, {1, 10}, 200},       // 2.00: no minimum
                                   {15110, {13, 10}, 1964300},
                               });
}

TEST(FeeAtRateTest, RefusesTenToTheFifteenthAndFeesThatAreNotWhole) {
  for (const Rule* rule : {&kBragoRule, &kUnconfirmedRule}) {
    EXPECT_EQ(FeeAtRate(9999999999999, {100, 1}, *rule)->Minor(), 99999999999990000);
    EXPECT_EQ(FeeAtRate(1e300, {1, 1000000000000000000}, *rule), std::nullopt);
    EXPECT_EQ(FeeAtRate(1e13, {100, 1}, *rule), std::nullopt);
    EXPECT_EQ(FeeAtRate(1e15, {1, 1}, *rule), std::nullopt);
    EXPECT_EQ(FeeAtRate(1.5e295, {13, 10}, *rule), std::nullopt);
    // Below the limit before rounding, at it after; 10 DM below stays.
    EXPECT_EQ(FeeAtRate(1e15, {999999999999999999, 1000000000000000000}, *rule), std::nullopt);
    EXPECT_EQ(FeeAtRate(1e15, {99999999999999, 100000000000000}, *rule)->Minor(),
              99999999999999000);
    EXPECT_EQ(FeeAtRate(-50, {1, 1}, *rule), std::nullopt);
    EXPECT_EQ(FeeAtRate(50.5, {1, 1}, *rule), std::nullopt);
    EXPECT_EQ(FeeAtRate(std::numeric_limits<double>::infinity(), {1, 1}, *rule), std::nullopt);
    EXPECT_EQ(FeeAtRate(std::nan(""), {1, 1}, *rule), std::nullopt);
  }
  // 2^54 is a whole double where not every whole number is one; the product stays exact.
  EXPECT_EQ(FeeAtRate(18014398509481984.0, {1, 100}, kUnconfirmedRule)->Minor(), 18014398509481984);
}

// The same rules on exact amounts in minor units, for DM and euro alike: the integer rule gives
// what the DM rule gives on the same fees, and cents of the euro tables round by the same law.
TEST(FeeAtRateTest, MinorUnitsInEitherCurrency) {
  struct MinorRow {
    std::int64_t full;
    Rate rate;
    money::MinorRounding rounding;
    std::int64_t minimum;
    std::int64_t fee;
  };
  using money::MinorRounding;
  const MinorRow rows[] = {
      {26500, {3, 4}, MinorRounding::kUpToTen, 2000, 19880},  // 198.75 DM up to 198.80
      {5000, {11, 5}, MinorRounding::kUpToTen, 2000, 11000},  // no 10 Pf extra
      {5000, {1, 4}, MinorRounding::kUpToTen, 2000, 2000},    // the minimum
      {6500, {81, 200}, MinorRounding::kHalfUp, 0, 2633},     // 26.325
      {3500, {1, 200}, MinorRounding::kHalfUp, 0, 18},        // 0.175
      {5150, {13, 10}, MinorRounding::kHalfUp, 1500, 6695},   // 51.50 EUR at 1,3
      {9300, {7, 8}, MinorRounding::kHalfUp, 1500, 8138},     // 81.375
      {65200, {1, 3}, MinorRounding::kHalfUp, 1500, 21733},   // 217.333...
      {4500, {1, 4}, MinorRounding::kHalfUp, 1500, 1500},     // 11.25: the minimum
      {0, {1, 1}, MinorRounding::kHalfUp, 0, 0},
      {99999999999999999, {1, 1}, MinorRounding::kHalfUp, 0, 99999999999999999},
  };
  for (const MinorRow& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << row.rate.numerator << "/" << row.rate.denominator << " x " << row.full);
    EXPECT_EQ(money::FeeAtRateMinor(row.full, row.rate, row.rounding, row.minimum), row.fee);
  }
  EXPECT_EQ(money::FeeAtRateMinor(-1, {1, 1}, MinorRounding::kHalfUp, 0), std::nullopt);
  EXPECT_EQ(money::FeeAtRateMinor(money::kLimitPfennig, {1, 2}, MinorRounding::kHalfUp, 0),
            std::nullopt);
  EXPECT_EQ(money::FeeAtRateMinor(99999999999999999, {2, 1}, MinorRounding::kHalfUp, 0),
            std::nullopt);
  const auto eur = money::FeeAtRate(money::Eur::FromMinor(5150), {3, 4}, MinorRounding::kHalfUp,
                                    money::Eur::FromMinor(1500));
  ASSERT_TRUE(eur.has_value());
  EXPECT_EQ(eur->Minor(), 3863);  // 38.625
}

TEST(FeeAtRateTest, ReducedByPercent) {
  EXPECT_EQ(money::ReducedByPercent(2500, 10), 2250);
  EXPECT_EQ(money::ReducedByPercent(5000, 20), 4000);
  EXPECT_EQ(money::ReducedByPercent(5150, 10), 4635);
  EXPECT_EQ(money::ReducedByPercent(5, 10), 5);  // 4.5 up
  EXPECT_EQ(money::ReducedByPercent(-5, 10), -5);
  EXPECT_EQ(money::ReducedByPercent(1234, 0), 1234);
  EXPECT_EQ(money::ReducedByPercent(money::kLimitPfennig, 100), 0);
}

}  // namespace
