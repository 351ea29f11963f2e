/*
 * Checks two short German texts about a statement's editions, comparing whole strings so that a
 * change of wording shows up here. EastOfferOf works from the statement alone and says whether the
 * eastern reduction can be offered, with its conditions or the reasons against it. LineEditionText
 * describes one line and needs ComputeTotals to run first, because the edition and the percent
 * come from the line's total.
 */
#include "statement/edition_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "statement/totals.h"
#include "test_statement.h"

namespace {

using statement::FeeLine;
using statement_test::Dated;

// Shared by the rows of 1995 and 1996: the percent differs between them, the conditions do not.
constexpr const char* kBragoWhom =
    "Satz 1: Kanzlei im Beitrittsgebiet, Satz 2: Gericht oder Behörde dort für einen "
    "Auftraggeber, der dort wohnt";

TEST(EditionTextsTest, EastOfferNamesWhomOrWhyNone) {
  struct Row {
    const char* name;
    statement::Statement statement;
    bool offered;
    std::string note;
  };
  // The note covers the laws of the statement's fee lines. With no lines yet it goes through
  // seven, joining those that share a reason. BRAGO gives 20 % in March 1995 and 10 % in September
  // 1996, as the rate drops on 1 July 1996.
  const Row rows[] = {
      {"brago after 1.7.1996",
       Dated({1996, 9, 10}, {FeeLine(fees::Law::kBrago, "10/10", "1200", "")}), true,
       std::string("Gilt, wenn zutrifft: BRAGO 10 %: ") + kBragoWhom + "."},
      {"brago and gkg before",
       Dated({1995, 3, 1}, {FeeLine(fees::Law::kBrago, "10/10", "1200", ""),
                            FeeLine(fees::Law::kGkg, "1", "1200", "")}),
       true,
       std::string("Gilt, wenn zutrifft: BRAGO 20 %: ") + kBragoWhom +
           "; GKG 20 %: Wohnsitz oder Sitz des Kostenschuldners im Beitrittsgebiet, BGH "
           "14.11.1995, VI ZR 408/94."},
      {"rvg", Dated({2025, 6, 1}, {FeeLine(fees::Law::kRvg, "1,3", "5000", "")}), false,
       "Keine Ermäßigung am 01.06.2025: RVG: ohne Ermäßigung."},
      {"new statement", Dated({2010, 1, 5}, {}), false,
       "Keine Ermäßigung am 05.01.2010: BRAGO, GNotKG (Tabelle A), GNotKG (Tabelle B): keine "
       "Tabelle für diesen Tag; RVG, RVG (PKH/VKH), GKG: ohne Ermäßigung; KostO: nur bis "
       "30.06.2004."},
      {"before the accession", Dated({1990, 5, 1}, {FeeLine(fees::Law::kGkg, "1", "1200", "")}),
       false, "Keine Ermäßigung am 01.05.1990: GKG: erst ab dem 03.10.1990."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const statement::EastOffer offer = statement::EastOfferOf(row.statement);
    EXPECT_EQ(offer.offered, row.offered);
    EXPECT_EQ(offer.note, row.note);
  }
}

TEST(EditionTextsTest, LineEditionTextAddsTheLinesOwnDayAndChoice) {
  struct Row {
    const char* name;
    statement::Statement statement;
    std::string text;
  };
  statement::Statement east =
      Dated({1996, 5, 14}, {FeeLine(fees::Law::kBrago, "10/10", "1200", "")});
  // The line makes no choice of its own, so it takes this one.
  east.east = true;
  statement::Statement ownDay =
      Dated({2025, 8, 1},
            {statement_test::WithDay(FeeLine(fees::Law::kRvg, "1,3", "5000", ""), {2025, 7, 2})});
  // A line's own refusal is spelled out as "nicht Ost", whereas the plain row, where nobody chose,
  // shows no remark.
  ownDay.lines[0].east = false;
  // The text is empty where the line has no edition: RVG has no table in 1980, and an amount line
  // is not computed from one.
  const Row rows[] = {
      {"statement's choice", east, "BRAGO 1994 (Ost 20 %)"},
      {"own day, own no", ownDay, "RVG 2025 (02.07.2025, nicht Ost)"},
      {"plain", Dated({1996, 5, 14}, {FeeLine(fees::Law::kBrago, "10/10", "1200", "")}),
       "BRAGO 1994"},
      {"no edition", Dated({1980, 1, 1}, {FeeLine(fees::Law::kRvg, "1,3", "5000", "")}), ""},
      {"amount", Dated({1996, 5, 14}, {statement::AmountLine("Porto", "5")}), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const statement::Totals totals = statement::ComputeTotals(row.statement);
    // Line and total are matched by position, so both must come from the same statement.
    EXPECT_EQ(statement::LineEditionText(row.statement.lines[0], totals.lines[0]), row.text);
  }
}

}  // namespace
