// Every edition's fees against exact rationals (GMP). The first 8 bytes are a value (the bits
// of any double when bit 0 of byte 8 is set, else a value with up to two decimals spread over
// every magnitude), byte 9 picks the edition, the next 16 bytes a rate and byte 26 the eastern
// reduction (0, 10 or 20 %). The full fee must be the tiered rule worked out in rationals, the
// fee at the rate that fee reduced, rounded by the edition's rule and held at its minimum, and
// either is refused exactly when it reaches 10^15 units. On a DM table the integer rule must
// also give what FullFee gives, below 2^53. Above the value an edition's printed rows start
// above, its full fee must be the row that holds the value, or the fee beyond the last row.

#include <gmp.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <numeric>
#include <optional>

#include "exact_numbers.h"
#include "fees/edition_catalog.h"
#include "money/amount.h"
#include "money/fee_at_rate.h"

namespace {

using fuzz::Q;
using fuzz::SetInt;
using fuzz::Z;

[[noreturn]] void Fail(const char* what, const fees::Edition& edition, double v, money::Rate rate,
                       int east) {
  std::fprintf(stderr, "\n*** edition_fee: %s\n    %.*s, value %.17g, rate %lld/%lld, east %d\n",
               what, static_cast<int>(edition.name.size()), edition.name.data(), v,
               static_cast<long long>(rate.numerator), static_cast<long long>(rate.denominator),
               east);
  std::abort();
}

// The full fee of v in minor units by the rule, exactly; false when it has none (beyond 2^96
// or infinite, where the integer rule refuses).
bool ExactFullFee(const fees::Edition& e, double v, mpz_ptr out) {
  const fees::MinorFeeTable& t = *e.minor;
  if (!(v > static_cast<double>(t.rows[0].lower))) {
    SetInt(out, t.rows[0].base);
    return true;
  }
  if (!std::isfinite(v) || v >= 0x1p96) return false;
  for (std::size_t i = 0; i < t.count; ++i) {
    const fees::MinorTier& tier = t.rows[i];
    if (!tier.open && v > static_cast<double>(tier.upper)) continue;
    Q q;
    mpq_set_d(q.get(), v);
    Q lower;
    mpq_set_si(lower.get(), tier.lower, 1);
    mpq_sub(q.get(), q.get(), lower.get());
    Q step;
    mpq_set_si(step.get(), tier.step, 1);
    mpq_div(q.get(), q.get(), step.get());
    Z steps;
    mpz_cdiv_q(steps.get(), mpq_numref(q.get()), mpq_denref(q.get()));
    Z increment;
    SetInt(increment.get(), tier.increment);
    mpz_mul(out, steps.get(), increment.get());
    Z base;
    SetInt(base.get(), tier.base);
    mpz_add(out, out, base.get());
    return true;
  }
  return false;
}

// The printed fee of v where the edition prints its rows above a value: the first row that holds
// v, or the fee beyond the last; false up to that value (and for NaN), where the tiers hold.
bool ExactPrintedFee(const fees::Edition& e, double v, std::int64_t& out) {
  if (!e.HasPrintedRows() || !(v > static_cast<double>(e.printed->above))) return false;
  out = e.printed->beyond;
  for (const fees::PrintedFeeRow& row : e.printed->rows) {
    Q value;
    mpq_set_d(value.get(), v);
    Q upto;
    mpq_set_si(upto.get(), row.upto, 1);
    if (mpq_cmp(value.get(), upto.get()) <= 0) {
      out = row.fee;
      break;
    }
  }
  return true;
}

bool Below(mpz_srcptr units) {
  Z bound;
  SetInt(bound.get(), money::kLimitPfennig);
  return mpz_cmp(units, bound.get()) < 0;
}

// units × p / q rounded by the rule: to the nearest, a half up, or up to tens.
void Round(mpz_ptr out, mpz_srcptr units, std::int64_t p, std::int64_t q,
           money::MinorRounding rounding) {
  Q x;
  mpq_set_z(x.get(), units);
  Q r;
  mpz_set_si(mpq_numref(r.get()), static_cast<long>(p));
  mpz_set_si(mpq_denref(r.get()), static_cast<long>(q));
  mpq_canonicalize(r.get());
  mpq_mul(x.get(), x.get(), r.get());
  if (rounding == money::MinorRounding::kUpToTen) {
    mpz_mul_ui(mpq_denref(x.get()), mpq_denref(x.get()), 10);
    mpq_canonicalize(x.get());
    mpz_cdiv_q(out, mpq_numref(x.get()), mpq_denref(x.get()));
    mpz_mul_ui(out, out, 10);
  } else {
    Q half;
    mpq_set_si(half.get(), 1, 2);
    mpq_add(x.get(), x.get(), half.get());
    mpz_fdiv_q(out, mpq_numref(x.get()), mpq_denref(x.get()));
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
  const std::uint64_t choice = Word(data, size, 8);
  double v = 0;
  if ((choice & 1) != 0) {
    std::memcpy(&v, &bits, sizeof v);
  } else {
    // Hundredths up to 2^50, then shifted down, so that every tier and bound is reached.
    const unsigned shift = (bits >> 1) & 63;
    v = static_cast<double>((bits >> 14) >> shift) / 100.0;
  }
  const fees::Edition& edition = fees::kEditions[(choice >> 8 & 0xff) % std::size(fees::kEditions)];
  std::int64_t p = static_cast<std::int64_t>(Word(data, size, 10) % 1000) + 1;
  std::int64_t d = static_cast<std::int64_t>(Word(data, size, 18) % 1000) + 1;
  const std::int64_t g = std::gcd(p, d);
  const money::Rate rate{p / g, d / g};
  const int east = static_cast<int>(Word(data, size, 26) % 3) * 10;

  Z full;
  const bool has = ExactFullFee(edition, v, full.get());
  const std::optional<std::int64_t> minor = fees::FullFeeMinor(*edition.minor, v);
  if (minor.has_value() != (has && Below(full.get()))) {
    Fail("FullFeeMinor refuses wrongly", edition, v, rate, east);
  }
  if (minor && mpz_cmp_si(full.get(), static_cast<long>(*minor)) != 0) {
    Fail("FullFeeMinor differs from the exact rule", edition, v, rate, east);
  }
  if (edition.currency == money::Currency::kDm && minor && std::fabs(v) < 0x1p53) {
    const double dm = fees::FullFee(*edition.table, v);
    if (dm * 100 != static_cast<double>(*minor)) {
      Fail("FullFee and the integer rule differ on a DM table", edition, v, rate, east);
    }
  }

  const std::optional<money::Money> fee = fees::EditionFee(edition, v, rate, east);
  const std::optional<money::Money> full2 = fees::EditionFullFee(edition, v);
  // An edition with printed rows: above the value they start above, the printed fee, up to it
  // the tiers' fee.
  if (edition.HasPrintedRows()) {
    std::int64_t printed = 0;
    const std::optional<std::int64_t> expected =
        ExactPrintedFee(edition, v, printed) ? std::optional<std::int64_t>(printed) : minor;
    if (full2.has_value() != expected.has_value() || (full2 && full2->Minor() != *expected)) {
      Fail("EditionFullFee differs from the printed rows and the tiers", edition, v, rate, east);
    }
  }
  if (!full2) {
    if (fee) Fail("EditionFee gives a fee without a full fee", edition, v, rate, east);
    return 0;
  }
  Z reduced;
  SetInt(reduced.get(), full2->Minor());
  Round(reduced.get(), reduced.get(), 100 - east, 100, money::MinorRounding::kHalfUp);
  Z expected;
  Round(expected.get(), reduced.get(), rate.numerator, rate.denominator, edition.rounding.rounding);
  Z minimum;
  SetInt(minimum.get(), edition.minimum.minor);
  if (mpz_cmp(expected.get(), minimum.get()) < 0) mpz_set(expected.get(), minimum.get());
  if (fee.has_value() != Below(expected.get())) {
    Fail("EditionFee refuses wrongly", edition, v, rate, east);
  }
  if (fee && (fee->currency() != edition.currency ||
              mpz_cmp_si(expected.get(), static_cast<long>(fee->Minor())) != 0)) {
    Fail("EditionFee differs from the exact rule", edition, v, rate, east);
  }
  return 0;
}
