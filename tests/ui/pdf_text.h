#pragma once

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The text of a PDF file as pdftotext extracts it, page by page, in reading order; empty when
// the tool fails.
inline QString PdfText(const QString& path) {
  QProcess tool;
  tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                           QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
      tool.exitCode() != 0) {
    return {};
  }
  return QString::fromUtf8(tool.readAllStandardOutput());
}

// The first page of a PDF file as poppler draws it, in grey, at `dpi`; null when the tool fails.
inline QImage PdfFirstPage(const QString& path, int dpi) {
  QProcess tool;
  tool.start(QStringLiteral("pdftoppm"),
             {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
              QStringLiteral("-singlefile"), path, path + QStringLiteral(".page")});
  if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
      tool.exitCode() != 0) {
    return {};
  }
  return QImage(path + QStringLiteral(".page.pgm"));
}

// The pages of PdfText, split where pdftotext puts a form feed.
inline QStringList PdfPages(const QString& path) {
  return PdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

// Whether `item` stands whole on one line of a layout text: with a space, a line's end or
// nothing on either side, so that "120" over "00" or "Gegenstandswe" over "rt" does not count.
inline bool HasWhole(const QString& text, const QString& item) {
  const QRegularExpression whole(
      QStringLiteral("(^|[ \\t])%1([ \\t]|$)").arg(QRegularExpression::escape(item)),
      QRegularExpression::MultilineOption);
  return text.contains(whole);
}

// Whether the cells stand in this order on one line of a layout text, each whole, with only
// spaces between them.
inline bool HasRow(const QString& text, const QStringList& cells) {
  QStringList parts;
  for (const QString& cell : cells) {
    if (!cell.isEmpty()) parts.append(QRegularExpression::escape(cell));
  }
  const QRegularExpression row(
      QStringLiteral("(^|[ \\t])%1([ \\t]|$)").arg(parts.join(QStringLiteral("[ \\t]+"))),
      QRegularExpression::MultilineOption);
  return text.contains(row);
}
