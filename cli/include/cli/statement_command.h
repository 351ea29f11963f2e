#pragma once

#include <cstdio>

namespace cli {

// `tarifex-cli statement [--tsv] FILE`: the statement in FILE as aligned text with the regional
// separator, or as tab-separated rows with "." (`--tsv`). args are the words after "statement".
// Returns the exit status: 0 when every line and sum was worked out, 1 when the file is refused
// or a line or sum has a fault, 2 for a usage error.
int RunStatementCommand(int count, const char* const* args, std::FILE* out, std::FILE* err);

}  // namespace cli
