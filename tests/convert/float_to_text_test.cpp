#include "convert/float_to_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using convert::FloatToText;

struct Row {
  double value;
  std::string text;
};

TEST(FloatToTextTest, GeneralFormatWithFifteenDigits) {
  const Row rows[] = {
      {0, "0"},
      {-0.0, "0"},
      {35, "35"},
      {15110, "15110"},
      {-5000, "-5000"},
      {2.5, "2.5"},
      {-2.5, "-2.5"},
      {1234.5, "1234.5"},
      {0.5, "0.5"},
      {0.001, "0.001"},
      {0.0001, "0.0001"},  // e = -3, still fixed
      {0.00001, "1E-5"},
      {0.000123, "0.000123"},
      {0.0000123, "1.23E-5"},
      {999999999999999, "999999999999999"},  // e = 15
      {1e15, "1E15"},
      {1234567890123456, "1.23456789012346E15"},
      {123456789012345.6, "123456789012346"},
      {1.5e295, "1.5E295"},
      {-1.5e295, "-1.5E295"},
      {1e-300, "1E-300"},
      {0.1, "0.1"},
      {0.30000000000000004, "0.3"},
      {2000.005, "2000.005"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {4.9406564584124654e-324, "4.94065645841247E-324"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(FloatToText(row.value, '.'), row.text) << "value " << row.value;
  }
}

TEST(FloatToTextTest, HalfInTheSixteenthDigitRoundsUp) {
  // Both values are exact doubles whose sixteenth digit is an exact half: half-even would keep
  // the even digit, the general format rounds the magnitude up.
  EXPECT_EQ(FloatToText(1000000000000005.0, '.'), "1.00000000000001E15");
  EXPECT_EQ(FloatToText(-1000000000000005.0, '.'), "-1.00000000000001E15");
  EXPECT_EQ(FloatToText(1234567890123445.0, '.'), "1.23456789012345E15");
  EXPECT_EQ(FloatToText(100000000000000.5, '.'), "100000000000001");
  // Just below a half the digit stays.
  EXPECT_EQ(FloatToText(std::nextafter(100000000000000.5, 0.0), '.'), "100000000000000");
}

TEST(FloatToTextTest, UsesTheRegionalSeparator) {
  EXPECT_EQ(FloatToText(2.5, ','), "2,5");
  EXPECT_EQ(FloatToText(0.0001, ','), "0,0001");
  EXPECT_EQ(FloatToText(1.5e295, ','), "1,5E295");
  EXPECT_EQ(FloatToText(35, ','), "35");
}

TEST(FloatToTextTest, NonFiniteValuesAreNamed) {
  EXPECT_EQ(FloatToText(std::numeric_limits<double>::infinity(), '.'), "INF");
  EXPECT_EQ(FloatToText(-std::numeric_limits<double>::infinity(), '.'), "-INF");
  EXPECT_EQ(FloatToText(std::nan(""), '.'), "NAN");
}

}  // namespace
