#include "money/amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using money::Dm;
using money::Eur;

TEST(AmountTest, ArithmeticAndOrder) {
  const Dm a = Dm::FromMinor(19880);
  const Dm b = Dm::FromMinor(-5);
  EXPECT_EQ((a + b).Minor(), 19875);
  EXPECT_EQ((b - a).Minor(), -19885);
  EXPECT_LT(b, a);
  EXPECT_EQ(Dm().Minor(), 0);
  EXPECT_EQ(a, Dm::FromMinor(19880));
}

TEST(AmountTest, FormatTwoDecimals) {
  struct Row {
    std::int64_t minor;
    char separator;
    std::string text;
  };
  const Row rows[] = {
      {19880, '.', "198.80"},
      {19880, ',', "198,80"},
      {0, ',', "0,00"},
      {5, '.', "0.05"},
      {-5, '.', "-0.05"},
      {-100, ',', "-1,00"},
      {99999999999999999, '.', "999999999999999.99"},
      {std::numeric_limits<std::int64_t>::min(), '.', "-92233720368547758.08"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(money::FormatAmount(Dm::FromMinor(row.minor), row.separator), row.text);
  }
  EXPECT_EQ(money::FormatAmount(Eur::FromMinor(51129), ','), "511,29");
}

TEST(AmountTest, ParseDmRoundsTheTypedDigits) {
  struct Row {
    const char* text;
    char separator;
    std::int64_t pfennig;
  };
  const Row rows[] = {
      {"198,80", ',', 19880},
      {"1,005", ',', 101},
      {"1.005", '.', 101},
      {"-1,005", ',', -101},
      {"0,004", ',', 0},
      {"0,005", ',', 1},
      {"5000", ',', 500000},
      {"4E3", ',', 400000},
      {" 2000,5 ", ',', 200050},
      {"999,995", ',', 100000},
      {"1E-400", ',', 0},
      {"9999999999999,99", ',', 999999999999999},
      // The digits decide, not the double nearest to them, which reads 2.675 and so on.
      {"2.6749999999999998", '.', 267},
      {"-2,6749999999999998", ',', -267},
      {"12,3449999999999999999", ',', 1234},
      {"0,0049999999999999999", ',', 0},
      {"0,00500000000000000001", ',', 1},
      {"26749999999999998E-16", ',', 267},
      {"999999999999999,994", ',', 99999999999999999},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const auto dm = money::ParseDm(row.text, row.separator);
    ASSERT_TRUE(dm.has_value());
    EXPECT_EQ(dm->Minor(), row.pfennig);
  }
  for (const char* text : {"abc", "", "10.000", "1E15", "-1E15", "999999999999999,995", "1E400"}) {
    EXPECT_FALSE(money::ParseDm(text, ',').has_value()) << text;
  }
}

TEST(AmountTest, GroupedAmountsForTheReader) {
  struct Row {
    std::int64_t minor;
    char separator;
    std::string text;
  };
  const Row rows[] = {
      {147414, ',', "1.474,14"}, {147414, '.', "1,474.14"},
      {99999, ',', "999,99"},    {-100000000, ',', "-1.000.000,00"},
      {5, ',', "0,05"},          {1234567890123, '.', "12,345,678,901.23"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(money::FormatGroupedAmount(Dm::FromMinor(row.minor), row.separator), row.text);
    const auto read = money::ParseGroupedDm(row.text, row.separator);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Minor(), row.minor);
  }
  for (const char* text : {"1.47,14", "1474.14", "1,474,14", "1.000.000,00.5"}) {
    EXPECT_FALSE(money::ParseGroupedDm(text, ',').has_value()) << text;
  }
}

TEST(AmountTest, DmFromDoubleIsExactOnTheDouble) {
  // 1.005 is stored a little below 1.005; 2.675 too; 0.125 is exact and rounds away from zero.
  EXPECT_EQ(money::DmFromDouble(1.005)->Minor(), 100);
  EXPECT_EQ(money::DmFromDouble(2.675)->Minor(), 267);
  EXPECT_EQ(money::DmFromDouble(0.125)->Minor(), 13);
  EXPECT_EQ(money::DmFromDouble(-0.125)->Minor(), -13);
  EXPECT_EQ(money::DmFromDouble(1e-300)->Minor(), 0);
  EXPECT_EQ(money::DmFromDouble(std::nextafter(1e15, 0.0))->Minor(), 99999999999999988);
  EXPECT_FALSE(money::DmFromDouble(1e15).has_value());
  EXPECT_FALSE(money::DmFromDouble(-1e15).has_value());
  EXPECT_FALSE(money::DmFromDouble(std::numeric_limits<double>::infinity()).has_value());
  EXPECT_FALSE(money::DmFromDouble(std::nan("")).has_value());
}

TEST(AmountTest, MoneyKeepsItsCurrency) {
  const money::Money dm = money::Dm::FromMinor(2000);
  const money::Money eur = money::Eur::FromMinor(5150);
  EXPECT_EQ(dm.currency(), money::Currency::kDm);
  EXPECT_EQ(dm.As<money::Currency::kDm>(), money::Dm::FromMinor(2000));
  EXPECT_EQ(dm.As<money::Currency::kEur>(), std::nullopt);
  EXPECT_NE(dm, money::Money(money::Currency::kEur, 2000));
  EXPECT_EQ(money::FormatMoney(dm, ','), "20,00 DM");
  EXPECT_EQ(money::FormatMoney(eur, ','), "51,50 EUR");
  EXPECT_EQ(money::FormatMoney(money::Money(money::Currency::kEur, -5), '.'), "-0.05 EUR");
  EXPECT_EQ(money::TooLargeMessage(money::Currency::kEur),
            "Beträge ab 10^15 EUR (1.000.000.000.000.000 EUR) werden nicht berechnet");
  EXPECT_EQ(money::TooLargeMessage(money::Currency::kDm), money::TooLargeMessage());
}

// `count` times `first`, `count2` times `second`, then `last`.
std::vector<std::int64_t> Repeated(std::int64_t first, int count, std::int64_t second, int count2,
                                   std::int64_t last) {
  std::vector<std::int64_t> added(static_cast<std::size_t>(count), first);
  added.insert(added.end(), static_cast<std::size_t>(count2), second);
  added.push_back(last);
  return added;
}

TEST(AmountTest, MoneySumStaysInItsCurrencyAndRange) {
  using money::Currency;
  using money::Money;
  constexpr std::int64_t kLargest = money::kLimitPfennig - 1;
  struct Row {
    std::vector<std::int64_t> added;  // a negative entry is subtracted by its magnitude
    std::optional<std::int64_t> sum;
  };
  const Row rows[] = {
      {{}, 0},
      {{19880, -5, 120}, 19995},
      {{kLargest}, kLargest},
      {{kLargest, 1}, std::nullopt},
      {{-kLargest, -1}, std::nullopt},
      // Past the limit on the way, back inside at the end: only the result counts.
      {{kLargest, kLargest, -kLargest}, kLargest},
      // 100 x 10^17 Pfennig is beyond 64 bits on the way.
      {Repeated(kLargest, 100, -kLargest, 100, 7), 7},
  };
  for (const Currency currency : {Currency::kDm, Currency::kEur}) {
    for (const Row& r : rows) {
      money::MoneySum sum(currency);
      for (const std::int64_t minor : r.added) {
        if (minor < 0) {
          sum.Subtract(Money(currency, -minor));
        } else {
          sum.Add(Money(currency, minor));
        }
      }
      const std::optional<Money> expected =
          r.sum ? std::optional<Money>(Money(currency, *r.sum)) : std::nullopt;
      EXPECT_EQ(sum.Value(), expected) << r.added.size() << " amounts";
    }
  }
  money::MoneySum euro(Currency::kEur);
  euro.Add(money::Eur::FromMinor(100));
  EXPECT_THROW(euro.Add(money::Dm::FromMinor(100)), std::invalid_argument);
  EXPECT_THROW(euro.Subtract(money::Dm::FromMinor(100)), std::invalid_argument);
  // The refused amount left the sum as it was.
  EXPECT_EQ(euro.Value(), Money(money::Eur::FromMinor(100)));
}

TEST(AmountTest, MoneyFormatsWithoutItsCode) {
  using money::Money;
  EXPECT_EQ(money::FormatAmount(Money(money::Eur::FromMinor(-5)), ','), "-0,05");
  EXPECT_EQ(money::FormatGroupedAmount(Money(money::Dm::FromMinor(147414)), ','), "1.474,14");
  EXPECT_EQ(money::FormatGroupedAmount(Money(money::Eur::FromMinor(147414)), '.'), "1,474.14");
}

}  // namespace
