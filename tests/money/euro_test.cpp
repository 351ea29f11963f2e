#include "money/euro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>

namespace {

TEST(EuroTest, DividesByTheFixedRateToTheCent) {
  struct Row {
    double dm;
    std::int64_t cents;
  };
  const Row rows[] = {
      {1000, 51129},    // 511.2918...
      {1, 51},          // 0.5112...
      {1.95583, 100},   // one euro, though the double lies a little below 1.95583
      {0.01, 1},        // 0.511 cent
      {0.0097, 0},      // 0.496 cent
      {320, 16361},     // 163.6113...
      {-1000, -51129},  // sign kept, magnitude rounded
      {0, 0},
      {999999999999999.875, 51129188119621842},
      // The decimal value lies exactly on a half cent (158.385 and 1108.665 EUR); the double
      // lies just below and just above it, and decides.
      {309.77413455, 15838},
      {2168.36026695, 110867},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << row.dm);
    const auto eur = money::DmToEuro(row.dm);
    ASSERT_TRUE(eur.has_value());
    EXPECT_EQ(eur->Minor(), row.cents);
  }
}

TEST(EuroTest, RefusesTenToTheFifteenthAndNonFiniteAmounts) {
  for (const double dm : {1e15, -1e15, 1e300, std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), std::nan("")}) {
    EXPECT_FALSE(money::DmToEuro(dm).has_value()) << dm;
  }
}

TEST(EuroTest, ExactDmAmounts) {
  struct Row {
    std::int64_t pfennig;
    std::int64_t cents;
  };
  const Row rows[] = {
      {100000, 51129},
      {195583, 100000},
      {1, 1},
      {97, 50},
      {-100000, -51129},
      {0, 0},
      {99999999999999999, 51129188119621848},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(money::DmToEuro(money::Dm::FromMinor(row.pfennig)).Minor(), row.cents) << row.pfennig;
  }
}

TEST(EuroTest, EuroToDmMultipliesByTheFixedRateToThePfennig) {
  struct Row {
    std::int64_t cents;
    std::int64_t pfennig;
  };
  const Row rows[] = {
      {2350, 4596},      // 45.962005
      {20000, 39117},    // 391.166
      {1, 2},            // 1.95583 Pfennig
      {25, 49},          // 48.89575
      {50000, 97792},    // 977.915 exactly: a half Pfennig, up
      {-50000, -97792},  // and away from zero below it
      {-2350, -4596},   {0, 0}, {99999999999999999, 195582999999999998},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(money::EuroToDm(money::Eur::FromMinor(row.cents)).Minor(), row.pfennig) << row.cents;
  }
}

}  // namespace
