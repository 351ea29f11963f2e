#include "ui/common/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QString OneLine(QString cell) {
  for (QChar breaker : {QChar(u'\t'), QChar(u'\n'), QChar(u'\r'), QChar(QChar::LineSeparator),
                        QChar(QChar::ParagraphSeparator)}) {
    cell.replace(breaker, QLatin1Char(' '));
  }
  return cell;
}

QString HtmlAlign(Qt::Alignment alignment) {
  if (alignment & Qt::AlignRight) return QStringLiteral(" align=\"right\"");
  if (alignment & Qt::AlignHCenter) return QStringLiteral(" align=\"center\"");
  return {};
}

}  // namespace

QString TabSeparatedText(const TextTable& table) {
  QString text;
  const auto appendLine = [&](const QStringList& cells) {
    for (qsizetype i = 0; i < cells.size(); ++i) {
      if (i > 0) text += QLatin1Char('\t');
      text += OneLine(cells[i]);
    }
    text += QLatin1Char('\n');
  };
  if (!table.headers.isEmpty()) appendLine(table.headers);
  for (const QStringList& row : table.rows) appendLine(row);
  return text;
}

QString HtmlTable(const TextTable& table) {
  QString html = QStringLiteral("<table>");
  if (!table.headers.isEmpty()) {
    html += QStringLiteral("<thead><tr>");
    for (qsizetype i = 0; i < table.headers.size(); ++i) {
      html += QStringLiteral("<th%1>%2</th>")
                  .arg(HtmlAlign(table.AlignmentOf(i)), table.headers[i].toHtmlEscaped());
    }
    html += QStringLiteral("</tr></thead>");
  }
  html += QStringLiteral("<tbody>");
  for (const QStringList& row : table.rows) {
    html += QStringLiteral("<tr>");
    for (qsizetype i = 0; i < row.size(); ++i) {
      html += QStringLiteral("<td%1>%2</td>")
                  .arg(HtmlAlign(table.AlignmentOf(i)), row[i].toHtmlEscaped());
    }
    html += QStringLiteral("</tr>");
  }
  html += QStringLiteral("</tbody></table>");
  return html;
}

QMimeData* TableMimeData(const TextTable& table) {
  auto* data = new QMimeData;
  data->setText(TabSeparatedText(table));
  data->setHtml(HtmlTable(table));
  return data;
}

void CopyToClipboard(const TextTable& table) {
  QGuiApplication::clipboard()->setMimeData(TableMimeData(table));
}
