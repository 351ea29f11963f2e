#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "ui/common/text_table.h"

class QTextDocument;
class QWidget;

// A printable sheet: a title, lines under it (what the table is, which version of the law),
// the table, whose header row repeats on every page, and notes below it (how it was computed).
struct PrintSheet {
  QString title;
  QStringList preamble;
  TextTable table;
  QStringList notes;
};

// The sheet as a document for printing and PDF, in an A4-ready layout with page numbers added
// when it is printed.
std::unique_ptr<QTextDocument> SheetDocument(const PrintSheet& sheet);

// Writes the document as an A4 PDF file, whole or not at all (see SaveFile), with `title` as the
// PDF's title. False, with the German message in `error`, when it could not be written.
bool WritePdf(const QTextDocument& document, const QString& path, const QString& title,
              QString* error = nullptr);

// Shows Qt's print preview of the document (in German where the program installed Qt's German
// texts), from which the user prints it or prints it to a PDF file; returns once the preview is
// closed.
void ShowPrintPreview(const QTextDocument& document, QWidget* parent);
