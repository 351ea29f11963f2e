#include "convert/text_to_float.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "convert/convert_error.h"

namespace convert {
namespace {

constexpr std::size_t kMaxInputChars = 63;
constexpr int kExponentStop = 500;

// Whole numbers and powers of ten that extended precision (64-bit significand) holds exactly.
constexpr std::size_t kExactDigits = std::numeric_limits<long double>::digits >= 64 ? 19 : 15;
constexpr int kExactPowers = std::numeric_limits<long double>::digits >= 64 ? 27 : 22;

constexpr auto kPowersOfTen = [] {
  std::array<long double, kExactPowers + 1> powers{};
  long double p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

// Significant digits that a 64-bit whole number always holds.
constexpr std::size_t kLeadingDigits = 19;

constexpr auto kWholePowersOfTen = [] {
  std::array<std::uint64_t, kLeadingDigits + 1> powers{};
  std::uint64_t p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

constexpr double kDecimalPowers[] = {1, 10, 100, 1000, 10000};
constexpr std::uint64_t kTwoTo53 = std::uint64_t{1} << 53;

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// What the grammar found, in one pass and without copying the text: the sign, the digits before
// and after the separator, the first kLeadingDigits significant digits as a whole number, the
// count of significant digits (from the first nonzero one to the end), and the exponent.
struct Scanned {
  bool negative = false;
  std::string_view whole;
  std::string_view fraction;
  std::uint64_t leading = 0;
  std::size_t significant = 0;
  int exponent = 0;

  // The value is the digits times ten to this power.
  int Power() const { return exponent - static_cast<int>(fraction.size()); }
};

constexpr std::uint64_t kEachByte = 0x0101010101010101;

// The value of the digits in the low `count` bytes of `chunk` (count 1 to 8), first digit in
// the lowest byte. Bytes past them may hold anything.
std::uint64_t DigitsValue(std::uint64_t chunk, int count) {
  // A borrow runs only towards later bytes, so the digits' own bytes come out right.
  chunk -= 0x30 * kEachByte;
  // The digits to the top, zeros below them: the same value.
  chunk <<= 8 * (8 - count);
  chunk = (chunk * 10) + (chunk >> 8);  // pairs of digits
  return (((chunk & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
          (((chunk >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
         32;
}

// How many of the eight bytes of `chunk`, from the lowest, are ASCII digits before the first
// that is not.
int LeadingDigits(std::uint64_t chunk) {
  const std::uint64_t low = chunk & (0x7F * kEachByte);
  const std::uint64_t atLeast0 = low + 0x50 * kEachByte;  // top bit: byte >= '0'
  const std::uint64_t above9 = low + 0x46 * kEachByte;    // top bit: byte > '9'
  const std::uint64_t digit = atLeast0 & ~above9 & ~chunk & (0x80 * kEachByte);
  const std::uint64_t notDigit = ~digit & (0x80 * kEachByte);
  return std::countr_zero(notDigit) / 8;
}

// Adds the digit run at text[i] to s; returns where the run ends.
[[gnu::always_inline]] inline std::size_t ScanDigits(std::string_view text, std::size_t i,
                                                     Scanned& s) {
  if (s.significant == 0) {
    while (i < text.size() && text[i] == '0') ++i;
  }
  // Up to eight digits at a time while all of them belong to the leading digits.
  if constexpr (std::endian::native == std::endian::little) {
    while (s.significant + 8 <= kLeadingDigits && i + 8 <= text.size()) {
      std::uint64_t chunk = 0;
      std::memcpy(&chunk, text.data() + i, sizeof chunk);
      const int count = LeadingDigits(chunk);
      if (count == 0) break;
      s.leading = s.leading * kWholePowersOfTen[static_cast<std::size_t>(count)] +
                  DigitsValue(chunk, count);
      s.significant += static_cast<std::size_t>(count);
      i += static_cast<std::size_t>(count);
      if (count < 8) return i;
    }
  }
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (s.significant < kLeadingDigits) {
      s.leading = s.leading * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    ++s.significant;
  }
  return i;
}

[[gnu::always_inline]] inline std::optional<Scanned> Scan(std::string_view text, char separator) {
  text = text.substr(0, kMaxInputChars);
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  while (at(i) == ' ') ++i;

  Scanned s;
  if (at(i) == '+' || at(i) == '-') {
    s.negative = at(i) == '-';
    ++i;
  }
  std::size_t start = i;
  i = ScanDigits(text, i, s);
  s.whole = text.substr(start, i - start);
  bool sawSeparator = false;
  if (i < text.size() && text[i] == separator) {
    sawSeparator = true;
    start = ++i;
    i = ScanDigits(text, i, s);
    s.fraction = text.substr(start, i - start);
  }
  if (s.whole.empty() && s.fraction.empty() && !sawSeparator) return std::nullopt;

  if (at(i) == 'E' || at(i) == 'e') {
    ++i;
    bool negativeExponent = false;
    if (at(i) == '+' || at(i) == '-') {
      negativeExponent = at(i) == '-';
      ++i;
    }
    while (i < text.size() && IsDigit(text[i]) && s.exponent < kExponentStop) {
      s.exponent = s.exponent * 10 + (text[i++] - '0');
    }
    if (negativeExponent) s.exponent = -s.exponent;
  }
  while (at(i) == ' ') ++i;
  if (i != text.size()) return std::nullopt;
  return s;
}

// The value rounded once to extended precision; nullopt beyond the extended range.
std::optional<long double> Extended(const Scanned& s) {
  const long double signedZero = s.negative ? -0.0L : 0.0L;
  if (s.significant == 0) return signedZero;
  const int k = s.Power();

  // The exact value is digits x 10^k. Up to 19 digits and ten to the 27th both are exact in
  // extended precision, so one multiplication or division rounds it once, as from_chars would.
  if (s.significant <= kExactDigits && k >= -kExactPowers && k <= kExactPowers) {
    const auto whole = static_cast<long double>(s.leading);
    const long double power = kPowersOfTen[static_cast<std::size_t>(k < 0 ? -k : k)];
    const long double value = k < 0 ? whole / power : whole * power;
    return s.negative ? -value : value;
  }
  // Long or far texts, rare: their significant digits and power of ten for from_chars to
  // round. Room for a sign, 63 digits, "e" and a power of at most five characters.
  char normalized[kMaxInputChars + 8];
  char* end = normalized;
  if (s.negative) *end++ = '-';
  bool significant = false;
  for (const std::string_view part : {s.whole, s.fraction}) {
    for (const char c : part) {
      significant = significant || c != '0';
      if (significant) *end++ = c;
    }
  }
  *end++ = 'e';
  end = std::to_chars(end, normalized + sizeof normalized, k).ptr;
  long double value = 0;
  const auto result = std::from_chars(normalized, end, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Out of range either way: at least 10^magnitude - 1 in size, so a positive magnitude can
    // only be an overflow.
    const int magnitude = static_cast<int>(s.significant) + k;
    if (magnitude > 0) return std::nullopt;
    return signedZero;
  }
  if (result.ec != std::errc{}) return std::nullopt;
  return value;
}

}  // namespace

std::optional<long double> ParseExtended(std::string_view text, char separator) {
  const auto scanned = Scan(text, separator);
  if (!scanned) return std::nullopt;
  return Extended(*scanned);
}

std::optional<double> ParseAmount(std::string_view text, char separator) {
  const auto scanned = Scan(text, separator);
  if (!scanned) return std::nullopt;
  const Scanned& s = *scanned;
  // Two exact short cuts to the bits that rounding to 64 bits and then to 53 gives.
  if (s.significant != 0 && s.significant <= kLeadingDigits) {
    const int k = s.Power();
    const double sign = s.negative ? -1.0 : 1.0;
    // A whole product below 2^64 is exact in extended precision, so it is rounded only once,
    // to a double, as the integer's conversion rounds it.
    std::uint64_t product = 0;
    if (k >= 0 && k <= static_cast<int>(kLeadingDigits) &&
        !__builtin_mul_overflow(s.leading, kWholePowersOfTen[static_cast<std::size_t>(k)],
                                &product)) {
      return sign * static_cast<double>(product);
    }
    // Up to four decimals of a whole w below 2^53: one double division. The two roundings of
    // x = w / 10^q part only when x lies within half an extended ulp, 2^-64 x at most, of a
    // midpoint m * 2^e between doubles (m odd, below 2^54) without being one. But
    // |x - m * 2^e| = |w * 2^-q - m * 2^e * 5^q| / 5^q, a nonzero multiple of 2^min(e, -q) / 5^q:
    // for e <= -q at least 2^e / 625 > 2^(e-10) > 2^-64 x, since x is near m * 2^e < 2^(54+e);
    // else at least 10^-q > 2^-11 x, since x < 2^53 / 10^q. Five decimals would break it.
    if (k < 0 && k >= -4 && s.leading < kTwoTo53) {
      return sign * (static_cast<double>(s.leading) / kDecimalPowers[static_cast<std::size_t>(-k)]);
    }
  }
  const auto extended = Extended(s);
  if (!extended) return std::nullopt;
  const double value = static_cast<double>(*extended);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string ConvertErrorMessage(std::string_view text) {
  std::string message(kConvertErrorBefore);
  message.append(text);
  message += kConvertErrorAfter;
  return message;
}

double TextToFloat(std::string_view text, char separator) {
  const auto value = ParseAmount(text, separator);
  if (!value) throw EConvertError(ConvertErrorMessage(text));
  return *value;
}

}  // namespace convert
