#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "convert/decimal.h"

namespace convert {

// The number grammar of the input box, read from the left:
//   - only the first 63 characters take part, whatever follows is ignored;
//   - leading spaces (code 32, not tabs) are skipped;
//   - an optional sign, "+" or "-", at most one;
//   - digits, then optionally the decimal separator and more digits, together holding at least
//     one digit or the separator (a separator alone reads as zero);
//   - optionally "E" or "e", an optional sign and digits (none means 0); exponent digits are read
//     only while the exponent is below 500, so a longer exponent leaves a digit unread;
//   - trailing spaces, and then the end.
// Examples with separator ',':
// clang-format off
//   " 2000,5 " -> 2000.5   "-," -> -0   "1E+" -> 1   "25E-1" -> 2.5
//   "10.000", "(5,00)", "", "   ", "-", "+-5", "E5", "1E5000" -> none
// clang-format on
//
// The value in extended precision (a 64-bit significand), rounded once from the exact decimal;
// a value beyond the extended range is rejected, one too small for it reads as zero. Only the
// tests and the fuzzer look at it; everything else takes ParseAmount.
std::optional<long double> ParseExtended(std::string_view text, char separator);

// The amount: ParseExtended's value rounded to a double, as it is stored. A value beyond the range
// of a double is rejected rather than turned into an infinity.
std::optional<double> ParseAmount(std::string_view text, char separator);

// The exact decimal the text stands for, in the grammar above, with no rounding at all and no
// limit of size: "2,6749999999999998" -> 0.26749999999999998 x 10^1, "1E-400" and "1E4000" as
// written. nullopt when the text is not in the grammar.
std::optional<Decimal> ParseDecimal(std::string_view text, char separator);

// ParseAmount, throwing EConvertError with "'<text>' ist kein gültiger Gleitkommawert".
double TextToFloat(std::string_view text, char separator);

// The message for a rejected text quotes it whole, between these two parts.
inline constexpr std::string_view kConvertErrorBefore = "'";
inline constexpr std::string_view kConvertErrorAfter = "' ist kein gültiger Gleitkommawert";
std::string ConvertErrorMessage(std::string_view text);

}  // namespace convert
