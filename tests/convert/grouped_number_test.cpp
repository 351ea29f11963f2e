#include "convert/grouped_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "convert/text_to_float.h"

namespace {

using convert::GroupThousands;
using convert::ParseGroupedAmount;
using convert::UngroupedText;

struct GroupRow {
  char separator;
  std::string plain;
  std::string grouped;
};

// Texts as the program writes them, and the same with their thousands marks.
const GroupRow kGroupRows[] = {
    {',', "0", "0"},
    {',', "999", "999"},
    {',', "1000", "1.000"},
    {',', "1000000", "1.000.000"},
    {',', "1474,14", "1.474,14"},
    {',', "-12345,5", "-12.345,5"},
    {',', "100000000000000", "100.000.000.000.000"},
    {',', "-0,05", "-0,05"},
    {',', "123456,789", "123.456,789"},
    {'.', "1000000", "1,000,000"},
    {'.', "1474.14", "1,474.14"},
    {'.', "-999999.99", "-999,999.99"},
    {'.', "12", "12"},
};

TEST(GroupThousandsTest, GroupsTheWholeDigits) {
  for (const auto& row : kGroupRows) {
    SCOPED_TRACE(row.plain);
    EXPECT_EQ(GroupThousands(row.plain, row.separator), row.grouped);
  }
}

TEST(GroupThousandsTest, LeavesOtherTextsWhole) {
  for (const std::string text : {"1,5E295", "-1,5E295", "9,23143435270294E17", "zu groß", ""}) {
    EXPECT_EQ(GroupThousands(text, ','), text);
  }
  EXPECT_EQ(GroupThousands("(5000,00)", ','), "(5.000,00)");
}

TEST(UngroupedTextTest, ReadsBackWhatGroupThousandsWrites) {
  for (const auto& row : kGroupRows) {
    SCOPED_TRACE(row.grouped);
    EXPECT_EQ(UngroupedText(row.grouped, row.separator), row.plain);
    EXPECT_EQ(ParseGroupedAmount(row.grouped, row.separator),
              convert::ParseAmount(row.plain, row.separator));
  }
}

struct ReadRow {
  char separator;
  std::string text;
  std::optional<double> value;
};

TEST(ParseGroupedAmountTest, MarksOnlyBetweenGroupsOfThree) {
  const ReadRow rows[] = {
      // Marks where groups of thousands are.
      {',', "1.000.000", 1e6},
      {',', "1.000", 1000},
      {',', "-1.474,14", -1474.14},
      {',', "+12.345", 12345},
      {',', "  1.000  ", 1000},
      {',', "1.000,", 1000},
      {'.', "1,000,000", 1e6},
      {'.', "1,474.14", 1474.14},
      // Texts without the mark read as they always did.
      {',', "1000000", 1e6},
      {',', "12,5", 12.5},
      {',', "25E-1", 2.5},
      {'.', "12.5", 12.5},
      {',', "", std::nullopt},
      {',', "abc", std::nullopt},
      // Marks out of place.
      {',', "1.00", std::nullopt},
      {',', "1.0000", std::nullopt},
      {',', "1000.000", std::nullopt},
      {',', ".100", std::nullopt},
      {',', "-.100", std::nullopt},
      {',', "1..000", std::nullopt},
      {',', "1.000.", std::nullopt},
      {',', "1.000.00", std::nullopt},
      {',', "1,000.5", std::nullopt},
      {',', "1.000,000.5", std::nullopt},
      {',', "1E1.000", std::nullopt},
      {',', "1 .000", std::nullopt},
      {',', "1. 000", std::nullopt},
      {',', "1.5", std::nullopt},
      {'.', "1,5", std::nullopt},
      {'.', "1,000,00", std::nullopt},
      // The decimal separator is never a group mark.
      {'.', "1.000.000", std::nullopt},
      {',', "1,000,000", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(1, row.separator) + " " + row.text);
    EXPECT_EQ(ParseGroupedAmount(row.text, row.separator), row.value);
  }
}

}  // namespace
