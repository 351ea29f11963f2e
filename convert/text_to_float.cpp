#include "convert/text_to_float.h"

#include <algorithm>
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
#include "convert/powers_of_five.h"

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

// Significant digits that a 64-bit whole number always holds, and twice that for 128 bits.
constexpr std::size_t kLeadingDigits = 19;
constexpr std::size_t kWideDigits = 2 * kLeadingDigits;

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
// and after the separator, the first kLeadingDigits significant digits as a whole number and the
// next kLeadingDigits as another, whether a nonzero digit follows those, the count of significant
// digits (from the first nonzero one to the end), and the exponent.
struct Scanned {
  bool negative = false;
  bool beyond = false;
  std::string_view whole;
  std::string_view fraction;
  std::uint64_t leading = 0;
  std::uint64_t trailing = 0;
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

[[gnu::always_inline]] inline void AddDigit(Scanned& s, std::uint64_t digit) {
  if (s.significant < kLeadingDigits) {
    s.leading = s.leading * 10 + digit;
  } else if (s.significant < kWideDigits) {
    s.trailing = s.trailing * 10 + digit;
  } else {
    s.beyond = s.beyond || digit != 0;
  }
  ++s.significant;
}

// Adds the digit run at text[i] to s; returns where the run ends.
[[gnu::always_inline]] inline std::size_t ScanDigits(std::string_view text, std::size_t i,
                                                     Scanned& s) {
  if (s.significant == 0) {
    while (i < text.size() && text[i] == '0') ++i;
  }
  // Up to eight digits at a time; a group that straddles the 19th or 38th digit one by one.
  if constexpr (std::endian::native == std::endian::little) {
    while (i + 8 <= text.size()) {
      std::uint64_t chunk = 0;
      std::memcpy(&chunk, text.data() + i, sizeof chunk);
      const int count = LeadingDigits(chunk);
      if (count == 0) break;
      const auto n = static_cast<std::size_t>(count);
      if (s.significant + n <= kLeadingDigits) {
        s.leading = s.leading * kWholePowersOfTen[n] + DigitsValue(chunk, count);
        s.significant += n;
      } else if (s.significant >= kLeadingDigits && s.significant + n <= kWideDigits) {
        s.trailing = s.trailing * kWholePowersOfTen[n] + DigitsValue(chunk, count);
        s.significant += n;
      } else if (s.significant >= kWideDigits) {
        s.beyond = s.beyond || ((chunk - 0x30 * kEachByte) << (8 * (8 - count))) != 0;
        s.significant += n;
      } else {
        for (std::size_t k = 0; k < n; ++k) {
          AddDigit(s, static_cast<std::uint64_t>(text[i + k] - '0'));
        }
      }
      i += n;
      if (count < 8) return i;
    }
  }
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    AddDigit(s, static_cast<std::uint64_t>(text[i] - '0'));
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

// The rest of the texts without extended arithmetic, for the extended precision of x86 (a
// 64-bit significand): the value x = w * 10^q, w the first (up to 38) significant digits, is
// rounded to 64 bits, ties to even, and that to a double, ties to even, with the subnormals, as
// the conversion of the extended value does. 10^q = 5^q * 2^q, and 5^q comes to 128 bits from the
// table, cut off: the product w * 5^q is then known up to a small slack above it. The double
// that the two roundings give is a step function of x whose steps all lie on midpoints between
// 64-bit significands; where the slack cannot reach one, the lower end rounds as x does. Exact
// products (0 <= q <= 55, no digits cut off) round by their own bits, exact ties included.
constexpr bool kExtendedIs64Bits = std::numeric_limits<long double>::digits == 64;
constexpr int kFirstExactPowerOfFive = 0;
constexpr int kLastExactPowerOfFive = 55;  // 5^55 < 2^128

using detail::Whole128;

enum class Reading { kValue, kNone, kUndecided };

// The bits of the double nearest to the 64-bit rounding of h * 2^e plus less than one unit of e,
// which is nonzero if `sticky`; h is at least 2^127. A result of 0x7FF0000000000000 or more is
// beyond a double's range.
std::uint64_t RoundTwice(Whole128 h, bool sticky, int e) {
  std::uint64_t m = static_cast<std::uint64_t>(h >> 64);
  const auto rest = static_cast<std::uint64_t>(h);
  int exponent = e + 127;  // x = m / 2^63 * 2^exponent
  if ((rest >> 63) != 0 && ((rest << 1) != 0 || sticky || (m & 1) != 0)) {
    if (++m == 0) {
      m = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  // To 53 bits, or to fewer below the normal range.
  int drop = 11;
  if (exponent < -1022) drop += -1022 - exponent;
  if (drop > 64) return 0;
  if (drop == 64) return m > (std::uint64_t{1} << 63) ? 1 : 0;
  std::uint64_t kept = m >> drop;
  const std::uint64_t dropped = m & ((std::uint64_t{1} << drop) - 1);
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  if (dropped > half || (dropped == half && (kept & 1) != 0)) ++kept;
  // A subnormal's bits are its significand; one rounded up to 2^52 is the smallest normal.
  if (drop > 11) return kept;
  // kept lies in [2^52, 2^53]: its top bit adds one to the biased exponent, 2^53 two.
  return (static_cast<std::uint64_t>(exponent + 1022) << 52) + kept;
}

Reading Nearest(const Scanned& s, double& value) {
  const int k = s.Power();
  const int significant = static_cast<int>(s.significant);
  // The first digit is not zero: x >= 10^(k + significant - 1).
  if (k + significant - 1 > std::numeric_limits<double>::max_exponent10) return Reading::kNone;
  const int used = std::min(significant, static_cast<int>(kWideDigits));
  const int q = k + (significant - used);
  // x < 10^(q + used) <= 10^-324 lies below half the least subnormal (2.47E-324), and so does
  // its 64-bit rounding, or is that half itself, which rounds to even: zero.
  if (q + used <= -324) {
    value = s.negative ? -0.0 : 0.0;
    return Reading::kValue;
  }
  static_assert(-324 - static_cast<int>(kWideDigits) + 1 >= detail::kMinPowerOfFive);
  static_assert(std::numeric_limits<double>::max_exponent10 <= detail::kMaxPowerOfFive);
  const detail::PowerOfFive& p = detail::PowerOfFiveFor(q);
  const bool exactPower = q >= kFirstExactPowerOfFive && q <= kLastExactPowerOfFive;
  Whole128 h = 0;
  bool sticky = false;
  int e = 0;
  Whole128 slack = 0;  // x < (h + slack) * 2^e; zero: x is h * 2^e plus the sticky part
  if (significant <= static_cast<int>(kLeadingDigits)) {
    // 64 x 128 bits; the cut-off power adds less than w to the 192-bit product: below one unit
    // of its top 128 bits, and one more for the carry it may cause.
    const int z = std::countl_zero(s.leading);
    const std::uint64_t w = s.leading << z;
    const detail::ProductWithPower product = detail::TimesPowerOfFive(w, p);
    h = product.top;
    sticky = product.below != 0;
    e = 64 + p.exponent + q - z;
    slack = exactPower ? 0 : 2;
  } else {
    // 128 x 128 bits. Cut-off digits add less than 2^z * 5^q, below 2^z units of the top 128
    // bits, and one for the carry.
    Whole128 w =
        Whole128{s.leading} * kWholePowersOfTen[static_cast<std::size_t>(used) - kLeadingDigits] +
        s.trailing;
    const auto wHigh = static_cast<std::uint64_t>(w >> 64);
    const int z =
        wHigh != 0 ? std::countl_zero(wHigh) : 64 + std::countl_zero(static_cast<std::uint64_t>(w));
    w <<= z;
    const auto a = static_cast<std::uint64_t>(w >> 64);
    const auto b = static_cast<std::uint64_t>(w);
    const Whole128 bd = Whole128{b} * p.low;
    const Whole128 ad = Whole128{a} * p.low;
    const Whole128 bc = Whole128{b} * p.high;
    const Whole128 middle =
        (bd >> 64) + static_cast<std::uint64_t>(ad) + static_cast<std::uint64_t>(bc);
    h = Whole128{a} * p.high + (ad >> 64) + (bc >> 64) + (middle >> 64);
    sticky =
        static_cast<std::uint64_t>(bd) != 0 || static_cast<std::uint64_t>(middle) != 0 || s.beyond;
    e = 128 + p.exponent + q - z;
    slack = (exactPower ? 0 : 2) + (s.beyond ? (Whole128{1} << z) + 1 : 0);
  }
  // Both factors had their top bit set, so h >= 2^126.
  if ((h >> 127) == 0) {
    h <<= 1;
    slack <<= 1;
    --e;
  }
  if (slack != 0) {
    // How far the lower end lies above a midpoint between 64-bit significands (modulo 2^64
    // units): the interval [lower end, lower end + slack + 1) must not hold or touch one.
    const std::uint64_t above = static_cast<std::uint64_t>(h) ^ (std::uint64_t{1} << 63);
    if (above - 1 >= ~std::uint64_t{0} - static_cast<std::uint64_t>(slack) - 1) {
      return Reading::kUndecided;
    }
  }
  const std::uint64_t bits = RoundTwice(h, sticky, e);
  if (bits >= 0x7FF0000000000000) return Reading::kNone;
  value = std::bit_cast<double>(bits | (s.negative ? std::uint64_t{1} << 63 : 0));
  return Reading::kValue;
}

}  // namespace

std::optional<long double> ParseExtended(std::string_view text, char separator) {
  const auto scanned = Scan(text, separator);
  if (!scanned) return std::nullopt;
  return Extended(*scanned);
}

std::optional<Decimal> ParseDecimal(std::string_view text, char separator) {
  const auto scanned = Scan(text, separator);
  if (!scanned) return std::nullopt;
  const Scanned& s = *scanned;
  Decimal d;
  d.negative = s.negative;
  if (s.significant == 0) return d;
  d.digits.reserve(s.whole.size() + s.fraction.size());
  for (const std::string_view part : {s.whole, s.fraction}) {
    for (const char c : part) {
      if (c != '0' || !d.digits.empty()) d.digits.push_back(c);
    }
  }
  // The significant digits times ten to Power(): the point stands this many digits in.
  d.exponent = static_cast<int>(s.significant) + s.Power();
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  return d;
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
  if constexpr (kExtendedIs64Bits) {
    if (s.significant != 0) {
      double nearest = 0;
      switch (Nearest(s, nearest)) {
        case Reading::kValue:
          return nearest;
        case Reading::kNone:
          return std::nullopt;
        case Reading::kUndecided:
          break;  // within the slack of a step: the exact reading below, rarely
      }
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
