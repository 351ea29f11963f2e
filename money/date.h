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

// "1996-05-14", the form files keep.
std::string FormatIsoDate(Date date);

// "14.05.1996", the form German texts show.
std::string FormatGermanDate(Date date);

}  // namespace money
