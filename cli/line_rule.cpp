#include "cli/line_rule.h"

#include "convert/text_to_float.h"
#include "fees/full_fee_text.h"

namespace cli {

static_assert(fees::kFeeTextRoom <= kResultRoom);

QuotedMessage NotANumberMessage() noexcept {
  return {convert::kConvertErrorBefore, convert::kConvertErrorAfter};
}

QuotedMessage MessageOf(const LineVerdict& verdict) noexcept {
  return verdict.message.IsEmpty() ? NotANumberMessage() : verdict.message;
}

LineVerdict FullFeeRule::operator()(std::string_view text, char* result) const noexcept {
  const auto size = fees::WriteFullFeeText(schedule_, text, separator_, result);
  if (!size) return LineVerdict::Rejected(LineStatus::kNotANumber);
  return LineVerdict::Accepted(*size);
}

}  // namespace cli
