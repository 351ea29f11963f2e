#pragma once

// The cost risk of a civil lawsuit: per instance the court's fees, the client's own lawyer and
// the opponent's lawyer, each a section of lines on the one fee path (statement::ComputeSection),
// and what the client bears when the lawsuit is lost, won or won by a share.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "money/amount.h"
#include "money/date.h"
#include "statement/statement.h"
#include "statement/totals.h"

namespace costrisk {

enum class Court : unsigned char { kFirst, kAppeal, kRevision };

// How an instance ends. Which fees each ending brings is a row of kEndingItems (endings.h).
enum class Ending : unsigned char {
  kJudgment,                 // a judgment after a hearing
  kSettlement,               // a court settlement
  kWithdrawalBeforeHearing,  // the claim or the appeal withdrawn before any hearing
  kWithdrawalAfterHearing,   // withdrawn after a hearing, before its close
  kAcknowledgment,           // a judgment on acknowledgment
  kDefault,                  // a default judgment
};

// How far a rule or a rate is borne out by its published sources.
enum class Confidence : unsigned char { kStatute, kTwoSources, kSingleSource };

struct Instance {
  Court court = Court::kFirst;
  bool districtCourt = true;  // the first instance: Amtsgericht, else Landgericht
  // The value of the matter in the currency of the tables the days pick (DM before 2002).
  double value = 0;
  money::Date mandate;  // the lawyers' mandate for this instance: picks RVG or BRAGO edition
  money::Date pending;  // the day the instance became pending: picks the GKG edition
  Ending ending = Ending::kJudgment;
  bool bghLawyer = false;  // a revision where only a lawyer admitted at the BGH may act
  // A settlement's division: the percent of all costs the client takes; none: the costs set off
  // against each other.
  std::optional<int> settlementClientPercent;
  // Typed by the user in the document's currency (DocumentCurrency): witnesses' and experts'
  // costs, and the court fees of an instance whose items Tarifex does not hold (they replace the
  // items).
  std::optional<money::Money> evidenceCosts;
  std::optional<money::Money> courtFees;
};

struct Scenario {
  std::vector<Instance> instances;  // first instance first, then Berufung and/or Revision
  int winPercent = 0;               // the share of the claim the client wins, 0 to 100
  int clients = 1;                  // the clients the own lawyer acts for
  bool opponentLawyer = true;
  bool clientDeductsVat = false;    // the client may deduct VAT as input tax
  bool opponentDeductsVat = false;  // the opponent may
  // A business fee earned before the lawsuit at this rate ("1,3", "7,5/10"), at the first
  // instance's value and on its mandate day; empty: none.
  std::string businessFeeRate;
  bool legalAid = false;  // the client's lawyer is appointed under legal aid (§ 49 fees)
  bool east = false;      // the eastern reduction, where the editions of the day have it
  // The day the tax rate and the document's currency follow; none: the latest day of the
  // instances.
  std::optional<money::Date> date;
};

enum class Party : unsigned char { kCourt, kOwnLawyer, kOpponentLawyer };

// One party's costs in one instance (or before the lawsuit): lines on the fee path and their sums.
struct RiskSection {
  int instance = 0;  // index into Scenario::instances; -1: before the lawsuit
  Party party = Party::kCourt;
  statement::Section section;
  std::vector<Confidence> confidence;  // per line
  statement::SectionTotals totals;
  // What the other side refunds of this section when it loses: the section without the credit
  // of an earlier business fee, with VAT only where its party cannot deduct it.
  money::Money refundable{money::Currency::kEur, 0};
  // What this section costs its party: the gross sum less the VAT its party deducts.
  money::Money cost{money::Currency::kEur, 0};
};

// What the client bears, in the document's currency.
struct Bearing {
  money::Money lost{money::Currency::kEur, 0};
  money::Money won{money::Currency::kEur, 0};
  money::Money share{money::Currency::kEur, 0};  // won by Scenario::winPercent
  // By the settlement's division, where the last instance ends by one.
  std::optional<money::Money> settlement;
};

struct CostRisk {
  money::Currency currency = money::Currency::kEur;
  money::Date date;  // the day tax and currency follow
  std::vector<RiskSection> sections;
  money::Money court{money::Currency::kEur, 0};  // every instance's court costs
  money::Money own{money::Currency::kEur, 0};    // the own lawyer's bills, gross
  money::Money opponent{money::Currency::kEur, 0};
  Bearing bearing;
  std::vector<std::string> notes;  // the single-source items used, the rules assumed
  std::string fault;               // why there is no result (a German sentence); empty otherwise
};

// The cost risk of the scenario, or its fault.
CostRisk ComputeCostRisk(const Scenario& scenario);

// The day tax and currency follow (Scenario::date, else the latest day of the instances) and
// the currency of every amount of the cost risk, typed ones included: DM up to 31.12.2001.
money::Date DocumentDate(const Scenario& scenario) noexcept;
money::Currency DocumentCurrency(const Scenario& scenario) noexcept;

// The client's risk at one value of the matter.
struct RiskPoint {
  double value = 0;  // of the first instance; later instances scaled alike
  money::Money lost{money::Currency::kEur, 0};
  money::Money share{money::Currency::kEur, 0};
};

// The risk at `points` values of the first instance, 10/points of its value, twice that, and so
// on to ten times it, every instance's value scaled alike and rounded to the cent. Empty when the
// scenario is refused at any of them (ComputeRiskCurve says why) or `points` is below 1.
std::vector<RiskPoint> RiskCurve(const Scenario& scenario, int points);

// The same curve, or why there is none: the first value (of the first instance) at which the
// scaled scenario is refused, with ComputeCostRisk's fault there. A curve with a gap would draw a
// line where no figure exists, so one refused point refuses the curve.
struct RiskCurveResult {
  std::vector<RiskPoint> points;  // empty when refused
  double refusedValue = 0;        // the value of the first refused point
  std::string fault;              // empty when every point was computed
};
RiskCurveResult ComputeRiskCurve(const Scenario& scenario, int points);

std::string_view CourtName(Court court) noexcept;  // "Berufung"
std::string_view EndingName(Ending ending) noexcept;
std::string_view PartyName(Party party) noexcept;
std::string_view ConfidenceName(Confidence confidence) noexcept;  // "eine Quelle"

}  // namespace costrisk
