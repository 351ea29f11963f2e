#include "cli/statement_command.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/messages.h"
#include "interest/entered_rates.h"
#include "statement/einvoice.h"
#include "statement/statement_file.h"
#include "statement/statement_text.h"
#include "statement/totals.h"
#include "statement/whole_file.h"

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
  // The interest lines' notes, each once, as the text form gives them: among them the mark of a
  // base rate the user entered, which the rows cannot carry.
  std::vector<std::string> said;
  for (const statement::LineTotal& line : totals.lines) {
    if (!line.interest || line.interest->fault) continue;
    for (const std::string& note : line.interest->notes) {
      if (std::find(said.begin(), said.end(), note) != said.end()) continue;
      said.push_back(note);
      text += MessageLine("Hinweis: " + note);
    }
  }
  return text;
}

// The bill as an electronic invoice in `path`, whole or not at all; a bill the invoice cannot be
// made of is refused with every reason, and nothing is written.
int WriteEInvoice(const Invocation& call, const statement::Statement& s,
                  const statement::Totals& totals, const char* path, const char* officeFile) {
  const statement::OfficeRead office = statement::ReadOfficeFile(officeFile);
  if (!office.seller) {
    WriteAll(call.err, MessageLine(office.fault));
    return kFaulty;
  }
  const statement::CiiResult invoice = statement::MakeCii(s, totals, *office.seller);
  if (!invoice.Made()) {
    WriteAll(call.err, MessageLine(statement::CiiRefusal(invoice)));
    return kFaulty;
  }
  if (const std::string fault = statement::WriteWholeFile(path, invoice.xml); !fault.empty()) {
    WriteAll(call.err,
             MessageLine("Die Datei " + Quoted(path) + " wurde nicht gespeichert: " + fault));
    return kFaulty;
  }
  return 0;
}

}  // namespace

int RunStatementCommand(const Invocation& call) {
  bool tsv = false;
  const char* file = nullptr;
  const char* cii = nullptr;
  const char* office = nullptr;
  bool onlyFiles = false;
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    const char* word = call.args[i];
    const std::string_view arg = word;
    if (!onlyFiles && (arg == "--cii" || arg == "--office")) {
      const char*& target = arg == "--cii" ? cii : office;
      if (target != nullptr)
        return UsageError(call.err, std::string(arg) + " ist doppelt angegeben");
      if (i + 1 == call.args.size() || *call.args[i + 1] == '\0') {
        return UsageError(call.err, std::string(arg) + " braucht den Namen einer Datei");
      }
      target = call.args[++i];
    } else if (!onlyFiles && arg == "--tsv") {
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
  if (cii != nullptr && tsv) return UsageError(call.err, "--cii und --tsv schließen sich aus");
  if (cii != nullptr && office == nullptr) {
    return UsageError(call.err, "--cii braucht --office BÜRODATEI mit den Angaben des Büros");
  }
  if (office != nullptr && cii == nullptr)
    return UsageError(call.err, "--office gilt nur mit --cii");
  if (file == nullptr) return UsageError(call.err, "statement braucht eine DATEI");
  if (*file == '\0') return UsageError(call.err, "der Name der DATEI ist leer");

  const statement::ReadResult read = statement::ReadStatementFile(file);
  if (!read.statement) {
    WriteAll(call.err, MessageLine(read.fault));
    return kFaulty;
  }
  const statement::Statement& s = *read.statement;
  // The base rates entered in the interest window count here as in zinsen, so that an interest
  // line past the table gives the same result in both.
  std::string ratesFault;
  const std::vector<interest::EnteredRate> entered =
      interest::ReadEnteredRates(interest::EnteredRatesPath(), &ratesFault);
  if (!ratesFault.empty()) WriteAll(call.err, MessageLine("Hinweis: " + ratesFault));
  const statement::Totals totals = statement::ComputeTotals(s, entered);
  if (cii != nullptr) return WriteEInvoice(call, s, totals, cii, office);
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
