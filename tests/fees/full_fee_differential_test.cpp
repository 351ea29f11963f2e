// The fast fee rule against the reference rule in extended steps, bit for bit, where the two could
// part: around every bound and the first steps of every tier, near 2^53, and on random bits.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "fees/fee_schedule.h"
#include "fees/schedules.h"
#include "reference/reference.h"

namespace {

using fees::FeeSchedule;

constexpr double kInf = std::numeric_limits<double>::infinity();

const FeeSchedule* const kAll[] = {&fees::kKostO, &fees::kBrago, &fees::kGkg};

void ExpectSameBits(const FeeSchedule& s, double v) {
  const double fast = fees::FullFee(s, v);
  const double slow = reference::FullFee(s, v);
  ASSERT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(slow))
      << "v = " << std::hexfloat << v << " fast " << fast << " reference " << slow;
}

// x and the 40 doubles on either side of it.
void ExpectSameAround(const FeeSchedule& s, double x) {
  double below = x;
  double above = x;
  ExpectSameBits(s, x);
  for (int i = 0; i < 40; ++i) {
    below = std::nextafter(below, -kInf);
    above = std::nextafter(above, kInf);
    ExpectSameBits(s, below);
    ExpectSameBits(s, above);
  }
}

TEST(FullFeeDifferentialTest, AroundEveryBoundAndTheFirstStepsOfEveryTier) {
  for (const FeeSchedule* s : kAll) {
    ExpectSameAround(*s, s->firstBound);
    for (const fees::FeeTier& tier : s->tiers) {
      if (tier.upper) ExpectSameAround(*s, *tier.upper);
      for (int k = 0; k <= 20; ++k) {
        ExpectSameAround(*s, tier.lower + k * tier.step);
        // Just past a step by a Pfennig, and half a Pfennig short of the next.
        ExpectSameAround(*s, tier.lower + k * tier.step + 0.01);
        ExpectSameAround(*s, tier.lower + (k + 1) * tier.step - 0.005);
      }
    }
  }
}

TEST(FullFeeDifferentialTest, SpecialValuesAndTheNeighboursOfTwoTo53) {
  const double two53 = 9007199254740992.0;
  for (const FeeSchedule* s : kAll) {
    for (const double v :
         {0.0, -0.0, kInf, -kInf, std::numeric_limits<double>::quiet_NaN(),
          std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
          std::numeric_limits<double>::lowest(), 5.9685819632333158e21}) {
      ExpectSameBits(*s, v);
    }
    ExpectSameAround(*s, two53);
    ExpectSameAround(*s, two53 / 2);
    // Every power of two the fast path reads its table by.
    for (int e = 0; e <= 60; ++e) ExpectSameAround(*s, std::ldexp(1.0, e));
  }
}

TEST(FullFeeDifferentialTest, RandomValuesOfEveryKind) {
  std::mt19937_64 random(20261222);
  std::uniform_int_distribution<std::uint64_t> anyBits;
  std::uniform_int_distribution<std::int64_t> cents(0, 1'000'000'000);
  std::uniform_int_distribution<std::int64_t> large(0, std::int64_t{1} << 53);
  std::uniform_real_distribution<double> exponent(0, 70);
  for (const FeeSchedule* s : kAll) {
    for (int i = 0; i < 200'000; ++i) {
      ExpectSameBits(*s, std::bit_cast<double>(anyBits(random)));
      ExpectSameBits(*s, static_cast<double>(cents(random)) / 100);
      ExpectSameBits(*s, static_cast<double>(cents(random)));
      ExpectSameBits(*s, static_cast<double>(large(random)) / 4);
      ExpectSameBits(*s, std::pow(2.0, exponent(random)));
    }
  }
}

// A schedule the fast path has no table for takes the extended steps.
TEST(FullFeeDifferentialTest, OtherTablesTakeTheExtendedSteps) {
  std::vector<fees::FeeTier> tiers(fees::kBrago.tiers.begin(), fees::kBrago.tiers.end());
  const FeeSchedule copy{fees::kBrago.firstBound, fees::kBrago.fixedFee, tiers};
  ASSERT_EQ(copy.fast, nullptr);
  for (const double v : {600.5, 3000.0, 3000.01, 1e7 + 0.3, 1e20}) {
    EXPECT_EQ(fees::FullFee(copy, v), fees::FullFee(fees::kBrago, v));
    ExpectSameBits(copy, v);
  }
}

}  // namespace
