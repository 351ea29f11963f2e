#pragma once

#include "cli/commands.h"

namespace cli {

// `tarifex-cli kostenrisiko [OPTION...]`: the cost risk of a lawsuit as aligned text with the
// regional separator, as tab-separated rows (`--tsv`) or as the risk curve (`--kurve N`);
// without options, one scenario per line of standard input, each answered by a line of what the
// client bears. Returns 0, 1 when a scenario is refused (its reason on `call.err`), 2 for a usage
// error, 3 when a stream fails.
int RunCostRiskCommand(const Invocation& call);

// The paragraph of --help on the command.
extern const char* const kCostRiskHelp;

}  // namespace cli
