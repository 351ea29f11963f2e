// The writer against the plain reference writer, bit for bit on the text: random doubles, fees,
// cents, values whose sixteenth and seventeenth digits are "50" or near it, subnormals and powers,
// every binary exponent, and values within a hair of a half at the fifteenth digit.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "convert/float_to_text.h"
#include "reference/reference.h"

namespace {

void ExpectSame(double v) {
  for (const char separator : {'.', ','}) {
    ASSERT_EQ(convert::FloatToText(v, separator), reference::FloatToText(v, separator))
        << std::hexfloat << v;
  }
}

void ExpectSameAround(double v) {
  double below = v;
  double above = v;
  ExpectSame(v);
  for (int i = 0; i < 3; ++i) {
    below = std::nextafter(below, -std::numeric_limits<double>::infinity());
    above = std::nextafter(above, std::numeric_limits<double>::infinity());
    ExpectSame(below);
    ExpectSame(above);
  }
}

TEST(FloatToTextDifferentialTest, RandomBitsFeesAndCents) {
  std::mt19937_64 random(5);
  std::uniform_int_distribution<std::uint64_t> bits;
  std::uniform_int_distribution<std::int64_t> cents(-100'000'000'000'000, 100'000'000'000'000);
  std::uniform_real_distribution<double> magnitude(-30, 30);
  for (int i = 0; i < 100'000; ++i) {
    ExpectSame(std::bit_cast<double>(bits(random)));
    ExpectSame(static_cast<double>(cents(random)) / 100);
    ExpectSame(static_cast<double>(cents(random)));
    ExpectSame(std::pow(10.0, magnitude(random)));
  }
}

TEST(FloatToTextDifferentialTest, HalvesInTheSixteenthDigit) {
  std::mt19937_64 random(6);
  std::uniform_int_distribution<std::int64_t> fifteen(100'000'000'000'000, 999'999'999'999'999);
  std::uniform_int_distribution<int> power(-300, 290);
  for (int i = 0; i < 10'000; ++i) {
    // d1..d15 followed by 5: exact below 2^53 as a whole, near a half elsewhere.
    const double whole = static_cast<double>(fifteen(random) * 10 + 5);
    ExpectSameAround(whole);
    ExpectSameAround(whole / 10);
    ExpectSameAround(whole * std::pow(10.0, power(random)));
    // Seventeen digits ending in 50, 49 and 51.
    const auto seventeen = static_cast<double>(fifteen(random) * 100 + 50);
    ExpectSameAround(seventeen);
    ExpectSameAround(seventeen / 1000);
  }
}

TEST(FloatToTextDifferentialTest, MillionsOfBitPatternsAndEveryBinaryExponent) {
  std::mt19937_64 random(9);
  for (int i = 0; i < 2'000'000; ++i) {
    const double v = std::bit_cast<double>(random());
    ASSERT_EQ(convert::FloatToText(v, '.'), reference::FloatToText(v, '.')) << std::hexfloat << v;
  }
  // The scale by a power of ten follows the binary exponent: each one with the smallest and
  // largest significands and random ones.
  constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
  for (std::uint64_t biased = 0; biased < 2047; ++biased) {
    for (const std::uint64_t fraction :
         {std::uint64_t{0}, std::uint64_t{1}, kFraction, kFraction - 1, random() & kFraction,
          random() & kFraction, random() & kFraction}) {
      ExpectSame(std::bit_cast<double>(biased << 52 | fraction));
    }
  }
}

TEST(FloatToTextDifferentialTest, WithinAHairOfAHalfAtTheFifteenthDigit) {
  // Fifteen digits followed by 4999... or 5000...1 read back as the double nearest to them,
  // over the whole range: the scaled whole part ends in 49 or 50 with a fraction near 1 or 0.
  std::mt19937_64 random(10);
  std::uniform_int_distribution<std::int64_t> fifteen(100'000'000'000'000, 999'999'999'999'999);
  std::uniform_int_distribution<int> power(-320, 292);
  for (int i = 0; i < 10'000; ++i) {
    const long long digits = fifteen(random);
    const int exponent = power(random);
    for (const char* tail : {"4999999999", "49999999999999999999", "5", "5000000001",
                             "50000000000000000001", "49", "51"}) {
      char text[64];
      std::snprintf(text, sizeof text, "%lld%se%d", digits, tail, exponent);
      ExpectSameAround(std::strtod(text, nullptr));
    }
  }
}

TEST(FloatToTextDifferentialTest, SubnormalsPowersAndSpecials) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::uint64_t> subnormal(1, (std::uint64_t{1} << 52) - 1);
  for (int i = 0; i < 20'000; ++i) ExpectSame(std::bit_cast<double>(subnormal(random)));
  // The subnormals rounded in integers: the first hundred thousand, the last ones, and those
  // around every power of two and every power of ten among them, where the scale changes.
  for (std::uint64_t m = 1; m <= 100'000; ++m) ExpectSame(std::bit_cast<double>(m));
  for (std::uint64_t m = (std::uint64_t{1} << 52) - 1000; m < std::uint64_t{1} << 52; ++m) {
    ExpectSame(std::bit_cast<double>(m));
  }
  for (int j = 0; j < 52; ++j) {
    for (std::uint64_t k = 0; k < 200; ++k) {
      ExpectSame(std::bit_cast<double>((std::uint64_t{1} << j) + k));
      ExpectSame(
          std::bit_cast<double>((std::uint64_t{1} << j) - std::min(k, std::uint64_t{1} << j)));
    }
  }
  for (int e = -323; e <= -308; ++e) {
    const auto m = std::bit_cast<std::uint64_t>(std::pow(10.0, e));
    for (std::uint64_t k = 0; k < 200; ++k) {
      ExpectSame(std::bit_cast<double>(m + k));
      ExpectSame(std::bit_cast<double>(m - std::min(k, m)));
    }
  }
  for (int e = -1074; e <= 1023; ++e) ExpectSameAround(std::ldexp(1.0, e));
  for (int e = -323; e <= 308; ++e) ExpectSameAround(std::pow(10.0, e));
  for (const double v :
       {0.0, -0.0, std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(), 1e15, 999999999999999.0, 999999999999999.5,
        9999999999999995.0, 0.0001, 0.00001}) {
    ExpectSameAround(v);
  }
}

}  // namespace
