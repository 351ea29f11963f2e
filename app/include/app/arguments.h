#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the command line asks of the window program: a statement file to open, or instead of the
// window a text about the program (--help, --version), and nothing else. Qt's options (-reverse,
// -style, -platform …) are no concern of the user's: every other argument is ignored with a
// one-line notice on stderr. An accepted kind of argument gets a field here and one branch in
// SplitArguments.
struct StartArguments {
  enum class Text { kNone, kHelp, kVersion };
  std::optional<std::string> statementFile;  // the first argument that names one
  Text text = Text::kNone;                   // the first --help or --version
  std::vector<std::string> notices;          // one line each, without the line break
};

// Sorts argv[1..argc) into what the program takes and notices for the rest. `isStatementFile`
// tells whether an argument names a statement file.
StartArguments SplitArguments(int argc, const char* const* argv,
                              const std::function<bool(const std::string&)>& isStatementFile);

// What --help prints: the usage, the arguments, the regional separator rule and the exit codes.
// The manual page is made from it.
extern const std::string_view kWindowHelp;

// What `text` asks to print on standard output; empty for Text::kNone.
std::string StartText(StartArguments::Text text);
