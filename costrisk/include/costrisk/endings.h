#pragma once

// The fees each ending of an instance brings, as rows of data: an ending names the court's item
// and the lawyers' items by their ids, and the items carry their provision, rate and how far a
// source bears them out. A new ending or a changed rate is a row here, not code.

#include <array>
#include <string_view>

#include "costrisk/cost_risk.h"
#include "money/date.h"

namespace costrisk {

struct FeeItem {
  std::string_view id;    // what the rows below name
  std::string_view norm;  // "Nr. 3100 VV RVG"
  std::string_view text;  // "Verfahrensgebühr"
  std::string_view rate;  // with the separator ','
  Confidence confidence;
  bool onEvidence = false;  // only where evidence is taken: witnesses' or experts' costs given
};

// clang-format off
inline constexpr FeeItem kCourtItems[] = {
  // GKG from 1.7.2004: the rates stand alike in every edition to 2025.
  {"1210", "Nr. 1210 KV GKG", "Verfahren im Allgemeinen", "3,0", Confidence::kStatute},
  {"1211", "Nr. 1211 KV GKG", "Ermäßigung der Gebühr 1210", "1,0", Confidence::kStatute},
  {"1220", "Nr. 1220 KV GKG", "Berufungsverfahren im Allgemeinen", "4,0", Confidence::kStatute},
  {"1222", "Nr. 1222 KV GKG", "Ermäßigung der Gebühr 1220", "2,0", Confidence::kStatute},
  {"1230", "Nr. 1230 KV GKG", "Revisionsverfahren im Allgemeinen", "5,0", Confidence::kStatute},
  {"1232", "Nr. 1232 KV GKG", "Ermäßigung der Gebühr 1230", "3,0", Confidence::kStatute},
  // GKG in its wording of 1.1.2002 to 30.6.2004.
  {"1210-2002", "Nr. 1210 KV GKG a.F.", "Verfahren im allgemeinen", "3,0", Confidence::kTwoSources},
  {"1211-2002", "Nr. 1211 KV GKG a.F.", "Ermäßigung der Gebühr 1210", "1,0",
   Confidence::kTwoSources},
  // GKG of 1.7.1994 to 31.12.2001: the number of the reduction is not known.
  {"1201-1994", "Nr. 1201 KV GKG a.F.", "Verfahren im allgemeinen", "3,0",
   Confidence::kSingleSource},
  {"1201r-1994", "KV GKG a.F.", "Ermäßigung der Gebühr 1201", "1,0", Confidence::kSingleSource},
};

inline constexpr FeeItem kLawyerItems[] = {
  {"3100", "Nr. 3100 VV RVG", "Verfahrensgebühr", "1,3", Confidence::kStatute},
  {"3104", "Nr. 3104 VV RVG", "Terminsgebühr", "1,2", Confidence::kStatute},
  {"3105", "Nr. 3105 VV RVG", "Terminsgebühr (nur Säumnisantrag)", "0,5",
   Confidence::kStatute},
  {"1003", "Nr. 1000, 1003 VV RVG", "Einigungsgebühr (anhängig)", "1,0",
   Confidence::kStatute},
  {"3200", "Nr. 3200 VV RVG", "Verfahrensgebühr Berufung", "1,6", Confidence::kStatute},
  {"3202", "Nr. 3202 VV RVG", "Terminsgebühr Berufung", "1,2", Confidence::kStatute},
  {"3203", "Nr. 3203 VV RVG", "Terminsgebühr Berufung (nur Säumnisantrag)", "0,5",
   Confidence::kStatute},
  {"1004", "Nr. 1000, 1004 VV RVG", "Einigungsgebühr (Rechtsmittel anhängig)", "1,3",
   Confidence::kStatute},
  {"3206", "Nr. 3206 VV RVG", "Verfahrensgebühr Revision", "1,6", Confidence::kStatute},
  {"3208", "Nr. 3206, 3208 VV RVG", "Verfahrensgebühr Revision (BGH-Anwalt)", "2,3",
   Confidence::kStatute},
  {"3210", "Nr. 3210 VV RVG", "Terminsgebühr Revision", "1,5", Confidence::kStatute},
  {"3211", "Nr. 3211 VV RVG", "Terminsgebühr Revision (Säumnis)", "0,8",
   Confidence::kStatute},
  // BRAGO: first instance at 10/10, Berufung and Revision raised by 3/10 (§ 11 Abs. 1 S. 4),
  // the Prozeßgebühr of a revision at the BGH by 10/10 (S. 5).
  {"b31-1", "§ 31 Abs. 1 Nr. 1 BRAGO", "Prozeßgebühr", "10/10", Confidence::kTwoSources},
  {"b31-2", "§ 31 Abs. 1 Nr. 2 BRAGO", "Verhandlungsgebühr", "10/10", Confidence::kTwoSources},
  {"b31-3", "§ 31 Abs. 1 Nr. 3 BRAGO", "Beweisgebühr", "10/10", Confidence::kTwoSources, true},
  {"b33", "§ 33 Abs. 1 BRAGO", "halbe Verhandlungsgebühr (nichtstreitig)", "5/10",
   Confidence::kSingleSource},
  {"b23", "§ 23 Abs. 1 S. 3 BRAGO", "Vergleichsgebühr (anhängig)", "10/10",
   Confidence::kTwoSources},
  {"b31-1r", "§§ 31 Abs. 1 Nr. 1, 11 Abs. 1 S. 4 BRAGO", "Prozeßgebühr", "13/10",
   Confidence::kTwoSources},
  {"b31-2r", "§§ 31 Abs. 1 Nr. 2, 11 Abs. 1 S. 4 BRAGO", "Verhandlungsgebühr", "13/10",
   Confidence::kTwoSources},
  {"b31-3r", "§§ 31 Abs. 1 Nr. 3, 11 Abs. 1 S. 4 BRAGO", "Beweisgebühr", "13/10",
   Confidence::kTwoSources, true},
  {"b31-1bgh", "§§ 31 Abs. 1 Nr. 1, 11 Abs. 1 S. 5 BRAGO", "Prozeßgebühr (BGH-Anwalt)",
   "20/10", Confidence::kTwoSources},
};
// clang-format on

// The court's item of an ending by the wording of the GKG the pending day picks; empty: none
// held (the appeal fees before 1.7.2004).
struct CourtEndingRow {
  Court court;
  Ending ending;
  std::string_view gkg1994;  // pending 1.7.1994 – 31.12.2001
  std::string_view gkg2002;  // 1.1.2002 – 30.6.2004
  std::string_view gkg2004;  // from 1.7.2004
};

// The lawyers' items of an ending, for a lawyer of either side; empty ids are unused. A BRAGO
// row with no items is an ending whose fees are not held.
struct LawyerEndingRow {
  Court court;
  Ending ending;
  std::array<std::string_view, 3> rvg;
  std::array<std::string_view, 4> brago;
};

using enum Court;
using enum Ending;

// clang-format off
inline constexpr CourtEndingRow kCourtEndings[] = {
  {kFirst, kJudgment,                 "1201-1994",  "1210-2002", "1210"},
  {kFirst, kSettlement,               "1201r-1994", "1211-2002", "1211"},
  {kFirst, kWithdrawalBeforeHearing,  "1201r-1994", "1211-2002", "1211"},
  {kFirst, kWithdrawalAfterHearing,   "1201r-1994", "1211-2002", "1211"},
  {kFirst, kAcknowledgment,           "1201r-1994", "1211-2002", "1211"},
  {kFirst, kDefault,                  "1201-1994",  "1210-2002", "1210"},
  {kAppeal, kJudgment,                "", "", "1220"},
  {kAppeal, kSettlement,              "", "", "1222"},
  {kAppeal, kWithdrawalBeforeHearing, "", "", "1222"},
  {kAppeal, kWithdrawalAfterHearing,  "", "", "1222"},
  {kAppeal, kAcknowledgment,          "", "", "1222"},
  {kAppeal, kDefault,                 "", "", "1220"},
  {kRevision, kJudgment,                "", "", "1230"},
  {kRevision, kSettlement,              "", "", "1232"},
  {kRevision, kWithdrawalBeforeHearing, "", "", "1232"},
  {kRevision, kWithdrawalAfterHearing,  "", "", "1232"},
  {kRevision, kAcknowledgment,          "", "", "1232"},
  {kRevision, kDefault,                 "", "", "1230"},
};

inline constexpr LawyerEndingRow kLawyerEndings[] = {
  {kFirst, kJudgment,                {"3100", "3104", ""},     {"b31-1", "b31-2", "b31-3", ""}},
  {kFirst, kSettlement,              {"3100", "3104", "1003"}, {"b31-1", "b31-2", "b31-3", "b23"}},
  {kFirst, kWithdrawalBeforeHearing, {"3100", "", ""},         {"b31-1", "", "", ""}},
  {kFirst, kWithdrawalAfterHearing,  {"3100", "3104", ""},     {"b31-1", "b31-2", "b31-3", ""}},
  {kFirst, kAcknowledgment,          {"3100", "3104", ""},     {"b31-1", "b33", "", ""}},
  {kFirst, kDefault,                 {"3100", "3105", ""},     {"b31-1", "b33", "", ""}},
  {kAppeal, kJudgment,                {"3200", "3202", ""},     {"b31-1r", "b31-2r", "b31-3r", ""}},
  {kAppeal, kSettlement,              {"3200", "3202", "1004"}, {}},
  {kAppeal, kWithdrawalBeforeHearing, {"3200", "", ""},         {"b31-1r", "", "", ""}},
  {kAppeal, kWithdrawalAfterHearing,  {"3200", "3202", ""},     {"b31-1r", "b31-2r", "b31-3r", ""}},
  {kAppeal, kAcknowledgment,          {"3200", "3202", ""},     {}},
  {kAppeal, kDefault,                 {"3200", "3203", ""},     {}},
  {kRevision, kJudgment,                {"3206", "3210", ""},     {"b31-1r", "b31-2r", "b31-3r", ""}},
  {kRevision, kSettlement,              {"3206", "3210", "1004"}, {}},
  {kRevision, kWithdrawalBeforeHearing, {"3206", "", ""},         {"b31-1r", "", "", ""}},
  {kRevision, kWithdrawalAfterHearing,  {"3206", "3210", ""},     {"b31-1r", "b31-2r", "b31-3r", ""}},
  {kRevision, kAcknowledgment,          {"3206", "3210", ""},     {}},
  {kRevision, kDefault,                 {"3206", "3211", ""},     {}},
};

// A revision where only a lawyer admitted at the BGH may act takes these in place of the first.
inline constexpr std::array<std::string_view, 2> kBghSwaps[] = {
  {"3206", "3208"},
  {"b31-1r", "b31-1bgh"},
};
// clang-format on

// The first day of the GKG of 2002 and of the GKG and RVG of 2004, and the first day whose
// editions the cost risk holds.
inline constexpr money::Date kGkg2002First{2002, 1, 1};
inline constexpr money::Date kRvgFirst{2004, 7, 1};
inline constexpr money::Date kCostRiskFirst{1994, 7, 1};
// Until this day the Geschäftsgebühr was Nr. 2400 VV RVG.
inline constexpr money::Date kBusinessFee2400Last{2006, 6, 30};

}  // namespace costrisk
