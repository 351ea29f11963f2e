#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace convert {

// The thousands mark that goes with a decimal separator: '.' beside a decimal ',', else ','.
constexpr char GroupMark(char separator) { return separator == ',' ? '.' : ','; }

// A number text as written here (FloatToText, money::FormatMinor) with the whole digits in groups
// of three, GroupMark(separator) between the groups. Everything but the run of whole digits stays
// as it is, and a text in scientific notation stays whole. Examples with separator ',':
// clang-format off
//   "1000000" -> "1.000.000"   "1474,14" -> "1.474,14"   "-12345,5" -> "-12.345,5"
//   "999" -> "999"             "1,5E295" -> "1,5E295"    "zu groß" -> "zu groß"
// clang-format on
std::string GroupThousands(std::string_view text, char separator);

// A typed number with its thousands marks taken out, ready for the number grammar of
// ParseAmount; nullopt when the marks do not stand where groups of thousands are. The marks are
// strict: a text that holds GroupMark(separator) must have it only between its whole digits, with
// one to three digits before the first mark and exactly three after each; no mark after the
// decimal separator or in an exponent. A text without the mark is returned as it is. Examples
// with separator ',':
// clang-format off
//   "1.000.000" -> "1000000"   "-1.474,14" -> "-1474,14"   "1000" -> "1000"   "12,5" -> "12,5"
//   "1.00", "1.0000", ".100", "1..000", "1.000.", "1,000.5", "1E1.000", "1000.000" -> none
// clang-format on
// "1000.000" is refused because its first group has four digits: a mark is either used for every
// group or not at all.
std::optional<std::string> UngroupedText(std::string_view text, char separator);

// ParseAmount of UngroupedText: the value of a typed number that may carry thousands marks;
// nullopt for a text either refuses. Callers refuse it with ConvertErrorMessage(text).
std::optional<double> ParseGroupedAmount(std::string_view text, char separator);

}  // namespace convert
