#pragma once

#include <string>
#include <vector>

// What the command line asks of the window program. It takes no arguments of its own, and Qt's
// options (-reverse, -style, -platform …) are no concern of the user's: each argument is ignored
// with a one-line notice on stderr. An accepted kind of argument gets its own list here and one
// branch in SplitArguments.
struct StartArguments {
  std::vector<std::string> notices;  // one line each, without the line break
};

// Sorts argv[1..argc) into what the program takes and notices for the rest.
StartArguments SplitArguments(int argc, const char* const* argv);
