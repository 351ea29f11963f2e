#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <system_error>

#include "reference/reference.h"

namespace reference {
namespace {

constexpr std::size_t kMaxInputChars = 63;
constexpr int kExponentStop = 500;

// Whole numbers and powers of ten that extended precision (64-bit significand) holds exactly.
constexpr std::size_t kExactDigits = std::numeric_limits<long double>::digits >= 64 ? 19 : 15;
constexpr int kExactPowers = std::numeric_limits<long double>::digits >= 64 ? 27 : 22;

constexpr auto kPowersOfTen = [] {
  std::array<long double, kExactPowers + 1> powers{};
  long double p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What the grammar found: the sign, all mantissa digits in order, how many of them follow the
// separator, and the exponent.
struct Scanned {
  bool negative = false;
  std::string digits;
  int fractionDigits = 0;
  int exponent = 0;
};

std::optional<Scanned> Scan(std::string_view text, char separator) {
  text = text.substr(0, kMaxInputChars);
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  while (at(i) == ' ') ++i;

  Scanned s;
  if (at(i) == '+' || at(i) == '-') {
    s.negative = at(i) == '-';
    ++i;
  }
  bool sawSeparator = false;
  while (i < text.size() && IsDigit(text[i])) s.digits.push_back(text[i++]);
  if (i < text.size() && text[i] == separator) {
    sawSeparator = true;
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      s.digits.push_back(text[i++]);
      ++s.fractionDigits;
    }
  }
  if (s.digits.empty() && !sawSeparator) return std::nullopt;

  if (at(i) == 'E' || at(i) == 'e') {
    ++i;
    bool negativeExponent = false;
    if (at(i) == '+' || at(i) == '-') {
      negativeExponent = at(i) == '-';
      ++i;
    }
    while (i < text.size() && IsDigit(text[i]) && s.exponent < kExponentStop) {
      s.exponent = s.exponent * 10 + (text[i++] - '0');
    }
    if (negativeExponent) s.exponent = -s.exponent;
  }
  while (at(i) == ' ') ++i;
  if (i != text.size()) return std::nullopt;
  return s;
}

}  // namespace

std::optional<long double> ParseExtended(std::string_view text, char separator) {
  const auto scanned = Scan(text, separator);
  if (!scanned) return std::nullopt;
  const Scanned& s = *scanned;
  const long double signedZero = s.negative ? -0.0L : 0.0L;

  const auto first = s.digits.find_first_not_of('0');
  if (first == std::string::npos) return signedZero;
  const int k = s.exponent - s.fractionDigits;

  // The exact value is digits x 10^k. Up to 19 digits and ten to the 27th both are exact in
  // extended precision, so one multiplication or division rounds it once, as from_chars would.
  const std::size_t significant = s.digits.size() - first;
  if (significant <= kExactDigits && k >= -kExactPowers && k <= kExactPowers) {
    long double whole = 0;
    for (std::size_t i = first; i < s.digits.size(); ++i) whole = whole * 10 + (s.digits[i] - '0');
    const long double power = kPowersOfTen[static_cast<std::size_t>(k < 0 ? -k : k)];
    const long double value = k < 0 ? whole / power : whole * power;
    return s.negative ? -value : value;
  }
  std::string normalized = s.negative ? "-" : "";
  normalized.append(s.digits, first);
  normalized += 'e';
  normalized += std::to_string(k);
  long double value = 0;
  const auto result =
      std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Out of range either way: at least 10^magnitude - 1 in size, so a positive magnitude can
    // only be an overflow.
    const int magnitude = static_cast<int>(s.digits.size() - first) + k;
    if (magnitude > 0) return std::nullopt;
    return signedZero;
  }
  if (result.ec != std::errc{}) return std::nullopt;
  return value;
}

std::optional<double> ParseAmount(std::string_view text, char separator) {
  const auto extended = ParseExtended(text, separator);
  if (!extended) return std::nullopt;
  const double value = static_cast<double>(*extended);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace reference
