#pragma once

#include <cstdio>

// The statement command lives in a library of its own, tarifex-cli-statement.so, so that the
// other commands start without QtCore and what it pulls in (ICU, GLib, ...).

// The library's one exported symbol: RunStatementCommand under a C name.
extern "C" int tarifex_cli_statement(int count, const char* const* args, std::FILE* out,
                                     std::FILE* err);

namespace cli {

// The name of the entry, as looked up in the library.
inline constexpr const char* kStatementEntry = "tarifex_cli_statement";

// Opens the statement command's library beside the running program, where the package installs
// it (the build folder has the same layout), and runs the command there. When the library cannot
// be opened, prints why on `err` and returns 1, the command's status for a file it cannot show.
int RunStatementFromModule(int count, const char* const* args, std::FILE* out, std::FILE* err);

}  // namespace cli
