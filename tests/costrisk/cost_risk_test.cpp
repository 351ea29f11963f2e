/*
 * Recomputes known lawsuits with ComputeCostRisk and holds the results against amounts worked out
 * beforehand. A test builds a Scenario of one or more instances, changes the fields it is about,
 * and reads back the section of an instance and a party, with its fee lines and totals, and then
 * the bearing, which says what the client pays when he loses, wins, wins by a quota or settles. A
 * refused scenario is told by a non-empty fault, so a test usually asserts an empty one before it
 * reads sections. The last tests cover the curve over rising values and the text, summary and TSV
 * made from a result.
 */
#include "costrisk/cost_risk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costrisk/cost_risk_text.h"

namespace {

using costrisk::Court;
using costrisk::Ending;
using costrisk::Party;
using money::Currency;
using money::Money;

// One day serves as both the mandate and the pending date, so the lawyer's and the court's fees go
// by the same time. A test that moves an instance to another year has to set both fields, unless
// it is about one of them alone.
costrisk::Instance Instance(Court court, double value, money::Date day, Ending ending) {
  costrisk::Instance instance;
  instance.court = court;
  instance.value = value;
  instance.mandate = day;
  instance.pending = day;
  instance.ending = ending;
  return instance;
}

// A scenario with a single first instance; further instances are pushed onto it in the order of
// the courts. What is not set here keeps the Scenario's own defaults.
costrisk::Scenario OneInstance(double value, money::Date day, Ending ending) {
  costrisk::Scenario scenario;
  scenario.instances.push_back(Instance(Court::kFirst, value, day, ending));
  return scenario;
}

// Amounts are counted in the minor unit: Eur(79800) is 798,00 EUR and Dm(15000) is 150,00 DM.
Money Eur(std::int64_t cents) { return Money(Currency::kEur, cents); }
Money Dm(std::int64_t pfennig) { return Money(Currency::kDm, pfennig); }

// The reference points into risk, so risk must outlive it. Instance -1 is the business fee before
// the lawsuit, 0 the first instance, 1 the next. A miss is recorded as a failure without ending
// the test and falls back to the first section, so risk needs at least one.
const costrisk::RiskSection& SectionOf(const costrisk::CostRisk& risk, int instance, Party party) {
  for (const costrisk::RiskSection& section : risk.sections) {
    if (section.instance == instance && section.party == party) return section;
  }
  ADD_FAILURE() << "no section " << instance << "/" << static_cast<int>(party);
  return risk.sections.front();
}

// The norms, rates and amounts of a section's lines, as "norm rate amount".
std::vector<std::string> Lines(const costrisk::RiskSection& section) {
  std::vector<std::string> lines;
  // The lines and their totals are parallel, so one index serves both, and each line must have an
  // amount. An empty rate leaves two spaces in the text, as in "Nr. 7002 VV RVG  20,00", and a
  // line with neither norm nor rate starts with two.
  for (std::size_t i = 0; i < section.section.lines.size(); ++i) {
    const statement::Line& line = section.section.lines[i];
    lines.push_back(line.norm + " " + line.rate + " " +
                    money::FormatMinor(section.totals.lines[i].amount->Minor(), ','));
  }
  return lines;
}

// Each day picks the edition of the fee tables that a test works with. The one of 2025 lies in
// July because the tables changed on 1.6.2025, so a day in March would still fall under those of
// 2021.
constexpr money::Date k2005{2005, 3, 1};
constexpr money::Date k2014{2014, 3, 1};
constexpr money::Date k2021{2021, 3, 1};
constexpr money::Date k2025{2025, 7, 1};
constexpr money::Date k1999{1999, 3, 1};

// 10 000 EUR by RVG and GKG 2021: full fees 614,00 and 266,00.
TEST(CostRiskTest, JudgmentOf2021LostWonAndByAQuotaOf30) {
  costrisk::Scenario scenario = OneInstance(10000, k2021, Ending::kJudgment);
  scenario.winPercent = 30;
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
  ASSERT_EQ(risk.fault, "");
  // A judgment costs three full court fees: 3,0 x 266,00 = 798,00.
  EXPECT_THAT(Lines(SectionOf(risk, 0, Party::kCourt)),
              testing::ElementsAre("Nr. 1210 KV GKG 3,0 798,00"));
  const costrisk::RiskSection& own = SectionOf(risk, 0, Party::kOwnLawyer);
  EXPECT_THAT(Lines(own),
              testing::ElementsAre("Nr. 3100 VV RVG 1,3 798,20", "Nr. 3104 VV RVG 1,2 736,80",
                                   "Nr. 7002 VV RVG  20,00"));
  // 798,20 + 736,80 + 20,00 = 1 555,00 net, of which 19 % is 295,45, making 1 850,45 gross.
  EXPECT_EQ(*own.totals.vat, Eur(29545));
  EXPECT_EQ(*own.totals.gross, Eur(185045));
  EXPECT_EQ(*SectionOf(risk, 0, Party::kOpponentLawyer).totals.gross, Eur(185045));
  EXPECT_EQ(risk.court, Eur(79800));
  // The loser bears the court and both lawyers: 798,00 + 2 x 1 850,45 = 4 498,90. The quota below
  // is 70 % of this sum, 3 149,23.
  EXPECT_EQ(risk.bearing.lost, Eur(449890));
  EXPECT_EQ(risk.bearing.won, Eur(0));
  // 30 % of the own lawyer refunded, 70 % of the court's and the opponent's costs borne.
  EXPECT_EQ(risk.bearing.share, Eur(314923));
  // The settlement figure is set only where an instance ends by settlement; here it stays empty
  // instead of being 0.
  EXPECT_FALSE(risk.bearing.settlement);
}

// The first instance by the 2021 tables, the appeal, mandated and filed after 1.6.2025, by the
// 2025 ones (RVG 652,00, GKG 283,00 at 10 000 EUR).
TEST(CostRiskTest, AppealUnderALaterEditionThanItsFirstInstance) {
  // Each instance goes by its own dates. If one edition served the whole lawsuit, one of the two
  // sections below would come out wrong.
  costrisk::Scenario scenario = OneInstance(10000, k2021, Ending::kJudgment);
  scenario.instances.push_back(Instance(Court::kAppeal, 10000, k2025, Ending::kJudgment));
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
  ASSERT_EQ(risk.fault, "");
  EXPECT_EQ(*SectionOf(risk, 0, Party::kCourt).totals.gross, Eur(79800));
  EXPECT_THAT(Lines(SectionOf(risk, 1, Party::kCourt)),
              testing::ElementsAre("Nr. 1220 KV GKG 4,0 1132,00"));
  const costrisk::RiskSection& own = SectionOf(risk, 1, Party::kOwnLawyer);
  EXPECT_THAT(Lines(own),
              testing::ElementsAre("Nr. 3200 VV RVG 1,6 1043,20", "Nr. 3202 VV RVG 1,2 782,40",
                                   "Nr. 7002 VV RVG  20,00"));
  // 1 043,20 + 782,40 + 20,00 = 1 845,60, and 19 % of it is 350,66 after rounding.
  EXPECT_EQ(*own.totals.gross, Eur(219626));
  EXPECT_EQ(*SectionOf(risk, 0, Party::kOwnLawyer).totals.gross, Eur(185045));
  // The first instance's 4 498,90 plus the appeal's 1 132,00 + 2 x 2 196,26 = 5 524,52 gives 10
  // 023,42: the loser of the last instance pays for both.
  EXPECT_EQ(risk.bearing.lost, Eur(1002342));
}

// 10 000 EUR by the 2013 tables (RVG 558,00, GKG 241,00), settled in court.
TEST(CostRiskTest, SettlementOf2013SetOffOrDividedByItsQuota) {
  costrisk::Scenario scenario = OneInstance(10000, k2014, Ending::kSettlement);
  scenario.instances[0].districtCourt = false;
  costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
  ASSERT_EQ(risk.fault, "");
  // The settlement brings the court's fee down from 3,0 to 1,0 and adds the lawyer's fee of Nr.
  // 1000, 1003, so the lawyer's section is dearer than after a judgment and the court's cheaper.
  EXPECT_THAT(Lines(SectionOf(risk, 0, Party::kCourt)),
              testing::ElementsAre("Nr. 1211 KV GKG 1,0 241,00"));
  const costrisk::RiskSection& own = SectionOf(risk, 0, Party::kOwnLawyer);
  EXPECT_THAT(Lines(own),
              testing::ElementsAre("Nr. 3100 VV RVG 1,3 725,40", "Nr. 3104 VV RVG 1,2 669,60",
                                   "Nr. 1000, 1003 VV RVG 1,0 558,00", "Nr. 7002 VV RVG  20,00"));
  // 725,40 + 669,60 + 558,00 + 20,00 = 1 973,00, with 19 % tax of 374,87.
  EXPECT_EQ(*own.totals.gross, Eur(234787));
  // Set off: the own lawyer and half the court's fee.
  EXPECT_EQ(risk.bearing.settlement, Eur(234787 + 12050));

  // Without a percentage the costs are set off. With one, the client bears that share of the costs
  // of the court and both lawyers together, rounded once at the end and not section by section.
  scenario.instances[0].settlementClientPercent = 40;
  risk = costrisk::ComputeCostRisk(scenario);
  ASSERT_EQ(risk.fault, "");
  // 40 % of 241,00 + 2 347,87 + 2 347,87 = 1 974,696.
  EXPECT_EQ(risk.bearing.settlement, Eur(197470));
}

// 10 000 EUR by the 2004 tables (RVG 486,00, GKG 196,00), the claim withdrawn before a hearing,
// for two clients; tax of 2005 at 16 %.
TEST(CostRiskTest, WithdrawalOf2004ForTwoClients) {
  costrisk::Scenario scenario = OneInstance(10000, k2005, Ending::kWithdrawalBeforeHearing);
  scenario.clients = 2;
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
  ASSERT_EQ(risk.fault, "");
  EXPECT_THAT(Lines(SectionOf(risk, 0, Party::kCourt)),
              testing::ElementsAre("Nr. 1211 KV GKG 1,0 196,00"));
  const costrisk::RiskSection& own = SectionOf(risk, 0, Party::kOwnLawyer);
  // Without a hearing there is no Nr. 3104 line. The second client adds 0,3 of the full fee: 0,3 x
  // 486,00 = 145,80.
  EXPECT_THAT(Lines(own),
              testing::ElementsAre("Nr. 3100 VV RVG 1,3 631,80", "Nr. 1008 VV RVG 0,3 145,80",
                                   "Nr. 7002 VV RVG  20,00"));
  // 631,80 + 145,80 + 20,00 = 797,60, and 16 % is 127,616, rounded to 127,62. The gross is then
  // the 925,22 that goes into the lost sum below.
  EXPECT_EQ(*own.totals.vat, Eur(12762));
  // The opponent acts for one party: no increase.
  EXPECT_EQ(*SectionOf(risk, 0, Party::kOpponentLawyer).totals.gross, Eur(75609));
  EXPECT_EQ(risk.bearing.lost, Eur(19600 + 92522 + 75609));
}

TEST(CostRiskTest, IncreaseForFurtherClientsStopsAtTwoFullFees) {
  costrisk::Scenario scenario = OneInstance(10000, k2021, Ending::kJudgment);
  // Eight further clients at 0,3 each would make 2,4; the increase stops at 2,0, and 2,0 x 614,00
  // = 1 228,00. The increase is the second line, right after the fee it belongs to.
  scenario.clients = 9;
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
  ASSERT_EQ(risk.fault, "");
  EXPECT_EQ(Lines(SectionOf(risk, 0, Party::kOwnLawyer))[1], "Nr. 1008 VV RVG 2,0 1228,00");
  // Both dates move, so that court and lawyer alike go by the law of 1999. The value of 10 000
  // then counts as DM, and the capped increase is 20/10 of 595 DM.
  scenario.instances[0].mandate = k1999;
  scenario.instances[0].pending = k1999;
  EXPECT_EQ(Lines(SectionOf(costrisk::ComputeCostRisk(scenario), 0, Party::kOwnLawyer))[1],
            "§ 6 Abs. 1 S. 2 BRAGO 20/10 1190,00");
}

// 5 000 EUR by the 2025 tables (RVG 354,50, GKG 170,50): a business fee of 1,3 before the
// lawsuit, credited by 0,65; the client deducts VAT, the opponent has no lawyer.
TEST(CostRiskTest, BusinessFeeCreditInputTaxAndAnOpponentWithoutLawyer) {
  costrisk::Scenario scenario = OneInstance(5000, k2025, Ending::kJudgment);
  scenario.businessFeeRate = "1,3";
  scenario.clientDeductsVat = true;
  scenario.opponentLawyer = false;
  scenario.winPercent = 30;
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
  ASSERT_EQ(risk.fault, "");
  const costrisk::RiskSection& pre = SectionOf(risk, -1, Party::kOwnLawyer);
  EXPECT_THAT(Lines(pre),
              testing::ElementsAre("Nr. 2300 VV RVG 1,3 460,85", "Nr. 7002 VV RVG  20,00"));
  // 480,85 net and 91,36 tax.
  EXPECT_EQ(*pre.totals.gross, Eur(57221));
  const costrisk::RiskSection& own = SectionOf(risk, 0, Party::kOwnLawyer);
  // The credit is half the business fee's rate, 0,65 x 354,50 = 230,425, rounded to 230,43, and
  // stands as a negative line after the lump sum. It lowers the taxable sum too: 906,25 - 230,43 =
  // 675,82, with tax of 128,41 on that.
  EXPECT_THAT(Lines(own),
              testing::ElementsAre("Nr. 3100 VV RVG 1,3 460,85", "Nr. 3104 VV RVG 1,2 425,40",
                                   "Nr. 7002 VV RVG  20,00", "Vorbem. 3 Abs. 4 VV RVG  -230,43"));
  EXPECT_EQ(*own.totals.gross, Eur(80423));
  EXPECT_EQ(own.cost, Eur(67582));        // the VAT deducted
  // The refund is reckoned on the fees before the credit, 460,85 + 425,40 + 20,00 = 906,25, since
  // the credit lies between the client and his own lawyer.
  EXPECT_EQ(own.refundable, Eur(90625));  // uncredited, without the VAT
  // A party without a lawyer has no section at all, not one of zero. SectionOf would report a
  // failure for the missing section, so the loop looks for it directly.
  for (const costrisk::RiskSection& section : risk.sections) {
    EXPECT_NE(section.party, Party::kOpponentLawyer);
  }
  // Business fee, own lawyer and court, each without VAT: 480,85 + 675,82 + 511,50.
  EXPECT_EQ(risk.bearing.lost, Eur(48085 + 67582 + 51150));
  // Won: the business fee's part not credited, net.
  EXPECT_EQ(risk.bearing.won, Eur(25042));
  // Both of the client's own bills, less 30 % of the refundable 906,25 (271,875, rounded to
  // 271,88), plus 70 % of the court's 511,50.
  EXPECT_EQ(risk.bearing.share, Eur(48085 + 67582 - 27188 + 35805));
}

TEST(CostRiskTest, BusinessFeeCreditIsCappedAndKeepsItsOldNumberUntilJune2006) {
  costrisk::Scenario scenario = OneInstance(10000, k2005, Ending::kJudgment);
  // Half of 2,5 would be 1,25, so the cap of 0,75 decides the credit: 0,75 x 486,00 = 364,50. The
  // rate is also the highest one accepted, and 2,6 below is refused.
  scenario.businessFeeRate = "2,5";
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
  ASSERT_EQ(risk.fault, "");
  EXPECT_EQ(Lines(SectionOf(risk, -1, Party::kOwnLawyer))[0], "Nr. 2400 VV RVG a.F. 2,5 1215,00");
  // At most 0,75 of 486,00.
  EXPECT_EQ(Lines(SectionOf(risk, 0, Party::kOwnLawyer)).back(),
            "Vorbem. 3 Abs. 4 VV RVG  -364,50");
  scenario.businessFeeRate = "2,6";
  EXPECT_EQ(costrisk::ComputeCostRisk(scenario).fault,
            "Die Geschäftsgebühr der Nr. 2300 VV RVG beträgt 0,5 bis 2,5");
}

// Legal aid by the 2021 tables: the own lawyer at the § 49 fee (339,00 at 10 000 EUR) from the
// treasury; a client who loses still refunds the opponent's lawyer.
TEST(CostRiskTest, LegalAidLeavesTheClientTheOpponentsLawyerAlone) {
  costrisk::Scenario scenario = OneInstance(10000, k2021, Ending::kJudgment);
  scenario.legalAid = true;
  scenario.winPercent = 30;
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
  ASSERT_EQ(risk.fault, "");
  const costrisk::RiskSection& own = SectionOf(risk, 0, Party::kOwnLawyer);
  EXPECT_THAT(Lines(own),
              testing::ElementsAre("Nr. 3100 VV RVG 1,3 440,70", "Nr. 3104 VV RVG 1,2 406,80",
                                   "Nr. 7002 VV RVG  20,00"));
  EXPECT_EQ(own.section.lines[0].law, fees::Law::kRvgLegalAid);
  // 440,70 + 406,80 + 20,00 = 867,50, with 164,83 tax. The treasury pays this, so it is absent
  // from the bearing below, as are the court's fees.
  EXPECT_EQ(*own.totals.gross, Eur(103233));
  EXPECT_EQ(risk.bearing.lost, Eur(185045));
  EXPECT_EQ(risk.bearing.won, Eur(0));
  // 70 % of the opponent's 1 850,45 is 1 295,315, and the half cent is rounded up.
  EXPECT_EQ(risk.bearing.share, Eur(129532));

  // Two combinations with legal aid are refused. The business fee is cleared before the second, so
  // that its own fault cannot stand in for the one about the mandate, whose day alone moves to
  // 1999.
  scenario.businessFeeRate = "1,3";
  EXPECT_THAT(costrisk::ComputeCostRisk(scenario).fault, testing::HasSubstr("§ 58 Abs. 2 RVG"));
  scenario.businessFeeRate.clear();
  scenario.instances[0].mandate = k1999;
  EXPECT_THAT(costrisk::ComputeCostRisk(scenario).fault, testing::HasSubstr("§ 123 BRAGO"));
}

// 10 000 DM in 1999: BRAGO 595 DM, GKG 235 DM; a witness heard for 150 DM brings the
// Beweisgebühr; the lump sum stops at 40 DM, tax 16 %.
TEST(CostRiskTest, DmLawsuitOf1999) {
  costrisk::Scenario scenario = OneInstance(10000, k1999, Ending::kJudgment);
  scenario.instances[0].evidenceCosts = Dm(15000);
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
  ASSERT_EQ(risk.fault, "");
  EXPECT_EQ(risk.currency, Currency::kDm);
  const costrisk::RiskSection& court = SectionOf(risk, 0, Party::kCourt);
  // The witness's costs join the court's section as a line without norm or rate: 3 x 235 + 150 =
  // 855 DM.
  EXPECT_THAT(Lines(court), testing::ElementsAre("Nr. 1201 KV GKG a.F. 3,0 705,00", "  150,00"));
  // The court fee of this time rests on a single source. The line carries that mark, and a note
  // must say so to the reader.
  EXPECT_EQ(court.confidence[0], costrisk::Confidence::kSingleSource);
  const costrisk::RiskSection& own = SectionOf(risk, 0, Party::kOwnLawyer);
  EXPECT_THAT(Lines(own),
              testing::ElementsAre("§ 31 Abs. 1 Nr. 1 BRAGO 10/10 595,00",
                                   "§ 31 Abs. 1 Nr. 2 BRAGO 10/10 595,00",
                                   "§ 31 Abs. 1 Nr. 3 BRAGO 10/10 595,00", "§ 26 BRAGO  40,00"));
  // Three fees of 595 and 40 make 1 825 DM, with 292 DM tax.
  EXPECT_EQ(*own.totals.gross, Dm(211700));
  EXPECT_EQ(risk.bearing.lost, Dm(85500 + 2 * 211700));
  EXPECT_THAT(risk.notes, testing::Contains(testing::HasSubstr("eine Quelle")));
}

// A BRAGO business fee of 7,5/10 at 10 000 DM (446,25 DM, the Pfennig raised to 446,30) is
// credited whole.
TEST(CostRiskTest, BragoBusinessFeeIsCreditedWhole) {
  costrisk::Scenario scenario = OneInstance(10000, k1999, Ending::kJudgment);
  scenario.businessFeeRate = "7,5/10";
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
  ASSERT_EQ(risk.fault, "");
  const costrisk::RiskSection& pre = SectionOf(risk, -1, Party::kOwnLawyer);
  EXPECT_THAT(Lines(pre),
              testing::ElementsAre("§ 118 Abs. 1 Nr. 1 BRAGO 7,5/10 446,30", "§ 26 BRAGO  40,00"));
  // 446,30 + 40,00 = 486,30, with 16 % tax of 77,81.
  EXPECT_EQ(*pre.totals.gross, Dm(56411));
  EXPECT_EQ(Lines(SectionOf(risk, 0, Party::kOwnLawyer)).back(), "§ 118 Abs. 2 BRAGO  -446,30");
  // Won: the business fee's lump sum and its tax on it are all that stays.
  EXPECT_EQ(risk.bearing.won, Dm(56411 - 51771));
}

TEST(CostRiskTest, DmLawsuitInTheEastTakesTenPercentOffEveryFullFee) {
  costrisk::Scenario scenario = OneInstance(10000, k1999, Ending::kJudgment);
  // The reduction is taken from the full fee before the rate: 235 becomes 211,50, times 3 is
  // 634,50, and 595 becomes 535,50.
  scenario.east = true;
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
  ASSERT_EQ(risk.fault, "");
  EXPECT_THAT(Lines(SectionOf(risk, 0, Party::kCourt)),
              testing::ElementsAre("Nr. 1201 KV GKG a.F. 3,0 634,50"));
  EXPECT_EQ(Lines(SectionOf(risk, 0, Party::kOwnLawyer))[0],
            "§ 31 Abs. 1 Nr. 1 BRAGO 10/10 535,50");
  // 1 071 + 40 DM and 16 %, twice, and the court.
  EXPECT_EQ(risk.bearing.lost, Dm(63450 + 2 * 128876));
  // The RVG of 2021 has no reduction: the same lawsuit there costs what it costs in the West.
  scenario = OneInstance(10000, k2021, Ending::kJudgment);
  // The western figure is taken before the flag is set, so the two runs differ in that flag alone.
  const Money west = costrisk::ComputeCostRisk(scenario).bearing.lost;
  scenario.east = true;
  EXPECT_EQ(costrisk::ComputeCostRisk(scenario).bearing.lost, west);
}

// The euro BRAGO of 2002 to 2004 (301,00 EUR at 5 000 EUR): its lump sum's cap is not known, so
// the bills go without it and a note says so.
TEST(CostRiskTest, EuroBragoGoesWithoutTheLumpSum) {
  const costrisk::CostRisk risk =
      costrisk::ComputeCostRisk(OneInstance(5000, {2003, 3, 1}, Ending::kJudgment));
  ASSERT_EQ(risk.fault, "");
  EXPECT_THAT(Lines(SectionOf(risk, 0, Party::kOwnLawyer)),
              testing::ElementsAre("§ 31 Abs. 1 Nr. 1 BRAGO 10/10 301,00",
                                   "§ 31 Abs. 1 Nr. 2 BRAGO 10/10 301,00"));
  // The court's 363,00 and twice 602,00 with 16 % tax. The single note is the one about the lump
  // sum.
  EXPECT_EQ(risk.bearing.lost, Eur(36300 + 2 * 69832));
  EXPECT_THAT(risk.notes, testing::ElementsAre(testing::StartsWith(
                              "Die Pauschale nach BRAGO 2002 (Euro) ist nicht hinterlegt")));
}

TEST(CostRiskTest, DmAppealNeedsItsCourtFeesTyped) {
  costrisk::Scenario scenario = OneInstance(10000, k1999, Ending::kJudgment);
  scenario.instances.push_back(Instance(Court::kAppeal, 10000, {1999, 9, 1}, Ending::kJudgment));
  EXPECT_EQ(costrisk::ComputeCostRisk(scenario).fault,
            "Berufung: Gerichtskosten der Rechtsmittelinstanz vor dem 1.7.2004 sind nicht "
            "hinterlegt; sie lassen sich als Betrag eingeben");
  // A typed amount takes the place of the court's fees and lifts the refusal for a judgment. It
  // does not help the settlement at the end of this test, which is refused all the same.
  scenario.instances[1].courtFees = Dm(100000);
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
  ASSERT_EQ(risk.fault, "");
  // 13/10 of 595 DM = 773,50 DM twice, 40 DM, 16 %.
  EXPECT_EQ(Lines(SectionOf(risk, 1, Party::kOwnLawyer))[0],
            "§§ 31 Abs. 1 Nr. 1, 11 Abs. 1 S. 4 BRAGO 13/10 773,50");
  EXPECT_EQ(*SectionOf(risk, 1, Party::kOwnLawyer).totals.gross, Dm(184092));
  scenario.instances[1].ending = Ending::kSettlement;
  EXPECT_THAT(costrisk::ComputeCostRisk(scenario).fault, testing::HasSubstr("nicht hinterlegt"));
}

TEST(CostRiskTest, RevisionWithALawyerAdmittedAtTheBgh) {
  costrisk::Scenario scenario = OneInstance(10000, k2021, Ending::kJudgment);
  // A revision may follow the first instance directly, without an appeal between them. The default
  // judgment lowers the lawyer's second fee to 0,8 but leaves the court's at 5,0.
  scenario.instances.push_back(Instance(Court::kRevision, 10000, k2021, Ending::kDefault));
  scenario.instances[1].bghLawyer = true;
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
  ASSERT_EQ(risk.fault, "");
  EXPECT_THAT(Lines(SectionOf(risk, 1, Party::kOwnLawyer)),
              testing::ElementsAre("Nr. 3206, 3208 VV RVG 2,3 1412,20",
                                   "Nr. 3211 VV RVG 0,8 491,20", "Nr. 7002 VV RVG  20,00"));
  EXPECT_THAT(Lines(SectionOf(risk, 1, Party::kCourt)),
              testing::ElementsAre("Nr. 1230 KV GKG 5,0 1330,00"));
}

// A first instance in DM and an appeal in euro: the document is in euro, the DM fees converted.
TEST(CostRiskTest, DmFirstInstanceAndEuroAppealSumInEuro) {
  costrisk::Scenario scenario = OneInstance(10000, k1999, Ending::kJudgment);
  // A value has no currency of its own: the 10000 above is DM by its day in 1999, the 5000 here
  // euro by its day in 2005. One euro instance is enough to put the document in euro.
  scenario.instances.push_back(Instance(Court::kAppeal, 5000, k2005, Ending::kJudgment));
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
  ASSERT_EQ(risk.fault, "");
  EXPECT_EQ(risk.currency, Currency::kEur);
  // 705 DM / 1,95583 = 360,46 EUR.
  EXPECT_EQ(*SectionOf(risk, 0, Party::kCourt).totals.gross, Eur(36046));
}

TEST(CostRiskTest, RefusedScenarios) {
  struct Case {
    costrisk::Scenario scenario;
    std::string fault;
  };
  std::vector<Case> cases;
  cases.push_back({{}, "Es ist keine Instanz angegeben"});
  // Each case changes one thing in a scenario that would otherwise be computed, so the fault can
  // come from that change alone. A fault within an instance starts with the court's name.
  costrisk::Scenario s = OneInstance(10000, k2021, Ending::kSettlement);
  s.instances.push_back(Instance(Court::kAppeal, 10000, k2021, Ending::kJudgment));
  cases.push_back({s, "Erste Instanz: nach Vergleich folgt keine weitere Instanz"});
  s = OneInstance(10000, k2021, Ending::kJudgment);
  s.instances.push_back(Instance(Court::kFirst, 10000, k2021, Ending::kJudgment));
  cases.push_back(
      {s, "Die Instanzen müssen aufeinander folgen: erste Instanz, Berufung, Revision"});
  s = OneInstance(0, k2021, Ending::kJudgment);
  cases.push_back({s, "Erste Instanz: der Gegenstandswert muss größer als 0 sein"});
  // The last day before the fee tables begin, to pin the boundary.
  s = OneInstance(10000, {1994, 6, 30}, Ending::kJudgment);
  cases.push_back(
      {s, "Erste Instanz: Tage vor dem 01.07.1994 sind für das Kostenrisiko nicht hinterlegt"});
  s = OneInstance(10000, k2021, Ending::kJudgment);
  s.winPercent = 101;
  cases.push_back({s, "Die Quote muss zwischen 0 und 100 % liegen"});
  s = OneInstance(10000, k2021, Ending::kJudgment);
  s.instances[0].settlementClientPercent = 50;
  cases.push_back({s, "Erste Instanz: eine Kostenverteilung gibt es nur beim Vergleich"});
  s = OneInstance(10000, k2021, Ending::kJudgment);
  s.businessFeeRate = "x";
  cases.push_back({s, "Geschäftsgebühr: " + money::RateErrorMessage("x")});
  s = OneInstance(10000, k2021, Ending::kJudgment);
  s.instances[0].evidenceCosts = Dm(100);
  cases.push_back({s, "Erste Instanz: ein Betrag in DM, das Kostenrisiko ist in EUR"});
  s = OneInstance(10000, k2021, Ending::kJudgment);
  s.instances[0].bghLawyer = true;
  cases.push_back({s, "Erste Instanz: ein BGH-Anwalt nur in der Revision"});
  for (const Case& c : cases) {
    EXPECT_EQ(costrisk::ComputeCostRisk(c.scenario).fault, c.fault);
  }
}

TEST(CostRiskTest, CurveRunsToTenTimesTheValueAndMeetsTheScenarioThere) {
  costrisk::Scenario scenario = OneInstance(10000, k2021, Ending::kJudgment);
  scenario.winPercent = 30;
  // The points lie at equal steps up to ten times the value: 100 000 / 20 = 5 000, so the first is
  // at 5 000 and the second at the scenario's own 10 000.
  const std::vector<costrisk::RiskPoint> curve = costrisk::RiskCurve(scenario, 20);
  ASSERT_EQ(curve.size(), 20u);
  EXPECT_EQ(curve.front().value, 5000);
  EXPECT_EQ(curve.back().value, 100000);
  // The second point is the scenario's own value.
  EXPECT_EQ(curve[1].lost, costrisk::ComputeCostRisk(scenario).bearing.lost);
  EXPECT_EQ(curve[1].share, Eur(314923));
  // The tables rise by steps: the risk never falls, and ten times the value costs more.
  for (std::size_t i = 1; i < curve.size(); ++i) {
    EXPECT_GE(curve[i].lost.Minor(), curve[i - 1].lost.Minor());
  }
  EXPECT_GT(curve.back().lost.Minor(), curve[1].lost.Minor());
  // No points asked for and a refused scenario both give an empty curve, without a failure of any
  // other kind.
  EXPECT_TRUE(costrisk::RiskCurve(scenario, 0).empty());
  scenario.winPercent = 200;
  EXPECT_TRUE(costrisk::RiskCurve(scenario, 10).empty());
}

// The first refused point names the curve's fault; the points before it are not kept.
TEST(CostRiskTest, CurveNamesItsFirstRefusedPoint) {
  // The scenario's own value is still computed, but the curve goes on to ten times that. Its four
  // points lie at 2,5e16, 5e16, 7,5e16 and 1e17, and the last is refused.
  const costrisk::Scenario scenario = OneInstance(1e16, k2021, Ending::kJudgment);
  ASSERT_EQ(costrisk::ComputeCostRisk(scenario).fault, "");
  const costrisk::RiskCurveResult curve = costrisk::ComputeRiskCurve(scenario, 4);
  EXPECT_TRUE(curve.points.empty());
  EXPECT_EQ(curve.refusedValue, 1e17);
  EXPECT_THAT(curve.fault, testing::HasSubstr("Beträge ab 10^15 EUR"));
  // RiskCurve hands out the points alone; the reason for an empty curve has to be asked of
  // ComputeRiskCurve.
  EXPECT_TRUE(costrisk::RiskCurve(scenario, 4).empty());
  const costrisk::RiskCurveResult computed =
      costrisk::ComputeRiskCurve(OneInstance(10000, k2021, Ending::kJudgment), 4);
  EXPECT_EQ(computed.fault, "");
  EXPECT_EQ(computed.points.size(), 4u);
}

TEST(CostRiskTextTest, TextNamesEveryLineAndTheBearing) {
  costrisk::Scenario scenario = OneInstance(10000, k2021, Ending::kJudgment);
  scenario.winPercent = 30;
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(scenario);
  const std::string text = costrisk::CostRiskText(scenario, risk, ',');
  // OneInstance leaves districtCourt at its default, which the text names Amtsgericht.
  EXPECT_THAT(text, testing::HasSubstr("Erste Instanz (Amtsgericht): Urteil"));
  EXPECT_THAT(text, testing::HasSubstr("Nr. 3100 VV RVG Verfahrensgebühr"));
  EXPECT_THAT(text, testing::HasSubstr("4.498,90"));
  EXPECT_THAT(text, testing::HasSubstr("wenn er zu 30 % gewinnt"));
  // Lost, won, share and settlement in this order, parted by tabs. Without a settlement the last
  // field is empty, hence the tab at the end. Summary and TSV write '.' and no grouping, while the
  // text above follows the separator it is given.
  EXPECT_EQ(costrisk::CostRiskSummary(risk), "4498.90\t0.00\t3149.23\t");
  const std::string tsv = costrisk::CostRiskTsv(scenario, risk);
  EXPECT_THAT(tsv, testing::HasSubstr("Erste Instanz\teigener Anwalt\tNr. 3100 VV RVG\t"
                                      "Verfahrensgebühr\t1.3\t10000.00\t798.20\tGesetzestext\n"));
  EXPECT_THAT(tsv, testing::HasSubstr("verloren\t4498.90\n"));
}

}  // namespace
