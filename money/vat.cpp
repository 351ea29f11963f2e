#include "money/vat.h"

#include <cstdint>

namespace money {
namespace {

__extension__ typedef __int128 Int128;

struct VatPeriod {
  Date from;  // first day of the rate
  int percent;
};

// The general rate and the day each took effect, ascending; each holds until the next begins.
// clang-format off
constexpr VatPeriod kVatPeriods[] = {
  {{1983,  7,  1}, 14},
  {{1993,  1,  1}, 15},
  {{1998,  4,  1}, 16},
  {{2007,  1,  1}, 19},
  {{2020,  7,  1}, 16},
  {{2021,  1,  1}, 19},
};
// clang-format on

}  // namespace

std::optional<int> VatPercentOn(Date date) noexcept {
  if (!IsValidDate(date)) return std::nullopt;
  std::optional<int> percent;
  for (const VatPeriod& period : kVatPeriods) {
    if (date < period.from) break;
    percent = period.percent;
  }
  return percent;
}

std::string NoVatRateMessage(Date date) {
  return "Für den " + FormatGermanDate(date) +
         " ist kein Umsatzsteuersatz hinterlegt; bekannt sind die Sätze ab dem " +
         FormatGermanDate(kVatPeriods[0].from);
}

Money VatOn(Money taxable, int percent) noexcept {
  // Widened: a taxable sum near the limit of an amount times the percent leaves 64 bits.
  const Int128 product = static_cast<Int128>(taxable.Minor()) * percent;
  const Int128 half = product >= 0 ? 50 : -50;
  return Money(taxable.currency(), static_cast<std::int64_t>((product + half) / 100));
}

Dm VatOn(Dm taxable, int percent) noexcept {
  return Dm::FromMinor(VatOn(Money(taxable), percent).Minor());
}

}  // namespace money
