#include "convert/decimal_separator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using convert::DecimalSeparatorForLocale;
using convert::RegionalDecimalSeparator;

TEST(DecimalSeparatorTest, FromLocaleName) {
  const std::pair<std::string, char> rows[] = {
      {"de_DE.UTF-8", ','},
      {"de_DE", ','},
      {"de_DE@euro", ','},
      {"de_AT.UTF-8", ','},
      {"de", ','},
      {"fr_FR.UTF-8", ','},
      {"de_CH.UTF-8", '.'},
      {"C", '.'},
      {"C.UTF-8", '.'},
      {"POSIX", '.'},
      {"en_US.UTF-8", '.'},
      {"en_GB", '.'},
      {"", '.'},
      {"xx_YY", '.'},
      {"deu", '.'},
      {"ja_JP.eucJP", '.'},
  };
  for (const auto& [name, separator] : rows) {
    EXPECT_EQ(DecimalSeparatorForLocale(name), separator) << name;
  }
}

class RegionalSeparatorTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) unsetenv(name);
  }
  void TearDown() override {
    for (const char* name : kNames) unsetenv(name);
  }
  static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
};

TEST_F(RegionalSeparatorTest, FirstNonEmptyVariableDecides) {
  EXPECT_EQ(RegionalDecimalSeparator(), '.');
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(RegionalDecimalSeparator(), ',');
  setenv("LC_NUMERIC", "en_US.UTF-8", 1);
  EXPECT_EQ(RegionalDecimalSeparator(), '.');
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(RegionalDecimalSeparator(), ',');
  setenv("LC_ALL", "", 1);  // empty counts as unset
  EXPECT_EQ(RegionalDecimalSeparator(), '.');
}

}  // namespace
