#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace money {

// A rate of the full fee as an exact fraction in lowest terms, 0 < numerator/denominator <= 100.
struct Rate {
  std::int64_t numerator;
  std::int64_t denominator;
  friend constexpr bool operator==(const Rate&, const Rate&) = default;
};

// A rate as written: "p/q" with q a whole number and p a whole number or a decimal with the
// given separator, or p alone. With separator ',':
//   "13/10" -> 13/10   "7,5/10" -> 3/4   "1/4" -> 1/4   "3/1" -> 3   "1,3" -> 13/10   "3" -> 3
//   "1.3", "0/10", "1/0", "101", "-1/2", " 1/2", "1/2,5", "" -> nullopt
// Numerator and denominator in lowest terms must stay within 10^18.
std::optional<Rate> ParseRate(std::string_view text, char separator);

// The German message for a rejected rate text, quoting it whole.
std::string RateErrorMessage(std::string_view text);

}  // namespace money
