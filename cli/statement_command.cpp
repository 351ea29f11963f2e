#include "cli/statement_command.h"

#include <string>
#include <string_view>

#include "cli/messages.h"
#include "statement/statement_file.h"
#include "statement/statement_text.h"
#include "statement/totals.h"

namespace cli {
namespace {

constexpr int kFaulty = 1;

// Every fault that makes the status 1, a line each: the reason for each line without an amount
// and for each sum that is missing. A script that reads only the status and standard error
// learns why, whichever form it asked for.
std::string FaultMessages(const statement::Totals& totals) {
  std::string text;
  for (std::size_t i = 0; i < totals.lines.size(); ++i) {
    if (!totals.lines[i].fault.empty()) {
      text += MessageLine("Zeile " + std::to_string(i + 1) + ": " + totals.lines[i].fault);
    }
  }
  if (!totals.fault.empty()) text += MessageLine("Fehler: " + totals.fault);
  if (!totals.dueFault.empty()) text += MessageLine("Fehler: " + totals.dueFault);
  return text;
}

// The notes, which --tsv's rows have no place for; the text form prints them in its own lines.
std::string TsvNotes(const statement::Totals& totals) {
  std::string text;
  if (!totals.periodNote.empty()) text += MessageLine("Hinweis: " + totals.periodNote);
  for (const std::string& note : totals.eastNotes) text += MessageLine("Hinweis: " + note);
  return text;
}

}  // namespace

int RunStatementCommand(const Invocation& call) {
  bool tsv = false;
  const char* file = nullptr;
  bool onlyFiles = false;
  for (const char* word : call.args) {
    const std::string_view arg = word;
    if (!onlyFiles && arg == "--tsv") {
      if (tsv) return UsageError(call.err, "--tsv ist doppelt angegeben");
      tsv = true;
    } else if (!onlyFiles && arg == "--") {
      onlyFiles = true;
    } else if (!onlyFiles && arg.size() > 1 && arg[0] == '-') {
      return UsageError(call.err, "unbekannte Option " + Quoted(arg));
    } else if (file == nullptr) {
      file = word;
    } else {
      return ExtraArgument(call.err, arg);
    }
  }
  if (file == nullptr) return UsageError(call.err, "statement braucht eine DATEI");
  if (*file == '\0') return UsageError(call.err, "der Name der DATEI ist leer");

  const statement::ReadResult read = statement::ReadStatementFile(file);
  if (!read.statement) {
    WriteAll(call.err, MessageLine(read.fault));
    return kFaulty;
  }
  const statement::Statement& s = *read.statement;
  const statement::Totals totals = statement::ComputeTotals(s);
  const std::string text =
      tsv ? statement::StatementTsv(s, totals)
          : statement::StatementPlainText(s, totals, call.separator, false, true);
  const int status = totals.Complete() ? 0 : kFaulty;
  // A reader that left takes no more rows, but the messages still name the faults of the status.
  if (const int error = WriteOrError(call.out, text); error != 0 && !ReaderLeft(error)) {
    return OutputFailed(call.err, error, status);
  }
  WriteAll(call.err, FaultMessages(totals) + (tsv ? TsvNotes(totals) : std::string()));
  return status;
}

}  // namespace cli
