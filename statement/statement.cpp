#include "statement/statement.h"

#include <utility>

#include "fees/schedule_catalog.h"

namespace statement {
namespace {

void SwapSeparator(std::string& text, char from, char to) {
  for (char& c : text) {
    if (c == from) {
      c = to;
    } else if (c == to) {
      c = from;
    }
  }
}

}  // namespace

bool VatByDefault(LineKind kind, std::string_view schedule) noexcept {
  if (kind != LineKind::kFee) return true;
  const fees::NamedSchedule* named = fees::ScheduleByName(schedule);
  return named == nullptr || named->vatByDefault;
}

Line FeeLine(std::string_view schedule, std::string rate, std::string value, std::string text) {
  Line line;
  line.kind = LineKind::kFee;
  line.text = std::move(text);
  line.schedule = schedule;
  line.rate = std::move(rate);
  line.value = std::move(value);
  line.vat = VatByDefault(LineKind::kFee, schedule);
  return line;
}

Line AmountLine(std::string text, std::string amount) {
  Line line;
  line.kind = LineKind::kAmount;
  line.text = std::move(text);
  line.amount = std::move(amount);
  line.vat = VatByDefault(LineKind::kAmount, {});
  return line;
}

Line PostLumpSumLine(LumpSumCap cap) {
  Line line;
  line.kind = LineKind::kPostLumpSum;
  line.text = std::string(kPostLumpSumText);
  line.cap = cap;
  line.vat = VatByDefault(LineKind::kPostLumpSum, {});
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

bool UsesVersion2Fields(const Statement& statement) {
  for (const Line& line : statement.lines) {
    if (!line.norm.empty() || !line.catalog.empty()) return true;
  }
  return !statement.client.empty() || !statement.clientAddress.empty() ||
         !statement.fileNumber.empty() || statement.serviceFrom || statement.serviceUntil ||
         !statement.advances.empty() || !statement.euroLine || !statement.matterValue.empty();
}

Statement WithSeparator(Statement statement, char separator) {
  const char from = statement.separator;
  if (from == separator) return statement;
  for (Line& line : statement.lines) {
    SwapSeparator(line.rate, from, separator);
    SwapSeparator(line.value, from, separator);
    SwapSeparator(line.amount, from, separator);
  }
  for (Advance& advance : statement.advances) SwapSeparator(advance.amount, from, separator);
  SwapSeparator(statement.matterValue, from, separator);
  statement.separator = separator;
  return statement;
}

}  // namespace statement
