// Interest lines in the statement window: added and edited again through their dialog, one undo
// step each, shown with their claim and amount, and printed with their periods under them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUndoStack>

#include "pdf_text.h"
#include "statement/statement.h"
#include "support/statement_window_fixture.h"
#include "ui/statement/date_field.h"
#include "ui/statement/interest_line_dialog.h"
#include "ui/statement/statement_document.h"
#include "ui/statement/statement_model.h"
#include "ui/statement/statement_window.h"

namespace {

// The bill holds a single plain amount at row 0, so an interest line added after it lands at row
// 1, the row the tests read.
statement::Statement EuroBill() {
  statement::Statement s;
  s.title = "Krause ./. Wagner";
  s.date = {2026, 1, 15};
  s.separator = ',';
  s.lines = {statement::AmountLine("Auslagen", "10")};
  return s;
}

// The kind's place in the dialog's list.
constexpr int kBasePlusPoints = 3;

}  // namespace

// The dialog is answered in two ways here: through the window's askInterestLine hook, which fills
// the fields in place of a user, and by building an InterestLineDialog without a window.
class StatementWindowInterestTest : public StatementWindowFixture {
  Q_OBJECT

  static QAction* InterestAction(StatementWindow* window) {
    // Found by object name, so a renamed action gives null; addedAndEditedAgain checks for that
    // before it triggers the action.
    return window->findChild<QAction*>(QStringLiteral("InterestAction"));
  }

  static QString Cell(StatementWindow* window, int row, int column) {
    return window->Model()->index(row, column).data().toString();
  }

 private slots:
  void initTestCase() { SetUpFolder(); }
  void init() { ResetRecorders(); }
  // Qt Test runs this after each test function even when a check has failed and returned early, so
  // no window is left over for the next one.
  void cleanup() { DeleteWindows(); }

  void addedAndEditedAgain() {
    StatementWindow* window = MakeWindow();
    window->ShowStatement(EuroBill(), {});
    QVERIFY(InterestAction(window) != nullptr);
    QString principalShown;
    // The hook records the principal before overwriting it: empty means the dialog opened for a
    // new line, a number means it opened on an existing claim. A refused accept() returns nullopt,
    // and the line count below would then fail.
    window->askInterestLine = [&](InterestLineDialog& dialog) -> std::optional<statement::Line> {
      principalShown = dialog.Principal->text();
      dialog.Principal->setText(QStringLiteral("1.000"));
      dialog.From->setText(QStringLiteral("1.2.2025"));
      dialog.To->setText(QStringLiteral("31.12.2025"));
      dialog.accept();
      if (dialog.result() != QDialog::Accepted) return std::nullopt;
      return dialog.Value();
    };
    Parts(window).Lines->setFocus();
    // The current row decides what the action does. Row 0 is an amount line, so a new line is
    // added after it.
    Parts(window).Lines->setCurrentIndex(window->Model()->index(0, StatementModel::kText));
    InterestAction(window)->trigger();
    // A reference into the document, not a copy: the size check after the second edit reads the
    // state of that moment.
    const auto& lines = window->Document()->Statement().lines;
    QCOMPARE(lines.size(), std::size_t{2});
    QCOMPARE(lines[1].kind, statement::LineKind::kInterest);
    QCOMPARE(lines[1].amount, std::string("1000"));  // typed with a thousands mark
    QVERIFY(principalShown.isEmpty());
    QCOMPARE(Cell(window, 1, StatementModel::kText),
             QStringLiteral("Zinsen 5 Prozentpunkte über dem Basiszinssatz aus 1.000,00 EUR vom "
                            "01.02.2025 bis 31.12.2025"));
    QCOMPARE(Cell(window, 1, StatementModel::kKind), QStringLiteral("Zinsen"));
    // 1,000 × 7.27 % × 150/365 = 29.8767 and 1,000 × 6.27 % × 184/365 = 31.6077, together 61.4844.
    // Rounding happens once, on the sum; periods rounded singly would give 61.49.
    QCOMPARE(Cell(window, 1, StatementModel::kAmount), QStringLiteral("61,48"));
    QCOMPARE(Cell(window, 1, StatementModel::kVat), QStringLiteral("ohne USt"));
    // The added line has to become the current one, or the second trigger below would add another
    // line instead of editing this one.
    QCOMPARE(window->Model()->index(1, StatementModel::kText), Parts(window).Lines->currentIndex());

    // On the interest line the same entry edits its claim.
    window->askInterestLine = [&](InterestLineDialog& dialog) -> std::optional<statement::Line> {
      principalShown = dialog.Principal->text();
      dialog.Kind->setCurrentIndex(kBasePlusPoints);
      dialog.Rate->setText(QStringLiteral("2,5"));
      dialog.accept();
      return dialog.Value();
    };
    InterestAction(window)->trigger();
    QCOMPARE(principalShown, QStringLiteral("1000"));
    QCOMPARE(lines.size(), std::size_t{2});
    // With 2.5 points the rates are 4.77 % and 3.77 %: 19.6027 + 19.0049 = 38.6077, so 38.61.
    QCOMPARE(Cell(window, 1, StatementModel::kAmount), QStringLiteral("38,61"));
    // One step for the insertion and one for the edit. The single undo therefore restores the
    // former rate and leaves the line in place.
    QCOMPARE(window->Document()->UndoStack()->count(), 2);
    window->Document()->UndoStack()->undo();
    QCOMPARE(Cell(window, 1, StatementModel::kAmount), QStringLiteral("61,48"));
  }

  // A claim without its last day or its principal keeps the dialog open with the reason; a
  // fixed rate is asked for under its own name.
  void dialogAsksForWhatIsMissing() {
    statement::Line line;
    line.kind = statement::LineKind::kInterest;
    InterestLineDialog dialog(line);
    dialog.Principal->setText(QStringLiteral("1000"));
    dialog.From->setText(QStringLiteral("1.2.2025"));
    dialog.accept();
    // A new QDialog already has the result Rejected, so this shows that accept() did not go
    // through.
    QVERIFY(dialog.result() != QDialog::Accepted);
    QVERIFY2(dialog.Fault->text().startsWith(QStringLiteral("Bitte ein Datum eingeben")),
             qPrintable(dialog.Fault->text()));
    dialog.To->setText(QStringLiteral("31.12.2025"));
    // The last day is filled in before the principal is emptied, which leaves the principal as the
    // one thing missing and its message as the one expected.
    dialog.Principal->clear();
    dialog.accept();
    QVERIFY(dialog.result() != QDialog::Accepted);
    QCOMPARE(dialog.Fault->text(), QStringLiteral("Bitte die Hauptforderung angeben."));
    QVERIFY(!dialog.Rate->isEnabled());
    // The entry after kBasePlusPoints. It enables the rate, which the initial kind keeps disabled,
    // while Entgelt is disabled here.
    dialog.Kind->setCurrentIndex(4);
    QVERIFY(dialog.Rate->isEnabled());
    QCOMPARE(dialog.Rate->accessibleName(), QStringLiteral("Prozentsatz"));
    QVERIFY(!dialog.Entgelt->isEnabled());
  }

  // The entry's mnemonic is its menu's own.
  void mnemonicClashesWithNone() {
    StatementWindow* window = MakeWindow();
    auto* menu = window->findChild<QMenu*>(QStringLiteral("EditMenu"));
    QVERIFY(menu != nullptr);
    QStringList keys;
    for (const QAction* action : menu->actions()) {
      const QString text = action->text();
      const qsizetype mark = text.indexOf(QLatin1Char('&'));
      // Separators and entries without a mnemonic are skipped. The key is compared in lower case,
      // since Alt shortcuts ignore case: "&Z" and "&z" would clash.
      if (mark < 0 || mark + 1 >= text.size()) continue;
      const QString key = text.mid(mark + 1, 1).toLower();
      QVERIFY2(!keys.contains(key), qPrintable(text));
      keys.append(key);
    }
    QVERIFY(keys.contains(QStringLiteral("z")));
  }

  void sheetShowsThePeriods() {
    StatementWindow* window = MakeWindow();
    statement::Statement bill = EuroBill();
    bill.lines.push_back(statement::InterestLine("1000", {2025, 2, 1}, {2025, 12, 31}));
    window->ShowStatement(bill, {});
    savePath_ = Path(QStringLiteral("interest.pdf"));
    Parts(window).PdfAction->trigger();
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join('\n')));
    // Line breaks and runs of spaces become single spaces, so a phrase that wraps on the sheet is
    // still found.
    const QString text = PdfText(savePath_).simplified();
    for (const QString& part :
         {QStringLiteral("01.02.2025 bis 30.06.2025, 150/365 Tage, Basiszinssatz 2,27 %"),
          QStringLiteral("+ 5 Prozentpunkte = 7,27 %"), QStringLiteral("29,8767 EUR"),
          QStringLiteral("01.07.2025 bis 31.12.2025, 184/365 Tage, Basiszinssatz 1,27 %"),
          QStringLiteral("31,6077 EUR"), QStringLiteral("act/act")}) {
      QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral("\n") + text));
    }
    // The row check needs the line structure that simplified() removed, so the PDF is read again
    // in its raw form.
    QVERIFY2(HasRow(PdfText(savePath_),
                    {QStringLiteral("Zinsen"), QStringLiteral("nein"), QStringLiteral("61,48")}),
             qPrintable(text));
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated .moc has to be included
// after it.
QTEST_MAIN(StatementWindowInterestTest)
#include "statement_window_interest_test.moc"
