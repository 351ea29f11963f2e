/*
 * Answers a fee query from start to end: pick the edition of the day, settle the eastern
 * reduction, take the fee by FeeAt and bring it into the wanted currency. Each step that cannot go
 * on leaves the fee empty and puts a German sentence into the fault. What was found before that,
 * such as the edition, stays in the result.
 */
#include "fees/fee_of.h"

#include "money/euro.h"
#include "money/fee_at_rate.h"

namespace fees {
// The reduction is tested first because the paths below ignore it; with it, even a fee without a
// rate goes through EditionFee. Without reduction and rate the bare table fee is returned, with no
// minimum applied.
std::optional<money::Money> FeeAt(const Edition& edition, double value,
                                  std::optional<money::Rate> rate, int eastPercent) noexcept {
  if (eastPercent != 0) return EditionFee(edition, value, rate, eastPercent);
  if (!rate) return EditionFullFee(edition, value);
  if (edition.currency == money::Currency::kDm) {
    // The whole-DM full fee at the rate: a full fee beyond the limit may still give a fee at a
    // small rate below it.
    const std::optional<money::Dm> dm = money::FeeAtRate(
        FullFee(*edition.table, value), *rate, edition.rounding.rounding, edition.minimum.minor);
    if (!dm) return std::nullopt;
    return money::Money(*dm);
  }
  return EditionFee(edition, value, rate, 0);
}

// DM can be turned into euro but not the reverse, which is refused. The fault is written only on
// that refusal and otherwise left as it was.
std::optional<money::Money> InDocumentCurrency(const Edition& edition, money::Money amount,
                                               money::Currency currency, std::string& fault) {
  if (amount.currency() == currency) return amount;
  if (const auto dm = amount.As<money::Currency::kDm>()) return money::DmToEuro(*dm);
  fault = "Die Gebühr nach " + std::string(edition.name) +
          " ist in Euro; eine Kostenrechnung bis zum 31.12.2001 ist in DM";
  return std::nullopt;
}

std::string NoEditionFault(std::span<const Edition> catalog, Law law, money::Date day) {
  std::string message = NoEditionMessage(catalog, law, day);
  // Capitalises the message to stand as a sentence. Only ASCII letters are touched, so a first
  // letter encoded in several bytes stays as it is.
  if (!message.empty() && message[0] >= 'a' && message[0] <= 'z') message[0] -= 'a' - 'A';
  return message;
}

FeeResult FeeOf(const FeeQuery& query, std::span<const Edition> catalog) {
  const Edition* edition = EditionOn(catalog, query.law, query.day);
  if (edition == nullptr) {
    FeeResult result;
    result.fault = NoEditionFault(catalog, query.law, query.day);
    return result;
  }
  return FeeOf(*edition, query);
}

// Does not check that the edition is in force on the query's day; the overload above ensures that
// by its lookup, and a direct caller chooses the edition itself.
FeeResult FeeOf(const Edition& edition, const FeeQuery& query) {
  FeeResult result;
  result.edition = &edition;
  int percent = 0;
  if (query.east) {
    result.eastPercent = edition.east.PercentOn(query.day);
    // Taking the fee without it would charge more than was asked for without a word.
    if (!result.eastPercent) {
      result.fault = "Keine Ermäßigung für die neuen Länder nach " + std::string(edition.name) +
                     " am " + money::FormatGermanDate(query.day) + ": " +
                     edition.east.WhyNoneOn(query.day);
      return result;
    }
    percent = *result.eastPercent;
  }
  result.editionFee = FeeAt(edition, query.value, query.rate, percent);
  if (!result.editionFee) {
    result.fault = money::TooLargeMessage(edition.currency);
    return result;
  }
  // Without a wanted currency the edition's own is used and nothing is converted. If the
  // conversion is refused, editionFee still holds the fee while `fee` is empty.
  result.fee = InDocumentCurrency(edition, *result.editionFee,
                                  query.currency.value_or(edition.currency), result.fault);
  return result;
}

}  // namespace fees
