#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "convert/float_to_text.h"
#include "convert/text_to_float.h"
#include "fees/fee_schedule.h"

namespace cli {

// Room that a rule may fill with the result of one text.
inline constexpr std::size_t kResultRoom = 128;

enum class LineStatus : unsigned char {
  kAccepted,    // the result is the text's output line
  kNotANumber,  // the text is not in the number grammar
  kOutOfRange,  // a number, but beyond what the rule can give
};

// A message that quotes the rejected text: before, the text (its start, when long), after. Both
// parts must outlive the run (string literals do), since a long text's message is written in
// pieces.
struct QuotedMessage {
  std::string_view before = {};
  std::string_view after = {};

  bool IsEmpty() const { return before.empty() && after.empty(); }
};

// The conversion error: "'<text>' ist kein gültiger Gleitkommawert".
QuotedMessage NotANumberMessage() noexcept;

// What a rule made of one text.
struct LineVerdict {
  LineStatus status = LineStatus::kAccepted;
  std::size_t size = 0;   // accepted: the characters written to the result
  QuotedMessage message;  // rejected: the rule's own message; empty gives the conversion error

  static constexpr LineVerdict Accepted(std::size_t size) {
    return {LineStatus::kAccepted, size, {}};
  }
  static constexpr LineVerdict Rejected(LineStatus status, QuotedMessage message = {}) {
    return {status, 0, message};
  }
};

// A per-text rule of tarifex-cli: judges one text (a line without its line ending, or an
// argument) and writes an accepted text's result, at most kResultRoom characters, to `result`.
template <class Rule>
concept LineRule = requires(const Rule& rule, std::string_view text, char* result) {
  { rule(text, result) } -> std::same_as<LineVerdict>;
};

// Any LineRule, by reference: the caller keeps the rule alive while this is used.
class AnyLineRule {
 public:
  template <LineRule Rule>
  AnyLineRule(const Rule& rule)  // NOLINT(google-explicit-constructor): takes any rule
      : rule_(&rule), judge_([](const void* r, std::string_view text, char* result) {
          return (*static_cast<const Rule*>(r))(text, result);
        }) {}

  LineVerdict operator()(std::string_view text, char* result) const {
    return judge_(rule_, text, result);
  }

 private:
  const void* rule_;
  LineVerdict (*judge_)(const void*, std::string_view, char*);
};

// The message a rejected verdict stands for: the rule's own, else the conversion error.
QuotedMessage MessageOf(const LineVerdict& verdict) noexcept;

// What ends the line of a rejected text's message on standard error: no full stop, as in every
// message of tarifex-cli.
inline constexpr std::string_view kRejectionEnd = "\n";

// The full fee of a schedule, as its law's button shows it (WriteFullFeeText). Inline, so that a
// batch keeps the verdict in registers, and without WriteFullFeeText's optional length: GCC
// builds that in memory from a byte and reads it back whole, a failed store forward on every
// line.
class FullFeeRule {
 public:
  FullFeeRule(const fees::FeeSchedule& schedule, char separator)
      : schedule_(schedule), separator_(separator) {}

  LineVerdict operator()(std::string_view text, char* result) const noexcept {
    const std::optional<double> value = convert::ParseAmount(text, separator_);
    if (!value) return LineVerdict::Rejected(LineStatus::kNotANumber);
    return LineVerdict::Accepted(
        convert::WriteFloatText(fees::FullFee(schedule_, *value), separator_, result));
  }

 private:
  const fees::FeeSchedule& schedule_;
  char separator_;
};

}  // namespace cli
