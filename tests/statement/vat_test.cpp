#include "money/vat.h"

#include <gtest/gtest.h>

#include <optional>

#include "money/date.h"

namespace {

using money::Date;

TEST(VatTest, RateByDate) {
  struct Row {
    Date date;
    std::optional<int> percent;
  };
  const Row rows[] = {
      {{1983, 6, 30}, std::nullopt}, {{1983, 7, 1}, 14},
      {{1992, 12, 31}, 14},          {{1993, 1, 1}, 15},
      {{1998, 3, 31}, 15},           {{1998, 4, 1}, 16},
      {{2006, 12, 31}, 16},          {{2007, 1, 1}, 19},
      {{2020, 6, 30}, 19},           {{2020, 7, 1}, 16},
      {{2020, 12, 31}, 16},          {{2021, 1, 1}, 19},
      {{2026, 12, 22}, 19},          {{1900, 1, 1}, std::nullopt},
      {{1999, 2, 29}, std::nullopt},  // no such day
  };
  for (const Row& r : rows) {
    EXPECT_EQ(money::VatPercentOn(r.date), r.percent) << money::FormatIsoDate(r.date);
  }
  EXPECT_EQ(money::NoVatRateMessage({1983, 6, 30}),
            "Für den 30.06.1983 ist kein Umsatzsteuersatz hinterlegt; bekannt sind die Sätze ab "
            "dem 01.07.1983");
}

TEST(VatTest, TaxRoundsHalfAwayFromZero) {
  struct Row {
    std::int64_t taxable;
    int percent;
    std::int64_t vat;
  };
  const Row rows[] = {
      {10, 15, 2},    // 1.5 Pf
      {3, 15, 0},     // 0.45 Pf
      {-10, 15, -2},  // a credit rounds like a charge
      {149500, 15, 22425},
      {123457, 16, 19753},  // 19753.12
      {0, 19, 0},
      // 99999999999999999 x 19 = 1899999999999999981 Pf/100, beyond 64 bits before dividing
      {99'999'999'999'999'999, 19, 19'000'000'000'000'000},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(money::VatOn(money::Dm::FromMinor(r.taxable), r.percent).Minor(), r.vat)
        << r.taxable << " at " << r.percent;
    // Euro cents round the same way and stay euro.
    EXPECT_EQ(money::VatOn(money::Money(money::Currency::kEur, r.taxable), r.percent),
              money::Money(money::Currency::kEur, r.vat))
        << r.taxable << " at " << r.percent;
  }
}

TEST(DateTest, IsoTexts) {
  struct Row {
    const char* text;
    std::optional<Date> date;
  };
  const Row rows[] = {
      {"1996-05-14", Date{1996, 5, 14}}, {"2000-02-29", Date{2000, 2, 29}},
      {"1996-02-29", Date{1996, 2, 29}}, {"9999-12-31", Date{9999, 12, 31}},
      {"1900-02-29", std::nullopt},      {"1997-02-29", std::nullopt},
      {"1996-04-31", std::nullopt},      {"1996-13-01", std::nullopt},
      {"1996-00-10", std::nullopt},      {"0000-01-01", std::nullopt},
      {"1996-5-14", std::nullopt},       {"1996-05-14 ", std::nullopt},
      {"19960514", std::nullopt},        {"+996-05-14", std::nullopt},
      {"1996/05/14", std::nullopt},      {"", std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(money::ParseIsoDate(r.text), r.date) << r.text;
  EXPECT_EQ(money::FormatIsoDate({996, 5, 4}), "0996-05-04");
  EXPECT_EQ(money::FormatGermanDate({1996, 5, 4}), "04.05.1996");
}

}  // namespace
