#pragma once

#include <span>
#include <string_view>

#include "fees/edition.h"
#include "fees/fee_schedule.h"
#include "fees/schedules.h"

namespace fees {

// A schedule as the program offers it: the name scripts use, the caption of its button and
// window choice, its table, its law (whose edition of 1 July 1994 holds its rules: EditionOf in
// fees/edition_catalog.h), and whether VAT is added by default.
struct NamedSchedule {
  std::string_view name;     // "kosto", "brago", "gkg": the command line and the files
  std::string_view caption;  // "&KostO": the button; without the "&" it is the display name
  const FeeSchedule& schedule;
  Law law;
  bool vatByDefault;  // fees of notaries and lawyers bear VAT; court fees do not
};

// clang-format off
inline constexpr NamedSchedule kNamedSchedules[] = {
  {"kosto", "&KostO", kKostO, Law::kKostO, true},
  {"brago", "&BRAGO", kBrago, Law::kBrago, true},
  {"gkg",   "&GKG",   kGkg,   Law::kGkg,   false},
};
// clang-format on

// The schedule a name stands for ("kosto", "brago", "gkg", in any case), or null.
const NamedSchedule* ScheduleByName(std::string_view name) noexcept;

// The caption without its mnemonic "&": "KostO".
std::string_view DisplayName(const NamedSchedule& named) noexcept;

}  // namespace fees
