/*
 * Checks the interest calculation: which rate the law gives on a day, how a span is split into
 * lines, how payments are settled, and how results are rounded and written. Most tests build a
 * claim with ContractClaim or StatutoryClaim, change the fields they are about and pass it to
 * Compute, whose result holds either a fault or the lines, payments, sums and notes. Amounts are
 * whole cents and rates are hundredths of a percent, so 417 is 4,17 %. The first and the last day
 * of a claim both bear interest. The tests share no state and can run in any order.
 */
#include "interest/interest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using interest::Claim;
using interest::Compute;
using interest::Consumer;
using interest::CostsReading;
using interest::DayCount;
using interest::Kind;
using interest::PaymentOrder;
using interest::Result;
using money::Date;
using testing::HasSubstr;
using testing::StartsWith;

// A claim at a fixed rate, with the principal in cents and the rate in hundredths of a percent.
// The day it arose, the due day and the first day of interest are the same, so the checks on their
// order cannot interfere with what a test is about.
Claim ContractClaim(std::int64_t principal, int rate, Date from, Date to) {
  Claim claim;
  claim.kind = Kind::kContractRate;
  claim.principal = principal;
  claim.rate = rate;
  claim.due = claim.arose = claim.from = from;
  claim.to = to;
  return claim;
}

// A claim whose rate follows from the law, so none is set. The principal is 1 000,00 EUR; whether
// it is an Entgeltforderung and who is a consumer stay at their defaults until the caller sets
// them.
Claim StatutoryClaim(Kind kind, Date arose, Date due, Date from, Date to) {
  Claim claim;
  claim.kind = kind;
  claim.principal = 100'000;
  claim.arose = arose;
  claim.due = due;
  claim.from = from;
  claim.to = to;
  return claim;
}

// Gives failure output a text in either case, without dereferencing a fault that is not there.
std::string Message(const Result& result) {
  return result.fault ? result.fault->message : std::string("(kein Fehler)");
}

// 4 % on 137 277,82 EUR from 1.1.2000 to 2.6.2002, a figure published by a court: 13 283,98 EUR
// when each day counts in its own year; 13 299,02 EUR over 884 days of a 365-day year.
TEST(InterestTest, PublishedFigureHoldsUnderEachDayCount) {
  // Due on 31.12.1999, before the change of 1.5.2000, so the old 4 % holds for the whole span.
  Claim claim =
      StatutoryClaim(Kind::kDefault, {1999, 11, 1}, {1999, 12, 31}, {2000, 1, 1}, {2002, 6, 2});
  claim.principal = 13'727'782;
  const Result actual = Compute(claim);
  ASSERT_FALSE(actual.fault) << Message(actual);
  EXPECT_EQ(actual.interest, 1'328'398);
  // One line for each of 2000, 2001 and 2002: the rate stays the same, but a day of the leap year
  // 2000 counts as a 366th.
  ASSERT_EQ(actual.periods.size(), 3u);
  EXPECT_EQ(actual.periods[0].days, 366);
  EXPECT_EQ(actual.periods[0].yearDays, 366);
  EXPECT_EQ(actual.periods[2].from, (Date{2002, 1, 1}));
  // 31 + 28 + 31 + 30 + 31 + 2 days, with 2 June included.
  EXPECT_EQ(actual.periods[2].days, 153);
  EXPECT_EQ(actual.periods[2].yearDays, 365);
  // A full year: 4 % of 137 277,82 is 5 491,1128, kept with its fractions of a cent. Rounding is
  // left to the sum: twice this amount and 153/365 of it make 13 283,9797.
  EXPECT_EQ(interest::FormatExact(actual.periods[0].amount, 4, ',', true), "5.491,1128");
  EXPECT_THAT(actual.periods[0].basis, HasSubstr("§ 246 BGB"));
  ASSERT_TRUE(actual.perDiem);
  // 5 491,1128 divided by the 365 days of 2002.
  EXPECT_EQ(interest::FormatExact(*actual.perDiem, 4, ',', false), "15,0441");
  EXPECT_THAT(actual.dayCount, HasSubstr("act/act"));

  // The same claim with 365 days in any year: 366 + 365 + 153 = 884 days at 15,04414 each give 13
  // 299,02.
  claim.dayCount = DayCount::kActual365;
  const Result act365 = Compute(claim);
  EXPECT_EQ(act365.interest, 1'329'902);
  ASSERT_EQ(act365.periods.size(), 1u)
      << "one rate, one principal: one line when years do not matter";
  EXPECT_EQ(act365.periods[0].days, 884);
  EXPECT_THAT(act365.dayCount, HasSubstr("act/365"));
}

// A lawyer's published figure: the interest of a day in 2016 on 3 000 EUR at 4,17 % (five points
// over -0,83 %) is a 366th of the year's.
TEST(InterestTest, PublishedDailyRateOfALeapYear) {
  // The span ends on 29.6.2016 because the interest per day is that of the day after the end.
  // 30.6. is the last day at -0,83 %; one day later the rate would be 4,12 %.
  Claim claim =
      StatutoryClaim(Kind::kDefault, {2015, 12, 1}, {2016, 1, 1}, {2016, 1, 1}, {2016, 6, 29});
  claim.principal = 300'000;
  claim.consumer = Consumer::kDebtor;
  const Result result = Compute(claim);
  ASSERT_FALSE(result.fault) << Message(result);
  ASSERT_TRUE(result.perDiem);
  // -83 + 500 = 417, and 4,17 % of 3 000,00 is 125,10 a year, divided by 366.
  EXPECT_EQ(result.perDiemRate, 417);
  EXPECT_EQ(interest::FormatExact(*result.perDiem, 6, ',', false), "0,341803");
}

// One question to RateOn: the facts of the claim, the day asked about, and the rate and provision
// expected for it.
struct RateCase {
  const char* what;
  Kind kind;
  Date arose;
  Date due;
  bool entgelt;
  Consumer consumer;
  Date day;
  int rate;           // hundredths of a percent
  const char* basis;  // the provision the basis starts with
};

// Which rate the law gives on a day, at either side of every switch.
TEST(InterestTest, RateOnEachSideOfEverySwitch) {
  constexpr Consumer kNone = Consumer::kNone;
  // The expected rates are the base rate of the day plus the points: 842 is 342 + 500, 1047 is 247
  // + 800, 812 is -88 + 900. The due day decides between the old 4 % and the base rate (1.5.2000).
  // The day it arose decides whether the business rate applies (from 1.1.2002) and whether it is 8
  // or 9 points (from 29.7.2014). That rate also needs an Entgeltforderung and no consumer on
  // either side.
  const RateCase cases[] = {
      {"due before 1.5.2000: 4 %, still after 2002",
       Kind::kDefault,
       {2000, 3, 1},
       {2000, 4, 30},
       true,
       kNone,
       {2003, 2, 1},
       400,
       "§ 288 Abs. 1 BGB a. F. mit § 246"},
      {"due on 1.5.2000: DÜG + 5",
       Kind::kDefault,
       {2000, 3, 1},
       {2000, 5, 1},
       true,
       kNone,
       {2000, 5, 1},
       842,
       "§ 288 Abs. 1 S. 1 BGB i. d. F. vom 1.5.2000"},
      {"DÜG change on 1.9.2000",
       Kind::kDefault,
       {2000, 3, 1},
       {2000, 5, 1},
       false,
       kNone,
       {2000, 9, 1},
       926,
       "§ 288 Abs. 1 S. 1"},
      {"DÜG unchanged through 31.8.2001",
       Kind::kDefault,
       {2000, 3, 1},
       {2000, 5, 1},
       false,
       kNone,
       {2001, 8, 31},
       926,
       "§ 288 Abs. 1 S. 1"},
      {"DÜG 3,62 on 31.12.2001",
       Kind::kDefault,
       {2000, 3, 1},
       {2000, 5, 1},
       false,
       kNone,
       {2001, 12, 31},
       862,
       "§ 288 Abs. 1 S. 1"},
      {"old obligation from 1.1.2002: § 247 rate, not DÜG 2,71",
       Kind::kDefault,
       {2000, 3, 1},
       {2000, 5, 1},
       true,
       kNone,
       {2002, 1, 1},
       757,
       "§ 288 Abs. 1 S. 1 BGB i. d. F. vom 1.5.2000, Art. 229 § 7"},
      {"arising 31.12.2001: no business rate",
       Kind::kDefault,
       {2001, 12, 31},
       {2002, 2, 1},
       true,
       kNone,
       {2003, 1, 1},
       697,
       "§ 288 Abs. 1 S. 1"},
      {"arising 1.1.2002, business: 8 points",
       Kind::kDefault,
       {2002, 1, 1},
       {2002, 2, 1},
       true,
       kNone,
       {2002, 7, 1},
       1047,
       "§ 288 Abs. 2 BGB i. d. F. bis 28.7.2014"},
      {"a consumer creditor: 5 points",
       Kind::kDefault,
       {2002, 1, 1},
       {2002, 2, 1},
       true,
       Consumer::kCreditor,
       {2002, 7, 1},
       747,
       "§ 288 Abs. 1 S. 2"},
      {"no Entgeltforderung: 5 points",
       Kind::kDefault,
       {2002, 1, 1},
       {2002, 2, 1},
       false,
       kNone,
       {2002, 7, 1},
       747,
       "§ 288 Abs. 1 S. 2"},
      {"arising 28.7.2014: still 8 points",
       Kind::kDefault,
       {2014, 7, 28},
       {2014, 8, 1},
       true,
       kNone,
       {2016, 7, 1},
       712,
       "§ 288 Abs. 2 BGB i. d. F. bis 28.7.2014"},
      {"arising 29.7.2014: 9 points",
       Kind::kDefault,
       {2014, 7, 29},
       {2014, 8, 1},
       true,
       kNone,
       {2016, 7, 1},
       812,
       "§ 288 Abs. 2 BGB"},
      {"negative base rate lowers it, no floor",
       Kind::kDefault,
       {2014, 7, 29},
       {2014, 8, 1},
       true,
       Consumer::kDebtor,
       {2016, 7, 1},
       412,
       "§ 288 Abs. 1 S. 2"},
      {"§ 291 takes the rates of § 288",
       Kind::kLitigation,
       {2019, 1, 1},
       {2019, 2, 1},
       true,
       kNone,
       {2023, 7, 1},
       1212,
       "§ 291 S. 2 BGB mit § 288 Abs. 2 BGB"},
      {"§ 291, claim due before 1.5.2000",
       Kind::kLitigation,
       {1998, 1, 1},
       {1998, 2, 1},
       false,
       kNone,
       {2005, 1, 1},
       400,
       "§ 291 S. 2 BGB mit § 288 Abs. 1 BGB a. F."},
      {"costs before 1.10.2001: 4 %",
       Kind::kFixedCosts,
       {2001, 9, 30},
       {2001, 9, 30},
       false,
       kNone,
       {2001, 9, 30},
       400,
       "§ 104 Abs. 1 S. 2 ZPO a. F."},
      {"costs applied for on 1.10.2001: DÜG + 5",
       Kind::kFixedCosts,
       {2001, 10, 1},
       {2001, 10, 1},
       false,
       kNone,
       {2001, 10, 1},
       862,
       "§ 104 Abs. 1 S. 2 ZPO"},
      {"costs in 2002: § 247 + 5",
       Kind::kFixedCosts,
       {2001, 10, 1},
       {2001, 10, 1},
       false,
       kNone,
       {2002, 1, 1},
       757,
       "§ 104 Abs. 1 S. 2 ZPO"},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The claim runs from its due day to the day asked about, so that day always lies inside it.
    Claim claim = StatutoryClaim(c.kind, c.arose, c.due, c.due, c.day);
    claim.entgelt = c.entgelt;
    claim.consumer = c.consumer;
    // Asks for the rate of the single day directly, without the splitting and summing that Compute
    // does.
    const interest::RateOnDay rate = interest::RateOn(claim, c.day);
    ASSERT_FALSE(rate.fault) << rate.fault->message;
    EXPECT_EQ(rate.hundredths, c.rate);
    // Compares the beginning only: the basis may go on after the provision named in the row.
    EXPECT_THAT(rate.basis, StartsWith(c.basis));
  }
}

// The change of 1.10.2001 for costs applied for before it is disputed: each reading by name,
// and no result until one is chosen.
TEST(InterestTest, CostsBeforeOctober2001NeedAReading) {
  // For costs, the day the claim arose stands for the day they were applied for: here 1.6.2001,
  // with a span that crosses the change of 1.10.2001.
  Claim claim =
      StatutoryClaim(Kind::kFixedCosts, {2001, 6, 1}, {2001, 6, 1}, {2001, 6, 1}, {2001, 12, 31});
  // The reading is still at its default, which chooses neither side, so Compute gives a fault
  // instead of picking one.
  const Result unset = Compute(claim);
  ASSERT_TRUE(unset.fault);
  EXPECT_THAT(unset.fault->message, HasSubstr("streitig"));

  claim.reading = CostsReading::kByApplicationDay;
  const Result kept = Compute(claim);
  ASSERT_FALSE(kept.fault) << Message(kept);
  ASSERT_EQ(kept.periods.size(), 2u) << "the line that keeps 4 % by the reading is its own";
  EXPECT_EQ(kept.periods[1].from, (Date{2001, 10, 1}));
  // The rate stays at 400 across the change. The split is there because the basis of the second
  // line names the reading.
  EXPECT_EQ(kept.periods[1].rate, 400);
  EXPECT_THAT(kept.periods[1].basis, HasSubstr("Antrag vor dem 1.10.2001"));
  EXPECT_THAT(kept.notes, testing::Contains(HasSubstr("KG, 21.5.2002, 1 W 114/02")));

  // The day of the interest decides now: 4 % through 30.9.2001, then 362 + 500 = 862.
  claim.reading = CostsReading::kByInterestDay;
  const Result changed = Compute(claim);
  ASSERT_FALSE(changed.fault) << Message(changed);
  ASSERT_EQ(changed.periods.size(), 2u);
  EXPECT_EQ(changed.periods[0].to, (Date{2001, 9, 30}));
  EXPECT_EQ(changed.periods[1].rate, 862);
  EXPECT_THAT(changed.notes, testing::Contains(HasSubstr("OLG München, 24.1.2002, 11 W 633/02")));

  // Applied for on the day of the change, both readings agree: none is asked for.
  Claim later =
      StatutoryClaim(Kind::kFixedCosts, {2001, 10, 1}, {2001, 10, 1}, {2001, 10, 1}, {2002, 3, 1});
  EXPECT_FALSE(Compute(later).fault);
}

// A period of base rate plus points from 1.1.2002 to the end of the table has one line for every
// row of § 247, beginning on its day and ending the day before the next, at its rate.
TEST(InterestTest, EveryBgbRowIsOneLineOfItsOwnDays) {
  // The 500 is set as a contract rate and becomes five points over the base rate once the kind is
  // changed on the next line.
  Claim claim = ContractClaim(100'000, 500, {2002, 1, 1}, {2026, 6, 30});
  claim.kind = Kind::kBasePlusPoints;
  const Result result = Compute(claim);
  ASSERT_FALSE(result.fault) << Message(result);
  const auto rows = interest::BaseRateRows(interest::BaseRateLaw::kBgb247);
  // The count holds under act/act too, because the turn of a year falls on a row's first day and
  // adds no line. The claim's last day is the last one the table covers; when a row is added to
  // the table, that day has to move with it here and below.
  ASSERT_EQ(result.periods.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(money::FormatIsoDate(rows[i].from));
    const interest::Period& period = result.periods[i];
    EXPECT_EQ(period.from, rows[i].from);
    EXPECT_EQ(period.to,
              i + 1 < rows.size() ? money::DayBefore(rows[i + 1].from) : (Date{2026, 6, 30}));
    // Rows may lack a value, as two of the DÜG do; the § 247 rows are dereferenced here and must
    // have one.
    EXPECT_EQ(period.rate, *rows[i].hundredths + 500);
    // Line and row begin together here; for a line that starts inside a rate's term, baseFrom is
    // the earlier day.
    EXPECT_EQ(period.baseFrom, rows[i].from);
  }
  EXPECT_THAT(result.notes, testing::Contains(HasSubstr("Prozentpunkte über dem jeweiligen")));
  EXPECT_THAT(result.notes, testing::Contains(HasSubstr("ab 01.07.2024 ist aus der Änderung")));
}

// The DÜG years: a line from each change day the table has a row for (the two without a value
// entered), and under act/act from each 1 January besides; under act/365 the year is no split.
TEST(InterestTest, DuegRowsAndYearsSplitThePeriods) {
  Claim claim = ContractClaim(100'000, 500, {1999, 1, 1}, {2001, 12, 31});
  claim.kind = Kind::kBasePlusPoints;
  // 1,95 % for both days the table has no value for; without them Compute would refuse the claim.
  // The two rates are equal and still make two lines, as a change day splits even when the rate
  // stays the same.
  claim.entered = {{{1999, 5, 1}, 195}, {{1999, 9, 1}, 195}};
  // 1.1.2001 is the one day in this list that is a mere turn of the year. 1.1.2000 is a change day
  // of the table as well.
  const Date actual[] = {{1999, 1, 1}, {1999, 5, 1}, {1999, 9, 1}, {2000, 1, 1},
                         {2000, 5, 1}, {2000, 9, 1}, {2001, 1, 1}, {2001, 9, 1}};
  const Result result = Compute(claim);
  ASSERT_FALSE(result.fault) << Message(result);
  ASSERT_EQ(result.periods.size(), std::size(actual));
  for (std::size_t i = 0; i < std::size(actual); ++i) {
    EXPECT_EQ(result.periods[i].from, actual[i]) << i;
    EXPECT_EQ(result.periods[i].baseLaw, interest::BaseRateLaw::kDueg);
  }
  // The line from 1.1.2001 still uses the rate that began on 1.9.2000, and says so.
  EXPECT_EQ(result.periods[6].baseFrom, (Date{2000, 9, 1}));
  claim.dayCount = DayCount::kActual365;
  // One line less: without the split by years 1.1.2001 falls away, while 1.1.2000 stays because of
  // its rate.
  EXPECT_EQ(Compute(claim).periods.size(), std::size(actual) - 1);
}

// Rates as published, at the start and the end of their half-year.
TEST(InterestTest, BaseRatesAsPublished) {
  struct Published {
    Date day;
    int rate;
  };
  // Days in pairs around a change show that a new rate starts on its very day: 30.4.2000 still has
  // 2,68 %, 1.5.2000 has 3,42 %.
  const Published published[] = {
      {{1999, 1, 1}, 250},   {{2000, 1, 1}, 268},  {{2000, 4, 30}, 268},  {{2000, 5, 1}, 342},
      {{2000, 9, 1}, 426},   {{2001, 9, 1}, 362},  {{2001, 12, 31}, 362}, {{2002, 1, 1}, 257},
      {{2002, 12, 31}, 247}, {{2003, 1, 1}, 197},  {{2007, 1, 1}, 270},   {{2008, 1, 1}, 332},
      {{2011, 7, 1}, 37},    {{2013, 1, 1}, -13},  {{2016, 6, 30}, -83},  {{2016, 7, 1}, -88},
      {{2022, 12, 31}, -88}, {{2023, 1, 1}, 162},  {{2023, 7, 1}, 312},   {{2024, 1, 1}, 362},
      {{2025, 7, 1}, 127},   {{2026, 6, 30}, 127},
  };
  for (const Published& p : published) {
    SCOPED_TRACE(money::FormatIsoDate(p.day));
    // With an empty list of entered rates, so the values can come from the built-in table alone.
    const interest::BaseRateOnDay on = interest::BaseRateOn(p.day, {});
    ASSERT_TRUE(on.known);
    EXPECT_EQ(on.hundredths, p.rate);
    EXPECT_FALSE(on.entered);
  }
}

// Past the last rate known, and in the DÜG months no source gave, nothing is computed until the
// rate of that half-year is entered; then it is used and marked as the user's.
TEST(InterestTest, UnknownBaseRateIsRefusedUntilEntered) {
  struct Gap {
    Date from;
    Date to;
    Date missing;
  };
  // In the first two rows only the last day lies in the gap: one day without a known rate is
  // enough to refuse the whole claim. The third is a span of a single day.
  const Gap gaps[] = {
      {{2026, 1, 1}, {2026, 7, 1}, {2026, 7, 1}},
      {{1999, 4, 1}, {1999, 5, 1}, {1999, 5, 1}},
      {{1999, 9, 1}, {1999, 9, 1}, {1999, 9, 1}},
  };
  for (const Gap& gap : gaps) {
    SCOPED_TRACE(money::FormatIsoDate(gap.missing));
    Claim claim = ContractClaim(100'000, 500, gap.from, gap.to);
    claim.kind = Kind::kBasePlusPoints;
    const Result refused = Compute(claim);
    ASSERT_TRUE(refused.fault);
    // The fault carries the first day of the missing rate as a value, not just in its text, and it
    // is this day that the entered rate below is given for.
    EXPECT_EQ(refused.fault->missingRate, gap.missing);
    EXPECT_THAT(refused.fault->message, HasSubstr("nicht hinterlegt"));
    // No partial result: the days before the gap could be computed but are not returned.
    EXPECT_TRUE(refused.periods.empty());

    claim.entered = {{gap.missing, 102}};
    const Result computed = Compute(claim);
    ASSERT_FALSE(computed.fault) << Message(computed);
    // The last line is the one in the gap. Its rate is the entered 102 plus 500 points.
    EXPECT_TRUE(computed.periods.back().enteredRate);
    EXPECT_EQ(computed.periods.back().rate, 602);
    EXPECT_THAT(computed.notes, testing::Contains(HasSubstr("vom Benutzer eingegeben")));
  }
  // The rate of the next half-year is needed again, and an entered rate holds only its own.
  Claim claim = ContractClaim(100'000, 500, {2026, 7, 1}, {2027, 1, 1});
  claim.kind = Kind::kBasePlusPoints;
  claim.entered = {{{2026, 7, 1}, 102}};
  // The rate entered for 1.7.2026 ends with that half-year, so the single day 1.1.2027 makes the
  // claim fail.
  const Result next = Compute(claim);
  ASSERT_TRUE(next.fault);
  EXPECT_EQ(next.fault->missingRate, (Date{2027, 1, 1}));
  // The day after the end has no known rate: no interest per day, and a note says why.
  claim.to = {2026, 12, 31};
  // Ending one day earlier, the claim needs no further rate and is computed. What is missing is
  // the interest per day, which would start on 1.1.2027.
  const Result toEnd = Compute(claim);
  ASSERT_FALSE(toEnd.fault) << Message(toEnd);
  EXPECT_FALSE(toEnd.perDiem);
  EXPECT_THAT(toEnd.notes, testing::Contains(HasSubstr("Kein Tageszins ab dem 01.01.2027")));
}

TEST(InterestTest, EnteredRatesOnlyForGaps) {
  // In turn: a half-year whose rate is known, a day that starts no half-year, a DÜG day with a
  // known rate, a day before there was a base rate, and another known DÜG change day.
  const Date refused[] = {{2026, 1, 1}, {2026, 8, 1}, {1999, 1, 1}, {1998, 1, 1}, {2000, 5, 1}};
  for (const Date day : refused) {
    SCOPED_TRACE(money::FormatIsoDate(day));
    // A contract rate needs no base rate at all. The fault still comes, so entered rates are
    // checked whether or not they are used.
    Claim claim = ContractClaim(100'000, 500, {2026, 1, 1}, {2026, 1, 2});
    claim.entered = {{day, 100}};
    const Result result = Compute(claim);
    ASSERT_TRUE(result.fault);
    EXPECT_THAT(result.fault->message, HasSubstr("kann kein Basiszinssatz eingegeben werden"));
  }
  // A later half-year may be entered although the ones before it are still unknown.
  EXPECT_TRUE(interest::MayEnterRateFor({2030, 7, 1}));
}

// Before 1999 the base rate was the discount rate, which Tarifex does not hold.
TEST(InterestTest, BaseRateBefore1999IsRefused) {
  // One day before 1.1.1999 is enough for the refusal; the rest of the span has a known rate.
  Claim claim = ContractClaim(100'000, 500, {1998, 12, 31}, {1999, 1, 31});
  claim.kind = Kind::kBasePlusPoints;
  const Result result = Compute(claim);
  ASSERT_TRUE(result.fault);
  EXPECT_THAT(result.fault->message, HasSubstr("Diskontsatz"));
}

// An obligation of 2001 in default across 1.1.2002 changes from DÜG to § 247 on that day, and
// each year stands on a line of its own where every day counts in its year.
TEST(InterestTest, SplitAtTheChangeOfLawAndOfTheYear) {
  // Arisen and due under the DÜG, in default beyond 1.1.2002, when the § 247 rate of 2,57 % takes
  // the place of 3,62 %.
  Claim claim =
      StatutoryClaim(Kind::kDefault, {2001, 3, 1}, {2001, 10, 15}, {2001, 10, 15}, {2002, 2, 10});
  const Result result = Compute(claim);
  ASSERT_FALSE(result.fault) << Message(result);
  // The change of law and the turn of the year fall on the same day and make one split, not two.
  ASSERT_EQ(result.periods.size(), 2u);
  EXPECT_EQ(result.periods[0].to, (Date{2001, 12, 31}));
  EXPECT_EQ(result.periods[0].baseLaw, interest::BaseRateLaw::kDueg);
  EXPECT_EQ(result.periods[1].baseLaw, interest::BaseRateLaw::kBgb247);
  EXPECT_EQ(result.periods[1].rate, 757);
  EXPECT_EQ(interest::RateText(result.periods[1], ','),
            "Basiszinssatz 2,57 % (§ 247 BGB ab 01.01.2002) + 5 Prozentpunkte = 7,57 %");

  // A fixed rate with nothing to split but the years: 2000 has 366 days and 2001 has 365, so
  // act/act needs two lines.
  Claim fixed = ContractClaim(100'000, 400, {2000, 1, 1}, {2001, 12, 31});
  EXPECT_EQ(Compute(fixed).periods.size(), 2u);
  fixed.dayCount = DayCount::kThirty360;
  const Result thirty = Compute(fixed);
  ASSERT_EQ(thirty.periods.size(), 1u);
  // Two years of 360 days. 4 % of 1 000,00 for both is 80,00.
  EXPECT_EQ(thirty.periods[0].days, 720);
  EXPECT_EQ(thirty.interest, 8'000);
}

TEST(InterestTest, ThirtyThreeSixtyCountsMonthsAsThirtyDays) {
  struct Span {
    Date from, to;
    int days;
  };
  // The last day counts, so 1 to 28 or 29 February and 1 to 31 January are whole months of 30
  // days, and 15 January to 14 February is one month as well. A claim for 31 January alone still
  // has one day, not none.
  const Span spans[] = {
      {{2024, 2, 1}, {2024, 2, 29}, 30}, {{2023, 2, 1}, {2023, 2, 28}, 30},
      {{2023, 1, 1}, {2023, 1, 31}, 30}, {{2023, 1, 15}, {2023, 2, 14}, 30},
      {{2023, 1, 31}, {2023, 1, 31}, 1}, {{2023, 1, 1}, {2023, 12, 31}, 360},
  };
  for (const Span& s : spans) {
    SCOPED_TRACE(money::FormatIsoDate(s.from) + " " + money::FormatIsoDate(s.to));
    Claim claim = ContractClaim(36'000, 1000, s.from, s.to);
    claim.dayCount = DayCount::kThirty360;
    const Result result = Compute(claim);
    ASSERT_FALSE(result.fault) << Message(result);
    // Summed over the lines, so the check does not depend on how many lines a span gives.
    int days = 0;
    for (const interest::Period& p : result.periods) days += p.days;
    EXPECT_EQ(days, s.days);
    EXPECT_EQ(result.interest, 10 * s.days);  // 10 % of 360,00 a year: 10 cents a day
  }
}

// One payment and where its cents go. The three parts and the surplus add up to what was paid.
struct PaymentCase {
  const char* what;
  PaymentOrder order;
  std::int64_t paid;
  std::int64_t toCosts, toInterest, toPrincipal, surplus;
};

// 10 % on 3 650,00 EUR in 2023 is 1,00 EUR a day; with costs of 5,00 EUR, a payment on the
// tenth day meets 10,00 EUR of interest.
TEST(InterestTest, PaymentsSettleInTheOrderOfTheLaw) {
  constexpr auto k367 = PaymentOrder::kCostsInterestPrincipal;
  constexpr auto k497 = PaymentOrder::kCostsPrincipalInterest;
  // With 5,00 of costs and 10,00 of interest due, 12,00 splits by the order. Under § 367 costs
  // take 5,00 and interest the other 7,00. Under § 497 the 7,00 goes to the principal and the
  // interest stays open. In both orders interest and principal are met in full before a surplus is
  // left: 4 000,00 - 5,00 - 10,00 - 3 650,00 = 335,00.
  const PaymentCase cases[] = {
      {"less than the costs", k367, 300, 300, 0, 0, 0},
      {"costs, then part of the interest", k367, 1'200, 500, 700, 0, 0},
      {"costs, interest, then principal", k367, 11'500, 500, 1'000, 10'000, 0},
      {"more than everything", k367, 400'000, 500, 1'000, 365'000, 33'500},
      {"consumer loan: principal before interest", k497, 1'200, 500, 0, 700, 0},
      {"consumer loan: interest last", k497, 370'000, 500, 1'000, 365'000, 3'500},
  };
  for (const PaymentCase& c : cases) {
    SCOPED_TRACE(c.what);
    Claim claim = ContractClaim(365'000, 1000, {2023, 1, 1}, {2023, 1, 20});
    claim.costs = 500;
    claim.order = c.order;
    // The tenth day itself still bears interest, so ten days at 1,00 are due when the payment is
    // applied.
    claim.payments = {{{2023, 1, 10}, c.paid}};
    const Result result = Compute(claim);
    ASSERT_FALSE(result.fault) << Message(result);
    ASSERT_EQ(result.payments.size(), 1u);
    const interest::PaymentLine& line = result.payments[0];
    EXPECT_EQ(line.toCosts, c.toCosts);
    EXPECT_EQ(line.toInterest, c.toInterest);
    EXPECT_EQ(line.toPrincipal, c.toPrincipal);
    EXPECT_EQ(line.surplus, c.surplus);
    EXPECT_EQ(result.principalOpen, 365'000 - c.toPrincipal);
    EXPECT_EQ(result.interestPaid, c.toInterest);
    // No interest on interest: the principal after the payment is the old one less what was paid
    // on it, whatever interest stays open.
    ASSERT_EQ(result.periods.size(), 2u);
    // Interest on the reduced principal starts the day after the payment. This second line is
    // there even when the payment met the whole principal; it then stands at 0.
    EXPECT_EQ(result.periods[1].from, (Date{2023, 1, 11}));
    EXPECT_EQ(result.periods[1].principal, 365'000 - c.toPrincipal);
  }
}

TEST(InterestTest, PaymentDayWithOrWithoutInterest) {
  Claim claim = ContractClaim(365'000, 1000, {2023, 1, 1}, {2023, 1, 20});
  // 110,00 EUR: 10,00 meets the interest of ten days and 100,00 reduces the principal to 3 550,00.
  claim.payments = {{{2023, 1, 10}, 11'000}};
  const Result counted = Compute(claim);
  ASSERT_FALSE(counted.fault) << Message(counted);
  // 10,00 for ten days, then 3 550,00 for ten days: 9,7260...
  EXPECT_EQ(counted.interest, 1'000 + 973);
  // What stays open is the interest of the second line: 19,73 in all, less the 10,00 paid.
  EXPECT_EQ(counted.InterestOpen(), 973);

  // Now the day of the payment no longer bears interest on the part paid. 9,00 is due for nine
  // days, and 101,00 goes to the principal.
  claim.paymentDayBearsInterest = false;
  const Result notCounted = Compute(claim);
  ASSERT_FALSE(notCounted.fault) << Message(notCounted);
  // 9,00 for nine days, then 3 549,00 for eleven days: 10,6956...
  EXPECT_EQ(notCounted.payments[0].toInterest, 900);
  EXPECT_EQ(notCounted.interest, 900 + 1'070);
  // The second line begins on the day of the payment itself, so that no day is lost or counted
  // twice.
  EXPECT_EQ(notCounted.periods[1].from, (Date{2023, 1, 10}));
  EXPECT_THAT(notCounted.notes, testing::Contains(HasSubstr("trägt keine Zinsen mehr")));
}

// Payments given out of order are applied by their days.
TEST(InterestTest, PaymentsInAnyOrder) {
  Claim claim = ContractClaim(365'000, 1000, {2023, 1, 1}, {2023, 12, 31});
  // The order matters for the split: applied as listed, the payment of July would meet the
  // interest before that of March.
  claim.payments = {{{2023, 7, 1}, 100'000}, {{2023, 3, 1}, 100'000}};
  const Result result = Compute(claim);
  ASSERT_FALSE(result.fault) << Message(result);
  ASSERT_EQ(result.payments.size(), 2u);
  EXPECT_EQ(result.payments[0].payment.day, (Date{2023, 3, 1}));
  // 31 + 28 + 1 days up to and including 1 March.
  EXPECT_EQ(result.payments[0].toInterest, 6'000);  // 60 days at 1,00
  // The two payment days cut the year into three lines; it is a single calendar year, so there is
  // no other split.
  EXPECT_EQ(result.periods.size(), 3u);
}

TEST(InterestTest, LumpSumOfParagraph288Section5) {
  struct LumpCase {
    const char* what;
    Kind kind;
    Date arose;
    bool entgelt;
    Consumer consumer;
    bool lumpSum;
  };
  // A row that gets no lump sum fails one condition: the claim must be for default, an
  // Entgeltforderung, arisen after 28.7.2014, and the debtor no consumer. A consumer as creditor
  // does not stand in the way, although such a creditor gets five points and not the business
  // rate.
  const LumpCase cases[] = {
      {"business claim after 28.7.2014",
       Kind::kDefault,
       {2014, 7, 29},
       true,
       Consumer::kNone,
       true},
      {"the creditor a consumer", Kind::kDefault, {2020, 1, 1}, true, Consumer::kCreditor, true},
      {"the debtor a consumer", Kind::kDefault, {2020, 1, 1}, true, Consumer::kDebtor, false},
      {"arising on 28.7.2014", Kind::kDefault, {2014, 7, 28}, true, Consumer::kNone, false},
      {"no Entgeltforderung", Kind::kDefault, {2020, 1, 1}, false, Consumer::kNone, false},
      {"Prozesszinsen only", Kind::kLitigation, {2020, 1, 1}, true, Consumer::kNone, false},
  };
  for (const LumpCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Due day and span are the same for the rows, so the day the claim arose decides, not the day
    // of default.
    Claim claim = StatutoryClaim(c.kind, c.arose, {2020, 2, 1}, {2020, 2, 1}, {2020, 3, 1});
    claim.entgelt = c.entgelt;
    claim.consumer = c.consumer;
    const Result result = Compute(claim);
    ASSERT_FALSE(result.fault) << Message(result);
    // No lump sum is an empty optional, not 0. The lump sum is 40,00 EUR.
    EXPECT_EQ(result.lumpSum, c.lumpSum ? std::optional<std::int64_t>(4'000) : std::nullopt);
  }
}

// Thirty years of a principal near the limit: each period's product needs more than 64 bits,
// and the sum is exact to the last cent.
TEST(InterestTest, ThirtyYearsOfALargePrincipalStayExact) {
  const Claim claim = ContractClaim(2'345'678'901'234'567, 9'999, {1995, 3, 15}, {2025, 3, 14});
  const Result result = Compute(claim);
  ASSERT_FALSE(result.fault) << Message(result);
  // The calendar years 1995 to 2025, with the first and the last in part.
  EXPECT_EQ(result.periods.size(), 31u);
  // The 292 days of 1995 and the 73 of 2025 make one year of 365, so the span is exactly 30 years:
  // the principal times 0,9999 times 30 is 70 363 330 000 333 306,299 cents. Rounding line by line
  // or using floating point could miss the last digits.
  EXPECT_EQ(result.interest, 70'363'330'000'333'306);

  // The principal is one cent short of 10^15 EUR, and 100 % for two years would bring almost twice
  // that in interest. Compute has to give a fault here, not an overflowed sum.
  const Result tooLarge =
      Compute(ContractClaim(99'999'999'999'999'999, 10'000, {2000, 1, 1}, {2001, 12, 31}));
  ASSERT_TRUE(tooLarge.fault);
  EXPECT_THAT(tooLarge.fault->message, HasSubstr("10^15"));
}

TEST(InterestTest, FaultyClaimsAreRefusedInGerman) {
  struct Bad {
    const char* what;
    Claim claim;
    const char* message;
  };
  // These claims are made to break one rule, so that the message found belongs to it.
  Claim backwards = ContractClaim(100, 400, {2020, 2, 1}, {2020, 1, 1});
  Claim early =
      StatutoryClaim(Kind::kDefault, {2020, 1, 1}, {2020, 2, 1}, {2020, 1, 15}, {2020, 3, 1});
  // The first day of interest is set to the day the claim arose, after the due day. Otherwise the
  // check on the first day could answer first.
  Claim dueFirst =
      StatutoryClaim(Kind::kDefault, {2020, 3, 1}, {2020, 2, 1}, {2020, 3, 1}, {2020, 4, 1});
  Claim outside = ContractClaim(100, 400, {2020, 1, 1}, {2020, 2, 1});
  // One day after the end of the claim.
  outside.payments = {{{2020, 2, 2}, 100}};
  Claim zero = ContractClaim(100, 400, {2020, 1, 1}, {2020, 2, 1});
  zero.payments = {{{2020, 1, 2}, 0}};
  // 100,01 %, the smallest step above the limit.
  Claim rate = ContractClaim(100, 10'001, {2020, 1, 1}, {2020, 2, 1});
  Claim twice = ContractClaim(100, 400, {2020, 1, 1}, {2020, 2, 1});
  // 1.7.2026 is a day a rate may be entered for, so it is the repetition that is refused, even
  // though this contract rate needs no base rate.
  twice.entered = {{{2026, 7, 1}, 1}, {{2026, 7, 1}, 2}};
  const Bad bad[] = {
      {"end before start", backwards, "Der letzte Zinstag liegt vor dem ersten"},
      {"interest before due", early, "Der erste Zinstag liegt vor der Fälligkeit"},
      {"due before it arose", dueFirst, "vor dem Tag fällig, an dem sie entsteht"},
      {"payment outside", outside, "Die Zahlung vom 02.02.2020 liegt nicht zwischen"},
      {"payment of nothing", zero, "muss größer als 0"},
      {"rate above 100 %", rate, "zwischen 0 und 100 %"},
      {"a rate entered twice", twice, "zweimal eingegeben"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    const Result result = Compute(b.claim);
    ASSERT_TRUE(result.fault);
    // A part of the message is enough here, as the full text may also name days or amounts.
    EXPECT_THAT(result.fault->message, HasSubstr(b.message));
  }
}

TEST(InterestTest, FormatsOfRatesAndAmounts) {
  EXPECT_EQ(interest::FormatRate(-88, ','), "-0,88");
  // Points drop zeros at the end, 500 to 5 and 250 to 2.5, while FormatRate above writes two
  // decimals.
  EXPECT_EQ(interest::FormatPoints(500, ','), "5");
  EXPECT_EQ(interest::FormatPoints(250, '.'), "2.5");
  EXPECT_EQ(interest::FormatPoints(-13, ','), "-0,13");
  // An exact amount counts in units of which kDenominator make one cent. This is minus half a
  // cent, which rounds away from zero to -0,01.
  EXPECT_EQ(interest::FormatExact({-interest::kDenominator / 2}, 2, ',', false), "-0,01");
  // A third of a cent rounds to zero, and the minus sign has to go with it.
  EXPECT_EQ(interest::FormatExact({-interest::kDenominator / 3}, 2, ',', false), "0,00");
  EXPECT_EQ(interest::FormatExact({interest::kDenominator * 123'456'789}, 4, ',', true),
            "1.234.567,8900");
  // Half a cent rounds away from zero on both sides, so a claim and its negative round to the same
  // figure; one unit less than half gives 0.
  EXPECT_EQ(interest::RoundToCents({interest::kDenominator / 2}), 1);
  EXPECT_EQ(interest::RoundToCents({-interest::kDenominator / 2}), -1);
  EXPECT_EQ(interest::RoundToCents({interest::kDenominator / 2 - 1}), 0);
}

// Rates and points as typed, in hundredths; more decimals than the core holds are no rate.
TEST(InterestTest, ParseHundredths) {
  struct Row {
    const char* text;
    char separator;
    std::optional<int> hundredths;
  };
  // The whole text has to be a number with the given separator: the other separator, blanks, a
  // plus sign and a missing digit on either side are refused. At most two decimals are taken, so
  // 5,125 is refused and not rounded. Four digits before the separator are the limit here. That is
  // wider than the 100 % that Compute allows for a contract rate, so a parsed number is not yet a
  // valid rate.
  const Row rows[] = {
      {"5", ',', 500},
      {"2,5", ',', 250},
      {"-0,88", ',', -88},
      {"2.5", '.', 250},
      {"9999,99", ',', 999999},
      {"2.5", ',', std::nullopt},
      {"5,125", ',', std::nullopt},
      {"5,", ',', std::nullopt},
      {",5", ',', std::nullopt},
      {"", ',', std::nullopt},
      {"-", ',', std::nullopt},
      {"10000", ',', std::nullopt},
      {"5 ", ',', std::nullopt},
      {"+5", ',', std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Compares optionals, so a refused text differs from a parsed 0.
    EXPECT_EQ(interest::ParseHundredths(row.text, row.separator), row.hundredths);
  }
}

}  // namespace
