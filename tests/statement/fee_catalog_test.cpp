// The fee catalogue: the wording an id has on a day, the day's list, the lines picked wordings
// make, their rates checked, and bills built from them.
#include "statement/fee_catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "money/date.h"
#include "money/rate.h"
#include "statement/catalog_wordings.h"
#include "statement/totals.h"
#include "support/read_file.h"
#include "test_statement.h"

namespace {

using money::Date;
using statement::CatalogFee;

// The wording a day picks for an id, on both sides of every first and last day of an edition and
// of each change the law made within one: its provision, a part of its wording, its rate or
// range as the window shows it, its days and a part of the address it was read at. None where
// the law has no edition that day, or had not yet or no longer the fee.
TEST(FeeCatalog, TheWordingOfADay) {
  struct Case {
    const char* id;
    Date day;
    const char* norm;  // null: no wording holds
    const char* wordingPart = "";
    const char* rate = "";
    const char* span = "";
    const char* sourcePart = "";
  };
  const Case cases[] = {
      // The wordings of the BRAGO, the KostO and the GKG before 2004 name no first day.
      {"brago-31-1-1",
       {1994, 6, 30},
       "§ 31 Abs. 1 Nr. 1 BRAGO",
       "Prozeßgebühr",
       "10/10",
       "bis 30.06.2004",
       "brago/p31"},
      {"brago-31-1-1",
       {1994, 7, 1},
       "§ 31 Abs. 1 Nr. 1 BRAGO",
       "Prozeßgebühr",
       "10/10",
       "bis 30.06.2004",
       "brago/p31"},
      {"brago-118-1-1",
       {2001, 12, 31},
       "§ 118 Abs. 1 Nr. 1 BRAGO",
       "Geschäftsgebühr",
       "5/10 bis 10/10",
       "bis 30.06.2004",
       "brago/p118"},
      {"brago-118-1-1",
       {2002, 1, 1},
       "§ 118 Abs. 1 Nr. 1 BRAGO",
       "Geschäftsgebühr",
       "5/10 bis 10/10",
       "bis 30.06.2004",
       "brago/p118"},
      {"brago-31-1-1-revision-bgh",
       {2004, 6, 30},
       "§ 31 Abs. 1 Nr. 1, § 11 Abs. 1 S. 5 BRAGO",
       "Bundesgerichtshof",
       "20/10",
       "bis 30.06.2004",
       "brago/p11"},
      {"brago-6-1-2",
       {2004, 6, 30},
       "§ 6 Abs. 1 S. 2 BRAGO",
       "weitere Auftraggeber",
       "3/10 bis 20/10",
       "bis 30.06.2004",
       "brago/p6"},
      {"brago-31-1-1", {2004, 7, 1}, nullptr},
      {"brago-6-1-2", {2004, 7, 1}, nullptr},

      {"rvg-3100", {2004, 6, 30}, nullptr},
      {"rvg-3100",
       {2004, 7, 1},
       "Nr. 3100 VV RVG",
       "Verfahrensgebühr",
       "1,3",
       "01.07.2004 bis 31.07.2013",
       "4b2100c6"},
      {"rvg-3100",
       {2013, 7, 31},
       "Nr. 3100 VV RVG",
       "Verfahrensgebühr",
       "1,3",
       "01.07.2004 bis 31.07.2013",
       "4b2100c6"},
      {"rvg-3100",
       {2013, 8, 1},
       "Nr. 3100 VV RVG",
       "Verfahrensgebühr",
       "1,3",
       "01.08.2013 bis 31.12.2020",
       "d2c90e48"},
      {"rvg-3100",
       {2020, 12, 31},
       "Nr. 3100 VV RVG",
       "Verfahrensgebühr",
       "1,3",
       "01.08.2013 bis 31.12.2020",
       "d2c90e48"},
      {"rvg-3100",
       {2021, 1, 1},
       "Nr. 3100 VV RVG",
       "Verfahrensgebühr",
       "1,3",
       "01.01.2021 bis 31.05.2025",
       "8072c386"},
      {"rvg-3100",
       {2025, 5, 31},
       "Nr. 3100 VV RVG",
       "Verfahrensgebühr",
       "1,3",
       "01.01.2021 bis 31.05.2025",
       "8072c386"},
      {"rvg-3100",
       {2025, 6, 1},
       "Nr. 3100 VV RVG",
       "Verfahrensgebühr",
       "1,3",
       "ab 01.06.2025",
       "Gesetze-fuer-KI"},
      {"rvg-1008",
       {2004, 7, 1},
       "Nr. 1008 VV RVG",
       "weitere Auftraggeber",
       "0,3 bis 2,0",
       "01.07.2004 bis 31.07.2013",
       "4b2100c6"},
      {"rvg-3202",
       {2013, 8, 1},
       "Nr. 3202 VV RVG",
       "Terminsgebühr im Berufungsverfahren",
       "1,2",
       "01.08.2013 bis 31.12.2020",
       "d2c90e48"},
      // Nr. 2300 took its number inside the edition of 2004.
      {"rvg-2300", {2006, 6, 30}, nullptr},
      {"rvg-2300",
       {2006, 7, 1},
       "Nr. 2300 VV RVG",
       "Geschäftsgebühr",
       "0,5 bis 2,5",
       "01.07.2006 bis 31.07.2013",
       "4b2100c6"},
      {"rvg-2300",
       {2013, 8, 1},
       "Nr. 2300 VV RVG",
       "Geschäftsgebühr",
       "0,5 bis 2,5",
       "01.08.2013 bis 31.12.2020",
       "d2c90e48"},
      // Nr. 1000 split inside the edition of 2021.
      {"rvg-1000",
       {2020, 12, 31},
       "Nr. 1000 VV RVG",
       "Einigungsgebühr",
       "1,5",
       "01.08.2013 bis 31.12.2020",
       "d2c90e48"},
      {"rvg-1000",
       {2021, 1, 1},
       "Nr. 1000 VV RVG",
       "Einigungsgebühr",
       "1,5",
       "01.01.2021 bis 30.09.2021",
       "haufe.de/finance"},
      {"rvg-1000",
       {2021, 9, 30},
       "Nr. 1000 VV RVG",
       "Einigungsgebühr",
       "1,5",
       "01.01.2021 bis 30.09.2021",
       "haufe.de/finance"},
      {"rvg-1000",
       {2021, 10, 1},
       "Nr. 1000 Nr. 1 VV RVG",
       "Einigungsgebühr",
       "1,5",
       "01.10.2021 bis 31.05.2025",
       "8072c386"},
      {"rvg-1000",
       {2025, 6, 1},
       "Nr. 1000 Nr. 1 VV RVG",
       "Einigungsgebühr",
       "1,5",
       "ab 01.06.2025",
       "Gesetze-fuer-KI"},
      {"rvg-1000-2", {2021, 9, 30}, nullptr},
      {"rvg-1000-2",
       {2021, 10, 1},
       "Nr. 1000 Nr. 2 VV RVG",
       "Zahlungsvereinbarung",
       "0,7",
       "01.10.2021 bis 31.05.2025",
       "8072c386"},
      {"rvg-1000-2",
       {2025, 5, 31},
       "Nr. 1000 Nr. 2 VV RVG",
       "Zahlungsvereinbarung",
       "0,7",
       "01.10.2021 bis 31.05.2025",
       "8072c386"},
      {"rvg-1000-2",
       {2025, 6, 1},
       "Nr. 1000 Nr. 2 VV RVG",
       "Zahlungsvereinbarung",
       "0,7",
       "ab 01.06.2025",
       "Gesetze-fuer-KI"},
      // The lump sums of § 26 end with the DM: their euro caps are not known.
      {"brago-26",
       {1994, 7, 1},
       "§ 26 BRAGO",
       "Post- und Telekommunikationsdienstleistungen",
       "15 % der Gebühren, höchstens 40 DM",
       "bis 31.12.2001",
       "brago/p26"},
      {"brago-26",
       {2001, 12, 31},
       "§ 26 BRAGO",
       "Post- und Telekommunikationsdienstleistungen",
       "15 % der Gebühren, höchstens 40 DM",
       "bis 31.12.2001",
       "brago/p26"},
      {"brago-26", {2002, 1, 1}, nullptr},
      {"brago-26-criminal",
       {2001, 12, 31},
       "§ 26 BRAGO",
       "in Strafsachen und Bußgeldverfahren",
       "15 % der Gebühren, höchstens 30 DM",
       "bis 31.12.2001",
       "brago/p26"},
      {"brago-26-criminal", {2002, 1, 1}, nullptr},
      {"rvg-3101", {2004, 6, 30}, nullptr},
      {"rvg-3101",
       {2004, 7, 1},
       "Nr. 3101 VV RVG",
       "vorzeitige Beendigung des Auftrags",
       "0,8",
       "01.07.2004 bis 31.07.2013",
       "4b2100c6"},
      {"rvg-3105",
       {2025, 6, 1},
       "Nr. 3105 VV RVG",
       "Versäumnisurteil",
       "0,5",
       "ab 01.06.2025",
       "Gesetze-fuer-KI"},
      // The copies of 2004 were "Ablichtungen"; 2013 renamed them and added pages in colour.
      {"rvg-7000",
       {2013, 7, 31},
       "Nr. 7000 Nr. 1 VV RVG",
       "Ablichtungen und Ausdrucke",
       "0,50 € je Seite für die ersten 50 Seiten, 0,15 € für jede weitere",
       "01.07.2004 bis 31.07.2013",
       "4b2100c6"},
      {"rvg-7000",
       {2013, 8, 1},
       "Nr. 7000 Nr. 1 VV RVG",
       "Kopien und Ausdrucke",
       "0,50 € je Seite für die ersten 50 Seiten, 0,15 € für jede weitere; in Farbe 1,00 € und "
       "0,30 €",
       "01.08.2013 bis 31.12.2020",
       "d2c90e48"},
      {"rvg-7002",
       {2020, 12, 31},
       "Nr. 7002 VV RVG",
       "Post- und Telekommunikationsdienstleistungen",
       "20 % der Gebühren, höchstens 20 Euro",
       "01.08.2013 bis 31.12.2020",
       "d2c90e48"},
      {"rvg-7002",
       {2022, 3, 1},
       "Nr. 7002 VV RVG",
       "Post- und Telekommunikationsdienstleistungen",
       "20 % der Gebühren, höchstens 20 Euro",
       "01.01.2021 bis 31.05.2025",
       "8072c386"},

      // The GKG before 2004 wrote its rates as whole numbers.
      {"gkg-1211",
       {1986, 12, 31},
       "Nr. 1211 KV GKG",
       "Verzichtsurteil oder Vergleich",
       "1",
       "bis 30.06.2004",
       "haufe.de"},
      {"gkg-1211",
       {1994, 6, 30},
       "Nr. 1211 KV GKG",
       "Verzichtsurteil oder Vergleich",
       "1",
       "bis 30.06.2004",
       "haufe.de"},
      {"gkg-1211",
       {1994, 7, 1},
       "Nr. 1211 KV GKG",
       "Verzichtsurteil oder Vergleich",
       "1",
       "bis 30.06.2004",
       "haufe.de"},
      {"gkg-1210",
       {2001, 12, 31},
       "Nr. 1210 KV GKG",
       "Verfahren im allgemeinen",
       "3",
       "bis 30.06.2004",
       "haufe.de"},
      {"gkg-1210",
       {2002, 1, 1},
       "Nr. 1210 KV GKG",
       "Verfahren im allgemeinen",
       "3",
       "bis 30.06.2004",
       "haufe.de"},
      {"gkg-1210",
       {2004, 6, 30},
       "Nr. 1210 KV GKG",
       "Verfahren im allgemeinen",
       "3",
       "bis 30.06.2004",
       "haufe.de"},
      {"gkg-1210",
       {2004, 7, 1},
       "Nr. 1210 KV GKG",
       "Verfahren im Allgemeinen",
       "3,0",
       "01.07.2004 bis 31.07.2013",
       "30f07bad"},
      {"gkg-1211",
       {2004, 7, 1},
       "Nr. 1211 KV GKG",
       "Erledigungserklärung",
       "1,0",
       "01.07.2004 bis 31.07.2013",
       "30f07bad"},
      {"gkg-1220", {2004, 6, 30}, nullptr},
      {"gkg-1220",
       {2004, 7, 1},
       "Nr. 1220 KV GKG",
       "Berufungsverfahren, Verfahren",
       "4,0",
       "01.07.2004 bis 31.07.2013",
       "30f07bad"},
      {"gkg-1220",
       {2013, 7, 31},
       "Nr. 1220 KV GKG",
       "Berufungsverfahren, Verfahren",
       "4,0",
       "01.07.2004 bis 31.07.2013",
       "30f07bad"},
      {"gkg-1220",
       {2013, 8, 1},
       "Nr. 1220 KV GKG",
       "Berufungsverfahren, Verfahren",
       "4,0",
       "01.08.2013 bis 31.12.2020",
       "d2c90e48"},
      {"gkg-1220",
       {2019, 1, 1},
       "Nr. 1220 KV GKG",
       "Berufungsverfahren, Verfahren",
       "4,0",
       "01.08.2013 bis 31.12.2020",
       "d2c90e48"},
      {"gkg-1232",
       {2020, 12, 31},
       "Nr. 1232 KV GKG",
       "Revisionsverfahren, ermäßigt",
       "3,0",
       "01.08.2013 bis 31.12.2020",
       "d2c90e48"},
      {"gkg-1232",
       {2021, 1, 1},
       "Nr. 1232 KV GKG",
       "Revisionsverfahren, ermäßigt",
       "3,0",
       "01.01.2021 bis 31.05.2025",
       "8072c386"},
      {"gkg-1223",
       {2025, 5, 31},
       "Nr. 1223 KV GKG",
       "ohne schriftliche Begründung",
       "3,0",
       "01.01.2021 bis 31.05.2025",
       "8072c386"},
      {"gkg-1223",
       {2025, 6, 1},
       "Nr. 1223 KV GKG",
       "ohne schriftliche Begründung",
       "3,0",
       "ab 01.06.2025",
       "Gesetze-fuer-KI"},

      {"kosto-36-1",
       {1994, 7, 1},
       "§ 36 Abs. 1 KostO",
       "einseitigen Erklärung",
       "10/10",
       "bis 31.07.2013",
       "dejure.org"},
      {"kosto-37",
       {2001, 12, 31},
       "§ 37 KostO",
       "Antrags zum Abschluß eines Vertrags",
       "15/10",
       "bis 31.07.2013",
       "sadaba.de"},
      {"kosto-37",
       {2002, 1, 1},
       "§ 37 KostO",
       "Antrags zum Abschluß eines Vertrags",
       "15/10",
       "bis 31.07.2013",
       "sadaba.de"},
      {"kosto-36-1",
       {2013, 7, 31},
       "§ 36 Abs. 1 KostO",
       "einseitigen Erklärung",
       "10/10",
       "bis 31.07.2013",
       "dejure.org"},
      {"kosto-36-1", {2013, 8, 1}, nullptr},
      {"kosto-38-2-6a", {2013, 8, 1}, nullptr},

      {"unknown", {2000, 1, 1}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " on " + money::FormatIsoDate(c.day));
    const CatalogFee* fee = statement::CatalogFeeOn(c.id, c.day);
    if (c.norm == nullptr) {
      EXPECT_EQ(fee, nullptr);
      continue;
    }
    ASSERT_NE(fee, nullptr);
    EXPECT_EQ(fee->id, c.id);
    EXPECT_EQ(fee->norm, c.norm);
    EXPECT_NE(fee->wording.find(c.wordingPart), std::string_view::npos) << fee->wording;
    EXPECT_EQ(statement::RangeText(*fee), c.rate);
    EXPECT_EQ(statement::SpanText(*fee), c.span);
    EXPECT_NE(fee->source.find(c.sourcePart), std::string_view::npos) << fee->source;
    EXPECT_TRUE(statement::HoldsOn(*fee, c.day));
  }
}

// A picked wording's line passes its own check: a fixed rate as the line writes it reads as the
// rate checked, a range takes its own ends and refuses what lies beyond them.
TEST(FeeCatalog, APickedWordingPassesItsOwnCheck) {
  for (const CatalogFee& fee : statement::FeeCatalog()) {
    const Date day = fee.lastDay ? *fee.lastDay : *fee.firstDay;
    SCOPED_TRACE(std::string(fee.id) + " on " + money::FormatIsoDate(day));
    ASSERT_EQ(statement::CatalogFeeOn(fee.id, day), &fee);
    // The lump sum needs fees to be a share of; the bills below pick it.
    if (fee.kind == statement::LineKind::kPostLumpSum) continue;
    statement::Statement s = statement_test::Dated(day, {});
    s.lines.push_back(statement::LineFromCatalog(fee, "5000", s.separator));
    const statement::Totals t = statement::ComputeTotals(s);
    // An expense by the page waits for the amount the user works out.
    if (fee.kind == statement::LineKind::kAmount) {
      EXPECT_TRUE(t.lines[0].unfilled);
      EXPECT_FALSE(fee.rate.empty());
      continue;
    }
    if (statement::HasRateRange(fee)) {
      EXPECT_TRUE(t.lines[0].unfilled);
      EXPECT_LT(fee.lowest.numerator * fee.highest.denominator,
                fee.highest.numerator * fee.lowest.denominator);
      EXPECT_EQ(statement::RateOutsideRange(fee, fee.lowest, "x"), std::nullopt);
      EXPECT_EQ(statement::RateOutsideRange(fee, fee.highest, "x"), std::nullopt);
      const money::Rate below{fee.lowest.numerator * 10 - 1, fee.lowest.denominator * 10};
      const money::Rate above{fee.highest.numerator * 10 + 1, fee.highest.denominator * 10};
      EXPECT_NE(statement::RateOutsideRange(fee, below, "x"), std::nullopt);
      EXPECT_NE(statement::RateOutsideRange(fee, above, "x"), std::nullopt);
      continue;
    }
    EXPECT_EQ(t.lines[0].fault, "");
    ASSERT_TRUE(t.lines[0].amount.has_value());
    EXPECT_GT(t.lines[0].amount->Minor(), 0);
    EXPECT_EQ(money::ParseRate(fee.rate, ','), fee.lowest);
    EXPECT_EQ(fee.lowest, fee.highest);
  }
}

// The wordings of one id follow each other in time without overlapping, and each keeps its
// law: a file's id must name one fee on every day.
TEST(FeeCatalog, SpansOfOneIdNeverOverlap) {
  std::map<std::string_view, const CatalogFee*> previous;
  for (const CatalogFee& fee : statement::FeeCatalog()) {
    SCOPED_TRACE(std::string(fee.id));
    if (fee.firstDay && fee.lastDay) {
      EXPECT_LE(*fee.firstDay, *fee.lastDay);
    }
    const auto [it, first] = previous.try_emplace(fee.id, &fee);
    if (first) continue;
    const CatalogFee& before = *it->second;
    EXPECT_EQ(before.law, fee.law);
    ASSERT_TRUE(before.lastDay) << "an open wording is followed by another";
    ASSERT_TRUE(fee.firstDay);
    EXPECT_LT(*before.lastDay, *fee.firstDay);
    it->second = &fee;
  }
}

// Every item of the RVG and the GKG has the wording of the KostRÄG 2021 from its first to its last
// day and gives way to the wordings of 2013 and of 2025 on the days around it, with the same
// number and rate on all four days.
TEST(FeeCatalog, TheEditionOf2021AndItsNeighbours) {
  struct Case {
    const char* id;
    const char* norm2020;  // 31.12.2020 and 1.1.2021
    const char* norm2025;  // 31.5.2025 and 1.6.2025
    const char* source2021;
  };
  const Case cases[] = {
      {"rvg-1000", "Nr. 1000 VV RVG", "Nr. 1000 Nr. 1 VV RVG", "haufe.de/finance"},
      {"rvg-1003", "Nr. 1003 VV RVG", "Nr. 1003 VV RVG", "8072c386"},
      {"rvg-1004", "Nr. 1004 VV RVG", "Nr. 1004 VV RVG", "8072c386"},
      {"rvg-1008", "Nr. 1008 VV RVG", "Nr. 1008 VV RVG", "8072c386"},
      {"rvg-2300", "Nr. 2300 VV RVG", "Nr. 2300 VV RVG", "8072c386"},
      {"rvg-3100", "Nr. 3100 VV RVG", "Nr. 3100 VV RVG", "8072c386"},
      {"rvg-3104", "Nr. 3104 VV RVG", "Nr. 3104 VV RVG", "8072c386"},
      {"rvg-3200", "Nr. 3200 VV RVG", "Nr. 3200 VV RVG", "8072c386"},
      {"rvg-3202", "Nr. 3202 VV RVG", "Nr. 3202 VV RVG", "8072c386"},
      {"rvg-7002", "Nr. 7002 VV RVG", "Nr. 7002 VV RVG", "8072c386"},
      {"rvg-3101", "Nr. 3101 VV RVG", "Nr. 3101 VV RVG", "8072c386"},
      {"rvg-3105", "Nr. 3105 VV RVG", "Nr. 3105 VV RVG", "8072c386"},
      {"rvg-7000", "Nr. 7000 Nr. 1 VV RVG", "Nr. 7000 Nr. 1 VV RVG", "8072c386"},
      {"gkg-1210", "Nr. 1210 KV GKG", "Nr. 1210 KV GKG", "8072c386"},
      {"gkg-1211", "Nr. 1211 KV GKG", "Nr. 1211 KV GKG", "8072c386"},
      {"gkg-1220", "Nr. 1220 KV GKG", "Nr. 1220 KV GKG", "8072c386"},
      {"gkg-1221", "Nr. 1221 KV GKG", "Nr. 1221 KV GKG", "8072c386"},
      {"gkg-1222", "Nr. 1222 KV GKG", "Nr. 1222 KV GKG", "8072c386"},
      {"gkg-1223", "Nr. 1223 KV GKG", "Nr. 1223 KV GKG", "8072c386"},
      {"gkg-1230", "Nr. 1230 KV GKG", "Nr. 1230 KV GKG", "8072c386"},
      {"gkg-1231", "Nr. 1231 KV GKG", "Nr. 1231 KV GKG", "8072c386"},
      {"gkg-1232", "Nr. 1232 KV GKG", "Nr. 1232 KV GKG", "8072c386"},
  };
  struct Day {
    Date day;
    bool early;              // whose norm: norm2020 or norm2025
    const char* sourcePart;  // null: the case's source2021
  };
  const Day days[] = {
      {{2020, 12, 31}, true, "d2c90e48"},
      {{2021, 1, 1}, true, nullptr},
      {{2025, 5, 31}, false, "8072c386"},
      {{2025, 6, 1}, false, "Gesetze-fuer-KI"},
  };
  for (const Case& c : cases) {
    const CatalogFee* first = statement::CatalogFeeOn(c.id, days[0].day);
    ASSERT_NE(first, nullptr) << c.id;
    for (const Day& d : days) {
      SCOPED_TRACE(std::string(c.id) + " on " + money::FormatIsoDate(d.day));
      const CatalogFee* fee = statement::CatalogFeeOn(c.id, d.day);
      ASSERT_NE(fee, nullptr);
      EXPECT_EQ(fee->norm, d.early ? c.norm2020 : c.norm2025);
      const char* part = d.sourcePart != nullptr ? d.sourcePart : c.source2021;
      EXPECT_NE(fee->source.find(part), std::string_view::npos) << fee->source;
      EXPECT_EQ(fee->lowest, first->lowest);
      EXPECT_EQ(fee->highest, first->highest);
      EXPECT_EQ(statement::RangeText(*fee), statement::RangeText(*first));
    }
  }
}

// A day's list is every wording that holds on it, one per id.
TEST(FeeCatalog, CatalogOnADay) {
  struct Case {
    Date day;
    std::size_t brago, rvg, gkg, kosto;
  };
  const Case cases[] = {
      {{1998, 3, 2}, 20, 0, 2, 6},    // BRAGO, the GKG before 2004, the KostO
      {{2001, 12, 31}, 20, 0, 2, 6},  // the last day of the lump sums of § 26 in DM
      {{2002, 1, 1}, 18, 0, 2, 6},    // the BRAGO in euro, whose caps of § 26 are not known
      {{2004, 6, 30}, 18, 0, 2, 6},   // the last day of the BRAGO
      {{2004, 7, 1}, 0, 12, 9, 6},    // the RVG and the GKG of 2004
      {{2005, 1, 10}, 0, 12, 9, 6},   // the RVG of 2004 before Nr. 2300 took its number
      {{2010, 1, 10}, 0, 13, 9, 6},   // and after
      {{2013, 7, 31}, 0, 13, 9, 6},   // the last day of the KostO
      {{2013, 8, 1}, 0, 13, 9, 0},    // the KostO gave way to the GNotKG
      {{2015, 1, 10}, 0, 13, 9, 0},
      {{2021, 9, 30}, 0, 13, 9, 0},  // the Einigungsgebühr still undivided
      {{2021, 10, 1}, 0, 14, 9, 0},  // and the payment agreement of Nr. 2 beside Nr. 1
      {{2022, 3, 1}, 0, 14, 9, 0},
      {{2025, 6, 1}, 0, 14, 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(money::FormatIsoDate(c.day));
    std::map<std::string_view, std::size_t> count;
    std::set<std::string_view> ids;
    for (const CatalogFee* fee : statement::CatalogOn(c.day)) {
      EXPECT_TRUE(statement::HoldsOn(*fee, c.day));
      EXPECT_TRUE(ids.insert(fee->id).second) << fee->id;
      ++count[fees::NameOf(fee->law)];
    }
    EXPECT_EQ(count["brago"], c.brago);
    EXPECT_EQ(count["rvg"], c.rvg);
    EXPECT_EQ(count["gkg"], c.gkg);
    EXPECT_EQ(count["kosto"], c.kosto);
  }
}

// The day a statement's pick offers: its edition day, else its date.
TEST(FeeCatalog, TheStatementsDay) {
  // Only the statement's date is given here, so the first check shows the fallback.
  statement::Statement s = statement_test::Dated({2025, 9, 1}, {});
  EXPECT_EQ(statement::StatementEditionDay(s), (Date{2025, 9, 1}));
  // An edition day takes precedence even when it lies years before the date. Here it leads back to
  // the wordings that ended on 2020-12-31, although the statement is dated 2025.
  s.editionDay = Date{2020, 11, 3};
  EXPECT_EQ(statement::StatementEditionDay(s), (Date{2020, 11, 3}));
}

// Each wording names its source, and docs/rules.md cites that source beside the provision.
TEST(FeeCatalog, EveryWordingsSourceIsCitedInTheRules) {
  // The macro has to be a string literal set by the build, because it is joined to the path by
  // literal concatenation. Reading from the source tree makes the test independent of the
  // directory it is run in.
  const std::string rules = test_support::ReadFile(TARIFEX_SOURCE_DIR "/docs/rules.md");
  for (const CatalogFee& fee : statement::FeeCatalog()) {
    SCOPED_TRACE(std::string(fee.id));
    EXPECT_TRUE(fee.source.starts_with("http")) << fee.source;
    // The whole source string has to occur in the document exactly as the catalogue spells it, and
    // the norm likewise. A new or altered wording therefore needs its entry in docs/rules.md in
    // the same change.
    EXPECT_NE(rules.find(fee.source), std::string::npos) << fee.source;
    EXPECT_NE(rules.find(fee.norm), std::string::npos) << fee.norm;
  }
}

// A picked wording becomes its line: a fee with the law's rate written with the statement's
// separator, a range left for the user, the lump sum as its own line.
TEST(FeeCatalog, LineFromAPickedWording) {
  const Date day{2025, 6, 1};
  const statement::Line fee =
      statement::LineFromCatalog(*statement::CatalogFeeOn("rvg-3100", day), "5000.00", '.');
  EXPECT_EQ(fee.kind, statement::LineKind::kFee);
  EXPECT_EQ(fee.law, fees::Law::kRvg);
  EXPECT_EQ(fee.rate, "1.3");
  EXPECT_EQ(fee.value, "5000.00");
  EXPECT_EQ(fee.norm, "Nr. 3100 VV RVG");
  EXPECT_EQ(fee.catalog, "rvg-3100");
  EXPECT_TRUE(fee.vat);

  const statement::Line range =
      statement::LineFromCatalog(*statement::CatalogFeeOn("rvg-2300", day), "5000", ',');
  EXPECT_EQ(range.rate, "");

  const statement::Line court =
      statement::LineFromCatalog(*statement::CatalogFeeOn("gkg-1210", day), "5000", ',');
  EXPECT_EQ(court.rate, "3,0");
  EXPECT_FALSE(court.vat);
  const statement::Line oldCourt =
      statement::LineFromCatalog(*statement::CatalogFeeOn("gkg-1210", {2004, 6, 30}), "5000", ',');
  EXPECT_EQ(oldCourt.rate, "3");
  EXPECT_EQ(oldCourt.text, "Verfahren im allgemeinen, Prozeßverfahren erster Instanz");

  const statement::Line tenths = statement::LineFromCatalog(
      *statement::CatalogFeeOn("brago-31-1-1-appeal", {1996, 5, 14}), "8000", ',');
  EXPECT_EQ(tenths.law, fees::Law::kBrago);
  EXPECT_EQ(tenths.rate, "13/10");
  EXPECT_EQ(tenths.norm, "§ 31 Abs. 1 Nr. 1, § 11 Abs. 1 S. 4 BRAGO");
  EXPECT_EQ(tenths.catalog, "brago-31-1-1-appeal");

  const statement::Line lump =
      statement::LineFromCatalog(*statement::CatalogFeeOn("rvg-7002", day), "5000", ',');
  EXPECT_EQ(lump.kind, statement::LineKind::kPostLumpSum);
  EXPECT_EQ(lump.norm, "Nr. 7002 VV RVG");
  EXPECT_EQ(lump.catalog, "");
  EXPECT_EQ(statement::ShownText(lump),
            "Pauschale für Post- und Telekommunikationsdienstleistungen");

  const statement::Line brago =
      statement::LineFromCatalog(*statement::CatalogFeeOn("brago-26", {1996, 5, 14}), "8000", ',');
  EXPECT_EQ(brago.kind, statement::LineKind::kPostLumpSum);
  EXPECT_EQ(brago.cap, statement::LumpSumCap::kGeneral);
  statement::Line byHand = statement::PostLumpSumLine();  // the window's lump-sum line
  byHand.norm = "§ 26 BRAGO";
  EXPECT_EQ(brago, byHand);
  const statement::Line criminal = statement::LineFromCatalog(
      *statement::CatalogFeeOn("brago-26-criminal", {1996, 5, 14}), "8000", ',');
  EXPECT_EQ(criminal.kind, statement::LineKind::kPostLumpSum);
  EXPECT_EQ(criminal.cap, statement::LumpSumCap::kCriminal);
  EXPECT_EQ(criminal.norm, "§ 26 BRAGO");

  const statement::Line pages =
      statement::LineFromCatalog(*statement::CatalogFeeOn("rvg-7000", day), "5000", ',');
  EXPECT_EQ(pages.kind, statement::LineKind::kAmount);
  EXPECT_EQ(pages.text, "Dokumentenpauschale für Kopien und Ausdrucke");
  EXPECT_EQ(pages.norm, "Nr. 7000 Nr. 1 VV RVG");
  EXPECT_EQ(pages.amount, "");  // the pages are the user's to count
  EXPECT_EQ(pages.value, "");
  EXPECT_TRUE(pages.vat);
}

// The build holds a lump sum's words to the rule of every edition its days span: another share,
// cap, currency or ceiling is refused, and so are days reaching an edition without the rule.
TEST(FeeCatalog, LumpSumWordsHeldToTheirRule) {
  using statement::LumpSumCap;
  const auto holds = [](std::string_view words, LumpSumCap cap, Date last) {
    const statement::catalog::RateOf rate = statement::catalog::LumpSum(words, cap);
    const CatalogFee fee{.id = "x",
                         .law = fees::Law::kBrago,
                         .wording = "Pauschale",
                         .norm = "§ 26 BRAGO",
                         .rate = rate.text,
                         .lowest = rate.lowest,
                         .highest = rate.highest,
                         .source = "https://example.org",
                         .firstDay = std::nullopt,
                         .lastDay = last,
                         .kind = rate.kind,
                         .cap = rate.cap};
    return statement::catalog::LumpSumsAsTheirRules(std::span(&fee, 1));
  };
  const Date dm{2001, 12, 31};
  EXPECT_TRUE(holds("15 % der Gebühren, höchstens 40 DM", LumpSumCap::kGeneral, dm));
  EXPECT_TRUE(holds("15 % der Gebühren, höchstens 30 DM", LumpSumCap::kCriminal, dm));
  EXPECT_FALSE(holds("15 % der Gebühren, höchstens 40 Euro", LumpSumCap::kGeneral, dm));
  EXPECT_FALSE(holds("15 % der Gebühren, höchstens 30 DM", LumpSumCap::kGeneral, dm));
  EXPECT_FALSE(holds("15 % der Gebühren, höchstens 40 DM", LumpSumCap::kCriminal, dm));
  EXPECT_FALSE(holds("20 % der Gebühren, höchstens 40 DM", LumpSumCap::kGeneral, dm));
  EXPECT_FALSE(holds("15 % der Gebühren, höchstens 40 Mark", LumpSumCap::kGeneral, dm));
  EXPECT_FALSE(holds("15 % der Gebühren, höchstens 40 DM", LumpSumCap::kGeneral, {2002, 1, 1}));
}

// An item that ends before its law does ends with an edition of its own law, one that does not
// end before its last wording begins.
TEST(FeeCatalog, AnItemEndsWithAnEditionOfItsLaw) {
  namespace catalog = statement::catalog;
  const auto ordered = [](catalog::Item item) {
    return catalog::WordingsBeginInOrder(std::span(&item, 1));
  };
  const catalog::RateOf share = catalog::LumpSum("15 % der Gebühren, höchstens 40 DM");
  const catalog::Wording dm{catalog::kNoFirstDay, "Pauschale", "§ 26 BRAGO", "https://example.org"};
  const catalog::Item brago = catalog::Fee("x", fees::Law::kBrago, share, {dm});
  EXPECT_TRUE(ordered(catalog::EndingWith(brago, "BRAGO 1994")));
  EXPECT_FALSE(ordered(catalog::EndingWith(brago, "RVG 2004")));    // another law's
  EXPECT_FALSE(ordered(catalog::EndingWith(brago, "BRAGO 1990")));  // no such edition
  const catalog::Item rvg = catalog::Fee("y", fees::Law::kRvg, catalog::Fixed("1,3"),
                                         {{catalog::WithEdition("RVG 2013"), "Verfahrensgebühr",
                                           "Nr. 3100 VV RVG", catalog::kEachEditionsText}});
  EXPECT_TRUE(ordered(catalog::EndingWith(rvg, "RVG 2021")));
  EXPECT_TRUE(ordered(catalog::EndingWith(rvg, "RVG 2013")));
  EXPECT_FALSE(ordered(catalog::EndingWith(rvg, "RVG 2004")));  // over before it begins
}

// Bills whose every fee line is picked from the catalogue on the statement's edition day, worked
// by hand from the full fees of the printed tables (tests/fees/printed, tests/fees/brago_annex.h).
//   BRAGO, 1996, 8 000 DM: full fee 485 DM (the BRAGO's annex).
//     § 31 Abs. 1 Nr. 1 and Nr. 2 at 10/10: 485,00 each; § 23 at 15/10: 727,50
//     fees 1 697,50; 15 % tax 254,625 → 254,63; gross 1 952,13
//     with § 26: 15 % = 254,625, held at 40,00; net 1 737,50; tax 260,625 → 260,63;
//     gross 1 998,13
//     § 31 Abs. 1 Nr. 1 alone in a criminal matter's lump sum: 15 % = 72,75, held at 30,00;
//     net 515,00; tax 77,25; gross 592,25
//   BRAGO, 1996, 600 DM: full fee 50 DM. § 31 Abs. 1 Nr. 1 at 13/10: 65,00; § 26: 15 % = 9,75,
//     up to 10 Pf 9,80, below the cap; net 74,80; tax 11,22; gross 86,02
//   RVG 2004, billed in 2005, 5 000 €: full fee 301,00 (rvg-2004.tsv).
//     Nr. 3100 at 1,3: 391,30; Nr. 3104 at 1,2: 361,20; fees 752,50
//     Nr. 7002: 20 % = 150,50, held at 20,00; net 772,50; 16 % tax 123,60; gross 896,10
//   GKG 2004, 2005, 5 000 €: full fee 121,00 (gkg-2004.tsv). Nr. 1210 at 3,0: 363,00, no tax.
//   RVG 2021, matter of 2021 billed in 2022, 12 000 €: 49 up to 500; three steps of 500 at 39 up
//   to 2 000 give 166; eight steps of 1 000 at 56 up to 10 000 give 614; one started step of
//   3 000 at 52 gives 666 (rvg-2021.tsv).
//     Nr. 3100 at 1,3: 865,80; Nr. 3104 at 1,2: 799,20; fees 1 665,00
//     Nr. 7002: 20 % = 333,00, held at 20,00; net 1 685,00; 19 % tax 320,15; gross 2 005,15
//     The same lines and sums stand in a worked bill of AGS 11/2022 (haufe.de, "Fragen und
//     Lösungen", Vergütung des Klägervertreters).
//   RVG 2025, matter of July 2025 billed in September, 5 000 €: 51,50 up to 500; three steps of
//   500 at 41,50 up to 2 000 give 176,00; three steps of 1 000 at 59,50 up to 5 000 give 354,50.
//     Nr. 3100 at 1,3: 460,85; Nr. 3104 at 1,2: 425,40; fees 886,25
//     Nr. 7002: 20 % = 177,25, held at 20,00; net 906,25; 19 % tax 172,1875 → 172,19;
//     gross 1 078,44
TEST(FeeCatalog, HandWorkedBills) {
  struct Case {
    const char* name;
    Date date;
    std::optional<Date> editionDay;
    const char* value;
    std::vector<const char*> ids;
    std::vector<std::int64_t> lines;  // in minor units of the statement's currency
    std::int64_t fees, net;
    int vatPercent;
    std::int64_t vat, gross;
  };
  const Case cases[] = {
      {"BRAGO 1996",
       {1996, 5, 14},
       std::nullopt,
       "8000",
       {"brago-31-1-1", "brago-31-1-2", "brago-23-1"},
       {48500, 48500, 72750},
       169750,
       169750,
       15,
       25463,
       195213},
      {"BRAGO 1996 with § 26",
       {1996, 5, 14},
       std::nullopt,
       "8000",
       {"brago-31-1-1", "brago-31-1-2", "brago-23-1", "brago-26"},
       {48500, 48500, 72750, 4000},
       169750,
       173750,
       15,
       26063,
       199813},
      {"BRAGO 1996, § 26 in a criminal matter",
       {1996, 5, 14},
       std::nullopt,
       "8000",
       {"brago-31-1-1", "brago-26-criminal"},
       {48500, 3000},
       48500,
       51500,
       15,
       7725,
       59225},
      {"BRAGO 1996, § 26 below its cap",
       {1996, 5, 14},
       std::nullopt,
       "600",
       {"brago-31-1-1-appeal", "brago-26"},
       {6500, 980},
       6500,
       7480,
       15,
       1122,
       8602},
      {"RVG 2004",
       {2005, 3, 1},
       std::nullopt,
       "5000",
       {"rvg-3100", "rvg-3104", "rvg-7002"},
       {39130, 36120, 2000},
       75250,
       77250,
       16,
       12360,
       89610},
      {"GKG 2004",
       {2005, 3, 1},
       std::nullopt,
       "5000",
       {"gkg-1210"},
       {36300},
       36300,
       36300,
       16,
       0,
       36300},
      {"RVG 2021 under legal aid",
       {2022, 6, 1},
       Date{2021, 3, 15},
       "5000",
       {"rvg-pkh-3100", "rvg-pkh-3104", "rvg-pkh-7002"},
       {36920, 34080, 2000},
       71000,
       73000,
       19,
       13870,
       86870},
      {"RVG 2021",
       {2022, 6, 1},
       Date{2021, 3, 15},
       "12000",
       {"rvg-3100", "rvg-3104", "rvg-7002"},
       {86580, 79920, 2000},
       166500,
       168500,
       19,
       32015,
       200515},
      {"RVG 2025",
       {2025, 9, 15},
       Date{2025, 7, 1},
       "5000",
       {"rvg-3100", "rvg-3104", "rvg-7002"},
       {46085, 42540, 2000},
       88625,
       90625,
       19,
       17219,
       107844},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    statement::Statement s = statement_test::Dated(c.date, {});
    s.editionDay = c.editionDay;
    for (const char* id : c.ids) {
      const CatalogFee* fee = statement::CatalogFeeOn(id, statement::StatementEditionDay(s));
      ASSERT_NE(fee, nullptr) << id;
      s.lines.push_back(statement::LineFromCatalog(*fee, c.value, s.separator));
    }
    const statement::Totals t = statement::ComputeTotals(s);
    ASSERT_TRUE(t.Complete()) << t.fault;
    ASSERT_EQ(t.lines.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      ASSERT_TRUE(t.lines[i].amount.has_value()) << t.lines[i].fault;
      EXPECT_EQ(t.lines[i].amount->Minor(), c.lines[i]) << c.ids[i];
    }
    EXPECT_EQ(t.fees->Minor(), c.fees);
    EXPECT_EQ(t.net->Minor(), c.net);
    EXPECT_EQ(t.vatPercent, c.vatPercent);
    EXPECT_EQ(t.vat->Minor(), c.vat);
    EXPECT_EQ(t.gross->Minor(), c.gross);
  }
}

// A line keeps being checked against the wording of its own day: a rate outside the range of
// Nr. 2300 is refused with the RVG's numbers, a fee off its rate with the provision of that day.
TEST(FeeCatalog, RateCheckedAgainstTheWordingOfTheDay) {
  struct Case {
    const char* id;
    const char* lawName;
    Date day;
    const char* rate;
    const char* fault;
  };
  const Case cases[] = {
      {"rvg-2300", "rvg", {2016, 4, 4}, "2,5", ""},
      {"rvg-2300",
       "rvg",
       {2016, 4, 4},
       "2,6",
       "Der Satz 2,6 liegt außerhalb des Rahmens von 0,5 bis 2,5 (Nr. 2300 VV RVG)"},
      {"rvg-1008", "rvg", {2016, 4, 4}, "0,9", ""},
      {"rvg-1008",
       "rvg",
       {2016, 4, 4},
       "2,3",
       "Der Satz 2,3 liegt außerhalb des Rahmens von 0,3 bis 2,0 (Nr. 1008 VV RVG)"},
      {"rvg-1000",
       "rvg",
       {2016, 4, 4},
       "1,3",
       "Der Satz 1,3 weicht vom Satz 1,5 nach Nr. 1000 VV RVG ab"},
      {"rvg-1000",
       "rvg",
       {2021, 6, 1},
       "1,3",
       "Der Satz 1,3 weicht vom Satz 1,5 nach Nr. 1000 VV RVG ab"},
      {"rvg-1000",
       "rvg",
       {2023, 2, 1},
       "1,3",
       "Der Satz 1,3 weicht vom Satz 1,5 nach Nr. 1000 Nr. 1 VV RVG ab"},
      {"rvg-2300",
       "rvg",
       {2022, 3, 1},
       "2,6",
       "Der Satz 2,6 liegt außerhalb des Rahmens von 0,5 bis 2,5 (Nr. 2300 VV RVG)"},
      {"gkg-1220",
       "gkg",
       {2022, 3, 1},
       "3,0",
       "Der Satz 3,0 weicht vom Satz 4,0 nach Nr. 1220 KV GKG ab"},
      {"rvg-1000",
       "rvg",
       {2025, 7, 1},
       "1,3",
       "Der Satz 1,3 weicht vom Satz 1,5 nach Nr. 1000 Nr. 1 VV RVG ab"},
      {"rvg-1000-2", "rvg", {2022, 3, 1}, "0,7", ""},
      {"rvg-1000-2",
       "rvg",
       {2022, 3, 1},
       "1,5",
       "Der Satz 1,5 weicht vom Satz 0,7 nach Nr. 1000 Nr. 2 VV RVG ab"},
      {"rvg-1000-2",
       "rvg",
       {2025, 7, 1},
       "1,0",
       "Der Satz 1,0 weicht vom Satz 0,7 nach Nr. 1000 Nr. 2 VV RVG ab"},
      {"gkg-1220", "gkg", {2016, 4, 4}, "4", ""},
      {"rvg-1008",
       "rvg",
       {2016, 4, 4},
       "0,2",
       "Der Satz 0,2 liegt außerhalb des Rahmens von 0,3 bis 2,0 (Nr. 1008 VV RVG)"},
      // The GKG before 2004 names its rate as a whole number.
      {"gkg-1210", "gkg", {2003, 5, 5}, "3,0", ""},
      {"gkg-1210",
       "gkg",
       {2003, 5, 5},
       "2",
       "Der Satz 2 weicht vom Satz 3 nach Nr. 1210 KV GKG ab"},
      {"gkg-1210",
       "gkg",
       {2004, 7, 1},
       "2",
       "Der Satz 2 weicht vom Satz 3,0 nach Nr. 1210 KV GKG ab"},
      // A day no wording covers is checked against the item's first wording.
      {"rvg-2300",
       "rvg",
       {2005, 1, 10},
       "2,6",
       "Der Satz 2,6 liegt außerhalb des Rahmens von 0,5 bis 2,5 (Nr. 2300 VV RVG)"},
      {"rvg-2300", "rvg", {2005, 1, 10}, "1,3", ""},
      {"gkg-1220",
       "gkg",
       {2016, 4, 4},
       "3,0",
       "Der Satz 3,0 weicht vom Satz 4,0 nach Nr. 1220 KV GKG ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.rate + " on " + money::FormatIsoDate(c.day));
    statement::Statement s = statement_test::Dated(c.day, {});
    s.lines.push_back(statement::FeeLine(fees::LawByName(c.lawName)->law, c.rate, "5000", ""));
    s.lines[0].catalog = c.id;
    const statement::Totals t = statement::ComputeTotals(s);
    EXPECT_EQ(t.lines[0].fault, c.fault);
    EXPECT_EQ(t.lines[0].amount.has_value(), *c.fault == '\0');
  }
}

// The payment agreement picked from the catalogue at 5 000 €, at the rate of Nr. 1000 Nr. 2.
//   RVG 2021: 49 up to 500, three steps of 500 at 39, three of 1 000 at 56: 334 × 0,7 = 233,80
//   RVG 2025: 354,50 (as in HandWorkedRvgBill) × 0,7 = 248,15
// Beside it Nr. 1000 Nr. 1 keeps 1,5 on the same day: 334 × 1,5 = 501,00.
TEST(FeeCatalog, PaymentAgreementAmounts) {
  struct Case {
    const char* id;
    Date day;
    // The expected amount in cents, so 233,80 € is 23380.
    std::int64_t minor;
  };
  // The first case is the very first day of the payment agreement, the second a day well inside
  // the same span. The full fee of 2021 is 49 + 3 × 39 + 3 × 56 = 334.
  const Case cases[] = {
      {"rvg-1000-2", {2021, 10, 1}, 23380},
      {"rvg-1000-2", {2022, 3, 1}, 23380},
      {"rvg-1000", {2022, 3, 1}, 50100},
      {"rvg-1000-2", {2025, 7, 1}, 24815},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " on " + money::FormatIsoDate(c.day));
    statement::Statement s = statement_test::Dated(c.day, {});
    // No edition day is set, so the statement's date picks the wording.
    const CatalogFee* fee = statement::CatalogFeeOn(c.id, statement::StatementEditionDay(s));
    ASSERT_NE(fee, nullptr);
    s.lines.push_back(statement::LineFromCatalog(*fee, "5000", s.separator));
    const statement::Totals t = statement::ComputeTotals(s);
    ASSERT_TRUE(t.Complete()) << t.fault;
    // Shows the line's own fault if the amount is missing, and protects the dereference that
    // follows.
    ASSERT_TRUE(t.lines[0].amount.has_value()) << t.lines[0].fault;
    EXPECT_EQ(t.lines[0].amount->Minor(), c.minor);
  }
}

}  // namespace
