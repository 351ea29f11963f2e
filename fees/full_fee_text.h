#pragma once

#include <string>
#include <string_view>

#include "fees/fee_schedule.h"

namespace fees {

// What a schedule button does with the text of the input box: the text converted to an amount,
// its full fee, and that fee as text. Throws EConvertError for a text that is not a number.
std::string FullFeeText(const FeeSchedule& schedule, std::string_view text, char separator);

}  // namespace fees
