#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the command line asks of the window program: a statement file to open, and nothing else.
// Qt's options (-reverse, -style, -platform …) are no concern of the user's: every other
// argument is ignored with a one-line notice on stderr. An accepted kind of argument gets a
// field here and one branch in SplitArguments.
struct StartArguments {
  std::optional<std::string> statementFile;  // the first argument that names one
  std::vector<std::string> notices;          // one line each, without the line break
};

// Sorts argv[1..argc) into what the program takes and notices for the rest. `isStatementFile`
// tells whether an argument names a statement file.
StartArguments SplitArguments(int argc, const char* const* argv,
                              const std::function<bool(const std::string&)>& isStatementFile);
