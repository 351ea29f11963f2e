#include "app/arguments.h"

StartArguments SplitArguments(int argc, const char* const* argv,
                              const std::function<bool(const std::string&)>& isStatementFile) {
  StartArguments split;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!split.statementFile && isStatementFile(argument)) {
      split.statementFile = argument;
    } else {
      split.notices.push_back("tarifex: argument '" + argument + "' ignored");
    }
  }
  return split;
}
