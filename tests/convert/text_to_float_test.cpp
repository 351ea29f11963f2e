#include "convert/text_to_float.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "convert/conversion_examples.h"
#include "convert/convert_error.h"

namespace {

using convert::ParseAmount;
using convert::TextToFloat;
using testing::StrEq;
using testing::ThrowsMessage;

struct Accepted {
  std::string text;
  double value;
};

void ExpectAccepted(const Accepted& row, char separator) {
  SCOPED_TRACE("text '" + row.text + "'");
  const auto value = ParseAmount(row.text, separator);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, row.value);
}

void ExpectRejected(const std::string& text, char separator) {
  SCOPED_TRACE("text '" + text + "'");
  EXPECT_FALSE(ParseAmount(text, separator).has_value());
  EXPECT_THAT(
      [&] { TextToFloat(text, separator); },
      ThrowsMessage<EConvertError>(StrEq("'" + text + "' ist kein gültiger Gleitkommawert")));
}

TEST(TextToFloatTest, AcceptsUnderGermanSeparator) {
  for (const auto& row : kGermanAccepted) ExpectAccepted({row.text, row.value}, ',');
}

TEST(TextToFloatTest, RejectsUnderGermanSeparator) {
  for (const std::string& text : kGermanRejected) ExpectRejected(text, ',');
}

TEST(TextToFloatTest, PointSeparatorSwapsTheRoles) {
  ExpectAccepted({"2000.5", 2000.5}, '.');
  ExpectAccepted({".", 0}, '.');
  ExpectRejected("2000,5", '.');
  ExpectRejected("(5000.00)", '.');
}

TEST(TextToFloatTest, ParseDecimalKeepsEveryTypedDigit) {
  struct Row {
    const char* text;
    char separator;
    convert::Decimal decimal;
  };
  const Row rows[] = {
      {"2.6749999999999998", '.', {false, "26749999999999998", 1}},
      {" -0012,3400E2 ", ',', {true, "1234", 4}},
      {"0,00500000000000000001", ',', {false, "500000000000000001", -2}},
      {"-,", ',', {true, "", 0}},
      {"1E4000", ',', {false, "1", 4001}},
      {"1E-4000", ',', {false, "1", -3999}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(convert::ParseDecimal(row.text, row.separator), row.decimal);
  }
  // Out of a double's range is still a decimal; out of the grammar is none.
  for (const char* text : {"10.000", "", "-", "E5", "1E5000", "5,0,0", "abc"}) {
    EXPECT_FALSE(convert::ParseDecimal(text, ',').has_value()) << text;
  }
}

TEST(TextToFloatTest, ExponentStopsReadingAtFiveHundred) {
  // 1E0500 reads all its digits (0, 5, 50, 500) and so is a number, but far beyond a double;
  // 1E5000 leaves its last digit unread.
  EXPECT_TRUE(convert::ParseExtended("1E0500", '.').has_value());
  EXPECT_FALSE(convert::ParseExtended("1E5000", '.').has_value());
  EXPECT_TRUE(convert::ParseExtended("1E499", '.').has_value());
  EXPECT_FALSE(convert::ParseExtended("1E4999", '.').has_value());  // beyond the extended range
  EXPECT_FALSE(convert::ParseExtended("1E49999", '.').has_value());
}

TEST(TextToFloatTest, ValueOutsideDoubleIsRejectedNotInfinite) {
  // "1E400" and "-1E400" are rejected under either separator (RejectsUnderGermanSeparator).
  EXPECT_TRUE(convert::ParseExtended("1E400", '.').has_value());
  ExpectAccepted({"1.7976931348623157E308", 1.7976931348623157e308}, '.');
  ExpectAccepted({"4.9E-324", 4.9e-324}, '.');
  EXPECT_TRUE(std::signbit(*ParseAmount("-1E-400", '.')));
}

TEST(TextToFloatTest, OnlyTheFirst63CharactersCount) {
  const std::string number63(63, '1');
  const std::string tail = "junk that is not a number";
  const auto value = ParseAmount(number63 + tail, '.');
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, *ParseAmount(number63, '.'));
  // A space run to character 63 still ends the text there.
  EXPECT_EQ(ParseAmount("5" + std::string(62, ' ') + "x", '.'), 5.0);
  // A 64th character can not rescue a rejected text, and the message quotes the text whole.
  ExpectRejected(std::string(62, '1') + "x" + "1", '.');
}

TEST(TextToFloatTest, RoundsOnceFromTheExactDecimal) {
  // Past 19 digits a digit-by-digit sum in extended precision would drift.
  EXPECT_EQ(ParseAmount("123456789012345678901234567890", '.'), 1.2345678901234568e29);
  EXPECT_EQ(ParseAmount("0.1", '.'), 0.1);
  EXPECT_EQ(ParseAmount("2000.005", '.'), 2000.005);
  EXPECT_EQ(ParseAmount("9007199254740993", '.'), 9007199254740992.0);
}

TEST(TextToFloatTest, MessageKeepsANulOfTheText) {
  const std::string text(
      "12\0"
      "34",
      5);
  try {
    TextToFloat(text, '.');
    FAIL() << "accepted";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'" + text + "' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(e.Message().size(), text.size() + 36);
  }
}

}  // namespace
