// tarifex-cli: fees, fees at a rate, fee tables and euro amounts for arguments or standard input.

#include <unistd.h>

#include <csignal>
#include <span>
#include <string>
#include <string_view>

#include "cli/batch.h"
#include "cli/commands.h"
#include "cli/cost_risk_command.h"
#include "cli/interest_command.h"
#include "cli/messages.h"
#include "cli/package_version.h"
#include "cli/statement_command.h"
#include "convert/decimal_separator.h"
#include "fees/edition_catalog.h"

namespace {

// What --help prints after the usage.
constexpr std::string_view kHelpAfterUsage =
    "\n"
    "Gibt die volle Gebühr einer Tabelle für jeden Gegenstandswert aus, eine Gebühr zu einem\n"
    "Satz davon, die Gebührentabelle oder einen DM-Betrag in Euro.\n";

// What --help prints after the tables taken without --on (cli::DefaultTablesHelp).
constexpr std::string_view kHelpAfterDefaults =
    "\n"
    "  TABELLE      kosto, brago, gkg, rvg, rvg-pkh (die Gebühren aus der Staatskasse bei\n"
    "               Prozess- und Verfahrenskostenhilfe, § 49 RVG, ab 1.7.2004; § 123 BRAGO\n"
    "               davor bietet Tarifex nicht, die Meldung sagt warum), gnotkg-a (GNotKG\n"
    "               Tabelle A) oder gnotkg-b (GNotKG Tabelle B), in beliebiger Schreibung\n"
    "  TEXT         ein Wert, wie er in das Eingabefeld von Tarifex getippt wird, mit dem\n"
    "               Dezimaltrennzeichen der Regionaleinstellungen (',' unter de_DE, '.' unter\n"
    "               C, POSIX und en_US; es entscheidet LC_ALL, dann LC_NUMERIC, dann LANG)\n"
    "\n"
    "Jedes Ergebnis steht auf einer eigenen Zeile; eine volle Gebühr im allgemeinen Format,\n"
    "eine ganze Gebühr also ohne Nachkommastellen (35, nicht 35.00).\n"
    "Ein Text, der keine Zahl ist, gibt nichts auf der Standardausgabe aus und seine Meldung\n"
    "auf der Standardfehlerausgabe, z. B. \"tarifex-cli: 'abc' ist kein gültiger\n"
    "Gleitkommawert\"; der Lauf geht weiter. Eine Meldung wiederholt höchstens die ersten 60\n"
    "Zeichen des Textes, dann folgt \"…\".\n"
    "\n"
    "OPTION ist --rate SATZ, --eur, --on DATUM oder --ost:\n"
    "\n"
    "  --rate SATZ  die Gebühr zum SATZ der vollen Gebühr, mit zwei Nachkommastellen und dem\n"
    "               regionalen Trennzeichen (brago --rate 13/10 5000: 416.00). SATZ ist ein\n"
    "               Bruch p/q (q ganz, p ganz oder mit Dezimalstellen: 13/10, 7,5/10, 1/4,\n"
    "               3/1) oder eine Dezimalzahl (1,3; 1.3 beim Trennzeichen '.'), größer als 0\n"
    "               und höchstens 100.\n"
    "               Jede Fassung rundet sie und hält ihre Mindestgebühr nach ihren eigenen\n"
    "               Regeln, auch die Tabellen von 1994 für kosto, brago und gkg: sie stehen\n"
    "               unten bei den Fassungen, mit dem, was keine veröffentlichte Quelle belegt.\n"
    "  --eur        jede Zeile als DM<TAB>EUR, beide mit zwei Nachkommastellen, der Euro-Betrag\n"
    "               aus dem DM-Betrag umgerechnet wie bei eur; nur für DM-Fassungen.\n"
    "  --on DATUM   die Fassung des Gesetzes der TABELLE, die am DATUM (JJJJ-MM-TT) galt, nach\n"
    "               dem Tag, den das Gesetz nennt (unten): dem Tag des Auftrags, der\n"
    "               Anhängigkeit, der Fälligkeit. Ein Tag, an dem das Gesetz keine Tabelle\n"
    "               hatte, wird mit dem abgelehnt, was stattdessen gilt (brago --on\n"
    "               2004-07-01: \"für Aufträge ab 1.7.2004 gilt das RVG (rvg)\"). Euro-Gebühren\n"
    "               stehen mit zwei Nachkommastellen und dem regionalen Trennzeichen (rvg --on\n"
    "               2025-06-01 500: 51.50).\n"
    "  --ost        mit --on: die Ermäßigung für die östlichen Länder, 20 % bis 30.6.1996 und\n"
    "               10 % ab 1.7.1996 nach demselben DATUM, vor dem Satz von der vollen Gebühr\n"
    "               abgezogen; abgelehnt mit dem Grund, wo die Fassung an dem Tag keine kennt.\n"
    "  --           beendet die Optionen: was folgt, ist TEXT, auch wenn es mit - beginnt.\n"
    "\n"
    "Die Optionen stehen direkt nach der TABELLE. Eine Gebühr ab 10^15 DM (oder EUR) wird\n"
    "mit einer Meldung abgelehnt, wie ein abgelehnter Text; die volle Gebühr allein gibt es\n"
    "für jeden Wert einer DM-Tabelle.\n"
    "\n"
    "table TABELLE [BIS] [--on DATUM]\n"
    "               die Gebührentabelle: ihre erste Wertgrenze, dann das obere Ende jeder\n"
    "               Stufe, jede Zeile als GRENZE<TAB>GEBÜHR im allgemeinen Format (eine\n"
    "               Euro-Gebühr mit zwei Nachkommastellen), bis BIS (gelesen wie ein TEXT;\n"
    "               sonst 1000000), in der Fassung, die am DATUM galt. Mehr als 100000 Zeilen\n"
    "               werden abgelehnt (Exit-Status 2).\n"
    "\n"
    "editions [--rules]\n"
    "               jede Fassung auf einer Zeile: TABELLE<TAB>FASSUNG<TAB>VON<TAB>BIS<TAB>\n"
    "               WÄHRUNG<TAB>FUNDSTELLE, die Tage als JJJJ-MM-TT, BIS leer, solange sie\n"
    "               gilt; --rules fügt RUNDUNG, MINDESTGEBÜHR, PAUSCHALE, OST und NICHT BELEGT\n"
    "               an.\n"
    "\n"
    "statement [--tsv] DATEI\n"
    "               die in DATEI gespeicherte Kostenrechnung: ihre Zeilen, netto, die\n"
    "               Umsatzsteuer zum Satz ihres Datums, brutto in DM und in Euro, als\n"
    "               ausgerichteter Text mit dem regionalen Trennzeichen; --tsv: eine Zeile je\n"
    "               Posten mit den Feldern TEXT, TABELLE, SATZ, WERT, BETRAG, FASSUNG und OST\n"
    "               (die Ermäßigung für die neuen Länder in Prozent, sonst leer), durch Tabs\n"
    "               getrennt, dann die Zeilen net, vat<TAB>SATZ, gross und eur, Beträge mit\n"
    "               zwei Nachkommastellen und '.'.\n"
    "               Eine Datei, die keine Kostenrechnung ist: ihre Meldung, Exit-Status 1.\n"
    "statement --cii XML --office BÜRODATEI DATEI\n"
    "               schreibt die Rechnung als E-Rechnung (EN 16931, CII) in die Datei XML,\n"
    "               ganz oder gar nicht; Verkäufer ist das Büro aus BÜRODATEI (JSON,\n"
    "               \"format\": \"tarifex-office\"). Fehlt eine Pflichtangabe: jede genannt,\n"
    "               Exit-Status 1, keine Datei.\n"
    "\n";

// What --help prints after the interest command (cli::kInterestHelp).
constexpr std::string_view kHelpAfterInterest =
    "\n"
    "eur [BETRAG...]\n"
    "               jeder DM-Betrag (gelesen wie ein TEXT) in Euro zu 1 EUR = 1,95583 DM,\n"
    "               genau durch den Kurs geteilt und auf den Cent gerundet, ab einem halben\n"
    "               aufwärts (Verordnung (EG) Nr. 1103/97 des Rates); zwei Nachkommastellen\n"
    "               und das regionale Trennzeichen (1000: 511.29). Beträge ab 10^15 DM werden\n"
    "               mit einer Meldung abgelehnt.\n"
    "\n"
    "Ohne TEXT oder BETRAG werden die Texte von der Standardeingabe gelesen, einer je Zeile (LF\n"
    "oder CR LF; eine UTF-8-Bytefolgemarke am Anfang wird übergangen), und Ausgabezeile N\n"
    "gehört zu Eingabezeile N: ein abgelehnter Text gibt eine leere Zeile, und seine Meldung\n"
    "geht mit der Zeilennummer auf die Standardfehlerausgabe.\n"
    "\n"
    "  --help       dieser Text, an beliebiger Stelle vor --\n"
    "  --version    Name und Version des Programms, allein oder nach dem Befehl\n"
    "\n"
    "Jeder Fehler ist eine Zeile \"tarifex-cli: …\" auf der Standardfehlerausgabe; ein\n"
    "Aufruffehler (Exit-Status 2) verweist in einer zweiten Zeile auf --help.\n"
    "\n"
    "Fassungen, nach dem Tag, der sie wählt, mit ihren Regeln (rules.md in der Dokumentation\n"
    "nennt die Quellen):\n";

// What --help prints last, after the editions.
constexpr std::string_view kExitStatus =
    "\n"
    "Exit-Status:\n"
    "  0            jeder Text war eine Zahl\n"
    "  1            ein Text wurde abgelehnt, oder die Zinsen einer Forderung sind nicht\n"
    "               zu berechnen (etwa ohne bekannten Basiszinssatz), oder ein\n"
    "               Kostenrisiko ist nicht zu berechnen (etwa mit einer Berufung vor dem\n"
    "               1.7.2004)\n"
    "  2            ein Aufruffehler, darunter ein falscher SATZ oder ein falsches BIS; ein Tag\n"
    "               ohne Tabelle, oder --eur oder --ost, wo sie nicht gelten\n"
    "  3            die Standardeingabe ist nicht lesbar oder die Standardausgabe nicht\n"
    "               schreibbar\n";

// Writes `text` to standard output: 0, or as cli::OutputFailed says when it cannot be written.
int Print(const std::string& text) {
  if (const int error = cli::WriteOrError(STDOUT_FILENO, text)) {
    return cli::OutputFailed(STDERR_FILENO, error, 0);
  }
  return 0;
}

// The commands named by their first word; any other first word is a law.
struct Command {
  std::string_view name;
  int (*run)(const cli::Invocation&);
};
constexpr Command kCommands[] = {
    {"table", cli::RunTableCommand},
    {"editions", cli::RunEditionsCommand},
    {"eur", cli::RunEuroCommand},
    {"statement", cli::RunStatementCommand},
    // Interest on a claim, by the rate of each day: a German word, as a user asks for it.
    {"zinsen", cli::RunInterestCommand},
    {"kostenrisiko", cli::RunCostRiskCommand},
};

bool IsCommandWord(std::string_view word) {
  for (const Command& command : kCommands) {
    if (word == command.name) return true;
  }
  return fees::LawByName(word) != nullptr;
}

// --help or --version anywhere before "--": true when it is given, with `status` the exit
// status. --help prints the help whatever else is given; --version stands alone or after the
// command word, since any other word would be left unread.
bool HelpOrVersion(std::span<const char* const> args, int& status) {
  bool help = false;
  bool version = false;
  const char* other = nullptr;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") {
      // What follows is not read as options, but is no less left unread by --version.
      if (other == nullptr && i + 1 < args.size()) other = args[i + 1];
      break;
    }
    if (arg == "--help") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (other == nullptr && !(i == 0 && IsCommandWord(arg))) {
      other = args[i];
    }
  }
  if (help) {
    status =
        Print(std::string(cli::kUsage) + std::string(kHelpAfterUsage) + cli::DefaultTablesHelp() +
              std::string(kHelpAfterDefaults) + cli::kInterestHelp + "\n" + cli::kCostRiskHelp +
              std::string(kHelpAfterInterest) + cli::EditionsHelp() + std::string(kExitStatus));
    return true;
  }
  if (!version) return false;
  if (other != nullptr) {
    status = cli::ExtraArgument(STDERR_FILENO, other);
  } else {
    status = Print(std::string("tarifex-cli ") + cli::kPackageVersion + "\n");
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that closes the pipe early ends the run through the failed write (cli::ReaderLeft)
  // with a documented status, not by the signal.
  std::signal(SIGPIPE, SIG_IGN);
  const std::span<const char* const> args(argv + 1, argv + argc);
  if (int status = 0; HelpOrVersion(args, status)) return status;
  if (args.empty()) return cli::UsageError(STDERR_FILENO, "es fehlt ein Befehl oder eine TABELLE");
  const std::string_view first = args[0];
  const cli::Invocation call{args.subspan(1), convert::RegionalDecimalSeparator(), STDIN_FILENO,
                             STDOUT_FILENO, STDERR_FILENO};
  for (const Command& command : kCommands) {
    if (first == command.name) return command.run(call);
  }
  const fees::LawInfo* law = fees::LawByName(first);
  if (law == nullptr) {
    if (first.starts_with("-")) {
      return cli::UsageError(STDERR_FILENO, "unbekannte Option " + cli::Quoted(first));
    }
    return cli::UsageError(STDERR_FILENO,
                           "unbekannter Befehl oder unbekannte Tabelle " + cli::Quoted(first));
  }
  return cli::RunLawCommand(*law, call);
}
