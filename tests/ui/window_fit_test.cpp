// The document windows on the screen the test runs on (offscreen, of the size its configuration
// gives, at QT_SCALE_FACTOR): CTest runs it on 1920 x 1080 and 1366 x 768, at 100 % and 200 %.
// Every widget shown must be whole: no smaller than it needs, within its parent unless it
// scrolls there, and within the screen's available area.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "support/modal_closer.h"
#include "ui/common/german_qt_texts.h"
#include "ui/common/print_sheet.h"
#include "ui/costrisk/cost_risk_window.h"
#include "ui/interest/interest_window.h"
#include "ui/kosto/period_look.h"
#include "ui/statement/statement_window.h"
#include "ui/table/fee_table_window.h"

namespace {

QString Describe(const QWidget* widget) {
  return QStringLiteral("%1 '%2' %3x%4 at %5,%6")
      .arg(QLatin1String(widget->metaObject()->className()), widget->objectName())
      .arg(widget->width())
      .arg(widget->height())
      .arg(widget->mapToGlobal(QPoint()).x())
      .arg(widget->mapToGlobal(QPoint()).y());
}

// The viewport of a scroll area `widget` lies in directly, where it may be cut off: it scrolls.
bool ScrollsIn(const QWidget* widget) {
  const QWidget* parent = widget->parentWidget();
  return parent != nullptr && qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
         static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport() == parent;
}

// What is wrong with the widgets `window` shows, one line each: a widget smaller than its
// minimum size hint (or, where its height follows its width, lower than that height), one cut
// off by its parent outside a scroll area, one whose shown part leaves the screen's area.
QStringList Misfits(QWidget* window) {
  QStringList found;
  const QRect screen = window->screen()->availableGeometry();
  if (!screen.contains(window->frameGeometry())) {
    found << QStringLiteral("window outside the screen's area %1x%2: %3")
                 .arg(screen.width())
                 .arg(screen.height())
                 .arg(Describe(window));
  }
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* widget : widgets) {
    if (!widget->isVisible() || widget->window() != window) continue;
    // A header is as large as its view makes it; its hint is any scroll area's.
    const QSize least = qobject_cast<QHeaderView*>(widget) ? QSize() : widget->minimumSizeHint();
    const QLayout* layout = widget->layout();
    int height = least.height();
    if (layout != nullptr && layout->hasHeightForWidth()) {
      height = layout->totalMinimumHeightForWidth(widget->width());
    } else if (layout == nullptr && widget->hasHeightForWidth()) {
      height = widget->heightForWidth(widget->width());
    }
    if (widget->width() < least.width() || widget->height() < height) {
      found << QStringLiteral("smaller than %1x%2: %3")
                   .arg(least.width())
                   .arg(height)
                   .arg(Describe(widget));
    }
    if (widget != window && !ScrollsIn(widget) &&
        !widget->parentWidget()->rect().contains(widget->geometry())) {
      found << QStringLiteral("cut off by its parent: ") + Describe(widget);
    }
    const QRegion shown = widget->visibleRegion();
    if (!shown.isEmpty() &&
        !screen.contains(shown.boundingRect().translated(widget->mapToGlobal(QPoint())))) {
      found << QStringLiteral("outside the screen: ") + Describe(widget);
    }
  }
  return found;
}

// The rows of `widget`, painted, from the first to the last pixel row of each line of text in
// it: the rows that differ from its background, in runs.
QList<std::pair<int, int>> InkBands(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  QList<std::pair<int, int>> bands;
  bool inBand = false;
  for (int y = 0; y < image.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < image.width() && !ink; ++x) ink = image.pixel(x, y) != background;
    const int at = static_cast<int>(y / ratio);
    if (ink && !inBand) bands.append({at, at});
    if (ink) bands.last().second = at;
    inBand = ink;
  }
  return bands;
}

// How many of the table's rows fit whole into its viewport.
int WholeRows(const QTableView* table) {
  return table->viewport()->height() / table->verticalHeader()->defaultSectionSize();
}

// A statement as a user keeps it: every head field, a long address, the eastern reduction, a
// line with a fault, a line of an older edition, which opening it tells in the notice above the
// head, advances, and a separator other than the window's, which the notes below the sums tell.
constexpr char kStatement[] = R"({
  "format": "tarifex-statement", "version": 4, "title": "Müller ./. Schmidt, Kaufpreisklage",
  "date": "1996-09-10", "separator": ".", "currency": "DM", "editionDay": "1996-05-14",
  "client": "Erika Müller", "clientAddress": "c/o Kanzlei\nHauptstraße 5\nHinterhaus\n03046 Cottbus",
  "fileNumber": "123/96", "serviceFrom": "1996-02-01", "serviceUntil": "1996-08-30",
  "matterValue": "80000", "euroLine": true, "east": true,
  "advances": [{"text": "Vorschuss vom 02.03.1996", "amount": "500"},
               {"text": "Vorschuss vom 02.05.1996", "amount": "300"}],
  "lines": [
    {"kind": "fee", "text": "Prozeßgebühr", "schedule": "brago", "rate": "10/10", "value": "80000"},
    {"kind": "fee", "text": "Verhandlungsgebühr", "schedule": "brago", "rate": "10/10", "value": "80000"},
    {"kind": "fee", "text": "Beweisgebühr", "schedule": "brago", "rate": "10/10", "value": "abc"},
    {"kind": "post-lump-sum"},
    {"kind": "fee", "text": "Gerichtsgebühr", "schedule": "gkg", "rate": "1", "value": "80000",
     "editionDay": "1990-06-01"},
    {"kind": "amount", "text": "Kopien", "amount": "12.50"}
  ]
})";

}  // namespace

class WindowFitTest : public QObject {
  Q_OBJECT

  QString Screen() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return QStringLiteral("screen %1x%2 at %3 %")
        .arg(screen->geometry().width())
        .arg(screen->geometry().height())
        .arg(qRound(screen->devicePixelRatio() * 100));
  }

  // The sample statement as the file the window opens.
  static bool WriteStatement(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(kStatement) == qint64(sizeof kStatement - 1);
  }

 private slots:
  // The look and texts the program starts with, which decide the widgets' sizes.
  void initTestCase() {
    InstallGermanQtTexts(*qApp);
    look::ApplyPeriodStyle(*qApp);
    QApplication::setFont(look::SystemFont());
  }

  void statementWindowIsWholeWithAFileOpen() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mueller.tarifex"));
    QVERIFY(WriteStatement(path));
    StatementWindow window(',', nullptr);
    window.showError = [](const QString& message) { QFAIL(qPrintable(message)); };
    QVERIFY(window.Load(path));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* notice = window.findChild<QLabel*>(QStringLiteral("Notice"));
    auto* notes = window.findChild<QLabel*>(QStringLiteral("Notes"));
    QVERIFY(notice->isVisible() && notes->isVisible());
    const QStringList misfits = Misfits(&window);
    QVERIFY2(misfits.isEmpty(), qPrintable(Screen() + QLatin1Char('\n') + misfits.join('\n')));
    const auto* lines = window.findChild<QTableView*>(QStringLiteral("Lines"));
    QVERIFY2(WholeRows(lines) >= 3,
             qPrintable(Screen() + QStringLiteral(": %1 rows whole").arg(WholeRows(lines))));
    // Where the screen is not the smallest, the sums show whole without scrolling.
    auto* due = window.findChild<QLabel*>(QStringLiteral("Due"));
    if (window.screen()->availableGeometry().height() >= 540) {
      QCOMPARE(due->visibleRegion().boundingRect(), due->rect());
    }
    if (!qEnvironmentVariableIsEmpty("TARIFEX_FIT_SHOTS")) {
      window.grab().save(qEnvironmentVariable("TARIFEX_FIT_SHOTS") +
                         QStringLiteral("/statement-%1.png").arg(Screen()));
    }

    // A field reached by its mnemonic scrolls into view whole: the last of each of the head's
    // columns.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* until = window.findChild<QWidget*>(QStringLiteral("ServiceUntil"));
    QTest::keyClick(&window, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), until);
    QCOMPARE(until->visibleRegion().boundingRect(), until->rect());
    auto* fileNumber = window.findChild<QWidget*>(QStringLiteral("FileNumber"));
    QTest::keyClick(&window, Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), fileNumber);
    QCOMPARE(fileNumber->visibleRegion().boundingRect(), fileNumber->rect());
    // Where the sums scroll, their area is a Tab stop whose arrows bring the amount due.
    auto* foot = window.findChild<QScrollArea*>(QStringLiteral("FootArea"));
    if (foot->verticalScrollBar()->maximum() > 0) {
      QVERIFY(foot->focusPolicy() & Qt::TabFocus);
      foot->setFocus(Qt::TabFocusReason);
      bool seen = false;
      for (int i = 0; i < 40 && !seen; ++i) {
        QTest::keyClick(foot, Qt::Key_Down);
        seen = due->visibleRegion().boundingRect() == due->rect();
      }
      QVERIFY(seen);
    }
  }

  // The print preview of a statement opens whole on the screen, over its window.
  void printPreviewIsWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mueller.tarifex"));
    QVERIFY(WriteStatement(path));
    StatementWindow window(',', nullptr);
    QVERIFY(window.Load(path));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList misfits;
    ModalCloser closer([&](QWidget* modal) {
      QApplication::processEvents();
      misfits = Misfits(modal);
      if (!qEnvironmentVariableIsEmpty("TARIFEX_FIT_SHOTS")) {
        modal->grab().save(qEnvironmentVariable("TARIFEX_FIT_SHOTS") +
                           QStringLiteral("/preview-%1.png").arg(Screen()));
      }
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    ShowPrintPreview(window.Sheet(), &window);
    QCOMPARE(closer.seen, 1);
    QVERIFY2(misfits.isEmpty(), qPrintable(Screen() + QLatin1Char('\n') + misfits.join('\n')));
  }

  void costRiskWindowIsWhole() {
    CostRiskWindow window(',');
    window.Instances[0].value->setText(QStringLiteral("10.000"));
    window.Instances[0].mandate->setText(QStringLiteral("1.3.2021"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!qEnvironmentVariableIsEmpty("TARIFEX_FIT_SHOTS")) {
      window.grab().save(qEnvironmentVariable("TARIFEX_FIT_SHOTS") +
                         QStringLiteral("/cost-risk-%1.png").arg(Screen()));
    }
    const QStringList misfits = Misfits(&window);
    QVERIFY2(misfits.isEmpty(), qPrintable(Screen() + QLatin1Char('\n') + misfits.join('\n')));
  }

  void feeTableWindowIsWhole() {
    FeeTableWindow window(',');
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!qEnvironmentVariableIsEmpty("TARIFEX_FIT_SHOTS")) {
      window.grab().save(qEnvironmentVariable("TARIFEX_FIT_SHOTS") +
                         QStringLiteral("/fee-table-%1.png").arg(Screen()));
    }
    const QStringList misfits = Misfits(&window);
    QVERIFY2(misfits.isEmpty(), qPrintable(Screen() + QLatin1Char('\n') + misfits.join('\n')));

    // Four rows under the header, on the smallest screen too.
    const auto* table = window.findChild<QTableView*>(QStringLiteral("Table"));
    QVERIFY2(WholeRows(table) >= 4, qPrintable(QString::number(WholeRows(table))));

    // The rules show whole lines, at the top whatever the window's height, one line down, and
    // where the bar's handle is let go between two lines.
    auto* rules = window.findChild<QScrollArea*>(QStringLiteral("RulesArea"));
    const QList<std::pair<int, int>> lines = InkBands(rules->widget());
    QVERIFY2(lines.size() > 4, qPrintable(QString::number(lines.size())));
    QScrollBar* bar = rules->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    const auto check = [&](const char* where) {
      const int top = bar->value();
      const int bottom = top + rules->viewport()->height();
      int whole = 0;
      for (const auto& [first, last] : lines) {
        const bool in = first >= top && last < bottom;
        const bool out = last < top || first >= bottom;
        QVERIFY2(in || out, qPrintable(QStringLiteral("%1: a line at %2 to %3 cut by %4 to %5")
                                           .arg(QLatin1String(where))
                                           .arg(first)
                                           .arg(last)
                                           .arg(top)
                                           .arg(bottom)));
        whole += in ? 1 : 0;
      }
      QVERIFY2(whole >= 2, where);
    };
    const int height = window.height();
    for (int lower = height; lower >= window.minimumHeight(); lower -= 3) {
      window.resize(window.width(), lower);
      QApplication::processEvents();
      check("at the top");
    }
    window.resize(window.width(), height);
    QApplication::processEvents();
    QTest::keyClick(rules, Qt::Key_Down);
    QVERIFY(bar->value() > 0);
    check("one line down");
    bar->setValue(lines[1].first + 1);
    check("let go between lines");
  }

  // The interest window with a claim worked out, its notes shown, and then with the field for a
  // missing base rate open.
  void interestWindowIsWhole() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    InterestWindow window(',', dir.filePath(QStringLiteral("base-rates.json")));
    window.showError = [](const QString& message) { QFAIL(qPrintable(message)); };
    const auto type = [&window](const char* name, const QString& text) {
      window.findChild<QLineEdit*>(QLatin1String(name))->setText(text);
    };
    type("Hauptforderung", QStringLiteral("10.000"));
    type("ErsterTag", QStringLiteral("2.12.2022"));
    type("LetzterTag", QStringLiteral("30.6.2026"));
    type("Entstanden", QStringLiteral("1.11.2022"));
    window.findChild<QCheckBox*>(QStringLiteral("Entgelt"))->setChecked(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.Compute());
    QTest::qWait(50);  // wrapped texts get their height once laid out
    QStringList misfits = Misfits(&window);
    QVERIFY2(misfits.isEmpty(), qPrintable(Screen() + QLatin1Char('\n') + misfits.join('\n')));

    type("LetzterTag", QStringLiteral("31.12.2026"));
    QVERIFY(!window.Compute());
    QTest::qWait(50);  // wrapped texts get their height once laid out
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("FehlenderSatz"))->isVisible());
    misfits = Misfits(&window);
    QVERIFY2(misfits.isEmpty(), qPrintable(Screen() + QLatin1Char('\n') + misfits.join('\n')));
  }
};

QTEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
