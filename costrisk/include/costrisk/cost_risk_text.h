#pragma once

#include <string>

#include "costrisk/cost_risk.h"

namespace costrisk {

// The cost risk as aligned text: per instance and party each line with its provision, rate,
// value and amount, the section's sums, the totals, what the client bears and the notes.
// Numbers with `separator` and thousands marks. A refused scenario is its fault alone.
std::string CostRiskText(const Scenario& scenario, const CostRisk& risk, char separator);

// The same as tab-separated rows, amounts with '.' and no marks: a row per line
// (INSTANZ, PARTEI, NORM, TEXT, SATZ, WERT, BETRAG, BELEG), a row per section's sums, then the
// totals, the bearing rows and a row per note.
std::string CostRiskTsv(const Scenario& scenario, const CostRisk& risk);

// One scenario as a line of figures: what the client bears if lost, won and won by the share,
// then by the settlement (empty without one), tab-separated, amounts with '.'.
std::string CostRiskSummary(const CostRisk& risk);

// The risk curve as rows WERT<TAB>VERLOREN<TAB>QUOTE, amounts with '.'.
std::string RiskCurveTsv(const std::vector<RiskPoint>& curve);

}  // namespace costrisk
