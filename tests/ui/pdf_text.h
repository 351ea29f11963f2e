#pragma once

#include <QFile>
#include <QImage>
#include <QList>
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

// A word of a PDF as pdftotext -bbox places it: its page (from 1) and its box in millimetres from
// the page's top left corner.
struct PdfWord {
  int page = 0;
  QString text;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double Height() const { return bottom - top; }
};

// The words of every page of a PDF file; empty when the tool fails.
inline QList<PdfWord> PdfWords(const QString& path) {
  QProcess tool;
  tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                           QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
      tool.exitCode() != 0) {
    return {};
  }
  const QString html = QString::fromUtf8(tool.readAllStandardOutput());
  const QRegularExpression tag(QStringLiteral(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  constexpr double kMmPerPoint = 25.4 / 72;
  QList<PdfWord> words;
  int page = 0;
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    if (match.captured(5).isNull() && match.captured(1).isEmpty()) {
      ++page;
      continue;
    }
    QString text = match.captured(5);
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    words.append({page, text, match.captured(1).toDouble() * kMmPerPoint,
                  match.captured(2).toDouble() * kMmPerPoint,
                  match.captured(3).toDouble() * kMmPerPoint,
                  match.captured(4).toDouble() * kMmPerPoint});
  }
  return words;
}

// The first word `text` on `page` whose left edge lies in [fromLeft, toLeft) mm; null when none.
inline const PdfWord* FindWord(const QList<PdfWord>& words, int page, const QString& text,
                               double fromLeft = 0, double toLeft = 1000) {
  for (const PdfWord& word : words) {
    if (word.page == page && word.text == text && word.left >= fromLeft && word.left < toLeft)
      return &word;
  }
  return nullptr;
}
