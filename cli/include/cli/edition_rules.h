#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/line_rule.h"
#include "fees/edition.h"
#include "money/rate.h"

namespace cli {

// The fee of an edition as an amount of money in its currency, two decimals with the
// separator: the fee at `rate` or, without one, the full fee, after the eastern reduction of
// `eastPercent` (0: none), rounded and held at the minimum by the edition's rules. With `euro`
// (a DM edition) the line is "DM<TAB>EUR", the euro amount converted from the DM amount as
// printed. A text that is not a number is rejected with the conversion error; one whose fee
// reaches 10^15 units of the currency is refused.
class EditionFeeRule {
 public:
  EditionFeeRule(const fees::Edition& edition, std::optional<money::Rate> rate, bool euro,
                 int eastPercent, char separator);

  LineVerdict operator()(std::string_view text, char* result) const noexcept;

 private:
  const fees::Edition& edition_;
  std::optional<money::Rate> rate_;
  bool euro_;
  int eastPercent_;
  char separator_;
  std::string tooLarge_;  // the refusal's text after the quoted value
};

}  // namespace cli
