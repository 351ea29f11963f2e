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

// Whether the day exists: 29 February only in a leap year, months 1 to 12, years 1 to 9999.
bool IsValidDate(Date date) noexcept;

// "1996-05-14" -> 14 May 1996: exactly four, two and two digits with "-", a day that exists;
// nullopt otherwise.
std::optional<Date> ParseIsoDate(std::string_view text) noexcept;

// A date as a person types it into a German form, or the German message of why it is none.
struct TypedDate {
  std::optional<Date> date;
  std::string fault;  // empty when date holds
};

// The years a two-digit year stands for: 00 to 49 are 2000 to 2049, 50 to 99 are 1950 to 1999.
inline constexpr int kTwoDigitYearPivot = 50;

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
