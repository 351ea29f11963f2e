#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/line_rule.h"
#include "fees/edition.h"
#include "fees/fee_of.h"

namespace cli {

// The fee of an edition as an amount of money in its currency, two decimals with the
// separator, by fees::FeeOf: the fee at the query's rate or, without one, the full fee, after
// the eastern reduction where the query takes it (its day gives the percent), rounded and held
// at the minimum by the edition's rules. With `euro` (a DM edition) the line is "DM<TAB>EUR",
// the euro amount converted from the DM amount as printed. A text that is not a number is
// rejected with the conversion error; one whose fee reaches 10^15 units of the currency is
// refused.
class EditionFeeRule {
 public:
  // `query` gives everything but the value, which each text gives; `edition` is the one its law
  // has on its day, looked up once for the run, and a reduction it takes must be one the edition
  // gives on the query's day.
  EditionFeeRule(const fees::Edition& edition, const fees::FeeQuery& query, bool euro,
                 char separator);

  LineVerdict operator()(std::string_view text, char* result) const noexcept;

 private:
  const fees::Edition& edition_;
  std::optional<money::Rate> rate_;
  int eastPercent_;  // settled once for the run: the terms are the same for every value
  bool euro_;
  char separator_;
  std::string tooLarge_;  // the refusal's text after the quoted value
};

}  // namespace cli
