// Lawsuits made of the bytes: one to three instances in order (a Revision may follow the first
// instance directly), each with a value, a mandate and a pending day from 1994 to 2030, an
// ending and its options, and the case's options. A case is either refused with a reason or
// worked out whole: every line has its amount, the totals are the sections' sums, what the
// client bears falls from lost over the quota to won, a settlement's share lies between lost and
// won, and the text forms are written.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "costrisk/cost_risk.h"
#include "costrisk/cost_risk_text.h"
#include "money/date.h"

namespace {

// The case as it would be typed, so that a fault found can be repeated by hand.
[[noreturn]] void Fail(const char* what, const costrisk::Scenario& s,
                       const costrisk::CostRisk& risk) {
  std::fprintf(stderr, "\n*** cost_risk: %s\n", what);
  for (const costrisk::Instance& i : s.instances) {
    std::fprintf(stderr, "    court %d value %.17g mandate %s pending %s ending %d bgh %d\n",
                 static_cast<int>(i.court), i.value, money::FormatIsoDate(i.mandate).c_str(),
                 money::FormatIsoDate(i.pending).c_str(), static_cast<int>(i.ending),
                 i.bghLawyer ? 1 : 0);
  }
  std::fprintf(stderr,
               "    win %d clients %d opponent lawyer %d deducts %d/%d legal aid %d east %d "
               "business '%s'\n",
               s.winPercent, s.clients, s.opponentLawyer ? 1 : 0, s.clientDeductsVat ? 1 : 0,
               s.opponentDeductsVat ? 1 : 0, s.legalAid ? 1 : 0, s.east ? 1 : 0,
               s.businessFeeRate.c_str());
  std::fprintf(stderr, "%s", costrisk::CostRiskTsv(s, risk).c_str());
  std::abort();
}

money::Date Day(FuzzedDataProvider& in) {
  // Any day up to the 28th, so that every one exists.
  const int year = in.ConsumeIntegralInRange(1994, 2030);
  const int month = in.ConsumeIntegralInRange(1, 12);
  const int day = in.ConsumeIntegralInRange(1, 28);
  return money::Date{year, month, day};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  costrisk::Scenario s;
  const int count = in.ConsumeIntegralInRange(1, 3);
  for (int i = 0; i < count; ++i) {
    costrisk::Instance instance;
    instance.court = i == 0 ? costrisk::Court::kFirst
                            : static_cast<costrisk::Court>(in.ConsumeIntegralInRange(1, 2));
    instance.districtCourt = in.ConsumeBool();
    instance.value = in.ConsumeBool() ? in.ConsumeIntegralInRange(1, 100'000'000) / 100.0
                                      : in.ConsumeFloatingPoint<double>();
    instance.mandate = Day(in);
    instance.pending = in.ConsumeBool() ? instance.mandate : Day(in);
    instance.ending = static_cast<costrisk::Ending>(in.ConsumeIntegralInRange(0, 5));
    instance.bghLawyer = in.ConsumeBool();
    if (in.ConsumeBool()) instance.settlementClientPercent = in.ConsumeIntegralInRange(-1, 101);
    const money::Currency currency =
        in.ConsumeBool() ? money::Currency::kEur : money::Currency::kDm;
    if (in.ConsumeBool()) {
      instance.evidenceCosts =
          money::Money(currency, in.ConsumeIntegralInRange<std::int64_t>(0, 10'000'000));
    }
    if (in.ConsumeBool()) {
      instance.courtFees =
          money::Money(currency, in.ConsumeIntegralInRange<std::int64_t>(0, 10'000'000));
    }
    s.instances.push_back(instance);
  }
  s.winPercent = in.ConsumeIntegralInRange(-1, 101);
  s.clients = in.ConsumeIntegralInRange(0, 12);
  s.opponentLawyer = in.ConsumeBool();
  s.clientDeductsVat = in.ConsumeBool();
  s.opponentDeductsVat = in.ConsumeBool();
  s.legalAid = in.ConsumeBool();
  s.east = in.ConsumeBool();
  if (in.ConsumeBool()) s.date = Day(in);
  s.businessFeeRate = in.ConsumeRandomLengthString(8);

  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(s);
  const std::string text = costrisk::CostRiskText(s, risk, ',');
  if (!risk.fault.empty()) {
    if (text != risk.fault + "\n") Fail("a refused case's text is not its fault", s, risk);
    return 0;
  }
  money::MoneySum court(risk.currency), own(risk.currency), opponent(risk.currency);
  for (const costrisk::RiskSection& section : risk.sections) {
    if (!section.totals.gross) Fail("a section without its gross sum", s, risk);
    if (section.totals.lines.size() != section.section.lines.size() ||
        section.confidence.size() != section.section.lines.size()) {
      Fail("a section's lines, amounts and confidences differ in number", s, risk);
    }
    for (const statement::LineTotal& line : section.totals.lines) {
      if (!line.amount) Fail("a line without its amount in a case worked out", s, risk);
    }
    if (section.cost.Minor() < 0 || section.refundable.Minor() < 0)
      Fail("a negative cost", s, risk);
    if (section.party == costrisk::Party::kCourt) court.Add(*section.totals.gross);
    if (section.party == costrisk::Party::kOwnLawyer) own.Add(*section.totals.gross);
    if (section.party == costrisk::Party::kOpponentLawyer) opponent.Add(*section.totals.gross);
  }
  if (court.Value() != risk.court || own.Value() != risk.own || opponent.Value() != risk.opponent) {
    Fail("the totals are not the sections' sums", s, risk);
  }
  const costrisk::Bearing& b = risk.bearing;
  if (b.lost.Minor() < b.share.Minor() || b.share.Minor() < b.won.Minor()) {
    Fail("the client bears more by winning more", s, risk);
  }
  // The business fee's bill and the credit in the first instance's bill are taxed each on its
  // own, so where the credit is the whole business fee (BRAGO without a lump sum) their taxes
  // may part by a cent.
  if (b.won.Minor() < -1) Fail("the client gains by the lawsuit", s, risk);
  if (b.settlement && (b.settlement->Minor() > b.lost.Minor())) {
    Fail("a settlement costs more than losing", s, risk);
  }
  if (costrisk::CostRiskTsv(s, risk).empty()) Fail("no TSV", s, risk);
  return 0;
}
