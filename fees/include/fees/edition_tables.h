#pragma once

// The full-fee tables of the editions beside the 1994 ones (fees/schedules.h), one row per tier
// in the order of the published rule. Euro tables are in euros; an increment or base may carry
// cents (the 2025 tables have 50-cent steps), which the integer tables (kMinorFeeTable) hold
// exactly. Each table is checked by IsWellFormed where an edition refers to it.

#include "fees/fast_fee_table.h"
#include "fees/fee_schedule.h"
#include "fees/minor_fee_table.h"
#include "fees/printed_rows.h"

namespace fees {

// clang-format off

// GKG of 9 December 1986, in DM.
inline constexpr FeeTier kGkg1987Tiers[] = {
  //        lower          upper        step  increment      base
  {         300.0,        3000.0,      300.0,       9.0,     15.0},
  {        3000.0,       10000.0,      500.0,       9.0,     96.0},
  {       10000.0,       20000.0,     1000.0,      12.0,    222.0},
  {       20000.0,      100000.0,     5000.0,      36.0,    342.0},
  {      100000.0,      400000.0,    15000.0,      90.0,    918.0},
  {      400000.0,     1000000.0,    30000.0,     180.0,   2718.0},
  {     1000000.0,         kOpen,    50000.0,     150.0,   6318.0},
};

// BRAGO in euro (2002) and RVG 2004: the same numbers.
inline constexpr FeeTier kRvg2004Tiers[] = {
  //        lower          upper        step  increment      base
  {         300.0,        1500.0,      300.0,      20.0,     25.0},
  {        1500.0,        5000.0,      500.0,      28.0,    105.0},
  {        5000.0,       10000.0,     1000.0,      37.0,    301.0},
  {       10000.0,       25000.0,     3000.0,      40.0,    486.0},
  {       25000.0,       50000.0,     5000.0,      72.0,    686.0},
  {       50000.0,      200000.0,    15000.0,      77.0,   1046.0},
  {      200000.0,      500000.0,    30000.0,     118.0,   1816.0},
  {      500000.0,         kOpen,    50000.0,     150.0,   2996.0},
};

inline constexpr FeeTier kRvg2013Tiers[] = {
  //        lower          upper        step  increment      base
  {         500.0,        2000.0,      500.0,      35.0,     45.0},
  {        2000.0,       10000.0,     1000.0,      51.0,    150.0},
  {       10000.0,       25000.0,     3000.0,      46.0,    558.0},
  {       25000.0,       50000.0,     5000.0,      75.0,    788.0},
  {       50000.0,      200000.0,    15000.0,      85.0,   1163.0},
  {      200000.0,      500000.0,    30000.0,     120.0,   2013.0},
  {      500000.0,         kOpen,    50000.0,     150.0,   3213.0},
};

inline constexpr FeeTier kRvg2021Tiers[] = {
  //        lower          upper        step  increment      base
  {         500.0,        2000.0,      500.0,      39.0,     49.0},
  {        2000.0,       10000.0,     1000.0,      56.0,    166.0},
  {       10000.0,       25000.0,     3000.0,      52.0,    614.0},
  {       25000.0,       50000.0,     5000.0,      81.0,    874.0},
  {       50000.0,      200000.0,    15000.0,      94.0,   1279.0},
  {      200000.0,      500000.0,    30000.0,     132.0,   2219.0},
  {      500000.0,         kOpen,    50000.0,     165.0,   3539.0},
};

inline constexpr FeeTier kRvg2025Tiers[] = {
  //        lower          upper        step  increment      base
  {         500.0,        2000.0,      500.0,      41.5,     51.5},
  {        2000.0,       10000.0,     1000.0,      59.5,    176.0},
  {       10000.0,       25000.0,     3000.0,      55.0,    652.0},
  {       25000.0,       50000.0,     5000.0,      86.0,    927.0},
  {       50000.0,      200000.0,    15000.0,      99.5,   1357.0},
  {      200000.0,      500000.0,    30000.0,     140.0,   2352.0},
  {      500000.0,         kOpen,    50000.0,     175.0,   3752.0},
};

// GKG in euro (2002) and GKG 2004: the same numbers.
inline constexpr FeeTier kGkg2004Tiers[] = {
  //        lower          upper        step  increment      base
  {         300.0,        1500.0,      300.0,      10.0,     25.0},
  {        1500.0,        5000.0,      500.0,       8.0,     65.0},
  {        5000.0,       10000.0,     1000.0,      15.0,    121.0},
  {       10000.0,       25000.0,     3000.0,      23.0,    196.0},
  {       25000.0,       50000.0,     5000.0,      29.0,    311.0},
  {       50000.0,      200000.0,    15000.0,     100.0,    456.0},
  {      200000.0,      500000.0,    30000.0,     150.0,   1456.0},
  {      500000.0,         kOpen,    50000.0,     150.0,   2956.0},
};

// GKG 2013 and GNotKG 2013 Tabelle A.
inline constexpr FeeTier kGkg2013Tiers[] = {
  //        lower          upper        step  increment      base
  {         500.0,        2000.0,      500.0,      18.0,     35.0},
  {        2000.0,       10000.0,     1000.0,      19.0,     89.0},
  {       10000.0,       25000.0,     3000.0,      26.0,    241.0},
  {       25000.0,       50000.0,     5000.0,      35.0,    371.0},
  {       50000.0,      200000.0,    15000.0,     120.0,    546.0},
  {      200000.0,      500000.0,    30000.0,     179.0,   1746.0},
  {      500000.0,         kOpen,    50000.0,     180.0,   3536.0},
};

// GKG 2021 and GNotKG 2021 Tabelle A.
inline constexpr FeeTier kGkg2021Tiers[] = {
  //        lower          upper        step  increment      base
  {         500.0,        2000.0,      500.0,      20.0,     38.0},
  {        2000.0,       10000.0,     1000.0,      21.0,     98.0},
  {       10000.0,       25000.0,     3000.0,      29.0,    266.0},
  {       25000.0,       50000.0,     5000.0,      38.0,    411.0},
  {       50000.0,      200000.0,    15000.0,     132.0,    601.0},
  {      200000.0,      500000.0,    30000.0,     198.0,   1921.0},
  {      500000.0,         kOpen,    50000.0,     198.0,   3901.0},
};

// GKG 2025 and GNotKG 2025 Tabelle A.
inline constexpr FeeTier kGkg2025Tiers[] = {
  //        lower          upper        step  increment      base
  {         500.0,        2000.0,      500.0,      21.0,     40.0},
  {        2000.0,       10000.0,     1000.0,      22.5,    103.0},
  {       10000.0,       25000.0,     3000.0,      30.5,    283.0},
  {       25000.0,       50000.0,     5000.0,      40.5,    435.5},
  {       50000.0,      200000.0,    15000.0,     140.0,    638.0},
  {      200000.0,      500000.0,    30000.0,     210.0,   2038.0},
  {      500000.0,         kOpen,    50000.0,     210.0,   4138.0},
};

// KostO in euro, 2002 to 2013.
inline constexpr FeeTier kKostOEuroTiers[] = {
  //        lower          upper        step  increment      base
  {        1000.0,        5000.0,     1000.0,       8.0,     10.0},
  {        5000.0,       50000.0,     3000.0,       6.0,     42.0},
  {       50000.0,     5000000.0,    10000.0,      15.0,    132.0},
  {     5000000.0,    25000000.0,    25000.0,      16.0,   7557.0},
  {    25000000.0,    50000000.0,    50000.0,      11.0,  20357.0},
  {    50000000.0,         kOpen,   250000.0,       7.0,  25857.0},
};

// GNotKG Tabelle B, 2013 to this day.
inline constexpr FeeTier kGNotKgBTiers[] = {
  //        lower          upper        step  increment      base
  {         500.0,        2000.0,      500.0,       4.0,     15.0},
  {        2000.0,       10000.0,     1000.0,       6.0,     27.0},
  {       10000.0,       25000.0,     3000.0,       8.0,     75.0},
  {       25000.0,       50000.0,     5000.0,      10.0,    115.0},
  {       50000.0,      200000.0,    15000.0,      27.0,    165.0},
  {      200000.0,      500000.0,    30000.0,      50.0,    435.0},
  {      500000.0,     5000000.0,    50000.0,      80.0,    935.0},
  {     5000000.0,    10000000.0,   200000.0,     130.0,   8135.0},
  {    10000000.0,    20000000.0,   250000.0,     150.0,  11385.0},
  {    20000000.0,    30000000.0,   500000.0,     280.0,  17385.0},
  {    30000000.0,         kOpen,  1000000.0,     120.0,  22985.0},
};

// The fees the state treasury pays a lawyer appointed under legal aid (§ 49 RVG), in place of the
// full fee above a value: each row as the law prints it, value up to and fee in cents, then the
// fee above the last row. Up to and including the value the table starts above, the full fee of
// the same edition holds. The rows follow no tiered rule, so they are kept as printed.
inline constexpr PrintedFeeRow kRvg2004LegalAidRows[] = {
  //   up to         fee
  {    3500,   195'00},
  {    4000,   204'00},
  {    4500,   212'00},
  {    5000,   219'00},
  {    6000,   225'00},
  {    7000,   230'00},
  {    8000,   234'00},
  {    9000,   238'00},
  {   10000,   242'00},
  {   13000,   246'00},
  {   16000,   257'00},
  {   19000,   272'00},
  {   22000,   293'00},
  {   25000,   318'00},
  {   30000,   354'00},
};
inline constexpr PrintedFeeRow kRvg2013LegalAidRows[] = {
  //   up to         fee
  {    5000,   257'00},
  {    6000,   267'00},
  {    7000,   277'00},
  {    8000,   287'00},
  {    9000,   297'00},
  {   10000,   307'00},
  {   13000,   321'00},
  {   16000,   335'00},
  {   19000,   349'00},
  {   22000,   363'00},
  {   25000,   377'00},
  {   30000,   412'00},
};
inline constexpr PrintedFeeRow kRvg2021LegalAidRows[] = {
  //   up to         fee
  {    5000,   284'00},
  {    6000,   295'00},
  {    7000,   306'00},
  {    8000,   317'00},
  {    9000,   328'00},
  {   10000,   339'00},
  {   13000,   354'00},
  {   16000,   369'00},
  {   19000,   384'00},
  {   22000,   399'00},
  {   25000,   414'00},
  {   30000,   453'00},
  {   35000,   492'00},
  {   40000,   531'00},
  {   45000,   570'00},
  {   50000,   609'00},
};
inline constexpr PrintedFeeRow kRvg2025LegalAidRows[] = {
  //   up to         fee
  {    5000,   319'00},
  {    6000,   330'00},
  {    7000,   341'00},
  {    8000,   352'00},
  {    9000,   363'00},
  {   10000,   374'00},
  {   13000,   389'00},
  {   16000,   404'00},
  {   19000,   419'00},
  {   22000,   434'00},
  {   25000,   449'00},
  {   30000,   488'00},
  {   35000,   527'00},
  {   40000,   566'00},
  {   45000,   605'00},
  {   50000,   644'00},
  {   65000,   692'00},
  {   80000,   739'00},
};

// clang-format on

// The schedules of these tables. The DM table takes the fast path of FullFee, as the 1994
// tables do; the euro tables have none and are computed in cents (kMinorFeeTable).
inline constexpr FeeSchedule kGkg1987{300.0, 15.0, kGkg1987Tiers, &kFastFeeTable<kGkg1987Tiers>};
inline constexpr FeeSchedule kRvg2004{300.0, 25.0, kRvg2004Tiers};
inline constexpr FeeSchedule kRvg2013{500.0, 45.0, kRvg2013Tiers};
inline constexpr FeeSchedule kRvg2021{500.0, 49.0, kRvg2021Tiers};
inline constexpr FeeSchedule kRvg2025{500.0, 51.5, kRvg2025Tiers};
inline constexpr FeeSchedule kGkg2004{300.0, 25.0, kGkg2004Tiers};
inline constexpr FeeSchedule kGkg2013{500.0, 35.0, kGkg2013Tiers};
inline constexpr FeeSchedule kGkg2021{500.0, 38.0, kGkg2021Tiers};
inline constexpr FeeSchedule kGkg2025{500.0, 40.0, kGkg2025Tiers};
inline constexpr FeeSchedule kKostOEuro{1000.0, 10.0, kKostOEuroTiers};
inline constexpr FeeSchedule kGNotKgB{500.0, 15.0, kGNotKgBTiers};

// The treasury's fees of each edition: the value they start above, their rows, the fee beyond.
inline constexpr PrintedRows kRvg2004LegalAid{3000, kRvg2004LegalAidRows, 391'00, "PKH",
                                              "Wahlanwalt"};
inline constexpr PrintedRows kRvg2013LegalAid{4000, kRvg2013LegalAidRows, 447'00, "PKH",
                                              "Wahlanwalt"};
inline constexpr PrintedRows kRvg2021LegalAid{4000, kRvg2021LegalAidRows, 659'00, "PKH",
                                              "Wahlanwalt"};
inline constexpr PrintedRows kRvg2025LegalAid{4000, kRvg2025LegalAidRows, 786'00, "PKH",
                                              "Wahlanwalt"};

}  // namespace fees
