#include "money/amount.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "convert/decimal.h"
#include "convert/grouped_number.h"
#include "convert/text_to_float.h"
#include "money/exact_scale.h"

namespace money {

std::size_t WriteMinor(std::int64_t minor, char separator, char* out) noexcept {
  // Unsigned, so that the most negative amount has a magnitude too.
  std::uint64_t magnitude =
      minor < 0 ? 0 - static_cast<std::uint64_t>(minor) : static_cast<std::uint64_t>(minor);
  char buffer[kMinorTextRoom];
  char* end = buffer + sizeof buffer;
  char* p = end;
  for (int digit = 0; digit < 3 || magnitude != 0; ++digit) {
    if (digit == 2) *--p = separator;
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  if (minor < 0) *--p = '-';
  const auto size = static_cast<std::size_t>(end - p);
  std::copy(p, end, out);
  return size;
}

std::string FormatMinor(std::int64_t minor, char separator) {
  char text[kMinorTextRoom];
  return std::string(text, WriteMinor(minor, separator, text));
}

std::string FormatGroupedMinor(std::int64_t minor, char separator) {
  char text[kMinorTextRoom];
  return convert::GroupThousands(std::string_view(text, WriteMinor(minor, separator, text)),
                                 separator);
}

std::optional<Dm> DmFromDouble(double dm) noexcept {
  const auto pfennig = ScaleExactly(dm, 100, 1, Rounding::kHalfAwayFromZero, kLimitPfennig);
  if (!pfennig) return std::nullopt;
  return Dm::FromMinor(*pfennig);
}

std::optional<Dm> ParseDm(std::string_view text, char separator) {
  const std::optional<convert::Decimal> typed = convert::ParseDecimal(text, separator);
  // 10^15 DM or more before rounding; the rounding may still reach the limit below.
  if (!typed || typed->exponent > 15) return std::nullopt;
  const convert::Decimal d = convert::RoundFraction(*typed, 2);
  std::int64_t pfennig = 0;
  for (const char digit : d.digits) pfennig = pfennig * 10 + (digit - '0');
  for (int i = static_cast<int>(d.digits.size()); i < d.exponent + 2; ++i) pfennig *= 10;
  if (pfennig >= kLimitPfennig) return std::nullopt;
  return Dm::FromMinor(d.negative ? -pfennig : pfennig);
}

std::optional<Dm> ParseGroupedDm(std::string_view text, char separator) {
  const std::optional<std::string> plain = convert::UngroupedText(text, separator);
  if (!plain) return std::nullopt;
  return ParseDm(*plain, separator);
}

std::int64_t MoneySum::MinorOf(Money amount) const {
  if (amount.currency() != currency_) {
    throw std::invalid_argument("an amount in " + std::string(CurrencyCode(amount.currency())) +
                                " added to a sum in " + std::string(CurrencyCode(currency_)));
  }
  return amount.Minor();
}

std::optional<Money> MoneySum::Value() const noexcept {
  if (!(minor_ < kLimitPfennig && minor_ > -kLimitPfennig)) return std::nullopt;
  return Money(currency_, static_cast<std::int64_t>(minor_));
}

std::string FormatAmount(Money amount, char separator) {
  return FormatMinor(amount.Minor(), separator);
}

std::string FormatGroupedAmount(Money amount, char separator) {
  return FormatGroupedMinor(amount.Minor(), separator);
}

std::string FormatMoney(Money amount, char separator) {
  std::string text = FormatMinor(amount.Minor(), separator);
  text += ' ';
  text += CurrencyCode(amount.currency());
  return text;
}

std::string TooLargeMessage() { return TooLargeMessage(Currency::kDm); }

std::string TooLargeMessage(Currency currency) {
  const std::string code(CurrencyCode(currency));
  return "Beträge ab 10^15 " + code + " (1.000.000.000.000.000 " + code +
         ") werden nicht berechnet";
}

}  // namespace money
