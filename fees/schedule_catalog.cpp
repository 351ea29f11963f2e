#include "fees/schedule_catalog.h"

#include <algorithm>

namespace fees {

const NamedSchedule* ScheduleByName(std::string_view name) noexcept {
  const auto sameLetters = [](std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      };
      return lower(x) == lower(y);
    });
  };
  for (const NamedSchedule& named : kNamedSchedules) {
    if (sameLetters(named.name, name)) return &named;
  }
  return nullptr;
}

std::string_view DisplayName(const NamedSchedule& named) noexcept {
  std::string_view caption = named.caption;
  if (!caption.empty() && caption.front() == '&') caption.remove_prefix(1);
  return caption;
}

}  // namespace fees
