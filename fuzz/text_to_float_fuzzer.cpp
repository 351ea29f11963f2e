// Reads arbitrary bytes as input-box texts under both separators. Each text is re-read here by a
// reader of our own for the grammar of text_to_float.h, and its exact value digits x 10^k is
// rounded with MPFR to 64 bits, as the extended format holds it, and then to a double. The core
// must accept exactly what that reader accepts with a finite double, with the same bits, and
// reject everything else with its message.

#include <gmp.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "convert/convert_error.h"
#include "convert/text_to_float.h"
#include "printable.h"

namespace {

constexpr std::size_t kTakesPart = 63;
constexpr long kExponentStop = 500;

struct Reading {
  bool negative = false;
  std::string digits;  // mantissa digits, integer and fraction part together
  long fractionDigits = 0;
  long exponent = 0;
};

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The grammar as a state machine over the characters that take part.
std::optional<Reading> Read(std::string_view whole, char separator) {
  enum class At { kLead, kWhole, kFraction, kExponentSign, kExponent, kTrail };
  const std::string_view text = whole.substr(0, kTakesPart);
  Reading r;
  At at = At::kLead;
  bool signSeen = false;
  bool separatorSeen = false;
  bool exponentNegative = false;
  for (const char c : text) {
    switch (at) {
      case At::kLead:
        if (c == ' ' && !signSeen) continue;
        if ((c == '+' || c == '-') && !signSeen) {
          signSeen = true;
          r.negative = c == '-';
          continue;
        }
        at = At::kWhole;
        [[fallthrough]];
      case At::kWhole:
        if (Digit(c)) {
          r.digits += c;
          continue;
        }
        if (c == separator) {
          separatorSeen = true;
          at = At::kFraction;
          continue;
        }
        [[fallthrough]];
      case At::kFraction:
        if (at == At::kFraction && Digit(c)) {
          r.digits += c;
          ++r.fractionDigits;
          continue;
        }
        if (r.digits.empty() && !separatorSeen) return std::nullopt;
        if (c == 'E' || c == 'e') {
          at = At::kExponentSign;
          continue;
        }
        if (c != ' ') return std::nullopt;
        at = At::kTrail;
        continue;
      case At::kExponentSign:
        at = At::kExponent;
        if (c == '+' || c == '-') {
          exponentNegative = c == '-';
          continue;
        }
        [[fallthrough]];
      case At::kExponent:
        if (Digit(c) && r.exponent < kExponentStop) {
          r.exponent = r.exponent * 10 + (c - '0');
          continue;
        }
        if (c != ' ') return std::nullopt;
        at = At::kTrail;
        continue;
      case At::kTrail:
        if (c != ' ') return std::nullopt;
        continue;
    }
  }
  // Ending before any digit or separator: "", "   ", "-".
  if ((at == At::kLead || at == At::kWhole) && r.digits.empty()) return std::nullopt;
  if (exponentNegative) r.exponent = -r.exponent;
  return r;
}

// digits x 10^k rounded to nearest at 64 bits, then to nearest double.
double ReferenceValue(const Reading& r, long double* extended) {
  const auto first = r.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    *extended = r.negative ? -0.0L : 0.0L;
    return r.negative ? -0.0 : 0.0;
  }
  const long k = r.exponent - r.fractionDigits;
  mpq_t q;
  mpq_init(q);
  mpz_set_str(mpq_numref(q), r.digits.c_str() + first, 10);
  mpz_t scale;
  mpz_init(scale);
  mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(std::labs(k)));
  if (k >= 0) {
    mpz_mul(mpq_numref(q), mpq_numref(q), scale);
  } else {
    mpz_set(mpq_denref(q), scale);
  }
  mpz_clear(scale);
  mpq_canonicalize(q);
  if (r.negative) mpq_neg(q, q);
  mpfr_t x;
  mpfr_init2(x, 64);
  mpfr_set_q(x, q, MPFR_RNDN);
  const double value = mpfr_get_d(x, MPFR_RNDN);
  *extended = mpfr_get_ld(x, MPFR_RNDN);
  mpfr_clear(x);
  mpq_clear(q);
  return value;
}

[[noreturn]] void Fail(std::string_view text, char separator, const char* what) {
  std::fprintf(stderr, "\n*** text_to_float: %s\n    text '%s', separator '%c'\n", what,
               fuzz::Printable(text).c_str(), separator);
  std::abort();
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void Check(std::string_view text, char separator) {
  const std::optional<double> amount = convert::ParseAmount(text, separator);
  const std::optional<long double> extended = convert::ParseExtended(text, separator);
  const std::optional<Reading> reading = Read(text, separator);

  std::optional<double> expected;
  long double expectedExtended = 0;
  if (reading) {
    const double v = ReferenceValue(*reading, &expectedExtended);
    if (std::isfinite(v)) expected = v;
  }

  if (amount.has_value() != expected.has_value()) {
    std::fprintf(stderr, "\n    reader %s, reference %s, ParseAmount %s\n",
                 reading ? "accepts" : "rejects", expected ? "finite" : "none",
                 amount ? "accepts" : "rejects");
    Fail(text, separator, "ParseAmount and the reference disagree on accepting");
  }
  if (amount && !SameBits(*amount, *expected)) {
    std::fprintf(stderr, "\n    ParseAmount %a, reference %a\n", *amount, *expected);
    Fail(text, separator, "ParseAmount gives another value");
  }
  // Within the normal extended range the 64-bit value is the extended value itself; beyond
  // it ParseExtended may reject or read zero, which the double check above already covers.
  if (reading && std::isfinite(expectedExtended) && std::fabs(expectedExtended) >= LDBL_MIN) {
    if (!extended || *extended != expectedExtended) {
      std::fprintf(stderr, "\n    ParseExtended %La, reference %La\n", extended.value_or(0.0L),
                   expectedExtended);
      Fail(text, separator, "ParseExtended gives another extended value");
    }
  }

  // The exact decimal: the reader's digits without their leading and trailing zeros.
  const std::optional<convert::Decimal> decimal = convert::ParseDecimal(text, separator);
  if (decimal.has_value() != reading.has_value()) {
    Fail(text, separator, "ParseDecimal and the reader disagree on accepting");
  }
  if (reading) {
    convert::Decimal digits;
    digits.negative = reading->negative;
    const std::size_t first = reading->digits.find_first_not_of('0');
    if (first != std::string::npos) {
      const std::size_t last = reading->digits.find_last_not_of('0');
      digits.digits = reading->digits.substr(first, last - first + 1);
      digits.exponent = static_cast<int>(static_cast<long>(reading->digits.size() - first) -
                                         reading->fractionDigits + reading->exponent);
    }
    if (*decimal != digits) Fail(text, separator, "ParseDecimal gives other digits");
  }

  const std::string message = "'" + std::string(text) + "' ist kein gültiger Gleitkommawert";
  if (amount) {
    double v = 0;
    try {
      v = convert::TextToFloat(text, separator);
    } catch (const EConvertError&) {
      Fail(text, separator, "TextToFloat throws for an accepted text");
    }
    if (!SameBits(v, *amount)) Fail(text, separator, "TextToFloat and ParseAmount differ");
    return;
  }
  if (convert::ConvertErrorMessage(text) != message) {
    Fail(text, separator, "ConvertErrorMessage is not the quoted text");
  }
  try {
    convert::TextToFloat(text, separator);
  } catch (const EConvertError& e) {
    if (e.Message() != message) {
      std::fprintf(stderr, "\n    message '%s'\n", fuzz::Printable(e.Message()).c_str());
      Fail(text, separator, "TextToFloat's message is not the quoted text");
    }
    return;
  }
  Fail(text, separator, "TextToFloat does not throw for a rejected text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text, '.');
  Check(text, ',');
  return 0;
}
