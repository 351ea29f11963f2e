#include "convert/float_to_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "convert/powers_of_five.h"

namespace convert {
namespace {

constexpr int kPrecision = 15;
constexpr int kFixedMin = -3;
constexpr int kFixedMax = 15;

// "00" to "99", for writing two digits at a time.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Significant digits 0.d1d2...dn x 10^exponent, without trailing zeros, in a caller's buffer.
struct Digits {
  char* digits = nullptr;
  int count = 0;
  int exponent = 0;
};

// Reads "d.ddde[+-]xx" as std::to_chars writes a positive value in scientific notation, in
// place: the first digit moves onto the point, so the digits follow each other.
Digits FromScientific(char* first, char* last) {
  // The exponent ("e-324" at the longest) ends the text: look for its "e" from the end.
  const char* e = last - 1;
  while (*e != 'e') --e;
  Digits d;
  if (e - first > 2) {
    first[1] = first[0];
    d.digits = first + 1;
    d.count = static_cast<int>(e - first - 1);
  } else {
    d.digits = first;
    d.count = 1;
  }
  const bool negative = e[1] == '-';
  int exp10 = 0;
  for (const char* p = e + 2; p != last; ++p) exp10 = exp10 * 10 + (*p - '0');
  d.exponent = (negative ? -exp10 : exp10) + 1;
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

// Keeps the first `keep` digits of d, rounding the magnitude up when asked; carries through
// nines, and a carry out of the first digit adds a place.
void KeepDigits(Digits& d, int keep, bool roundUp) {
  if (d.count <= keep) return;
  d.count = keep;
  if (roundUp) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') --i;
    if (i < 0) {
      d.digits[0] = '1';
      d.count = 1;
      ++d.exponent;
      return;
    }
    ++d.digits[i];
    d.count = i + 1;
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
}

// The 15 digits of `fifteen` (10^14 <= fifteen < 10^15) at out, two at a time from a table.
void PutFifteen(std::uint64_t fifteen, char* out) {
  // Eight digits each, so the first block carries a leading zero that out[-1] absorbs.
  const auto put8 = [](std::uint32_t v, char* at) {
    const std::uint32_t high = v / 10000;
    const std::uint32_t low = v % 10000;
    std::memcpy(at, kPairs + 2 * (high / 100), 2);
    std::memcpy(at + 2, kPairs + 2 * (high % 100), 2);
    std::memcpy(at + 4, kPairs + 2 * (low / 100), 2);
    std::memcpy(at + 6, kPairs + 2 * (low % 100), 2);
  };
  put8(static_cast<std::uint32_t>(fifteen / 100'000'000), out - 1);
  put8(static_cast<std::uint32_t>(fifteen % 100'000'000), out + 7);
}

using detail::Whole128;

// A finite X > 0 rounded to 15 digits, a half up, in integers; false when the product cannot
// decide. With X = m * 2^q, b the bits of m and E = b - 1 + q, 10^e <= 2^E <= X < 2^(E+1) for
// e = floor(E log10 2), so the scaled Y = X * 10^k = m * 5^k * 2^(q+k) for k = 16 - e lies in
// [10^16, 2 * 10^17). 5^k comes cut off to 128 bits, so the product taken over 2^64 and cut
// off again falls short of the exact one by less than 1 + 2^-11 of its lowest bit: the whole
// part n read from it is floor(Y), unless all the bits below n are ones. floor(Y) alone
// decides the rounding, since the half of the unit below the 15th digit (50 or 500) is whole,
// and a half rounds up. And a floor one short can only change the rounding where n ends in 49
// (or 499 for 18 digits): there the caller decides.
bool FifteenDigitsInIntegers(std::uint64_t bits, char (&buffer)[48], Digits& d) {
  constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;
  const auto biased = static_cast<int>(bits >> 52);
  const std::uint64_t m = biased == 0 ? bits : (bits & (kHidden - 1)) | kHidden;
  const int q = biased == 0 ? -1074 : biased - 1075;
  const int binary = static_cast<int>(std::bit_width(m)) - 1 + q;
  // floor(log10 2^E) for E in -1074..1023, as 315653 / 2^20 is log10 2 closely enough; were
  // it one off, n would fall outside its range below and the caller would decide.
  const int e = (binary * 315653) >> 20;
  const int k = 16 - e;
  const detail::PowerOfFive& p = detail::PowerOfFiveFor(k);
  const Whole128 top = detail::TimesPowerOfFive(m, p).top;  // the product over 2^64
  // Y's whole part lies `shift` bits above the lowest of top.
  const int shift = -(q + k + p.exponent + 64);
  if (shift <= 0 || shift >= 128) return false;
  if ((top >> shift >> 64) != 0) return false;
  const auto n = static_cast<std::uint64_t>(top >> shift);
  const Whole128 fractionMask = (Whole128{1} << shift) - 1;
  constexpr std::uint64_t kTenTo14 = 100'000'000'000'000;
  constexpr std::uint64_t kTenTo16 = 100 * kTenTo14;
  if (n < kTenTo16 || n >= 20 * kTenTo16) return false;
  // The divisions by constants, so each is a multiplication.
  const bool eighteen = n >= 10 * kTenTo16;
  const std::uint64_t rest = eighteen ? n % 1000 : n % 100;
  const std::uint64_t half = eighteen ? 500 : 50;
  if (rest == half - 1 && (top & fractionMask) == fractionMask) return false;
  std::uint64_t fifteen = eighteen ? n / 1000 : n / 100;
  d.exponent = (eighteen ? 18 : 17) - k;
  if (rest >= half && ++fifteen == 10 * kTenTo14) {
    fifteen = kTenTo14;
    ++d.exponent;
  }
  d.digits = buffer + 1;
  PutFifteen(fifteen, d.digits);
  d.count = kPrecision;
  while (d.digits[d.count - 1] == '0') --d.count;
  return true;
}

// Where the integers cannot decide (FifteenDigitsInIntegers), the magnitude's digits rounded
// to 15, a half up, from the shortest digits S that read back as the value X when they
// provably decide, else from 17 correctly rounded digits, else from the exact digits:
//   - S of at most 15 digits, X normal: S is the rounding. X lies within half an ulp of S,
//     2^-53 of X, and a 15-digit unit is at least 10^-15 of X, so no half lies between.
//   - S of 16 or 17 digits, X normal: the decimals that read back as X form an interval
//     around X, and S is the shortest of them, the closest to X among the shortest. The half
//     H between two 15-digit neighbours has 16 digits. If H is in the interval, S is H or
//     X lies closer to S than to H, on the same side; if not, X and S both lie on one side.
//     Either way S's 16th digit decides, unless S is H.
//   - 17 correctly rounded digits decide unless they end in "50": the exact value lies within
//     half a unit of their last digit, so their tail is 50 only within a hundredth of a unit of
//     the half, where the exact digits decide.
Digits FifteenDigitsFromText(double magnitude, char (&buffer)[48]) {
  if (magnitude >= std::numeric_limits<double>::min()) {
    const auto shortest =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    Digits d = FromScientific(buffer, shortest.ptr);
    if (d.count <= kPrecision) return d;
    // A 16-digit S ending in 5 is the half itself; any other S lies on X's side of it.
    if (d.count == kPrecision + 2 || d.digits[kPrecision] != '5') {
      KeepDigits(d, kPrecision, d.digits[kPrecision] >= '5');
      return d;
    }
  }
  const auto seventeen = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                       std::chars_format::scientific, kPrecision + 1);
  Digits d = FromScientific(buffer, seventeen.ptr);
  const char sixteenth = d.count > kPrecision ? d.digits[kPrecision] : '0';
  const char seventeenth = d.count > kPrecision + 1 ? d.digits[kPrecision + 1] : '0';
  if (sixteenth == '5' && seventeenth == '0') {
    const Decimal exact = RoundSignificant(ExactDecimal(magnitude), kPrecision);
    std::memcpy(buffer, exact.digits.data(), exact.digits.size());
    return Digits{buffer, static_cast<int>(exact.digits.size()), exact.exponent};
  }
  KeepDigits(d, kPrecision, sixteenth >= '5');
  return d;
}

// The magnitude's digits rounded to 15, followed by zeros up to 16 places past them, so that
// the layout can copy whole blocks.
Digits FifteenDigits(double magnitude, char (&buffer)[48]) {
  Digits d;
  if (FifteenDigitsInIntegers(std::bit_cast<std::uint64_t>(magnitude), buffer, d)) return d;
  d = FifteenDigitsFromText(magnitude, buffer);
  std::memset(d.digits + d.count, '0', 16);
  return d;
}

// Lays out d (1 to 15 digits, zeros after them, 16 readable past the last) in the general
// format at out, in blocks that may run past the end returned, within kFloatTextRoom.
char* LayoutDigits(bool negative, const Digits& d, char separator, char* out) {
  *out = '-';
  out += negative ? 1 : 0;
  const int e = d.exponent;
  const int count = d.count;
  if (e >= 1 && e <= kFixedMax) {
    // The whole part, with the zeros that follow the digits.
    std::memcpy(out, d.digits, 16);
    if (count <= e) return out + e;
    out[e] = separator;
    std::memcpy(out + e + 1, d.digits + e, 16);
    return out + count + 1;
  }
  if (e >= kFixedMin && e <= 0) {
    std::memcpy(out, "0.000", 5);
    out[1] = separator;
    std::memcpy(out + 2 - e, d.digits, 16);
    return out + 2 - e + count;
  }
  out[0] = d.digits[0];
  out[1] = separator;
  std::memcpy(out + 2, d.digits + 1, 16);
  out += count > 1 ? count + 1 : 1;
  *out++ = 'E';
  int x = e - 1;
  *out = '-';
  out += x < 0 ? 1 : 0;
  x = x < 0 ? -x : x;
  if (x >= 100) {
    *out++ = static_cast<char>('0' + x / 100);
    x %= 100;
    std::memcpy(out, kPairs + 2 * x, 2);
    return out + 2;
  }
  if (x >= 10) {
    std::memcpy(out, kPairs + 2 * x, 2);
    return out + 2;
  }
  *out = static_cast<char>('0' + x);
  return out + 1;
}

// Lays out any number of digits in the general format at out; returns the end.
char* Layout(bool negative, std::string_view digits, int e, char separator, char* out) {
  if (digits.empty()) {
    *out++ = '0';
    return out;
  }
  if (negative) *out++ = '-';
  const int count = static_cast<int>(digits.size());
  const auto put = [&out](std::string_view part) {
    std::memcpy(out, part.data(), part.size());
    out += part.size();
  };
  if (e >= kFixedMin && e <= kFixedMax) {
    if (e >= 1) {
      const int whole = std::min(e, count);
      put(digits.substr(0, static_cast<std::size_t>(whole)));
      for (int i = whole; i < e; ++i) *out++ = '0';
      if (count > e) {
        *out++ = separator;
        put(digits.substr(static_cast<std::size_t>(e)));
      }
    } else {
      *out++ = '0';
      *out++ = separator;
      for (int i = e; i < 0; ++i) *out++ = '0';
      put(digits);
    }
    return out;
  }
  *out++ = digits[0];
  if (count > 1) {
    *out++ = separator;
    put(digits.substr(1));
  }
  *out++ = 'E';
  return std::to_chars(out, out + 8, e - 1).ptr;
}

}  // namespace

std::string FormatGeneral(const Decimal& d, char separator) {
  // The digits of a Decimal may be many more than the general format writes.
  std::string text(d.digits.size() + 24, '\0');
  char* end = Layout(d.negative, d.digits, d.exponent, separator, text.data());
  text.resize(static_cast<std::size_t>(end - text.data()));
  return text;
}

std::size_t WriteFloatText(double value, char separator, char* out) noexcept {
  const auto put = [out](std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return text.size();
  };
  if (std::isnan(value)) return put("NAN");
  if (std::isinf(value)) return put(value < 0 ? "-INF" : "INF");
  // Whole values of up to 15 digits are printed as they are; every fee takes this path.
  if (std::abs(value) < 1e15 && static_cast<double>(static_cast<std::int64_t>(value)) == value) {
    if (value == 0) return put("0");
    const auto result = std::to_chars(out, out + kFloatTextRoom, static_cast<std::int64_t>(value));
    return static_cast<std::size_t>(result.ptr - out);
  }
  char buffer[48];
  const Digits d = FifteenDigits(std::abs(value), buffer);
  return static_cast<std::size_t>(LayoutDigits(std::signbit(value), d, separator, out) - out);
}

std::string FloatToText(double value, char separator) {
  char text[kFloatTextRoom];
  return std::string(text, WriteFloatText(value, separator, text));
}

}  // namespace convert
