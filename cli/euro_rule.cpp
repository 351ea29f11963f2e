#include "cli/euro_rule.h"

#include "convert/text_to_float.h"
#include "money/amount.h"
#include "money/euro.h"

namespace cli {

static_assert(2 * money::kMinorTextRoom + 1 <= kResultRoom);

namespace {
constexpr std::string_view kQuote = "'";
}  // namespace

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
