#pragma once

#include "cli/commands.h"

namespace cli {

// `tarifex-cli zinsen [OPTION...] BETRAG VON BIS`: the interest of a claim from VON to BIS, both
// days counted, one line per period, as aligned text with the regional separator or as
// tab-separated rows (`--tsv`); `zinsen --basiszins` alone prints the base-rate tables. Returns
// 0, 1 when the claim cannot be worked out (its reason on `call.err`), 2 for a usage error, 3
// when the output cannot be written.
int RunInterestCommand(const Invocation& call);

// The paragraph of --help on the command.
extern const char* const kInterestHelp;

}  // namespace cli
