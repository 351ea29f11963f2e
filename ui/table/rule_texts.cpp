#include "ui/table/rule_texts.h"

#include "money/amount.h"
#include "money/euro.h"
#include "money/fee_at_rate.h"

namespace {

QString Name(const fees::NamedSchedule& schedule) {
  return QString::fromUtf8(fees::DisplayName(schedule));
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

QString LegalVersionText() { return QStringLiteral("Fassung: KostRÄndG 1994"); }

QString FullFeeRuleText(const fees::NamedSchedule& schedule) {
  return QStringLiteral(
             "Volle Gebühr nach der Gebührentabelle (%1), in ganzen DM. Jede Zeile "
             "gilt für Gegenstandswerte über dem Wert der Zeile davor bis zu ihrem "
             "eigenen Wert.")
      .arg(Name(schedule));
}

QString RateRuleText(const fees::NamedSchedule& schedule, char separator) {
  const money::RateRule& rule = schedule.rateRule;
  QString text = QStringLiteral("Gebühr zu einem Satz: Satz mal volle Gebühr, ");
  switch (rule.rounding) {
    case money::RateRounding::kUpToTenPfennig:
      text += QStringLiteral("Pfennigbeträge auf zehn Pfennig aufgerundet");
      break;
    case money::RateRounding::kHalfUpToPfennig:
      text += QStringLiteral("auf den Pfennig gerundet, ein halber Pfennig aufwärts");
      break;
  }
  if (rule.minimumPfennig > 0) {
    text += QStringLiteral(", mindestens %1 DM")
                .arg(QString::fromStdString(money::FormatMinor(rule.minimumPfennig, separator)));
  }
  if (&rule == &money::kBragoRateRule) text += QStringLiteral(" (§ 11 Abs. 2 BRAGO)");
  return text + QLatin1Char('.');
}

QString UnconfirmedMinimumText(const fees::NamedSchedule& schedule) {
  if (&schedule.rateRule != &money::kUnconfirmedRateRule) return {};
  return QStringLiteral(
             "Keine Mindestgebühr angesetzt: Der Wortlaut der Mindestgebühr nach %1 in DM "
             "(1994 bis 2001) ließ sich aus keiner veröffentlichten Quelle bestätigen.")
      .arg(Name(schedule));
}

QString EuroRuleText(char separator) {
  return QStringLiteral(
             "Euro: DM-Betrag geteilt durch %1 (1 EUR = %1 DM, Verordnung (EG) Nr. 2866/98), "
             "ungerundeter Kurs, Ergebnis auf den Cent gerundet, ein halber Cent aufwärts "
             "(Verordnung (EG) Nr. 1103/97).")
      .arg(DmPerEuro(separator));
}

QStringList RuleTexts(const fees::NamedSchedule& schedule, bool euro, char separator) {
  QStringList texts{FullFeeRuleText(schedule), RateRuleText(schedule, separator)};
  if (const QString note = UnconfirmedMinimumText(schedule); !note.isEmpty()) texts.append(note);
  if (euro) texts.append(EuroRuleText(separator));
  return texts;
}
