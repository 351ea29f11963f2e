#pragma once

#include <string_view>

#include "fees/fee_schedule.h"

namespace cli {

// The schedule a command-line name stands for ("kosto", "brago", "gkg", in any case), or null.
const fees::FeeSchedule* ScheduleByName(std::string_view name);

}  // namespace cli
