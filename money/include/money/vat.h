#pragma once

#include <optional>
#include <string>

#include "money/amount.h"
#include "money/date.h"

namespace money {

// The general rate of turnover tax in force on a day, in whole percent: 14 from 1 July 1983,
// 15 from 1 January 1993, 16 from 1 April 1998, 19 from 1 January 2007, 16 from 1 July to
// 31 December 2020, 19 from 1 January 2021. Nullopt before 1 July 1983 (no rate is kept for
// those days) and for a day that does not exist.
std::optional<int> VatPercentOn(Date date) noexcept;

// The German message for a day without a known rate, naming the day and the first day known.
std::string NoVatRateMessage(Date date);

// The tax on a taxable sum at a whole percent, to the Pfennig, a half away from zero.
Dm VatOn(Dm taxable, int percent) noexcept;

// The same in the taxable sum's currency, to its minor unit.
Money VatOn(Money taxable, int percent) noexcept;

}  // namespace money
