#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <optional>

class QFont;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QRectF;
class QWidget;

// What a column holds. A number (an amount, a value, a rate, a date) is never broken and stands
// to the right; text stands to the left and breaks between words only where `wrap` allows it.
enum class SheetColumnKind { kText, kNumber };

struct SheetColumn {
  QString header;  // may break between words, never inside one
  SheetColumnKind kind = SheetColumnKind::kText;
  // Text columns: the cells may wrap between words (descriptions). Every other column is as
  // wide as its widest cell.
  bool wrap = false;
  // Where the cells stand; none: right for numbers, left for text.
  Qt::Alignment alignment = {};

  Qt::Alignment Alignment() const;
};

// The table of a sheet. Its header row repeats at the top of every page the table reaches.
struct SheetTable {
  QList<SheetColumn> columns;
  QList<QStringList> rows;  // a row shorter than the columns leaves the rest empty
  // Lines in small type under a row, across the table and within its rules: the work behind
  // its amount. By the row's index; may be shorter than the rows.
  QList<QStringList> details;
};

// A line of the totals block: the label stands to the left of the amount column, the amount in
// it, as a bill has them.
struct SheetTotal {
  QString label;
  QString amount;
  bool strong = false;     // in bold (the bill's total, the amount due)
  bool ruleAbove = false;  // a line drawn above the amount (a subtotal's sum)
};

// A label–value line of the head, such as "Aktenzeichen: 12/96".
struct SheetField {
  QString label;
  QString value;
};

// The first page of a letter for a window envelope: the address field 20 mm from the left edge
// and, in form B, 45 mm from the top (form A: 27 mm), 85 × 45 mm; in it the sender's line in
// small type just above the address zone, which begins 17,7 mm below the field's top. The
// letterhead stands above the field (form B) or, with little room above, right of it at the
// information block's place (form A); the information block (file number, date and the like)
// stands 125 mm from the left edge, from 50 mm (form B) or 32 mm (form A) from the top.
enum class LetterForm { kA, kB };

struct SheetLetter {
  LetterForm form = LetterForm::kB;
  QString senderLine;
  QStringList address;
  QStringList letterhead;
  QList<SheetField> information;
};

// A picture on a sheet, as wide as the page: `paint` draws it into the rectangle it is given, in
// the sheet's type; `aspect` is its height to its width. It is never cut by a page break.
struct SheetFigure {
  std::function<void(QPainter& painter, const QRectF& area, const QFont& font)> paint;
  double aspect = 0.6;
};

// A printable sheet, top to bottom on the first page:
//   topLeft and topRight side by side (a letterhead, an address block), each line as given;
//   the title in large bold type; the fields as label–value lines; the preamble lines;
//   the table; the totals under the table's amount column; the notes; the figures;
//   the signature: room to sign, a rule, and the signature lines under it (none when empty);
//   the appendix under its title, in small type, when `withAppendix` (the rules the sheet was
//   worked out by), which the user may leave out.
// Every page ends with "Seite n von N", or with a running head begins with it from the second
// page on. Long lines of the blocks wrap between words.
struct PrintSheet {
  QString title;
  QString documentName;  // the PDF's and the print job's title; empty: the title
  QStringList topLeft;
  QStringList topRight;
  // A letter's first page in place of topLeft and topRight, when there is one.
  std::optional<SheetLetter> letter;
  // The line at the top of every page after the first, with "Seite n von N" to its right in
  // place of the foot's; none when empty.
  QString runningHead;
  QList<SheetField> fields;
  QStringList preamble;
  SheetTable table;
  // The column whose cells the totals' amounts line up with; -1: the last column.
  int totalsColumn = -1;
  QList<SheetTotal> totals;
  QStringList notes;
  QList<SheetFigure> figures;
  QStringList signature;
  QString appendixTitle;
  QStringList appendix;
  bool withAppendix = true;
};

// The name of the sheet's file and print job.
QString DocumentName(const PrintSheet& sheet);

// Called now and then while a sheet is painted, with the pages done and the pages in all;
// returning false stops the painting.
using SheetProgress = std::function<bool(int done, int total)>;

// The number of pages the sheet takes on the device's page layout.
int SheetPageCount(const PrintSheet& sheet, QPagedPaintDevice& device);

// Paints the sheet on the device, page by page, each column as wide as its widest unbroken
// content (the table's type is made smaller only when those widths exceed the page). Returns
// the pages painted, or -1 when `progress` stopped it or the device could not be painted on.
// The time grows with the rows, not faster.
int PaintSheet(const PrintSheet& sheet, QPagedPaintDevice& device,
               const SheetProgress& progress = {});

// Writes the sheet as an A4 PDF file, whole or not at all (see SaveFile). False, with the German
// message in `error`, when it could not be written; false with an empty `error` when `progress`
// stopped it, and then the file is as it was before (or still absent).
bool WritePdf(const PrintSheet& sheet, const QString& path, QString* error = nullptr,
              const SheetProgress& progress = {});

// How long painting a sheet for a window may take before its progress dialog shows.
inline constexpr int kProgressDelayMs = 400;

// WritePdf for a window: lets the window repaint first (the file dialog has just closed), and
// shows a progress dialog with "Abbrechen" once writing takes longer than `progressDelayMs`.
// Same result as WritePdf.
bool WritePdfShowingProgress(const PrintSheet& sheet, const QString& path, QWidget* parent,
                             QString* error, int progressDelayMs = kProgressDelayMs);

// PaintSheet on a printer for a window, with a progress dialog once it takes longer than
// `progressDelayMs`: "Die Vorschau wird aufgebaut …" with "Abbrechen" while Qt's preview paints,
// "Es wird gedruckt …" without "Abbrechen" while the printer does, since the pages painted so far
// would still be printed and half a job must not reach the paper. Same result as PaintSheet; -1
// also when the user cancelled the preview.
int PrintSheetShowingProgress(const PrintSheet& sheet, QPrinter& printer, QWidget* parent,
                              int progressDelayMs = kProgressDelayMs);

// Shows Qt's print preview of the sheet, painted as on paper (in German where the program
// installed Qt's German texts), from which the user prints it; returns once it is closed.
// Painting the preview and printing from it show their progress (PrintSheetShowingProgress);
// cancelling the preview's painting closes the preview.
void ShowPrintPreview(const PrintSheet& sheet, QWidget* parent,
                      int progressDelayMs = kProgressDelayMs);
