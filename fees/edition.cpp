#include "fees/edition.h"

#include <algorithm>

#include "money/exact_scale.h"

namespace fees {
namespace {

constexpr money::Date kEastFrom{1990, 10, 3};
constexpr money::Date kEastTwentyPercentUntil{1996, 6, 30};
constexpr money::Date kEastTenPercentFrom{1996, 7, 1};

std::string MinorUnit(money::Currency currency) {
  return currency == money::Currency::kDm ? "Pfennig" : "Cent";
}

// "20 % der Gebühren", "1,00 DM" and the like, with the German separator of texts.
std::string Amount(money::Currency currency, std::int64_t minor) {
  return money::FormatMoney(money::Money(currency, minor), ',');
}

std::string Rounding(money::MinorRounding rounding, money::Currency currency) {
  const std::string unit = MinorUnit(currency);
  if (rounding == money::MinorRounding::kUpToTen) return "auf volle 10 " + unit + " aufgerundet";
  return currency == money::Currency::kDm
             ? "auf den Pfennig gerundet, ein halber Pfennig aufgerundet"
             : "auf den Cent gerundet, 0,5 Cent aufgerundet";
}

// A source's citation without what follows it after "; " (a remark on the rule).
std::string_view Citation(std::string_view source) {
  return source.substr(0, std::min(source.find("; "), source.size()));
}

}  // namespace

std::string RoundingRule::Describe(money::Currency currency) const {
  std::string text = "Gebühr zu einem Satz: " + Rounding(rounding, currency);
  switch (standing) {
    case Standing::kLaw:
      text += " (" + std::string(source) + ")";
      break;
    case Standing::kProgram:
      text += " (Regel dieses Programms: diese Fassung enthält keine Rundungsvorschrift)";
      break;
    case Standing::kUnconfirmed:
      text += " (nicht belegt: die Rundungsvorschrift dieser Fassung wurde nicht gefunden)";
      break;
  }
  return text;
}

std::string RoundingRule::Applied(money::Currency currency) const {
  std::string text = "Gebühr zu einem Satz: " + Rounding(rounding, currency);
  if (standing == Standing::kLaw) text += " (" + std::string(source) + ")";
  return text;
}

std::string MinimumFee::Applied(money::Currency currency) const {
  if (minor == 0) return {};
  return "Mindestgebühr " + Amount(currency, minor) + " (" + std::string(Citation(source)) + ")";
}

std::string MinimumFee::Describe(money::Currency currency) const {
  if (minor == 0) return "keine Mindestgebühr (" + std::string(source) + ")";
  return "Mindestgebühr " + Amount(currency, minor) + " (" + std::string(source) + ")";
}

std::optional<std::int64_t> LumpSumRule::LumpSum(std::int64_t feesMinor,
                                                 bool criminal) const noexcept {
  if (percent == 0 || feesMinor < 0 || feesMinor >= money::kLimitPfennig) return std::nullopt;
  const money::Rate share{percent, 100};
  const auto sum = money::FeeAtRateMinor(feesMinor, share, rounding, 0);
  if (!sum) return std::nullopt;
  return std::min(*sum, criminal ? criminalCapMinor : capMinor);
}

std::string LumpSumRule::Describe(money::Currency currency) const {
  if (percent == 0)
    return "keine Pauschale für Post und Telekommunikation (" + std::string(source) + ")";
  std::string text = "Pauschale für Post und Telekommunikation: " + std::to_string(percent) +
                     " % der Gebühren, höchstens " + Amount(currency, capMinor);
  if (criminalCapMinor != capMinor) {
    text += ", in Straf- und Bußgeldsachen höchstens " + Amount(currency, criminalCapMinor);
  }
  text += ", " + Rounding(rounding, currency) + " (" + std::string(source) + ")";
  return text;
}

std::string LumpSumRule::Applied(money::Currency currency) const {
  if (percent == 0) return {};
  std::string text = "Pauschale für Post und Telekommunikation: " + std::to_string(percent) +
                     " % der Gebühren, höchstens " + Amount(currency, capMinor);
  if (criminalCapMinor != capMinor) {
    text += ", in Straf- und Bußgeldsachen höchstens " + Amount(currency, criminalCapMinor);
  }
  const std::string_view citation = Citation(source);
  if (citation.size() == source.size()) {
    return text + ", " + Rounding(rounding, currency) + " (" + std::string(source) + ")";
  }
  return text + " (" + std::string(citation) + "); " + Rounding(rounding, currency);
}

std::optional<int> EastReduction::PercentOn(money::Date day) const noexcept {
  if (!last || day < kEastFrom || *last < day) return std::nullopt;
  return day < kEastTenPercentFrom ? 20 : 10;
}

std::vector<EastPeriod> EastReduction::PeriodsWithin(money::Date first,
                                                     std::optional<money::Date> lastDay) const {
  std::vector<EastPeriod> periods;
  if (!last) return periods;
  const EastPeriod spans[] = {{20, kEastFrom, kEastTwentyPercentUntil},
                              {10, kEastTenPercentFrom, *last}};
  for (const EastPeriod& span : spans) {
    const money::Date from = std::max(span.first, first);
    const money::Date until = lastDay ? std::min(span.last, *lastDay) : span.last;
    if (!(until < from)) periods.push_back({span.percent, from, until});
  }
  return periods;
}

std::string EastReduction::WhyNoneOn(money::Date day) const {
  if (!last) return std::string(source);
  if (day < kEastFrom) return "die Ermäßigung für die neuen Länder gilt erst ab dem 03.10.1990";
  if (*last < day) {
    if (!ending.empty()) return std::string(ending);
    return "die Ermäßigung gilt in dieser Fassung bis " + money::FormatGermanDate(*last);
  }
  return {};
}

std::string EastReduction::Describe() const {
  if (!last) return "keine Ermäßigung für die neuen Länder (" + std::string(source) + ")";
  return "Ermäßigung für die neuen Länder (" + std::string(source) +
         "): 20 % vom 03.10.1990 bis 30.06.1996, 10 % ab 01.07.1996 (KostGErmAV, BGBl. I 1996 "
         "S. 604), nach dem Tag, der die Fassung bestimmt, von der vollen Gebühr vor dem Satz, "
         "bis " +
         money::FormatGermanDate(*last) + (ending.empty() ? "" : "; " + std::string(ending)) +
         "; in Ost-Berlin endete sie am 01.03.2002 (BGBl. I 2002 S. 981)";
}

std::string EastReduction::Applied() const {
  if (!last) return {};
  return "Ermäßigung für die neuen Länder (" + std::string(Citation(source)) +
         "): 20 % bis 30.06.1996, 10 % ab 01.07.1996 (KostGErmAV, BGBl. I 1996 S. 604), nach dem "
         "Tag, der die Fassung bestimmt, von der vollen Gebühr vor dem Satz";
}

std::optional<money::Money> EditionFullFee(const Edition& edition, double v) noexcept {
  if (edition.currency == money::Currency::kDm) {
    // The DM tables are whole DM, which FullFee gives exactly; taking it to the Pfennig is too.
    const std::optional<money::Dm> fee = money::DmFromDouble(FullFee(*edition.table, v));
    if (!fee) return std::nullopt;
    return money::Money(*fee);
  }
  if (edition.HasPrintedRows()) {
    if (const std::optional<std::int64_t> cents = PrintedFeeMinor(*edition.printed, v)) {
      return money::Money(edition.currency, *cents);
    }
  }
  const std::optional<std::int64_t> cents = FullFeeMinor(*edition.minor, v);
  if (!cents) return std::nullopt;
  return money::Money(edition.currency, *cents);
}

std::optional<money::Money> EditionFee(const Edition& edition, double v,
                                       std::optional<money::Rate> rate, int eastPercent) noexcept {
  const std::optional<money::Money> full = EditionFullFee(edition, v);
  if (!full) return std::nullopt;
  std::int64_t minor = full->Minor();
  if (eastPercent != 0) minor = money::ReducedByPercent(minor, eastPercent);
  const std::optional<std::int64_t> fee = money::FeeAtRateMinor(
      minor, rate.value_or(money::Rate{1, 1}), edition.rounding.rounding, edition.minimum.minor);
  if (!fee) return std::nullopt;
  return money::Money(edition.currency, *fee);
}

std::string DescribeDays(const Edition& edition) {
  if (!edition.last) return "ab " + money::FormatGermanDate(edition.first);
  return money::FormatGermanDate(edition.first) + " bis " + money::FormatGermanDate(*edition.last);
}

}  // namespace fees
