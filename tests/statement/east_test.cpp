#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fees/edition_catalog.h"
#include "money/amount.h"
#include "statement/statement.h"
#include "statement/statement_text.h"
#include "statement/totals.h"
#include "test_statement.h"

namespace {

using money::Date;
using statement::AmountLine;
using statement::ComputeTotals;
using statement::FeeLine;
using statement::Line;
using statement::PostLumpSumLine;
using statement::Statement;
using statement::Totals;
using statement_test::Dated;
using statement_test::WithDay;

Line OwnChoice(Line line, bool east) {
  line.east = east;
  return line;
}

Statement East(Statement s, std::optional<Date> editionDay, bool east = true) {
  s.editionDay = editionDay;
  s.east = east;
  return s;
}

// A statement with the eastern reduction: each line's amount in the minor unit of the
// statement's currency, the percent taken off it (0: none), the tax and the gross sum.
struct Case {
  const char* name;
  Statement statement;
  std::vector<std::int64_t> lineMinor;
  std::vector<int> percents;
  std::int64_t vat;
  std::int64_t gross;
};

// Worked by hand from the tables and the reduction (docs/rules.md): the percent comes off the
// full fee, then the rate, the edition's rounding and minimum.
//  BRAGO 1994 at 1200 DM: 50 + 1 x 40 = 90 DM. BRAGO 1994 at 8000 DM: 485 DM.
//  GKG 1987 at 8000 DM: 15 + 9 x 9 = 96 (3000), + 10 x 9 = 186 DM.
//  BRAGO 2002 (the RVG 2004 table) at 300 EUR: 25 EUR. KostO 2002 at 5000 EUR: 10 + 4 x 8 = 42.
std::vector<Case> Cases() {
  return {
      // Mandate of May 1996: 20 %, 90 -> 72 DM; 7,5/10 of 72 = 54 DM. Lump sum 15 % of 126 =
      // 18,90 DM; 144,90 DM x 15 % = 21,735 -> 21,74; 166,64 DM.
      {"a BRAGO mandate before 1 July 1996",
       East(Dated({1996, 6, 20}, {FeeLine(fees::Law::kBrago, "10/10", "1200", "Prozeßgebühr"),
                                  FeeLine(fees::Law::kBrago, "7,5/10", "1200", "Erörterungsgebühr"),
                                  PostLumpSumLine()}),
            Date{1996, 5, 14}),
       {7200, 5400, 1890},
       {20, 20, 0},
       2174,
       16664},
      // Mandate of July 1996: 10 %, 90 -> 81 DM; 7,5/10 of 81 = 60,75, up to 10 Pf 60,80 DM.
      // Lump sum 15 % of 141,80 = 21,27, up to 21,30; 163,10 DM x 15 % = 24,465 -> 24,47;
      // 187,57 DM.
      {"a BRAGO mandate from 1 July 1996",
       East(Dated({1996, 9, 10}, {FeeLine(fees::Law::kBrago, "10/10", "1200", "Prozeßgebühr"),
                                  FeeLine(fees::Law::kBrago, "7,5/10", "1200", "Erörterungsgebühr"),
                                  PostLumpSumLine()}),
            Date{1996, 7, 2}),
       {8100, 6080, 2130},
       {10, 10, 0},
       2447,
       18757},
      // Pending since November 1990: 20 %, 186 -> 148,80 DM; 3/1 = 446,40 DM; court fees bear
      // no tax; 595,20 DM.
      {"a GKG case pending in late 1990",
       East(
           Dated({1993, 2, 1}, {FeeLine(fees::Law::kGkg, "1/1", "8000", "Verfahren im Allgemeinen"),
                                FeeLine(fees::Law::kGkg, "3/1", "8000", "Urteil")}),
           Date{1990, 11, 5}),
       {14880, 44640},
       {20, 20},
       0,
       59520},
      // 2003, 10 %: 25 -> 22,50 EUR; 7,5/10 = 16,875 -> 16,88; 3/10 = 6,75, held at the minimum
      // of 10 EUR. KostO: 42 -> 37,80; 5/10 = 18,90 EUR. A DM mandate of 2001: 485 -> 436,50 DM,
      // / 1,95583 = 223,1789 -> 223,18 EUR. 291,46 EUR x 16 % = 46,6336 -> 46,63; 338,09 EUR.
      {"euro BRAGO and KostO lines of 2003 and a DM mandate of 2001",
       East(Dated({2003, 5, 5}, {FeeLine(fees::Law::kBrago, "10/10", "300", "Prozeßgebühr"),
                                 FeeLine(fees::Law::kBrago, "7,5/10", "300", "Erörterungsgebühr"),
                                 FeeLine(fees::Law::kBrago, "3/10", "300", "Hebegebühr"),
                                 FeeLine(fees::Law::kKostO, "5/10", "5000", "Entwurf"),
                                 WithDay(FeeLine(fees::Law::kBrago, "10/10", "8000", "Altauftrag"),
                                         {2001, 11, 5})}),
            std::nullopt),
       {2250, 1688, 1000, 1890, 22318},
       {10, 10, 10, 10, 10},
       4663,
       33809},
      // The statement takes it, the second line not: 72 + 90 DM; lump sum 15 % of 162 = 24,30;
      // 186,30 DM x 15 % = 27,945 -> 27,95; 214,25 DM.
      {"a line's own choice off in a statement with it on",
       East(Dated({1996, 6, 20},
                  {FeeLine(fees::Law::kBrago, "10/10", "1200", "Prozeßgebühr"),
                   OwnChoice(FeeLine(fees::Law::kBrago, "10/10", "1200", "Verhandlung"), false),
                   PostLumpSumLine()}),
            Date{1996, 5, 14}),
       {7200, 9000, 2430},
       {20, 0, 0},
       2795,
       21425},
      // The statement does not take it, the first line does: 148,80 + 186 DM; 334,80 DM.
      {"a line's own choice on in a statement without it",
       East(Dated({1993, 2, 1},
                  {OwnChoice(FeeLine(fees::Law::kGkg, "1/1", "8000", "Schuldner Ost"), true),
                   FeeLine(fees::Law::kGkg, "1/1", "8000", "Schuldner West")}),
            Date{1990, 11, 5}, false),
       {14880, 18600},
       {20, 0},
       0,
       33480},
  };
}

TEST(EastTest, ReductionByTheEditionDayOfEachLine) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Totals t = ComputeTotals(c.statement);
    ASSERT_EQ(t.lines.size(), c.lineMinor.size());
    for (std::size_t i = 0; i < t.lines.size(); ++i) {
      ASSERT_TRUE(t.lines[i].amount) << "line " << i + 1 << ": " << t.lines[i].fault;
      EXPECT_EQ(t.lines[i].amount->Minor(), c.lineMinor[i]) << "line " << i + 1;
      EXPECT_EQ(t.lines[i].eastPercent,
                c.percents[i] == 0 ? std::nullopt : std::optional<int>(c.percents[i]))
          << "line " << i + 1;
    }
    EXPECT_TRUE(t.Complete());
    ASSERT_TRUE(t.vat);
    EXPECT_EQ(t.vat->Minor(), c.vat);
    ASSERT_TRUE(t.gross);
    EXPECT_EQ(t.gross->Minor(), c.gross);
  }
}

// Where the edition has no reduction on the line's day, the line is a fault that says why and
// still names its edition; the other lines keep their amounts.
TEST(EastTest, NoReductionOnTheDayIsAFaultOfTheLine) {
  struct Row {
    const char* lawName;
    Date day;
    const char* edition;
    const char* part;  // what the reason names
  };
  const Row rows[] = {
      {"rvg", {2004, 9, 1}, "RVG 2004", "nicht für das RVG"},
      {"gkg", {2004, 7, 1}, "GKG 2004", "endete für das GKG am 01.07.2004"},
      {"kosto", {2004, 7, 1}, "KostO 2002 (Euro)", "endete am 01.07.2004 (§ 162 KostO"},
      {"gkg", {1990, 10, 2}, "GKG 1987", "erst ab dem 03.10.1990"},
      {"gnotkg-a", {2014, 1, 1}, "GNotKG 2013 Tabelle A", "nicht für das GNotKG"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.lawName) + " " + money::FormatGermanDate(r.day));
    const Statement s =
        East(Dated({2005, 1, 10},
                   {WithDay(FeeLine(fees::LawByName(r.lawName)->law, "1", "8000", ""), r.day),
                    AmountLine("Auslagen", "10")}),
             std::nullopt);
    const Totals t = ComputeTotals(s);
    EXPECT_FALSE(t.lines[0].amount);
    EXPECT_FALSE(t.lines[0].eastPercent);
    ASSERT_NE(t.lines[0].edition, nullptr);
    EXPECT_EQ(t.lines[0].edition->name, r.edition);
    EXPECT_EQ(t.lines[0].fault, "Keine Ermäßigung für die neuen Länder nach " +
                                    std::string(r.edition) + " am " +
                                    money::FormatGermanDate(r.day) + ": " +
                                    t.lines[0].edition->east.WhyNoneOn(r.day));
    EXPECT_NE(t.lines[0].fault.find(r.part), std::string::npos) << t.lines[0].fault;
    EXPECT_EQ(t.faultyLines, 1);
    EXPECT_EQ(t.net, money::Eur::FromMinor(1000));
    EXPECT_TRUE(t.eastNotes.empty());
  }
}

// A fee line with a slip in its value or rate names the edition its day picks, so the window
// can show it; where the day has none it names none.
TEST(EastTest, AFaultyLineStillNamesItsEdition) {
  struct Row {
    Line line;
    const char* edition;  // null: none
    const char* fault;
  };
  const Row rows[] = {
      {FeeLine(fees::Law::kBrago, "10/10", "abc", ""), "BRAGO 1994", "'abc' ist kein gültiger"},
      {WithDay(FeeLine(fees::Law::kRvg, "x", "8000", ""), {2022, 3, 1}), "RVG 2021", "'x'"},
      {WithDay(FeeLine(fees::Law::kBrago, "10/10", "abc", ""), {2005, 3, 1}), nullptr, "'abc'"},
      {WithDay(FeeLine(fees::Law::kBrago, "10/10", "8000", ""), {2005, 3, 1}), nullptr,
       "gilt das RVG"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fault);
    const Totals t = ComputeTotals(Dated({1996, 5, 14}, {r.line}));
    EXPECT_FALSE(t.lines[0].amount);
    EXPECT_NE(t.lines[0].fault.find(r.fault), std::string::npos) << t.lines[0].fault;
    if (r.edition == nullptr) {
      EXPECT_EQ(t.lines[0].edition, nullptr);
    } else {
      ASSERT_NE(t.lines[0].edition, nullptr);
      EXPECT_EQ(t.lines[0].edition->name, r.edition);
    }
  }
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

// The texts name the percent of each line and, once for each law, whom the reduction attaches
// to; a statement without it shows neither.
TEST(EastTest, TextsNameThePercentAndWhomItAttachesTo) {
  const std::vector<Case> cases = Cases();
  const Statement& july = cases[1].statement;
  const Totals t = ComputeTotals(july);
  const std::string text = statement::StatementPlainText(july, t, ',', false, true);
  EXPECT_NE(text.find("Ermäßigung Ost"), std::string::npos) << text;
  EXPECT_EQ(Count(text, "10 %"), 2u) << text;
  EXPECT_EQ(Count(text, "Hinweis: Ermäßigung für die neuen Länder in Zeilen 1 und 2 (BRAGO): " +
                            std::string(fees::rules::kBragoEast1994.source) + ".\n"),
            1u)
      << text;

  const std::string tsv = statement::StatementTsv(july, t);
  EXPECT_NE(tsv.find("Prozeßgebühr\tbrago\t10/10\t1200\t81.00\tBRAGO 1994\t10\n"),
            std::string::npos)
      << tsv;
  EXPECT_NE(tsv.find("\t21.30\tBRAGO 1994\t\n"), std::string::npos) << tsv;

  // The CSV has the column before the rate; ';' divides, as the separator is ','.
  const std::string csv = statement::StatementCsv(july, t, ',');
  EXPECT_EQ(csv.rfind("Nr.;Text;Vorschrift;Gebührenordnung;Ermäßigung Ost;Satz;", 0), 0u) << csv;
  EXPECT_NE(csv.find("\r\n1;Prozeßgebühr;;BRAGO;10 %;10/10;1200;ja;81,00;\r\n"), std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\r\n;Gesamt;;;;;;;187,57;\r\n"), std::string::npos) << csv;

  bool named = false;
  for (const std::string& rule : statement::RulesUsed(july, t, ',')) {
    if (rule.find("Ermäßigung") == std::string::npos) continue;
    EXPECT_FALSE(named) << rule;
    named = true;
    EXPECT_EQ(rule.rfind("BRAGO 1994: Ermäßigung für die neuen Länder (Einigungsvertrag", 0), 0u)
        << rule;
    for (const char* part : {"KostGErmAV", "20 % bis 30.06.1996, 10 % ab 01.07.1996",
                             "angewandt in Zeile 1 (10 %) und Zeile 2 (10 %)"}) {
      EXPECT_NE(rule.find(part), std::string::npos) << part << "\n" << rule;
    }
  }
  EXPECT_TRUE(named);

  // Two laws, two notes: the BRAGO's of both editions once, the KostO's with what is not
  // confirmed.
  const Totals mixed = ComputeTotals(cases[3].statement);
  ASSERT_EQ(mixed.eastNotes.size(), 2u);
  EXPECT_EQ(mixed.eastNotes[0].rfind("Ermäßigung für die neuen Länder in Zeilen 1, 2, 3 und 5 "
                                     "(BRAGO): Einigungsvertrag",
                                     0),
            0u)
      << mixed.eastNotes[0];
  EXPECT_EQ(mixed.eastNotes[1].rfind("Ermäßigung für die neuen Länder in Zeile 4 (KostO)", 0), 0u)
      << mixed.eastNotes[1];
  EXPECT_NE(mixed.eastNotes[1].find("nicht belegt"), std::string::npos) << mixed.eastNotes[1];

  // The line that keeps the full fee has no percent.
  const Totals own = ComputeTotals(cases[4].statement);
  const std::string ownTsv = statement::StatementTsv(cases[4].statement, own);
  EXPECT_NE(ownTsv.find("Verhandlung\tbrago\t10/10\t1200\t90.00\tBRAGO 1994\t\n"),
            std::string::npos)
      << ownTsv;

  Statement without = july;
  without.east = false;
  const Totals plain = ComputeTotals(without);
  EXPECT_TRUE(plain.eastNotes.empty());
  const std::string plainText = statement::StatementPlainText(without, plain, ',', false, true);
  EXPECT_EQ(plainText.find("Ermäßigung"), std::string::npos) << plainText;
  // Without it: 90 + 67,50 DM; lump sum 15 % of 157,50 = 23,625, up to 23,70; 181,20 DM x 15 %
  // = 27,18; 208,38 DM.
  const std::string plainCsv = statement::StatementCsv(without, plain, ',');
  EXPECT_EQ(plainCsv.find("Ermäßigung"), std::string::npos) << plainCsv;
  EXPECT_NE(plainCsv.find("\r\n;Gesamt;;;;;;208,38;\r\n"), std::string::npos) << plainCsv;
  for (const std::string& rule : statement::RulesUsed(without, plain, ',')) {
    EXPECT_EQ(rule.find("Ermäßigung"), std::string::npos) << rule;
  }
}

}  // namespace
