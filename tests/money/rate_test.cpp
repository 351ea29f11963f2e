#include "money/rate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(RateTest, AcceptedForms) {
  struct Row {
    std::string text;
    char separator;
    std::int64_t numerator;
    std::int64_t denominator;
  };
  const Row rows[] = {
      {"13/10", ',', 13, 10},
      {"7,5/10", ',', 3, 4},
      {"7.5/10", '.', 3, 4},
      {"1/4", ',', 1, 4},
      {"3/1", ',', 3, 1},
      {"20/10", ',', 2, 1},
      {"1,3", ',', 13, 10},
      {"1.3", '.', 13, 10},
      {"3", ',', 3, 1},
      {",5", ',', 1, 2},
      {"5,/10", ',', 1, 2},
      {"007,50/010", ',', 3, 4},
      {"100", ',', 100, 1},
      {"1000/10", ',', 100, 1},
      {"0,000000000000000001", ',', 1, 1000000000000000000},
      {"1/1000000000000000000", ',', 1, 1000000000000000000},
      {"7,50000000000000000000000000/10", ',', 3, 4},
      // In lowest terms within 10^18, though q times 10^18 lies beyond 128 bits.
      {"1000,000000000000000001/1000000000000000000001", ',', 1, 1000000000000000000},
      {"0,000000000000000002/2", ',', 1, 1000000000000000000},
      {"0,5/100000000000000000", ',', 1, 200000000000000000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const auto rate = money::ParseRate(row.text, row.separator);
    ASSERT_TRUE(rate.has_value());
    EXPECT_EQ(*rate, (money::Rate{row.numerator, row.denominator}));
  }
}

TEST(RateTest, RejectedForms) {
  for (const std::string text :
       {"", "/", "/10", "13/", "1.3", "7.5/10", "0", "0/10", "0,0", "1/0", "101", "100,01",
        "1001/10", "-1/2", "+1/2", " 1/2", "1/2 ", "1/2,5", "1/2/3", "1,3,5", ",", "a", "1e2",
        "1/10000000000000000000", "0,0000000000000000001",
        // q times 10^18 wraps past 2^128 to 262144 for the first
        "0,000000000000000001/1183241514548696285674702744127081",
        "0,000000000000000001/1183241514548696285674702744127082", "0,000000000000000001/2",
        "0,5/1000000000000000000", "1,5/-2", "13 / 10"}) {
    EXPECT_FALSE(money::ParseRate(text, ',').has_value()) << "'" << text << "'";
  }
  EXPECT_FALSE(money::ParseRate("7,5/10", '.').has_value());
}

TEST(RateTest, MessageQuotesTheWholeText) {
  const std::string message = money::RateErrorMessage(std::string("7.5/10\0x", 8));
  const std::string start = std::string("'7.5/10\0x'", 10) + " ist kein gültiger Gebührensatz";
  EXPECT_EQ(message.substr(0, start.size()), start);
}

}  // namespace
