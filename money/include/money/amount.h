#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace money {

enum class Currency { kDm, kEur };

// An exact amount of money in the minor unit of its currency: Pfennig for DM, cents for EUR.
// Sums stay below 10^15 DM in every use, far inside 64 bits; overflow is the caller's limit.
template <Currency C>
class Amount {
 public:
  constexpr Amount() = default;
  static constexpr Amount FromMinor(std::int64_t minor) {
    Amount amount;
    amount.minor_ = minor;
    return amount;
  }
  constexpr std::int64_t Minor() const { return minor_; }

  friend constexpr Amount operator+(Amount a, Amount b) { return FromMinor(a.minor_ + b.minor_); }
  friend constexpr Amount operator-(Amount a, Amount b) { return FromMinor(a.minor_ - b.minor_); }
  friend constexpr bool operator==(Amount, Amount) = default;
  friend constexpr auto operator<=>(Amount, Amount) = default;

 private:
  std::int64_t minor_ = 0;
};

using Dm = Amount<Currency::kDm>;
using Eur = Amount<Currency::kEur>;

// "DM" or "EUR", as amounts are labelled in texts.
constexpr std::string_view CurrencyCode(Currency currency) {
  return currency == Currency::kDm ? "DM" : "EUR";
}

// An exact amount in a currency known only at run time, such as a fee of an edition chosen by
// date: the currency and the amount in its minor unit. Amount<C> converts to it.
class Money {
 public:
  constexpr Money(Currency currency, std::int64_t minor) : currency_(currency), minor_(minor) {}
  template <Currency C>
  constexpr Money(Amount<C> amount)  // NOLINT(google-explicit-constructor): no loss
      : Money(C, amount.Minor()) {}

  constexpr Currency currency() const { return currency_; }
  constexpr std::int64_t Minor() const { return minor_; }

  // The amount in currency C, or nullopt when it is in the other one.
  template <Currency C>
  constexpr std::optional<Amount<C>> As() const {
    if (currency_ != C) return std::nullopt;
    return Amount<C>::FromMinor(minor_);
  }

  friend constexpr bool operator==(Money, Money) = default;

 private:
  Currency currency_;
  std::int64_t minor_;
};

// The limit of every amount that is worked out here: 10^15 DM, in Pfennig.
inline constexpr std::int64_t kLimitPfennig = 100'000'000'000'000'000;

// A running sum of amounts in one currency, exact for any count of amounts below the limit
// (kLimitPfennig minor units each). An amount of another currency never joins it: Add and
// Subtract throw std::invalid_argument, since that is a fault of the caller, not of the input.
class MoneySum {
 public:
  explicit constexpr MoneySum(Currency currency) : currency_(currency) {}

  void Add(Money amount) { minor_ += MinorOf(amount); }
  void Subtract(Money amount) { minor_ -= MinorOf(amount); }

  // The sum, or nullopt when it is kLimitPfennig minor units or more in magnitude.
  std::optional<Money> Value() const noexcept;

 private:
  std::int64_t MinorOf(Money amount) const;

  Currency currency_;
  // 128 bits: no count of lines a computer holds, each below the limit, overflows them.
  __extension__ __int128 minor_ = 0;
};

// Two decimals with the given separator, "-" in front of a negative amount, no thousands
// separators: 19880 Pfennig -> "198.80", -5 -> "-0.05".
std::string FormatMinor(std::int64_t minor, char separator);

// The same text written to `out`, which has room for kMinorTextRoom characters; returns its
// length. For writing many amounts without a string each.
inline constexpr std::size_t kMinorTextRoom = 24;
std::size_t WriteMinor(std::int64_t minor, char separator, char* out) noexcept;

template <Currency C>
std::string FormatAmount(Amount<C> amount, char separator) {
  return FormatMinor(amount.Minor(), separator);
}

// The amount alone, as FormatMinor writes it; its currency is the caller's to show.
std::string FormatAmount(Money amount, char separator);

// The amount with its currency, as German texts show it: "15,00 EUR", "20,00 DM".
std::string FormatMoney(Money amount, char separator);

// FormatMinor with thousands marks (convert::GroupThousands), as amounts are shown to a reader:
// 147414 Pfennig under ',' -> "1.474,14", under '.' -> "1,474.14".
std::string FormatGroupedMinor(std::int64_t minor, char separator);

template <Currency C>
std::string FormatGroupedAmount(Amount<C> amount, char separator) {
  return FormatGroupedMinor(amount.Minor(), separator);
}
std::string FormatGroupedAmount(Money amount, char separator);

// A DM amount typed as in the input box (the grammar of convert::ParseAmount) to the Pfennig, a
// half away from zero, decided once on the exact digits as typed, never on a double:
// "1,005" -> 1,01 DM, "2,6749999999999998" -> 2,67 DM. nullopt when the text is not a number or
// the amount is 10^15 DM or more in magnitude.
std::optional<Dm> ParseDm(std::string_view text, char separator);

// ParseDm of a text that may carry thousands marks where they belong (convert::UngroupedText):
// "1.474,14" under ',' -> 1474,14 DM; nullopt for a mark out of place.
std::optional<Dm> ParseGroupedDm(std::string_view text, char separator);

// A double DM amount to the Pfennig, exactly, a half away from zero; nullopt when it is not
// finite or 10^15 DM or more in magnitude.
std::optional<Dm> DmFromDouble(double dm) noexcept;

// The German message for an amount of 10^15 DM or more, which no amount here reaches.
std::string TooLargeMessage();

// The same for an amount in `currency`: "Beträge ab 10^15 EUR (1.000.000.000.000.000 EUR) werden
// nicht berechnet"; for DM the text of TooLargeMessage().
std::string TooLargeMessage(Currency currency);

}  // namespace money
