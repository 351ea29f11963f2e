#include "statement/fee_catalog.h"

#include <algorithm>
#include <iterator>

namespace statement {
namespace {

__extension__ typedef __int128 Int128;

constexpr std::string_view kBragoP6 = "https://userpage.fu-berlin.de/~gistar/ges/brago/p6.html";
constexpr std::string_view kBragoP11 = "http://userpage.fu-berlin.de/~gistar/ges/brago/p11.html";
constexpr std::string_view kBragoP31 = "https://userpage.fu-berlin.de/~gistar/ges/brago/p31.html";
constexpr std::string_view kBragoP32 = "http://userpage.fu-berlin.de/~gistar/ges/brago/p32.html";
constexpr std::string_view kBragoP33 =
    "http://discmaster.textfiles.com/file/14318/Meeting_Pearls_III.iso/html/germlaws/brago/"
    "p33.html";
constexpr std::string_view kBragoP23 =
    "https://www.deubner-recht.de/produkte/insolvenzrecht/p/-23-brago-vergleichsgebuehr-266651";
constexpr std::string_view kBragoP118 = "https://userpage.fu-berlin.de/~gistar/ges/brago/p118.html";
constexpr std::string_view kGkgKv =
    "https://haufe.de/recht/deutsches-anwalt-office-premium/"
    "gerichtskostengesetz-bis-30062004-zuletzt-gueltige-f-ii-prozessverfahren_idesk_PI17574_"
    "HI1392313.html";
constexpr std::string_view kKostO36 = "https://dejure.org/gesetze/KostO/36.html";
constexpr std::string_view kKostO37 = "https://sadaba.de/GSBT_KostO_036_059.html";
constexpr std::string_view kKostO38 = "https://dejure.org/gesetze/KostO/38.html";

constexpr money::Rate R(std::int64_t numerator, std::int64_t denominator) {
  return {numerator, denominator};
}

// Rates in lowest terms, as money::ParseRate gives them.
constexpr CatalogFee kCatalog[] = {
    {"brago-31-1-1", "brago", "Prozeßgebühr", "§ 31 Abs. 1 Nr. 1 BRAGO", "10/10", R(1, 1), R(1, 1),
     kBragoP31},
    {"brago-31-1-2", "brago", "Verhandlungsgebühr", "§ 31 Abs. 1 Nr. 2 BRAGO", "10/10", R(1, 1),
     R(1, 1), kBragoP31},
    {"brago-31-1-3", "brago", "Beweisgebühr", "§ 31 Abs. 1 Nr. 3 BRAGO", "10/10", R(1, 1), R(1, 1),
     kBragoP31},
    {"brago-31-1-4", "brago", "Erörterungsgebühr", "§ 31 Abs. 1 Nr. 4 BRAGO", "10/10", R(1, 1),
     R(1, 1), kBragoP31},
    {"brago-31-1-1-appeal", "brago", "Prozeßgebühr im Berufungs- oder Revisionsverfahren",
     "§ 31 Abs. 1 Nr. 1, § 11 Abs. 1 S. 4 BRAGO", "13/10", R(13, 10), R(13, 10), kBragoP11},
    {"brago-31-1-2-appeal", "brago", "Verhandlungsgebühr im Berufungs- oder Revisionsverfahren",
     "§ 31 Abs. 1 Nr. 2, § 11 Abs. 1 S. 4 BRAGO", "13/10", R(13, 10), R(13, 10), kBragoP11},
    {"brago-31-1-3-appeal", "brago", "Beweisgebühr im Berufungs- oder Revisionsverfahren",
     "§ 31 Abs. 1 Nr. 3, § 11 Abs. 1 S. 4 BRAGO", "13/10", R(13, 10), R(13, 10), kBragoP11},
    {"brago-31-1-4-appeal", "brago", "Erörterungsgebühr im Berufungs- oder Revisionsverfahren",
     "§ 31 Abs. 1 Nr. 4, § 11 Abs. 1 S. 4 BRAGO", "13/10", R(13, 10), R(13, 10), kBragoP11},
    {"brago-31-1-1-revision-bgh", "brago",
     "Prozeßgebühr im Revisionsverfahren, Vertretung nur durch einen beim Bundesgerichtshof "
     "zugelassenen Rechtsanwalt",
     "§ 31 Abs. 1 Nr. 1, § 11 Abs. 1 S. 5 BRAGO", "20/10", R(2, 1), R(2, 1), kBragoP11},
    {"brago-32-1", "brago", "Halbe Prozeßgebühr, Auftrag vorzeitig beendet", "§ 32 Abs. 1 BRAGO",
     "5/10", R(1, 2), R(1, 2), kBragoP32},
    {"brago-33-1", "brago", "Halbe Verhandlungsgebühr für eine nichtstreitige Verhandlung",
     "§ 33 Abs. 1 S. 1 BRAGO", "5/10", R(1, 2), R(1, 2), kBragoP33},
    {"brago-33-2", "brago",
     "Verhandlungsgebühr für Anträge nur zur Prozeß- oder Sachleitung (fünf Zehntel)",
     "§ 33 Abs. 2 BRAGO", "5/10", R(1, 2), R(1, 2), kBragoP33},
    {"brago-23-1", "brago", "Vergleichsgebühr", "§ 23 Abs. 1 S. 1 BRAGO", "15/10", R(3, 2), R(3, 2),
     kBragoP23},
    {"brago-23-1-pending", "brago",
     "Vergleichsgebühr, über den Gegenstand ist ein gerichtliches Verfahren anhängig",
     "§ 23 Abs. 1 S. 3 BRAGO", "10/10", R(1, 1), R(1, 1), kBragoP23},
    {"brago-118-1-1", "brago", "Geschäftsgebühr", "§ 118 Abs. 1 Nr. 1 BRAGO", "", R(1, 2), R(1, 1),
     kBragoP118},
    {"brago-118-1-2", "brago", "Besprechungsgebühr", "§ 118 Abs. 1 Nr. 2 BRAGO", "", R(1, 2),
     R(1, 1), kBragoP118},
    {"brago-118-1-3", "brago", "Beweisaufnahmegebühr", "§ 118 Abs. 1 Nr. 3 BRAGO", "", R(1, 2),
     R(1, 1), kBragoP118},
    // Three tenths for each further client; several raises at most two full fees.
    {"brago-6-1-2", "brago",
     "Erhöhung der Prozeß- oder Geschäftsgebühr für weitere Auftraggeber (je drei Zehntel)",
     "§ 6 Abs. 1 S. 2 BRAGO", "", R(3, 10), R(2, 1), kBragoP6},
    {"gkg-1210", "gkg", "Verfahren im allgemeinen, Prozeßverfahren erster Instanz",
     "Nr. 1210 KV GKG", "3", R(3, 1), R(3, 1), kGkgKv},
    {"gkg-1211", "gkg",
     "Verfahren im allgemeinen, ermäßigt bei Beendigung durch Zurücknahme, Anerkenntnis- oder "
     "Verzichtsurteil oder Vergleich",
     "Nr. 1211 KV GKG", "1", R(1, 1), R(1, 1), kGkgKv},
    {"kosto-36-1", "kosto", "Beurkundung einer einseitigen Erklärung", "§ 36 Abs. 1 KostO", "10/10",
     R(1, 1), R(1, 1), kKostO36},
    {"kosto-36-2", "kosto", "Beurkundung eines Vertrags", "§ 36 Abs. 2 KostO", "20/10", R(2, 1),
     R(2, 1), kKostO36},
    {"kosto-37", "kosto", "Beurkundung eines Antrags zum Abschluß eines Vertrags", "§ 37 KostO",
     "15/10", R(3, 2), R(3, 2), kKostO37},
    {"kosto-38-2-4", "kosto", "Beurkundung einer Vollmacht oder ihres Widerrufs",
     "§ 38 Abs. 2 Nr. 4 KostO", "5/10", R(1, 2), R(1, 2), kKostO38},
    {"kosto-38-2-6a", "kosto",
     "Beurkundung der Auflassung, wenn das zugrunde liegende Rechtsgeschäft bereits beurkundet "
     "ist",
     "§ 38 Abs. 2 Nr. 6 Buchst. a KostO", "5/10", R(1, 2), R(1, 2), kKostO38},
    {"kosto-38-2-7", "kosto", "Beurkundung der Anmeldung zum Handelsregister",
     "§ 38 Abs. 2 Nr. 7 KostO", "5/10", R(1, 2), R(1, 2), kKostO38},
};

// a/b < c/d for positive fractions below 10^18 each.
bool Less(money::Rate a, money::Rate b) {
  return static_cast<Int128>(a.numerator) * b.denominator <
         static_cast<Int128>(b.numerator) * a.denominator;
}

std::string RateText(money::Rate rate) {
  // The catalogue's rates are tenths or whole numbers; the law writes them as tenths.
  if (10 % rate.denominator == 0) {
    return std::to_string(rate.numerator * (10 / rate.denominator)) + "/10";
  }
  return std::to_string(rate.numerator) + "/" + std::to_string(rate.denominator);
}

}  // namespace

std::span<const CatalogFee> FeeCatalog() noexcept { return kCatalog; }

const CatalogFee* CatalogFeeById(std::string_view id) noexcept {
  const auto found = std::find_if(std::begin(kCatalog), std::end(kCatalog),
                                  [id](const CatalogFee& fee) { return fee.id == id; });
  return found == std::end(kCatalog) ? nullptr : &*found;
}

std::string RangeText(const CatalogFee& fee) {
  if (!HasRateRange(fee)) return std::string(fee.rate);
  return RateText(fee.lowest) + " bis " + RateText(fee.highest);
}

std::optional<std::string> RateOutsideRange(const CatalogFee& fee, money::Rate rate,
                                            std::string_view typed) {
  if (!Less(rate, fee.lowest) && !Less(fee.highest, rate)) return std::nullopt;
  const std::string norm(fee.norm);
  if (HasRateRange(fee)) {
    return "Der Satz " + std::string(typed) + " liegt außerhalb des Rahmens von " + RangeText(fee) +
           " (" + norm + ")";
  }
  return "Der Satz " + std::string(typed) + " weicht vom Satz " + RangeText(fee) + " nach " + norm +
         " ab";
}

}  // namespace statement
