#include "ui/statement/line_kinds.h"

#include <array>
#include <string>

#include "fees/edition_catalog.h"
#include "fees/schedule_catalog.h"

namespace {

using statement::LineKind;
using statement::LumpSumCap;

constexpr int kNamedCount = static_cast<int>(std::size(fees::kNamedSchedules));

// The laws the main window has no button for, in the catalog's order.
constexpr auto kOtherLaws = [] {
  std::array<const fees::LawInfo*, std::size(fees::kLaws) - std::size(fees::kNamedSchedules)>
      laws{};
  std::size_t next = 0;
  for (const fees::LawInfo& law : fees::kLaws) {
    if (law.named == nullptr) laws[next++] = &law;
  }
  return laws;
}();

// The main window's three schedules first, in its order, so a line's kind moves from KostO to
// BRAGO by one key as offices are used to; the other laws after them.
constexpr int kScheduleCount = kNamedCount + static_cast<int>(kOtherLaws.size());
constexpr int kAmountIndex = kScheduleCount;
constexpr int kLumpSumIndex = kScheduleCount + 1;
constexpr int kCriminalLumpSumIndex = kScheduleCount + 2;

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view ScheduleName(int index) {
  return index < kNamedCount ? fees::kNamedSchedules[index].name
                             : kOtherLaws[static_cast<std::size_t>(index - kNamedCount)]->name;
}

}  // namespace

QStringList LineKindCaptions() {
  QStringList captions;
  for (const fees::NamedSchedule& named : fees::kNamedSchedules) {
    captions.append(FromView(fees::DisplayName(named)));
  }
  for (const fees::LawInfo* law : kOtherLaws) captions.append(FromView(fees::DisplayName(*law)));
  captions.append(QStringLiteral("Betrag"));
  captions.append(QStringLiteral("Postpauschale"));
  captions.append(QStringLiteral("Postpauschale Strafsache"));
  return captions;
}

int LineKindIndex(const statement::Line& line) {
  switch (line.kind) {
    case LineKind::kFee:
      for (int i = 0; i < kScheduleCount; ++i) {
        if (ScheduleName(i) == line.schedule) return i;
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
    changed.schedule = std::string(ScheduleName(index));
    // A fee stays the same fee under another schedule: rate, value and the line's own edition
    // day and eastern choice are kept.
    changed.rate = std::move(line.rate);
    changed.value = std::move(line.value);
    changed.editionDay = line.editionDay;
    changed.east = line.east;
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
