#include "convert/money_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using convert::BoxValue;
using convert::DisplayForm;
using convert::EditForm;
using convert::NumberText;

struct TextRow {
  std::string text;
  std::string expected;
};

TEST(NumberTextTest, KeepsDigitsSignAndFirstSeparator) {
  const TextRow rows[] = {
      {"(5000.00)", "-05000.00"},
      {"12-3", "-0123"},
      {"Zahl1", "1"},
      {"", "0"},
      {".", "."},
      {"5000-", "-05000"},
      {"--5", "-05"},
      {"1.2.3", "1.23"},
      {"DM 1 000,50", "100050"},
      {"-(7", "-07"},
      {"abc", "0"},
      {"5,50", "550"},
      {"٣٤", "0"},
      {"1\xC2\xA0"
       "000",
       "1000"},
  };
  for (const auto& row : rows) EXPECT_EQ(NumberText(row.text, '.'), row.expected) << row.text;
  EXPECT_EQ(NumberText("5000,5", ','), "5000,5");
  EXPECT_EQ(NumberText("10.000,5", ','), "10000,5");
}

TEST(BoxValueTest, ReadsANumberOrItsNumberText) {
  EXPECT_EQ(BoxValue("(5000.00)", '.'), -5000);
  EXPECT_EQ(BoxValue("Zahl1", '.'), 1);
  EXPECT_EQ(BoxValue("", '.'), 0);
  EXPECT_EQ(BoxValue(".", '.'), 0);
  EXPECT_EQ(BoxValue("12-3", '.'), -123);
  EXPECT_EQ(BoxValue("2000.004", '.'), 2000.004);
  // A fee in scientific notation keeps its value.
  EXPECT_EQ(BoxValue("1.5E295", '.'), 1.5e295);
  EXPECT_EQ(BoxValue("1,5E295", ','), 1.5e295);
  EXPECT_EQ(BoxValue("-1.5E295", '.'), -1.5e295);
  EXPECT_EQ(BoxValue("9.23143435270294E17", '.'), 9.23143435270294e17);
  // An exponent in any other spelling is no form the box writes: the number text counts.
  EXPECT_EQ(BoxValue("1e3", '.'), 13);
  EXPECT_EQ(BoxValue("1E5", '.'), 15);
  EXPECT_EQ(BoxValue("1.5e295", '.'), 1.5295);
  EXPECT_EQ(BoxValue("15E294", '.'), 15294);
  EXPECT_EQ(BoxValue("1.50E295", '.'), 1.50295);
  EXPECT_EQ(BoxValue("1E-05", '.'), -105);
  // The edit form of 0.00001 is scientific as well.
  EXPECT_EQ(BoxValue("1E-5", '.'), 1e-5);
  // Beyond a double the text is no number of its own; its number text still is.
  EXPECT_EQ(BoxValue("1E400", '.'), 1400);
  // Only the first 63 characters of a long number text count.
  EXPECT_EQ(BoxValue(std::string(300, '9'), '.'), 1e63);
}

struct DisplayRow {
  double value;
  std::string display;
};

TEST(DisplayFormTest, TwoDecimalsAndParenthesesForNegatives) {
  const DisplayRow rows[] = {
      {0, "0.00"},
      {-0.0, "0.00"},
      {5000, "5000.00"},
      {-5000, "(5000.00)"},
      {35, "35.00"},
      {1234.5, "1234.50"},
      {2000.004, "2000.00"},
      {2000.005, "2000.01"},  // the double is just below the half; its 15-digit form is not
      {-2000.005, "(2000.01)"},
      {0.125, "0.13"},
      {-0.125, "(0.13)"},
      {0.004, "0.00"},
      {-0.004, "0.00"},  // rounds to all zeros: the first part
      {-0.005, "(0.01)"},
      {0.995, "1.00"},
      {9.995, "10.00"},
      {999999.999, "1000000.00"},
      {123456789012345.67, "123456789012345.67"},
      {1e15, "1000000000000000.00"},
      {1000000000000000.125, "1000000000000000.13"},
      {-1000000000000000.125, "(1000000000000000.13)"},
      {999999999999999872.0, "999999999999999872.00"},
      {1e18, "1E18"},
      {1.5e295, "1.5E295"},
      {-1.5e295, "-1.5E295"},
      {1.7976931348623157e308, "1.7976931348623157E308"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(DisplayForm(row.value, '.'), row.display) << "value " << row.value;
  }
  EXPECT_EQ(DisplayForm(-5000, ','), "(5000,00)");
  EXPECT_EQ(DisplayForm(5000.5, ','), "5000,50");
}

TEST(DisplayFormTest, OtherMasks) {
  EXPECT_EQ(DisplayForm(-1234.5678, '.', "0.000;-0.000 DM"), "-1234.568 DM");
  EXPECT_EQ(DisplayForm(-2.5, '.', "0.0"), "-2.5");
  EXPECT_EQ(DisplayForm(7.5, ',', "DM 000"), "DM 008");
  EXPECT_EQ(DisplayForm(0.25, '.', ".00"), ".25");
}

TEST(DisplayFormTest, EveryShownValueReadsBackAsItself) {
  // The box reads its value from what it shows, so a shown fee must not turn into another.
  for (double v : {0.0, 35.0, 2000.005, -5000.0, 123456789012345.67, 1e15 + 0.25, 9.87654321e17,
                   1e18, 1.5e295, -1.5e295, 3.3e-5, 1.7976931348623157e308}) {
    for (char separator : {'.', ','}) {
      const std::string shown = DisplayForm(v, separator);
      const double back = BoxValue(shown, separator);
      EXPECT_LE(std::abs(back - v), 0.005 + std::abs(v) * 1e-15) << shown;
      if (std::abs(v) >= 1e18) {
        EXPECT_EQ(back, v) << shown;
      }
    }
  }
}

TEST(EditFormTest, GeneralFormatOfTheValue) {
  const DisplayRow rows[] = {
      {0, "0"},
      {1234.5, "1234.5"},
      {-5000, "-5000"},
      {2000.004, "2000.004"},
      {1.5e295, "1.5E295"},
      {0.1, "0.1"},
      // Fifteen digits would lose this value; the edit form keeps it.
      {12345678901234568.0, "1.2345678901234568E16"},
  };
  for (const auto& row : rows) EXPECT_EQ(EditForm(row.value, '.'), row.display) << row.value;
  EXPECT_EQ(EditForm(1234.5, ','), "1234,5");
  EXPECT_EQ(EditForm(BoxValue("(5000.00)", '.'), '.'), "-5000");
}

}  // namespace
