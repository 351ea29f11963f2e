#pragma once

#include "cli/commands.h"

namespace cli {

// `tarifex-cli statement [--tsv] FILE`: the statement in FILE as aligned text with the regional
// separator, or as tab-separated rows with "." (`--tsv`), on `call.out`. Returns the exit status:
// 0 when every line and sum was worked out, 1 when the file is refused or a line, sum or advance
// has a fault (with --tsv each named on `call.err`), 2 for a usage error, 3 when the output
// cannot be written.
int RunStatementCommand(const Invocation& call);

}  // namespace cli
