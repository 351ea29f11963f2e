#pragma once

#include "fees/fast_fee_table.h"
#include "fees/fee_schedule.h"

namespace fees {

// The full-fee tables of the 1994 cost-law amendment, amounts in DM, one row per tier.
// clang-format off
inline constexpr FeeTier kKostOTiers[] = {
  //        lower          upper        step  increment      base
  {        2000.0,       10000.0,     2000.0,      15.0,     20.0},
  {       10000.0,      100000.0,     5000.0,      10.0,     80.0},
  {      100000.0,    10000000.0,    20000.0,      30.0,    260.0},
  {    10000000.0,    50000000.0,    50000.0,      33.0,  15110.0},
  {    50000000.0,   100000000.0,   100000.0,      20.0,  41510.0},
  {   100000000.0,   500000000.0,   500000.0,      15.0,  51510.0},
  {   500000000.0,         kOpen,  1000000.0,      15.0,  63510.0},
};

inline constexpr FeeTier kBragoTiers[] = {
  //        lower          upper        step  increment      base
  {         600.0,        3000.0,      600.0,      40.0,     50.0},
  {        3000.0,       10000.0,     1000.0,      55.0,    210.0},
  {       10000.0,       20000.0,     2000.0,      70.0,    595.0},
  {       20000.0,       50000.0,     5000.0,      80.0,    945.0},
  {       50000.0,      100000.0,    10000.0,     140.0,   1425.0},
  {      100000.0,      400000.0,    30000.0,     160.0,   2125.0},
  {      400000.0,     1000000.0,    60000.0,     250.0,   3725.0},
  {     1000000.0,         kOpen,   100000.0,     300.0,   6225.0},
};

inline constexpr FeeTier kGkgTiers[] = {
  //        lower          upper        step  increment      base
  {         600.0,        3000.0,      600.0,      20.0,     50.0},
  {        3000.0,       10000.0,     1000.0,      15.0,    130.0},
  {       10000.0,       20000.0,     2000.0,      30.0,    235.0},
  {       20000.0,       50000.0,     5000.0,      45.0,    385.0},
  {       50000.0,      100000.0,    10000.0,      60.0,    655.0},
  {      100000.0,      400000.0,    30000.0,     200.0,    955.0},
  {      400000.0,     1000000.0,    60000.0,     295.0,   2955.0},
  {     1000000.0,         kOpen,   100000.0,     300.0,   5905.0},
};
// clang-format on

// Each schedule: firstBound, fixedFee, tiers and the fast path's table of those tiers.
inline constexpr FeeSchedule kKostO{2000.0, 20.0, kKostOTiers, &kFastFeeTable<kKostOTiers>};
inline constexpr FeeSchedule kBrago{600.0, 50.0, kBragoTiers, &kFastFeeTable<kBragoTiers>};
inline constexpr FeeSchedule kGkg{600.0, 50.0, kGkgTiers, &kFastFeeTable<kGkgTiers>};

// Without a table the access below is no constant and fails to compile; it is not compared
// with nullptr, which GCC cannot decide at compile time under -fno-delete-null-pointer-checks
// (set by the undefined-behaviour sanitizer).
constexpr bool HasOwnTable(const FeeSchedule& s) {
  return IsWellFormed(s) && s.fast->tiers == s.tiers.data();
}
static_assert(HasOwnTable(kKostO));
static_assert(HasOwnTable(kBrago));
static_assert(HasOwnTable(kGkg));

}  // namespace fees
