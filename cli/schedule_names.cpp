#include "cli/schedule_names.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "fees/schedules.h"

namespace cli {

const fees::FeeSchedule* ScheduleByName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "kosto") return &fees::kKostO;
  if (lower == "brago") return &fees::kBrago;
  if (lower == "gkg") return &fees::kGkg;
  return nullptr;
}

}  // namespace cli
