// The editions against their printed tables, their minimum fees and roundings, the lookup by
// date, and a made-up edition added beside the catalog.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brago_annex.h"
#include "fees/edition_catalog.h"
#include "fees/fee_table.h"
#include "worked_examples.h"

namespace {

using fees::Edition;
using fees::Law;
using money::Date;
using money::Rate;

const Edition& Named(std::string_view name) {
  for (const Edition& edition : fees::kEditions) {
    if (edition.name == name) return edition;
  }
  ADD_FAILURE() << "no edition " << name;
  return fees::kEditions[0];
}

std::int64_t Cents(const std::string& text) {
  // "1357.00", "51.50": whole and two decimals, read as digits.
  const std::size_t point = text.find('.');
  return std::stoll(text.substr(0, point)) * 100 + std::stoll(text.substr(point + 1));
}

struct PrintedRow {
  double value;
  std::int64_t fee;  // minor units
};

// The rows of a printed table file, column `column` (1 or 2) of fees after the value.
std::vector<PrintedRow> ReadPrinted(const std::string& file, int column) {
  std::ifstream in(std::string(TARIFEX_PRINTED_DIR) + "/" + file);
  EXPECT_TRUE(in) << file;
  std::vector<PrintedRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string value;
    std::string fee;
    for (int i = 0; i <= column; ++i) std::getline(fields, i == 0 ? value : fee, '\t');
    rows.push_back({std::stod(value), Cents(fee)});
  }
  return rows;
}

std::int64_t FeeOf(const Edition& edition, double value) {
  const std::optional<money::Money> fee = fees::EditionFullFee(edition, value);
  EXPECT_TRUE(fee.has_value()) << edition.name << " " << value;
  if (!fee) return -1;
  EXPECT_EQ(fee->currency(), edition.currency);
  return fee->Minor();
}

// Every printed row is the edition's fee, and the edition's own table rows up to the last
// printed value are exactly the printed rows, value and fee, none missing and none more.
void ExpectPrinted(const Edition& edition, const std::vector<PrintedRow>& printed) {
  SCOPED_TRACE(std::string(edition.name));
  ASSERT_FALSE(printed.empty());
  for (const PrintedRow& row : printed) {
    EXPECT_EQ(FeeOf(edition, row.value), row.fee) << "value " << row.value;
  }
  const std::uint64_t count = fees::EditionTableRowCount(edition, printed.back().value);
  ASSERT_EQ(count, printed.size());
  for (std::uint64_t i = 0; i < count; ++i) {
    const fees::EditionTableRow row = fees::EditionTableRowAt(edition, i);
    EXPECT_EQ(row.bound, printed[i].value) << "row " << i;
    EXPECT_EQ(row.fee, money::Money(edition.currency, printed[i].fee)) << "row " << i;
  }
}

TEST(EditionTest, PrintedTables) {
  struct Printed {
    std::string_view edition;
    std::string file;
    int column;
  };
  // BRAGO 2002 and GKG 2002 have the numbers of the 2004 laws; their own printing was not seen.
  const Printed cases[] = {
      {"BRAGO 2002 (Euro)", "rvg-2004.tsv", 1},
      {"RVG 2004", "rvg-2004.tsv", 1},
      {"RVG 2013", "rvg-2013.tsv", 1},
      {"RVG 2021", "rvg-2021.tsv", 1},
      {"RVG 2025", "rvg-2025.tsv", 1},
      {"RVG 2004 (PKH/VKH)", "rvg-pkh-2004.tsv", 1},
      {"RVG 2013 (PKH/VKH)", "rvg-pkh-2013.tsv", 1},
      {"RVG 2021 (PKH/VKH)", "rvg-pkh-2021.tsv", 1},
      {"RVG 2025 (PKH/VKH)", "rvg-pkh-2025.tsv", 1},
      {"GKG 2002 (Euro)", "gkg-2004.tsv", 1},
      {"GKG 2004", "gkg-2004.tsv", 1},
      {"GKG 2013", "gkg-2013.tsv", 1},
      {"GKG 2021", "gkg-2021.tsv", 1},
      {"GKG 2025", "gkg-2025.tsv", 1},
      {"KostO 2002 (Euro)", "kosto-euro.tsv", 1},
      {"GNotKG 2013 Tabelle A", "gnotkg-2013.tsv", 1},
      {"GNotKG 2013 Tabelle B", "gnotkg-2013.tsv", 2},
      {"GNotKG 2021 Tabelle A", "gnotkg-2021.tsv", 1},
      {"GNotKG 2021 Tabelle B", "gnotkg-2021.tsv", 2},
      {"GNotKG 2025 Tabelle A", "gnotkg-2025.tsv", 1},
      {"GNotKG 2025 Tabelle B", "gnotkg-2025.tsv", 2},
  };
  for (const Printed& c : cases) ExpectPrinted(Named(c.edition), ReadPrinted(c.file, c.column));
  std::vector<PrintedRow> annex;
  for (const fees::FeeTableRow& row : kBragoAnnexRows) {
    annex.push_back({row.bound, static_cast<std::int64_t>(row.fee) * 100});
  }
  ExpectPrinted(Named("BRAGO 1994"), annex);
}

TEST(EditionTest, PrintedTablesHaveTheirLength) {
  // 42 to 115 rows each, as printed.
  EXPECT_EQ(ReadPrinted("rvg-2004.tsv", 1).size(), 47u);
  EXPECT_EQ(ReadPrinted("rvg-2013.tsv", 1).size(), 42u);
  EXPECT_EQ(ReadPrinted("rvg-2021.tsv", 1).size(), 42u);
  EXPECT_EQ(ReadPrinted("rvg-2025.tsv", 1).size(), 42u);
  EXPECT_EQ(ReadPrinted("rvg-pkh-2004.tsv", 1).size(), 23u);
  EXPECT_EQ(ReadPrinted("rvg-pkh-2013.tsv", 1).size(), 18u);
  EXPECT_EQ(ReadPrinted("rvg-pkh-2021.tsv", 1).size(), 22u);
  EXPECT_EQ(ReadPrinted("rvg-pkh-2025.tsv", 1).size(), 24u);
  EXPECT_EQ(ReadPrinted("gkg-2004.tsv", 1).size(), 47u);
  EXPECT_EQ(ReadPrinted("gkg-2013.tsv", 1).size(), 42u);
  EXPECT_EQ(ReadPrinted("gkg-2021.tsv", 1).size(), 42u);
  EXPECT_EQ(ReadPrinted("gkg-2025.tsv", 1).size(), 42u);
  EXPECT_EQ(ReadPrinted("gnotkg-2013.tsv", 2).size(), 92u);
  EXPECT_EQ(ReadPrinted("gnotkg-2021.tsv", 2).size(), 92u);
  EXPECT_EQ(ReadPrinted("gnotkg-2025.tsv", 1).size(), 92u);
  EXPECT_EQ(ReadPrinted("kosto-euro.tsv", 1).size(), 115u);
}

struct FeeCase {
  std::string_view edition;
  double value;
  std::int64_t fee;  // minor units
};

// Amounts no printed row shows, by the rule: the first amount past a row, the open top tier
// above the last printed row, and GKG 1987, whose printed table was not at hand.
TEST(EditionTest, RuleRowsBeyondThePrintedRows) {
  const FeeCase cases[] = {
      {"RVG 2021", 500.01, 8800},
      {"RVG 2021", 2000.5, 22200},
      {"RVG 2021", 550000, 370400},
      {"RVG 2021", 550000.01, 386900},
      {"GKG 2021", 500001, 409900},
      {"GNotKG 2021 Tabelle A", 3000001, 1399900},

      {"GKG 1987", -5, 1500},
      {"GKG 1987", 300, 1500},
      {"GKG 1987", 300.01, 2400},
      {"GKG 1987", 3000, 9600},
      {"GKG 1987", 3500, 10500},
      {"GKG 1987", 10000, 22200},
      {"GKG 1987", 20000, 34200},
      {"GKG 1987", 100000, 91800},
      {"GKG 1987", 400000, 271800},
      {"GKG 1987", 1000000, 631800},
      {"GKG 1987", 1000001, 646800},

      {"GNotKG 2013 Tabelle B", 5000000, 813500},
      {"GNotKG 2013 Tabelle B", 10000000, 1138500},
      {"GNotKG 2013 Tabelle B", 20000000, 1738500},
      {"GNotKG 2013 Tabelle B", 30000000, 2298500},
      {"GNotKG 2013 Tabelle B", 60000000, 2658500},
      {"KostO 2002 (Euro)", 5000000, 755700},
      {"KostO 2002 (Euro)", 25000000, 2035700},
      {"KostO 2002 (Euro)", 50000000, 2585700},
      {"KostO 2002 (Euro)", 50000000.5, 2586400},
  };
  for (const FeeCase& c : cases) {
    EXPECT_EQ(FeeOf(Named(c.edition), c.value), c.fee) << c.edition << " " << c.value;
  }
}

// Legal aid: the full fee up to and including the threshold, the first row a cent above it, the
// row's fee up to and including its value, and above the last row one fee however high the value.
TEST(EditionTest, LegalAidAroundItsThresholdAndCap) {
  const FeeCase cases[] = {
      {"RVG 2004 (PKH/VKH)", 3000, 18900},     {"RVG 2004 (PKH/VKH)", 3000.01, 19500},
      {"RVG 2004 (PKH/VKH)", 30000, 35400},    {"RVG 2004 (PKH/VKH)", 30000.01, 39100},
      {"RVG 2004 (PKH/VKH)", 1e12, 39100},     {"RVG 2013 (PKH/VKH)", 4000, 25200},
      {"RVG 2013 (PKH/VKH)", 4000.01, 25700},  {"RVG 2013 (PKH/VKH)", 30000.01, 44700},
      {"RVG 2021 (PKH/VKH)", -5, 4900},        {"RVG 2021 (PKH/VKH)", 4000, 27800},
      {"RVG 2021 (PKH/VKH)", 4000.01, 28400},  {"RVG 2021 (PKH/VKH)", 10000.5, 35400},
      {"RVG 2021 (PKH/VKH)", 50000, 60900},    {"RVG 2021 (PKH/VKH)", 50000.01, 65900},
      {"RVG 2021 (PKH/VKH)", 30000000, 65900}, {"RVG 2025 (PKH/VKH)", 4000, 29500},
      {"RVG 2025 (PKH/VKH)", 4000.01, 31900},  {"RVG 2025 (PKH/VKH)", 80000, 73900},
      {"RVG 2025 (PKH/VKH)", 80000.01, 78600},
  };
  for (const FeeCase& c : cases) {
    EXPECT_EQ(FeeOf(Named(c.edition), c.value), c.fee) << c.edition << " " << c.value;
  }
  // Beyond the last printed row the table goes on with the steps of the full fee, each at the cap.
  const Edition& aid = Named("RVG 2021 (PKH/VKH)");
  const fees::EditionTableRow row = fees::EditionTableRowAt(aid, 22);
  EXPECT_EQ(row.bound, 65000);
  EXPECT_EQ(row.fee, money::Money(money::Currency::kEur, 65900));
  // A fee at a rate is the rate of the row's fee, to the cent.
  const auto at = [&](double value, Rate rate) {
    return fees::EditionFee(aid, value, rate, 0)->Minor();
  };
  EXPECT_EQ(at(5000, Rate{13, 10}), 36920);
  EXPECT_EQ(at(5000, Rate{12, 10}), 34080);
  EXPECT_EQ(at(16000, Rate{3, 10}), 11070);
  EXPECT_EQ(at(3000, Rate{13, 10}), 28860);  // 1,3 of the full fee of 222 €
}

// Each printed row holds up to and including its value: a cent above it, the next row's fee.
TEST(EditionTest, LegalAidRowsEndAtTheirValues) {
  const std::pair<std::string_view, std::string> tables[] = {
      {"RVG 2004 (PKH/VKH)", "rvg-pkh-2004.tsv"},
      {"RVG 2013 (PKH/VKH)", "rvg-pkh-2013.tsv"},
      {"RVG 2021 (PKH/VKH)", "rvg-pkh-2021.tsv"},
      {"RVG 2025 (PKH/VKH)", "rvg-pkh-2025.tsv"},
  };
  for (const auto& [name, file] : tables) {
    const std::vector<PrintedRow> printed = ReadPrinted(file, 1);
    for (std::size_t i = 0; i + 1 < printed.size(); ++i) {
      EXPECT_EQ(FeeOf(Named(name), printed[i].value + 0.01), printed[i + 1].fee)
          << name << " " << printed[i].value;
    }
  }
}

// A misprinted row, a fee lower than the one before, makes the rows ill formed, and so the build
// fails on an edition that holds them.
TEST(EditionTest, LegalAidRowsThatFallAreRefused) {
  constexpr fees::PrintedFeeRow kFalling[] = {{7000, 390}, {14000, 455}, {16000, 450}};
  static_assert(!fees::IsWellFormed(fees::PrintedRows{6000, kFalling, 765, "PKH", "Wahlanwalt"}));
  constexpr fees::PrintedFeeRow kRising[] = {{7000, 390}, {14000, 455}, {16000, 465}};
  static_assert(fees::IsWellFormed(fees::PrintedRows{6000, kRising, 765, "PKH", "Wahlanwalt"}));
  static_assert(!fees::IsWellFormed(fees::PrintedRows{6000, kRising, 465, "PKH", "Wahlanwalt"}));
  // A row that ends between two steps of the tiers would have no row in the printed table.
  static_assert(fees::EndsAStep(fees::kRvg2021, 13000));
  static_assert(!fees::EndsAStep(fees::kRvg2021, 12000));
  static_assert(!fees::EndsAStep(fees::kRvg2021, 4500));
  static_assert(fees::EndsAStep(fees::kRvg2004, 4500));
  EXPECT_TRUE(fees::IsWellFormedCatalog(fees::kEditions));
}

// The 1994 DM editions are the window's tables, and their fees in Pfennig are those of FullFee.
TEST(EditionTest, DmEditionsAreTheWindowsTables) {
  const std::pair<std::string_view, const std::vector<FeeRow>*> cases[] = {
      {"KostO 1994", &kKostOExamples},
      {"BRAGO 1994", &kBragoExamples},
      {"GKG 1994", &kGkgExamples}};
  for (const auto& [name, rows] : cases) {
    for (const FeeRow& row : *rows) {
      EXPECT_EQ(FeeOf(Named(name), row.value), static_cast<std::int64_t>(row.fee) * 100)
          << name << " " << row.value;
    }
  }
  EXPECT_EQ(Named("KostO 1994").table, &fees::kKostO);
  EXPECT_EQ(Named("BRAGO 1994").table, &fees::kBrago);
  EXPECT_EQ(Named("GKG 1994").table, &fees::kGkg);
}

struct RateCase {
  std::string_view edition;
  double value;
  Rate rate;
  std::int64_t fee;
};

void ExpectRateCases(std::initializer_list<RateCase> cases, int eastPercent = 0) {
  for (const RateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.edition << " " << c.rate.numerator << "/"
                                    << c.rate.denominator << " x " << c.value);
    const auto fee = fees::EditionFee(Named(c.edition), c.value, c.rate, eastPercent);
    ASSERT_TRUE(fee.has_value());
    EXPECT_EQ(fee->Minor(), c.fee);
  }
}

// A hundredth of the first fee: held at the minimum where the edition has one.
TEST(EditionTest, MinimumFeeOfEachEdition) {
  const Rate hundredth{1, 100};
  ExpectRateCases({
      {"BRAGO 1994", 0, hundredth, 2000},
      {"BRAGO 2002 (Euro)", 0, hundredth, 1000},
      {"RVG 2004", 0, hundredth, 1000},
      {"RVG 2013", 0, hundredth, 1500},
      {"RVG 2021", 0, hundredth, 1500},
      {"RVG 2025", 0, hundredth, 1500},
      {"GKG 1987", 0, hundredth, 1500},
      {"GKG 1994", 0, hundredth, 50},  // no minimum: 0.50 DM
      {"GKG 2002 (Euro)", 0, hundredth, 1000},
      {"GKG 2004", 0, hundredth, 1000},
      {"GKG 2013", 0, hundredth, 1500},
      {"GKG 2021", 0, hundredth, 1500},
      {"GKG 2025", 0, hundredth, 1500},
      {"KostO 1994", 0, hundredth, 20},  // no minimum: 0.20 DM
      {"KostO 2002 (Euro)", 0, hundredth, 1000},
      {"GNotKG 2013 Tabelle A", 0, hundredth, 1500},
      {"GNotKG 2021 Tabelle A", 0, hundredth, 1500},
      {"GNotKG 2025 Tabelle A", 0, hundredth, 1500},
      {"GNotKG 2013 Tabelle B", 0, hundredth, 1500},
      {"GNotKG 2021 Tabelle B", 0, hundredth, 1500},
      {"GNotKG 2025 Tabelle B", 0, hundredth, 1500},
  });
}

// A product with half a minor unit (or less than ten Pfennig) left over, in each edition.
TEST(EditionTest, RoundingOfEachEdition) {
  ExpectRateCases({
      {"BRAGO 1994", 4000, {3, 4}, 19880},            // 198.75 up to 198.80
      {"BRAGO 1994", 600, {11, 5}, 11000},            // 110.00, no 10 Pf more
      {"BRAGO 2002 (Euro)", 5000, {1, 8}, 3763},      // 37.625
      {"RVG 2004", 5000, {1, 8}, 3763},               // 37.625
      {"RVG 2013", 5000, {1, 8}, 3788},               // 37.875
      {"RVG 2021", 25000, {1, 16}, 5463},             // 54.625
      {"RVG 2025", 1000, {7, 8}, 8138},               // 81.375
      {"RVG 2025", 10000, {1, 3}, 21733},             // 217.333...
      {"RVG 2025", 500, {13, 10}, 6695},              // 66.95
      {"GKG 1987", 1000000, {1, 16}, 39488},          // 394.875 DM
      {"GKG 1994", 3000, {1, 16}, 813},               // 8.125 DM
      {"GKG 2002 (Euro)", 5000, {1, 8}, 1513},        // 15.125
      {"GKG 2004", 5000, {1, 8}, 1513},               // 15.125
      {"GKG 2013", 1000, {3, 8}, 1988},               // 19.875
      {"GKG 2021", 1500, {5, 16}, 2438},              // 24.375
      {"GKG 2025", 3000, {1, 8}, 1569},               // 15.6875
      {"KostO 1994", 8000, {81, 200}, 2633},          // 26.325 DM
      {"KostO 2002 (Euro)", 60000, {1, 8}, 1838},     // 18.375
      {"GNotKG 2013 Tabelle A", 1000, {3, 8}, 1988},  // 19.875
      {"GNotKG 2021 Tabelle A", 1500, {5, 16}, 2438},
      {"GNotKG 2025 Tabelle A", 3000, {1, 8}, 1569},
      {"GNotKG 2013 Tabelle B", 200000, {1, 8}, 5438},  // 54.375
      {"GNotKG 2021 Tabelle B", 200000, {1, 8}, 5438},
      {"GNotKG 2025 Tabelle B", 200000, {1, 8}, 5438},
  });
}

TEST(EditionTest, EasternReduction) {
  // The published eastern BRAGO in euro: 10/10 at 300 EUR 22.50, 7,5/10 16.88, 3/10 the minimum.
  ExpectRateCases({{"BRAGO 2002 (Euro)", 300, {1, 1}, 2250},
                   {"BRAGO 2002 (Euro)", 300, {3, 4}, 1688},
                   {"BRAGO 2002 (Euro)", 300, {3, 10}, 1000}},
                  10);
  // 20 %: 42 DM of GKG 1987 at 1000 DM is 33.60; 15 DM at 300 DM stays at its minimum.
  ExpectRateCases({{"GKG 1987", 1000, {1, 1}, 3360}, {"GKG 1987", 300, {1, 1}, 1500}}, 20);
  const auto fullWithout = fees::EditionFee(Named("KostO 1994"), 5000, std::nullopt, 0);
  const auto fullReduced = fees::EditionFee(Named("KostO 1994"), 5000, std::nullopt, 10);
  ASSERT_TRUE(fullWithout && fullReduced);
  EXPECT_EQ(fullWithout->Minor(), 5000);
  EXPECT_EQ(fullReduced->Minor(), 4500);

  struct Day {
    std::string_view edition;
    Date day;
    std::optional<int> percent;
  };
  const Day days[] = {
      {"GKG 1987", {1990, 10, 2}, std::nullopt},
      {"GKG 1987", {1990, 10, 3}, 20},
      {"GKG 1994", {1996, 6, 30}, 20},
      {"GKG 1994", {1996, 7, 1}, 10},
      {"KostO 2002 (Euro)", {2004, 6, 30}, 10},
      {"KostO 2002 (Euro)", {2004, 7, 1}, std::nullopt},
      {"BRAGO 2002 (Euro)", {2004, 6, 30}, 10},
      {"RVG 2004", {2004, 7, 1}, std::nullopt},
      {"GKG 2004", {2005, 1, 1}, std::nullopt},
      {"GNotKG 2025 Tabelle B", {2026, 1, 1}, std::nullopt},
  };
  for (const Day& d : days) {
    const fees::EastReduction& east = Named(d.edition).east;
    EXPECT_EQ(east.PercentOn(d.day), d.percent) << d.edition << " " << money::FormatIsoDate(d.day);
    EXPECT_EQ(east.WhyNoneOn(d.day).empty(), d.percent.has_value()) << d.edition;
  }
  EXPECT_EQ(
      Named("KostO 2002 (Euro)").east.WhyNoneOn({2005, 1, 1}),
      "die Ermäßigung der KostO endete am 01.07.2004 (§ 162 KostO; sein Wortlaut für die Länder "
      "außer Berlin ist nicht belegt)");
  EXPECT_EQ(
      Named("RVG 2013").east.WhyNoneOn({2015, 1, 1}),
      "die Ermäßigung des Einigungsvertrags galt für GKG, KostO und BRAGO, nicht für das RVG");
}

TEST(EditionTest, LumpSums) {
  const fees::LumpSumRule& brago = Named("BRAGO 1994").lumpSum;
  EXPECT_EQ(brago.LumpSum(48500, false), 4000);  // 15 % of 485 DM, at most 40 DM
  EXPECT_EQ(brago.LumpSum(48500, true), 3000);
  EXPECT_EQ(brago.LumpSum(13300, false), 2000);  // 19.95 up to 20.00
  const fees::LumpSumRule& rvg = Named("RVG 2025").lumpSum;
  EXPECT_EQ(rvg.LumpSum(5150, false), 1030);  // 20 % of 51.50
  EXPECT_EQ(rvg.LumpSum(35450, true), 2000);
  EXPECT_EQ(rvg.LumpSum(1234, false), 247);  // 2.468
  EXPECT_EQ(Named("BRAGO 2002 (Euro)").lumpSum.LumpSum(10000, false), std::nullopt);
  EXPECT_EQ(Named("GKG 2025").lumpSum.LumpSum(10000, false), std::nullopt);
}

TEST(EditionTest, EditionByDate) {
  struct Row {
    Law law;
    Date day;
    std::string_view edition;  // empty: none
  };
  const Row rows[] = {
      {Law::kBrago, {1994, 6, 30}, ""},
      {Law::kBrago, {1994, 7, 1}, "BRAGO 1994"},
      {Law::kBrago, {2001, 12, 31}, "BRAGO 1994"},
      {Law::kBrago, {2002, 1, 1}, "BRAGO 2002 (Euro)"},
      {Law::kBrago, {2004, 6, 30}, "BRAGO 2002 (Euro)"},
      {Law::kBrago, {2004, 7, 1}, ""},
      {Law::kRvg, {2004, 6, 30}, ""},
      {Law::kRvg, {2004, 7, 1}, "RVG 2004"},
      {Law::kRvg, {2013, 7, 31}, "RVG 2004"},
      {Law::kRvg, {2013, 8, 1}, "RVG 2013"},
      {Law::kRvg, {2020, 12, 31}, "RVG 2013"},
      {Law::kRvg, {2021, 1, 1}, "RVG 2021"},
      {Law::kRvg, {2025, 5, 31}, "RVG 2021"},
      {Law::kRvg, {2025, 6, 1}, "RVG 2025"},
      {Law::kRvg, {9999, 12, 31}, "RVG 2025"},
      {Law::kGkg, {1986, 12, 31}, ""},
      {Law::kGkg, {1987, 1, 1}, "GKG 1987"},
      {Law::kGkg, {1994, 6, 30}, "GKG 1987"},
      {Law::kGkg, {1994, 7, 1}, "GKG 1994"},
      {Law::kGkg, {2002, 1, 1}, "GKG 2002 (Euro)"},
      {Law::kGkg, {2004, 7, 1}, "GKG 2004"},
      {Law::kGkg, {2013, 8, 1}, "GKG 2013"},
      {Law::kGkg, {2021, 1, 1}, "GKG 2021"},
      {Law::kGkg, {2025, 6, 1}, "GKG 2025"},
      {Law::kKostO, {1994, 6, 30}, ""},
      {Law::kKostO, {1994, 7, 1}, "KostO 1994"},
      {Law::kKostO, {2002, 1, 1}, "KostO 2002 (Euro)"},
      {Law::kKostO, {2013, 7, 31}, "KostO 2002 (Euro)"},
      {Law::kKostO, {2013, 8, 1}, ""},
      {Law::kGNotKgA, {2013, 7, 31}, ""},
      {Law::kGNotKgA, {2013, 8, 1}, "GNotKG 2013 Tabelle A"},
      {Law::kGNotKgA, {2021, 1, 1}, "GNotKG 2021 Tabelle A"},
      {Law::kGNotKgB, {2025, 5, 31}, "GNotKG 2021 Tabelle B"},
      {Law::kGNotKgB, {2025, 6, 1}, "GNotKG 2025 Tabelle B"},
      {Law::kRvgLegalAid, {2004, 6, 30}, ""},
      {Law::kRvgLegalAid, {2004, 7, 1}, "RVG 2004 (PKH/VKH)"},
      {Law::kRvgLegalAid, {2013, 7, 31}, "RVG 2004 (PKH/VKH)"},
      {Law::kRvgLegalAid, {2013, 8, 1}, "RVG 2013 (PKH/VKH)"},
      {Law::kRvgLegalAid, {2020, 12, 31}, "RVG 2013 (PKH/VKH)"},
      {Law::kRvgLegalAid, {2021, 1, 1}, "RVG 2021 (PKH/VKH)"},
      {Law::kRvgLegalAid, {2025, 5, 31}, "RVG 2021 (PKH/VKH)"},
      {Law::kRvgLegalAid, {2025, 6, 1}, "RVG 2025 (PKH/VKH)"},
      {Law::kRvgLegalAid, {9999, 12, 31}, "RVG 2025 (PKH/VKH)"},
      {Law::kRvg, {2005, 2, 29}, ""},  // no such day
  };
  for (const Row& row : rows) {
    const Edition* edition = fees::EditionOn(row.law, row.day);
    SCOPED_TRACE(money::FormatIsoDate(row.day));
    EXPECT_EQ(edition == nullptr ? std::string_view() : edition->name, row.edition);
  }
}

TEST(EditionTest, WhatAppliesInsteadOfAMissingTable) {
  struct Row {
    Law law;
    Date day;
    std::string message;
  };
  const Row rows[] = {
      {Law::kBrago,
       {2004, 7, 1},
       "die BRAGO hat für den 01.07.2004 keine Tabelle: für Aufträge ab 1.7.2004 gilt das RVG "
       "(rvg)"},
      {Law::kBrago,
       {1994, 6, 30},
       "die BRAGO hat für den 30.06.1994 keine Tabelle: vor dem 01.07.1994 ist hier keine "
       "Tabelle der BRAGO bekannt"},
      {Law::kKostO,
       {1990, 1, 1},
       "die KostO hat für den 01.01.1990 keine Tabelle: vor dem 01.07.1994 ist hier keine "
       "Tabelle der KostO bekannt"},
      {Law::kKostO,
       {2013, 8, 1},
       "die KostO hat für den 01.08.2013 keine Tabelle: für Kosten ab 1.8.2013 gilt das GNotKG "
       "(gnotkg-a, gnotkg-b; § 136 GNotKG)"},
      {Law::kRvg,
       {2004, 6, 30},
       "das RVG hat für den 30.06.2004 keine Tabelle: für Aufträge vor dem 1.7.2004 gilt die "
       "BRAGO (brago)"},
      {Law::kGNotKgB,
       {2010, 1, 1},
       "das GNotKG (Tabelle B) hat für den 01.01.2010 keine Tabelle: vor dem 1.8.2013 gilt die "
       "KostO (kosto; § 136 GNotKG)"},
      {Law::kRvgLegalAid,
       {2003, 5, 1},
       "das RVG (PKH/VKH) hat für den 01.05.2003 keine Tabelle: § 123 BRAGO, der vorher galt, "
       "bietet Tarifex nicht, da er nur aus einer Abschrift bekannt ist, deren Zeile 16.000 DM → "
       "450 DM unter der Zeile 14.000 DM → 455 DM liegt und so nicht stimmen kann, und seine "
       "Euro-Fassung von 2002 bis 2004 nicht gefunden wurde"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(fees::NoEditionMessage(fees::kEditions, row.law, row.day), row.message);
  }
}

TEST(EditionTest, RulesDescribeThemselves) {
  EXPECT_EQ(Named("BRAGO 1994").rounding.Describe(money::Currency::kDm),
            "Gebühr zu einem Satz: auf volle 10 Pfennig aufgerundet (§ 11 Abs. 2 Satz 2 BRAGO)");
  EXPECT_EQ(Named("RVG 2025").rounding.Describe(money::Currency::kEur),
            "Gebühr zu einem Satz: auf den Cent gerundet, 0,5 Cent aufgerundet (§ 2 Abs. 2 Satz 2 "
            "RVG)");
  EXPECT_THAT(Named("GKG 2013").rounding.Describe(money::Currency::kEur),
              testing::HasSubstr("Regel dieses Programms"));
  EXPECT_THAT(Named("GKG 1994").rounding.Describe(money::Currency::kDm),
              testing::HasSubstr("nicht belegt"));
  EXPECT_EQ(Named("RVG 2025").minimum.Describe(money::Currency::kEur),
            "Mindestgebühr 15,00 EUR (§ 13 RVG)");
  EXPECT_THAT(Named("KostO 1994").minimum.Describe(money::Currency::kDm),
              testing::StartsWith("keine Mindestgebühr (nicht belegt"));
  EXPECT_EQ(Named("BRAGO 1994").lumpSum.Describe(money::Currency::kDm),
            "Pauschale für Post und Telekommunikation: 15 % der Gebühren, höchstens 40,00 DM, in "
            "Straf- und Bußgeldsachen höchstens 30,00 DM, auf volle 10 Pfennig aufgerundet "
            "(§ 26 BRAGO)");
  EXPECT_THAT(Named("BRAGO 2002 (Euro)").lumpSum.Describe(money::Currency::kEur),
              testing::StartsWith("keine Pauschale für Post und Telekommunikation (nicht belegt"));
  EXPECT_THAT(Named("GKG 1994").east.Describe(),
              testing::AllOf(testing::HasSubstr("Nr. 19 a"), testing::HasSubstr("20 %"),
                             testing::HasSubstr("bis 31.12.2001")));
  EXPECT_THAT(Named("RVG 2004").east.Describe(), testing::StartsWith("keine Ermäßigung"));
  EXPECT_EQ(fees::DescribeDays(Named("RVG 2021")), "01.01.2021 bis 31.05.2025");
  EXPECT_EQ(fees::DescribeDays(Named("RVG 2025")), "ab 01.06.2025");
  // What no source confirms is said with the edition; the 1994 DM minimum rules among it.
  for (const char* name : {"GKG 1987", "GKG 1994", "KostO 1994", "KostO 2002 (Euro)",
                           "BRAGO 2002 (Euro)", "GKG 2002 (Euro)"}) {
    EXPECT_THAT(std::string(Named(name).notConfirmed), testing::HasSubstr("nicht belegt")) << name;
  }
  for (const Edition& edition : fees::kEditions) {
    EXPECT_THAT(std::string(edition.citation), testing::HasSubstr(edition.name.substr(0, 3)));
  }
}

// The integer rule agrees with FullFee on every worked example of the DM tables, and keeps its
// edges: a bound in the lower tier, the least amount above it in the next, nothing below zero.
TEST(EditionTest, IntegerRuleEdges) {
  for (const FeeRow& row : kBragoExamples) {
    EXPECT_EQ(fees::FullFeeMinor(fees::kMinorFeeTable<fees::kBragoTiers>, row.value),
              static_cast<std::int64_t>(row.fee) * 100)
        << row.value;
  }
  const fees::MinorFeeTable& rvg = fees::kMinorFeeTable<fees::kRvg2025Tiers>;
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(fees::FullFeeMinor(rvg, -1e300), 5150);
  EXPECT_EQ(fees::FullFeeMinor(rvg, std::nan("")), 5150);
  EXPECT_EQ(fees::FullFeeMinor(rvg, 500), 5150);
  EXPECT_EQ(fees::FullFeeMinor(rvg, std::nextafter(500.0, inf)), 9300);
  EXPECT_EQ(fees::FullFeeMinor(rvg, 2000), 17600);
  EXPECT_EQ(fees::FullFeeMinor(rvg, std::nextafter(2000.0, inf)), 23550);
  EXPECT_EQ(fees::FullFeeMinor(rvg, 500000.5), 392700);
  // 10^12 EUR: (10^12 - 500000) / 50000 started steps of 175 EUR on 3752 EUR.
  EXPECT_EQ(fees::FullFeeMinor(rvg, 1e12), (19999990LL * 17500) + 375200);
  EXPECT_EQ(fees::FullFeeMinor(rvg, 1e20), std::nullopt);  // 3.5 * 10^17 EUR
  EXPECT_EQ(fees::FullFeeMinor(rvg, inf), std::nullopt);
  EXPECT_EQ(fees::FullFeeMinor(rvg, 1e300), std::nullopt);
}

// A made-up edition is one table and one row: built here, beside the catalog, and found.
constexpr fees::FeeTier kMadeUpTiers[] = {
    {1000.0, 5000.0, 1000.0, 12.25, 60.0},
    {5000.0, fees::kOpen, 5000.0, 40.0, 109.0},
};
constexpr fees::FeeSchedule kMadeUp{1000.0, 60.0, kMadeUpTiers};
constexpr Edition kMadeUpCatalog[] = {
    fees::kEditions[5],  // RVG 2025, in force to this day
    {Law::kRvg,
     "RVG 2030",
     money::Currency::kEur,
     {2030, 1, 1},
     std::nullopt,
     &kMadeUp,
     &fees::kMinorFeeTable<kMadeUpTiers>,
     fees::rules::kRvgRounding,
     {2000, "§ 13 RVG"},
     fees::rules::kRvgLumpSum,
     fees::rules::kNoEastRvg,
     "RVG 2030, BGBl. 2029 I Nr. 1",
     "",
     "KostÄG 2030"},
};
static_assert(fees::IsWellFormedCatalog(kMadeUpCatalog));

TEST(EditionTest, AMadeUpEditionIsOneTableAndOneRow) {
  ASSERT_EQ(fees::kEditions[5].name, "RVG 2025");
  const Edition* before = fees::EditionOn(kMadeUpCatalog, Law::kRvg, {2029, 12, 31});
  const Edition* after = fees::EditionOn(kMadeUpCatalog, Law::kRvg, {2030, 1, 1});
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(before->name, "RVG 2025");
  EXPECT_EQ(after->name, "RVG 2030");
  EXPECT_EQ(fees::EditionFullFee(*after, 1000)->Minor(), 6000);
  EXPECT_EQ(fees::EditionFullFee(*after, 1000.01)->Minor(), 7225);
  EXPECT_EQ(fees::EditionFullFee(*after, 5000)->Minor(), 10900);
  EXPECT_EQ(fees::EditionFullFee(*after, 5000.01)->Minor(), 14900);
  EXPECT_EQ(fees::EditionFee(*after, 1000, Rate{1, 10}, 0)->Minor(), 2000);  // its minimum
  EXPECT_EQ(after->minimum.Describe(after->currency), "Mindestgebühr 20,00 EUR (§ 13 RVG)");
  EXPECT_EQ(fees::EditionOn(kMadeUpCatalog, Law::kGkg, {2030, 1, 1}), nullptr);
  EXPECT_EQ(fees::NoEditionMessage(kMadeUpCatalog, Law::kRvg, {2020, 1, 1}),
            "das RVG hat für den 01.01.2020 keine Tabelle: für Aufträge vor dem 1.7.2004 gilt die "
            "BRAGO (brago)");
}

}  // namespace

namespace {

using money::Date;

// The reductions an edition offers over its days, each with its percent: the window's choices.
TEST(EditionTest, EastPeriodsWithinTheDaysOfAnEdition) {
  struct Case {
    std::string_view edition;
    std::vector<fees::EastPeriod> periods;
  };
  const Case cases[] = {
      {"GKG 1987", {{20, {1990, 10, 3}, {1994, 6, 30}}}},
      {"GKG 1994", {{20, {1994, 7, 1}, {1996, 6, 30}}, {10, {1996, 7, 1}, {2001, 12, 31}}}},
      {"KostO 1994", {{20, {1994, 7, 1}, {1996, 6, 30}}, {10, {1996, 7, 1}, {2001, 12, 31}}}},
      {"BRAGO 2002 (Euro)", {{10, {2002, 1, 1}, {2004, 6, 30}}}},
      {"KostO 2002 (Euro)", {{10, {2002, 1, 1}, {2004, 6, 30}}}},
      {"RVG 2025", {}},
      {"GKG 2004", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edition));
    const Edition& edition = Named(c.edition);
    const std::vector<fees::EastPeriod> periods =
        edition.east.PeriodsWithin(edition.first, edition.last);
    ASSERT_EQ(periods.size(), c.periods.size());
    for (std::size_t i = 0; i < periods.size(); ++i) {
      EXPECT_EQ(periods[i].percent, c.periods[i].percent);
      EXPECT_EQ(periods[i].first, c.periods[i].first);
      EXPECT_EQ(periods[i].last, c.periods[i].last);
      // Each span's percent is the one the reduction takes on its days.
      EXPECT_EQ(edition.east.PercentOn(periods[i].first), periods[i].percent);
      EXPECT_EQ(edition.east.PercentOn(periods[i].last), periods[i].percent);
    }
  }
}

// What the fee table window lists: each law's editions in order, its name, and the edition
// chosen first.
TEST(EditionTest, EditionsOfALawAndTheOneTakenByDefault) {
  const std::vector<const Edition*> gkg = fees::EditionsOf(fees::kEditions, Law::kGkg);
  std::vector<std::string_view> names;
  for (const Edition* edition : gkg) names.push_back(edition->name);
  EXPECT_EQ(names, (std::vector<std::string_view>{"GKG 1987", "GKG 1994", "GKG 2002 (Euro)",
                                                  "GKG 2004", "GKG 2013", "GKG 2021", "GKG 2025"}));
  EXPECT_EQ(fees::EditionsOf(kMadeUpCatalog, Law::kRvg).back()->name, "RVG 2030");

  EXPECT_EQ(fees::DisplayName(fees::InfoOf(Law::kGNotKgA)), "GNotKG (Tabelle A)");
  EXPECT_EQ(fees::DisplayName(fees::InfoOf(Law::kKostO)), "KostO");
  EXPECT_EQ(fees::DisplayName(fees::InfoOf(Law::kRvg)), "RVG");

  struct Row {
    Law law;
    Date today;
    std::string_view edition;  // empty: none
  };
  const Row rows[] = {
      {Law::kRvg, {2026, 12, 25}, "RVG 2025"},
      {Law::kRvg, {2025, 5, 31}, "RVG 2021"},
      {Law::kRvg, {2003, 1, 1}, ""},
      {Law::kKostO, {2026, 12, 25}, "KostO 1994"},
      {Law::kGkg, {1980, 1, 1}, "GKG 1994"},
      {Law::kBrago, {2026, 12, 25}, "BRAGO 1994"},
      {Law::kGNotKgB, {2014, 2, 1}, "GNotKG 2013 Tabelle B"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << money::FormatIsoDate(row.today));
    const Edition* edition = fees::DefaultEdition(row.law, row.today);
    EXPECT_EQ(edition == nullptr ? std::string_view() : edition->name, row.edition);
  }
}

}  // namespace
