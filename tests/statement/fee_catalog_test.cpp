// The fee catalogue: each wording as its source gives it and the days it holds, the lookups by
// day, and a bill built from picked wordings.
#include "statement/fee_catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "money/date.h"
#include "money/rate.h"
#include "statement/totals.h"
#include "support/read_file.h"
#include "test_statement.h"

namespace {

using money::Date;
using statement::CatalogFee;

std::optional<Date> Day(const char* iso) {
  if (*iso == '\0') return std::nullopt;
  return money::ParseIsoDate(iso);
}

// Each wording: the name in the law's words, the provision, the rate as the law writes it (tenths
// in the BRAGO and the KostO, decimals in the RVG and the GKG since 2004) and its days.
struct Sourced {
  const char* id;
  const char* schedule;
  const char* wordingPart;
  const char* norm;
  const char* range;
  const char* first;  // ISO day, or empty: from the first edition of its law
  const char* last;   // ISO day, or empty: still in force
};
// clang-format off
const Sourced kSourced[] = {
    {"brago-31-1-1", "brago", "Prozeßgebühr", "§ 31 Abs. 1 Nr. 1 BRAGO", "10/10", "", "2004-06-30"},
    {"brago-31-1-2", "brago", "Verhandlungsgebühr", "§ 31 Abs. 1 Nr. 2 BRAGO", "10/10", "", "2004-06-30"},
    {"brago-31-1-3", "brago", "Beweisgebühr", "§ 31 Abs. 1 Nr. 3 BRAGO", "10/10", "", "2004-06-30"},
    {"brago-31-1-4", "brago", "Erörterungsgebühr", "§ 31 Abs. 1 Nr. 4 BRAGO", "10/10", "", "2004-06-30"},
    {"brago-31-1-1-appeal", "brago", "Prozeßgebühr", "§ 31 Abs. 1 Nr. 1, § 11 Abs. 1 S. 4 BRAGO", "13/10", "", "2004-06-30"},
    {"brago-31-1-2-appeal", "brago", "Verhandlungsgebühr", "§ 31 Abs. 1 Nr. 2, § 11 Abs. 1 S. 4 BRAGO", "13/10", "", "2004-06-30"},
    {"brago-31-1-3-appeal", "brago", "Beweisgebühr", "§ 31 Abs. 1 Nr. 3, § 11 Abs. 1 S. 4 BRAGO", "13/10", "", "2004-06-30"},
    {"brago-31-1-4-appeal", "brago", "Erörterungsgebühr", "§ 31 Abs. 1 Nr. 4, § 11 Abs. 1 S. 4 BRAGO", "13/10", "", "2004-06-30"},
    {"brago-31-1-1-revision-bgh", "brago", "Bundesgerichtshof", "§ 31 Abs. 1 Nr. 1, § 11 Abs. 1 S. 5 BRAGO", "20/10", "", "2004-06-30"},
    {"brago-32-1", "brago", "Halbe Prozeßgebühr", "§ 32 Abs. 1 BRAGO", "5/10", "", "2004-06-30"},
    {"brago-33-1", "brago", "nichtstreitige Verhandlung", "§ 33 Abs. 1 S. 1 BRAGO", "5/10", "", "2004-06-30"},
    {"brago-33-2", "brago", "Prozeß- oder Sachleitung", "§ 33 Abs. 2 BRAGO", "5/10", "", "2004-06-30"},
    {"brago-23-1", "brago", "Vergleichsgebühr", "§ 23 Abs. 1 S. 1 BRAGO", "15/10", "", "2004-06-30"},
    {"brago-23-1-pending", "brago", "Vergleichsgebühr", "§ 23 Abs. 1 S. 3 BRAGO", "10/10", "", "2004-06-30"},
    {"brago-118-1-1", "brago", "Geschäftsgebühr", "§ 118 Abs. 1 Nr. 1 BRAGO", "5/10 bis 10/10", "", "2004-06-30"},
    {"brago-118-1-2", "brago", "Besprechungsgebühr", "§ 118 Abs. 1 Nr. 2 BRAGO", "5/10 bis 10/10", "", "2004-06-30"},
    {"brago-118-1-3", "brago", "Beweisaufnahmegebühr", "§ 118 Abs. 1 Nr. 3 BRAGO", "5/10 bis 10/10", "", "2004-06-30"},
    {"brago-6-1-2", "brago", "weitere Auftraggeber", "§ 6 Abs. 1 S. 2 BRAGO", "3/10 bis 20/10", "", "2004-06-30"},
    {"rvg-1000", "rvg", "Einigungsgebühr", "Nr. 1000 VV RVG", "1,5", "2004-07-01", "2013-07-31"},
    {"rvg-1000", "rvg", "Einigungsgebühr", "Nr. 1000 VV RVG", "1,5", "2013-08-01", "2020-12-31"},
    {"rvg-1000", "rvg", "Einigungsgebühr", "Nr. 1000 VV RVG", "1,5", "2021-01-01", "2021-09-30"},
    {"rvg-1000", "rvg", "Einigungsgebühr", "Nr. 1000 Nr. 1 VV RVG", "1,5", "2021-10-01", "2025-05-31"},
    {"rvg-1000", "rvg", "Einigungsgebühr", "Nr. 1000 Nr. 1 VV RVG", "1,5", "2025-06-01", ""},
    {"rvg-1000-2", "rvg", "Zahlungsvereinbarung", "Nr. 1000 Nr. 2 VV RVG", "0,7", "2021-10-01", "2025-05-31"},
    {"rvg-1000-2", "rvg", "Zahlungsvereinbarung", "Nr. 1000 Nr. 2 VV RVG", "0,7", "2025-06-01", ""},
    {"rvg-1003", "rvg", "anderes gerichtliches Verfahren", "Nr. 1003 VV RVG", "1,0", "2004-07-01", "2013-07-31"},
    {"rvg-1003", "rvg", "anderes gerichtliches Verfahren", "Nr. 1003 VV RVG", "1,0", "2013-08-01", "2020-12-31"},
    {"rvg-1003", "rvg", "anderes gerichtliches Verfahren", "Nr. 1003 VV RVG", "1,0", "2021-01-01", "2025-05-31"},
    {"rvg-1003", "rvg", "anderes gerichtliches Verfahren", "Nr. 1003 VV RVG", "1,0", "2025-06-01", ""},
    {"rvg-1004", "rvg", "Berufungs- oder Revisionsverfahren", "Nr. 1004 VV RVG", "1,3", "2004-07-01", "2013-07-31"},
    {"rvg-1004", "rvg", "Berufungs- oder Revisionsverfahren", "Nr. 1004 VV RVG", "1,3", "2013-08-01", "2020-12-31"},
    {"rvg-1004", "rvg", "Berufungs- oder Revisionsverfahren", "Nr. 1004 VV RVG", "1,3", "2021-01-01", "2025-05-31"},
    {"rvg-1004", "rvg", "Berufungs- oder Revisionsverfahren", "Nr. 1004 VV RVG", "1,3", "2025-06-01", ""},
    {"rvg-1008", "rvg", "weitere Auftraggeber", "Nr. 1008 VV RVG", "0,3 bis 2,0", "2004-07-01", "2013-07-31"},
    {"rvg-1008", "rvg", "weitere Auftraggeber", "Nr. 1008 VV RVG", "0,3 bis 2,0", "2013-08-01", "2020-12-31"},
    {"rvg-1008", "rvg", "weitere Auftraggeber", "Nr. 1008 VV RVG", "0,3 bis 2,0", "2021-01-01", "2025-05-31"},
    {"rvg-1008", "rvg", "weitere Auftraggeber", "Nr. 1008 VV RVG", "0,3 bis 2,0", "2025-06-01", ""},
    {"rvg-2300", "rvg", "Geschäftsgebühr", "Nr. 2300 VV RVG", "0,5 bis 2,5", "2006-07-01", "2013-07-31"},
    {"rvg-2300", "rvg", "Geschäftsgebühr", "Nr. 2300 VV RVG", "0,5 bis 2,5", "2013-08-01", "2020-12-31"},
    {"rvg-2300", "rvg", "Geschäftsgebühr", "Nr. 2300 VV RVG", "0,5 bis 2,5", "2021-01-01", "2025-05-31"},
    {"rvg-2300", "rvg", "Geschäftsgebühr", "Nr. 2300 VV RVG", "0,5 bis 2,5", "2025-06-01", ""},
    {"rvg-3100", "rvg", "Verfahrensgebühr", "Nr. 3100 VV RVG", "1,3", "2004-07-01", "2013-07-31"},
    {"rvg-3100", "rvg", "Verfahrensgebühr", "Nr. 3100 VV RVG", "1,3", "2013-08-01", "2020-12-31"},
    {"rvg-3100", "rvg", "Verfahrensgebühr", "Nr. 3100 VV RVG", "1,3", "2021-01-01", "2025-05-31"},
    {"rvg-3100", "rvg", "Verfahrensgebühr", "Nr. 3100 VV RVG", "1,3", "2025-06-01", ""},
    {"rvg-3104", "rvg", "Terminsgebühr", "Nr. 3104 VV RVG", "1,2", "2004-07-01", "2013-07-31"},
    {"rvg-3104", "rvg", "Terminsgebühr", "Nr. 3104 VV RVG", "1,2", "2013-08-01", "2020-12-31"},
    {"rvg-3104", "rvg", "Terminsgebühr", "Nr. 3104 VV RVG", "1,2", "2021-01-01", "2025-05-31"},
    {"rvg-3104", "rvg", "Terminsgebühr", "Nr. 3104 VV RVG", "1,2", "2025-06-01", ""},
    {"rvg-3200", "rvg", "Verfahrensgebühr im Berufungsverfahren", "Nr. 3200 VV RVG", "1,6", "2004-07-01", "2013-07-31"},
    {"rvg-3200", "rvg", "Verfahrensgebühr im Berufungsverfahren", "Nr. 3200 VV RVG", "1,6", "2013-08-01", "2020-12-31"},
    {"rvg-3200", "rvg", "Verfahrensgebühr im Berufungsverfahren", "Nr. 3200 VV RVG", "1,6", "2021-01-01", "2025-05-31"},
    {"rvg-3200", "rvg", "Verfahrensgebühr im Berufungsverfahren", "Nr. 3200 VV RVG", "1,6", "2025-06-01", ""},
    {"rvg-3202", "rvg", "Terminsgebühr im Berufungsverfahren", "Nr. 3202 VV RVG", "1,2", "2004-07-01", "2013-07-31"},
    {"rvg-3202", "rvg", "Terminsgebühr im Berufungsverfahren", "Nr. 3202 VV RVG", "1,2", "2013-08-01", "2020-12-31"},
    {"rvg-3202", "rvg", "Terminsgebühr im Berufungsverfahren", "Nr. 3202 VV RVG", "1,2", "2021-01-01", "2025-05-31"},
    {"rvg-3202", "rvg", "Terminsgebühr im Berufungsverfahren", "Nr. 3202 VV RVG", "1,2", "2025-06-01", ""},
    {"rvg-7002", "rvg", "Post- und Telekommunikationsdienstleistungen", "Nr. 7002 VV RVG", "20 % der Gebühren, höchstens 20 Euro", "2004-07-01", "2013-07-31"},
    {"rvg-7002", "rvg", "Post- und Telekommunikationsdienstleistungen", "Nr. 7002 VV RVG", "20 % der Gebühren, höchstens 20 Euro", "2013-08-01", "2020-12-31"},
    {"rvg-7002", "rvg", "Post- und Telekommunikationsdienstleistungen", "Nr. 7002 VV RVG", "20 % der Gebühren, höchstens 20 Euro", "2021-01-01", "2025-05-31"},
    {"rvg-7002", "rvg", "Post- und Telekommunikationsdienstleistungen", "Nr. 7002 VV RVG", "20 % der Gebühren, höchstens 20 Euro", "2025-06-01", ""},
    {"gkg-1210", "gkg", "Verfahren im allgemeinen", "Nr. 1210 KV GKG", "3", "", "2004-06-30"},
    {"gkg-1211", "gkg", "ermäßigt", "Nr. 1211 KV GKG", "1", "", "2004-06-30"},
    {"gkg-1210", "gkg", "Verfahren im Allgemeinen", "Nr. 1210 KV GKG", "3,0", "2004-07-01", "2013-07-31"},
    {"gkg-1210", "gkg", "Verfahren im Allgemeinen", "Nr. 1210 KV GKG", "3,0", "2013-08-01", "2020-12-31"},
    {"gkg-1210", "gkg", "Verfahren im Allgemeinen", "Nr. 1210 KV GKG", "3,0", "2021-01-01", "2025-05-31"},
    {"gkg-1210", "gkg", "Verfahren im Allgemeinen", "Nr. 1210 KV GKG", "3,0", "2025-06-01", ""},
    {"gkg-1211", "gkg", "ermäßigt", "Nr. 1211 KV GKG", "1,0", "2004-07-01", "2013-07-31"},
    {"gkg-1211", "gkg", "ermäßigt", "Nr. 1211 KV GKG", "1,0", "2013-08-01", "2020-12-31"},
    {"gkg-1211", "gkg", "ermäßigt", "Nr. 1211 KV GKG", "1,0", "2021-01-01", "2025-05-31"},
    {"gkg-1211", "gkg", "ermäßigt", "Nr. 1211 KV GKG", "1,0", "2025-06-01", ""},
    {"gkg-1220", "gkg", "Berufungsverfahren, Verfahren", "Nr. 1220 KV GKG", "4,0", "2004-07-01", "2013-07-31"},
    {"gkg-1220", "gkg", "Berufungsverfahren, Verfahren", "Nr. 1220 KV GKG", "4,0", "2013-08-01", "2020-12-31"},
    {"gkg-1220", "gkg", "Berufungsverfahren, Verfahren", "Nr. 1220 KV GKG", "4,0", "2021-01-01", "2025-05-31"},
    {"gkg-1220", "gkg", "Berufungsverfahren, Verfahren", "Nr. 1220 KV GKG", "4,0", "2025-06-01", ""},
    {"gkg-1221", "gkg", "vor Eingang der Begründung", "Nr. 1221 KV GKG", "1,0", "2004-07-01", "2013-07-31"},
    {"gkg-1221", "gkg", "vor Eingang der Begründung", "Nr. 1221 KV GKG", "1,0", "2013-08-01", "2020-12-31"},
    {"gkg-1221", "gkg", "vor Eingang der Begründung", "Nr. 1221 KV GKG", "1,0", "2021-01-01", "2025-05-31"},
    {"gkg-1221", "gkg", "vor Eingang der Begründung", "Nr. 1221 KV GKG", "1,0", "2025-06-01", ""},
    {"gkg-1222", "gkg", "Berufungsverfahren, ermäßigt", "Nr. 1222 KV GKG", "2,0", "2004-07-01", "2013-07-31"},
    {"gkg-1222", "gkg", "Berufungsverfahren, ermäßigt", "Nr. 1222 KV GKG", "2,0", "2013-08-01", "2020-12-31"},
    {"gkg-1222", "gkg", "Berufungsverfahren, ermäßigt", "Nr. 1222 KV GKG", "2,0", "2021-01-01", "2025-05-31"},
    {"gkg-1222", "gkg", "Berufungsverfahren, ermäßigt", "Nr. 1222 KV GKG", "2,0", "2025-06-01", ""},
    {"gkg-1223", "gkg", "ohne schriftliche Begründung", "Nr. 1223 KV GKG", "3,0", "2004-07-01", "2013-07-31"},
    {"gkg-1223", "gkg", "ohne schriftliche Begründung", "Nr. 1223 KV GKG", "3,0", "2013-08-01", "2020-12-31"},
    {"gkg-1223", "gkg", "ohne schriftliche Begründung", "Nr. 1223 KV GKG", "3,0", "2021-01-01", "2025-05-31"},
    {"gkg-1223", "gkg", "ohne schriftliche Begründung", "Nr. 1223 KV GKG", "3,0", "2025-06-01", ""},
    {"gkg-1230", "gkg", "Revisionsverfahren, Verfahren", "Nr. 1230 KV GKG", "5,0", "2004-07-01", "2013-07-31"},
    {"gkg-1230", "gkg", "Revisionsverfahren, Verfahren", "Nr. 1230 KV GKG", "5,0", "2013-08-01", "2020-12-31"},
    {"gkg-1230", "gkg", "Revisionsverfahren, Verfahren", "Nr. 1230 KV GKG", "5,0", "2021-01-01", "2025-05-31"},
    {"gkg-1230", "gkg", "Revisionsverfahren, Verfahren", "Nr. 1230 KV GKG", "5,0", "2025-06-01", ""},
    {"gkg-1231", "gkg", "Revisionsverfahren, ermäßigt bei Zurücknahme", "Nr. 1231 KV GKG", "1,0", "2004-07-01", "2013-07-31"},
    {"gkg-1231", "gkg", "Revisionsverfahren, ermäßigt bei Zurücknahme", "Nr. 1231 KV GKG", "1,0", "2013-08-01", "2020-12-31"},
    {"gkg-1231", "gkg", "Revisionsverfahren, ermäßigt bei Zurücknahme", "Nr. 1231 KV GKG", "1,0", "2021-01-01", "2025-05-31"},
    {"gkg-1231", "gkg", "Revisionsverfahren, ermäßigt bei Zurücknahme", "Nr. 1231 KV GKG", "1,0", "2025-06-01", ""},
    {"gkg-1232", "gkg", "Revisionsverfahren, ermäßigt bei Beendigung", "Nr. 1232 KV GKG", "3,0", "2004-07-01", "2013-07-31"},
    {"gkg-1232", "gkg", "Revisionsverfahren, ermäßigt bei Beendigung", "Nr. 1232 KV GKG", "3,0", "2013-08-01", "2020-12-31"},
    {"gkg-1232", "gkg", "Revisionsverfahren, ermäßigt bei Beendigung", "Nr. 1232 KV GKG", "3,0", "2021-01-01", "2025-05-31"},
    {"gkg-1232", "gkg", "Revisionsverfahren, ermäßigt bei Beendigung", "Nr. 1232 KV GKG", "3,0", "2025-06-01", ""},
    {"kosto-36-1", "kosto", "einseitigen Erklärung", "§ 36 Abs. 1 KostO", "10/10", "", "2013-07-31"},
    {"kosto-36-2", "kosto", "Vertrags", "§ 36 Abs. 2 KostO", "20/10", "", "2013-07-31"},
    {"kosto-37", "kosto", "Antrags zum Abschluß eines Vertrags", "§ 37 KostO", "15/10", "", "2013-07-31"},
    {"kosto-38-2-4", "kosto", "Vollmacht", "§ 38 Abs. 2 Nr. 4 KostO", "5/10", "", "2013-07-31"},
    {"kosto-38-2-6a", "kosto", "Auflassung", "§ 38 Abs. 2 Nr. 6 Buchst. a KostO", "5/10", "", "2013-07-31"},
    {"kosto-38-2-7", "kosto", "Handelsregister", "§ 38 Abs. 2 Nr. 7 KostO", "5/10", "", "2013-07-31"},
};
// clang-format on

// The catalogue holds the sourced wordings, in their order, and nothing else; a fixed rate is
// its range's one point as the window reads it, a range runs upwards.
TEST(FeeCatalog, EveryWordingIsTheSourcedOneAndNothingElse) {
  const std::span<const CatalogFee> catalog = statement::FeeCatalog();
  ASSERT_EQ(catalog.size(), std::size(kSourced));
  for (std::size_t i = 0; i < catalog.size(); ++i) {
    const Sourced& want = kSourced[i];
    const CatalogFee& fee = catalog[i];
    SCOPED_TRACE(std::string(want.id) + " from " + want.first);
    EXPECT_EQ(fee.id, want.id);
    EXPECT_EQ(fees::NameOf(fee.law), want.schedule);
    EXPECT_NE(fee.wording.find(want.wordingPart), std::string_view::npos) << fee.wording;
    EXPECT_EQ(fee.norm, want.norm);
    EXPECT_EQ(statement::RangeText(fee), want.range);
    EXPECT_EQ(fee.firstDay, Day(want.first));
    EXPECT_EQ(fee.lastDay, Day(want.last));
    if (fee.kind == statement::LineKind::kPostLumpSum) continue;
    if (statement::HasRateRange(fee)) {
      EXPECT_LT(fee.lowest.numerator * fee.highest.denominator,
                fee.highest.numerator * fee.lowest.denominator);
    } else {
      const std::optional<money::Rate> rate = money::ParseRate(fee.rate, ',');
      ASSERT_TRUE(rate);
      EXPECT_EQ(*rate, fee.lowest);
      EXPECT_EQ(*rate, fee.highest);
    }
    EXPECT_EQ(statement::RateOutsideRange(fee, fee.lowest, "x"), std::nullopt);
    EXPECT_EQ(statement::RateOutsideRange(fee, fee.highest, "x"), std::nullopt);
  }
}

// The wordings of one id follow each other in time without overlapping, and each keeps its
// schedule: a file's id must name one fee on every day.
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

// The wording a day picks, on both sides of each change of the law; none where no read text
// confirms the item.
TEST(FeeCatalog, LookupByDay) {
  struct Case {
    const char* id;
    Date day;
    const char* norm;  // null: no wording holds
    const char* sourcePart;
  };
  const Case cases[] = {
      {"brago-31-1-1", {2004, 6, 30}, "§ 31 Abs. 1 Nr. 1 BRAGO", "brago/p31"},
      {"brago-31-1-1", {2004, 7, 1}, nullptr, ""},
      {"rvg-3100", {2004, 6, 30}, nullptr, ""},
      {"rvg-3100", {2004, 7, 1}, "Nr. 3100 VV RVG", "4b2100c6"},
      {"rvg-3100", {2013, 7, 31}, "Nr. 3100 VV RVG", "4b2100c6"},
      {"rvg-3100", {2013, 8, 1}, "Nr. 3100 VV RVG", "d2c90e48"},
      {"rvg-3100", {2020, 12, 31}, "Nr. 3100 VV RVG", "d2c90e48"},
      {"rvg-3100", {2021, 1, 1}, "Nr. 3100 VV RVG", "8072c386"},
      {"rvg-3100", {2025, 5, 31}, "Nr. 3100 VV RVG", "8072c386"},
      {"rvg-3100", {2025, 6, 1}, "Nr. 3100 VV RVG", "Gesetze-fuer-KI"},
      {"rvg-2300", {2006, 6, 30}, nullptr, ""},
      {"rvg-2300", {2006, 7, 1}, "Nr. 2300 VV RVG", "4b2100c6"},
      {"rvg-1000", {2020, 12, 31}, "Nr. 1000 VV RVG", "d2c90e48"},
      {"rvg-1000", {2021, 9, 30}, "Nr. 1000 VV RVG", "haufe.de/finance"},
      {"rvg-1000", {2021, 10, 1}, "Nr. 1000 Nr. 1 VV RVG", "8072c386"},
      {"rvg-1000", {2025, 6, 1}, "Nr. 1000 Nr. 1 VV RVG", "Gesetze-fuer-KI"},
      {"rvg-1000-2", {2021, 9, 30}, nullptr, ""},
      {"rvg-1000-2", {2021, 10, 1}, "Nr. 1000 Nr. 2 VV RVG", "8072c386"},
      {"rvg-1000-2", {2025, 5, 31}, "Nr. 1000 Nr. 2 VV RVG", "8072c386"},
      {"rvg-1000-2", {2025, 6, 1}, "Nr. 1000 Nr. 2 VV RVG", "Gesetze-fuer-KI"},
      {"rvg-7002", {2020, 12, 31}, "Nr. 7002 VV RVG", "d2c90e48"},
      {"rvg-7002", {2022, 3, 1}, "Nr. 7002 VV RVG", "8072c386"},
      {"gkg-1210", {2004, 6, 30}, "Nr. 1210 KV GKG", "haufe.de"},
      {"gkg-1210", {2004, 7, 1}, "Nr. 1210 KV GKG", "30f07bad"},
      {"gkg-1220", {2004, 6, 30}, nullptr, ""},
      {"gkg-1220", {2019, 1, 1}, "Nr. 1220 KV GKG", "d2c90e48"},
      {"kosto-36-1", {2013, 7, 31}, "§ 36 Abs. 1 KostO", "dejure.org"},
      {"kosto-36-1", {2013, 8, 1}, nullptr, ""},
      {"unknown", {2000, 1, 1}, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " on " + money::FormatIsoDate(c.day));
    const CatalogFee* fee = statement::CatalogFeeOn(c.id, c.day);
    if (c.norm == nullptr) {
      EXPECT_EQ(fee, nullptr);
      continue;
    }
    ASSERT_NE(fee, nullptr);
    EXPECT_EQ(fee->norm, c.norm);
    EXPECT_NE(fee->source.find(c.sourcePart), std::string_view::npos) << fee->source;
    EXPECT_TRUE(statement::HoldsOn(*fee, c.day));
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
      {{1998, 3, 2}, 18, 0, 2, 6},   // BRAGO, the GKG before 2004, the KostO
      {{2005, 1, 10}, 0, 9, 9, 6},   // the RVG of 2004 before Nr. 2300 took its number
      {{2010, 1, 10}, 0, 10, 9, 6},  // and after
      {{2015, 1, 10}, 0, 10, 9, 0},  // the KostO gave way to the GNotKG
      {{2021, 9, 30}, 0, 10, 9, 0},  // the Einigungsgebühr still undivided
      {{2021, 10, 1}, 0, 11, 9, 0},  // and the payment agreement of Nr. 2 beside Nr. 1
      {{2022, 3, 1}, 0, 11, 9, 0},  {{2025, 6, 1}, 0, 11, 9, 0},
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
  statement::Statement s = statement_test::Dated({2025, 9, 1}, {});
  EXPECT_EQ(statement::StatementEditionDay(s), (Date{2025, 9, 1}));
  s.editionDay = Date{2020, 11, 3};
  EXPECT_EQ(statement::StatementEditionDay(s), (Date{2020, 11, 3}));
}

// Each wording names its source, and docs/rules.md cites that source beside the provision.
TEST(FeeCatalog, EveryWordingsSourceIsCitedInTheRules) {
  const std::string rules = test_support::ReadFile(TARIFEX_SOURCE_DIR "/docs/rules.md");
  for (const CatalogFee& fee : statement::FeeCatalog()) {
    SCOPED_TRACE(std::string(fee.id));
    EXPECT_TRUE(fee.source.starts_with("http")) << fee.source;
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

  const statement::Line lump =
      statement::LineFromCatalog(*statement::CatalogFeeOn("rvg-7002", day), "5000", ',');
  EXPECT_EQ(lump.kind, statement::LineKind::kPostLumpSum);
  EXPECT_EQ(lump.norm, "Nr. 7002 VV RVG");
  EXPECT_EQ(lump.catalog, "");
  EXPECT_EQ(statement::ShownText(lump),
            "Pauschale für Post- und Telekommunikationsdienstleistungen Nr. 7002 VV RVG");
}

// A bill of an RVG matter of 2025 at 5 000 €, every line picked from the catalogue.
// The full fee (RVG 2025): 51,50 up to 500; three steps of 500 at 41,50 up to 2 000 give 176,00;
// three steps of 1 000 at 59,50 up to 5 000 give 354,50.
//   Nr. 3100 at 1,3: 354,50 × 1,3 = 460,85
//   Nr. 3104 at 1,2: 354,50 × 1,2 = 425,40
//   fees 886,25; Nr. 7002: 20 % = 177,25, held at 20,00
//   net 906,25; 19 % tax 172,1875 → 172,19; gross 1 078,44
TEST(FeeCatalog, HandWorkedRvgBill) {
  statement::Statement s = statement_test::Dated({2025, 9, 15}, {});
  s.editionDay = Date{2025, 7, 1};
  for (const char* id : {"rvg-3100", "rvg-3104", "rvg-7002"}) {
    const CatalogFee* fee = statement::CatalogFeeOn(id, statement::StatementEditionDay(s));
    ASSERT_NE(fee, nullptr) << id;
    s.lines.push_back(statement::LineFromCatalog(*fee, "5000", s.separator));
  }
  const statement::Totals t = statement::ComputeTotals(s);
  ASSERT_TRUE(t.Complete()) << t.fault;
  ASSERT_EQ(t.lines.size(), 3u);
  EXPECT_EQ(t.lines[0].amount->Minor(), 46085);
  EXPECT_EQ(t.lines[1].amount->Minor(), 42540);
  EXPECT_EQ(t.lines[2].amount->Minor(), 2000);
  EXPECT_EQ(t.fees->Minor(), 88625);
  EXPECT_EQ(t.net->Minor(), 90625);
  EXPECT_EQ(t.vatPercent, 19);
  EXPECT_EQ(t.vat->Minor(), 17219);
  EXPECT_EQ(t.gross->Minor(), 107844);
}

// A bill of an RVG matter of 2021 at 12 000 €, billed in 2022, every line picked from the
// catalogue. The full fee (RVG 2021): 49 up to 500; three steps of 500 at 39 up to 2 000 give 166;
// eight steps of 1 000 at 56 up to 10 000 give 614; one started step of 3 000 at 52 gives 666.
//   Nr. 3100 at 1,3: 666 × 1,3 = 865,80
//   Nr. 3104 at 1,2: 666 × 1,2 = 799,20
//   fees 1 665,00; Nr. 7002: 20 % = 333,00, held at 20,00
//   net 1 685,00; 19 % tax 320,15; gross 2 005,15
// The same lines and sums stand in a worked bill of AGS 11/2022 (haufe.de, "Fragen und Lösungen",
// Vergütung des Klägervertreters).
TEST(FeeCatalog, HandWorkedRvg2021Bill) {
  statement::Statement s = statement_test::Dated({2022, 6, 1}, {});
  s.editionDay = Date{2021, 3, 15};
  for (const char* id : {"rvg-3100", "rvg-3104", "rvg-7002"}) {
    const CatalogFee* fee = statement::CatalogFeeOn(id, statement::StatementEditionDay(s));
    ASSERT_NE(fee, nullptr) << id;
    s.lines.push_back(statement::LineFromCatalog(*fee, "12000", s.separator));
  }
  const statement::Totals t = statement::ComputeTotals(s);
  ASSERT_TRUE(t.Complete()) << t.fault;
  ASSERT_EQ(t.lines.size(), 3u);
  EXPECT_EQ(t.lines[0].amount->Minor(), 86580);
  EXPECT_EQ(t.lines[1].amount->Minor(), 79920);
  EXPECT_EQ(t.lines[2].amount->Minor(), 2000);
  EXPECT_EQ(t.fees->Minor(), 166500);
  EXPECT_EQ(t.net->Minor(), 168500);
  EXPECT_EQ(t.vatPercent, 19);
  EXPECT_EQ(t.vat->Minor(), 32015);
  EXPECT_EQ(t.gross->Minor(), 200515);
}

// A line keeps being checked against the wording of its own day: a rate outside the range of
// Nr. 2300 is refused with the RVG's numbers, a fee off its rate with the provision of that day.
TEST(FeeCatalog, RateCheckedAgainstTheWordingOfTheDay) {
  struct Case {
    const char* id;
    const char* schedule;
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
      {"gkg-1220",
       "gkg",
       {2016, 4, 4},
       "3,0",
       "Der Satz 3,0 weicht vom Satz 4,0 nach Nr. 1220 KV GKG ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.rate + " on " + money::FormatIsoDate(c.day));
    statement::Statement s = statement_test::Dated(c.day, {});
    s.lines.push_back(statement::FeeLine(fees::LawByName(c.schedule)->law, c.rate, "5000", ""));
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
    std::int64_t minor;
  };
  const Case cases[] = {
      {"rvg-1000-2", {2021, 10, 1}, 23380},
      {"rvg-1000-2", {2022, 3, 1}, 23380},
      {"rvg-1000", {2022, 3, 1}, 50100},
      {"rvg-1000-2", {2025, 7, 1}, 24815},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " on " + money::FormatIsoDate(c.day));
    statement::Statement s = statement_test::Dated(c.day, {});
    const CatalogFee* fee = statement::CatalogFeeOn(c.id, statement::StatementEditionDay(s));
    ASSERT_NE(fee, nullptr);
    s.lines.push_back(statement::LineFromCatalog(*fee, "5000", s.separator));
    const statement::Totals t = statement::ComputeTotals(s);
    ASSERT_TRUE(t.Complete()) << t.fault;
    ASSERT_TRUE(t.lines[0].amount.has_value()) << t.lines[0].fault;
    EXPECT_EQ(t.lines[0].amount->Minor(), c.minor);
  }
}

}  // namespace
