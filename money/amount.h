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

// The limit of every amount that is worked out here: 10^15 DM, in Pfennig.
inline constexpr std::int64_t kLimitPfennig = 100'000'000'000'000'000;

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

// FormatMinor with thousands marks (convert::GroupThousands), as amounts are shown to a reader:
// 147414 Pfennig under ',' -> "1.474,14", under '.' -> "1,474.14".
std::string FormatGroupedMinor(std::int64_t minor, char separator);

template <Currency C>
std::string FormatGroupedAmount(Amount<C> amount, char separator) {
  return FormatGroupedMinor(amount.Minor(), separator);
}

// A DM amount typed as in the input box (the grammar of convert::ParseAmount) to the Pfennig, a
// half away from zero, decided on the shortest decimal that reads back as the stored double (the
// typed digits, up to 15 of them): "1,005" -> 1,01 DM. nullopt when the text is not a number or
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

}  // namespace money
