#include <charconv>
#include <cmath>
#include <cstdint>

#include "convert/decimal.h"
#include "reference/reference.h"

namespace reference {
namespace {

constexpr int kPrecision = 15;
constexpr int kFixedMin = -3;
constexpr int kFixedMax = 15;

std::string FormatGeneral(const convert::Decimal& d, char separator) {
  if (d.IsZero()) return "0";
  std::string text = d.negative ? "-" : "";
  const int count = static_cast<int>(d.digits.size());
  const int e = d.exponent;
  if (e >= kFixedMin && e <= kFixedMax) {
    if (e >= 1) {
      const int whole = std::min(e, count);
      text.append(d.digits, 0, static_cast<std::size_t>(whole));
      text.append(static_cast<std::size_t>(e - whole), '0');
      if (count > e) {
        text += separator;
        text.append(d.digits, static_cast<std::size_t>(e));
      }
    } else {
      text += '0';
      text += separator;
      text.append(static_cast<std::size_t>(-e), '0');
      text += d.digits;
    }
    return text;
  }
  text += d.digits[0];
  if (count > 1) {
    text += separator;
    text.append(d.digits, 1);
  }
  text += 'E';
  text += std::to_string(e - 1);
  return text;
}

}  // namespace

std::string FloatToText(double value, char separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Whole values of up to 15 digits are printed as they are; every fee takes this path.
  if (std::abs(value) < 1e15 && value == std::trunc(value)) {
    if (value == 0) return "0";
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(value));
    return std::string(buffer, result.ptr);
  }
  return FormatGeneral(convert::RoundSignificant(convert::ExactDecimal(value), kPrecision),
                       separator);
}

}  // namespace reference
