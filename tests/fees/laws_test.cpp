/*
 * Pins down what the table of laws answers: which law a typed name means, which laws the main
 * window offers and with which edition, and which fees bear tax or a lump sum. LawByName yields a
 * null pointer for an unknown name, while InfoOf takes the enum value and returns a reference. The
 * other queries work on the entry these two deliver.
 */
#include "fees/laws.h"

#include <gtest/gtest.h>

#include <string_view>

#include "fees/edition_catalog.h"

namespace {

using fees::Law;

TEST(LawsTest, NamesInAnyCase) {
  struct Row {
    std::string_view name;
    std::optional<Law> law;
  };
  // Only the case of letters is forgiven. A shortened name, an extra letter, a trailing space or
  // an umlaut finds nothing, and gnotkg needs its -a or -b.
  const Row rows[] = {{"kosto", Law::kKostO},      {"KOSTO", Law::kKostO},
                      {"Brago", Law::kBrago},      {"gKg", Law::kGkg},
                      {"RVG", Law::kRvg},          {"GNotKG-a", Law::kGNotKgA},
                      {"gnotkg-b", Law::kGNotKgB}, {"RVG-PKH", Law::kRvgLegalAid},
                      {"", std::nullopt},          {"kost", std::nullopt},
                      {"kostoo", std::nullopt},    {"gkg ", std::nullopt},
                      {"brägo", std::nullopt},     {"gnotkg", std::nullopt}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fees::LawInfo* info = fees::LawByName(row.name);
    // Both sides must agree on whether there is a law, so the optional below is read only when it
    // holds one.
    ASSERT_EQ(info != nullptr, row.law.has_value());
    if (info != nullptr) {
      EXPECT_EQ(info->law, *row.law);
    }
  }
}

// The main window's buttons compute by their law's edition of 1 July 1994: its table, BRAGO's
// rounding up to 10 Pfennig with its 20 DM minimum, KostO and GKG to the Pfennig without one.
TEST(LawsTest, MainWindowLawsTakeTheTablesOf1994) {
  struct Row {
    Law law;
    std::string_view caption;
    const fees::FeeSchedule* table;
    std::string_view edition;
    money::MinorRounding rounding;
    // In Pfennig, so 2000 stands for 20 DM and 0 for no minimum.
    std::int64_t minimum;
  };
  const Row rows[] = {
      {Law::kKostO, "KostO", &fees::kKostO, "KostO 1994", money::MinorRounding::kHalfUp, 0},
      {Law::kBrago, "BRAGO", &fees::kBrago, "BRAGO 1994", money::MinorRounding::kUpToTen, 2000},
      {Law::kGkg, "GKG", &fees::kGkg, "GKG 1994", money::MinorRounding::kHalfUp, 0}};
  for (const Row& row : rows) {
    const fees::LawInfo& info = fees::InfoOf(row.law);
    SCOPED_TRACE(info.name);
    EXPECT_TRUE(fees::InMainWindow(info));
    // The stored caption begins with an ampersand that DisplayName leaves out: &KostO is displayed
    // as KostO.
    EXPECT_EQ(info.caption, "&" + std::string(row.caption));
    EXPECT_EQ(fees::DisplayName(info), row.caption);
    const fees::Edition& edition = fees::MainWindowEdition(row.law);
    EXPECT_EQ(edition.name, row.edition);
    // Compares addresses, so the edition must point at this very schedule and not at an equal
    // copy.
    EXPECT_EQ(edition.table, row.table);
    EXPECT_EQ(edition.first, (money::Date{1994, 7, 1}));
    EXPECT_EQ(edition.act, "KostRÄndG 1994");
    EXPECT_EQ(edition.rounding.rounding, row.rounding);
    EXPECT_EQ(edition.minimum.minor, row.minimum);
  }
  for (Law law : {Law::kRvg, Law::kGNotKgA, Law::kGNotKgB, Law::kRvgLegalAid}) {
    EXPECT_FALSE(fees::InMainWindow(fees::InfoOf(law)));
  }
}

// Court fees bear no turnover tax, a lawyer's and a notary's do; only a lawyer's fees carry the
// lump sum for post and telecommunication.
TEST(LawsTest, WhoseFeesDecideTaxAndLumpSum) {
  struct Row {
    Law law;
    bool vat;
    bool lumpSum;
  };
  // KostO and GNotKG-b bear tax without the lump sum, so neither flag can be derived from the
  // other. Legal aid follows the RVG in both.
  const Row rows[] = {{Law::kBrago, true, true},      {Law::kRvg, true, true},
                      {Law::kGkg, false, false},      {Law::kKostO, true, false},
                      {Law::kGNotKgA, false, false},  {Law::kGNotKgB, true, false},
                      {Law::kRvgLegalAid, true, true}};
  for (const Row& row : rows) {
    const fees::LawInfo& info = fees::InfoOf(row.law);
    SCOPED_TRACE(info.name);
    EXPECT_EQ(fees::VatByDefault(info), row.vat);
    EXPECT_EQ(fees::CountsForLumpSum(info), row.lumpSum);
  }
}

}  // namespace
