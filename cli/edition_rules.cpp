#include "cli/edition_rules.h"

#include "convert/text_to_float.h"
#include "money/amount.h"
#include "money/euro.h"

namespace cli {

static_assert(2 * money::kMinorTextRoom + 1 <= kResultRoom);

EditionFeeRule::EditionFeeRule(const fees::Edition& edition, const fees::FeeQuery& query, bool euro,
                               char separator)
    : edition_(edition),
      rate_(query.rate),
      eastPercent_(fees::FeeOf(edition, query).eastPercent.value_or(0)),
      euro_(euro && edition.currency == money::Currency::kDm),
      separator_(separator),
      tooLarge_("' ergibt eine Gebühr ab 10^15 " +
                std::string(money::CurrencyCode(edition.currency)) + "; " +
                money::TooLargeMessage(edition.currency)) {}

LineVerdict EditionFeeRule::operator()(std::string_view text, char* result) const noexcept {
  const std::optional<double> value = convert::ParseAmount(text, separator_);
  if (!value) return LineVerdict::Rejected(LineStatus::kNotANumber);
  const std::optional<money::Money> fee = fees::FeeAt(edition_, *value, rate_, eastPercent_);
  if (!fee) return LineVerdict::Rejected(LineStatus::kOutOfRange, {"'", tooLarge_});
  std::size_t size = money::WriteMinor(fee->Minor(), separator_, result);
  if (euro_) {
    // A DM fee in euro as FeeOf gives it for a euro document.
    result[size++] = '\t';
    size += money::WriteMinor(money::DmToEuro(*fee->As<money::Currency::kDm>()).Minor(), separator_,
                              result + size);
  }
  return LineVerdict::Accepted(size);
}

}  // namespace cli
