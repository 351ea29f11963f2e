#include "statement/totals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "convert/text_to_float.h"
#include "money/amount.h"
#include "money/rate.h"
#include "money/vat.h"
#include "test_statement.h"

namespace {

using money::Dm;
using statement::AmountLine;
using statement::ComputeTotals;
using statement::FeeLine;
using statement::LumpSumCap;
using statement::PostLumpSumLine;
using statement::Statement;
using statement::Totals;
using statement_test::Dated;

// What a statement comes to: the line amounts, taxable sum, rate, tax and gross sum in Pfennig,
// and the gross sum in euro cents.
struct Figures {
  std::vector<std::int64_t> linePfennig;
  std::int64_t taxable;
  int percent;
  std::int64_t vat;
  std::int64_t gross;
  std::int64_t eurCents;
};

struct Worked {
  const char* name;
  Statement statement;
  Figures figures;
};

// 1234.57 DM of outlays on `date`, taxed at its rate.
Worked Outlays(const char* name, money::Date date, int percent, std::int64_t vat,
               std::int64_t gross, std::int64_t eurCents) {
  Statement outlays = Dated(date, {AmountLine("Auslagen", "1234,57")});
  return {name, std::move(outlays), {{123457}, 123457, percent, vat, gross, eurCents}};
}

// Worked by hand from the full-fee tables:
//  BRAGO 8000 DM: 210 + 5 x 55 = 485 DM. GKG 8000 DM: 130 + 5 x 15 = 205 DM.
//  KostO 125000 DM: 260 + 2 x 30 = 320 DM (25000 DM above 100000 start two 20000 DM steps).
//  Lump sum: 15 % of 1455 DM = 218.25 DM, capped at 40 DM (30 DM in criminal matters).
//  EUR: gross / 1.95583, to the cent.
std::vector<Worked> WorkedStatements() {
  return {
      // 3 x 485 + 40 = 1495.00; 15 % = 224.25; 1719.25 DM = 879.0386… EUR
      {"BRAGO statement, 15 % in 1996",
       Dated({1996, 5, 14},
             {FeeLine(fees::Law::kBrago, "10/10", "8000", "Prozeßgebühr § 31 Abs. 1 Nr. 1 BRAGO"),
              FeeLine(fees::Law::kBrago, "10/10", "8000",
                      "Verhandlungsgebühr § 31 Abs. 1 Nr. 2 BRAGO"),
              FeeLine(fees::Law::kBrago, "10/10", "8000", "Beweisgebühr § 31 Abs. 1 Nr. 3 BRAGO"),
              PostLumpSumLine()}),
       {{48500, 48500, 48500, 4000}, 149500, 15, 22425, 171925, 87904}},
      // 1455.00 x 15 % = 218.25; 1673.25 DM = 855.5191… EUR
      {"BRAGO statement without the lump sum",
       Dated({1996, 11, 2}, {FeeLine(fees::Law::kBrago, "10/10", "8000", "Prozeßgebühr"),
                             FeeLine(fees::Law::kBrago, "10/10", "8000", "Verhandlungsgebühr"),
                             FeeLine(fees::Law::kBrago, "10/10", "8000", "Beweisgebühr")}),
       {{48500, 48500, 48500}, 145500, 15, 21825, 167325, 85552}},
      // 485 x 0.75 = 363.75, up to 10 Pf: 363.80; its 15 % = 54.57 > 30.
      // 393.80 x 15 % = 59.07; 452.87 DM = 231.5488… EUR
      {"BRAGO statement, criminal cap and a fee at 7,5/10",
       Dated({1996, 5, 14}, {FeeLine(fees::Law::kBrago, "7,5/10", "8000", "Gebühr zu 7,5/10"),
                             PostLumpSumLine(LumpSumCap::kCriminal)}),
       {{36380, 3000}, 39380, 15, 5907, 45287, 23155}},
      // 205 + 615 + 102.50 = 922.50 DM = 471.6667… EUR
      {"GKG court costs, no tax",
       Dated({1997, 3, 1}, {FeeLine(fees::Law::kGkg, "1/1", "8000", "Verfahren im Allgemeinen"),
                            FeeLine(fees::Law::kGkg, "3/1", "8000", "Urteil"),
                            FeeLine(fees::Law::kGkg, "1/2", "8000", "Vergleich")}),
       {{20500, 61500, 10250}, 0, 15, 0, 92250, 47167}},
      // 812.50 x 16 % = 130.00; 942.50 DM = 481.8926… EUR
      {"KostO statement, 16 % in 1999",
       Dated({1999, 6, 10},
             {FeeLine(fees::Law::kKostO, "20/10", "125000",
                      "Beurkundung eines Vertrags § 36 Abs. 2 KostO"),
              FeeLine(fees::Law::kKostO, "5/10", "125000", "Vollzug § 146 Abs. 1 KostO"),
              AmountLine("Schreibauslagen", "12,50")}),
       {{64000, 16000, 1250}, 81250, 16, 13000, 94250, 48189}},
      // 1234.57 x 15 % = 185.1855; 1419.76 DM = 725.9117… EUR
      Outlays("31 March 1998: 15 %", {1998, 3, 31}, 15, 18519, 141976, 72591),
      // 1234.57 x 16 % = 197.5312; 1432.10 DM = 732.2211… EUR
      Outlays("1 April 1998: 16 %", {1998, 4, 1}, 16, 19753, 143210, 73222),
  };
}

TEST(TotalsTest, WorkedStatements) {
  for (const Worked& w : WorkedStatements()) {
    SCOPED_TRACE(w.name);
    const Totals t = ComputeTotals(w.statement);
    ASSERT_EQ(t.lines.size(), w.figures.linePfennig.size());
    std::int64_t net = 0;
    for (std::size_t i = 0; i < w.figures.linePfennig.size(); ++i) {
      ASSERT_TRUE(t.lines[i].amount) << "line " << i + 1 << ": " << t.lines[i].fault;
      EXPECT_EQ(t.lines[i].amount->Minor(), w.figures.linePfennig[i]) << "line " << i + 1;
      net += w.figures.linePfennig[i];
    }
    EXPECT_TRUE(t.Complete());
    EXPECT_EQ(t.net, Dm::FromMinor(net));
    EXPECT_EQ(t.taxable, Dm::FromMinor(w.figures.taxable));
    EXPECT_EQ(t.vatPercent, w.figures.percent);
    EXPECT_EQ(t.vat, Dm::FromMinor(w.figures.vat));
    EXPECT_EQ(t.gross, Dm::FromMinor(w.figures.gross));
    EXPECT_EQ(t.grossEur, money::Eur::FromMinor(w.figures.eurCents));
    EXPECT_EQ(t.periodNote, "");
  }
}

TEST(TotalsTest, FaultyLinesKeepTheOthersAndAreNotZero) {
  const Statement s =
      Dated({1996, 5, 14}, {FeeLine(fees::Law::kBrago, "10/10", "abc", "Prozeßgebühr"),
                            FeeLine(fees::Law::kBrago, "0/10", "8000", "Verhandlungsgebühr"),
                            AmountLine("Auslagen", "10.000"), AmountLine("Vorschuss", "1E20"),
                            AmountLine("Porto", "12,30"), AmountLine("Leer", ""),
                            FeeLine(fees::Law::kGkg, "1", "", "ohne Wert")});
  const Totals t = ComputeTotals(s);
  EXPECT_EQ(t.lines[0].fault, convert::ConvertErrorMessage("abc"));
  EXPECT_EQ(t.lines[1].fault, money::RateErrorMessage("0/10"));
  EXPECT_EQ(t.lines[2].fault, convert::ConvertErrorMessage("10.000"));  // no thousands separator
  EXPECT_EQ(t.lines[3].fault, money::TooLargeMessage());
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(t.lines[i].amount) << i;
  EXPECT_EQ(t.lines[4].amount, Dm::FromMinor(1230));
  // Lines without their number are not filled in yet: no fault, no amount either.
  EXPECT_EQ(t.lines[5].fault, statement::kUnfilledMessage);
  EXPECT_EQ(t.lines[6].fault, statement::kUnfilledMessage);
  EXPECT_TRUE(t.lines[5].unfilled && t.lines[6].unfilled);
  EXPECT_FALSE(t.lines[5].amount || t.lines[6].amount);
  EXPECT_EQ(t.faultyLines, 4);
  EXPECT_EQ(t.unfilledLines, 2);
  EXPECT_FALSE(t.Complete());
  EXPECT_EQ(t.net, Dm::FromMinor(1230));
  EXPECT_EQ(t.vat, Dm::FromMinor(185));  // 12.30 x 15 % = 1.845, a half up
  EXPECT_EQ(t.gross, Dm::FromMinor(1415));
}

// The input box reads 63 characters: a longer text would count a number other than the one the
// bill shows, so it is a fault of its line, while 63 characters still count whole.
TEST(TotalsTest, ANumberLongerThanTheBoxReadsIsAFault) {
  const std::string zeros(60, '0');
  const std::string tooLong =
      "'" + zeros + "…' ist länger als 63 Zeichen; so lange Zahlen werden nicht berechnet";
  const Statement s = Dated(
      {1996, 5, 14}, {FeeLine(fees::Law::kBrago, "10/10", zeros + "8000", ""),
                      FeeLine(fees::Law::kBrago, "10/10", zeros.substr(1) + "8000", ""),
                      AmountLine("Auslagen", zeros + "1234"), AmountLine("", zeros + "123"),
                      AmountLine("", "2,6749999999999998"), AmountLine("", std::string(70, 'x'))});
  const Totals t = ComputeTotals(s);
  EXPECT_EQ(t.lines[0].fault, tooLong);
  EXPECT_EQ(t.lines[1].amount, Dm::FromMinor(48500));
  EXPECT_EQ(t.lines[2].fault, tooLong);
  EXPECT_EQ(t.lines[3].amount, Dm::FromMinor(12300));
  EXPECT_EQ(t.lines[4].amount, Dm::FromMinor(267));
  EXPECT_EQ(t.lines[5].fault, "'" + std::string(60, 'x') +
                                  "…' ist länger als 63 Zeichen; so lange Zahlen werden nicht "
                                  "berechnet");
  EXPECT_EQ(t.faultyLines, 3);
  EXPECT_EQ(t.net, Dm::FromMinor(48500 + 12300 + 267));
}

TEST(TotalsTest, EuroIsTheGrossSumConvertedOnce) {
  // Each 0.01 DM alone would be 0.01 EUR (0.0051 rounds up); the sum 0.03 DM is 0.0153 EUR.
  std::vector<statement::Line> lines(3, AmountLine("Porto", "0,01"));
  for (statement::Line& line : lines) line.vat = false;
  const Totals t = ComputeTotals(Dated({1999, 1, 4}, lines));
  EXPECT_EQ(t.gross, Dm::FromMinor(3));
  EXPECT_EQ(t.grossEur, money::Eur::FromMinor(2));
  // A credit converts like a charge.
  const Totals credit = ComputeTotals(Dated({1999, 1, 4}, {AmountLine("Gutschrift", "-100")}));
  EXPECT_EQ(credit.gross, Dm::FromMinor(-11600));            // -100 DM and -16 DM tax
  EXPECT_EQ(credit.grossEur, money::Eur::FromMinor(-5931));  // -116 / 1.95583 = -59.3098
}

TEST(TotalsTest, LumpSum) {
  const money::Date day{1996, 5, 14};
  // 50 DM (BRAGO at 600 DM) x 15 % = 7.50 DM, under the cap.
  EXPECT_EQ(
      ComputeTotals(Dated(day, {FeeLine(fees::Law::kBrago, "1", "600", ""), PostLumpSumLine()}))
          .lines[1]
          .amount,
      Dm::FromMinor(750));
  // 37.50 DM x 15 % = 5.625 DM, up to 5.70 DM; the GKG fee and the amount are no BRAGO fees.
  const Totals rounded =
      ComputeTotals(Dated(day, {FeeLine(fees::Law::kBrago, "7,5/10", "600", ""),
                                FeeLine(fees::Law::kGkg, "1", "8000", ""),
                                AmountLine("Honorar", "5000"), PostLumpSumLine()}));
  EXPECT_EQ(rounded.lines[3].amount, Dm::FromMinor(570));

  // A lump sum on faulty BRAGO fees is a fault too, naming each of them; the other lines keep
  // their amounts.
  const statement::Line bad = FeeLine(fees::Law::kBrago, "1", "x", "");
  const statement::Line good = FeeLine(fees::Law::kBrago, "1", "600", "");
  struct Row {
    std::vector<statement::Line> lines;
    std::string fault;
  };
  const Row rows[] = {
      {{bad, PostLumpSumLine()},
       "Die Pauschale hängt von der fehlerhaften BRAGO-Gebühr in Zeile 1 ab"},
      {{good, bad, PostLumpSumLine(), bad},
       "Die Pauschale hängt von den fehlerhaften BRAGO-Gebühren in den Zeilen 2 und 4 ab"},
      {{bad, good, bad, bad, PostLumpSumLine()},
       "Die Pauschale hängt von den fehlerhaften BRAGO-Gebühren in den Zeilen 1, 3 und 4 ab"},
  };
  for (const Row& r : rows) {
    const Totals faulty = ComputeTotals(Dated(day, r.lines));
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
      if (r.lines[i].kind == statement::LineKind::kPostLumpSum) {
        EXPECT_FALSE(faulty.lines[i].amount);
        EXPECT_EQ(faulty.lines[i].fault, r.fault);
      } else if (r.lines[i] == good) {
        EXPECT_EQ(faulty.lines[i].amount, Dm::FromMinor(5000));
      }
    }
  }

  const Totals none = ComputeTotals(Dated(day, {AmountLine("Auslagen", "5"), PostLumpSumLine()}));
  EXPECT_FALSE(none.lines[1].amount);
  EXPECT_EQ(none.lines[1].fault, "Die Pauschale nach § 26 BRAGO setzt eine BRAGO-Gebühr voraus");
  // KostO and GKG fees are no fees of the lump sum's edition.
  const Totals courts =
      ComputeTotals(Dated(day, {FeeLine(fees::Law::kKostO, "1", "8000", ""),
                                FeeLine(fees::Law::kGkg, "1", "8000", ""), PostLumpSumLine()}));
  EXPECT_EQ(courts.lines[2].fault, none.lines[1].fault);

  const Totals twice = ComputeTotals(Dated(
      day, {FeeLine(fees::Law::kBrago, "1", "600", ""), PostLumpSumLine(), PostLumpSumLine()}));
  EXPECT_EQ(twice.lines[1].amount, Dm::FromMinor(750));
  EXPECT_FALSE(twice.lines[2].amount);
  EXPECT_NE(twice.lines[2].fault.find("Zeile 2"), std::string::npos) << twice.lines[2].fault;
}

TEST(TotalsTest, DateWithoutTaxRate) {
  const money::Date day{1983, 6, 30};
  const Totals taxed = ComputeTotals(Dated(day, {AmountLine("Auslagen", "100")}));
  EXPECT_EQ(taxed.net, Dm::FromMinor(10000));
  EXPECT_FALSE(taxed.vatPercent);
  EXPECT_FALSE(taxed.vat);
  EXPECT_FALSE(taxed.gross);
  EXPECT_FALSE(taxed.grossEur);
  EXPECT_EQ(taxed.fault, money::NoVatRateMessage(day));
  EXPECT_FALSE(taxed.Complete());

  // Court fees alone need no rate: a case pending since 1987 (GKG 1987: 15 + 9 x 9 + 10 x 9 =
  // 186 DM at 8000 DM).
  statement::Statement pending = Dated(day, {FeeLine(fees::Law::kGkg, "1", "8000", "")});
  pending.editionDay = money::Date{1987, 3, 2};
  const Totals court = ComputeTotals(pending);
  EXPECT_TRUE(court.Complete());
  EXPECT_EQ(court.vat, Dm::FromMinor(0));
  EXPECT_EQ(court.gross, Dm::FromMinor(18600));
}

TEST(TotalsTest, SumBeyondTheLimitIsAFaultNotAnOverflow) {
  std::vector<statement::Line> lines(30, AmountLine("Betrag", "999999999999999"));
  const Totals t = ComputeTotals(Dated({1996, 5, 14}, lines));
  EXPECT_EQ(t.faultyLines, 0);
  EXPECT_FALSE(t.net);
  EXPECT_FALSE(t.gross);
  EXPECT_EQ(t.fault, money::TooLargeMessage());

  // Just below the limit the tax still pushes the gross sum over it.
  const Totals near =
      ComputeTotals(Dated({1996, 5, 14}, {AmountLine("Betrag", "900000000000000")}));
  EXPECT_EQ(near.net, Dm::FromMinor(90'000'000'000'000'000));
  EXPECT_FALSE(near.gross);
  EXPECT_EQ(near.fault, money::TooLargeMessage());
}

TEST(TotalsTest, AnotherSeparatorGivesTheSameTotals) {
  for (const Worked& w : WorkedStatements()) {
    SCOPED_TRACE(w.name);
    const Statement dotted = statement::WithSeparator(w.statement, '.');
    EXPECT_EQ(dotted.separator, '.');
    EXPECT_EQ(ComputeTotals(dotted).gross, ComputeTotals(w.statement).gross);
    EXPECT_EQ(statement::WithSeparator(dotted, ','), w.statement);
  }
  // A number is written with the other separator; a text that is no number stays as typed and
  // keeps its fault, and where it would read as a number under the other separator, its line
  // is named.
  enum Field { kRate, kValue, kAmount };
  struct Row {
    Field field;
    std::string typed;
    char from;
    std::string shown;  // under the other separator
    bool counts;        // a number in its own statement
    bool readOtherwise;
  };
  const Row rows[] = {
      {kAmount, "12,30", ',', "12.30", true, false},
      {kAmount, "1.000,5", ',', "1.000,5", false, false},
      {kAmount, "8000.50", ',', "8000.50", false, true},
      {kAmount, "12,30", '.', "12,30", false, true},
      {kAmount, "abc", ',', "abc", false, false},
      {kAmount, "1E6", ',', "1E6", true, false},
      {kValue, "8000.50", ',', "8000.50", false, true},
      {kValue, "8000,50", ',', "8000.50", true, false},
      {kRate, "7.5/10", ',', "7.5/10", false, true},
      {kRate, "7,5/10", ',', "7.5/10", true, false},
      {kRate, "7.5/10", '.', "7,5/10", true, false},
      {kRate, "101", ',', "101", false, false},
      {kRate, "1,5/x", ',', "1,5/x", false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    statement::Line line = r.field == kAmount ? AmountLine("", r.typed)
                                              : FeeLine(fees::Law::kBrago, "10/10", "8000", "");
    if (r.field == kRate) line.rate = r.typed;
    if (r.field == kValue) line.value = r.typed;
    const Statement s = Dated({1996, 5, 14}, {line}, r.from);
    const char to = r.from == ',' ? '.' : ',';
    const statement::Line shown = statement::WithSeparator(s, to).lines[0];
    EXPECT_EQ(r.field == kRate    ? shown.rate
              : r.field == kValue ? shown.value
                                  : shown.amount,
              r.shown);
    EXPECT_EQ(ComputeTotals(s).lines[0].amount.has_value(), r.counts);
    EXPECT_EQ(statement::LinesReadOtherwise(s, to),
              r.readOtherwise ? std::vector<std::size_t>{0} : std::vector<std::size_t>{});
  }
}

TEST(TotalsTest, NewLinesTakeTheDefaultTaxFlag) {
  EXPECT_TRUE(FeeLine(fees::Law::kBrago, "1", "1", "").vat);
  EXPECT_TRUE(FeeLine(fees::Law::kKostO, "1", "1", "").vat);
  EXPECT_FALSE(FeeLine(fees::Law::kGkg, "1", "1", "").vat);
  EXPECT_TRUE(AmountLine("", "1").vat);
  EXPECT_TRUE(PostLumpSumLine().vat);
}

}  // namespace
