#include "money/amount.h"

#include <cmath>

#include "convert/text_to_float.h"
#include "money/exact_scale.h"

namespace money {

std::string FormatMinor(std::int64_t minor, char separator) {
  // Unsigned, so that the most negative amount has a magnitude too.
  std::uint64_t magnitude =
      minor < 0 ? 0 - static_cast<std::uint64_t>(minor) : static_cast<std::uint64_t>(minor);
  char buffer[24];
  char* end = buffer + sizeof buffer;
  char* p = end;
  for (int digit = 0; digit < 3 || magnitude != 0; ++digit) {
    if (digit == 2) *--p = separator;
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  if (minor < 0) *--p = '-';
  return std::string(p, end);
}

std::optional<Dm> DmFromDouble(double dm) noexcept {
  const auto pfennig = ScaleExactly(dm, 100, 1, Rounding::kHalfAwayFromZero, kLimitPfennig);
  if (!pfennig) return std::nullopt;
  return Dm::FromMinor(*pfennig);
}

std::optional<Dm> ParseDm(std::string_view text, char separator) {
  const std::optional<double> value = convert::ParseAmount(text, separator);
  if (!value) return std::nullopt;
  return DmFromDouble(*value);
}

std::string TooLargeMessage() {
  return "Beträge ab 10^15 DM (1.000.000.000.000.000 DM) werden nicht berechnet";
}

}  // namespace money
