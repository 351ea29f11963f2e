#include "cli/statement_command.h"

#include <string>
#include <string_view>

#include "cli/messages.h"
#include "convert/decimal_separator.h"
#include "statement/statement_file.h"
#include "statement/statement_text.h"
#include "statement/totals.h"

namespace cli {
namespace {

constexpr int kFaulty = 1;
constexpr int kUsageError = 2;

void Put(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

int UsageError(std::FILE* err, std::string_view message) {
  Put(err, MessageLine(message) + std::string(kHelpPointer));
  return kUsageError;
}

}  // namespace

int RunStatementCommand(int count, const char* const* args, std::FILE* out, std::FILE* err) {
  bool tsv = false;
  const char* file = nullptr;
  bool onlyFiles = false;
  for (int i = 0; i < count; ++i) {
    const std::string_view arg = args[i];
    if (!onlyFiles && arg == "--tsv") {
      tsv = true;
    } else if (!onlyFiles && arg == "--") {
      onlyFiles = true;
    } else if (!onlyFiles && arg.size() > 1 && arg[0] == '-') {
      return UsageError(err, "unbekannte Option " + Quoted(arg));
    } else if (file == nullptr) {
      file = args[i];
    } else {
      return UsageError(err, "überzähliges Argument " + Quoted(arg));
    }
  }
  if (file == nullptr) return UsageError(err, "statement braucht eine DATEI");
  if (*file == '\0') return UsageError(err, "der Name der DATEI ist leer");

  const statement::ReadResult read = statement::ReadStatementFile(file);
  if (!read.statement) {
    Put(err, MessageLine(read.fault));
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
        Put(err, MessageLine("Zeile " + std::to_string(i + 1) + ": " + totals.lines[i].fault));
      }
    }
    if (!totals.fault.empty()) Put(err, MessageLine("Fehler: " + totals.fault));
    if (!totals.periodNote.empty()) Put(err, MessageLine("Hinweis: " + totals.periodNote));
    for (const std::string& note : totals.eastNotes) Put(err, MessageLine("Hinweis: " + note));
  } else {
    Put(out,
        statement::StatementPlainText(s, totals, convert::RegionalDecimalSeparator(), false, true));
  }
  return totals.Complete() ? 0 : kFaulty;
}

}  // namespace cli
