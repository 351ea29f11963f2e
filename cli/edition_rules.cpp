#include "cli/edition_rules.h"

#include "convert/text_to_float.h"
#include "money/amount.h"

namespace cli {

static_assert(2 * money::kMinorTextRoom + 1 <= kResultRoom);

EditionFeeRule::EditionFeeRule(const fees::Edition& edition, fees::FeeQuery query, bool euro,
                               char separator)
    : edition_(edition),
      query_(query),
      separator_(separator),
      tooLarge_("' ergibt eine Gebühr ab 10^15 " +
                std::string(money::CurrencyCode(edition.currency)) + "; " +
                money::TooLargeMessage(edition.currency)) {
  query_.currency = euro ? money::Currency::kEur : edition.currency;
}

LineVerdict EditionFeeRule::operator()(std::string_view text, char* result) const noexcept {
  const std::optional<double> value = convert::ParseAmount(text, separator_);
  if (!value) return LineVerdict::Rejected(LineStatus::kNotANumber);
  fees::FeeQuery query = query_;
  query.value = *value;
  const fees::FeeResult fee = fees::FeeOf(edition_, query);
  if (!fee.editionFee) return LineVerdict::Rejected(LineStatus::kOutOfRange, {"'", tooLarge_});
  std::size_t size = money::WriteMinor(fee.editionFee->Minor(), separator_, result);
  if (fee.fee->currency() != fee.editionFee->currency()) {
    result[size++] = '\t';
    size += money::WriteMinor(fee.fee->Minor(), separator_, result + size);
  }
  return LineVerdict::Accepted(size);
}

}  // namespace cli
