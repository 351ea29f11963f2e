#include "convert/money_text.h"

#include <cmath>

#include "convert/decimal.h"
#include "convert/float_to_text.h"
#include "convert/text_to_float.h"

namespace convert {
namespace {

constexpr int kDisplayDecimals = 2;
// Below this the 15 significant digits of the general format reach the third decimal.
constexpr double kFifteenDigitsHoldHalf = 1e12;
// From here on the mask would need more than 18 digits before the point.
constexpr double kMaskLimit = 1e18;

// 15 digits where they read back as the value, else the shortest digits that do, else 17,
// which always do.
Decimal ReadableDigits(double value, char separator) {
  for (Decimal d : {RoundSignificant(ExactDecimal(value), 15), ShortestDecimal(value),
                    RoundSignificant(ExactDecimal(value), 17)}) {
    if (ParseAmount(FormatGeneral(d, separator), separator) == value) return d;
  }
  return RoundSignificant(ExactDecimal(value), 17);
}

}  // namespace

std::string NumberText(std::string_view text, char separator) {
  std::string collected;
  bool negative = false;
  bool sawSeparator = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      collected += c;
    } else if ((c == '-' || c == '(') && !negative) {
      negative = true;
      collected.insert(0, "-0");
    } else if (c == separator && !sawSeparator) {
      sawSeparator = true;
      collected += c;
    }
  }
  return collected.empty() ? "0" : collected;
}

double BoxValue(std::string_view text, char separator) {
  if (const auto own = ParseAmount(text, separator)) return *own;
  // A number text is always in the grammar and, at 63 characters, far inside the double range.
  return ParseAmount(NumberText(text, separator), separator).value_or(0.0);
}

std::string DisplayForm(double value, char separator) {
  if (std::abs(value) >= kMaskLimit) {
    return FormatGeneral(ReadableDigits(value, separator), separator);
  }
  Decimal d = std::abs(value) < kFifteenDigitsHoldHalf ? RoundSignificant(ExactDecimal(value), 15)
                                                       : ExactDecimal(value);
  d = RoundFraction(std::move(d), kDisplayDecimals);

  std::string text = d.IsZero() || !d.negative ? "" : "(";
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent <= 0) {
    text += '0';
  } else {
    text.append(d.digits, 0, static_cast<std::size_t>(std::min(d.exponent, count)));
    text.append(static_cast<std::size_t>(std::max(d.exponent - count, 0)), '0');
  }
  text += separator;
  for (int i = 0; i < kDisplayDecimals; ++i) {
    const int index = d.exponent + i;
    text += index >= 0 && index < count ? d.digits[static_cast<std::size_t>(index)] : '0';
  }
  if (text.front() == '(') text += ')';
  return text;
}

std::string EditForm(double value, char separator) {
  return FormatGeneral(ReadableDigits(value, separator), separator);
}

}  // namespace convert
