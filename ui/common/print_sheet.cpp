#include "ui/common/print_sheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

#include "ui/common/save_file.h"

namespace {

const QPageLayout kA4Layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                            QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);

QFont SheetFont(qreal pointSize, bool bold = false) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

void InsertParagraphs(QTextCursor& cursor, const QStringList& lines, const QFont& font,
                      qreal spaceBefore) {
  QTextCharFormat chars;
  chars.setFont(font);
  QTextBlockFormat block;
  for (const QString& line : lines) {
    block.setTopMargin(spaceBefore);
    cursor.insertBlock(block, chars);
    cursor.insertText(line, chars);
  }
}

// Shares of the page width in proportion to what each column needs unbroken: its widest cell
// or the widest word of its header, so that a header breaks between words, not inside one.
QList<QTextLength> ColumnWidths(const TextTable& table, int columns, const QFont& headerFont,
                                const QFont& cellFont) {
  const QFontMetricsF header(headerFont);
  const QFontMetricsF cell(cellFont);
  QList<qreal> needs(columns, 1.0);
  for (int column = 0; column < std::min<qsizetype>(columns, table.headers.size()); ++column) {
    for (const QString& word : table.headers[column].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      needs[column] = std::max(needs[column], header.horizontalAdvance(word));
    }
  }
  for (const QStringList& row : table.rows) {
    for (int column = 0; column < std::min<qsizetype>(columns, row.size()); ++column) {
      needs[column] = std::max(needs[column], cell.horizontalAdvance(row[column]));
    }
  }
  qreal total = 0;
  for (const qreal need : needs) total += need;
  QList<QTextLength> widths;
  widths.reserve(columns);
  for (const qreal need : needs) {
    widths.append(QTextLength(QTextLength::PercentageLength, 100.0 * need / total));
  }
  return widths;
}

void InsertTable(QTextCursor& cursor, const TextTable& table) {
  const int columns = static_cast<int>(
      std::max(table.headers.size(), table.rows.isEmpty() ? 0 : table.rows.front().size()));
  if (columns == 0) return;
  const bool hasHeader = !table.headers.isEmpty();
  const int rows = static_cast<int>(table.rows.size()) + (hasHeader ? 1 : 0);

  QTextTableFormat format;
  format.setHeaderRowCount(hasHeader ? 1 : 0);
  format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  format.setBorder(1);
  format.setBorderCollapse(true);
  format.setCellPadding(3);
  format.setCellSpacing(0);
  format.setTopMargin(8);
  format.setBottomMargin(8);
  QTextCharFormat headerChars;
  headerChars.setFont(SheetFont(9, true));
  QTextCharFormat cellChars;
  cellChars.setFont(SheetFont(9));
  format.setColumnWidthConstraints(
      ColumnWidths(table, columns, headerChars.font(), cellChars.font()));

  QTextTable* textTable = cursor.insertTable(rows, columns, format);
  // Filled cell by cell in reading order: moving to the next cell is cheap, looking a cell up
  // by row and column is not.
  QTextCursor cell = textTable->cellAt(0, 0).firstCursorPosition();
  const auto fill = [&](const QStringList& texts, const QTextCharFormat& chars) {
    for (int column = 0; column < columns; ++column) {
      QTextBlockFormat block = cell.blockFormat();
      block.setAlignment(table.AlignmentOf(column) | Qt::AlignVCenter);
      cell.setBlockFormat(block);
      cell.insertText(column < texts.size() ? texts[column] : QString(), chars);
      cell.movePosition(QTextCursor::NextCell);
    }
  };
  if (hasHeader) fill(table.headers, headerChars);
  for (const QStringList& row : table.rows) fill(row, cellChars);
  cursor.movePosition(QTextCursor::End);
}

void PrintOn(const QTextDocument& document, QPagedPaintDevice& device) {
  // The copy takes the device's page size, so the sheet is paginated for that paper and
  // QTextDocument::print numbers its pages.
  std::unique_ptr<QTextDocument> copy(document.clone());
  copy->print(&device);
}

}  // namespace

std::unique_ptr<QTextDocument> SheetDocument(const PrintSheet& sheet) {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(SheetFont(10));
  document->setMetaInformation(QTextDocument::DocumentTitle, sheet.title);
  QTextCursor cursor(document.get());

  QTextCharFormat titleChars;
  titleChars.setFont(SheetFont(14, true));
  cursor.setCharFormat(titleChars);
  cursor.insertText(sheet.title, titleChars);
  InsertParagraphs(cursor, sheet.preamble, SheetFont(10), 2);
  InsertTable(cursor, sheet.table);
  InsertParagraphs(cursor, sheet.notes, SheetFont(9), 4);
  return document;
}

bool WritePdf(const QTextDocument& document, const QString& path, const QString& title,
              QString* error) {
  return SaveFile(
      path,
      [&](QIODevice& device) {
        QPdfWriter writer(&device);
        writer.setPageLayout(kA4Layout);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tarifex"));
        PrintOn(document, writer);
        return true;
      },
      error);
}

void ShowPrintPreview(const QTextDocument& document, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(kA4Layout);
  printer.setDocName(document.metaInformation(QTextDocument::DocumentTitle));
  QPrintPreviewDialog preview(&printer, parent);
  preview.setObjectName(QStringLiteral("PrintPreview"));
  preview.setWindowTitle(QStringLiteral("Druckvorschau"));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&](QPrinter* target) { PrintOn(document, *target); });
  preview.exec();
}
