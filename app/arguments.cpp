#include "app/arguments.h"

#include <algorithm>

#include "tarifex/version.h"

const std::string_view kWindowHelp =
    "Aufruf: tarifex [DATEI.tarifex]\n"
    "  oder:  tarifex --help\n"
    "  oder:  tarifex --version\n"
    "\n"
    "Öffnet das Hauptfenster von Tarifex: die volle Gebühr in DM nach den Tabellen der KostO,\n"
    "BRAGO und GKG des KostRÄndG 1994 für einen Gegenstandswert, dazu die Fenster der\n"
    "Gebührentabelle und der Kostenrechnung.\n"
    "\n"
    "  DATEI.tarifex  eine von Tarifex gespeicherte Kostenrechnung (ein Name, der auf\n"
    "                 .tarifex endet, in beliebiger Schreibung, und nicht mit '-' beginnt):\n"
    "                 sie öffnet sich in einem Fenster neben dem Hauptfenster. Nur die erste\n"
    "                 solche DATEI wird geöffnet.\n"
    "\n"
    "Jedes andere Argument, auch die Optionen von Qt (-style, -reverse, -platform ...), wird\n"
    "mit der Zeile \"tarifex: Argument 'ARGUMENT' übergangen\" auf der Standardfehlerausgabe\n"
    "übergangen; nach --help oder --version, die kein Fenster öffnen, auch DATEI.tarifex.\n"
    "\n"
    "Werte und Beträge werden mit dem Dezimaltrennzeichen der Regionaleinstellungen getippt\n"
    "und gezeigt, das einmal beim Start gelesen wird: ',' unter de_DE, '.' unter C, POSIX\n"
    "und en_US; es entscheidet LC_ALL, dann LC_NUMERIC, dann LANG. Die Texte der Fenster sind\n"
    "in jeder Sprache deutsch.\n"
    "\n"
    "  --help         dieser Text, statt des Fensters\n"
    "  --version      Name und Version des Programms, statt des Fensters\n"
    "\n"
    "Exit-Status:\n"
    "  0              das Hauptfenster wurde geschlossen, oder --help oder --version hat\n"
    "                 seinen Text ausgegeben\n"
    "  1              --help oder --version konnte nicht auf die Standardausgabe schreiben\n"
    "  255            das Fenstersystem hat den Start verweigert; eine Zeile auf der\n"
    "                 Standardfehlerausgabe sagt, warum\n";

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
      split.notices.push_back("tarifex: Argument '" + argument + "' übergangen");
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
