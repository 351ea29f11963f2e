#include "fees/fee_of.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fees/edition_catalog.h"
#include "money/rate.h"

namespace {

using fees::Law;
using money::Currency;
using money::Date;

money::Money Dm(std::int64_t pfennig) { return money::Money(Currency::kDm, pfennig); }
money::Money Eur(std::int64_t cents) { return money::Money(Currency::kEur, cents); }

fees::FeeQuery Query(Law law, Date day, double value, std::optional<money::Rate> rate,
                     bool east = false, std::optional<Currency> currency = std::nullopt) {
  fees::FeeQuery query;
  query.law = law;
  query.day = day;
  query.value = value;
  query.rate = rate;
  query.east = east;
  query.currency = currency;
  return query;
}

// Worked figures of the printed tables: BRAGO 1994 at 5 000 DM 320 DM full, 13/10 of it 416 DM;
// at 4 000 DM 265 DM, 7,5/10 of it 198,75 DM rounded up to 198,80 DM; the euro BRAGO at 5 000 EUR
// 301 EUR, 13/10 of it 391,30 EUR; GKG 2025 at 3 000 EUR 125,50 EUR, 1/8 of it 15,6875 EUR; RVG
// 2025 at 500 EUR and 65 000 EUR as printed; KostO 1994 at 5 000 DM 50 DM, in euro 25,56 EUR;
// BRAGO 1994 at 8 000 DM 485 DM, in euro 485 / 1,95583 = 247,977… EUR.
TEST(FeeOfTest, FeesAcrossLawsAndEditions) {
  struct Row {
    fees::FeeQuery query;
    std::string_view edition;
    money::Money editionFee;
    money::Money fee;
  };
  const Row rows[] = {
      {Query(Law::kBrago, {1995, 3, 1}, 5000, money::Rate{13, 10}), "BRAGO 1994", Dm(41600),
       Dm(41600)},
      {Query(Law::kBrago, {1995, 3, 1}, 4000, money::Rate{75, 100}), "BRAGO 1994", Dm(19880),
       Dm(19880)},
      {Query(Law::kBrago, {2002, 1, 1}, 5000, money::Rate{13, 10}), "BRAGO 2002 (Euro)", Eur(39130),
       Eur(39130)},
      {Query(Law::kGkg, {2025, 6, 1}, 3000, money::Rate{1, 8}), "GKG 2025", Eur(1569), Eur(1569)},
      {Query(Law::kRvg, {2025, 6, 1}, 500, std::nullopt), "RVG 2025", Eur(5150), Eur(5150)},
      {Query(Law::kRvg, {2025, 6, 1}, 65000, std::nullopt), "RVG 2025", Eur(145650), Eur(145650)},
      {Query(Law::kKostO, {1995, 1, 1}, 5000, std::nullopt, false, Currency::kEur), "KostO 1994",
       Dm(5000), Eur(2556)},
      {Query(Law::kBrago, {2001, 5, 10}, 8000, money::Rate{1, 1}, false, Currency::kEur),
       "BRAGO 1994", Dm(48500), Eur(24798)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.edition) + " " + std::to_string(row.query.value));
    const fees::FeeResult result = fees::FeeOf(row.query);
    ASSERT_NE(result.edition, nullptr);
    EXPECT_EQ(result.edition->name, row.edition);
    EXPECT_EQ(result.editionFee, row.editionFee);
    EXPECT_EQ(result.fee, row.fee);
    EXPECT_EQ(result.fault, "");
    EXPECT_EQ(result.eastPercent, std::nullopt);
  }
}

// The eastern reduction comes off the full fee before the rate, at the percent of the day: BRAGO
// 1994 at 1 200 DM is 90 DM, less 20 % on 14.5.1996 and less 10 % from 1.7.1996; the euro BRAGO
// at 300 EUR is 25 EUR, less 10 % 22,50 EUR, at 7,5/10 16,875 EUR. Where the edition has none that
// day the fee is a fault that says why.
TEST(FeeOfTest, EasternReductionByTheDay) {
  struct Row {
    fees::FeeQuery query;
    std::optional<money::Money> fee;
    std::optional<int> percent;
    std::string fault;
  };
  const Row rows[] = {
      {Query(Law::kBrago, {1996, 5, 14}, 1200, money::Rate{1, 1}, true), Dm(7200), 20, ""},
      {Query(Law::kBrago, {1996, 7, 2}, 1200, money::Rate{1, 1}, true), Dm(8100), 10, ""},
      {Query(Law::kBrago, {2003, 1, 1}, 300, money::Rate{75, 100}, true), Eur(1688), 10, ""},
      {Query(Law::kBrago, {2003, 1, 1}, 300, std::nullopt, true), Eur(2250), 10, ""},
      {Query(Law::kRvg, {2025, 7, 1}, 5000, money::Rate{13, 10}, true), std::nullopt, std::nullopt,
       "Keine Ermäßigung für die neuen Länder nach RVG 2025 am 01.07.2025: die Ermäßigung des "
       "Einigungsvertrags galt für GKG, KostO und BRAGO, nicht für das RVG"},
      {Query(Law::kGkg, {1990, 1, 1}, 5000, money::Rate{1, 1}, true), std::nullopt, std::nullopt,
       "Keine Ermäßigung für die neuen Länder nach GKG 1987 am 01.01.1990: die Ermäßigung für die "
       "neuen Länder gilt erst ab dem 03.10.1990"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(money::FormatGermanDate(row.query.day));
    const fees::FeeResult result = fees::FeeOf(row.query);
    EXPECT_EQ(result.fee, row.fee);
    EXPECT_EQ(result.eastPercent, row.percent);
    EXPECT_EQ(result.fault, row.fault);
    EXPECT_NE(result.edition, nullptr) << "a fault still names the edition of the day";
  }
}

TEST(FeeOfTest, FaultsSayWhy) {
  const fees::FeeResult none = fees::FeeOf(Query(Law::kBrago, {2005, 7, 1}, 5000, std::nullopt));
  EXPECT_EQ(none.edition, nullptr);
  EXPECT_EQ(none.fault,
            "Die BRAGO hat für den 01.07.2005 keine Tabelle: für Aufträge ab 1.7.2004 gilt das RVG "
            "(rvg)");

  const fees::FeeResult euroOnDm =
      fees::FeeOf(Query(Law::kRvg, {2004, 8, 1}, 5000, money::Rate{13, 10}, false, Currency::kDm));
  EXPECT_EQ(euroOnDm.fee, std::nullopt);
  EXPECT_TRUE(euroOnDm.editionFee.has_value());
  EXPECT_EQ(
      euroOnDm.fault,
      "Die Gebühr nach RVG 2004 ist in Euro; eine Kostenrechnung bis zum 31.12.2001 ist in DM");

  // A full fee beyond 10^15 DM is refused, yet a small rate of it that stays below is a fee, as
  // the rate is taken on the exact whole-DM full fee.
  const fees::FeeResult full = fees::FeeOf(Query(Law::kBrago, {1995, 1, 1}, 1e20, std::nullopt));
  EXPECT_EQ(full.fee, std::nullopt);
  EXPECT_EQ(full.fault, money::TooLargeMessage(Currency::kDm));
  const fees::FeeResult small =
      fees::FeeOf(Query(Law::kBrago, {1995, 1, 1}, 1e20, money::Rate{1, 1000}));
  ASSERT_TRUE(small.fee.has_value()) << small.fault;
  EXPECT_LT(small.fee->Minor(), money::kLimitPfennig);
}

// A new edition is its table and its row: a made-up RVG of 2030, 100 EUR up to 1 000 EUR and
// 50 EUR for every further 1 000 EUR, takes the fees of the days from its first on, and the
// edition before it holds until then.
// clang-format off
constexpr fees::FeeTier kMadeUpTiers[] = {
  //    lower   upper  step    increment  base
  {    1000.0,  fees::kOpen,  1000.0,  50.0,  100.0},
};
// clang-format on
constexpr fees::FeeSchedule kMadeUp{1000.0, 100.0, kMadeUpTiers};
static_assert(fees::IsWellFormed(kMadeUp));

TEST(FeeOfTest, AMadeUpEditionIsOneTableAndOneRow) {
  std::vector<fees::Edition> catalog(std::begin(fees::kEditions), std::end(fees::kEditions));
  fees::Edition madeUp = *fees::EditionOn(Law::kRvg, {2025, 6, 1});
  madeUp.name = "RVG 2030";
  madeUp.first = {2030, 1, 1};
  madeUp.table = &kMadeUp;
  madeUp.minor = &fees::kMinorFeeTable<kMadeUpTiers>;
  catalog.push_back(madeUp);
  ASSERT_TRUE(fees::IsWellFormedCatalog(catalog));

  // 1,3 of 200 EUR (at 3 000 EUR) is 260 EUR; the day before, RVG 2025's 1,3 of 235,50 EUR.
  const fees::FeeResult after =
      fees::FeeOf(Query(Law::kRvg, {2030, 1, 1}, 3000, money::Rate{13, 10}), catalog);
  ASSERT_NE(after.edition, nullptr);
  EXPECT_EQ(after.edition->name, "RVG 2030");
  EXPECT_EQ(after.fee, Eur(26000));
  const fees::FeeResult before =
      fees::FeeOf(Query(Law::kRvg, {2029, 12, 31}, 3000, money::Rate{13, 10}), catalog);
  ASSERT_NE(before.edition, nullptr);
  EXPECT_EQ(before.edition->name, "RVG 2025");
  EXPECT_EQ(before.fee, Eur(30615));
}

}  // namespace
