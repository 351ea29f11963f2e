// The reader of statement files. Arbitrary bytes are refused with a message or read; a statement
// that is read can be saved, its bytes read back to the same statement and save to the same
// bytes again, and its totals and texts are worked out without a fault of the program.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "printable.h"
#include "statement/statement_file.h"
#include "statement/statement_text.h"
#include "statement/totals.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view input, std::string_view detail) {
  std::fprintf(stderr, "\n*** statement_file: %s\n    input '%s'\n    %s\n", what,
               fuzz::Printable(input).c_str(), fuzz::Printable(detail).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const statement::ReadResult read = statement::StatementFromJson(input);
  if (!read.statement) {
    if (read.fault.empty()) Fail("refused without a message", input, {});
    return 0;
  }
  if (!read.fault.empty()) Fail("read, yet with a message", input, read.fault);
  const statement::Statement& s = *read.statement;
  if (const std::string fault = statement::StatementFault(s); !fault.empty()) {
    Fail("read, but cannot be saved", input, fault);
  }
  const std::string saved = statement::StatementToJson(s);
  const statement::ReadResult again = statement::StatementFromJson(saved);
  if (!again.statement) Fail("its saved bytes are refused", input, again.fault);
  if (!(*again.statement == s)) Fail("its saved bytes read as another statement", input, saved);
  if (statement::StatementToJson(*again.statement) != saved) {
    Fail("a second save gives other bytes", input, saved);
  }

  const statement::Totals totals = statement::ComputeTotals(s);
  if (totals.lines.size() != s.lines.size()) Fail("totals lost lines", input, {});
  for (const statement::LineTotal& line : totals.lines) {
    if (line.amount.has_value() == !line.fault.empty()) {
      Fail("a line has both or neither an amount and a fault", input, line.fault);
    }
    if (line.amount && line.amount->currency() != totals.currency) {
      Fail("a line's amount is not in the statement's currency", input, {});
    }
  }
  // A percent off is the one the line's edition gives on its day, and only where asked for.
  for (std::size_t i = 0; i < totals.lines.size(); ++i) {
    const statement::LineTotal& line = totals.lines[i];
    if (!line.eastPercent) continue;
    const statement::Line& asked = s.lines[i];
    if (line.edition == nullptr || !asked.east.value_or(s.east) ||
        line.edition->east.PercentOn(statement::EditionDayOf(s, asked)) != line.eastPercent) {
      Fail("a line took a reduction its edition does not give", input, line.fault);
    }
  }
  if (totals.advances.size() != s.advances.size()) Fail("totals lost advances", input, {});
  for (const statement::LineTotal& advance : totals.advances) {
    if (advance.amount.has_value() == !advance.fault.empty()) {
      Fail("an advance has both or neither an amount and a fault", input, advance.fault);
    }
    if (advance.amount && advance.amount->currency() != totals.currency) {
      Fail("an advance is not in the statement's currency", input, {});
    }
  }
  // The amount due is there exactly when the gross sum and every advance are.
  const bool due = totals.gross && totals.dueFault.empty();
  if (totals.due.has_value() != due) Fail("the amount due is not as the sums are", input, {});
  static_cast<void>(statement::StatementPlainText(s, totals, ','));
  static_cast<void>(statement::StatementCsv(s, totals, ','));
  static_cast<void>(statement::StatementTsv(s, totals));
  return 0;
}
