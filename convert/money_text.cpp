#include "convert/money_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "convert/decimal.h"
#include "convert/float_to_text.h"
#include "convert/text_to_float.h"

namespace convert {
namespace {

// From here on the mask would need more than 18 digits before the point.
constexpr double kMaskLimit = 1e18;

bool ReadsBackAs(const Decimal& d, double value, char separator) {
  return ParseAmount(FormatGeneral(d, separator), separator) == value;
}

// The digits of the edit form: 15 where they read back as the value, else the shortest digits
// that do, else 17, which always do.
Decimal DigitsThatReadBack(double value, char separator) {
  Decimal fifteen = RoundSignificant(ExactDecimal(value), 15);
  if (ReadsBackAs(fifteen, value, separator)) return fifteen;
  Decimal shortest = ShortestDecimal(value);
  if (ReadsBackAs(shortest, value, separator)) return shortest;
  return RoundSignificant(ExactDecimal(value), 17);
}

// One part of a display mask: literal text around the digits.
struct MaskPart {
  std::string prefix;
  std::string suffix;
  int wholeDigits = 0;
  int decimals = 0;
};

MaskPart ParsePart(std::string_view part) {
  MaskPart result;
  const auto start = part.find_first_of("0.");
  if (start == std::string_view::npos) {
    result.prefix = part;
    return result;
  }
  const auto end = part.find_first_not_of("0.", start);
  result.prefix = part.substr(0, start);
  result.suffix = end == std::string_view::npos ? "" : part.substr(end);
  const std::string_view digits = part.substr(start, end - start);
  const auto point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  result.wholeDigits = static_cast<int>(std::count(whole.begin(), whole.end(), '0'));
  if (point != std::string_view::npos) {
    const std::string_view fraction = digits.substr(point + 1);
    result.decimals = static_cast<int>(std::count(fraction.begin(), fraction.end(), '0'));
  }
  return result;
}

std::pair<std::string_view, std::optional<std::string_view>> SplitMask(std::string_view mask) {
  const auto semicolon = mask.find(';');
  if (semicolon == std::string_view::npos) return {mask, std::nullopt};
  return {mask.substr(0, semicolon), mask.substr(semicolon + 1)};
}

// The value's digits rounded to the mask's decimals, a half away from zero. Fifteen
// significant digits decide the half while they reach one digit past the decimals.
Decimal RoundedForMask(double value, int decimals) {
  const bool fifteenReach = std::abs(value) < std::pow(10.0, 14 - decimals);
  Decimal d = fifteenReach ? RoundSignificant(ExactDecimal(value), 15) : ExactDecimal(value);
  return RoundFraction(std::move(d), decimals);
}

// Lays out rounded digits in one part of the mask: a "-" in front when asked, the part's text
// around at least its count of whole digits, and exactly its decimals.
std::string LayOut(const Decimal& d, const MaskPart& part, bool minus, char separator) {
  std::string text = minus ? "-" : "";
  text += part.prefix;
  const int count = static_cast<int>(d.digits.size());
  const int whole = std::max(d.exponent, 0);
  text.append(static_cast<std::size_t>(std::max(part.wholeDigits - whole, 0)), '0');
  text.append(d.digits, 0, static_cast<std::size_t>(std::clamp(d.exponent, 0, count)));
  text.append(static_cast<std::size_t>(std::max(d.exponent - count, 0)), '0');
  if (part.decimals > 0) {
    text += separator;
    for (int i = 0; i < part.decimals; ++i) {
      const int index = d.exponent + i;
      text += index >= 0 && index < count ? d.digits[static_cast<std::size_t>(index)] : '0';
    }
  }
  text += part.suffix;
  return text;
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

double BoxValue(std::string_view text, char separator, std::string_view mask) {
  // The scientific forms of large values would lose their exponent to the number text.
  if (const auto own = ParseAmount(text, separator);
      own && (text == EditForm(*own, separator) || text == DisplayForm(*own, separator, mask))) {
    return *own;
  }
  // A number text is always in the grammar and, at 63 characters, far inside the double range.
  return ParseAmount(NumberText(text, separator), separator).value_or(0.0);
}

std::string DisplayForm(double value, char separator, std::string_view mask) {
  if (std::abs(value) >= kMaskLimit) {
    return FormatGeneral(DigitsThatReadBack(value, separator), separator);
  }
  const auto [positive, negative] = SplitMask(mask);
  const MaskPart pattern = ParsePart(positive);
  const Decimal d = RoundedForMask(value, pattern.decimals);
  const bool useNegative = !d.IsZero() && d.negative;
  const MaskPart part = useNegative && negative ? ParsePart(*negative) : pattern;
  return LayOut(d, part, useNegative && !negative, separator);
}

std::string EditForm(double value, char separator) {
  return FormatGeneral(DigitsThatReadBack(value, separator), separator);
}

}  // namespace convert
