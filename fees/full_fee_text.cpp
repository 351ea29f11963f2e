#include "fees/full_fee_text.h"

#include "convert/convert_error.h"
#include "convert/float_to_text.h"
#include "convert/text_to_float.h"

namespace fees {

std::optional<std::size_t> WriteFullFeeText(const FeeSchedule& schedule, std::string_view text,
                                            char separator, char* out) noexcept {
  const std::optional<double> v = convert::ParseAmount(text, separator);
  if (!v) return std::nullopt;
  return convert::WriteFloatText(FullFee(schedule, *v), separator, out);
}

std::string FullFeeText(const FeeSchedule& schedule, std::string_view text, char separator) {
  char fee[kFeeTextRoom];
  const std::optional<std::size_t> size = WriteFullFeeText(schedule, text, separator, fee);
  if (!size) throw EConvertError(convert::ConvertErrorMessage(text));
  return std::string(fee, *size);
}

}  // namespace fees
