#include "ui/table/rate_list.h"

#include <QRegularExpression>
#include <algorithm>

std::variant<QList<RateColumn>, QString> ParseRateList(const QString& text, char separator) {
  static const QRegularExpression kGaps(QStringLiteral("[\\s;]+"));
  QList<RateColumn> columns;
  for (const QString& word : text.split(kGaps, Qt::SkipEmptyParts)) {
    const std::string bytes = word.toStdString();
    const std::optional<money::Rate> rate = money::ParseRate(bytes, separator);
    if (!rate) return QString::fromStdString(money::RateErrorMessage(bytes));
    if (*rate == money::Rate{1, 1}) continue;
    const bool seen = std::any_of(columns.begin(), columns.end(),
                                  [&](const RateColumn& column) { return column.rate == *rate; });
    if (!seen) columns.append({word, *rate});
  }
  return columns;
}
