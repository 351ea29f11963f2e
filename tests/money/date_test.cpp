#include "money/date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using money::Date;
using money::ParseTypedDate;

struct Typed {
  const char* text;
  std::optional<Date> date;
};

// Every way an office types a day, and the texts that are no day.
const Typed kTyped[] = {
    {"14.05.1996", Date{1996, 5, 14}},
    {"14.5.1996", Date{1996, 5, 14}},
    {"14.5.96", Date{1996, 5, 14}},
    {"14051996", Date{1996, 5, 14}},
    {"140596", Date{1996, 5, 14}},
    {"  14.05.1996 ", Date{1996, 5, 14}},
    {"1.4.1998", Date{1998, 4, 1}},
    {"01.04.1998", Date{1998, 4, 1}},
    {"01041998", Date{1998, 4, 1}},
    {"29.2.1996", Date{1996, 2, 29}},
    {"29.02.2000", Date{2000, 2, 29}},
    {"31.12.9999", Date{9999, 12, 31}},
    {"1.1.0001", Date{1, 1, 1}},
    // The pivot: 00-49 are this century, 50-99 the last.
    {"1.1.00", Date{2000, 1, 1}},
    {"31.12.49", Date{2049, 12, 31}},
    {"1.1.50", Date{1950, 1, 1}},
    {"31.12.99", Date{1999, 12, 31}},
    {"010101", Date{2001, 1, 1}},
    // Days that do not exist.
    {"31.02.1996", std::nullopt},
    {"32.1.1996", std::nullopt},
    {"29.2.1997", std::nullopt},
    {"29.2.1900", std::nullopt},
    {"0.1.1996", std::nullopt},
    {"1.13.1996", std::nullopt},
    {"1.0.1996", std::nullopt},
    {"31041996", std::nullopt},
    {"1.1.0000", std::nullopt},
    // Texts of another form.
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"abc", std::nullopt},
    {"14.Mai.1996", std::nullopt},
    {"14.05.199", std::nullopt},
    {"14.05.19960", std::nullopt},
    {"014.05.1996", std::nullopt},
    {"14.005.1996", std::nullopt},
    {"14..1996", std::nullopt},
    {".5.1996", std::nullopt},
    {"14.05.", std::nullopt},
    {"14.05", std::nullopt},
    {"14.05.1996.", std::nullopt},
    {"1.2.3.4", std::nullopt},
    {"1405199", std::nullopt},
    {"140519960", std::nullopt},
    {"1996-05-14", std::nullopt},
    {"14/05/1996", std::nullopt},
    {"14 05 1996", std::nullopt},
    {"+14.05.1996", std::nullopt},
    {"-1.05.1996", std::nullopt},
};

TEST(TypedDate, EveryFormMeansItsDayAndNothingElseIsADay) {
  for (const Typed& c : kTyped) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const money::TypedDate parsed = ParseTypedDate(c.text);
    EXPECT_EQ(parsed.date, c.date);
    // Exactly one of the two: a day or the reason why none.
    EXPECT_EQ(parsed.fault.empty(), parsed.date.has_value()) << parsed.fault;
  }
}

TEST(TypedDate, MessagesSayWhatWasWrongInGerman) {
  EXPECT_EQ(ParseTypedDate("31.02.1996").fault, "Den 31.02.1996 gibt es nicht");
  EXPECT_EQ(ParseTypedDate("32.1.96").fault, "Den 32.01.1996 gibt es nicht");
  EXPECT_EQ(ParseTypedDate("abc").fault,
            "„abc“ ist kein Datum (erwartet wird TT.MM.JJJJ, T.M.JJ oder TTMMJJJJ, z. B. "
            "14.05.1996)");
  EXPECT_EQ(ParseTypedDate("").fault.rfind("Bitte ein Datum eingeben", 0), 0u);
}

// A two-digit year is said to be one, so that a far century can be questioned; the doubt begins
// past 40 years either way.
TEST(TypedDate, ATwoDigitYearIsMarkedAndDoubtedFarFromToday) {
  EXPECT_TRUE(ParseTypedDate("1.1.50").twoDigitYear);
  EXPECT_TRUE(ParseTypedDate("010150").twoDigitYear);
  EXPECT_FALSE(ParseTypedDate("1.1.1950").twoDigitYear);
  EXPECT_FALSE(ParseTypedDate("01011950").twoDigitYear);
  constexpr Date kToday{2027, 1, 5};
  EXPECT_TRUE(money::IsDoubtfulTwoDigitYear(Date{1950, 1, 1}, kToday));
  EXPECT_TRUE(money::IsDoubtfulTwoDigitYear(Date{1986, 12, 31}, kToday));
  EXPECT_FALSE(money::IsDoubtfulTwoDigitYear(Date{1987, 1, 1}, kToday));
  EXPECT_FALSE(money::IsDoubtfulTwoDigitYear(Date{1996, 5, 14}, kToday));
  EXPECT_FALSE(money::IsDoubtfulTwoDigitYear(Date{2049, 12, 31}, kToday));
  EXPECT_TRUE(money::IsDoubtfulTwoDigitYear(Date{2049, 12, 31}, Date{2008, 1, 1}));
}

// What the window shows is read back as the same day.
TEST(TypedDate, GermanFormReadsBack) {
  for (const Date date :
       {Date{1996, 5, 14}, Date{1, 1, 1}, Date{9999, 12, 31}, Date{2000, 2, 29}}) {
    EXPECT_EQ(ParseTypedDate(money::FormatGermanDate(date)).date, date);
  }
}

// The day before crosses months and years, and knows the 29 February of the leap years only
// (1900 and 2100 had and will have none, 2000 had one).
TEST(DayBefore, CrossesMonthsYearsAndLeapDays) {
  struct Case {
    Date day;
    Date before;
  };
  const Case cases[] = {
      {{2021, 10, 1}, {2021, 9, 30}}, {{2021, 10, 2}, {2021, 10, 1}}, {{2025, 6, 1}, {2025, 5, 31}},
      {{2021, 1, 1}, {2020, 12, 31}}, {{2004, 3, 1}, {2004, 2, 29}},  {{2003, 3, 1}, {2003, 2, 28}},
      {{2000, 3, 1}, {2000, 2, 29}},  {{1900, 3, 1}, {1900, 2, 28}},  {{2100, 3, 1}, {2100, 2, 28}},
      {{2013, 8, 1}, {2013, 7, 31}},  {{1994, 7, 1}, {1994, 6, 30}},  {{2, 1, 1}, {1, 12, 31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(money::FormatIsoDate(c.day));
    EXPECT_EQ(money::DayBefore(c.day), c.before);
    EXPECT_TRUE(money::IsValidDate(money::DayBefore(c.day)));
  }
  static_assert(money::DayBefore({2024, 3, 1}) == Date{2024, 2, 29});
}

}  // namespace
