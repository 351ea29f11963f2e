#include "money/fee_at_rate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using money::FeeAtRate;
using money::Rate;

struct Row {
  double fullFee;
  Rate rate;
  std::int64_t pfennig;
};

void ExpectRows(const money::RateRule& rule, std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << row.rate.numerator << "/" << row.rate.denominator << " x " << row.fullFee);
    const auto fee = FeeAtRate(row.fullFee, row.rate, rule);
    ASSERT_TRUE(fee.has_value());
    EXPECT_EQ(fee->Minor(), row.pfennig);
  }
}

TEST(FeeAtRateTest, BragoRoundsUpToTenPfennigThenHoldsTwentyMark) {
  ExpectRows(money::kBragoRateRule, {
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
  ExpectRows(money::kUnconfirmedRateRule, {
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
  for (const money::RateRule* rule : {&money::kBragoRateRule, &money::kUnconfirmedRateRule}) {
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
  EXPECT_EQ(FeeAtRate(18014398509481984.0, {1, 100}, money::kUnconfirmedRateRule)->Minor(),
            18014398509481984);
}

}  // namespace
