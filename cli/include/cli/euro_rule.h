#pragma once

#include <string>
#include <string_view>

#include "cli/line_rule.h"

namespace cli {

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
