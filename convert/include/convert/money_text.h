#pragma once

#include <string>
#include <string_view>

namespace convert {

// The texts of a money edit box. The box knows its value only through its text: it reads the
// value back from whatever it shows, so each form below must read back as the value it shows.

// The number text: digits kept in order; the first "-" or "(" anywhere puts "-0" in front of
// what has been collected; the first separator is kept; every other character is skipped; an
// empty result is "0". With separator '.': "(5000.00)" -> "-05000.00", "12-3" -> "-0123",
// "Zahl1" -> "1", "" -> "0".
std::string NumberText(std::string_view text, char separator);

// The default display mask of a money edit box.
inline constexpr std::string_view kDefaultMask = "0.00;(0.00)";

// The value of a box text: the value of its number text, except for a text that is exactly a
// form the box writes for a value (its display form under `mask` or its edit form, which is
// also how a fee is written), which has that value. So a fee written as "1.5E295" keeps its
// value, while a pasted "1e3" is 13 and "1E5" is 15. Never fails.
double BoxValue(std::string_view text, char separator, std::string_view mask = kDefaultMask);

// The display form of a value under a mask "positive;negative" such as "0.00;(0.00)":
//   - each part is literal text around a digit pattern of "0"s with an optional "." for the
//     separator; the "0"s before it give the least count of whole digits, those after it the
//     decimals: 5 -> "5.00", 0.5 -> "0.50";
//   - a half goes away from zero, decided on the 15-digit form of the value while that form
//     holds the digit after the last decimal, else on the exact digits:
//     2000.005 -> "2000.01", -1.005 -> "(1.01)";
//   - a value whose rounded digits are all zero takes the first part: -0.004 -> "0.00";
//   - a negative value takes the second part, or the first with a "-" in front when there is
//     none: -5000 -> "(5000.00)", under "0.00" -5000 -> "-5000.00";
//   - magnitudes of 10^18 and more, which the mask cannot hold, show in the general format's
//     scientific notation with the fewest digits that read back as the same value:
//     1.5E295 -> "1.5E295", -1.5E295 -> "-1.5E295".
std::string DisplayForm(double value, char separator, std::string_view mask = kDefaultMask);

// The edit form: the general number format with 15 significant digits, or with the fewest
// digits that read back as the same value where 15 do not.
std::string EditForm(double value, char separator);

}  // namespace convert
