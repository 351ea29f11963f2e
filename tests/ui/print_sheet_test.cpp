#include "ui/common/print_sheet.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "pdf_text.h"
#include "support/modal_closer.h"
#include "ui/common/german_qt_texts.h"

namespace {

SheetColumn Number(const QString& header) { return {header, SheetColumnKind::kNumber, false, {}}; }
SheetColumn Words(const QString& header) { return {header, SheetColumnKind::kText, true, {}}; }

// A sheet of `rows` rows: a description that wraps, a value, a rate and an amount.
PrintSheet BillLike(int rows) {
  PrintSheet sheet;
  sheet.title = QStringLiteral("Kostenrechnung Prüfung");
  sheet.preamble = {QStringLiteral("Fassung: KostRÄndG 1994")};
  sheet.table.columns = {Words(QStringLiteral("Bezeichnung")), Number(QStringLiteral("Satz")),
                         Number(QStringLiteral("Gegenstandswert DM")),
                         Number(QStringLiteral("Betrag DM"))};
  for (int i = 1; i <= rows; ++i) {
    sheet.table.rows.append(
        {QStringLiteral("Prozeßgebühr § 31 Abs. 1 Nr. 1 BRAGO für die Instanz Nummer %1, mit "
                        "einem langen Text, der umbrechen muss")
             .arg(i),
         QStringLiteral("7,5/10"), QStringLiteral("%1.000").arg(i * 12),
         QStringLiteral("1.%1,14").arg(100 + i)});
  }
  sheet.totals = {{QStringLiteral("Netto"), QStringLiteral("12.345,67"), false, true},
                  {QStringLiteral("Gesamt"), QStringLiteral("14.197,52"), true, true}};
  sheet.notes = {QStringLiteral("Zahlbar ohne Abzug.")};
  sheet.appendixTitle = QStringLiteral("Berechnungsgrundlagen");
  sheet.appendix = {QStringLiteral("Gerundet auf den Pfennig; ein halber aufwärts."),
                    QStringLiteral("Berechnet mit Tarifex")};
  return sheet;
}

QString WritePdfText(const PrintSheet& sheet, const QTemporaryDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  QString error;
  if (!WritePdf(sheet, path, &error)) return QStringLiteral("nicht geschrieben: ") + error;
  return PdfText(path);
}

// What the user does to the painting's progress dialog as soon as it is up.
enum class OnShow { kWait, kCancel, kEscape, kEscapeAndClose };

// Watches the progress dialog of a painting: what it showed when it came up and how far it had
// got when it went.
class ProgressWatcher : public QObject {
 public:
  explicit ProgressWatcher(OnShow onShow = OnShow::kWait) : onShow_(onShow) {
    qApp->installEventFilter(this);
  }
  ~ProgressWatcher() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QProgressDialog*>(watched);
    if (dialog == nullptr) return false;
    if (event->type() == QEvent::Show) {
      ++shown;
      text = dialog->labelText();
      title = dialog->windowTitle();
      accessibleName = dialog->accessibleName();
      windowModal = dialog->windowModality() == Qt::WindowModal;
      over = dialog->parentWidget() ? dialog->parentWidget()->window()->objectName() : QString();
      auto* button = dialog->findChild<QPushButton*>();
      cancelText = button != nullptr ? button->text() : QString();
      Act(dialog);
    } else if (event->type() == QEvent::Hide) {
      value = dialog->value();
      maximum = dialog->maximum();
    }
    return false;
  }

  int shown = 0;
  QString text;
  QString title;
  QString accessibleName;
  bool windowModal = false;
  QString over;  // the window it is modal to
  QString cancelText;
  int value = -1;
  int maximum = -1;
  bool acted = false;  // the user's action was done

 private:
  // Between two pages, once the dialog has the keyboard, as a user would.
  void Act(QProgressDialog* dialog) {
    QPointer<QProgressDialog> up(dialog);
    QTimer::singleShot(0, dialog, [this, up] {
      if (up.isNull() || onShow_ == OnShow::kWait) return;
      if (QApplication::activeWindow() != up.data()) {
        Act(up.data());
        return;
      }
      auto* cancel = up->findChild<QPushButton*>();
      if (onShow_ == OnShow::kCancel && cancel != nullptr) QTest::keyClick(cancel, Qt::Key_Space);
      if (onShow_ == OnShow::kEscape || onShow_ == OnShow::kEscapeAndClose) {
        QTest::keyClick(up.data(), Qt::Key_Escape);
      }
      if (onShow_ == OnShow::kEscapeAndClose) up->close();
      acted = true;
    });
  }

  OnShow onShow_;
};

QPrinter* A4Printer(QPrinter& printer) {
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
  return &printer;
}

}  // namespace

class PrintSheetTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(InstallGermanQtTexts(*qApp)); }

  // As a reader sees it: every cell whole on one line of its row, the descriptions wrapped
  // between words, the header on top of every page, each page numbered of all.
  void pdfReadsWholeWithTheHeaderOnEveryPage() {
    const PrintSheet sheet = BillLike(60);
    QTemporaryDir dir;
    const QString text = WritePdfText(sheet, dir, QStringLiteral("blatt.pdf"));
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 3, qPrintable(text.left(2000)));
    QVERIFY(pages.front().contains(sheet.title));
    QVERIFY(pages.front().contains(sheet.preamble.front()));
    for (qsizetype index = 0; index < pages.size(); ++index) {
      for (const QString& head : {QStringLiteral("Bezeichnung"), QStringLiteral("Satz"),
                                  QStringLiteral("Gegenstandswert"), QStringLiteral("Betrag")}) {
        QVERIFY2(HasWhole(pages[index], head), qPrintable(head));
      }
      QCOMPARE(pages[index].trimmed().split(QLatin1Char('\n')).back().trimmed(),
               QStringLiteral("Seite %1 von %2").arg(index + 1).arg(pages.size()));
    }
    qsizetype at = 0;
    for (const QStringList& row : sheet.table.rows) {
      // The description's first words, then the numbers, on one line.
      const QString first = row[0].section(QLatin1Char(' '), 0, 1);
      const QRegularExpression line(
          QStringLiteral("%1 [^\\n]*[ ]%2[ ]+%3[ ]+%4[ ]*$")
              .arg(QRegularExpression::escape(first), QRegularExpression::escape(row[1]),
                   QRegularExpression::escape(row[2]), QRegularExpression::escape(row[3])),
          QRegularExpression::MultilineOption);
      const qsizetype found = text.indexOf(line, at);
      QVERIFY2(found >= at, qPrintable(row.join(QLatin1Char('|'))));
      at = found + 1;
      // The rest of the description follows on lines of its own: every word whole.
      QVERIFY(HasWhole(text, QStringLiteral("umbrechen")));
    }
    QVERIFY(HasRow(text, {QStringLiteral("Netto"), QStringLiteral("12.345,67")}));
    QVERIFY(HasRow(text, {QStringLiteral("Gesamt"), QStringLiteral("14.197,52")}));
    QVERIFY(pages.back().contains(QStringLiteral("Berechnet mit Tarifex")));
    QVERIFY(text.indexOf(QStringLiteral("Gesamt")) < text.indexOf(QStringLiteral("Zahlbar")));
    QVERIFY(text.indexOf(QStringLiteral("Zahlbar")) <
            text.indexOf(QStringLiteral("Berechnungsgrundlagen")));
  }

  // A figure stands after the notes, as wide as the page, and goes whole onto the next page
  // where the rest of a page is too short for it.
  void figuresStandWholeAfterTheNotes() {
    for (const int rows : {3, 40}) {
      PrintSheet sheet = BillLike(rows);
      sheet.notes = {QStringLiteral("Eine Anmerkung")};
      QList<QRectF> areas;
      sheet.figures.append({[&](QPainter& painter, const QRectF& area, const QFont& font) {
                              areas.append(area);
                              painter.setFont(font);
                              painter.fillRect(area.adjusted(0, area.height() / 2, 0, 0),
                                               Qt::black);
                              painter.drawText(area, Qt::AlignTop, QStringLiteral("Abbildung"));
                            },
                            0.5});
      QTemporaryDir dir;
      const QString path = dir.filePath(QStringLiteral("bild.pdf"));
      QString error;
      QVERIFY2(WritePdf(sheet, path, &error), qPrintable(error));
      QCOMPARE(areas.size(), 1);
      const QStringList pages = PdfPages(path);
      const QString& last = pages.back();
      QVERIFY2(HasWhole(last, QStringLiteral("Abbildung")), qPrintable(last));
      const QString text = pages.join(QLatin1Char('\f'));
      QVERIFY(text.indexOf(QStringLiteral("Eine Anmerkung")) <
              text.indexOf(QStringLiteral("Abbildung")));
      QVERIFY(text.indexOf(QStringLiteral("Abbildung")) <
              text.indexOf(QStringLiteral("Berechnungsgrundlagen")));
      const QRectF area = areas.front();
      QCOMPARE(area.left(), 0.0);
      QCOMPARE(area.height(), area.width() * 0.5);
      if (rows == 40) {
        // Pushed onto a page of its own, it begins at that page's top.
        QCOMPARE(area.top(), 0.0);
        QVERIFY(!pages.front().contains(QStringLiteral("Abbildung")));
      } else {
        QCOMPARE(pages.size(), 1);
        // On the page, drawn at 50 dpi: the lower half of the figure black, the upper white.
        const QImage page = PdfFirstPage(path, 50);
        QVERIFY(!page.isNull());
        const qreal mm = area.width() / (210 - 20 - 15);  // device units per millimetre
        const auto pixel = [&](qreal share) {
          const QPointF at(area.center().x(), area.top() + area.height() * share);
          return qGray(page.pixel(qRound((20 + at.x() / mm) * 50 / 25.4),
                                  qRound((15 + at.y() / mm) * 50 / 25.4)));
        };
        QVERIFY2(pixel(0.75) < 64, qPrintable(QString::number(pixel(0.75))));
        QVERIFY2(pixel(0.3) > 192, qPrintable(QString::number(pixel(0.3))));
      }
    }
  }

  // Columns that do not fit the page side by side even unbroken get smaller type, never a
  // broken number.
  void tooManyColumnsShrinkTheTypeNotTheNumbers() {
    PrintSheet sheet;
    sheet.title = QStringLiteral("Breit");
    for (int c = 0; c < 12; ++c) {
      sheet.table.columns.append(Number(QStringLiteral("Gebühr %1 EUR").arg(c + 1)));
    }
    for (int r = 0; r < 5; ++r) {
      QStringList row;
      for (int c = 0; c < 12; ++c) row.append(QStringLiteral("%1.234.567,8%2").arg(c + 10).arg(r));
      sheet.table.rows.append(row);
    }
    QTemporaryDir dir;
    const QString text = WritePdfText(sheet, dir, QStringLiteral("breit.pdf"));
    for (const QStringList& row : sheet.table.rows) {
      QVERIFY2(HasRow(text, row),
               qPrintable(row.join(QLatin1Char('|')) + QLatin1Char('\n') + text));
    }
  }

  // The blocks of a bill: letterhead and address side by side at the top, the fields, the
  // totals under the amount column, the signature; the appendix only when wanted.
  void billBlocksStandWhereABillHasThem() {
    PrintSheet sheet = BillLike(3);
    sheet.topLeft = {QStringLiteral("Herrn"), QStringLiteral("Max Mustermann"),
                     QStringLiteral("Hauptstraße 1")};
    sheet.topRight = {QStringLiteral("Rechtsanwalt Dr. Klug"), QStringLiteral("Am Markt 5")};
    sheet.fields = {{QStringLiteral("Aktenzeichen"), QStringLiteral("12/96")},
                    {QStringLiteral("Angelegenheit"), QStringLiteral("Müller ./. Schmidt")}};
    sheet.signature = {QStringLiteral("Dr. Klug, Rechtsanwalt")};
    sheet.totalsColumn = 3;
    QTemporaryDir dir;
    const QString text = WritePdfText(sheet, dir, QStringLiteral("rechnung.pdf"));
    QVERIFY2(HasRow(text, {QStringLiteral("Herrn"), QStringLiteral("Rechtsanwalt Dr. Klug")}),
             qPrintable(text));
    QVERIFY(HasRow(text, {QStringLiteral("Max Mustermann"), QStringLiteral("Am Markt 5")}));
    QVERIFY(HasRow(text, {QStringLiteral("Aktenzeichen:"), QStringLiteral("12/96")}));
    QVERIFY(HasRow(text, {QStringLiteral("Angelegenheit:"), QStringLiteral("Müller ./. Schmidt")}));
    // The totals' amounts end where the amounts of the rows end.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto endOf = [&](const QString& amount) {
      for (const QString& line : lines) {
        if (line.trimmed().endsWith(amount)) return line.indexOf(amount) + amount.size();
      }
      return qsizetype(-1);
    };
    const qsizetype rowEnd = endOf(sheet.table.rows[0][3]);
    QVERIFY(rowEnd > 0);
    QVERIFY2(std::abs(endOf(QStringLiteral("14.197,52")) - rowEnd) <= 1,
             qPrintable(text.right(1200)));
    QVERIFY(std::abs(endOf(QStringLiteral("12.345,67")) - rowEnd) <= 1);
    const qsizetype signature = text.indexOf(QStringLiteral("Dr. Klug, Rechtsanwalt"));
    QVERIFY(signature > text.indexOf(QStringLiteral("Zahlbar")));
    QVERIFY(text.indexOf(QStringLiteral("Berechnet mit Tarifex")) > signature);

    sheet.withAppendix = false;
    const QString without = WritePdfText(sheet, dir, QStringLiteral("ohne.pdf"));
    QVERIFY(without.contains(QStringLiteral("Dr. Klug, Rechtsanwalt")));
    QVERIFY(!without.contains(QStringLiteral("Berechnet mit Tarifex")));
    QVERIFY(!without.contains(QStringLiteral("Berechnungsgrundlagen")));
  }

  // The table is ruled: a line above and below the header and under every row, across the
  // table. Text alone never darkens half a page's width.
  void pdfTableIsRuled() {
    PrintSheet sheet;
    sheet.title = QStringLiteral("Tabelle");
    sheet.table.columns = {Number(QStringLiteral("Wert bis")), Number(QStringLiteral("Gebühr")),
                           Words(QStringLiteral("Text"))};
    for (int i = 1; i <= 5; ++i) {
      sheet.table.rows.append(
          {QString::number(i * 1000), QStringLiteral("%1,00").arg(i), QStringLiteral("ein Wort")});
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blatt.pdf"));
    QVERIFY(WritePdf(sheet, path));
    const QImage page = PdfFirstPage(path, 100);
    QVERIFY2(!page.isNull(), "pdftoppm drew nothing");
    int ruledRows = 0;
    bool inRule = false;
    for (int y = 0; y < page.height(); ++y) {
      int run = 0;
      int longest = 0;
      for (int x = 0; x < page.width(); ++x) {
        run = qGray(page.pixel(x, y)) < 160 ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      const bool rule = longest > page.width() / 2;
      if (rule && !inRule) ++ruledRows;
      inRule = rule;
    }
    QCOMPARE(ruledRows, static_cast<int>(sheet.table.rows.size()) + 2);
  }

  // Stopped while writing: no file where there was none, the old file unchanged where there
  // was one, and no message, for the user chose it.
  void stoppedWritingLeavesNoFile() {
    const PrintSheet sheet = BillLike(80);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("neu.pdf"));
    QString error = QStringLiteral("vorher");
    int calls = 0;
    const auto stopAfterOnePage = [&](int done, int total) {
      ++calls;
      return done < 1 && total > 1;
    };
    QVERIFY(!WritePdf(sheet, path, &error, stopAfterOnePage));
    QVERIFY(calls >= 2);
    QVERIFY(error.isEmpty());
    QVERIFY(!QFile::exists(path));
    QVERIFY(dir.isValid());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});

    {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("alt");
    }
    QVERIFY(!WritePdf(sheet, path, &error, stopAfterOnePage));
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("alt"));

    // Not stopped: every page reported.
    int last = 0;
    int pages = 0;
    QVERIFY(WritePdf(sheet, path, &error, [&](int done, int total) {
      last = done;
      pages = total;
      return true;
    }));
    QCOMPARE(last, pages);
    QCOMPARE(PdfPages(path).size(), pages);
  }

  // The preview shows the pages the PDF has, in German.
  void printPreviewShowsTheSamePages() {
    const PrintSheet sheet = BillLike(40);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
    const int expected = SheetPageCount(sheet, printer);
    QVERIFY(expected >= 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blatt.pdf"));
    QVERIFY(WritePdf(sheet, path));
    QCOMPARE(PdfPages(path).size(), expected);

    int pages = 0;
    QStringList actions;
    ModalCloser closer([&](QWidget* modal) {
      if (auto* widget = modal->findChild<QPrintPreviewWidget*>()) pages = widget->pageCount();
      for (const QAction* action : modal->findChildren<QAction*>()) actions.append(action->text());
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    ShowPrintPreview(sheet, nullptr);
    QCOMPARE(closer.seen, 1);
    QCOMPARE(closer.title, QStringLiteral("Druckvorschau"));
    QCOMPARE(pages, expected);
    QVERIFY2(actions.contains(QStringLiteral("Seite einrichten")), qPrintable(actions.join(',')));
  }
  // The preview opens readable, within the screen, its page fitted to the width, and its zoom
  // reads and writes German percents, typed or from its list or buttons.
  void previewOpensReadableWithAGermanZoom() {
    const QRegularExpression german(QStringLiteral(R"(^(\d+)(,(\d))? %$)"));
    const auto factorOf = [&](const QString& text) {
      const QRegularExpressionMatch match = german.match(text);
      return match.hasMatch()
                 ? (match.captured(1).toDouble() + match.captured(3).toDouble() / 10) / 100.0
                 : -1.0;
    };
    QRect geometry;
    double fitted = 0;
    QStringList texts;
    QList<double> factors;
    ModalCloser closer([&](QWidget* modal) {
      geometry = modal->frameGeometry();
      auto* pages = modal->findChild<QPrintPreviewWidget*>();
      auto* zoom = modal->findChild<QComboBox*>();
      QApplication::processEvents();
      fitted = pages->zoomMode() == QPrintPreviewWidget::FitToWidth ? pages->zoomFactor() : 0;
      texts << zoom->currentText();
      factors << pages->zoomFactor();
      for (int i = 0; i < zoom->count(); ++i) texts << zoom->itemText(i);
      for (QToolButton* button : modal->findChildren<QToolButton*>()) {
        if (button->defaultAction() != nullptr &&
            button->defaultAction()->text() == QStringLiteral("Vergrößern")) {
          QTest::mouseClick(button, Qt::LeftButton);
        }
      }
      texts << zoom->currentText();
      factors << pages->zoomFactor();
      for (const char* typing : {"87,5", "150 %", "12.5"}) {
        zoom->lineEdit()->selectAll();
        QTest::keyClicks(zoom->lineEdit(), QLatin1String(typing));
        QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
        texts << zoom->currentText();
        factors << pages->zoomFactor();
      }
      zoom->setCurrentIndex(zoom->findText(QStringLiteral("200 %")));
      emit zoom->textActivated(zoom->currentText());
      texts << zoom->currentText();
      factors << pages->zoomFactor();
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    ShowPrintPreview(BillLike(3), nullptr);
    QCOMPARE(closer.seen, 1);
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(geometry),
             qPrintable(QStringLiteral("%1x%2").arg(geometry.width()).arg(geometry.height())));
    // Fitted to the width of a window on a screen of 1920 x 1080, the page is at its size or
    // larger.
    QVERIFY2(fitted >= 1.0, qPrintable(QString::number(fitted)));
    for (const QString& text : texts) QVERIFY2(german.match(text).hasMatch(), qPrintable(text));
    QCOMPARE(texts.size(), 15);
    QCOMPARE(texts.mid(1, 9), QStringList({"12,5 %", "25 %", "50 %", "100 %", "125 %", "150 %",
                                           "200 %", "400 %", "800 %"}));
    QVERIFY(factors[1] > factors[0]);
    QCOMPARE(factors.mid(2), QList<double>({0.875, 1.5, 0.125, 2.0}));
    // What is shown is the zoom.
    const QStringList shown = {texts[0], texts[10], texts[11], texts[12], texts[13], texts[14]};
    for (int i = 0; i < factors.size(); ++i) {
      QVERIFY2(std::abs(factorOf(shown[i]) - factors[i]) < 0.0006, qPrintable(shown[i]));
    }
  }

  // Built at once rather than after a moment, the preview's pages show their progress over the
  // preview up to the last page, and the preview then shows every page; so again when a change
  // of the page setup paints them anew.
  void previewPaintingShowsItsProgress() {
    const PrintSheet sheet = BillLike(100);
    QPrinter printer(QPrinter::HighResolution);
    const int portrait = SheetPageCount(sheet, *A4Printer(printer));
    printer.setPageOrientation(QPageLayout::Landscape);
    const int landscape = SheetPageCount(sheet, printer);
    QVERIFY(landscape != portrait);
    ProgressWatcher watcher;
    int portraitShown = 0;
    int landscapeShown = 0;
    int landscapeProgress = 0;
    bool done = false;
    ModalCloser closer([&](QWidget* modal) {
      if (done || modal->objectName() != QStringLiteral("PrintPreview")) return;
      done = true;
      auto* widget = modal->findChild<QPrintPreviewWidget*>();
      QVERIFY(widget != nullptr);
      portraitShown = widget->pageCount();
      QCOMPARE(watcher.shown, 1);
      for (QAction* action : modal->findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("Querformat")) action->trigger();
      }
      landscapeShown = widget->pageCount();
      landscapeProgress = watcher.value;
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    ShowPrintPreview(sheet, nullptr, 0);
    QVERIFY(done);
    QCOMPARE(watcher.shown, 2);
    QCOMPARE(watcher.text, QStringLiteral("Die Vorschau wird aufgebaut …"));
    QCOMPARE(watcher.title, QStringLiteral("Druckvorschau"));
    QCOMPARE(watcher.accessibleName, watcher.title);
    QVERIFY(watcher.windowModal);
    QCOMPARE(watcher.over, QStringLiteral("PrintPreview"));
    QCOMPARE(watcher.cancelText, QStringLiteral("Abbrechen"));
    QCOMPARE(portraitShown, portrait);
    QCOMPARE(landscapeProgress, landscape);
    QCOMPARE(watcher.maximum, landscape);
    QCOMPARE(landscapeShown, landscape);
  }

  // "Abbrechen" or Escape while the preview is built closes the preview.
  void cancellingThePreviewClosesIt() {
    for (const OnShow onShow : {OnShow::kCancel, OnShow::kEscape}) {
      ProgressWatcher watcher(onShow);
      // Only there so that a preview left open fails the test instead of hanging it.
      bool leftOpen = false;
      QTimer fallback;
      fallback.setSingleShot(true);
      QObject::connect(&fallback, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
          leftOpen = true;
          modal->close();
        }
      });
      fallback.start(30000);
      ShowPrintPreview(BillLike(100), nullptr, 0);
      QCOMPARE(watcher.shown, 1);
      QVERIFY(watcher.acted);
      QVERIFY2(!leftOpen, onShow == OnShow::kCancel ? "Abbrechen" : "Escape");
    }
  }

  // Printing shows its own text; where a started print run cannot be taken back (here, and on
  // every engine but the Windows one) there is no "Abbrechen", and neither Escape nor closing
  // the dialog stops the job half way or hides its progress.
  void printingShowsItsProgressAndCannotBeStoppedHalfWay() {
    const PrintSheet sheet = BillLike(100);
    QTemporaryDir dir;
    for (const OnShow onShow : {OnShow::kWait, OnShow::kEscapeAndClose}) {
      const QString path = dir.filePath(QStringLiteral("druck%1.pdf").arg(int(onShow)));
      QPrinter printer(QPrinter::HighResolution);
      A4Printer(printer);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      const int expected = SheetPageCount(sheet, printer);
      QVERIFY(expected >= 4);
      ProgressWatcher watcher(onShow);
      QCOMPARE(PrintSheetShowingProgress(sheet, printer, nullptr, 0), expected);
      QCOMPARE(watcher.shown, 1);
      QCOMPARE(watcher.text, QStringLiteral("Es wird gedruckt …"));
      QCOMPARE(watcher.title, QStringLiteral("Drucken"));
      QCOMPARE(watcher.accessibleName, watcher.title);
      QCOMPARE(watcher.cancelText, QString());
      QCOMPARE(watcher.acted, onShow != OnShow::kWait);
      QCOMPARE(watcher.value, expected);
      QCOMPARE(PdfPages(path).size(), expected);
    }
  }

  // The PDF's dialog is the same one, with its own text and "Abbrechen"; Escape stops it and
  // leaves no file.
  void pdfWritingShowsItsProgress() {
    const PrintSheet sheet = BillLike(40);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blatt.pdf"));
    QString error;
    {
      ProgressWatcher watcher;
      QVERIFY(WritePdfShowingProgress(sheet, path, nullptr, &error, 0));
      QCOMPARE(watcher.shown, 1);
      QCOMPARE(watcher.text, QStringLiteral("Das PDF wird geschrieben …"));
      QCOMPARE(watcher.title, QStringLiteral("PDF speichern"));
      QCOMPARE(watcher.cancelText, QStringLiteral("Abbrechen"));
      QCOMPARE(watcher.value, static_cast<int>(PdfPages(path).size()));
    }
    ProgressWatcher cancel(OnShow::kEscape);
    QVERIFY(!WritePdfShowingProgress(BillLike(300), dir.filePath(QStringLiteral("neu.pdf")),
                                     nullptr, &error, 0));
    QVERIFY(cancel.acted);
    QVERIFY(error.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("neu.pdf"))));
  }
};

QTEST_MAIN(PrintSheetTest)
#include "print_sheet_test.moc"
