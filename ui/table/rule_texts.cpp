#include "ui/table/rule_texts.h"

#include <string>

#include "convert/grouped_number.h"
#include "fees/edition_catalog.h"
#include "money/amount.h"
#include "money/euro.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

// A rule's own sentence, begun with a capital and ended with a full stop.
QString Sentence(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
  return text;
}

// The conversion rate as a decimal: its denominator is a power of ten.
QString DmPerEuro(char separator) {
  QString fraction = QString::number(money::kDmPerEuroNumerator % money::kDmPerEuroDenominator);
  const qsizetype digits = QString::number(money::kDmPerEuroDenominator).size() - 1;
  fraction = fraction.rightJustified(digits, QLatin1Char('0'));
  while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  const QString whole = QString::number(money::kDmPerEuroNumerator / money::kDmPerEuroDenominator);
  return fraction.isEmpty() ? whole : whole + QLatin1Char(separator) + fraction;
}

}  // namespace

QString LegalVersionText() {
  return QStringLiteral("Fassung: ") + Text(fees::MainWindowEdition(fees::kMainWindowLaws[0]).act);
}

QString LegalVersionText(const fees::Edition& edition) {
  return QStringLiteral("Fassung: %1 (%2, %3)")
      .arg(Text(edition.act), Text(edition.name), Text(fees::DescribeDays(edition)));
}

QString FullFeeRuleText(const fees::Edition& edition) {
  const QString unit = edition.currency == money::Currency::kDm
                           ? QStringLiteral("in ganzen DM")
                           : QStringLiteral("in Euro und Cent");
  return QStringLiteral(
             "Volle Gebühr nach der Gebührentabelle (%1), %2. Jede Zeile gilt für "
             "Gegenstandswerte über dem Wert der Zeile davor bis zu ihrem eigenen Wert. "
             "Quelle: %3.")
      .arg(Text(edition.name), unit, Text(edition.citation));
}

QString EuroRuleText(char separator) {
  return QStringLiteral(
             "Euro: DM-Betrag geteilt durch %1 (1 EUR = %1 DM, Verordnung (EG) Nr. 2866/98), "
             "ungerundeter Kurs, Ergebnis auf den Cent gerundet, ein halber Cent aufwärts "
             "(Verordnung (EG) Nr. 1103/97).")
      .arg(DmPerEuro(separator));
}

QString EastRuleText(const fees::Edition& edition, int percent) {
  return QStringLiteral(
             "Angewandt: Ermäßigung für die neuen Länder um %1 % der vollen Gebühr, vor dem Satz "
             "(%2).")
      .arg(QString::number(percent), Text(edition.east.source));
}

QString PrintedRowsRuleText(const fees::Edition& edition, char separator) {
  const fees::PrintedRows& printed = *edition.printed;
  const fees::Edition& beside = *fees::TableBeside(edition);
  const auto euros = [&](std::int64_t whole) {
    return Text(convert::GroupThousands(std::to_string(whole), separator)) + QStringLiteral(" EUR");
  };
  const auto fee = [&](std::int64_t minor) {
    return Text(money::FormatGroupedMinor(minor, separator)) + QStringLiteral(" EUR");
  };
  return QStringLiteral(
             "Spalten „%1“: bis %2 die volle Gebühr der Tabelle (wie „%3“, %4), darüber die "
             "Beträge dieser Fassung bis zu ihrem Wert, über %5 %6. Eine Gebühr zu einem Satz "
             "ist der Satz des Betrags. Vor dem %7 keine Tabelle: %8.")
      .arg(Text(printed.caption), euros(printed.above), Text(printed.besideCaption),
           Text(beside.name), euros(printed.rows.back().upto), fee(printed.beyond),
           Text(money::FormatGermanDate(
               fees::EditionsOf(fees::kEditions, edition.law).front()->first)),
           Text(fees::InfoOf(edition.law).before));
}

QStringList RuleTexts(const fees::Edition& edition, int eastPercent, bool euro, char separator) {
  QStringList texts{FullFeeRuleText(edition),
                    Sentence(Text(edition.rounding.Describe(edition.currency))),
                    Sentence(Text(edition.minimum.Describe(edition.currency)))};
  if (edition.HasPrintedRows()) texts.insert(1, PrintedRowsRuleText(edition, separator));
  if (edition.east.last) texts.append(Sentence(Text(edition.east.Describe())));
  if (eastPercent != 0) texts.append(EastRuleText(edition, eastPercent));
  if (!edition.notConfirmed.empty()) {
    texts.append(Sentence(QStringLiteral("Nicht belegt: ") + Text(edition.notConfirmed)));
  }
  if (euro) texts.append(EuroRuleText(separator));
  return texts;
}
