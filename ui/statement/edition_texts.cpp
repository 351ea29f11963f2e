#include "ui/statement/edition_texts.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fees/edition_catalog.h"
#include "money/date.h"

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString DateText(money::Date day) { return FromUtf8(money::FormatGermanDate(day)); }

// The laws whose reduction the statement's choice touches: those of its fee lines, in order,
// each once; every law while it has no fee line yet.
std::vector<fees::Law> LawsOf(const statement::Statement& statement) {
  std::vector<fees::Law> laws;
  for (const statement::Line& line : statement.lines) {
    if (line.kind != statement::LineKind::kFee) continue;
    if (std::find(laws.begin(), laws.end(), line.law) == laws.end()) laws.push_back(line.law);
  }
  if (laws.empty()) {
    for (const fees::LawInfo& info : fees::kLaws) laws.push_back(info.law);
  }
  return laws;
}

// The part of a reduction's provision that says whom it attaches to: what follows the
// provision's number ("Nr. 26 a; Satz 1: Kanzlei …").
QString Whom(const fees::EastReduction& east) {
  const std::string_view source = east.source;
  const std::size_t split = source.find("; ");
  return FromUtf8(split == std::string_view::npos ? source : source.substr(split + 2));
}

QString LawName(fees::Law law) { return FromUtf8(fees::DisplayName(fees::InfoOf(law))); }

}  // namespace

EastOffer EastOfferOf(const statement::Statement& statement) {
  const money::Date day = statement::StatementEditionDay(statement);
  EastOffer offer;
  QStringList whom;
  QStringList why;
  for (const fees::Law law : LawsOf(statement)) {
    const fees::Edition* edition = fees::EditionOn(law, day);
    if (edition == nullptr) {
      why.append(FromUtf8(fees::NoEditionMessage(fees::kEditions, law, day)));
      continue;
    }
    if (const std::optional<int> percent = edition->east.PercentOn(day)) {
      whom.append(
          QStringLiteral("%1 %2 %: %3").arg(LawName(law)).arg(*percent).arg(Whom(edition->east)));
    } else {
      why.append(LawName(law) + QStringLiteral(": ") + FromUtf8(edition->east.WhyNoneOn(day)));
    }
  }
  offer.offered = !whom.isEmpty();
  offer.note = offer.offered ? QStringLiteral("Gilt, wenn zutrifft: ") +
                                   whom.join(QStringLiteral("; ")) + QLatin1Char('.')
                             : QStringLiteral("Keine Ermäßigung am %1: ").arg(DateText(day)) +
                                   why.join(QStringLiteral("; ")) + QLatin1Char('.');
  return offer;
}

QString LineEditionText(const statement::Line& line, const statement::LineTotal& total) {
  if (total.edition == nullptr) return {};
  // Short, so that the column stays narrow: the line's own day and choice in parentheses.
  QStringList own;
  if (line.editionDay) own.append(DateText(*line.editionDay));
  // The percent the core took, whichever choice asked for it; a line's own "no" shows as such.
  if (total.eastPercent) {
    own.append(QStringLiteral("Ost %1 %").arg(*total.eastPercent));
  } else if (line.east) {
    own.append(*line.east ? QStringLiteral("Ost") : QStringLiteral("nicht Ost"));
  }
  const QString name = FromUtf8(total.edition->name);
  return own.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, own.join(QStringLiteral(", ")));
}

QStringList EastNotes(const statement::Totals& totals) {
  QStringList notes;
  for (const std::string& note : totals.eastNotes) notes.append(FromUtf8(note) + u'.');
  return notes;
}
