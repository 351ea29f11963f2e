#include "app/arguments.h"

#include <algorithm>

#include "tarifex/version.h"

const std::string_view kWindowHelp =
    "Usage: tarifex [FILE.tarifex]\n"
    "  or:  tarifex --help\n"
    "  or:  tarifex --version\n"
    "\n"
    "Opens the Tarifex main window: the full fee (Volle Gebühr) in DM of the KostO, BRAGO and\n"
    "GKG schedules of the 1994 cost-law amendment for a value of the matter\n"
    "(Gegenstandswert), with the fee table and the fee statement (Kostenrechnung) windows.\n"
    "\n"
    "  FILE.tarifex  a fee statement saved by Tarifex (a name ending in .tarifex, in any\n"
    "                case, that does not start with '-'): it opens in a statement window\n"
    "                beside the main window. Only the first such FILE opens.\n"
    "\n"
    "Every other argument, Qt's own options (-style, -reverse, -platform ...) among them, is\n"
    "ignored with the line \"tarifex: argument 'ARGUMENT' ignored\" on standard error; after\n"
    "--help or --version, which open no window, FILE.tarifex as well.\n"
    "\n"
    "Values and amounts are typed and shown with the decimal separator of the regional\n"
    "settings, read once at the start: ',' under de_DE, '.' under C, POSIX and en_US;\n"
    "LC_ALL, then LC_NUMERIC, then LANG decides. The windows' texts are German whatever\n"
    "the language.\n"
    "\n"
    "  --help        this text, instead of the window\n"
    "  --version     the program's name and version, instead of the window\n"
    "\n"
    "Exit status:\n"
    "  0             the main window was closed, or --help or --version printed its text\n"
    "  1             --help or --version could not write standard output\n"
    "  255           the window system refused the start; one line on standard error says\n"
    "                why\n";

StartArguments SplitArguments(int argc, const char* const* argv,
                              const std::function<bool(const std::string&)>& isStatementFile) {
  const auto asksText = [](std::string_view argument) {
    return argument == "--help" || argument == "--version";
  };
  // A text replaces the window, so a statement file is then ignored as well.
  const bool textAsked = std::any_of(argv + std::min(argc, 1), argv + argc, asksText);
  StartArguments split;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (split.text == StartArguments::Text::kNone && asksText(argument)) {
      split.text =
          argument == "--help" ? StartArguments::Text::kHelp : StartArguments::Text::kVersion;
    } else if (!textAsked && !split.statementFile && isStatementFile(argument)) {
      split.statementFile = argument;
    } else {
      split.notices.push_back("tarifex: argument '" + argument + "' ignored");
    }
  }
  return split;
}

std::string StartText(StartArguments::Text text) {
  switch (text) {
    case StartArguments::Text::kHelp:
      return std::string(kWindowHelp);
    case StartArguments::Text::kVersion:
      return std::string(tarifex::kProductName) + " " + tarifex::kVersion + "\n";
    case StartArguments::Text::kNone:
      break;
  }
  return {};
}
