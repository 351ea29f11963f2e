#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fees/edition_catalog.h"
#include "money/amount.h"
#include "statement/statement.h"
#include "statement/statement_text.h"
#include "statement/totals.h"
#include "test_statement.h"

namespace {

using money::Currency;
using money::Date;
using statement::ComputeTotals;
using statement::FeeLine;
using statement::Line;
using statement::PostLumpSumLine;
using statement::Statement;
using statement::Totals;
using statement_test::Dated;
using statement_test::WithDay;

Statement Mandated(Statement s, Date day) {
  s.editionDay = day;
  return s;
}

// A statement of one era: each line's amount in the minor unit of the statement's currency and
// the edition that computed it (empty for lines without one), the tax and the sums.
struct Era {
  const char* name;
  Statement statement;
  Currency currency;
  std::vector<std::int64_t> lineMinor;
  std::vector<std::string> editions;
  int percent;
  std::int64_t vat;
  std::int64_t gross;
};

// Worked by hand from the tables of the statutes (the rules in docs/rules.md):
//  BRAGO 1994 at 8000 DM: 210 + 5 x 55 = 485 DM; 7,5/10: 363,75, up to 10 Pf 363,80 DM.
//  RVG 2004 at 8000 EUR: 25 + 4 x 20 = 105 (1500), + 7 x 28 = 301 (5000), + 3 x 37 = 412 EUR.
//  RVG 2021 at 8000 EUR: 49 + 3 x 39 = 166 (2000), + 6 x 56 = 502 EUR.
//  RVG 2025 at 8000 EUR: 51,50 + 3 x 41,50 = 176 (2000), + 6 x 59,50 = 533 EUR.
//  GKG 2021 at 8000 EUR: 38 + 3 x 20 = 98 (2000), + 6 x 21 = 224 EUR.
//  GKG 1987 at 8000 DM: 15 + 9 x 9 = 96 (3000), + 10 x 9 = 186 DM.
std::vector<Era> Eras() {
  return {
      // 485 + 363,80 = 848,80; 15 % = 127,32 > 40; 888,80 x 15 % = 133,32; 1022,12 DM.
      {"a DM mandate of 1996",
       Dated({1996, 5, 14}, {FeeLine(fees::Law::kBrago, "10/10", "8000", "Prozeßgebühr"),
                             FeeLine(fees::Law::kBrago, "7,5/10", "8000", "Erörterungsgebühr"),
                             PostLumpSumLine()}),
       Currency::kDm,
       {48500, 36380, 4000},
       {"BRAGO 1994", "BRAGO 1994", "BRAGO 1994"},
       15,
       13332,
       102212},
      // In DM as in 1996, each line converted: 485 / 1,95583 = 247,976 -> 247,98; 363,80 ->
      // 186,008 -> 186,01; the lump sum 40 DM -> 20,4517 -> 20,45. 454,44 EUR x 16 % = 72,7104
      // -> 72,71; 527,15 EUR.
      {"a 2001 mandate billed in 2003",
       Mandated(
           Dated({2003, 3, 10}, {FeeLine(fees::Law::kBrago, "10/10", "8000", "Prozeßgebühr"),
                                 FeeLine(fees::Law::kBrago, "7,5/10", "8000", "Erörterungsgebühr"),
                                 PostLumpSumLine()}),
           {2001, 11, 5}),
       Currency::kEur,
       {24798, 18601, 2045},
       {"BRAGO 1994", "BRAGO 1994", "BRAGO 1994"},
       16,
       7271,
       52715},
      // 1,3 x 412 = 535,60; 1,2 x 412 = 494,40; 20 % of 1030 = 206 -> at most 20; 1050 x 16 % =
      // 168; 1218 EUR.
      {"an RVG 2004 matter",
       Mandated(Dated({2005, 2, 1},
                      {FeeLine(fees::Law::kRvg, "1,3", "8000", "Verfahrensgebühr Nr. 3100"),
                       FeeLine(fees::Law::kRvg, "1,2", "8000", "Terminsgebühr Nr. 3104"),
                       PostLumpSumLine()}),
                {2004, 9, 1}),
       Currency::kEur,
       {53560, 49440, 2000},
       {"RVG 2004", "RVG 2004", "RVG 2004"},
       16,
       16800,
       121800},
      // 1,3 x 502 = 652,60; 1,2 x 502 = 602,40; lump sum 20; court fee 3,0 x 224 = 672 without
      // tax. 1275 x 19 % = 242,25; 1275 + 242,25 + 672 = 2189,25 EUR.
      {"a 2021 matter",
       Dated({2021, 6, 15},
             {FeeLine(fees::Law::kRvg, "1,3", "8000", "Verfahrensgebühr Nr. 3100"),
              FeeLine(fees::Law::kRvg, "1,2", "8000", "Terminsgebühr Nr. 3104"), PostLumpSumLine(),
              FeeLine(fees::Law::kGkg, "3,0", "8000", "Nr. 1210 KV GKG")}),
       Currency::kEur,
       {65260, 60240, 2000, 67200},
       {"RVG 2021", "RVG 2021", "RVG 2021", "GKG 2021"},
       19,
       24225,
       218925},
      // 1,3 x 533 = 692,90; 1,2 x 533 = 639,60; lump sum 20; 1352,50 x 19 % = 256,975 -> 256,98;
      // 1609,48 EUR.
      {"a 2025 matter",
       Mandated(Dated({2025, 9, 1},
                      {FeeLine(fees::Law::kRvg, "1,3", "8000", "Verfahrensgebühr Nr. 3100"),
                       FeeLine(fees::Law::kRvg, "1,2", "8000", "Terminsgebühr Nr. 3104"),
                       PostLumpSumLine()}),
                {2025, 7, 1}),
       Currency::kEur,
       {69290, 63960, 2000},
       {"RVG 2025", "RVG 2025", "RVG 2025"},
       19,
       25698,
       160948},
      // Legal aid, appointed in 2021, at 5000 EUR: above 4000 the § 49 row, 284 EUR (the § 13 fee
      // would be 334). 1,3 x 284 = 369,20; 1,2 x 284 = 340,80; 20 % of 710 = 142 -> at most 20;
      // 730 x 19 % = 138,70; 868,70 EUR.
      {"legal aid of 2021",
       Mandated(Dated({2022, 3, 10},
                      {FeeLine(fees::Law::kRvgLegalAid, "1,3", "5000", "Verfahrensgebühr Nr. 3100"),
                       FeeLine(fees::Law::kRvgLegalAid, "1,2", "5000", "Terminsgebühr Nr. 3104"),
                       PostLumpSumLine()}),
                {2021, 6, 1}),
       Currency::kEur,
       {36920, 34080, 2000},
       {"RVG 2021 (PKH/VKH)", "RVG 2021 (PKH/VKH)", "RVG 2021 (PKH/VKH)"},
       19,
       13870,
       86870},
      // Legal aid appointed in 2010 at 40000 EUR, above the last row: 391 EUR; 1,6 x 391 =
      // 625,60; 1,2 x 391 = 469,20; lump sum 20; 1114,80 x 19 % = 211,812 -> 211,81; 1326,61.
      {"legal aid of 2004 above its cap",
       Mandated(Dated({2012, 2, 1}, {FeeLine(fees::Law::kRvgLegalAid, "1,6", "40000", "Nr. 3200"),
                                     FeeLine(fees::Law::kRvgLegalAid, "1,2", "40000", "Nr. 3202"),
                                     PostLumpSumLine()}),
                {2010, 9, 1}),
       Currency::kEur,
       {62560, 46920, 2000},
       {"RVG 2004 (PKH/VKH)", "RVG 2004 (PKH/VKH)", "RVG 2004 (PKH/VKH)"},
       19,
       21181,
       132661},
      // Mandated on 15 May 2025, billed after the change: still RVG 2021, 502 EUR.
      {"a mandate before 1 June 2025 billed after it",
       Mandated(Dated({2025, 9, 1},
                      {FeeLine(fees::Law::kRvg, "1,3", "8000", "Verfahrensgebühr Nr. 3100")}),
                {2025, 5, 15}),
       Currency::kEur,
       {65260},
       {"RVG 2021"},
       19,
       12399,
       77659},
      // Pending since 1990: 186 DM, 3/1 = 558 DM, court fees bear no tax; 744 DM.
      {"a GKG case pending in 1990",
       Mandated(
           Dated({1993, 2, 1}, {FeeLine(fees::Law::kGkg, "1/1", "8000", "Verfahren im Allgemeinen"),
                                FeeLine(fees::Law::kGkg, "3/1", "8000", "Urteil")}),
           {1990, 4, 2}),
       Currency::kDm,
       {18600, 55800},
       {"GKG 1987", "GKG 1987"},
       15,
       0,
       74400},
      // An appeal filed in 2005 of a matter pending since 2003: the appeal by the GKG 2004
      // (at 8000 EUR: 25 + 4 x 10 = 65 (1500), + 7 x 8 = 121 (5000), + 3 x 15 = 166 EUR;
      // 4,0 x 166 = 664), the first instance by the euro GKG of 2002 with the same table
      // (3,0 x 166 = 498). 1162 EUR.
      {"an appeal after the change of the GKG",
       Mandated(Dated({2005, 10, 4},
                      {FeeLine(fees::Law::kGkg, "3,0", "8000", "Verfahren im Allgemeinen"),
                       WithDay(FeeLine(fees::Law::kGkg, "4,0", "8000", "Berufung"), {2005, 3, 1})}),
                {2003, 6, 2}),
       Currency::kEur,
       {49800, 66400},
       {"GKG 2002 (Euro)", "GKG 2004"},
       16,
       0,
       116200},
  };
}

TEST(EditionsTest, EachEraByTheLawOfItsDays) {
  for (const Era& era : Eras()) {
    SCOPED_TRACE(era.name);
    const Totals t = ComputeTotals(era.statement);
    EXPECT_EQ(t.currency, era.currency);
    ASSERT_EQ(t.lines.size(), era.lineMinor.size());
    for (std::size_t i = 0; i < t.lines.size(); ++i) {
      ASSERT_TRUE(t.lines[i].amount) << "line " << i + 1 << ": " << t.lines[i].fault;
      EXPECT_EQ(t.lines[i].amount->Minor(), era.lineMinor[i]) << "line " << i + 1;
      ASSERT_NE(t.lines[i].edition, nullptr) << "line " << i + 1;
      EXPECT_EQ(t.lines[i].edition->name, era.editions[i]) << "line " << i + 1;
    }
    EXPECT_TRUE(t.Complete());
    EXPECT_EQ(t.vatPercent, era.percent);
    ASSERT_TRUE(t.vat);
    EXPECT_EQ(t.vat->Minor(), era.vat);
    ASSERT_TRUE(t.gross);
    EXPECT_EQ(t.gross->Minor(), era.gross);
    // A euro statement's euro sum is its gross sum; a DM statement's is converted.
    ASSERT_TRUE(t.grossEur);
    if (era.currency == Currency::kEur) {
      EXPECT_EQ(t.grossEur->Minor(), era.gross);
    }
  }
}

// Every amount carries the statement's currency, the advances and the amount due too: no euro
// cent is ever read as a Pfennig.
TEST(EditionsTest, EveryAmountIsInTheStatementsCurrency) {
  for (const Era& era : Eras()) {
    SCOPED_TRACE(era.name);
    Statement s = era.statement;
    s.advances = {{"", "100"}};
    const Totals t = ComputeTotals(s);
    std::vector<std::pair<const char*, std::optional<money::Money>>> amounts = {
        {"fees", t.fees},
        {"expenses", t.expenses},
        {"net", t.net},
        {"taxable", t.taxable},
        {"vat", t.vat},
        {"gross", t.gross},
        {"advance", t.advances.at(0).amount},
        {"advances", t.advancesSum},
        {"due", t.due}};
    for (const statement::LineTotal& line : t.lines) amounts.emplace_back("line", line.amount);
    for (const auto& [name, amount] : amounts) {
      ASSERT_TRUE(amount) << name;
      EXPECT_EQ(amount->currency(), era.currency) << name;
    }
    EXPECT_EQ(t.due->Minor(), era.gross - 10000);
  }
}

// A DM fee on a euro statement keeps its DM amount beside the converted one: the lump sum of
// § 26 BRAGO is a share of the DM fees, converted once.
TEST(EditionsTest, ConvertedLinesKeepTheirDmAmount) {
  const Totals t = ComputeTotals(Eras()[1].statement);
  EXPECT_EQ(t.lines[0].editionAmount, money::Money(money::Dm::FromMinor(48500)));
  EXPECT_EQ(t.lines[2].editionAmount, money::Money(money::Dm::FromMinor(4000)));
  const std::vector<const fees::Edition*> used = statement::EditionsUsed(t);
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0]->name, "BRAGO 1994");
  const std::string text = statement::StatementPlainText(Eras()[1].statement, t, ',');
  EXPECT_NE(text.find("Gesamt"), std::string::npos);
  EXPECT_NE(text.find("527,15 EUR"), std::string::npos) << text;
  // The DM values say so under the header that names the bill's euro; no amount is in DM.
  EXPECT_NE(text.find("10/10   8000 DM"), std::string::npos) << text;
  EXPECT_EQ(text.find(" DM\n"), std::string::npos) << text;
  EXPECT_EQ(text.find(",00 DM"), std::string::npos) << text;
  const std::string csv = statement::StatementCsv(Eras()[1].statement, t, ',');
  EXPECT_NE(csv.find("8000 DM"), std::string::npos) << csv;
  bool named = false;
  for (const std::string& rule : statement::RulesUsed(Eras()[1].statement, t, ',')) {
    named = named || rule.find("OLG München 16.4.2002, 11 W 1138/02") != std::string::npos;
  }
  EXPECT_TRUE(named);
}

// A day on which the law has no table is a fault of the line, naming what applies instead; the
// other lines keep their amounts.
TEST(EditionsTest, ADayWithoutATableIsAFaultOfItsLine) {
  struct Case {
    const char* lawName;
    Date day;
    fees::Law law;
    const char* part;  // what the message names
  };
  const Case cases[] = {
      {"brago", {1994, 6, 30}, fees::Law::kBrago, "vor dem 01.07.1994"},
      {"brago", {2004, 7, 1}, fees::Law::kBrago, "gilt das RVG (rvg)"},
      {"rvg", {2004, 6, 30}, fees::Law::kRvg, "gilt die BRAGO (brago)"},
      {"kosto", {2013, 8, 1}, fees::Law::kKostO, "gilt das GNotKG"},
      {"gkg", {1986, 12, 31}, fees::Law::kGkg, "vor dem 01.01.1987"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lawName) + " " + money::FormatGermanDate(c.day));
    const Statement s = Dated(
        {2005, 1, 10}, {WithDay(FeeLine(fees::LawByName(c.lawName)->law, "1", "8000", ""), c.day),
                        statement::AmountLine("Auslagen", "10")});
    const Totals t = ComputeTotals(s);
    EXPECT_FALSE(t.lines[0].amount);
    EXPECT_EQ(t.lines[0].edition, nullptr);
    std::string expected = fees::NoEditionMessage(fees::kEditions, c.law, c.day);
    expected[0] = static_cast<char>(expected[0] - 'a' + 'A');
    EXPECT_EQ(t.lines[0].fault, expected);
    EXPECT_NE(t.lines[0].fault.find(c.part), std::string::npos) << t.lines[0].fault;
    EXPECT_EQ(t.faultyLines, 1);
    EXPECT_EQ(t.net, money::Eur::FromMinor(1000));
  }
}

// The lump sum follows the edition of the lawyer's fees: none for the euro BRAGO, whose caps
// are not confirmed; fees of two editions are two matters, each with its own lump sum.
TEST(EditionsTest, LumpSumByEdition) {
  const Totals euroBrago = ComputeTotals(
      Dated({2003, 5, 5}, {FeeLine(fees::Law::kBrago, "10/10", "8000", ""), PostLumpSumLine()}));
  EXPECT_EQ(euroBrago.lines[0].amount, money::Eur::FromMinor(41200));
  EXPECT_FALSE(euroBrago.lines[1].amount);
  EXPECT_NE(euroBrago.lines[1].fault.find("BRAGO 2002 (Euro)"), std::string::npos);
  EXPECT_NE(euroBrago.lines[1].fault.find("nicht belegt"), std::string::npos)
      << euroBrago.lines[1].fault;

  const Totals mixed = ComputeTotals(
      Mandated(Dated({2005, 5, 5},
                     {FeeLine(fees::Law::kBrago, "10/10", "8000", ""),
                      WithDay(FeeLine(fees::Law::kRvg, "1,6", "8000", "Berufung"), {2004, 8, 2}),
                      PostLumpSumLine()}),
               {2003, 1, 2}));
  EXPECT_EQ(mixed.lines[1].amount, money::Eur::FromMinor(65920));  // 1,6 x 412
  EXPECT_FALSE(mixed.lines[2].amount);
  EXPECT_NE(mixed.lines[2].fault.find("Zeile 2"), std::string::npos) << mixed.lines[2].fault;

  // RVG in a criminal matter: 20 % of 60 EUR is 12 EUR, below the cap of 20 EUR.
  const Totals small =
      ComputeTotals(Dated({2022, 3, 1}, {FeeLine(fees::Law::kRvg, "1", "300", ""),
                                         PostLumpSumLine(statement::LumpSumCap::kCriminal)}));
  // RVG 2021 at 300 EUR: the first step, 49 EUR; 20 % = 9,80 EUR.
  EXPECT_EQ(small.lines[0].amount, money::Eur::FromMinor(4900));
  EXPECT_EQ(small.lines[1].amount, money::Eur::FromMinor(980));
}

// Under legal aid the lump sum is a share of the fees the treasury pays: at a small rate it
// stays below its cap, and differs from the share of the full fee.
TEST(EditionsTest, LegalAidLumpSumOfTheTreasurysFees) {
  // 0,3 x 284 = 85,20, 20 % = 17,04; by the § 13 table 0,3 x 334 = 100,20 would give 20,04 -> 20.
  const Totals aid = ComputeTotals(Dated(
      {2022, 3, 1}, {FeeLine(fees::Law::kRvgLegalAid, "0,3", "5000", ""), PostLumpSumLine()}));
  EXPECT_EQ(aid.lines[0].amount, money::Eur::FromMinor(8520));
  EXPECT_EQ(aid.lines[1].amount, money::Eur::FromMinor(1704));
  const Totals chosen = ComputeTotals(
      Dated({2022, 3, 1}, {FeeLine(fees::Law::kRvg, "0,3", "5000", ""), PostLumpSumLine()}));
  EXPECT_EQ(chosen.lines[1].amount, money::Eur::FromMinor(2000));
  // A fee under legal aid beside one of the § 13 table are two editions: no lump sum of both.
  const Totals mixed = ComputeTotals(
      Dated({2022, 3, 1}, {FeeLine(fees::Law::kRvgLegalAid, "1,3", "5000", ""),
                           FeeLine(fees::Law::kRvg, "1,2", "5000", ""), PostLumpSumLine()}));
  EXPECT_FALSE(mixed.lines[2].amount);
  EXPECT_NE(mixed.lines[2].fault.find("Zeile 2"), std::string::npos) << mixed.lines[2].fault;
}

// A euro fee has no place on a DM statement: a day after 2001 for a line of a bill of 2001.
TEST(EditionsTest, EuroFeeOnADmStatementIsAFault) {
  const Totals t = ComputeTotals(Dated(
      {2001, 12, 20}, {WithDay(FeeLine(fees::Law::kBrago, "10/10", "8000", ""), {2002, 1, 2})}));
  EXPECT_FALSE(t.lines[0].amount);
  ASSERT_NE(t.lines[0].edition, nullptr);
  EXPECT_EQ(t.lines[0].edition->name, "BRAGO 2002 (Euro)");
  EXPECT_NE(t.lines[0].fault.find("in DM"), std::string::npos) << t.lines[0].fault;
}

// A statement that used other tables than those of 1994 names every table it used, the 1994 one
// among them, and nothing it did not use; one of the 1994 tables only needs no note.
TEST(EditionsTest, TheNoteNamesTheTablesUsed) {
  struct Case {
    const char* name;
    Statement statement;
    const char* note;
  };
  const Case cases[] = {
      {"RVG 2025", Dated({2025, 9, 15}, {FeeLine(fees::Law::kRvg, "1,3", "5000", "")}),
       "Berechnet nach der Tabelle RVG 2025 (der Fassung am Tag, der sie bestimmt); die "
       "Kostenrechnung ist in Euro (datiert nach dem 31.12.2001)"},
      {"BRAGO 1994 and GKG 1987 in DM",
       Dated({1996, 5, 14}, {FeeLine(fees::Law::kBrago, "10/10", "8000", ""),
                             WithDay(FeeLine(fees::Law::kGkg, "1", "8000", ""), {1993, 2, 1})}),
       "Berechnet nach den Tabellen BRAGO 1994 und GKG 1987 (den Fassungen am Tag, der sie "
       "bestimmt)"},
      {"a DM mandate billed in euro",
       Mandated(Dated({2003, 3, 1}, {FeeLine(fees::Law::kBrago, "10/10", "8000", "")}),
                {2001, 6, 1}),
       "Die Kostenrechnung ist in Euro (datiert nach dem 31.12.2001)"},
      {"the tables of 1994 in DM",
       Dated({1996, 5, 14}, {FeeLine(fees::Law::kBrago, "10/10", "8000", "")}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ComputeTotals(c.statement).periodNote, c.note);
  }
}

TEST(EditionsTest, CurrencyAndEditionDayByDate) {
  Statement s = Dated({2001, 12, 31}, {FeeLine(fees::Law::kGkg, "1", "8000", "")});
  EXPECT_EQ(statement::StatementCurrency(s), Currency::kDm);
  EXPECT_EQ(statement::EditionDayOf(s, s.lines[0]), (Date{2001, 12, 31}));
  s.date = {2002, 1, 1};
  EXPECT_EQ(statement::StatementCurrency(s), Currency::kEur);
  s.editionDay = Date{1999, 3, 3};
  EXPECT_EQ(statement::EditionDayOf(s, s.lines[0]), (Date{1999, 3, 3}));
  s.lines[0].editionDay = Date{2000, 4, 4};
  EXPECT_EQ(statement::EditionDayOf(s, s.lines[0]), (Date{2000, 4, 4}));
}

}  // namespace
