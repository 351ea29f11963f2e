#include "fees/schedule_catalog.h"

#include <gtest/gtest.h>

#include <string_view>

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

TEST(ScheduleCatalogTest, RateRuleAndVat) {
  EXPECT_EQ(&fees::ScheduleByName("brago")->rateRule, &money::kBragoRateRule);
  EXPECT_EQ(&fees::ScheduleByName("kosto")->rateRule, &money::kUnconfirmedRateRule);
  EXPECT_EQ(&fees::ScheduleByName("gkg")->rateRule, &money::kUnconfirmedRateRule);
  EXPECT_TRUE(fees::ScheduleByName("kosto")->vatByDefault);
  EXPECT_TRUE(fees::ScheduleByName("brago")->vatByDefault);
  EXPECT_FALSE(fees::ScheduleByName("gkg")->vatByDefault);
}

}  // namespace
