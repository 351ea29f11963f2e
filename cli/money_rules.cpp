#include "cli/money_rules.h"

#include "convert/text_to_float.h"
#include "fees/edition_catalog.h"
#include "money/amount.h"
#include "money/euro.h"
#include "money/fee_at_rate.h"

namespace cli {

static_assert(2 * money::kMinorTextRoom + 1 <= kResultRoom);

namespace {
constexpr std::string_view kQuote = "'";
}  // namespace

FeeAmountRule::FeeAmountRule(const fees::Edition& edition, std::optional<money::Rate> rate,
                             bool euro, char separator)
    : edition_(edition),
      rate_(rate),
      euro_(euro),
      separator_(separator),
      tooLarge_("' ergibt eine Gebühr ab 10^15 DM; " + money::TooLargeMessage()) {}

LineVerdict FeeAmountRule::operator()(std::string_view text, char* result) const noexcept {
  const std::optional<double> value = convert::ParseAmount(text, separator_);
  if (!value) return LineVerdict::Rejected(LineStatus::kNotANumber);
  const double fullFee = fees::FullFee(*edition_.table, *value);
  // A full fee is a whole number of DM, so taking it to the Pfennig is exact.
  const std::optional<money::Dm> fee =
      rate_ ? money::FeeAtRate(fullFee, *rate_, edition_.rounding.rounding, edition_.minimum.minor)
            : money::DmFromDouble(fullFee);
  if (!fee) {
    return LineVerdict::Rejected(LineStatus::kOutOfRange, {kQuote, tooLarge_});
  }
  std::size_t size = money::WriteMinor(fee->Minor(), separator_, result);
  if (euro_) {
    result[size++] = '\t';
    size += money::WriteMinor(money::DmToEuro(*fee).Minor(), separator_, result + size);
  }
  return LineVerdict::Accepted(size);
}

EuroRule::EuroRule(char separator)
    : separator_(separator), tooLarge_("': " + money::TooLargeMessage()) {}

LineVerdict EuroRule::operator()(std::string_view text, char* result) const noexcept {
  const std::optional<double> dm = convert::ParseAmount(text, separator_);
  if (!dm) return LineVerdict::Rejected(LineStatus::kNotANumber);
  // The amount as read, a double taken exactly, not first rounded to the Pfennig.
  const std::optional<money::Eur> eur = money::DmToEuro(*dm);
  if (!eur) {
    return LineVerdict::Rejected(LineStatus::kOutOfRange, {kQuote, tooLarge_});
  }
  return LineVerdict::Accepted(money::WriteMinor(eur->Minor(), separator_, result));
}

}  // namespace cli
