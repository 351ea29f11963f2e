#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/line_rule.h"
#include "fees/edition.h"
#include "money/rate.h"

namespace cli {

// A DM edition's fee as an amount of money, two decimals with the separator: the fee at `rate`
// (the edition's rounding and minimum) or, without one, the full fee. With `euro` the line is
// "DM<TAB>EUR", the euro amount converted from the DM amount as printed. A text that is not a
// number is rejected with the conversion error; one whose fee reaches 10^15 DM is refused.
class FeeAmountRule {
 public:
  FeeAmountRule(const fees::Edition& edition, std::optional<money::Rate> rate, bool euro,
                char separator);

  LineVerdict operator()(std::string_view text, char* result) const noexcept;

 private:
  const fees::Edition& edition_;
  std::optional<money::Rate> rate_;
  bool euro_;
  char separator_;
  std::string tooLarge_;  // the refusal's text after the quoted value
};

// A DM amount, read like a value, in euro: two decimals with the separator. A text that is not a
// number is rejected with the conversion error; an amount of 10^15 DM or more is refused.
class EuroRule {
 public:
  explicit EuroRule(char separator);

  LineVerdict operator()(std::string_view text, char* result) const noexcept;

 private:
  char separator_;
  std::string tooLarge_;
};

}  // namespace cli
