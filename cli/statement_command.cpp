#include "cli/statement_command.h"

#include <string>
#include <string_view>

#include "convert/decimal_separator.h"
#include "statement/statement_file.h"
#include "statement/statement_text.h"
#include "statement/totals.h"

namespace cli {
namespace {

constexpr int kFaulty = 1;
constexpr int kUsageError = 2;

constexpr const char* kUsage = "Usage: tarifex-cli statement [--tsv] FILE\n";

constexpr const char* kHelp =
    "Usage: tarifex-cli statement [--tsv] FILE\n"
    "\n"
    "Prints the fee statement (Kostenrechnung) saved in FILE, a .tarifex file: its lines, the\n"
    "net sum, the turnover tax at the rate of the statement's date, the gross sum in DM and in\n"
    "euro (1 EUR = 1.95583 DM, the gross sum converted and rounded to the cent).\n"
    "\n"
    "  (default)  aligned text, amounts with the decimal separator of the regional settings\n"
    "  --tsv      one row per line: TEXT, SCHEDULE, RATE, VALUE, AMOUNT separated by tabs\n"
    "             (schedule, rate and value empty for other lines), then the rows\n"
    "             net AMOUNT, vat PERCENT AMOUNT, gross AMOUNT, eur AMOUNT; two decimals, \".\"\n"
    "             as separator; an amount that cannot be worked out is empty\n"
    "\n"
    "A line with a fault is shown with its message (on standard error with --tsv) and counts\n"
    "as nothing in the sums. A file that is no statement prints the reason on standard error.\n"
    "\n"
    "Exit status: 0 when every line and sum was worked out, 1 when the file was refused or a\n"
    "line or sum has a fault, 2 for a usage error.\n";

void Put(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

int RunStatementCommand(int count, const char* const* args, std::FILE* out, std::FILE* err) {
  bool tsv = false;
  const char* file = nullptr;
  bool onlyFiles = false;
  for (int i = 0; i < count; ++i) {
    const std::string_view arg = args[i];
    if (!onlyFiles && arg == "--help") {
      std::fputs(kHelp, out);
      return 0;
    }
    if (!onlyFiles && arg == "--tsv") {
      tsv = true;
    } else if (!onlyFiles && arg == "--") {
      onlyFiles = true;
    } else if (!onlyFiles && arg.size() > 1 && arg[0] == '-') {
      std::fprintf(err, "tarifex-cli: unknown option '%s'\n%s", args[i], kUsage);
      return kUsageError;
    } else if (file == nullptr) {
      file = args[i];
    } else {
      std::fprintf(err, "tarifex-cli: one FILE only\n%s", kUsage);
      return kUsageError;
    }
  }
  if (file == nullptr) {
    std::fputs(kUsage, err);
    return kUsageError;
  }

  const statement::ReadResult read = statement::ReadStatementFile(file);
  if (!read.statement) {
    Put(err, read.fault + ".\n");
    return kFaulty;
  }
  const statement::Statement& s = *read.statement;
  const statement::Totals totals = statement::ComputeTotals(s);
  if (tsv) {
    Put(out, statement::StatementTsv(s, totals));
    std::fflush(out);
    // The rows carry no messages; the reasons for empty fields go beside them.
    for (std::size_t i = 0; i < totals.lines.size(); ++i) {
      if (!totals.lines[i].fault.empty()) {
        Put(err, "Zeile " + std::to_string(i + 1) + ": " + totals.lines[i].fault + ".\n");
      }
    }
    if (!totals.fault.empty()) Put(err, "Fehler: " + totals.fault + ".\n");
    if (!totals.periodNote.empty()) Put(err, "Hinweis: " + totals.periodNote + ".\n");
  } else {
    Put(out, statement::StatementPlainText(s, totals, convert::RegionalDecimalSeparator()));
  }
  return totals.Complete() ? 0 : kFaulty;
}

}  // namespace cli
