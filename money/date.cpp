#include "money/date.h"

#include <cstdio>

namespace money {
namespace {

// The number of `count` digits at `text[at]`, or -1 when one of them is no digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  int number = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int FullYear(int year, std::size_t digits) {
  if (digits == 4) return year;
  return year < kTwoDigitYearPivot ? 2000 + year : 1900 + year;
}

std::string Quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

constexpr const char* kForms = "erwartet wird TT.MM.JJJJ, T.M.JJ oder TTMMJJJJ, z. B. 14.05.1996";

}  // namespace

TypedDate ParseTypedDate(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return {std::nullopt, "Bitte ein Datum eingeben (" + std::string(kForms) + ")"};
  const std::string notADate = Quoted(text) + " ist kein Datum (" + kForms + ")";

  int day = 0;
  int month = 0;
  int year = 0;
  std::size_t yearDigits = 0;
  if (text.find('.') == std::string_view::npos) {
    for (const char c : text) {
      if (!IsDigit(c)) return {std::nullopt, notADate};
    }
    if (text.size() != 8 && text.size() != 6) return {std::nullopt, notADate};
    day = Digits(text, 0, 2);
    month = Digits(text, 2, 2);
    yearDigits = text.size() - 4;
    year = Digits(text, 4, yearDigits);
  } else {
    // Three runs of digits divided by two dots: 1-2, 1-2 and 2 or 4 digits.
    std::string_view parts[3];
    std::size_t count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != '.') {
        if (!IsDigit(text[i])) return {std::nullopt, notADate};
        continue;
      }
      if (count == 3) return {std::nullopt, notADate};
      parts[count++] = text.substr(start, i - start);
      start = i + 1;
    }
    if (count != 3 || parts[0].empty() || parts[0].size() > 2 || parts[1].empty() ||
        parts[1].size() > 2 || (parts[2].size() != 2 && parts[2].size() != 4)) {
      return {std::nullopt, notADate};
    }
    day = Digits(parts[0], 0, parts[0].size());
    month = Digits(parts[1], 0, parts[1].size());
    yearDigits = parts[2].size();
    year = Digits(parts[2], 0, yearDigits);
  }
  const Date date{FullYear(year, yearDigits), month, day};
  if (!IsValidDate(date)) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%02d.%02d.%04d", day, month, date.year);
    return {std::nullopt, "Den " + std::string(shown) + " gibt es nicht"};
  }
  return {date, {}, yearDigits == 2};
}

bool IsValidDate(Date date) noexcept {
  return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

std::optional<Date> ParseIsoDate(std::string_view text) noexcept {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const Date date{Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2)};
  if (!IsValidDate(date)) return std::nullopt;
  return date;
}

std::string FormatIsoDate(Date date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string FormatGermanDate(Date date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
  return text;
}

}  // namespace money
