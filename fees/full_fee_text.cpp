#include "fees/full_fee_text.h"

#include "convert/float_to_text.h"
#include "convert/text_to_float.h"

namespace fees {

std::string FullFeeText(const FeeSchedule& schedule, std::string_view text, char separator) {
  const double v = convert::TextToFloat(text, separator);
  return convert::FloatToText(FullFee(schedule, v), separator);
}

}  // namespace fees
