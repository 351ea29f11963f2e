#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fees/fee_schedule.h"
#include "fees/schedules.h"

namespace {

using fees::FeeSchedule;
using fees::FullFee;

struct FeeRow {
  double value;
  double fee;
};

void ExpectRows(const FeeSchedule& schedule, const std::vector<FeeRow>& rows) {
  for (const auto& row : rows) {
    EXPECT_EQ(FullFee(schedule, row.value), row.fee) << "v = " << std::to_string(row.value);
  }
}

TEST(FullFeeTest, KostO) {
  ExpectRows(fees::kKostO, {{-5, 20},
                            {0, 20},
                            {2000, 20},
                            {2000.01, 35},
                            {4000, 35},
                            {4000.01, 50},
                            {10000, 80},
                            {10000.01, 90},
                            {15000, 90},
                            {15000.01, 100},
                            {100000, 260},
                            {100000.01, 290},
                            {120000, 290},
                            {120000.01, 320},
                            {250000, 500},
                            {1000000, 1610},
                            {10000000, 15110},
                            {10000000.01, 15143},
                            {50000000, 41510},
                            {50000000.01, 41530},
                            {100000000, 51510},
                            {100000000.01, 51525},
                            {500000000, 63510},
                            {500000000.01, 63525},
                            {501000000, 63525},
                            {501000000.01, 63540},
                            {1000000000, 71010},
                            {33267000000, 555015}});
}

TEST(FullFeeTest, Brago) {
  ExpectRows(fees::kBrago, {{-5, 50},
                            {0, 50},
                            {600, 50},
                            {600.01, 90},
                            {1200, 90},
                            {1200.01, 130},
                            {3000, 210},
                            {3000.01, 265},
                            {4000, 265},
                            {4000.01, 320},
                            {10000, 595},
                            {10000.01, 665},
                            {20000, 945},
                            {20000.01, 1025},
                            {50000, 1425},
                            {50000.01, 1565},
                            {100000, 2125},
                            {100000.01, 2285},
                            {130000.01, 2445},
                            {400000, 3725},
                            {400000.01, 3975},
                            {1000000, 6225},
                            {1000000.01, 6525},
                            {1100000, 6525},
                            {1100000.01, 6825},
                            {2500000, 10725},
                            {2500000.01, 11025},
                            {10000000, 33225},
                            {3277700000, 9836325}});
}

TEST(FullFeeTest, Gkg) {
  ExpectRows(fees::kGkg, {{-5, 50},
                          {0, 50},
                          {600, 50},
                          {600.01, 70},
                          {1200, 70},
                          {1200.01, 90},
                          {3000, 130},
                          {3000.01, 145},
                          {4000, 145},
                          {4000.01, 160},
                          {10000, 235},
                          {10000.01, 265},
                          {20000, 385},
                          {20000.01, 430},
                          {50000, 655},
                          {50000.01, 715},
                          {100000, 955},
                          {100000.01, 1155},
                          {130000.01, 1355},
                          {400000, 2955},
                          {400000.01, 3250},
                          {1000000, 5905},
                          {1000000.01, 6205},
                          {1100000, 6205},
                          {1100000.01, 6505},
                          {2500000, 10405},
                          {2500000.01, 10705},
                          {10000000, 32905},
                          {3277700000, 9836005}});
}

TEST(FullFeeTest, StepCountDoesNotWrapBeyond32767) {
  ExpectRows(fees::kKostO, {{33267000001, 555030}, {1e12, 15056010}});
  EXPECT_DOUBLE_EQ(FullFee(fees::kKostO, 1e300), 1.5e295);
  ExpectRows(fees::kBrago, {{3277700001, 9836625}});
  ExpectRows(fees::kGkg, {{3277700001, 9836305}});
  const double top = FullFee(fees::kKostO, std::numeric_limits<double>::max());
  EXPECT_TRUE(std::isfinite(top));
  EXPECT_GT(top, 0);
}

const FeeSchedule* const kAll[] = {&fees::kKostO, &fees::kBrago, &fees::kGkg};

// Walks the bounds of every tier: on `upper` the next tier's base, just above it one increment
// more; the first bound likewise.
TEST(FullFeeTest, EveryBoundBelongsToTheLowerTier) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const FeeSchedule* s : kAll) {
    EXPECT_EQ(FullFee(*s, s->firstBound), s->fixedFee);
    EXPECT_EQ(FullFee(*s, std::nextafter(s->firstBound, inf)),
              s->fixedFee + s->tiers.front().increment);
    for (std::size_t i = 0; i + 1 < s->tiers.size(); ++i) {
      const auto& next = s->tiers[i + 1];
      const double upper = *s->tiers[i].upper;
      SCOPED_TRACE("upper " + std::to_string(upper));
      EXPECT_EQ(FullFee(*s, upper), next.base);
      EXPECT_EQ(FullFee(*s, std::nextafter(upper, inf)), next.base + next.increment);
    }
  }
}

// The tables' own invariants, spelt out so that a typo names the row that is wrong.
TEST(FeeScheduleTest, TiersJoinAndBasesCarryOver) {
  for (const FeeSchedule* s : kAll) {
    ASSERT_FALSE(s->tiers.empty());
    EXPECT_EQ(s->tiers.front().lower, s->firstBound);
    EXPECT_EQ(s->tiers.front().base, s->fixedFee);
    EXPECT_FALSE(s->tiers.back().upper.has_value());
    for (std::size_t i = 0; i + 1 < s->tiers.size(); ++i) {
      const auto& tier = s->tiers[i];
      const auto& next = s->tiers[i + 1];
      SCOPED_TRACE("tier " + std::to_string(i + 1));
      ASSERT_TRUE(tier.upper.has_value());
      EXPECT_EQ(next.lower, *tier.upper);
      const double width = (*tier.upper - tier.lower) / tier.step;
      EXPECT_EQ(width, std::floor(width));
      EXPECT_EQ(next.base, tier.base + width * tier.increment);
    }
  }
  EXPECT_TRUE(fees::IsWellFormed(fees::kKostO));
  // A single wrong increment breaks the carry-over.
  fees::FeeTier broken[std::size(fees::kKostOTiers)];
  std::copy(std::begin(fees::kKostOTiers), std::end(fees::kKostOTiers), broken);
  broken[3].increment = 30;
  EXPECT_FALSE(fees::IsWellFormed(FeeSchedule{2000, 20, broken}));
}

// Independent computation on whole Pfennig: the started steps of a tier are the ceiling of
// the Pfennig above `lower` over the Pfennig of a step.
int64_t ExactFeeCents(const FeeSchedule& s, int64_t cents) {
  if (cents <= static_cast<int64_t>(s.firstBound) * 100) return static_cast<int64_t>(s.fixedFee);
  for (const auto& tier : s.tiers) {
    const auto lower = static_cast<int64_t>(tier.lower) * 100;
    if (cents <= lower) continue;
    if (tier.upper && cents > static_cast<int64_t>(*tier.upper) * 100) continue;
    const auto step = static_cast<int64_t>(tier.step) * 100;
    const int64_t n = (cents - lower + step - 1) / step;
    return n * static_cast<int64_t>(tier.increment) + static_cast<int64_t>(tier.base);
  }
  return -1;
}

TEST(FullFeeTest, AgreesWithWholePfennigArithmeticAndNeverFalls) {
  std::mt19937_64 random(20261222);
  for (const FeeSchedule* s : kAll) {
    std::vector<int64_t> cents;
    // Many values in every tier, its ends and one Pfennig either side of them included.
    for (const auto& tier : s->tiers) {
      const auto lower = static_cast<int64_t>(tier.lower) * 100;
      const auto upper =
          static_cast<int64_t>(tier.upper.value_or(tier.lower + 40000 * tier.step)) * 100;
      std::uniform_int_distribution<int64_t> in(lower - 1, upper + 1);
      for (int i = 0; i < 2000; ++i) cents.push_back(in(random));
      for (int64_t k = 0; k <= 3; ++k) {
        cents.push_back(lower + k * static_cast<int64_t>(tier.step) * 100);
        cents.push_back(lower + k * static_cast<int64_t>(tier.step) * 100 + 1);
      }
      cents.push_back(upper);
      cents.push_back(upper + 1);
    }
    std::sort(cents.begin(), cents.end());
    double previous = -1;
    for (const int64_t c : cents) {
      // The value a user types as "<DM>.<Pfennig>" and the conversion rounds to a double.
      const double v = std::stod(std::to_string(c / 100) + "." + (c % 100 < 10 ? "0" : "") +
                                 std::to_string(c % 100));
      const double fee = FullFee(*s, v);
      ASSERT_EQ(fee, static_cast<double>(ExactFeeCents(*s, c))) << "cents " << c;
      ASSERT_GE(fee, previous) << "cents " << c;
      previous = fee;
    }
  }
}

}  // namespace
