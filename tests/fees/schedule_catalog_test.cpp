#include "fees/schedule_catalog.h"

#include <gtest/gtest.h>

#include <string_view>

#include "fees/edition_catalog.h"

namespace {

TEST(ScheduleCatalogTest, NamesInAnyCase) {
  struct Row {
    std::string_view name;
    const fees::FeeSchedule* schedule;
  };
  const Row rows[] = {{"kosto", &fees::kKostO},
                      {"KOSTO", &fees::kKostO},
                      {"Brago", &fees::kBrago},
                      {"gKg", &fees::kGkg},
                      {"", nullptr},
                      {"kost", nullptr},
                      {"kostoo", nullptr},
                      {"gkg ", nullptr},
                      {"brägo", nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fees::NamedSchedule* named = fees::ScheduleByName(row.name);
    EXPECT_EQ(named == nullptr ? nullptr : &named->schedule, row.schedule);
  }
}

TEST(ScheduleCatalogTest, DisplayNameDropsTheMnemonic) {
  EXPECT_EQ(fees::DisplayName(fees::kNamedSchedules[0]), "KostO");
  EXPECT_EQ(fees::DisplayName(fees::kNamedSchedules[1]), "BRAGO");
  EXPECT_EQ(fees::DisplayName(fees::kNamedSchedules[2]), "GKG");
}

// Each schedule of the main window computes by its law's edition of 1 July 1994: the same
// table, BRAGO's rounding up to 10 Pfennig with its 20 DM minimum, KostO and GKG to the Pfennig
// without one.
TEST(ScheduleCatalogTest, EditionOfTheTablesOf1994AndVat) {
  struct Row {
    std::string_view name;
    std::string_view edition;
    money::MinorRounding rounding;
    std::int64_t minimum;
  };
  const Row rows[] = {{"kosto", "KostO 1994", money::MinorRounding::kHalfUp, 0},
                      {"brago", "BRAGO 1994", money::MinorRounding::kUpToTen, 2000},
                      {"gkg", "GKG 1994", money::MinorRounding::kHalfUp, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fees::NamedSchedule& named = *fees::ScheduleByName(row.name);
    const fees::Edition& edition = fees::EditionOf(named);
    EXPECT_EQ(edition.name, row.edition);
    EXPECT_EQ(edition.table, &named.schedule);
    EXPECT_EQ(edition.first, (money::Date{1994, 7, 1}));
    EXPECT_EQ(edition.last, (money::Date{2001, 12, 31}));
    EXPECT_EQ(edition.act, "KostRÄndG 1994");
    EXPECT_EQ(edition.rounding.rounding, row.rounding);
    EXPECT_EQ(edition.minimum.minor, row.minimum);
  }
  EXPECT_TRUE(fees::ScheduleByName("kosto")->vatByDefault);
  EXPECT_TRUE(fees::ScheduleByName("brago")->vatByDefault);
  EXPECT_FALSE(fees::ScheduleByName("gkg")->vatByDefault);
}

}  // namespace
