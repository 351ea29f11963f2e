#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "convert/float_to_text.h"
#include "fees/fee_schedule.h"

namespace fees {

// Room for the longest fee text, such as "-1.23456789012345E-307".
inline constexpr std::size_t kFeeTextRoom = convert::kFloatTextRoom;

// What a law's button does with the text of the input box: the text converted to an amount,
// its full fee, and that fee as text. Writes the fee text to `out` (kFeeTextRoom characters)
// and returns its length, or nullopt for a text that is not a number.
std::optional<std::size_t> WriteFullFeeText(const FeeSchedule& schedule, std::string_view text,
                                            char separator, char* out) noexcept;

// The same as a string; throws EConvertError for a text that is not a number.
std::string FullFeeText(const FeeSchedule& schedule, std::string_view text, char separator);

}  // namespace fees
