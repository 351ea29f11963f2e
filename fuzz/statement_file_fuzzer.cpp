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

// The offset of the first character in `text` that would steer a terminal or turn the text
// around (C0 but the line break and, where `tab`, the tab; DEL; C1; the bidi controls; the line
// and paragraph separators), or npos.
std::size_t FirstSteering(std::string_view text, bool tab) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = [&](std::size_t k) {
      return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    if ((c < 0x20 && c != '\n' && !(tab && c == '\t')) || c == 0x7F ||
        (c == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) || (c == 0xD8 && next(1) == 0x9C) ||
        (c == 0xE2 && next(1) == 0x80 &&
         (next(2) == 0x8E || next(2) == 0x8F || (next(2) >= 0xA8 && next(2) <= 0xAE))) ||
        (c == 0xE2 && next(1) == 0x81 && next(2) >= 0xA6 && next(2) <= 0xA9)) {
      return i;
    }
  }
  return std::string_view::npos;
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
  // What a terminal prints: its texts' controls are escapes, and --tsv keeps a row per line.
  const std::string plain = statement::StatementPlainText(s, totals, ',');
  if (const std::size_t at = FirstSteering(plain, false); at != std::string::npos) {
    Fail("the plain text holds a control", input, plain.substr(at > 20 ? at - 20 : 0, 40));
  }
  static_cast<void>(statement::StatementCsv(s, totals, ','));
  const std::string tsv = statement::StatementTsv(s, totals);
  if (const std::size_t at = FirstSteering(tsv, true); at != std::string::npos) {
    Fail("the TSV holds a control", input, tsv.substr(at > 20 ? at - 20 : 0, 40));
  }
  std::size_t rows = 0;
  for (const char c : tsv) rows += c == '\n';
  if (rows != s.lines.size() + 4) Fail("a TSV field spans lines", input, tsv);
  return 0;
}
