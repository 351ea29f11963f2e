#pragma once

#include <cstddef>
#include <string>

#include "convert/decimal.h"

namespace convert {

// Room for the longest general-format text, such as "-1.23456789012345E-307".
inline constexpr std::size_t kFloatTextRoom = 32;

// The general number format with 15 significant digits: the value rounded to 15 digits (a half
// rounds up), trailing zeros dropped; fixed notation when the count e of digits before the point
// is in -3..15, otherwise "d.dddE<exp>" with no "+" and no leading zeros in the exponent.
// Examples with separator '.':
// clang-format off
//   35      -> "35"        -2.5    -> "-2.5"      0.0001  -> "0.0001"   0.00001 -> "1E-5"
//   1E15    -> "1E15"      1.5E295 -> "1.5E295"   0       -> "0"        5E-324  -> "4.94065645841247E-324"
// clang-format on
std::string FloatToText(double value, char separator);

// The same into `out`, kFloatTextRoom characters, which it may all use; returns the length.
std::size_t WriteFloatText(double value, char separator, char* out) noexcept;

// Lays out the digits of `d` as the general format does, without rounding them first.
std::string FormatGeneral(const Decimal& d, char separator);

}  // namespace convert
