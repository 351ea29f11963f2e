#include "ui/statement/line_kinds.h"

#include <string>

#include "fees/laws.h"
#include "statement/bill.h"

namespace {

using statement::LineKind;
using statement::LumpSumCap;

// Every law first, in the windows' order, then the kinds that are no fee.
constexpr int kLawCount = static_cast<int>(std::size(fees::kWindowOrder));
constexpr int kAmountIndex = kLawCount;
constexpr int kLumpSumIndex = kLawCount + 1;
constexpr int kCriminalLumpSumIndex = kLawCount + 2;
constexpr int kInterestIndex = kLawCount + 3;

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QStringList LineKindCaptions() {
  QStringList captions;
  for (const fees::Law law : fees::kWindowOrder) {
    captions.append(FromView(fees::DisplayName(fees::InfoOf(law))));
  }
  for (const statement::Line& line :
       {statement::AmountLine({}, {}), statement::PostLumpSumLine(LumpSumCap::kGeneral),
        statement::PostLumpSumLine(LumpSumCap::kCriminal), statement::InterestLine({}, {}, {})}) {
    captions.append(FromView(statement::KindCaption(line)));
  }
  return captions;
}

int LineKindIndex(const statement::Line& line) {
  switch (line.kind) {
    case LineKind::kFee:
      for (int i = 0; i < kLawCount; ++i) {
        if (fees::kWindowOrder[static_cast<std::size_t>(i)] == line.law) return i;
      }
      return 0;
    case LineKind::kAmount:
      return kAmountIndex;
    case LineKind::kPostLumpSum:
      return line.cap == LumpSumCap::kCriminal ? kCriminalLumpSumIndex : kLumpSumIndex;
    case LineKind::kInterest:
      return kInterestIndex;
  }
  return kAmountIndex;
}

statement::Line WithLineKind(statement::Line line, int index) {
  if (index < 0 || index > kInterestIndex || index == LineKindIndex(line)) return line;
  statement::Line changed;
  changed.text = std::move(line.text);
  // The provision stays as typed; a catalogue's fee belongs to its law only.
  changed.norm = std::move(line.norm);
  if (index < kLawCount) {
    changed.kind = LineKind::kFee;
    changed.law = fees::kWindowOrder[static_cast<std::size_t>(index)];
    // A fee stays the same fee under another law: rate, value and the line's own edition day
    // and eastern choice are kept. A rate still at the old law's start was no choice of the
    // user's, so it starts anew with the new law's.
    const bool started =
        line.kind == LineKind::kFee && line.rate == fees::NewFeeRate(fees::InfoOf(line.law));
    changed.rate =
        started ? std::string(fees::NewFeeRate(fees::InfoOf(changed.law))) : std::move(line.rate);
    changed.value = std::move(line.value);
    changed.editionDay = line.editionDay;
    changed.east = line.east;
  } else if (index == kAmountIndex) {
    changed.kind = LineKind::kAmount;
    changed.amount = std::move(line.amount);
  } else if (index == kInterestIndex) {
    // An amount becomes the principal; the days and the kind are then given in the dialog.
    changed.kind = LineKind::kInterest;
    changed.amount = std::move(line.amount);
  } else {
    changed.kind = LineKind::kPostLumpSum;
    changed.cap = index == kCriminalLumpSumIndex ? LumpSumCap::kCriminal : LumpSumCap::kGeneral;
  }
  changed.vat = statement::VatByDefault(changed.kind, changed.law);
  return changed;
}
