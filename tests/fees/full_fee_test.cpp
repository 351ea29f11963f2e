#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fees/fee_schedule.h"
#include "fees/schedules.h"
#include "worked_examples.h"

namespace {

using fees::FeeSchedule;
using fees::FullFee;

void ExpectRows(const FeeSchedule& schedule, const std::vector<FeeRow>& rows) {
  for (const auto& row : rows) {
    EXPECT_EQ(FullFee(schedule, row.value), row.fee) << "v = " << std::to_string(row.value);
  }
}

TEST(FullFeeTest, KostO) { ExpectRows(fees::kKostO, kKostOExamples); }

TEST(FullFeeTest, Brago) { ExpectRows(fees::kBrago, kBragoExamples); }

TEST(FullFeeTest, Gkg) { ExpectRows(fees::kGkg, kGkgExamples); }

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

// Tables that IsWellFormed must refuse, each broken in one way.
TEST(FeeScheduleTest, IsWellFormedRefusesBrokenTables) {
  using fees::FeeTier;
  using fees::kOpen;
  // A sound table to break: 100, then 20 steps of 10 to 300, then open.
  const FeeTier sound[] = {{100, 300, 10, 1, 5}, {300, kOpen, 50, 2, 25}};
  ASSERT_TRUE(fees::IsWellFormed(FeeSchedule{100, 5, sound}));

  struct Broken {
    const char* what;
    double firstBound;
    double fixedFee;
    std::vector<FeeTier> tiers;
  };
  const Broken rows[] = {
      {"gap between tiers", 100, 5, {{100, 300, 10, 1, 5}, {310, kOpen, 50, 2, 25}}},
      {"tiers overlap", 100, 5, {{100, 300, 10, 1, 5}, {290, kOpen, 50, 2, 25}}},
      {"open middle tier", 100, 5, {{100, kOpen, 10, 1, 5}, {300, kOpen, 50, 2, 25}}},
      {"closed top tier", 100, 5, {{100, 300, 10, 1, 5}, {300, 900, 50, 2, 25}}},
      {"width not whole steps", 100, 5, {{100, 305, 10, 1, 5}, {305, kOpen, 50, 2, 25}}},
      {"base is not the fee where the tier below ends",
       100,
       5,
       {{100, 300, 10, 1, 5}, {300, kOpen, 50, 2, 26}}},
      {"first base is not the fixed fee", 100, 6, {{100, 300, 10, 1, 5}, {300, kOpen, 50, 2, 25}}},
      {"first tier does not start at the first bound",
       90,
       5,
       {{100, 300, 10, 1, 5}, {300, kOpen, 50, 2, 25}}},
      {"step of zero", 100, 5, {{100, 300, 10, 1, 5}, {300, kOpen, 0, 2, 25}}},
      {"no tiers", 100, 5, {}},
  };
  for (const Broken& row : rows) {
    EXPECT_FALSE(fees::IsWellFormed(FeeSchedule{row.firstBound, row.fixedFee, row.tiers}))
        << row.what;
  }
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
