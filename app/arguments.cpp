#include "app/arguments.h"

StartArguments SplitArguments(int argc, const char* const* argv) {
  StartArguments split;
  for (int i = 1; i < argc; ++i) {
    split.notices.push_back(std::string("tarifex: argument '") + argv[i] + "' ignored");
  }
  return split;
}
