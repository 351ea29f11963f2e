#include "convert/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace convert {
namespace {

// Reads the scientific text that std::to_chars writes ("-d.dddde-xx") into a Decimal.
Decimal FromScientific(std::string_view text) {
  Decimal d;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    d.negative = true;
    ++i;
  }
  std::string mantissa;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] != '.') mantissa.push_back(text[i]);
  }
  int exp10 = 0;
  if (i < text.size()) {
    ++i;
    if (text[i] == '+') ++i;
    std::from_chars(text.data() + i, text.data() + text.size(), exp10);
  }
  const auto first = mantissa.find_first_not_of('0');
  if (first == std::string::npos) return Decimal{d.negative, {}, 0};
  const auto last = mantissa.find_last_not_of('0');
  d.digits = mantissa.substr(first, last - first + 1);
  d.exponent = exp10 + 1 - static_cast<int>(first);
  return d;
}

}  // namespace

Decimal ExactDecimal(double value) {
  // 767 significant digits hold the exact expansion of every double.
  char buffer[800];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 767);
  return FromScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

Decimal ShortestDecimal(double value) {
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  return FromScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

Decimal RoundDigits(Decimal d, int keep) {
  if (d.IsZero() || keep >= static_cast<int>(d.digits.size())) return d;
  if (keep < 0) return Decimal{d.negative, {}, 0};
  const bool roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (roundUp) {
    // Carry from the last kept digit; a carry out of the first digit adds a place.
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') --i;
    if (i < 0) {
      d.digits.assign(1, '1');
      ++d.exponent;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
      d.digits.resize(static_cast<std::size_t>(i) + 1);
    }
  }
  const auto last = d.digits.find_last_not_of('0');
  d.digits.resize(last == std::string::npos ? 0 : last + 1);
  if (d.digits.empty()) d.exponent = 0;
  return d;
}

}  // namespace convert
