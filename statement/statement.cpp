#include "statement/statement.h"

#include <utility>

#include "fees/schedule_catalog.h"

namespace statement {
namespace {

constexpr const char* kPostLumpSumText =
    "Pauschale für Post- und Telekommunikationsdienstleistungen § 26 BRAGO";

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
  line.text = kPostLumpSumText;
  line.cap = cap;
  line.vat = VatByDefault(LineKind::kPostLumpSum, {});
  return line;
}

Statement WithSeparator(Statement statement, char separator) {
  const char from = statement.separator;
  if (from == separator) return statement;
  for (Line& line : statement.lines) {
    SwapSeparator(line.rate, from, separator);
    SwapSeparator(line.value, from, separator);
    SwapSeparator(line.amount, from, separator);
  }
  statement.separator = separator;
  return statement;
}

}  // namespace statement
