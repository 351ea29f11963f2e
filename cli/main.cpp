// tarifex-cli: the full fee of one schedule for values given as arguments or on standard input.

#include <unistd.h>

#include <cstdio>
#include <span>
#include <string_view>

#include "cli/batch.h"
#include "convert/decimal_separator.h"
#include "fees/schedule_catalog.h"
#include "tarifex/version.h"

namespace {

constexpr int kUsageError = 2;

constexpr const char* kUsage = "usage: tarifex-cli {kosto|brago|gkg} [TEXT...]\n";

constexpr const char* kHelp =
    "usage: tarifex-cli {kosto|brago|gkg} [TEXT...]\n"
    "\n"
    "Prints the full fee (Volle Gebühr) in DM of a schedule of the 1994 cost-law amendment\n"
    "for each value of the matter (Gegenstandswert).\n"
    "\n"
    "  SCHEDULE   kosto, brago or gkg, in any case\n"
    "  TEXT       a value as typed into Tarifex's input box, with the decimal separator of\n"
    "             the regional settings (',' under de_DE, '.' under C, POSIX and en_US;\n"
    "             LC_ALL, then LC_NUMERIC, then LANG decides)\n"
    "\n"
    "Each fee is printed on a line of its own, a whole fee without decimals (35, not 35.00).\n"
    "A text that is not a number prints nothing on standard output and its message on\n"
    "standard error, e.g. \"'abc' ist kein gültiger Gleitkommawert.\"; the run goes on.\n"
    "\n"
    "Without TEXT, the texts are read from standard input, one per line (LF or CR LF), and\n"
    "output line N belongs to input line N: a rejected text gives an empty line, and its\n"
    "message goes to standard error with the line number.\n"
    "\n"
    "Exit status: 0 when every text was a number, 1 when any was rejected, 2 for a usage\n"
    "error, 3 when standard input cannot be read or standard output cannot be written.\n"
    "\n"
    "  --help      this text\n"
    "  --version   the program's name and version\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return kUsageError;
  }
  const std::string_view first = argv[1];
  if (first == "--help") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (first == "--version") {
    std::printf("%s %s\n", tarifex::kProductName, tarifex::kVersion);
    return 0;
  }
  const fees::NamedSchedule* named = fees::ScheduleByName(first);
  if (named == nullptr) {
    std::fprintf(stderr, "tarifex-cli: unknown schedule '%s'\n%s", argv[1], kUsage);
    return kUsageError;
  }

  const cli::FullFeeRule rule(named->schedule, convert::RegionalDecimalSeparator());
  const cli::RunOutcome outcome =
      argc == 2 ? cli::RunBatch(rule, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO)
                : cli::RunTexts(rule, std::span<const char* const>(argv + 2, argv + argc),
                                STDOUT_FILENO, STDERR_FILENO);
  return cli::ExitStatus(outcome);
}
