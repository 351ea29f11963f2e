#pragma once

// The fees an office picks bill lines from, one item per fee, grouped by law in the order of the
// law, each with the addresses its wordings were read at (docs/rules.md names them all).

#include <string_view>

#include "fees/laws.h"
#include "statement/catalog_item.h"

namespace statement::catalog {

using fees::Law;

constexpr std::string_view kBragoP6 = "https://userpage.fu-berlin.de/~gistar/ges/brago/p6.html";
constexpr std::string_view kBragoP11 = "http://userpage.fu-berlin.de/~gistar/ges/brago/p11.html";
constexpr std::string_view kBragoP26 = "https://userpage.fu-berlin.de/~gistar/ges/brago/p26.html";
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

// Nr. 1000 split into Nr. 1 (1,5) and the payment agreement of Nr. 2 (0,7) on 1.10.2021
// (BGBl. I 2020 S. 3320); before that day the one Einigungsgebühr stood at 1,5.
constexpr std::string_view kEinigung2021 =
    "https://haufe.de/finance/haufe-finance-office-premium/"
    "forderungsmanagement-praktische-tipps-fuer-die-umsetzung-9-inkassorechtsreformen-"
    "aenderungen-fuer-inkassodienstleister-und-anwaelte_idesk_PI20354_HI13907524.html";
constexpr Since kEinigungSplit = OnDay({2021, 10, 1}, kEinigung2021);

// Part 2 of the RVG's list of fees (Vergütungsverzeichnis) took the order that gives the
// Geschäftsgebühr its Nr. 2300 when the fees for advice left it for § 34 RVG.
constexpr Since kAdviceLeftPart2 =
    OnDay({2006, 7, 1}, "https://lexexakt.de/glossar/beratungsgebuehr.php");

// Each edition of the RVG and the GKG is read in a text of its own span: those of 2004 and 2013
// in texts as last amended in 2012 and 2018 (the texts of their first days were not seen), that
// of 2021 in the text as last amended on 14.12.2023 (BGBl. 2023 I Nr. 365: the RVG's table starts
// at 49 € up to 500 €, the GKG's Nr. 1100 has the KostRÄG 2021's minimum of 36 €).
constexpr std::string_view kRvg2004Text =
    "https://github.com/bundestag/gesetze/blob/4b2100c64522f092392186f0bdfe8f151ac1f26c/r/rvg/"
    "index.md";
constexpr std::string_view kRvg2013Text =
    "https://github.com/bundestag/gesetze/blob/d2c90e4812ac75d4d78e2a6e9df694817300e063/r/rvg/"
    "index.md";
constexpr std::string_view kRvg2021Text =
    "https://github.com/thunderquack/bundestag_gesetze/blob/"
    "8072c386976efb3aa8359fe824b96c36d0bc4ad1/r/rvg/index.md";
constexpr std::string_view kRvg2025Text =
    "https://github.com/Gesetze-fuer-KI/bundesrecht/blob/"
    "c6771bbe976464d12a42bf770b7e6c19e30af925/rv/rvg.md";

// The fees under legal aid are the RVG's, read in the same texts.
constexpr EditionText kEditionTexts[] = {
    {"RVG 2004", kRvg2004Text},
    {"RVG 2013", kRvg2013Text},
    {"RVG 2021", kRvg2021Text},
    {"RVG 2025", kRvg2025Text},
    {"RVG 2004 (PKH/VKH)", kRvg2004Text},
    {"RVG 2013 (PKH/VKH)", kRvg2013Text},
    {"RVG 2021 (PKH/VKH)", kRvg2021Text},
    {"RVG 2025 (PKH/VKH)", kRvg2025Text},
    {"GKG 2004",
     "https://github.com/bundestag/gesetze/blob/30f07bad9f1df4ff1f88727ca88a0e9d07d1de20/g/"
     "gkg_2004/index.md"},
    {"GKG 2013",
     "https://github.com/bundestag/gesetze/blob/d2c90e4812ac75d4d78e2a6e9df694817300e063/g/"
     "gkg_2004/index.md"},
    {"GKG 2021",
     "https://github.com/thunderquack/bundestag_gesetze/blob/"
     "8072c386976efb3aa8359fe824b96c36d0bc4ad1/g/gkg_2004/index.md"},
    {"GKG 2025",
     "https://github.com/Gesetze-fuer-KI/bundesrecht/blob/"
     "c6771bbe976464d12a42bf770b7e6c19e30af925/gk/gkg_2004.md"},
};

constexpr money::Rate R(std::int64_t numerator, std::int64_t denominator) {
  return {numerator, denominator};
}

// The wordings of the BRAGO, the KostO and the GKG before 2004 name no first day: no text read
// says when they began. Ranges are in lowest terms, as money::ParseRate gives them.
inline constexpr Item kItems[] = {
    Fee("brago-31-1-1", Law::kBrago, Fixed("10/10"),
        {{kNoFirstDay, "Prozeßgebühr", "§ 31 Abs. 1 Nr. 1 BRAGO", kBragoP31}}),
    Fee("brago-31-1-2", Law::kBrago, Fixed("10/10"),
        {{kNoFirstDay, "Verhandlungsgebühr", "§ 31 Abs. 1 Nr. 2 BRAGO", kBragoP31}}),
    Fee("brago-31-1-3", Law::kBrago, Fixed("10/10"),
        {{kNoFirstDay, "Beweisgebühr", "§ 31 Abs. 1 Nr. 3 BRAGO", kBragoP31}}),
    Fee("brago-31-1-4", Law::kBrago, Fixed("10/10"),
        {{kNoFirstDay, "Erörterungsgebühr", "§ 31 Abs. 1 Nr. 4 BRAGO", kBragoP31}}),
    Fee("brago-31-1-1-appeal", Law::kBrago, Fixed("13/10"),
        {{kNoFirstDay, "Prozeßgebühr im Berufungs- oder Revisionsverfahren",
          "§ 31 Abs. 1 Nr. 1, § 11 Abs. 1 S. 4 BRAGO", kBragoP11}}),
    Fee("brago-31-1-2-appeal", Law::kBrago, Fixed("13/10"),
        {{kNoFirstDay, "Verhandlungsgebühr im Berufungs- oder Revisionsverfahren",
          "§ 31 Abs. 1 Nr. 2, § 11 Abs. 1 S. 4 BRAGO", kBragoP11}}),
    Fee("brago-31-1-3-appeal", Law::kBrago, Fixed("13/10"),
        {{kNoFirstDay, "Beweisgebühr im Berufungs- oder Revisionsverfahren",
          "§ 31 Abs. 1 Nr. 3, § 11 Abs. 1 S. 4 BRAGO", kBragoP11}}),
    Fee("brago-31-1-4-appeal", Law::kBrago, Fixed("13/10"),
        {{kNoFirstDay, "Erörterungsgebühr im Berufungs- oder Revisionsverfahren",
          "§ 31 Abs. 1 Nr. 4, § 11 Abs. 1 S. 4 BRAGO", kBragoP11}}),
    Fee("brago-31-1-1-revision-bgh", Law::kBrago, Fixed("20/10"),
        {{kNoFirstDay,
          "Prozeßgebühr im Revisionsverfahren, Vertretung nur durch einen beim "
          "Bundesgerichtshof zugelassenen Rechtsanwalt",
          "§ 31 Abs. 1 Nr. 1, § 11 Abs. 1 S. 5 BRAGO", kBragoP11}}),
    Fee("brago-32-1", Law::kBrago, Fixed("5/10"),
        {{kNoFirstDay, "Halbe Prozeßgebühr, Auftrag vorzeitig beendet", "§ 32 Abs. 1 BRAGO",
          kBragoP32}}),
    Fee("brago-33-1", Law::kBrago, Fixed("5/10"),
        {{kNoFirstDay, "Halbe Verhandlungsgebühr für eine nichtstreitige Verhandlung",
          "§ 33 Abs. 1 S. 1 BRAGO", kBragoP33}}),
    Fee("brago-33-2", Law::kBrago, Fixed("5/10"),
        {{kNoFirstDay,
          "Verhandlungsgebühr für Anträge nur zur Prozeß- oder Sachleitung (fünf Zehntel)",
          "§ 33 Abs. 2 BRAGO", kBragoP33}}),
    Fee("brago-23-1", Law::kBrago, Fixed("15/10"),
        {{kNoFirstDay, "Vergleichsgebühr", "§ 23 Abs. 1 S. 1 BRAGO", kBragoP23}}),
    Fee("brago-23-1-pending", Law::kBrago, Fixed("10/10"),
        {{kNoFirstDay,
          "Vergleichsgebühr, über den Gegenstand ist ein gerichtliches Verfahren anhängig",
          "§ 23 Abs. 1 S. 3 BRAGO", kBragoP23}}),
    Fee("brago-118-1-1", Law::kBrago, Range(R(1, 2), R(1, 1)),
        {{kNoFirstDay, "Geschäftsgebühr", "§ 118 Abs. 1 Nr. 1 BRAGO", kBragoP118}}),
    Fee("brago-118-1-2", Law::kBrago, Range(R(1, 2), R(1, 1)),
        {{kNoFirstDay, "Besprechungsgebühr", "§ 118 Abs. 1 Nr. 2 BRAGO", kBragoP118}}),
    Fee("brago-118-1-3", Law::kBrago, Range(R(1, 2), R(1, 1)),
        {{kNoFirstDay, "Beweisaufnahmegebühr", "§ 118 Abs. 1 Nr. 3 BRAGO", kBragoP118}}),
    // Three tenths for each further client; several raises at most two full fees.
    Fee("brago-6-1-2", Law::kBrago, Range(R(3, 10), R(2, 1)),
        {{kNoFirstDay,
          "Erhöhung der Prozeß- oder Geschäftsgebühr für weitere Auftraggeber (je drei Zehntel)",
          "§ 6 Abs. 1 S. 2 BRAGO", kBragoP6}}),
    // The lump sum in its two ceilings, as the DM wording of § 26 has them. Its euro caps of
    // 2002 to 2004 were not found, so the statement computes none then and the catalogue offers
    // none: the items end with the DM edition.
    EndingWith(Fee("brago-26", Law::kBrago, LumpSum("15 % der Gebühren, höchstens 40 DM"),
                   {{kNoFirstDay, "Pauschale für Post- und Telekommunikationsdienstleistungen",
                     "§ 26 BRAGO", kBragoP26}}),
               "BRAGO 1994"),
    EndingWith(Fee("brago-26-criminal", Law::kBrago,
                   LumpSum("15 % der Gebühren, höchstens 30 DM", LumpSumCap::kCriminal),
                   {{kNoFirstDay,
                     "Pauschale für Post- und Telekommunikationsdienstleistungen in Strafsachen "
                     "und Bußgeldverfahren",
                     "§ 26 BRAGO", kBragoP26}}),
               "BRAGO 1994"),

    // The text of 2021 shows Nr. 1000 already split, so the undivided fee of the first months of
    // that edition is read where the change is described.
    Fee("rvg-1000", Law::kRvg, Fixed("1,5"),
        {{WithEdition("RVG 2004"), "Einigungsgebühr", "Nr. 1000 VV RVG", kEachEditionsText},
         {WithEdition("RVG 2021"), "Einigungsgebühr", "Nr. 1000 VV RVG", kEinigung2021},
         {kEinigungSplit, "Einigungsgebühr", "Nr. 1000 Nr. 1 VV RVG", kEachEditionsText}}),
    // Nrn. 1003 and 1004 lower only the fee of Nr. 1, so a payment agreement stays at 0,7 while a
    // court proceeding is pending too.
    Fee("rvg-1000-2", Law::kRvg, Fixed("0,7"),
        {{kEinigungSplit, "Einigungsgebühr für eine Zahlungsvereinbarung", "Nr. 1000 Nr. 2 VV RVG",
          kEachEditionsText}}),
    Fee("rvg-1003", Law::kRvg, Fixed("1,0"),
        {{WithEdition("RVG 2004"),
          "Einigungsgebühr, über den Gegenstand ist ein anderes gerichtliches Verfahren als ein "
          "selbständiges Beweisverfahren anhängig",
          "Nr. 1003 VV RVG", kEachEditionsText}}),
    Fee("rvg-1004", Law::kRvg, Fixed("1,3"),
        {{WithEdition("RVG 2004"),
          "Einigungsgebühr, über den Gegenstand ist ein Berufungs- oder Revisionsverfahren "
          "anhängig",
          "Nr. 1004 VV RVG", kEachEditionsText}}),
    Fee("rvg-1008", Law::kRvg, Range(R(3, 10), R(2, 1)),
        {{WithEdition("RVG 2004"),
          "Erhöhung der Verfahrens- oder Geschäftsgebühr für weitere Auftraggeber (je 0,3)",
          "Nr. 1008 VV RVG", kEachEditionsText}}),
    Fee("rvg-2300", Law::kRvg, Range(R(1, 2), R(5, 2)),
        {{kAdviceLeftPart2, "Geschäftsgebühr", "Nr. 2300 VV RVG", kEachEditionsText}}),
    Fee("rvg-3100", Law::kRvg, Fixed("1,3"),
        {{WithEdition("RVG 2004"), "Verfahrensgebühr", "Nr. 3100 VV RVG", kEachEditionsText}}),
    Fee("rvg-3101", Law::kRvg, Fixed("0,8"),
        {{WithEdition("RVG 2004"),
          "Ermäßigte Verfahrensgebühr (vorzeitige Beendigung des Auftrags u. a.)",
          "Nr. 3101 VV RVG", kEachEditionsText}}),
    Fee("rvg-3104", Law::kRvg, Fixed("1,2"),
        {{WithEdition("RVG 2004"), "Terminsgebühr", "Nr. 3104 VV RVG", kEachEditionsText}}),
    Fee("rvg-3105", Law::kRvg, Fixed("0,5"),
        {{WithEdition("RVG 2004"),
          "Ermäßigte Terminsgebühr (nur ein Termin, in dem eine Partei säumig ist und lediglich "
          "ein Versäumnisurteil oder die Prozess- oder Sachleitung beantragt wird)",
          "Nr. 3105 VV RVG", kEachEditionsText}}),
    Fee("rvg-3200", Law::kRvg, Fixed("1,6"),
        {{WithEdition("RVG 2004"), "Verfahrensgebühr im Berufungsverfahren", "Nr. 3200 VV RVG",
          kEachEditionsText}}),
    Fee("rvg-3202", Law::kRvg, Fixed("1,2"),
        {{WithEdition("RVG 2004"), "Terminsgebühr im Berufungsverfahren", "Nr. 3202 VV RVG",
          kEachEditionsText}}),
    // Reckoned by the page, so the catalogue gives its amounts and the user the sum: an amount
    // line. The 2. KostRMoG added pages in colour and renamed the copies on 1.8.2013.
    Fee("rvg-7000", Law::kRvg,
        Expense("0,50 € je Seite für die ersten 50 Seiten, 0,15 € für jede weitere"),
        {{WithEdition("RVG 2004"), "Dokumentenpauschale für Ablichtungen und Ausdrucke",
          "Nr. 7000 Nr. 1 VV RVG", kEachEditionsText},
         {WithEdition("RVG 2013"), "Dokumentenpauschale für Kopien und Ausdrucke",
          "Nr. 7000 Nr. 1 VV RVG", kEachEditionsText,
          "0,50 € je Seite für die ersten 50 Seiten, 0,15 € für jede weitere; in Farbe 1,00 € "
          "und 0,30 €"}}),
    // The catalogue offers the lump sum so that the whole bill is picked from one list. Its words
    // are not LumpSumRule::Describe's, which is the rule's whole sentence with its rounding and
    // source: the list shows the share and the cap as the RVG writes them, and a check holds them
    // to each edition's rule.
    Fee("rvg-7002", Law::kRvg, LumpSum("20 % der Gebühren, höchstens 20 Euro"),
        {{WithEdition("RVG 2004"), "Pauschale für Post- und Telekommunikationsdienstleistungen",
          "Nr. 7002 VV RVG", kEachEditionsText}}),

    // The same fees paid by the treasury under legal aid, from its table (§ 49 RVG) above its
    // threshold; the lump sum from those fees.
    Fee("rvg-pkh-1003", Law::kRvgLegalAid, Fixed("1,0"),
        {{WithEdition("RVG 2004 (PKH/VKH)"),
          "Einigungsgebühr, über den Gegenstand ist ein anderes gerichtliches Verfahren als ein "
          "selbständiges Beweisverfahren anhängig",
          "Nr. 1003 VV RVG, § 49 RVG", kEachEditionsText}}),
    Fee("rvg-pkh-1004", Law::kRvgLegalAid, Fixed("1,3"),
        {{WithEdition("RVG 2004 (PKH/VKH)"),
          "Einigungsgebühr, über den Gegenstand ist ein Berufungs- oder Revisionsverfahren "
          "anhängig",
          "Nr. 1004 VV RVG, § 49 RVG", kEachEditionsText}}),
    Fee("rvg-pkh-1008", Law::kRvgLegalAid, Range(R(3, 10), R(2, 1)),
        {{WithEdition("RVG 2004 (PKH/VKH)"),
          "Erhöhung der Verfahrensgebühr für weitere Auftraggeber (je 0,3)",
          "Nr. 1008 VV RVG, § 49 RVG", kEachEditionsText}}),
    Fee("rvg-pkh-3100", Law::kRvgLegalAid, Fixed("1,3"),
        {{WithEdition("RVG 2004 (PKH/VKH)"), "Verfahrensgebühr", "Nr. 3100 VV RVG, § 49 RVG",
          kEachEditionsText}}),
    Fee("rvg-pkh-3104", Law::kRvgLegalAid, Fixed("1,2"),
        {{WithEdition("RVG 2004 (PKH/VKH)"), "Terminsgebühr", "Nr. 3104 VV RVG, § 49 RVG",
          kEachEditionsText}}),
    Fee("rvg-pkh-3200", Law::kRvgLegalAid, Fixed("1,6"),
        {{WithEdition("RVG 2004 (PKH/VKH)"), "Verfahrensgebühr im Berufungsverfahren",
          "Nr. 3200 VV RVG, § 49 RVG", kEachEditionsText}}),
    Fee("rvg-pkh-3202", Law::kRvgLegalAid, Fixed("1,2"),
        {{WithEdition("RVG 2004 (PKH/VKH)"), "Terminsgebühr im Berufungsverfahren",
          "Nr. 3202 VV RVG, § 49 RVG", kEachEditionsText}}),
    Fee("rvg-pkh-7002", Law::kRvgLegalAid, LumpSum("20 % der Gebühren, höchstens 20 Euro"),
        {{WithEdition("RVG 2004 (PKH/VKH)"),
          "Pauschale für Post- und Telekommunikationsdienstleistungen", "Nr. 7002 VV RVG",
          kEachEditionsText}}),

    // The GKG before 2004 wrote its rates as whole numbers.
    Fee("gkg-1210", Law::kGkg, Fixed("3,0"),
        {{kNoFirstDay, "Verfahren im allgemeinen, Prozeßverfahren erster Instanz",
          "Nr. 1210 KV GKG", kGkgKv, "3"},
         {WithEdition("GKG 2004"), "Verfahren im Allgemeinen, Prozessverfahren erster Instanz",
          "Nr. 1210 KV GKG", kEachEditionsText}}),
    Fee("gkg-1211", Law::kGkg, Fixed("1,0"),
        {{kNoFirstDay,
          "Verfahren im allgemeinen, ermäßigt bei Beendigung durch Zurücknahme, Anerkenntnis- "
          "oder Verzichtsurteil oder Vergleich",
          "Nr. 1211 KV GKG", kGkgKv, "1"},
         {WithEdition("GKG 2004"),
          "Verfahren im Allgemeinen, ermäßigt bei Beendigung durch Zurücknahme der Klage, "
          "Anerkenntnis- oder Verzichtsurteil, Vergleich oder Erledigungserklärung",
          "Nr. 1211 KV GKG", kEachEditionsText}}),
    Fee("gkg-1220", Law::kGkg, Fixed("4,0"),
        {{WithEdition("GKG 2004"), "Berufungsverfahren, Verfahren im Allgemeinen",
          "Nr. 1220 KV GKG", kEachEditionsText}}),
    Fee("gkg-1221", Law::kGkg, Fixed("1,0"),
        {{WithEdition("GKG 2004"),
          "Berufungsverfahren, ermäßigt bei Zurücknahme vor Eingang der Begründung",
          "Nr. 1221 KV GKG", kEachEditionsText}}),
    Fee("gkg-1222", Law::kGkg, Fixed("2,0"),
        {{WithEdition("GKG 2004"),
          "Berufungsverfahren, ermäßigt bei Beendigung durch Zurücknahme, Anerkenntnis- oder "
          "Verzichtsurteil, Vergleich oder Erledigungserklärung",
          "Nr. 1222 KV GKG", kEachEditionsText}}),
    Fee("gkg-1223", Law::kGkg, Fixed("3,0"),
        {{WithEdition("GKG 2004"),
          "Berufungsverfahren, ermäßigt bei einem Urteil ohne schriftliche Begründung nach "
          "Verzicht der Parteien",
          "Nr. 1223 KV GKG", kEachEditionsText}}),
    Fee("gkg-1230", Law::kGkg, Fixed("5,0"),
        {{WithEdition("GKG 2004"), "Revisionsverfahren, Verfahren im Allgemeinen",
          "Nr. 1230 KV GKG", kEachEditionsText}}),
    Fee("gkg-1231", Law::kGkg, Fixed("1,0"),
        {{WithEdition("GKG 2004"),
          "Revisionsverfahren, ermäßigt bei Zurücknahme vor Eingang der Begründung",
          "Nr. 1231 KV GKG", kEachEditionsText}}),
    Fee("gkg-1232", Law::kGkg, Fixed("3,0"),
        {{WithEdition("GKG 2004"),
          "Revisionsverfahren, ermäßigt bei Beendigung durch Zurücknahme, Anerkenntnis- oder "
          "Verzichtsurteil, Vergleich oder Erledigungserklärung",
          "Nr. 1232 KV GKG", kEachEditionsText}}),

    Fee("kosto-36-1", Law::kKostO, Fixed("10/10"),
        {{kNoFirstDay, "Beurkundung einer einseitigen Erklärung", "§ 36 Abs. 1 KostO", kKostO36}}),
    Fee("kosto-36-2", Law::kKostO, Fixed("20/10"),
        {{kNoFirstDay, "Beurkundung eines Vertrags", "§ 36 Abs. 2 KostO", kKostO36}}),
    Fee("kosto-37", Law::kKostO, Fixed("15/10"),
        {{kNoFirstDay, "Beurkundung eines Antrags zum Abschluß eines Vertrags", "§ 37 KostO",
          kKostO37}}),
    Fee("kosto-38-2-4", Law::kKostO, Fixed("5/10"),
        {{kNoFirstDay, "Beurkundung einer Vollmacht oder ihres Widerrufs",
          "§ 38 Abs. 2 Nr. 4 KostO", kKostO38}}),
    Fee("kosto-38-2-6a", Law::kKostO, Fixed("5/10"),
        {{kNoFirstDay,
          "Beurkundung der Auflassung, wenn das zugrunde liegende Rechtsgeschäft bereits "
          "beurkundet ist",
          "§ 38 Abs. 2 Nr. 6 Buchst. a KostO", kKostO38}}),
    Fee("kosto-38-2-7", Law::kKostO, Fixed("5/10"),
        {{kNoFirstDay, "Beurkundung der Anmeldung zum Handelsregister", "§ 38 Abs. 2 Nr. 7 KostO",
          kKostO38}}),
};

}  // namespace statement::catalog
