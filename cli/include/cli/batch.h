#pragma once

#include <span>

#include "cli/line_rule.h"

namespace cli {

enum class RunOutcome {
  kAllAccepted,
  kSomeRejected,
  kStreamFailed,  // input could not be read or output not written; a message says which
};

// The exit status of tarifex-cli for an outcome: 0, 1 or 3.
int ExitStatus(RunOutcome outcome) noexcept;

// Reads texts from the file descriptor `in`, one per line (LF or CR LF, a last line without one
// counts), and writes one line per input line to `out`: the rule's result, or an empty line for
// a rejected text, whose message goes to `err` after "line N: ". Output is buffered and written
// when the buffer fills or the input pauses. Memory stays bounded whatever the input: a line
// longer than the read buffer (1 MiB) is judged on its first MiB, and its message streams.
// The rule is called directly, not through AnyLineRule, so an inline one runs inside the loop;
// batch.cpp instantiates this for FullFeeRule, EditionFeeRule, EuroRule and
// AnyLineRule.
template <LineRule Rule>
RunOutcome RunBatch(const Rule& rule, int in, int out, int err);

// The texts given as arguments: each accepted result on a line of `out`, each rejection's
// message on a line of `err`.
RunOutcome RunTexts(AnyLineRule rule, std::span<const char* const> texts, int out, int err);

}  // namespace cli
