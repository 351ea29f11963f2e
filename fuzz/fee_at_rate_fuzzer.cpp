// Fees at a rate and euro amounts against exact rationals (GMP). The first 8 bytes are a full
// fee (a whole number, or the bits of any double when bit 62 of the denominator's word is set),
// the next 16 a rate's numerator and denominator, the rest a rate text read under both separators.
// Every result must equal the rational computed and rounded by the rule, and be refused exactly
// when the rule's result reaches 10^15 DM.

#include <gmp.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

#include "exact_numbers.h"
#include "money/amount.h"
#include "money/euro.h"
#include "money/fee_at_rate.h"
#include "money/rate.h"
#include "printable.h"

namespace {

constexpr std::int64_t kMaxTerm = 1'000'000'000'000'000'000;

using fuzz::Q;
using fuzz::SetInt;
using fuzz::Z;

void SetFraction(mpq_ptr q, std::int64_t p, std::int64_t d) {
  SetInt(mpq_numref(q), p);
  SetInt(mpq_denref(q), d);
  mpq_canonicalize(q);
}

// The units of `q` rounded: up (any remainder), or to the nearest, a half away from zero.
void RoundUp(mpz_ptr out, mpq_srcptr q) { mpz_cdiv_q(out, mpq_numref(q), mpq_denref(q)); }
void RoundHalfAway(mpz_ptr out, mpq_srcptr q) {
  Q half;
  mpq_set_si(half.get(), mpq_sgn(q) < 0 ? -1 : 1, 2);
  Q shifted;
  mpq_add(shifted.get(), q, half.get());
  mpz_tdiv_q(out, mpq_numref(shifted.get()), mpq_denref(shifted.get()));
}

bool Below(mpz_srcptr units, std::int64_t limit) {
  Z bound;
  SetInt(bound.get(), limit);
  return mpz_cmpabs(units, bound.get()) < 0;
}

[[noreturn]] void Fail(const char* what, double x, money::Rate rate, std::string_view text) {
  std::fprintf(stderr, "\n*** fee_at_rate: %s\n    amount %.17g, rate %lld/%lld, text '%s'\n", what,
               x, static_cast<long long>(rate.numerator), static_cast<long long>(rate.denominator),
               fuzz::Printable(text).c_str());
  std::abort();
}

void CheckParsedRate(std::string_view text, char separator) {
  const std::optional<money::Rate> rate = money::ParseRate(text, separator);
  if (!rate) return;
  const auto [p, d] = *rate;
  if (p <= 0 || d <= 0 || p > kMaxTerm || d > kMaxTerm || p / d > 100 ||
      (p / d == 100 && p % d != 0) || std::gcd(p, d) != 1) {
    Fail("ParseRate gives a rate out of range or not in lowest terms", 0, *rate, text);
  }
  // The rate written as p/q reads back as itself.
  const std::string written = std::to_string(p) + "/" + std::to_string(d);
  if (money::ParseRate(written, separator) != rate) {
    Fail("a rate written as p/q does not read back", 0, *rate, text);
  }
}

void CheckFee(double fullFee, money::Rate rate, std::string_view text) {
  // The rounding and minimum of BRAGO 1994, then of KostO and GKG 1994.
  struct Rule {
    money::MinorRounding rounding;
    std::int64_t minimumPfennig;
  };
  constexpr Rule kRules[] = {{money::MinorRounding::kUpToTen, 2000},
                             {money::MinorRounding::kHalfUp, 0}};
  for (const Rule* rule = kRules; rule != kRules + 2; ++rule) {
    const std::optional<money::Dm> fee =
        money::FeeAtRate(fullFee, rate, rule->rounding, rule->minimumPfennig);
    const bool valid = std::isfinite(fullFee) && fullFee >= 0 && std::trunc(fullFee) == fullFee;
    if (!valid) {
      if (fee) Fail("FeeAtRate accepts a full fee that is not a whole number", fullFee, rate, text);
      continue;
    }
    Q product;
    mpq_set_d(product.get(), fullFee);
    Q r;
    SetFraction(r.get(), rate.numerator, rate.denominator);
    mpq_mul(product.get(), product.get(), r.get());
    Z pfennig;
    if (rule->rounding == money::MinorRounding::kUpToTen) {
      Q tens;
      mpq_set_ui(tens.get(), 10, 1);
      mpq_mul(tens.get(), tens.get(), product.get());
      RoundUp(pfennig.get(), tens.get());
      mpz_mul_ui(pfennig.get(), pfennig.get(), 10);
    } else {
      Q cents;
      mpq_set_ui(cents.get(), 100, 1);
      mpq_mul(cents.get(), cents.get(), product.get());
      RoundHalfAway(pfennig.get(), cents.get());
    }
    Z minimum;
    SetInt(minimum.get(), rule->minimumPfennig);
    if (mpz_cmp(pfennig.get(), minimum.get()) < 0) mpz_set(pfennig.get(), minimum.get());
    const bool inRange = Below(pfennig.get(), money::kLimitPfennig);
    if (fee.has_value() != inRange) Fail("FeeAtRate refuses wrongly", fullFee, rate, text);
    if (fee && mpz_cmp_si(pfennig.get(), static_cast<long>(fee->Minor())) != 0) {
      Fail("FeeAtRate differs from the exact rational", fullFee, rate, text);
    }
  }
}

void CheckEuro(double dm) {
  const std::optional<money::Eur> eur = money::DmToEuro(dm);
  if (!std::isfinite(dm) || !(std::fabs(dm) < 1e15)) {
    if (eur) Fail("DmToEuro converts 10^15 DM or more", dm, {1, 1}, "");
    return;
  }
  if (!eur) Fail("DmToEuro refuses an amount below 10^15 DM", dm, {1, 1}, "");
  Q cents;
  mpq_set_d(cents.get(), dm);
  Q perEuro;  // cents per DM: 100 / 1.95583
  SetFraction(perEuro.get(), 100 * money::kDmPerEuroDenominator, money::kDmPerEuroNumerator);
  mpq_mul(cents.get(), cents.get(), perEuro.get());
  Z expected;
  RoundHalfAway(expected.get(), cents.get());
  if (mpz_cmp_si(expected.get(), static_cast<long>(eur->Minor())) != 0) {
    Fail("DmToEuro differs from the exact rational", dm, {1, 1}, "");
  }
  // When the double is a whole number of Pfennig, that exact amount converts the same way.
  Q pfennig;
  mpq_set_d(pfennig.get(), dm);
  Q hundred;
  mpq_set_ui(hundred.get(), 100, 1);
  mpq_mul(pfennig.get(), pfennig.get(), hundred.get());
  if (mpz_cmp_ui(mpq_denref(pfennig.get()), 1) == 0) {
    const money::Dm exact = money::Dm::FromMinor(mpz_get_si(mpq_numref(pfennig.get())));
    if (money::DmToEuro(exact) != *eur) {
      Fail("DmToEuro of whole Pfennig differs from that of the double", dm, {1, 1}, "");
    }
  }
}

std::uint64_t Word(const std::uint8_t* data, std::size_t size, std::size_t at) {
  std::uint64_t w = 0;
  if (at < size) std::memcpy(&w, data + at, std::min<std::size_t>(8, size - at));
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint64_t bits = Word(data, size, 0);
  double amount = 0;
  if ((Word(data, size, 16) >> 62 & 1) != 0) {
    std::memcpy(&amount, &bits, sizeof amount);
  } else {
    // A whole number of DM, spread over every magnitude up to 2^57.
    const unsigned shift = bits >> 1 & 63;
    amount = static_cast<double>((bits >> 7) >> shift);
  }
  const std::string_view text(reinterpret_cast<const char*>(data) + std::min<std::size_t>(size, 24),
                              size - std::min<std::size_t>(size, 24));

  std::int64_t p = static_cast<std::int64_t>(Word(data, size, 8) % kMaxTerm) + 1;
  std::int64_t d = static_cast<std::int64_t>(Word(data, size, 16) % kMaxTerm) + 1;
  // Small terms as often as large ones.
  if ((Word(data, size, 8) >> 63) != 0) p %= 1000;
  if ((Word(data, size, 16) >> 63) != 0) d = d % 1000 + 1;
  if (p == 0) p = 1;
  const std::int64_t g = std::gcd(p, d);
  money::Rate rate{p / g, d / g};
  if (rate.numerator / rate.denominator >= 100) rate = {100, 1};

  for (const char separator : {',', '.'}) {
    CheckParsedRate(text, separator);
    if (const std::optional<money::Rate> parsed = money::ParseRate(text, separator)) {
      CheckFee(amount, *parsed, text);
    }
  }
  CheckFee(amount, rate, text);
  CheckEuro(amount);
  return 0;
}
