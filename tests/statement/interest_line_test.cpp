// An interest line: its claim worked out by the interest core, under the statement's head.

#include "statement/interest_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "statement/bill.h"
#include "statement/statement_file.h"
#include "statement/totals.h"
#include "test_statement.h"

namespace {

using interest::Kind;
using statement::InterestLine;
using statement::Line;
using statement::Statement;
using statement_test::Dated;

// The euro statements below carry this date, which lies after the 31.12.2025 that ends the
// hand-worked claims. The DM case in the fault table needs a date of its own.
constexpr money::Date kBillDay{2026, 1, 15};

// Reads a line's amount in minor units. A missing amount is recorded as a failure with the line's
// own fault text, and -1 is returned so that the test goes on without dereferencing an empty
// value. ASSERT_TRUE could not stand here, since it returns without a value and so needs a void
// function. The DM case below uses it too, where the result is in Pfennig.
std::int64_t Cents(const statement::LineTotal& total) {
  EXPECT_TRUE(total.amount) << total.fault;
  return total.amount ? total.amount->Minor() : -1;
}

// 1.000 EUR from 1.2. to 31.12.2025 at 5 points: 150 days at 2,27 + 5 = 7,27 % (29,8767) and
// 184 days at 1,27 + 5 = 6,27 % (31,6077), each of 365, summed unrounded: 61,4844 -> 61,48.
TEST(InterestLineTest, HandWorkedLineWithItsPeriodsAndText) {
  const Statement s = Dated(kBillDay, {InterestLine("1000", {2025, 2, 1}, {2025, 12, 31})});
  const statement::Totals totals = statement::ComputeTotals(s);
  EXPECT_EQ(Cents(totals.lines[0]), 6148);
  // The periods are reached through this value on the next line, so the test must stop here if the
  // line carries no interest detail.
  ASSERT_TRUE(totals.lines[0].interest);
  const auto& periods = totals.lines[0].interest->periods;
  ASSERT_EQ(periods.size(), 2u);
  // Both the first and the last day count: 28 + 31 + 30 + 31 + 30 days from 1 February to 30 June
  // make 150.
  EXPECT_EQ(periods[0].days, 150);
  // Rates are whole hundredths of a percent: 2,27 % + 5 points = 7,27 % is 727.
  EXPECT_EQ(periods[0].rate, 727);
  // The claim is split where the base rate changes, so the second period starts on 1 July, the day
  // after the first one ends.
  EXPECT_EQ(periods[1].from, (money::Date{2025, 7, 1}));
  EXPECT_EQ(periods[1].days, 184);
  EXPECT_EQ(periods[1].rate, 627);
  // No tax on it, and the bill describes the claim.
  EXPECT_EQ(totals.taxable->Minor(), 0);
  // With nothing taxable the gross is the interest alone, 61,48 EUR.
  EXPECT_EQ(totals.gross->Minor(), 6148);
  const statement::Bill bill = statement::MakeBill(s, totals);
  EXPECT_EQ(bill.rows[0].text,
            "Zinsen 5 Prozentpunkte über dem Basiszinssatz aus 1.000,00 EUR vom 01.02.2025 bis "
            "31.12.2025");
  EXPECT_EQ(bill.rows[0].kindText, "Zinsen");
  EXPECT_EQ(bill.rows[0].interestPeriods.size(), 2u);
  EXPECT_FALSE(bill.rows[0].interestDayCount.empty());
  // The rate of 1.1.2025 is derived, not seen published: the bill says so once.
  int derived = 0;
  // The bill may carry other notes as well, so only interest notes with this opening are counted;
  // a count also catches a note given twice, which a plain search would miss.
  for (const statement::Note& note : bill.notes) {
    if (note.kind == statement::NoteKind::kInterest &&
        note.text.starts_with("Der Basiszinssatz ab 01.01.2025 ist aus der Änderung")) {
      ++derived;
    }
  }
  EXPECT_EQ(derived, 1);
  // The second argument is the decimal separator of the text. The period's own amount is shown
  // with four decimals, 1000 × 7,27 % × 150 / 365 = 29,8767, because rounding to cents happens
  // only on the sum.
  EXPECT_EQ(statement::InterestPeriodText(periods[0], ','),
            "01.02.2025 bis 30.06.2025, 150/365 Tage, Basiszinssatz 2,27 % (§ 247 BGB ab "
            "01.01.2025) + 5 Prozentpunkte = 7,27 % – § 288 Abs. 1 S. 2 BGB: 29,8767 EUR");
}

// Each kind by the rate it takes; amounts worked by hand over the same days as above.
TEST(InterestLineTest, KindsAndTheirRates) {
  struct Row {
    const char* what;
    Line line;
    std::int64_t cents;
    const char* text;
  };
  // The same claim as in the test above; only the two fields set next differ, and they raise the
  // points over the base rate from 5 to 9.
  Line business = InterestLine("1000", {2025, 2, 1}, {2025, 12, 31});
  business.entgelt = true;
  business.arose = money::Date{2024, 12, 1};
  // 150 × 11,27 % + 184 × 10,27 %, each / 365: 46,3151 + 51,7721.
  const Row rows[] = {
      {"payment for a service between businesses", business, 9809,
       "Zinsen 9 Prozentpunkte über dem Basiszinssatz aus 1.000,00 EUR vom 01.02.2025 bis "
       "31.12.2025"},
      // 365 days at 4 %.
      {"a fixed rate", InterestLine("1000", {2025, 1, 1}, {2025, 12, 31}, Kind::kContractRate, "4"),
       4000, "Zinsen 4 % aus 1.000,00 EUR vom 01.01.2025 bis 31.12.2025"},
      // 150 × 4,77 % + 184 × 3,77 %, each / 365: 19,6027 + 19,0049.
      {"points typed with a decimal",
       InterestLine("1000", {2025, 2, 1}, {2025, 12, 31}, Kind::kBasePlusPoints, "2,5"), 3861,
       "Zinsen 2,5 Prozentpunkte über dem Basiszinssatz aus 1.000,00 EUR vom 01.02.2025 bis "
       "31.12.2025"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Statement s = Dated(kBillDay, {row.line});
    const statement::Totals totals = statement::ComputeTotals(s);
    // The sums round once, at the end: 46,3151 + 51,7721 = 98,0872 gives 9809, and 19,6027 +
    // 19,0049 = 38,6076 gives 3861.
    EXPECT_EQ(Cents(totals.lines[0]), row.cents);
    EXPECT_EQ(statement::MakeBill(s, totals).rows[0].text, row.text);
  }
}

// A line that cannot be worked out is the line's fault with its reason; the others keep theirs.
TEST(InterestLineTest, FaultsOfTheLine) {
  struct Row {
    const char* what;
    Statement statement;
    // Only the beginning of the expected message; the full text may go on after it.
    std::string fault;
  };
  const Row rows[] = {
      {"a half-year whose base rate is not known",
       Dated(kBillDay, {InterestLine("1000", {2026, 1, 1}, {2026, 12, 31})}),
       "Der Basiszinssatz (§ 247 BGB) ab 01.07.2026 ist in Tarifex nicht hinterlegt"},
      {"a DM bill", Dated({2001, 6, 1}, {InterestLine("1000", {2001, 1, 1}, {2001, 5, 31})}),
       "Zinsen werden nur in Kostenrechnungen in Euro"},
      {"a principal that is no number",
       Dated(kBillDay, {InterestLine("tausend", {2025, 1, 1}, {2025, 2, 1})}),
       "'tausend' ist kein gültiger Gleitkommawert"},
      {"points with three decimals",
       Dated(kBillDay,
             {InterestLine("1000", {2025, 1, 1}, {2025, 2, 1}, Kind::kBasePlusPoints, "5,125")}),
       "'5,125' ist keine Zahl von Prozentpunkten mit höchstens zwei Nachkommastellen"},
      {"the last day before the first",
       Dated(kBillDay, {InterestLine("1000", {2025, 2, 1}, {2025, 1, 1})}),
       "Der letzte Zinstag liegt vor dem ersten"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The rows are const, so each round appends the sound expense line to a copy. It comes second,
    // which keeps the faulty interest line at index 0.
    Statement s = row.statement;
    s.lines.push_back(statement::AmountLine("Auslagen", "10"));
    const statement::Totals totals = statement::ComputeTotals(s);
    EXPECT_FALSE(totals.lines[0].amount);
    // Cuts the message to the expected length before comparing. A message shorter than that is
    // left whole and fails the comparison.
    EXPECT_EQ(totals.lines[0].fault.substr(0, row.fault.size()), row.fault)
        << totals.lines[0].fault;
    EXPECT_EQ(totals.faultyLines, 1);
    EXPECT_EQ(Cents(totals.lines[1]), 1000);
  }
}

// Three claims that lack one thing each: the principal, the last day, and the rate of a contract
// claim. They are reported as unfilled, with a count of their own.
TEST(InterestLineTest, UnfilledUntilItsClaimIsGiven) {
  Line noDays = InterestLine("1000", {2025, 1, 1}, {2025, 2, 1});
  // The helper takes both days, so the missing one has to be cleared afterwards.
  noDays.interestTo.reset();
  for (const Line& line : {InterestLine("", {2025, 1, 1}, {2025, 2, 1}), noDays,
                           InterestLine("1000", {2025, 1, 1}, {2025, 2, 1}, Kind::kContractRate)}) {
    const statement::Totals totals = statement::ComputeTotals(Dated(kBillDay, {line}));
    EXPECT_TRUE(totals.lines[0].unfilled);
    EXPECT_EQ(totals.unfilledLines, 1);
  }
}

// The lump sum of post and telecommunication counts the lawyer's fees only.
TEST(InterestLineTest, NotCountedForTheLumpSumNorTaxed) {
  Statement s = Dated(kBillDay, {statement::FeeLine(fees::Law::kRvg, "0,3", "500", "Gebühr"),
                                 statement::PostLumpSumLine()});
  const statement::Totals without = statement::ComputeTotals(s);
  // Appended at the end, so the fee and the lump sum keep indexes 0 and 1 in both totals and can
  // be compared directly.
  s.lines.push_back(InterestLine("1000", {2025, 2, 1}, {2025, 12, 31}));
  const statement::Totals with = statement::ComputeTotals(s);
  ASSERT_TRUE(without.lines[1].amount);
  EXPECT_LT(without.lines[1].amount->Minor(), 2000);  // below the cap, so interest would show
  EXPECT_EQ(Cents(with.lines[1]), without.lines[1].amount->Minor());
  EXPECT_EQ(with.taxable->Minor(), without.taxable->Minor());
  EXPECT_EQ(with.vat->Minor(), without.vat->Minor());
  // The claim is the one worked by hand in the first test, so the gross may grow by exactly its
  // 61,48 EUR.
  EXPECT_EQ(with.gross->Minor(), without.gross->Minor() + 6148);
}

TEST(InterestLineTest, FileRoundTripAndItsVersion) {
  // Principal and points with decimals, and the two optional fields set below, make the comparison
  // after reading cover more than default values.
  Line line = InterestLine("1000,50", {2025, 2, 1}, {2025, 12, 31}, Kind::kBasePlusPoints, "2,5");
  line.arose = money::Date{2025, 1, 10};
  line.entgelt = true;
  const Statement s = Dated(kBillDay, {line});
  EXPECT_EQ(statement::FormatVersionFor(s), 5);
  const std::string bytes = statement::StatementToJson(s);
  // The names in the file are checked literally, since a round trip alone would also pass if
  // writer and reader shared a wrong name.
  EXPECT_NE(bytes.find("\"kind\": \"interest\""), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\"interestKind\": \"base-plus\""), std::string::npos) << bytes;
  const statement::ReadResult read = statement::StatementFromJson(bytes);
  ASSERT_TRUE(read.statement) << read.fault;
  EXPECT_EQ(*read.statement, s);
  EXPECT_FALSE(read.statement->lines[0].vat);

  // Puts one line's JSON under a valid head of the given version and returns the fault of reading
  // it, so each case differs only in its line and version.
  const auto refusal = [](std::string file, int version) {
    const std::string head =
        "{\"format\": \"tarifex-statement\", \"version\": " + std::to_string(version) +
        ", \"date\": \"2026-01-15\", \"separator\": \",\", \"lines\": [";
    return statement::StatementFromJson(head + file + "]}").fault;
  };
  // The version decides which kinds of line are known: under version 4 an interest line is
  // refused, and the list of known kinds does not name it.
  EXPECT_EQ(refusal(R"({"kind": "interest", "principal": "1", "from": "", "to": ""})", 4),
            "Zeile 1: unbekannte Zeilenart „interest“ (bekannt: fee, amount, "
            "post-lump-sum)");
  EXPECT_EQ(refusal(R"({"kind": "interest", "principal": "1", "interestKind": "zins"})", 5),
            "Zeile 1: unbekannte Zinsart „zins“ (bekannt: default, litigation, "
            "fixed-costs, contract, base-plus)");
  EXPECT_EQ(refusal(R"({"kind": "interest", "from": "2025-01-01"})", 5),
            "Zeile 1: das Feld „principal“ fehlt");
  // The day fields belong to interest lines; an amount line is refused with one even in version 5.
  EXPECT_EQ(refusal(R"({"kind": "amount", "amount": "1", "from": "2025-01-01"})", 5),
            "Zeile 1: unbekanntes Feld „from“");
}

TEST(InterestLineTest, SeparatorChangeKeepsPrincipalAndPoints) {
  const Statement s =
      Dated(kBillDay,
            {InterestLine("1000,50", {2025, 2, 1}, {2025, 12, 31}, Kind::kBasePlusPoints, "2,5")});
  const Statement point = statement::WithSeparator(s, '.');
  // An interest line keeps its principal in the amount field and its points in the rate field,
  // both as typed text, so both must be rewritten for the claim to stay the same.
  EXPECT_EQ(point.lines[0].amount, "1000.50");
  EXPECT_EQ(point.lines[0].rate, "2.5");
  EXPECT_EQ(Cents(statement::ComputeTotals(point).lines[0]),
            Cents(statement::ComputeTotals(s).lines[0]));
  // The statement still has the comma as its separator while its points are typed with a point.
  // Such a line would be read differently after the change, and it is reported by its index
  // counted from 0.
  Statement typedWithPoint = s;
  typedWithPoint.lines[0].rate = "2.5";
  EXPECT_EQ(statement::LinesReadOtherwise(typedWithPoint, '.'), std::vector<std::size_t>{0});
}

}  // namespace
