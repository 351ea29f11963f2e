#include "money/rate.h"

#include "money/exact_scale.h"

namespace money {
namespace {

constexpr std::uint64_t kMaxTerm = 1'000'000'000'000'000'000;  // 10^18
constexpr int kMaxDecimals = 18;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits into a whole number, leading zeros skipped; false when it would pass 10^36.
bool AppendDigits(std::string_view digits, Uint128& value) {
  constexpr Uint128 kMax = Uint128{kMaxTerm} * kMaxTerm;
  for (const char c : digits) {
    if (!IsDigit(c)) return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > kMax) return false;
  }
  return true;
}

}  // namespace

std::optional<Rate> ParseRate(std::string_view text, char separator) {
  const std::size_t slash = text.find('/');
  std::string_view p = text.substr(0, slash);
  const bool hasQ = slash != std::string_view::npos;
  const std::string_view q = hasQ ? text.substr(slash + 1) : std::string_view("1");
  if (q.empty()) return std::nullopt;

  const std::size_t point = p.find(separator);
  std::string_view whole = p.substr(0, point);
  std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : p.substr(point + 1);
  if (whole.empty() && decimals.empty()) return std::nullopt;
  // Trailing zeros of the decimals change nothing and must not count against the limit.
  while (!decimals.empty() && decimals.back() == '0') decimals.remove_suffix(1);
  if (static_cast<int>(decimals.size()) > kMaxDecimals) return std::nullopt;

  Uint128 numerator = 0;
  Uint128 denominator = 0;
  if (!AppendDigits(whole, numerator) || !AppendDigits(decimals, numerator) ||
      !AppendDigits(q, denominator)) {
    return std::nullopt;
  }
  if (numerator == 0 || denominator == 0) return std::nullopt;

  Uint128 a = numerator;
  Uint128 b = denominator;
  while (b != 0) {
    const Uint128 r = a % b;
    a = b;
    b = r;
  }
  numerator /= a;
  denominator /= a;
  // The decimals divide by 10 each, taken in lowest terms step by step: the denominator only
  // grows, so it is refused as soon as it passes 10^18 and never wraps past 128 bits.
  for (std::size_t i = 0; i < decimals.size(); ++i) {
    if (denominator > kMaxTerm) return std::nullopt;
    if (numerator % 10 == 0) {
      numerator /= 10;
    } else if (numerator % 2 == 0) {
      numerator /= 2;
      denominator *= 5;
    } else if (numerator % 5 == 0) {
      numerator /= 5;
      denominator *= 2;
    } else {
      denominator *= 10;
    }
  }
  if (numerator > kMaxTerm || denominator > kMaxTerm || numerator > 100 * denominator) {
    return std::nullopt;
  }
  return Rate{static_cast<std::int64_t>(numerator), static_cast<std::int64_t>(denominator)};
}

std::string RateErrorMessage(std::string_view text) {
  std::string message = "'";
  message += text;
  message +=
      "' ist kein gültiger Gebührensatz (ein Bruch p/q wie 13/10 oder 1/4 oder eine Zahl, "
      "größer als 0 und höchstens 100)";
  return message;
}

}  // namespace money
