#include "statement/statement.h"

#include <utility>

#include "convert/text_to_float.h"
#include "fees/edition_catalog.h"
#include "money/rate.h"

namespace statement {
namespace {

bool IsNumber(const std::string& text, char separator) {
  return convert::ParseAmount(text, separator).has_value();
}

bool IsRate(const std::string& text, char separator) {
  return money::ParseRate(text, separator).has_value();
}

// A number written with `to` in place of `from`; a text that is no number stays as typed.
void ConvertNumber(std::string& text, char from, char to,
                   bool (*isNumber)(const std::string&, char)) {
  if (!isNumber(text, from)) return;
  // A number holds no other separator, so the one it has can simply be replaced.
  for (char& c : text) {
    if (c == from) c = to;
  }
}

// Whether a text that is no number under `from` would read as one under `to`.
bool TurnsIntoNumber(const std::string& text, char from, char to,
                     bool (*isNumber)(const std::string&, char)) {
  return !isNumber(text, from) && isNumber(text, to);
}

}  // namespace

bool VatByDefault(LineKind kind, fees::Law law) noexcept {
  return kind != LineKind::kFee || fees::VatByDefault(fees::InfoOf(law));
}

money::Currency StatementCurrency(const Statement& statement) noexcept {
  return kLastDmDay < statement.date ? money::Currency::kEur : money::Currency::kDm;
}

money::Date StatementEditionDay(const Statement& statement) noexcept {
  return statement.editionDay.value_or(statement.date);
}

money::Date EditionDayOf(const Statement& statement, const Line& line) noexcept {
  return line.editionDay.value_or(StatementEditionDay(statement));
}

Line FeeLine(fees::Law law, std::string rate, std::string value, std::string text) {
  Line line;
  line.kind = LineKind::kFee;
  line.text = std::move(text);
  line.law = law;
  line.rate = std::move(rate);
  line.value = std::move(value);
  line.vat = VatByDefault(LineKind::kFee, law);
  return line;
}

Line AmountLine(std::string text, std::string amount) {
  Line line;
  line.kind = LineKind::kAmount;
  line.text = std::move(text);
  line.amount = std::move(amount);
  line.vat = VatByDefault(LineKind::kAmount, line.law);
  return line;
}

Line PostLumpSumLine(LumpSumCap cap) {
  Line line;
  line.kind = LineKind::kPostLumpSum;
  line.text = std::string(kPostLumpSumText);
  line.cap = cap;
  line.vat = VatByDefault(LineKind::kPostLumpSum, line.law);
  return line;
}

std::string ShownText(const Line& line) {
  if (line.kind == LineKind::kPostLumpSum && line.text.empty()) {
    return std::string(kPostLumpSumText);
  }
  return line.text;
}

std::string ShownNorm(const Line& line) {
  if (line.kind == LineKind::kPostLumpSum && line.norm.empty()) return "§ 26 BRAGO";
  return line.norm;
}

Statement WithSeparator(Statement statement, char separator) {
  const char from = statement.separator;
  if (from == separator) return statement;
  for (Line& line : statement.lines) {
    ConvertNumber(line.rate, from, separator, IsRate);
    ConvertNumber(line.value, from, separator, IsNumber);
    ConvertNumber(line.amount, from, separator, IsNumber);
  }
  for (Advance& advance : statement.advances) {
    ConvertNumber(advance.amount, from, separator, IsNumber);
  }
  ConvertNumber(statement.matterValue, from, separator, IsNumber);
  statement.separator = separator;
  return statement;
}

std::vector<std::size_t> LinesReadOtherwise(const Statement& statement, char separator) {
  std::vector<std::size_t> lines;
  const char from = statement.separator;
  if (from == separator) return lines;
  for (std::size_t i = 0; i < statement.lines.size(); ++i) {
    const Line& line = statement.lines[i];
    const bool changes = line.kind == LineKind::kFee
                             ? TurnsIntoNumber(line.rate, from, separator, IsRate) ||
                                   TurnsIntoNumber(line.value, from, separator, IsNumber)
                             : line.kind == LineKind::kAmount &&
                                   TurnsIntoNumber(line.amount, from, separator, IsNumber);
    if (changes) lines.push_back(i);
  }
  return lines;
}

}  // namespace statement
