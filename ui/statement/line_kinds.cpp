#include "ui/statement/line_kinds.h"

#include <string>

#include "fees/schedule_catalog.h"

namespace {

using statement::LineKind;
using statement::LumpSumCap;

constexpr int kScheduleCount = static_cast<int>(std::size(fees::kNamedSchedules));
constexpr int kAmountIndex = kScheduleCount;
constexpr int kLumpSumIndex = kScheduleCount + 1;
constexpr int kCriminalLumpSumIndex = kScheduleCount + 2;

}  // namespace

QStringList LineKindCaptions() {
  QStringList captions;
  for (const fees::NamedSchedule& named : fees::kNamedSchedules) {
    const std::string_view name = fees::DisplayName(named);
    captions.append(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
  captions.append(QStringLiteral("Betrag"));
  captions.append(QStringLiteral("Postpauschale"));
  captions.append(QStringLiteral("Postpauschale Strafsache"));
  return captions;
}

int LineKindIndex(const statement::Line& line) {
  switch (line.kind) {
    case LineKind::kFee:
      for (int i = 0; i < kScheduleCount; ++i) {
        if (fees::kNamedSchedules[i].name == line.schedule) return i;
      }
      return 0;
    case LineKind::kAmount:
      return kAmountIndex;
    case LineKind::kPostLumpSum:
      return line.cap == LumpSumCap::kCriminal ? kCriminalLumpSumIndex : kLumpSumIndex;
  }
  return kAmountIndex;
}

statement::Line WithLineKind(statement::Line line, int index) {
  if (index < 0 || index > kCriminalLumpSumIndex || index == LineKindIndex(line)) return line;
  statement::Line changed;
  changed.text = std::move(line.text);
  // The provision stays as typed; a catalogue's fee belongs to its schedule only.
  changed.norm = std::move(line.norm);
  if (index < kScheduleCount) {
    changed.kind = LineKind::kFee;
    changed.schedule = std::string(fees::kNamedSchedules[index].name);
    // A fee stays the same fee under another schedule: rate and value are kept.
    changed.rate = std::move(line.rate);
    changed.value = std::move(line.value);
  } else if (index == kAmountIndex) {
    changed.kind = LineKind::kAmount;
    changed.amount = std::move(line.amount);
  } else {
    changed.kind = LineKind::kPostLumpSum;
    changed.cap = index == kCriminalLumpSumIndex ? LumpSumCap::kCriminal : LumpSumCap::kGeneral;
  }
  changed.vat = statement::VatByDefault(changed.kind, changed.schedule);
  return changed;
}
