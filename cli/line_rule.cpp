#include "cli/line_rule.h"

#include "fees/full_fee_text.h"

namespace cli {

static_assert(fees::kFeeTextRoom <= kResultRoom);

QuotedMessage NotANumberMessage() noexcept {
  return {convert::kConvertErrorBefore, convert::kConvertErrorAfter};
}

QuotedMessage MessageOf(const LineVerdict& verdict) noexcept {
  return verdict.message.IsEmpty() ? NotANumberMessage() : verdict.message;
}

}  // namespace cli
