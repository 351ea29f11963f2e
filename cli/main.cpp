// tarifex-cli: fees, fees at a rate, fee tables and euro amounts for arguments or standard input.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "cli/batch.h"
#include "cli/commands.h"
#include "cli/statement_command.h"
#include "convert/decimal_separator.h"
#include "fees/edition_catalog.h"
#include "tarifex/version.h"

namespace {

// What --help prints after the usage.
constexpr std::string_view kHelpAfterUsage =
    "\n"
    "Prints the full fee (Volle Gebühr) of a schedule for each value of the matter\n"
    "(Gegenstandswert), a fee at a rate of it, the schedule's fee table, or a DM amount in\n"
    "euro. Without --on, kosto, brago and gkg are the DM tables of the 1994 cost-law\n"
    "amendment (KostRÄndG 1994), as Tarifex's window computes them; rvg, gnotkg-a and\n"
    "gnotkg-b the edition in force today.\n"
    "\n"
    "  SCHEDULE     kosto, brago, gkg, rvg, gnotkg-a (GNotKG Tabelle A) or gnotkg-b (GNotKG\n"
    "               Tabelle B), in any case\n"
    "  TEXT         a value as typed into Tarifex's input box, with the decimal separator of\n"
    "               the regional settings (',' under de_DE, '.' under C, POSIX and en_US;\n"
    "               LC_ALL, then LC_NUMERIC, then LANG decides)\n"
    "\n"
    "Each result is printed on a line of its own; a full fee in the general format, so a\n"
    "whole fee without decimals (35, not 35.00).\n"
    "A text that is not a number prints nothing on standard output and its message on\n"
    "standard error, e.g. \"'abc' ist kein gültiger Gleitkommawert.\"; the run goes on.\n"
    "\n"
    "OPTION is --rate RATE, --eur, --on DATE or --ost:\n"
    "\n"
    "  --rate RATE  the fee at RATE times the full fee, with two decimals and the regional\n"
    "               separator (brago --rate 13/10 5000: 416.00). RATE is a fraction p/q (q a\n"
    "               whole number, p a whole number or a decimal: 13/10, 7,5/10, 1/4, 3/1) or\n"
    "               a decimal (1,3; 1.3 under a '.' separator), above 0 and at most 100.\n"
    "               The 1994 tables: BRAGO: rounded up to 10 Pfennig, then at least 20 DM\n"
    "               (§ 11 Abs. 2 BRAGO). KostO and GKG: rounded to the Pfennig,\n"
    "               a half up, and no minimum fee: their DM minimum-fee rules of 1994 to\n"
    "               2001 are not confirmed by a published source.\n"
    "               Other editions: their own rounding and minimum fee (below).\n"
    "  --eur        each line as DM<TAB>EUR, both with two decimals, the euro amount\n"
    "               converted from the DM amount as for eur; DM editions only.\n"
    "  --on DATE    the edition of SCHEDULE's law in force on DATE (YYYY-MM-DD), by the day\n"
    "               the law names (below): the day of the mandate, of pending, of falling\n"
    "               due. A date on which the law had no table is refused with what applies\n"
    "               instead (brago --on 2004-07-01: \"für Aufträge ab 1.7.2004 gilt das RVG\n"
    "               (rvg)\"). Euro fees print with two decimals and the regional separator\n"
    "               (rvg --on 2025-06-01 500: 51.50).\n"
    "  --ost        with --on: the reduction of the eastern Länder, 20 % up to 30.6.1996 and\n"
    "               10 % from 1.7.1996 by the same DATE, taken off the full fee before the\n"
    "               rate; refused with the reason where the edition has none on that day.\n"
    "\n"
    "The options go directly after SCHEDULE. A fee of 10^15 DM (or EUR) or more is refused\n"
    "with a message, as a rejected text is; the full fee alone is given for every value of a\n"
    "DM table.\n"
    "\n"
    "table SCHEDULE [UPTO] [--on DATE]\n"
    "               the schedule's fee table: its first bound, then the upper end of every\n"
    "               step, each as BOUND<TAB>FEE in the general format (a euro fee with two\n"
    "               decimals), up to UPTO (read like a TEXT; default 1000000), of the\n"
    "               edition in force on DATE. More than 100000 rows are refused (exit\n"
    "               status 2).\n"
    "\n"
    "editions [--rules]\n"
    "               every edition, one per line: SCHEDULE<TAB>EDITION<TAB>FROM<TAB>TO<TAB>\n"
    "               CURRENCY<TAB>CITATION, the days as YYYY-MM-DD, TO empty while in force;\n"
    "               --rules adds ROUNDING, MINIMUM, LUMP SUM, EAST and NOT CONFIRMED.\n"
    "\n"
    "statement [--tsv] FILE\n"
    "               the fee statement (Kostenrechnung) saved in FILE: its lines, net, VAT at\n"
    "               the rate of its date, gross in DM and in euro, as aligned text with the\n"
    "               regional separator; --tsv: one row per line,\n"
    "               TEXT<TAB>SCHEDULE<TAB>RATE<TAB>VALUE<TAB>AMOUNT, then net, vat<TAB>RATE,\n"
    "               gross and eur rows, amounts with two decimals and '.'. A file that is\n"
    "               not a statement: its message, exit 1.\n"
    "\n"
    "eur [AMOUNT...]\n"
    "               each DM amount (read like a TEXT) in euro at 1 EUR = 1.95583 DM,\n"
    "               divided by the rate exactly and rounded to the cent, a half up (Council\n"
    "               Regulation (EC) No 1103/97); two decimals and the regional separator\n"
    "               (1000: 511.29). Amounts of 10^15 DM or more are refused with a message.\n"
    "\n"
    "Without TEXT or AMOUNT, the texts are read from standard input, one per line (LF or\n"
    "CR LF), and output line N belongs to input line N: a rejected text gives an empty line,\n"
    "and its message goes to standard error with the line number.\n"
    "\n"
    "  --help       this text\n"
    "  --version    the program's name and version\n"
    "\n"
    "Editions, by the day that picks them, with their rules (the documentation's rules.md\n"
    "gives the sources):\n";

// What --help prints last, after the editions.
constexpr std::string_view kExitStatus =
    "\n"
    "Exit status:\n"
    "  0            every text was a number\n"
    "  1            a text was rejected or refused\n"
    "  2            a usage error, a bad RATE or UPTO among them; a day without a table, or\n"
    "               --eur or --ost where they do not apply\n"
    "  3            standard input cannot be read or standard output cannot be written\n";

// Writes `text` to standard output: 0, or a message and 3 when it cannot be written.
int Print(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) {
    return 0;
  }
  std::fprintf(stderr, "tarifex-cli: cannot write standard output: %s\n", std::strerror(errno));
  return cli::ExitStatus(cli::RunOutcome::kStreamFailed);
}

// The commands named by their first word; any other first word is a schedule.
struct Command {
  std::string_view name;
  int (*run)(const cli::Invocation&);
};
int RunStatement(const cli::Invocation& call) {
  return cli::RunStatementCommand(static_cast<int>(call.args.size()), call.args.data(), stdout,
                                  stderr);
}

constexpr Command kCommands[] = {
    {"table", cli::RunTableCommand},
    {"editions", cli::RunEditionsCommand},
    {"eur", cli::RunEuroCommand},
    {"statement", RunStatement},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fwrite(cli::kUsage.data(), 1, cli::kUsage.size(), stderr);
    return cli::kUsageError;
  }
  const std::string_view first = argv[1];
  if (first == "--help") {
    return Print(std::string(cli::kUsage) + std::string(kHelpAfterUsage) + cli::EditionsHelp() +
                 std::string(kExitStatus));
  }
  if (first == "--version") {
    return Print(std::string(tarifex::kProductName) + " " + tarifex::kVersion + "\n");
  }
  const cli::Invocation call{std::span<const char* const>(argv + 2, argv + argc),
                             convert::RegionalDecimalSeparator(), STDIN_FILENO, STDOUT_FILENO,
                             STDERR_FILENO};
  for (const Command& command : kCommands) {
    if (first == command.name) return command.run(call);
  }
  const fees::LawInfo* law = fees::LawByName(first);
  if (law == nullptr) {
    return cli::UsageError(STDERR_FILENO, "unknown schedule '" + std::string(first) + "'");
  }
  return cli::RunLawCommand(*law, call);
}
