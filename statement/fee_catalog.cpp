#include "statement/fee_catalog.h"

#include <algorithm>
#include <iterator>

namespace statement {
namespace {

using fees::Law;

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

constexpr std::string_view kRvg2012 =
    "https://github.com/bundestag/gesetze/blob/4b2100c64522f092392186f0bdfe8f151ac1f26c/r/rvg/"
    "index.md";
constexpr std::string_view kRvg2018 =
    "https://github.com/bundestag/gesetze/blob/d2c90e4812ac75d4d78e2a6e9df694817300e063/r/rvg/"
    "index.md";
// The RVG and the GKG as last amended on 14.12.2023 (BGBl. 2023 I Nr. 365), both of the edition of
// the KostRÄG 2021 (BGBl. I 2020 S. 3229): the RVG's table starts at 49 € up to 500 €, the GKG's
// Nr. 1100 has that act's minimum of 36 €.
constexpr std::string_view kRvg2023 =
    "https://github.com/thunderquack/bundestag_gesetze/blob/"
    "8072c386976efb3aa8359fe824b96c36d0bc4ad1/r/rvg/index.md";
constexpr std::string_view kGkg2023 =
    "https://github.com/thunderquack/bundestag_gesetze/blob/"
    "8072c386976efb3aa8359fe824b96c36d0bc4ad1/g/gkg_2004/index.md";
// Nr. 1000 split into Nr. 1 (1,5) and the payment agreement of Nr. 2 (0,7) on 1.10.2021
// (BGBl. I 2020 S. 3320); before that day the one Einigungsgebühr stood at 1,5.
constexpr std::string_view kEinigung2021 =
    "https://haufe.de/finance/haufe-finance-office-premium/"
    "forderungsmanagement-praktische-tipps-fuer-die-umsetzung-9-inkassorechtsreformen-"
    "aenderungen-fuer-inkassodienstleister-und-anwaelte_idesk_PI20354_HI13907524.html";
constexpr std::string_view kRvg2025 =
    "https://github.com/Gesetze-fuer-KI/bundesrecht/blob/c6771bbe976464d12a42bf770b7e6c19e30af925/"
    "rv/rvg.md";
constexpr std::string_view kGkg2012 =
    "https://github.com/bundestag/gesetze/blob/30f07bad9f1df4ff1f88727ca88a0e9d07d1de20/g/"
    "gkg_2004/index.md";
constexpr std::string_view kGkg2018 =
    "https://github.com/bundestag/gesetze/blob/d2c90e4812ac75d4d78e2a6e9df694817300e063/g/"
    "gkg_2004/index.md";
constexpr std::string_view kGkg2025 =
    "https://github.com/Gesetze-fuer-KI/bundesrecht/blob/c6771bbe976464d12a42bf770b7e6c19e30af925/"
    "gk/gkg_2004.md";

// The days the wordings hold. The BRAGO and the GKG wording before it gave way to the RVG and the
// GKG of 2004 on 1.7.2004, the KostO to the GNotKG on 1.8.2013. Each edition of the RVG and the
// GKG (2004, 2013, 2021, 2025) is read in a text of its own span.
constexpr std::optional<money::Date> kOpen = std::nullopt;
constexpr std::optional<money::Date> kLastBrago = money::Date{2004, 6, 30};
constexpr std::optional<money::Date> kLastOldGkg = money::Date{2004, 6, 30};
constexpr std::optional<money::Date> kLastKostO = money::Date{2013, 7, 31};
constexpr std::optional<money::Date> kFrom2004 = money::Date{2004, 7, 1};
// Part 2 of the schedule of lawyers' fees took the order that gives the Geschäftsgebühr its
// Nr. 2300 when the fees for advice left it.
constexpr std::optional<money::Date> kFrom2006 = money::Date{2006, 7, 1};
constexpr std::optional<money::Date> kUntil2013 = money::Date{2013, 7, 31};
constexpr std::optional<money::Date> kFrom2013 = money::Date{2013, 8, 1};
constexpr std::optional<money::Date> kUntil2020 = money::Date{2020, 12, 31};
constexpr std::optional<money::Date> kFrom2021 = money::Date{2021, 1, 1};
constexpr std::optional<money::Date> kUntilSep2021 = money::Date{2021, 9, 30};
constexpr std::optional<money::Date> kFromOct2021 = money::Date{2021, 10, 1};
constexpr std::optional<money::Date> kUntil2025 = money::Date{2025, 5, 31};
constexpr std::optional<money::Date> kFrom2025 = money::Date{2025, 6, 1};

constexpr money::Rate R(std::int64_t numerator, std::int64_t denominator) {
  return {numerator, denominator};
}

// Rates in lowest terms, as money::ParseRate gives them.
constexpr CatalogFee kCatalog[] = {
    {"brago-31-1-1", Law::kBrago, "Prozeßgebühr", "§ 31 Abs. 1 Nr. 1 BRAGO", "10/10", R(1, 1),
     R(1, 1), kBragoP31, kOpen, kLastBrago},
    {"brago-31-1-2", Law::kBrago, "Verhandlungsgebühr", "§ 31 Abs. 1 Nr. 2 BRAGO", "10/10", R(1, 1),
     R(1, 1), kBragoP31, kOpen, kLastBrago},
    {"brago-31-1-3", Law::kBrago, "Beweisgebühr", "§ 31 Abs. 1 Nr. 3 BRAGO", "10/10", R(1, 1),
     R(1, 1), kBragoP31, kOpen, kLastBrago},
    {"brago-31-1-4", Law::kBrago, "Erörterungsgebühr", "§ 31 Abs. 1 Nr. 4 BRAGO", "10/10", R(1, 1),
     R(1, 1), kBragoP31, kOpen, kLastBrago},
    {"brago-31-1-1-appeal", Law::kBrago, "Prozeßgebühr im Berufungs- oder Revisionsverfahren",
     "§ 31 Abs. 1 Nr. 1, § 11 Abs. 1 S. 4 BRAGO", "13/10", R(13, 10), R(13, 10), kBragoP11, kOpen,
     kLastBrago},
    {"brago-31-1-2-appeal", Law::kBrago, "Verhandlungsgebühr im Berufungs- oder Revisionsverfahren",
     "§ 31 Abs. 1 Nr. 2, § 11 Abs. 1 S. 4 BRAGO", "13/10", R(13, 10), R(13, 10), kBragoP11, kOpen,
     kLastBrago},
    {"brago-31-1-3-appeal", Law::kBrago, "Beweisgebühr im Berufungs- oder Revisionsverfahren",
     "§ 31 Abs. 1 Nr. 3, § 11 Abs. 1 S. 4 BRAGO", "13/10", R(13, 10), R(13, 10), kBragoP11, kOpen,
     kLastBrago},
    {"brago-31-1-4-appeal", Law::kBrago, "Erörterungsgebühr im Berufungs- oder Revisionsverfahren",
     "§ 31 Abs. 1 Nr. 4, § 11 Abs. 1 S. 4 BRAGO", "13/10", R(13, 10), R(13, 10), kBragoP11, kOpen,
     kLastBrago},
    {"brago-31-1-1-revision-bgh", Law::kBrago,
     "Prozeßgebühr im Revisionsverfahren, Vertretung nur durch einen beim Bundesgerichtshof "
     "zugelassenen Rechtsanwalt",
     "§ 31 Abs. 1 Nr. 1, § 11 Abs. 1 S. 5 BRAGO", "20/10", R(2, 1), R(2, 1), kBragoP11, kOpen,
     kLastBrago},
    {"brago-32-1", Law::kBrago, "Halbe Prozeßgebühr, Auftrag vorzeitig beendet",
     "§ 32 Abs. 1 BRAGO", "5/10", R(1, 2), R(1, 2), kBragoP32, kOpen, kLastBrago},
    {"brago-33-1", Law::kBrago, "Halbe Verhandlungsgebühr für eine nichtstreitige Verhandlung",
     "§ 33 Abs. 1 S. 1 BRAGO", "5/10", R(1, 2), R(1, 2), kBragoP33, kOpen, kLastBrago},
    {"brago-33-2", Law::kBrago,
     "Verhandlungsgebühr für Anträge nur zur Prozeß- oder Sachleitung (fünf Zehntel)",
     "§ 33 Abs. 2 BRAGO", "5/10", R(1, 2), R(1, 2), kBragoP33, kOpen, kLastBrago},
    {"brago-23-1", Law::kBrago, "Vergleichsgebühr", "§ 23 Abs. 1 S. 1 BRAGO", "15/10", R(3, 2),
     R(3, 2), kBragoP23, kOpen, kLastBrago},
    {"brago-23-1-pending", Law::kBrago,
     "Vergleichsgebühr, über den Gegenstand ist ein gerichtliches Verfahren anhängig",
     "§ 23 Abs. 1 S. 3 BRAGO", "10/10", R(1, 1), R(1, 1), kBragoP23, kOpen, kLastBrago},
    {"brago-118-1-1", Law::kBrago, "Geschäftsgebühr", "§ 118 Abs. 1 Nr. 1 BRAGO", "", R(1, 2),
     R(1, 1), kBragoP118, kOpen, kLastBrago},
    {"brago-118-1-2", Law::kBrago, "Besprechungsgebühr", "§ 118 Abs. 1 Nr. 2 BRAGO", "", R(1, 2),
     R(1, 1), kBragoP118, kOpen, kLastBrago},
    {"brago-118-1-3", Law::kBrago, "Beweisaufnahmegebühr", "§ 118 Abs. 1 Nr. 3 BRAGO", "", R(1, 2),
     R(1, 1), kBragoP118, kOpen, kLastBrago},
    // Three tenths for each further client; several raises at most two full fees.
    {"brago-6-1-2", Law::kBrago,
     "Erhöhung der Prozeß- oder Geschäftsgebühr für weitere Auftraggeber (je drei Zehntel)",
     "§ 6 Abs. 1 S. 2 BRAGO", "", R(3, 10), R(2, 1), kBragoP6, kOpen, kLastBrago},
    {"rvg-1000", Law::kRvg, "Einigungsgebühr", "Nr. 1000 VV RVG", "1,5", R(3, 2), R(3, 2), kRvg2012,
     kFrom2004, kUntil2013},
    {"rvg-1000", Law::kRvg, "Einigungsgebühr", "Nr. 1000 VV RVG", "1,5", R(3, 2), R(3, 2), kRvg2018,
     kFrom2013, kUntil2020},
    {"rvg-1000", Law::kRvg, "Einigungsgebühr", "Nr. 1000 VV RVG", "1,5", R(3, 2), R(3, 2),
     kEinigung2021, kFrom2021, kUntilSep2021},
    {"rvg-1000", Law::kRvg, "Einigungsgebühr", "Nr. 1000 Nr. 1 VV RVG", "1,5", R(3, 2), R(3, 2),
     kRvg2023, kFromOct2021, kUntil2025},
    {"rvg-1000", Law::kRvg, "Einigungsgebühr", "Nr. 1000 Nr. 1 VV RVG", "1,5", R(3, 2), R(3, 2),
     kRvg2025, kFrom2025, kOpen},
    // Nrn. 1003 and 1004 lower only the fee of Nr. 1, so a payment agreement stays at 0,7 while a
    // court proceeding is pending too.
    {"rvg-1000-2", Law::kRvg, "Einigungsgebühr für eine Zahlungsvereinbarung",
     "Nr. 1000 Nr. 2 VV RVG", "0,7", R(7, 10), R(7, 10), kRvg2023, kFromOct2021, kUntil2025},
    {"rvg-1000-2", Law::kRvg, "Einigungsgebühr für eine Zahlungsvereinbarung",
     "Nr. 1000 Nr. 2 VV RVG", "0,7", R(7, 10), R(7, 10), kRvg2025, kFrom2025, kOpen},
    {"rvg-1003", Law::kRvg,
     "Einigungsgebühr, über den Gegenstand ist ein anderes gerichtliches Verfahren als ein "
     "selbständiges Beweisverfahren anhängig",
     "Nr. 1003 VV RVG", "1,0", R(1, 1), R(1, 1), kRvg2012, kFrom2004, kUntil2013},
    {"rvg-1003", Law::kRvg,
     "Einigungsgebühr, über den Gegenstand ist ein anderes gerichtliches Verfahren als ein "
     "selbständiges Beweisverfahren anhängig",
     "Nr. 1003 VV RVG", "1,0", R(1, 1), R(1, 1), kRvg2018, kFrom2013, kUntil2020},
    {"rvg-1003", Law::kRvg,
     "Einigungsgebühr, über den Gegenstand ist ein anderes gerichtliches Verfahren als ein "
     "selbständiges Beweisverfahren anhängig",
     "Nr. 1003 VV RVG", "1,0", R(1, 1), R(1, 1), kRvg2023, kFrom2021, kUntil2025},
    {"rvg-1003", Law::kRvg,
     "Einigungsgebühr, über den Gegenstand ist ein anderes gerichtliches Verfahren als ein "
     "selbständiges Beweisverfahren anhängig",
     "Nr. 1003 VV RVG", "1,0", R(1, 1), R(1, 1), kRvg2025, kFrom2025, kOpen},
    {"rvg-1004", Law::kRvg,
     "Einigungsgebühr, über den Gegenstand ist ein Berufungs- oder Revisionsverfahren anhängig",
     "Nr. 1004 VV RVG", "1,3", R(13, 10), R(13, 10), kRvg2012, kFrom2004, kUntil2013},
    {"rvg-1004", Law::kRvg,
     "Einigungsgebühr, über den Gegenstand ist ein Berufungs- oder Revisionsverfahren anhängig",
     "Nr. 1004 VV RVG", "1,3", R(13, 10), R(13, 10), kRvg2018, kFrom2013, kUntil2020},
    {"rvg-1004", Law::kRvg,
     "Einigungsgebühr, über den Gegenstand ist ein Berufungs- oder Revisionsverfahren anhängig",
     "Nr. 1004 VV RVG", "1,3", R(13, 10), R(13, 10), kRvg2023, kFrom2021, kUntil2025},
    {"rvg-1004", Law::kRvg,
     "Einigungsgebühr, über den Gegenstand ist ein Berufungs- oder Revisionsverfahren anhängig",
     "Nr. 1004 VV RVG", "1,3", R(13, 10), R(13, 10), kRvg2025, kFrom2025, kOpen},
    {"rvg-1008", Law::kRvg,
     "Erhöhung der Verfahrens- oder Geschäftsgebühr für weitere Auftraggeber (je 0,3)",
     "Nr. 1008 VV RVG", "", R(3, 10), R(2, 1), kRvg2012, kFrom2004, kUntil2013},
    {"rvg-1008", Law::kRvg,
     "Erhöhung der Verfahrens- oder Geschäftsgebühr für weitere Auftraggeber (je 0,3)",
     "Nr. 1008 VV RVG", "", R(3, 10), R(2, 1), kRvg2018, kFrom2013, kUntil2020},
    {"rvg-1008", Law::kRvg,
     "Erhöhung der Verfahrens- oder Geschäftsgebühr für weitere Auftraggeber (je 0,3)",
     "Nr. 1008 VV RVG", "", R(3, 10), R(2, 1), kRvg2023, kFrom2021, kUntil2025},
    {"rvg-1008", Law::kRvg,
     "Erhöhung der Verfahrens- oder Geschäftsgebühr für weitere Auftraggeber (je 0,3)",
     "Nr. 1008 VV RVG", "", R(3, 10), R(2, 1), kRvg2025, kFrom2025, kOpen},
    {"rvg-2300", Law::kRvg, "Geschäftsgebühr", "Nr. 2300 VV RVG", "", R(1, 2), R(5, 2), kRvg2012,
     kFrom2006, kUntil2013},
    {"rvg-2300", Law::kRvg, "Geschäftsgebühr", "Nr. 2300 VV RVG", "", R(1, 2), R(5, 2), kRvg2018,
     kFrom2013, kUntil2020},
    {"rvg-2300", Law::kRvg, "Geschäftsgebühr", "Nr. 2300 VV RVG", "", R(1, 2), R(5, 2), kRvg2023,
     kFrom2021, kUntil2025},
    {"rvg-2300", Law::kRvg, "Geschäftsgebühr", "Nr. 2300 VV RVG", "", R(1, 2), R(5, 2), kRvg2025,
     kFrom2025, kOpen},
    {"rvg-3100", Law::kRvg, "Verfahrensgebühr", "Nr. 3100 VV RVG", "1,3", R(13, 10), R(13, 10),
     kRvg2012, kFrom2004, kUntil2013},
    {"rvg-3100", Law::kRvg, "Verfahrensgebühr", "Nr. 3100 VV RVG", "1,3", R(13, 10), R(13, 10),
     kRvg2018, kFrom2013, kUntil2020},
    {"rvg-3100", Law::kRvg, "Verfahrensgebühr", "Nr. 3100 VV RVG", "1,3", R(13, 10), R(13, 10),
     kRvg2023, kFrom2021, kUntil2025},
    {"rvg-3100", Law::kRvg, "Verfahrensgebühr", "Nr. 3100 VV RVG", "1,3", R(13, 10), R(13, 10),
     kRvg2025, kFrom2025, kOpen},
    {"rvg-3104", Law::kRvg, "Terminsgebühr", "Nr. 3104 VV RVG", "1,2", R(6, 5), R(6, 5), kRvg2012,
     kFrom2004, kUntil2013},
    {"rvg-3104", Law::kRvg, "Terminsgebühr", "Nr. 3104 VV RVG", "1,2", R(6, 5), R(6, 5), kRvg2018,
     kFrom2013, kUntil2020},
    {"rvg-3104", Law::kRvg, "Terminsgebühr", "Nr. 3104 VV RVG", "1,2", R(6, 5), R(6, 5), kRvg2023,
     kFrom2021, kUntil2025},
    {"rvg-3104", Law::kRvg, "Terminsgebühr", "Nr. 3104 VV RVG", "1,2", R(6, 5), R(6, 5), kRvg2025,
     kFrom2025, kOpen},
    {"rvg-3200", Law::kRvg, "Verfahrensgebühr im Berufungsverfahren", "Nr. 3200 VV RVG", "1,6",
     R(8, 5), R(8, 5), kRvg2012, kFrom2004, kUntil2013},
    {"rvg-3200", Law::kRvg, "Verfahrensgebühr im Berufungsverfahren", "Nr. 3200 VV RVG", "1,6",
     R(8, 5), R(8, 5), kRvg2018, kFrom2013, kUntil2020},
    {"rvg-3200", Law::kRvg, "Verfahrensgebühr im Berufungsverfahren", "Nr. 3200 VV RVG", "1,6",
     R(8, 5), R(8, 5), kRvg2023, kFrom2021, kUntil2025},
    {"rvg-3200", Law::kRvg, "Verfahrensgebühr im Berufungsverfahren", "Nr. 3200 VV RVG", "1,6",
     R(8, 5), R(8, 5), kRvg2025, kFrom2025, kOpen},
    {"rvg-3202", Law::kRvg, "Terminsgebühr im Berufungsverfahren", "Nr. 3202 VV RVG", "1,2",
     R(6, 5), R(6, 5), kRvg2012, kFrom2004, kUntil2013},
    {"rvg-3202", Law::kRvg, "Terminsgebühr im Berufungsverfahren", "Nr. 3202 VV RVG", "1,2",
     R(6, 5), R(6, 5), kRvg2018, kFrom2013, kUntil2020},
    {"rvg-3202", Law::kRvg, "Terminsgebühr im Berufungsverfahren", "Nr. 3202 VV RVG", "1,2",
     R(6, 5), R(6, 5), kRvg2023, kFrom2021, kUntil2025},
    {"rvg-3202", Law::kRvg, "Terminsgebühr im Berufungsverfahren", "Nr. 3202 VV RVG", "1,2",
     R(6, 5), R(6, 5), kRvg2025, kFrom2025, kOpen},
    // The lump sum is a line of its own; the catalogue offers it so that the whole bill is picked
    // from one list.
    {"rvg-7002", Law::kRvg, "Pauschale für Post- und Telekommunikationsdienstleistungen",
     "Nr. 7002 VV RVG", "20 % der Gebühren, höchstens 20 Euro", R(1, 5), R(1, 5), kRvg2012,
     kFrom2004, kUntil2013, LineKind::kPostLumpSum},
    {"rvg-7002", Law::kRvg, "Pauschale für Post- und Telekommunikationsdienstleistungen",
     "Nr. 7002 VV RVG", "20 % der Gebühren, höchstens 20 Euro", R(1, 5), R(1, 5), kRvg2018,
     kFrom2013, kUntil2020, LineKind::kPostLumpSum},
    {"rvg-7002", Law::kRvg, "Pauschale für Post- und Telekommunikationsdienstleistungen",
     "Nr. 7002 VV RVG", "20 % der Gebühren, höchstens 20 Euro", R(1, 5), R(1, 5), kRvg2023,
     kFrom2021, kUntil2025, LineKind::kPostLumpSum},
    {"rvg-7002", Law::kRvg, "Pauschale für Post- und Telekommunikationsdienstleistungen",
     "Nr. 7002 VV RVG", "20 % der Gebühren, höchstens 20 Euro", R(1, 5), R(1, 5), kRvg2025,
     kFrom2025, kOpen, LineKind::kPostLumpSum},
    {"gkg-1210", Law::kGkg, "Verfahren im allgemeinen, Prozeßverfahren erster Instanz",
     "Nr. 1210 KV GKG", "3", R(3, 1), R(3, 1), kGkgKv, kOpen, kLastOldGkg},
    {"gkg-1211", Law::kGkg,
     "Verfahren im allgemeinen, ermäßigt bei Beendigung durch Zurücknahme, Anerkenntnis- oder "
     "Verzichtsurteil oder Vergleich",
     "Nr. 1211 KV GKG", "1", R(1, 1), R(1, 1), kGkgKv, kOpen, kLastOldGkg},
    {"gkg-1210", Law::kGkg, "Verfahren im Allgemeinen, Prozessverfahren erster Instanz",
     "Nr. 1210 KV GKG", "3,0", R(3, 1), R(3, 1), kGkg2012, kFrom2004, kUntil2013},
    {"gkg-1210", Law::kGkg, "Verfahren im Allgemeinen, Prozessverfahren erster Instanz",
     "Nr. 1210 KV GKG", "3,0", R(3, 1), R(3, 1), kGkg2018, kFrom2013, kUntil2020},
    {"gkg-1210", Law::kGkg, "Verfahren im Allgemeinen, Prozessverfahren erster Instanz",
     "Nr. 1210 KV GKG", "3,0", R(3, 1), R(3, 1), kGkg2023, kFrom2021, kUntil2025},
    {"gkg-1210", Law::kGkg, "Verfahren im Allgemeinen, Prozessverfahren erster Instanz",
     "Nr. 1210 KV GKG", "3,0", R(3, 1), R(3, 1), kGkg2025, kFrom2025, kOpen},
    {"gkg-1211", Law::kGkg,
     "Verfahren im Allgemeinen, ermäßigt bei Beendigung durch Zurücknahme der Klage, Anerkenntnis- "
     "oder Verzichtsurteil, Vergleich oder Erledigungserklärung",
     "Nr. 1211 KV GKG", "1,0", R(1, 1), R(1, 1), kGkg2012, kFrom2004, kUntil2013},
    {"gkg-1211", Law::kGkg,
     "Verfahren im Allgemeinen, ermäßigt bei Beendigung durch Zurücknahme der Klage, Anerkenntnis- "
     "oder Verzichtsurteil, Vergleich oder Erledigungserklärung",
     "Nr. 1211 KV GKG", "1,0", R(1, 1), R(1, 1), kGkg2018, kFrom2013, kUntil2020},
    {"gkg-1211", Law::kGkg,
     "Verfahren im Allgemeinen, ermäßigt bei Beendigung durch Zurücknahme der Klage, Anerkenntnis- "
     "oder Verzichtsurteil, Vergleich oder Erledigungserklärung",
     "Nr. 1211 KV GKG", "1,0", R(1, 1), R(1, 1), kGkg2023, kFrom2021, kUntil2025},
    {"gkg-1211", Law::kGkg,
     "Verfahren im Allgemeinen, ermäßigt bei Beendigung durch Zurücknahme der Klage, Anerkenntnis- "
     "oder Verzichtsurteil, Vergleich oder Erledigungserklärung",
     "Nr. 1211 KV GKG", "1,0", R(1, 1), R(1, 1), kGkg2025, kFrom2025, kOpen},
    {"gkg-1220", Law::kGkg, "Berufungsverfahren, Verfahren im Allgemeinen", "Nr. 1220 KV GKG",
     "4,0", R(4, 1), R(4, 1), kGkg2012, kFrom2004, kUntil2013},
    {"gkg-1220", Law::kGkg, "Berufungsverfahren, Verfahren im Allgemeinen", "Nr. 1220 KV GKG",
     "4,0", R(4, 1), R(4, 1), kGkg2018, kFrom2013, kUntil2020},
    {"gkg-1220", Law::kGkg, "Berufungsverfahren, Verfahren im Allgemeinen", "Nr. 1220 KV GKG",
     "4,0", R(4, 1), R(4, 1), kGkg2023, kFrom2021, kUntil2025},
    {"gkg-1220", Law::kGkg, "Berufungsverfahren, Verfahren im Allgemeinen", "Nr. 1220 KV GKG",
     "4,0", R(4, 1), R(4, 1), kGkg2025, kFrom2025, kOpen},
    {"gkg-1221", Law::kGkg,
     "Berufungsverfahren, ermäßigt bei Zurücknahme vor Eingang der Begründung", "Nr. 1221 KV GKG",
     "1,0", R(1, 1), R(1, 1), kGkg2012, kFrom2004, kUntil2013},
    {"gkg-1221", Law::kGkg,
     "Berufungsverfahren, ermäßigt bei Zurücknahme vor Eingang der Begründung", "Nr. 1221 KV GKG",
     "1,0", R(1, 1), R(1, 1), kGkg2018, kFrom2013, kUntil2020},
    {"gkg-1221", Law::kGkg,
     "Berufungsverfahren, ermäßigt bei Zurücknahme vor Eingang der Begründung", "Nr. 1221 KV GKG",
     "1,0", R(1, 1), R(1, 1), kGkg2023, kFrom2021, kUntil2025},
    {"gkg-1221", Law::kGkg,
     "Berufungsverfahren, ermäßigt bei Zurücknahme vor Eingang der Begründung", "Nr. 1221 KV GKG",
     "1,0", R(1, 1), R(1, 1), kGkg2025, kFrom2025, kOpen},
    {"gkg-1222", Law::kGkg,
     "Berufungsverfahren, ermäßigt bei Beendigung durch Zurücknahme, Anerkenntnis- oder "
     "Verzichtsurteil, Vergleich oder Erledigungserklärung",
     "Nr. 1222 KV GKG", "2,0", R(2, 1), R(2, 1), kGkg2012, kFrom2004, kUntil2013},
    {"gkg-1222", Law::kGkg,
     "Berufungsverfahren, ermäßigt bei Beendigung durch Zurücknahme, Anerkenntnis- oder "
     "Verzichtsurteil, Vergleich oder Erledigungserklärung",
     "Nr. 1222 KV GKG", "2,0", R(2, 1), R(2, 1), kGkg2018, kFrom2013, kUntil2020},
    {"gkg-1222", Law::kGkg,
     "Berufungsverfahren, ermäßigt bei Beendigung durch Zurücknahme, Anerkenntnis- oder "
     "Verzichtsurteil, Vergleich oder Erledigungserklärung",
     "Nr. 1222 KV GKG", "2,0", R(2, 1), R(2, 1), kGkg2023, kFrom2021, kUntil2025},
    {"gkg-1222", Law::kGkg,
     "Berufungsverfahren, ermäßigt bei Beendigung durch Zurücknahme, Anerkenntnis- oder "
     "Verzichtsurteil, Vergleich oder Erledigungserklärung",
     "Nr. 1222 KV GKG", "2,0", R(2, 1), R(2, 1), kGkg2025, kFrom2025, kOpen},
    {"gkg-1223", Law::kGkg,
     "Berufungsverfahren, ermäßigt bei einem Urteil ohne schriftliche Begründung nach Verzicht der "
     "Parteien",
     "Nr. 1223 KV GKG", "3,0", R(3, 1), R(3, 1), kGkg2012, kFrom2004, kUntil2013},
    {"gkg-1223", Law::kGkg,
     "Berufungsverfahren, ermäßigt bei einem Urteil ohne schriftliche Begründung nach Verzicht der "
     "Parteien",
     "Nr. 1223 KV GKG", "3,0", R(3, 1), R(3, 1), kGkg2018, kFrom2013, kUntil2020},
    {"gkg-1223", Law::kGkg,
     "Berufungsverfahren, ermäßigt bei einem Urteil ohne schriftliche Begründung nach Verzicht der "
     "Parteien",
     "Nr. 1223 KV GKG", "3,0", R(3, 1), R(3, 1), kGkg2023, kFrom2021, kUntil2025},
    {"gkg-1223", Law::kGkg,
     "Berufungsverfahren, ermäßigt bei einem Urteil ohne schriftliche Begründung nach Verzicht der "
     "Parteien",
     "Nr. 1223 KV GKG", "3,0", R(3, 1), R(3, 1), kGkg2025, kFrom2025, kOpen},
    {"gkg-1230", Law::kGkg, "Revisionsverfahren, Verfahren im Allgemeinen", "Nr. 1230 KV GKG",
     "5,0", R(5, 1), R(5, 1), kGkg2012, kFrom2004, kUntil2013},
    {"gkg-1230", Law::kGkg, "Revisionsverfahren, Verfahren im Allgemeinen", "Nr. 1230 KV GKG",
     "5,0", R(5, 1), R(5, 1), kGkg2018, kFrom2013, kUntil2020},
    {"gkg-1230", Law::kGkg, "Revisionsverfahren, Verfahren im Allgemeinen", "Nr. 1230 KV GKG",
     "5,0", R(5, 1), R(5, 1), kGkg2023, kFrom2021, kUntil2025},
    {"gkg-1230", Law::kGkg, "Revisionsverfahren, Verfahren im Allgemeinen", "Nr. 1230 KV GKG",
     "5,0", R(5, 1), R(5, 1), kGkg2025, kFrom2025, kOpen},
    {"gkg-1231", Law::kGkg,
     "Revisionsverfahren, ermäßigt bei Zurücknahme vor Eingang der Begründung", "Nr. 1231 KV GKG",
     "1,0", R(1, 1), R(1, 1), kGkg2012, kFrom2004, kUntil2013},
    {"gkg-1231", Law::kGkg,
     "Revisionsverfahren, ermäßigt bei Zurücknahme vor Eingang der Begründung", "Nr. 1231 KV GKG",
     "1,0", R(1, 1), R(1, 1), kGkg2018, kFrom2013, kUntil2020},
    {"gkg-1231", Law::kGkg,
     "Revisionsverfahren, ermäßigt bei Zurücknahme vor Eingang der Begründung", "Nr. 1231 KV GKG",
     "1,0", R(1, 1), R(1, 1), kGkg2023, kFrom2021, kUntil2025},
    {"gkg-1231", Law::kGkg,
     "Revisionsverfahren, ermäßigt bei Zurücknahme vor Eingang der Begründung", "Nr. 1231 KV GKG",
     "1,0", R(1, 1), R(1, 1), kGkg2025, kFrom2025, kOpen},
    {"gkg-1232", Law::kGkg,
     "Revisionsverfahren, ermäßigt bei Beendigung durch Zurücknahme, Anerkenntnis- oder "
     "Verzichtsurteil, Vergleich oder Erledigungserklärung",
     "Nr. 1232 KV GKG", "3,0", R(3, 1), R(3, 1), kGkg2012, kFrom2004, kUntil2013},
    {"gkg-1232", Law::kGkg,
     "Revisionsverfahren, ermäßigt bei Beendigung durch Zurücknahme, Anerkenntnis- oder "
     "Verzichtsurteil, Vergleich oder Erledigungserklärung",
     "Nr. 1232 KV GKG", "3,0", R(3, 1), R(3, 1), kGkg2018, kFrom2013, kUntil2020},
    {"gkg-1232", Law::kGkg,
     "Revisionsverfahren, ermäßigt bei Beendigung durch Zurücknahme, Anerkenntnis- oder "
     "Verzichtsurteil, Vergleich oder Erledigungserklärung",
     "Nr. 1232 KV GKG", "3,0", R(3, 1), R(3, 1), kGkg2023, kFrom2021, kUntil2025},
    {"gkg-1232", Law::kGkg,
     "Revisionsverfahren, ermäßigt bei Beendigung durch Zurücknahme, Anerkenntnis- oder "
     "Verzichtsurteil, Vergleich oder Erledigungserklärung",
     "Nr. 1232 KV GKG", "3,0", R(3, 1), R(3, 1), kGkg2025, kFrom2025, kOpen},
    {"kosto-36-1", Law::kKostO, "Beurkundung einer einseitigen Erklärung", "§ 36 Abs. 1 KostO",
     "10/10", R(1, 1), R(1, 1), kKostO36, kOpen, kLastKostO},
    {"kosto-36-2", Law::kKostO, "Beurkundung eines Vertrags", "§ 36 Abs. 2 KostO", "20/10", R(2, 1),
     R(2, 1), kKostO36, kOpen, kLastKostO},
    {"kosto-37", Law::kKostO, "Beurkundung eines Antrags zum Abschluß eines Vertrags", "§ 37 KostO",
     "15/10", R(3, 2), R(3, 2), kKostO37, kOpen, kLastKostO},
    {"kosto-38-2-4", Law::kKostO, "Beurkundung einer Vollmacht oder ihres Widerrufs",
     "§ 38 Abs. 2 Nr. 4 KostO", "5/10", R(1, 2), R(1, 2), kKostO38, kOpen, kLastKostO},
    {"kosto-38-2-6a", Law::kKostO,
     "Beurkundung der Auflassung, wenn das zugrunde liegende Rechtsgeschäft bereits beurkundet "
     "ist",
     "§ 38 Abs. 2 Nr. 6 Buchst. a KostO", "5/10", R(1, 2), R(1, 2), kKostO38, kOpen, kLastKostO},
    {"kosto-38-2-7", Law::kKostO, "Beurkundung der Anmeldung zum Handelsregister",
     "§ 38 Abs. 2 Nr. 7 KostO", "5/10", R(1, 2), R(1, 2), kKostO38, kOpen, kLastKostO},
};

// The wordings of one id follow each other in time without overlapping, so that a day names at
// most one wording of an id.
constexpr bool SpansApart(std::span<const CatalogFee> catalog) {
  for (std::size_t i = 0; i < catalog.size(); ++i) {
    for (std::size_t j = i + 1; j < catalog.size(); ++j) {
      if (catalog[i].id != catalog[j].id) continue;
      if (!catalog[i].lastDay || !catalog[j].firstDay) return false;
      if (!(*catalog[i].lastDay < *catalog[j].firstDay)) return false;
    }
  }
  return true;
}
static_assert(SpansApart(kCatalog));

// a/b < c/d for positive fractions below 10^18 each.
bool Less(money::Rate a, money::Rate b) {
  return static_cast<Int128>(a.numerator) * b.denominator <
         static_cast<Int128>(b.numerator) * a.denominator;
}

// The catalogue's rates are tenths or whole numbers. The BRAGO and the KostO write them as
// tenths ("13/10"), the RVG and the GKG since 2004 as decimals ("1,3").
std::string RateText(money::Rate rate, bool decimal) {
  if (10 % rate.denominator != 0) {
    return std::to_string(rate.numerator) + "/" + std::to_string(rate.denominator);
  }
  const std::int64_t tenths = rate.numerator * (10 / rate.denominator);
  if (!decimal) return std::to_string(tenths) + "/10";
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

bool WritesDecimals(const CatalogFee& fee) {
  return fees::InfoOf(fee.law).rates == fees::RateStyle::kDecimal;
}

}  // namespace

std::span<const CatalogFee> FeeCatalog() noexcept { return kCatalog; }

const CatalogFee* CatalogFeeById(std::string_view id) noexcept {
  const auto found = std::find_if(std::begin(kCatalog), std::end(kCatalog),
                                  [id](const CatalogFee& fee) { return fee.id == id; });
  return found == std::end(kCatalog) ? nullptr : &*found;
}

bool HoldsOn(const CatalogFee& fee, money::Date day) noexcept {
  return (!fee.firstDay || *fee.firstDay <= day) && (!fee.lastDay || day <= *fee.lastDay);
}

const CatalogFee* CatalogFeeOn(std::string_view id, money::Date day) noexcept {
  const auto found =
      std::find_if(std::begin(kCatalog), std::end(kCatalog),
                   [id, day](const CatalogFee& fee) { return fee.id == id && HoldsOn(fee, day); });
  return found == std::end(kCatalog) ? nullptr : &*found;
}

std::vector<const CatalogFee*> CatalogOn(money::Date day) {
  std::vector<const CatalogFee*> held;
  for (const CatalogFee& fee : kCatalog) {
    if (HoldsOn(fee, day)) held.push_back(&fee);
  }
  return held;
}

Line LineFromCatalog(const CatalogFee& fee, std::string value, char separator) {
  Line line;
  if (fee.kind == LineKind::kPostLumpSum) {
    line = PostLumpSumLine();
    line.text = std::string(fee.wording) + " " + std::string(fee.norm);
  } else {
    std::string rate(fee.rate);
    std::replace(rate.begin(), rate.end(), ',', separator);
    line = FeeLine(fee.law, std::move(rate), std::move(value), std::string(fee.wording));
    line.catalog = fee.id;
  }
  line.norm = fee.norm;
  return line;
}

std::string RangeText(const CatalogFee& fee) {
  if (!HasRateRange(fee)) return std::string(fee.rate);
  const bool decimal = WritesDecimals(fee);
  return RateText(fee.lowest, decimal) + " bis " + RateText(fee.highest, decimal);
}

std::string SpanText(const CatalogFee& fee) {
  if (fee.firstDay && fee.lastDay) {
    return money::FormatGermanDate(*fee.firstDay) + " bis " + money::FormatGermanDate(*fee.lastDay);
  }
  if (fee.firstDay) return "ab " + money::FormatGermanDate(*fee.firstDay);
  if (fee.lastDay) return "bis " + money::FormatGermanDate(*fee.lastDay);
  return "";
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
