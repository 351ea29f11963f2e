#pragma once

// Every edition Tarifex knows, one row each, and the lookup from a law and a day to the edition
// in force. Adding an edition is one table (fees/edition_tables.h) and one row here.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fees/edition.h"
#include "fees/edition_tables.h"
#include "fees/minor_fee_table.h"
#include "fees/schedules.h"
#include "money/date.h"

namespace fees {

namespace rules {

using money::MinorRounding;

// Rounding of a fee at a rate.
inline constexpr RoundingRule kBragoDmRounding{MinorRounding::kUpToTen, Standing::kLaw,
                                               "§ 11 Abs. 2 Satz 2 BRAGO"};
inline constexpr RoundingRule kDmUnconfirmedRounding{MinorRounding::kHalfUp, Standing::kUnconfirmed,
                                                     ""};
inline constexpr RoundingRule kBragoEuroRounding{MinorRounding::kHalfUp, Standing::kLaw,
                                                 "§ 11 Abs. 2 BRAGO in der Euro-Fassung"};
inline constexpr RoundingRule kRvgRounding{MinorRounding::kHalfUp, Standing::kLaw,
                                           "§ 2 Abs. 2 Satz 2 RVG"};
inline constexpr RoundingRule kCourtProgramRounding{MinorRounding::kHalfUp, Standing::kProgram, ""};
inline constexpr RoundingRule kGkg2025Rounding{MinorRounding::kHalfUp, Standing::kLaw,
                                               "§ 34 Abs. 2 Satz 2 GKG"};
inline constexpr RoundingRule kKostOEuroRounding{MinorRounding::kHalfUp, Standing::kLaw,
                                                 "§ 32 Abs. 2 KostO"};
inline constexpr RoundingRule kGNotKgRounding{MinorRounding::kHalfUp, Standing::kLaw,
                                              "§ 34 Abs. 4 GNotKG"};

// Minimum fees.
inline constexpr MinimumFee kNoDmMinimum{
    0, "nicht belegt: die Mindestgebühr der DM-Fassung von 1994 bis 2001 wurde nicht gefunden"};

// Lump sums for post and telecommunication.
inline constexpr LumpSumRule kBragoDmLumpSum{15, 4000, 3000, MinorRounding::kUpToTen, "§ 26 BRAGO"};
inline constexpr LumpSumRule kBragoEuroLumpSum{
    0, 0, 0, MinorRounding::kHalfUp,
    "nicht belegt: die Euro-Höchstbeträge des § 26 BRAGO wurden nicht gefunden; eine "
    "Betragszeile dient"};
inline constexpr LumpSumRule kRvgLumpSum{20, 2000, 2000, MinorRounding::kHalfUp,
                                         "Nr. 7002 VV RVG; die Rundung ist die dieses Programms"};
// Under legal aid the share is taken of the fees the treasury pays. The wording since the
// 2. KostRMoG says so; the one before names only "the fees", so for 2004 it is this program's
// reading.
inline constexpr LumpSumRule kRvgLegalAidLumpSum2004{
    20, 2000, 2000, MinorRounding::kHalfUp,
    "Nr. 7002 VV RVG; dass die Gebühren aus der Staatskasse maßgebend sind, sagt diese Fassung "
    "nicht: Regel dieses Programms; die Rundung ist die dieses Programms"};
inline constexpr LumpSumRule kRvgLegalAidLumpSum{
    20, 2000, 2000, MinorRounding::kHalfUp,
    "Nr. 7002 VV RVG, von den Gebühren aus der Staatskasse; die Rundung ist die dieses "
    "Programms"};
inline constexpr LumpSumRule kNoLumpSum{0, 0, 0, MinorRounding::kHalfUp,
                                        "für diese Gebühren nicht eingebaut"};

// The eastern reduction.
inline constexpr EastReduction kGkgEast1987{
    money::Date{1994, 6, 30},
    "Einigungsvertrag Anlage I Kap. III Sachgebiet A Abschnitt III "
    "Nr. 19 a; Wohnsitz oder Sitz des Kostenschuldners im "
    "Beitrittsgebiet, BGH 14.11.1995, VI ZR 408/94",
    "", "Wohnsitz oder Sitz des Kostenschuldners im Beitrittsgebiet, BGH 14.11.1995, VI ZR 408/94"};
inline constexpr EastReduction kGkgEast1994{
    money::Date{2001, 12, 31},
    "Einigungsvertrag Anlage I Kap. III Sachgebiet A Abschnitt III "
    "Nr. 19 a; Wohnsitz oder Sitz des Kostenschuldners im "
    "Beitrittsgebiet, BGH 14.11.1995, VI ZR 408/94",
    "", "Wohnsitz oder Sitz des Kostenschuldners im Beitrittsgebiet, BGH 14.11.1995, VI ZR 408/94"};
inline constexpr EastReduction kGkgEast2002{
    money::Date{2004, 6, 30},
    "Einigungsvertrag Anlage I Kap. III Sachgebiet A Abschnitt III "
    "Nr. 19 a; Wohnsitz oder Sitz des Kostenschuldners im "
    "Beitrittsgebiet, BGH 14.11.1995, VI ZR 408/94",
    "die Ermäßigung endete mit diesem GKG am 01.07.2004 (nur eine Quelle für diesen Tag)",
    "Wohnsitz oder Sitz des Kostenschuldners im Beitrittsgebiet, BGH 14.11.1995, VI ZR 408/94"};
inline constexpr EastReduction kKostOEast1994{
    money::Date{2001, 12, 31},
    "Einigungsvertrag Anlage I Kap. III Sachgebiet A Abschnitt III "
    "Nr. 20 a; wem sie zukommt, ist nicht belegt (wohl dem "
    "Kostenschuldner)",
    "", "wem sie zukommt, ist nicht belegt (wohl dem Kostenschuldner)"};
inline constexpr EastReduction kKostOEast2002{
    money::Date{2004, 6, 30},
    "Einigungsvertrag Anlage I Kap. III Sachgebiet A Abschnitt III "
    "Nr. 20 a; wem sie zukommt, ist nicht belegt (wohl dem "
    "Kostenschuldner)",
    "die Ermäßigung der KostO endete am 01.07.2004 (§ 162 KostO; sein Wortlaut für die Länder "
    "außer Berlin ist nicht belegt)",
    "wem sie zukommt, ist nicht belegt (wohl dem Kostenschuldner)"};
inline constexpr EastReduction kBragoEast1994{
    money::Date{2001, 12, 31},
    "Einigungsvertrag Anlage I Kap. III Sachgebiet A Abschnitt III "
    "Nr. 26 a; Satz 1: Kanzlei im Beitrittsgebiet, Satz 2: Gericht "
    "oder Behörde dort für einen Auftraggeber, der dort wohnt",
    "",
    "Satz 1: Kanzlei im Beitrittsgebiet, Satz 2: Gericht oder Behörde dort für einen Auftraggeber, "
    "der dort wohnt"};
inline constexpr EastReduction kBragoEast2002{
    money::Date{2004, 6, 30},
    "Einigungsvertrag Anlage I Kap. III Sachgebiet A Abschnitt III "
    "Nr. 26 a; Satz 1: Kanzlei im Beitrittsgebiet, Satz 2: Gericht "
    "oder Behörde dort für einen Auftraggeber, der dort wohnt",
    "Satz 1 endete spätestens am 31.12.2003 (BVerfG 28.1.2003, 1 BvR 487/01), Satz 2 mit der "
    "BRAGO am 01.07.2004 (nur eine Quelle für diesen Tag)",
    "Satz 1: Kanzlei im Beitrittsgebiet, Satz 2: Gericht oder Behörde dort für einen Auftraggeber, "
    "der dort wohnt"};
inline constexpr EastReduction kNoEastRvg{
    std::nullopt,
    "die Ermäßigung des Einigungsvertrags galt für GKG, KostO und BRAGO, nicht für das RVG", "",
    ""};
inline constexpr EastReduction kNoEastGkg{
    std::nullopt, "die Ermäßigung des Einigungsvertrags endete für das GKG am 01.07.2004", "", ""};
inline constexpr EastReduction kNoEastGNotKg{
    std::nullopt,
    "die Ermäßigung des Einigungsvertrags galt für GKG, KostO und BRAGO, nicht für das GNotKG", "",
    ""};

// The least fee of § 13 RVG below the legal-aid rows; § 49 RVG does not say whether it binds its
// own fees, which matters only at rates below a tenth.
inline constexpr MinimumFee kRvg2004LegalAidMinimum{
    1000, "§ 13 Abs. 2 RVG; für die Gebühren des § 49 RVG Regel dieses Programms"};
inline constexpr MinimumFee kRvgLegalAidMinimum{
    1500, "§ 13 Abs. 2 RVG; für die Gebühren des § 49 RVG Regel dieses Programms"};
inline constexpr std::string_view kLegalAidMinimumOpen =
    "ob die Mindestgebühr des § 13 Abs. 2 RVG auch die Gebühren des § 49 RVG bindet, sagt das "
    "Gesetz nicht";

inline constexpr std::string_view kCollectionStep =
    "die eigene erste Stufe für unbestrittene außergerichtliche Inkassoforderungen "
    "(§ 13 Abs. 2 RVG) ist nicht eingebaut: ihr Beginn ist nicht belegt";

}  // namespace rules

// Every edition, by law and first day.
// clang-format off
inline constexpr Edition kEditions[] = {
  {Law::kBrago, "BRAGO 1994", money::Currency::kDm, {1994, 7, 1}, money::Date{2001, 12, 31},
   &kBrago, &kMinorFeeTable<kBragoTiers>, rules::kBragoDmRounding,
   {2000, "§ 11 Abs. 2 Satz 1 BRAGO"}, rules::kBragoDmLumpSum, rules::kBragoEast1994,
   "BRAGO § 11 und Anlage, Fassung des KostRÄndG 1994, BGBl. I 1994 S. 1325", "", "KostRÄndG 1994"},
  {Law::kBrago, "BRAGO 2002 (Euro)", money::Currency::kEur, {2002, 1, 1}, money::Date{2004, 6, 30},
   &kRvg2004, &kMinorFeeTable<kRvg2004Tiers>, rules::kBragoEuroRounding,
   {1000, "§ 11 Abs. 2 Satz 1 BRAGO in der Euro-Fassung"}, rules::kBragoEuroLumpSum,
   rules::kBragoEast2002,
   "BRAGO § 11, Fassung des KostREuroUG, BGBl. I 2001 S. 751",
   "die Euro-Höchstbeträge der Pauschale nach § 26 BRAGO sind nicht belegt: keine automatische "
   "Pauschale", "KostREuroUG"},
  {Law::kRvg, "RVG 2004", money::Currency::kEur, {2004, 7, 1}, money::Date{2013, 7, 31},
   &kRvg2004, &kMinorFeeTable<kRvg2004Tiers>, rules::kRvgRounding, {1000, "§ 13 RVG"},
   rules::kRvgLumpSum, rules::kNoEastRvg,
   "RVG § 13 und Anlage 2, KostRMoG, BGBl. I 2004 S. 718", "", "KostRMoG"},
  {Law::kRvg, "RVG 2013", money::Currency::kEur, {2013, 8, 1}, money::Date{2020, 12, 31},
   &kRvg2013, &kMinorFeeTable<kRvg2013Tiers>, rules::kRvgRounding, {1500, "§ 13 RVG"},
   rules::kRvgLumpSum, rules::kNoEastRvg,
   "RVG § 13 und Anlage 2, 2. KostRMoG, BGBl. I 2013 S. 2586", "", "2. KostRMoG"},
  {Law::kRvg, "RVG 2021", money::Currency::kEur, {2021, 1, 1}, money::Date{2025, 5, 31},
   &kRvg2021, &kMinorFeeTable<kRvg2021Tiers>, rules::kRvgRounding, {1500, "§ 13 RVG"},
   rules::kRvgLumpSum, rules::kNoEastRvg,
   "RVG § 13 und Anlage 2, KostRÄG 2021, BGBl. I 2020 S. 3229", rules::kCollectionStep, "KostRÄG 2021"},
  {Law::kRvg, "RVG 2025", money::Currency::kEur, {2025, 6, 1}, std::nullopt,
   &kRvg2025, &kMinorFeeTable<kRvg2025Tiers>, rules::kRvgRounding, {1500, "§ 13 RVG"},
   rules::kRvgLumpSum, rules::kNoEastRvg,
   "RVG § 13 und Anlage 2, KostBRÄG 2025, BGBl. 2025 I Nr. 109", rules::kCollectionStep, "KostBRÄG 2025"},

  {Law::kRvgLegalAid, "RVG 2004 (PKH/VKH)", money::Currency::kEur, {2004, 7, 1},
   money::Date{2013, 7, 31}, &kRvg2004, &kMinorFeeTable<kRvg2004Tiers>, rules::kRvgRounding,
   rules::kRvg2004LegalAidMinimum, rules::kRvgLegalAidLumpSum2004, rules::kNoEastRvg,
   "RVG § 49 (über 3.000 €), darunter § 13 und Anlage 2, KostRMoG, BGBl. I 2004 S. 718",
   "ob die Mindestgebühr des § 13 Abs. 2 RVG auch die Gebühren des § 49 RVG bindet, sagt das "
   "Gesetz nicht; dass die Pauschale von den Gebühren aus der Staatskasse bemessen wird, sagt "
   "diese Fassung nicht", "KostRMoG", &kRvg2004LegalAid},
  {Law::kRvgLegalAid, "RVG 2013 (PKH/VKH)", money::Currency::kEur, {2013, 8, 1},
   money::Date{2020, 12, 31}, &kRvg2013, &kMinorFeeTable<kRvg2013Tiers>, rules::kRvgRounding,
   rules::kRvgLegalAidMinimum, rules::kRvgLegalAidLumpSum, rules::kNoEastRvg,
   "RVG § 49 (über 4.000 €), darunter § 13 und Anlage 2, 2. KostRMoG, BGBl. I 2013 S. 2586",
   rules::kLegalAidMinimumOpen, "2. KostRMoG", &kRvg2013LegalAid},
  {Law::kRvgLegalAid, "RVG 2021 (PKH/VKH)", money::Currency::kEur, {2021, 1, 1},
   money::Date{2025, 5, 31}, &kRvg2021, &kMinorFeeTable<kRvg2021Tiers>, rules::kRvgRounding,
   rules::kRvgLegalAidMinimum, rules::kRvgLegalAidLumpSum, rules::kNoEastRvg,
   "RVG § 49 (über 4.000 €), darunter § 13 und Anlage 2, KostRÄG 2021, BGBl. I 2020 S. 3229",
   rules::kLegalAidMinimumOpen, "KostRÄG 2021", &kRvg2021LegalAid},
  {Law::kRvgLegalAid, "RVG 2025 (PKH/VKH)", money::Currency::kEur, {2025, 6, 1}, std::nullopt,
   &kRvg2025, &kMinorFeeTable<kRvg2025Tiers>, rules::kRvgRounding,
   rules::kRvgLegalAidMinimum, rules::kRvgLegalAidLumpSum, rules::kNoEastRvg,
   "RVG § 49 (über 4.000 €), darunter § 13 und Anlage 2, KostBRÄG 2025, BGBl. 2025 I Nr. 109",
   rules::kLegalAidMinimumOpen, "KostBRÄG 2025", &kRvg2025LegalAid},

  {Law::kGkg, "GKG 1987", money::Currency::kDm, {1987, 1, 1}, money::Date{1994, 6, 30},
   &kGkg1987, &kMinorFeeTable<kGkg1987Tiers>, rules::kDmUnconfirmedRounding,
   {1500, "§ 11 Abs. 3 Satz 1 GKG"}, rules::kNoLumpSum, rules::kGkgEast1987,
   "GKG § 11 und Anlage, Gesetz vom 9.12.1986, BGBl. I 1986 S. 2326",
   "der erste Tag 01.01.1987 ist nicht belegt; die Rundung einer Gebühr zu einem Satz ist nicht "
   "belegt", "Gesetz vom 9.12.1986"},
  {Law::kGkg, "GKG 1994", money::Currency::kDm, {1994, 7, 1}, money::Date{2001, 12, 31},
   &kGkg, &kMinorFeeTable<kGkgTiers>, rules::kDmUnconfirmedRounding, rules::kNoDmMinimum,
   rules::kNoLumpSum, rules::kGkgEast1994,
   "GKG § 11 und Anlage, Fassung des KostRÄndG 1994, BGBl. I 1994 S. 1325",
   "Mindestgebühr und Rundung einer Gebühr zu einem Satz sind nicht belegt", "KostRÄndG 1994"},
  {Law::kGkg, "GKG 2002 (Euro)", money::Currency::kEur, {2002, 1, 1}, money::Date{2004, 6, 30},
   &kGkg2004, &kMinorFeeTable<kGkg2004Tiers>, rules::kCourtProgramRounding,
   {1000, "GKG in der Euro-Fassung; belegt durch 2003/2004 erhobene Gerichtsgebühren"},
   rules::kNoLumpSum, rules::kGkgEast2002,
   "GKG § 11 in der Euro-Fassung vom 01.01.2002 bis 30.06.2004",
   "die Fundstelle dieser Fassung im BGBl. ist hier nicht belegt; Tabelle und Mindestgebühr "
   "belegen 2003/2004 erhobene Gerichtsgebühren", "Euro-Fassung 2002"},
  {Law::kGkg, "GKG 2004", money::Currency::kEur, {2004, 7, 1}, money::Date{2013, 7, 31},
   &kGkg2004, &kMinorFeeTable<kGkg2004Tiers>, rules::kCourtProgramRounding,
   {1000, "§ 34 GKG"}, rules::kNoLumpSum, rules::kNoEastGkg,
   "GKG § 34 und Anlage 2, KostRMoG, BGBl. I 2004 S. 718", "", "KostRMoG"},
  {Law::kGkg, "GKG 2013", money::Currency::kEur, {2013, 8, 1}, money::Date{2020, 12, 31},
   &kGkg2013, &kMinorFeeTable<kGkg2013Tiers>, rules::kCourtProgramRounding,
   {1500, "§ 34 GKG"}, rules::kNoLumpSum, rules::kNoEastGkg,
   "GKG § 34 und Anlage 2, 2. KostRMoG, BGBl. I 2013 S. 2586", "", "2. KostRMoG"},
  {Law::kGkg, "GKG 2021", money::Currency::kEur, {2021, 1, 1}, money::Date{2025, 5, 31},
   &kGkg2021, &kMinorFeeTable<kGkg2021Tiers>, rules::kCourtProgramRounding,
   {1500, "§ 34 GKG"}, rules::kNoLumpSum, rules::kNoEastGkg,
   "GKG § 34 und Anlage 2, KostRÄG 2021, BGBl. I 2020 S. 3229", "", "KostRÄG 2021"},
  {Law::kGkg, "GKG 2025", money::Currency::kEur, {2025, 6, 1}, std::nullopt,
   &kGkg2025, &kMinorFeeTable<kGkg2025Tiers>, rules::kGkg2025Rounding,
   {1500, "§ 34 GKG"}, rules::kNoLumpSum, rules::kNoEastGkg,
   "GKG § 34 und Anlage 2, KostBRÄG 2025, BGBl. 2025 I Nr. 109", "", "KostBRÄG 2025"},

  {Law::kKostO, "KostO 1994", money::Currency::kDm, {1994, 7, 1}, money::Date{2001, 12, 31},
   &kKostO, &kMinorFeeTable<kKostOTiers>, rules::kDmUnconfirmedRounding, rules::kNoDmMinimum,
   rules::kNoLumpSum, rules::kKostOEast1994,
   "KostO § 32 und Anlage, Fassung des KostRÄndG 1994, BGBl. I 1994 S. 1325",
   "Mindestgebühr und Rundung einer Gebühr zu einem Satz sind nicht belegt; wem die Ermäßigung "
   "für die neuen Länder zukommt, ist nicht belegt", "KostRÄndG 1994"},
  {Law::kKostO, "KostO 2002 (Euro)", money::Currency::kEur, {2002, 1, 1}, money::Date{2013, 7, 31},
   &kKostOEuro, &kMinorFeeTable<kKostOEuroTiers>, rules::kKostOEuroRounding,
   {1000, "§ 33 KostO"}, rules::kNoLumpSum, rules::kKostOEast2002,
   "KostO § 32 und Anlage in der Euro-Fassung, Originaltext der Anlage BGBl. I 2001 S. 764",
   "dass die Fassung vom 01.01.2002 bis 30.06.2004 dieselben Zahlen hatte, ist nicht belegt; die "
   "Tabelle gilt hier auch für diese Zeit; wem die Ermäßigung für die neuen Länder zukommt, ist "
   "nicht belegt", "KostREuroUG"},

  {Law::kGNotKgA, "GNotKG 2013 Tabelle A", money::Currency::kEur, {2013, 8, 1},
   money::Date{2020, 12, 31}, &kGkg2013, &kMinorFeeTable<kGkg2013Tiers>, rules::kGNotKgRounding,
   {1500, "§ 34 Abs. 5 GNotKG"}, rules::kNoLumpSum, rules::kNoEastGNotKg,
   "GNotKG § 34 und Anlage 2, 2. KostRMoG, BGBl. I 2013 S. 2586", "", "2. KostRMoG"},
  {Law::kGNotKgA, "GNotKG 2021 Tabelle A", money::Currency::kEur, {2021, 1, 1},
   money::Date{2025, 5, 31}, &kGkg2021, &kMinorFeeTable<kGkg2021Tiers>, rules::kGNotKgRounding,
   {1500, "§ 34 Abs. 5 GNotKG"}, rules::kNoLumpSum, rules::kNoEastGNotKg,
   "GNotKG § 34 und Anlage 2, KostRÄG 2021, BGBl. I 2020 S. 3229", "", "KostRÄG 2021"},
  {Law::kGNotKgA, "GNotKG 2025 Tabelle A", money::Currency::kEur, {2025, 6, 1}, std::nullopt,
   &kGkg2025, &kMinorFeeTable<kGkg2025Tiers>, rules::kGNotKgRounding,
   {1500, "§ 34 Abs. 5 GNotKG"}, rules::kNoLumpSum, rules::kNoEastGNotKg,
   "GNotKG § 34 und Anlage 2, KostBRÄG 2025, BGBl. 2025 I Nr. 109", "", "KostBRÄG 2025"},
  {Law::kGNotKgB, "GNotKG 2013 Tabelle B", money::Currency::kEur, {2013, 8, 1},
   money::Date{2020, 12, 31}, &kGNotKgB, &kMinorFeeTable<kGNotKgBTiers>, rules::kGNotKgRounding,
   {1500, "§ 34 Abs. 5 GNotKG"}, rules::kNoLumpSum, rules::kNoEastGNotKg,
   "GNotKG § 34 und Anlage 2, 2. KostRMoG, BGBl. I 2013 S. 2586", "", "2. KostRMoG"},
  {Law::kGNotKgB, "GNotKG 2021 Tabelle B", money::Currency::kEur, {2021, 1, 1},
   money::Date{2025, 5, 31}, &kGNotKgB, &kMinorFeeTable<kGNotKgBTiers>, rules::kGNotKgRounding,
   {1500, "§ 34 Abs. 5 GNotKG"}, rules::kNoLumpSum, rules::kNoEastGNotKg,
   "GNotKG § 34 und Anlage 2, KostRÄG 2021, BGBl. I 2020 S. 3229", "", "KostRÄG 2021"},
  {Law::kGNotKgB, "GNotKG 2025 Tabelle B", money::Currency::kEur, {2025, 6, 1}, std::nullopt,
   &kGNotKgB, &kMinorFeeTable<kGNotKgBTiers>, rules::kGNotKgRounding,
   {1500, "§ 34 Abs. 5 GNotKG"}, rules::kNoLumpSum, rules::kNoEastGNotKg,
   "GNotKG § 34 und Anlage 2, KostBRÄG 2025, BGBl. 2025 I Nr. 109", "", "KostBRÄG 2025"},
};
// clang-format on

// Whether two schedules have the same first bound, fixed fee and tiers, compared by value: the
// sanitizers' builds cannot compare the addresses of two tables at compile time.
constexpr bool SameTiers(const FeeSchedule& a, const FeeSchedule& b) {
  if (a.firstBound != b.firstBound || a.fixedFee != b.fixedFee ||
      a.tiers.size() != b.tiers.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.tiers.size(); ++i) {
    const FeeTier& x = a.tiers[i];
    const FeeTier& y = b.tiers[i];
    if (x.lower != y.lower || x.upper != y.upper || x.step != y.step ||
        x.increment != y.increment || x.base != y.base) {
      return false;
    }
  }
  return true;
}

// True when every edition's table is well formed, its integer table was built from the same
// tiers, its minimum fee is at most its table's first fee, a DM edition's table has its own fast
// table (FullFee's fast path), each first day is at most its last, and no two editions of one law
// begin on the same day or overlap by their last days. An edition without a last day holds until
// the next of its law begins, so a new edition is one row, with no change to the one before. An
// eastern reduction names whom it attaches to, and its source ends in those words after "; ".
// Printed rows belong to a euro edition, are well formed, start where a step of its tiers ends
// and end each row where one does, so its table shows every printed row; another law has an
// edition of the same tiers on the same days (TableBeside).
constexpr bool IsWellFormedCatalog(std::span<const Edition> editions) {
  for (std::size_t i = 0; i < editions.size(); ++i) {
    const Edition& e = editions[i];
    const std::string_view whom = e.east.whom;
    if (e.east.last.has_value() == whom.empty()) return false;
    if (!whom.empty() &&
        !(e.east.source.size() > whom.size() + 2 && e.east.source.ends_with(whom) &&
          e.east.source.substr(e.east.source.size() - whom.size() - 2, 2) == "; ")) {
      return false;
    }
    if (!IsWellFormed(*e.table) || e.minor->tiers != e.table->tiers.data() ||
        e.minor->count != e.table->tiers.size() || (e.last && *e.last < e.first)) {
      return false;
    }
    // The full fee as the table prints it and the fee at the rate 1 agree only while the least
    // fee is no more than the table's first: FeeOf gives the one without a rate, the other with.
    if (e.minimum.minor > static_cast<std::int64_t>(e.table->fixedFee * 100)) return false;
    if (e.HasPrintedRows()) {
      const PrintedRows& p = *e.printed;
      if (e.currency != money::Currency::kEur || !IsWellFormed(p) ||
          !EndsAStep(*e.table, p.above)) {
        return false;
      }
      for (const PrintedFeeRow& row : p.rows) {
        if (!EndsAStep(*e.table, row.upto)) return false;
      }
      // The edition of the same tiers beside it: another law's, on the same days.
      bool beside = false;
      for (const Edition& o : editions) {
        beside =
            beside || (o.law != e.law && !o.HasPrintedRows() && SameTiers(*o.table, *e.table) &&
                       o.first == e.first && o.last == e.last);
      }
      if (!beside) return false;
    }
    // Without a fast table the access fails to compile; see HasOwnTable.
    if (e.currency == money::Currency::kDm && e.table->fast->tiers != e.table->tiers.data()) {
      return false;
    }
    for (std::size_t j = i + 1; j < editions.size(); ++j) {
      const Edition& o = editions[j];
      if (o.law != e.law) continue;
      if (o.first == e.first) return false;
      // The earlier one must end before the later begins, unless it is open: an edition in
      // force to this day holds until the next one of its law begins.
      const Edition& earlier = e.first < o.first ? e : o;
      const Edition& later = e.first < o.first ? o : e;
      if (earlier.last && !(*earlier.last < later.first)) return false;
    }
  }
  return true;
}
static_assert(IsWellFormedCatalog(kEditions));

// The edition of `law` in force on `day` in `catalog`: of those whose days hold it, the one that
// began last, as an open edition yields to the next. Null when none is (a day before the law's
// first table, after its last, or a day that does not exist).
const Edition* EditionOn(std::span<const Edition> catalog, Law law, money::Date day) noexcept;

// The same in kEditions.
const Edition* EditionOn(Law law, money::Date day) noexcept;

// For an edition with printed rows, the edition of another law with the same tiers over the same
// days (RVG 2021 beside RVG 2021 (PKH/VKH)), whose fees a table shows beside its own; else null.
const Edition* TableBeside(const Edition& edition) noexcept;

// The edition a law takes when no day is named: its default day's (LawInfo::defaultDay), else
// the one in force on `today`. Null when none is in force that day.
const Edition* DefaultEdition(Law law, money::Date today) noexcept;

// The edition the main window's button for a law computes with (InMainWindow): its law's on the
// default day, the tables of 1 July 1994.
const Edition& MainWindowEdition(Law law) noexcept;

// The editions of `law` in `catalog`, by first day.
std::vector<const Edition*> EditionsOf(std::span<const Edition> catalog, Law law);

// Why `law` has no edition on `day` in `catalog`, one German line without the full stop:
// "die BRAGO hat für den 01.07.2005 keine Tabelle: für Aufträge ab 1.7.2004 gilt das RVG (rvg)".
std::string NoEditionMessage(std::span<const Edition> catalog, Law law, money::Date day);

}  // namespace fees
