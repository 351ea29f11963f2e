#include "ui/common/csv.h"

QChar CsvFieldSeparator(char decimalSeparator) {
  return decimalSeparator == ',' ? QLatin1Char(';') : QLatin1Char(',');
}

QString CsvField(const QString& text, QChar fieldSeparator) {
  const bool quote = text.contains(fieldSeparator) || text.contains(QLatin1Char('"')) ||
                     text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                     text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' '));
  if (!quote) return text;
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray CsvBytes(const TextTable& table, QChar fieldSeparator) {
  QString text;
  const auto appendLine = [&](const QStringList& cells) {
    for (qsizetype i = 0; i < cells.size(); ++i) {
      if (i > 0) text += fieldSeparator;
      text += CsvField(cells[i], fieldSeparator);
    }
    text += QStringLiteral("\r\n");
  };
  if (!table.headers.isEmpty()) appendLine(table.headers);
  for (const QStringList& row : table.rows) appendLine(row);
  return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}
