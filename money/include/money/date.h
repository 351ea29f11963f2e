#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace money {

// A calendar day of the Gregorian calendar, years 1 to 9999.
struct Date {
  int year = 1;
  int month = 1;
  int day = 1;
  friend constexpr auto operator<=>(const Date&, const Date&) = default;
};

// Whether the year has a 29 February: every fourth year, but of the full centuries only every
// fourth.
constexpr bool IsLeapYear(int year) noexcept {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The days of a month (1 to 12) of the year.
constexpr int DaysInMonth(int year, int month) noexcept {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Whether the day exists: 29 February only in a leap year, months 1 to 12, years 1 to 9999.
bool IsValidDate(Date date) noexcept;

// The day before a day that exists and is not 1 January of the year 1: the day a span ends when
// the next begins on `date`.
constexpr Date DayBefore(Date date) noexcept {
  if (date.day > 1) return {date.year, date.month, date.day - 1};
  if (date.month > 1) return {date.year, date.month - 1, DaysInMonth(date.year, date.month - 1)};
  return {date.year - 1, 12, 31};
}

// "1996-05-14" -> 14 May 1996: exactly four, two and two digits with "-", a day that exists;
// nullopt otherwise.
std::optional<Date> ParseIsoDate(std::string_view text) noexcept;

// A date as a person types it into a German form, or the German message of why it is none.
struct TypedDate {
  std::optional<Date> date;
  std::string fault;          // empty when date holds
  bool twoDigitYear = false;  // the year was typed with two digits; the pivot chose its century
};

// The years a two-digit year stands for: 00 to 49 are 2000 to 2049, 50 to 99 are 1950 to 1999.
inline constexpr int kTwoDigitYearPivot = 50;

// How many years from today a day typed with a two-digit year may lie before its century is put
// in doubt: the bills of the DM tables still lie within it today, while a slip of the year
// ("1.1.50" for 1950, before any table Tarifex holds) lies beyond.
inline constexpr int kTwoDigitYearDoubtYears = 40;

// Whether a day typed with a two-digit year lies more than kTwoDigitYearDoubtYears years before
// or after `today`, so that the century the pivot chose may not be the one meant.
constexpr bool IsDoubtfulTwoDigitYear(Date day, Date today) noexcept {
  const int years = day.year - today.year;
  return years > kTwoDigitYearDoubtYears || -years > kTwoDigitYearDoubtYears;
}

// Reads a typed date; spaces around it are ignored. Accepted, each for 14 May 1996:
//   "14.05.1996"  "14.5.1996"  "14.5.96"  "14051996"  "140596"
// Day and month have one or two digits between the dots; the year four or two (see the pivot).
// Without dots: exactly eight digits (TTMMJJJJ) or six (TTMMJJ). A day that does not exist
// ("31.02.1996", "32.1.1996") and every other text is refused, never turned into another day.
TypedDate ParseTypedDate(std::string_view text);

// "1996-05-14", the form files keep.
std::string FormatIsoDate(Date date);

// "14.05.1996", the form German texts show.
std::string FormatGermanDate(Date date);

}  // namespace money
