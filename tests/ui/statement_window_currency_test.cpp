// The statement window when a date changes the bill's currency, a two-digit year lands far from
// today, and the value of the matter: its currency and the lines that follow it, on screen and
// on the printed sheet.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QUndoStack>

#include "pdf_text.h"
#include "statement/fee_catalog.h"
#include "statement/statement.h"
#include "support/modal_closer.h"
#include "support/statement_window_fixture.h"
#include "ui/statement/date_field.h"
#include "ui/statement/line_edition_dialog.h"
#include "ui/statement/statement_document.h"
#include "ui/statement/statement_model.h"
#include "ui/statement/statement_window.h"

namespace {

using CurrencyChoice = StatementWindow::CurrencyChoice;

// A euro bill of 15.03.2003: a BRAGO fee, copies of 23,50 EUR and an advance of 200 EUR.
statement::Statement EuroBill() {
  statement::Statement s;
  s.title = "Müller ./. Schmidt";
  s.date = {2003, 3, 15};
  s.separator = ',';
  s.lines = {statement::FeeLine(fees::Law::kBrago, "10/10", "5000", "Prozeßgebühr"),
             statement::AmountLine("Ablichtungen", "23,50")};
  s.advances = {{"Vorschuss", "200"}};
  return s;
}

}  // namespace

class StatementWindowCurrencyTest : public StatementWindowFixture {
  Q_OBJECT

  // Types into a field as a user does: everything in it replaced, then Tab.
  static void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    Type(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
  }

  // A window whose question on the amounts is the real box, the others the recorders.
  StatementWindow* MakeWindowAskingInBox() {
    auto* window = new StatementWindow(',', recent_.get());
    const auto inBox = window->askConvertAmounts;
    const auto yearInBox = window->askFarYear;
    Record(window);
    window->askConvertAmounts = inBox;
    window->askFarYear = yearInBox;
    window->show();
    QApplication::setActiveWindow(window);
    [&] { QVERIFY(QTest::qWaitForWindowActive(window)); }();
    window_ = window;
    return window;
  }

  // The printed sheet of the window as pdftotext reads it.
  QString SheetText(StatementWindow* window, const QString& name) {
    savePath_ = Path(name);
    Parts(window).PdfAction->trigger();
    [&] { QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join('\n'))); }();
    return PdfText(savePath_);
  }

 private slots:
  void initTestCase() { SetUpFolder(); }
  void init() { ResetRecorders(); }
  void cleanup() { DeleteWindows(); }

  // A date in the other currency asks what becomes of the typed amounts, listing them; each
  // answer is one step or none.
  void newDateAsksToConvertTheAmounts_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("date");  // as the field shows it after the answer
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("advance");
    QTest::addColumn<QString>("step");  // the undo step's name; empty: none
    QTest::newRow("convert") << int(CurrencyChoice::kConvert) << "15.12.2001"
                             << "45,96"
                             << "391,17"
                             << "Datum ändern und Beträge umrechnen";
    QTest::newRow("keep the numbers") << int(CurrencyChoice::kKeep) << "15.12.2001"
                                      << "23,50"
                                      << "200"
                                      << "Datum ändern";
    QTest::newRow("cancel") << int(CurrencyChoice::kCancel) << "15.03.2003"
                            << "23,50"
                            << "200"
                            << "";
  }
  void newDateAsksToConvertTheAmounts() {
    QFETCH(int, choice);
    QFETCH(QString, date);
    QFETCH(QString, amount);
    QFETCH(QString, advance);
    QFETCH(QString, step);
    StatementWindow* window = MakeWindow();
    const statement::Statement before = EuroBill();
    window->ShowStatement(before, {});
    currencyChoice_ = static_cast<CurrencyChoice>(choice);

    TypeInto(Parts(window).Date, QStringLiteral("15.12.2001"));
    QCOMPARE(currencyQuestions_.size(), 1);
    const QString question = currencyQuestions_[0];
    for (const char* part : {"Mit dem Datum 15.12.2001 lautet die Kostenrechnung auf DM",
                             "1 EUR = 1,95583 DM", "Zeile 2 (Ablichtungen): 23,50 EUR → 45,96 DM",
                             "Vorschuss 1 (Vorschuss): 200,00 EUR → 391,17 DM"}) {
      QVERIFY2(question.contains(QString::fromUtf8(part)), qPrintable(question));
    }
    QVERIFY2(!question.contains(QStringLiteral("5000")), qPrintable(question));  // a value

    const statement::Statement& s = window->Document()->Statement();
    QCOMPARE(Parts(window).Date->text(), date);
    QCOMPARE(FromUtf8(money::FormatGermanDate(s.date)), date);
    QCOMPARE(FromUtf8(s.lines[1].amount), amount);
    QCOMPARE(FromUtf8(s.advances[0].amount), advance);
    QCOMPARE(s.lines[0].value, "5000");
    QUndoStack* undo = window->Document()->UndoStack();
    if (step.isEmpty()) {
      QCOMPARE(undo->count(), 0);
      return;
    }
    QCOMPARE(undo->count(), 1);
    QCOMPARE(undo->text(0), step);
    QVERIFY(Parts(window).AdvancesSum->text().endsWith(QStringLiteral(" DM")));
    if (choice == int(CurrencyChoice::kConvert)) {
      QCOMPARE(Parts(window).Expenses->text(), QStringLiteral("45,96 DM"));
      QCOMPARE(Parts(window).AdvancesSum->text(), QStringLiteral("391,17 DM"));
    }
    // One undo brings back the date and every amount as typed.
    Parts(window).UndoAction->trigger();
    QCOMPARE(window->Document()->Statement(), before);
    QCOMPARE(Parts(window).Date->text(), QStringLiteral("15.03.2003"));
    QCOMPARE(Parts(window).AdvancesSum->text(), QStringLiteral("200,00 EUR"));
    Parts(window).RedoAction->trigger();
    QCOMPARE(FromUtf8(window->Document()->Statement().lines[1].amount), amount);
  }

  // Nothing typed to convert, or a date of the same currency: no question.
  void noQuestionWithoutAmountsToConvert() {
    StatementWindow* window = MakeWindow();
    statement::Statement bill = EuroBill();
    window->ShowStatement(bill, {});
    TypeInto(Parts(window).Date, QStringLiteral("1.7.2004"));
    bill.lines.pop_back();
    bill.advances = {{"", "fünf"}};
    window->ShowStatement(bill, {});
    TypeInto(Parts(window).Date, QStringLiteral("15.12.2001"));
    QCOMPARE(currencyQuestions_, QStringList());
    QCOMPARE(window->Document()->Statement().date, (money::Date{2001, 12, 15}));
    QCOMPARE(window->Document()->Statement().advances[0].amount, "fünf");
  }

  // The real box: Enter converts, Escape keeps the old date; a screen reader reads its text.
  void questionInTheRealBox_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("date");
    QTest::newRow("Enter converts") << int(Qt::Key_Return) << "45,96"
                                    << "15.12.2001";
    QTest::newRow("Escape keeps the date") << int(Qt::Key_Escape) << "23,50"
                                           << "15.03.2003";
  }
  void questionInTheRealBox() {
    QFETCH(int, key);
    QFETCH(QString, amount);
    QFETCH(QString, date);
    StatementWindow* window = MakeWindowAskingInBox();
    window->ShowStatement(EuroBill(), {});
    ModalCloser closer(ModalCloser::PressKey(static_cast<Qt::Key>(key)));
    TypeInto(Parts(window).Date, QStringLiteral("15.12.2001"));
    QTRY_COMPARE(closer.seen, 1);
    QCOMPARE(closer.title, QStringLiteral("Kostenrechnung"));
    QCOMPARE(closer.buttons, qsizetype{3});
    QVERIFY2(closer.text.contains(QStringLiteral("23,50 EUR → 45,96 DM")), qPrintable(closer.text));
    QCOMPARE(FromUtf8(window->Document()->Statement().lines[1].amount), amount);
    QCOMPARE(Parts(window).Date->text(), date);
  }

  // A two-digit year far from today is asked about; declined, the text stays marked and the
  // old day holds; a near one or four digits are taken at once.
  void farTwoDigitYearIsQuestioned_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("date");  // the statement's afterwards
    QTest::newRow("1.1.50 declined") << "1.1.50" << true << false << "15.03.2003";
    QTest::newRow("1.1.50 taken") << "1.1.50" << true << true << "01.01.1950";
    QTest::newRow("six digits declined") << "010150" << true << false << "15.03.2003";
    QTest::newRow("four digits") << "1.1.1950" << false << false << "01.01.1950";
    QTest::newRow("near") << "15.3.04" << false << false << "15.03.2004";
  }
  void farTwoDigitYearIsQuestioned() {
    QFETCH(QString, typed);
    QFETCH(bool, asked);
    QFETCH(bool, answer);
    QFETCH(QString, date);
    StatementWindow* window = MakeWindow();
    statement::Statement bill = EuroBill();
    bill.lines.pop_back();
    bill.advances.clear();
    window->ShowStatement(bill, {});
    farYearAnswer_ = answer;
    TypeInto(Parts(window).Date, typed);
    QCOMPARE(farYearQuestions_.size(), asked ? 1 : 0);
    if (asked) {
      QVERIFY2(farYearQuestions_[0].contains(QStringLiteral("ist der 01.01.1950, ")),
               qPrintable(farYearQuestions_[0]));
      QVERIFY2(farYearQuestions_[0].contains(QStringLiteral(" Jahre vor heute")),
               qPrintable(farYearQuestions_[0]));
    }
    QCOMPARE(FromUtf8(money::FormatGermanDate(window->Document()->Statement().date)), date);
    if (asked && !answer) {
      QCOMPARE(Parts(window).Date->text(), typed);
      QVERIFY(Parts(window).DateFault->isVisibleTo(window));
      QVERIFY2(Parts(window).Date->Fault().contains(QStringLiteral("nicht übernommen")),
               qPrintable(Parts(window).Date->Fault()));
      QCOMPARE(Parts(window).Date->accessibleDescription(), Parts(window).Date->Fault());
      // Left again unchanged, it is not asked a second time.
      TypeInto(Parts(window).Date, typed);
      QCOMPARE(farYearQuestions_.size(), 1);
    }
  }

  // A fee line's own edition day is asked about as the head's days are: declined, the dialog
  // stays open on its field.
  void farYearOfALinesEditionDay() {
    StatementWindow* window = MakeWindow();
    window->ShowStatement(EuroBill(), {});
    farYearAnswer_ = false;
    bool accepted = true;
    window->askLineEdition = [&](LineEditionDialog& dialog) -> std::optional<LineEdition> {
      dialog.EditionDay->setText(QStringLiteral("3.4.60"));
      dialog.accept();
      accepted = dialog.result() == QDialog::Accepted;
      return std::nullopt;
    };
    Parts(window).Lines->setFocus();
    Parts(window).Lines->setCurrentIndex(window->Model()->index(0, StatementModel::kText));
    Parts(window).LineEditionAction->trigger();
    QCOMPARE(farYearQuestions_.size(), 1);
    QVERIFY2(farYearQuestions_[0].contains(QStringLiteral("ist der 03.04.1960")),
             qPrintable(farYearQuestions_[0]));
    QVERIFY(!accepted);
  }

  // The real year box takes nothing on Enter: its default is to mend the year.
  void farYearBoxDefaultsToNo() {
    StatementWindow* window = MakeWindowAskingInBox();
    window->ShowStatement(EuroBill(), {});
    ModalCloser closer(ModalCloser::PressKey(Qt::Key_Return));
    TypeInto(Parts(window).Date, QStringLiteral("1.1.50"));
    QTRY_COMPARE(closer.seen, 1);
    QCOMPARE(closer.buttons, qsizetype{2});
    QCOMPARE(window->Document()->Statement().date, (money::Date{2003, 3, 15}));
    QCOMPARE(window->Document()->UndoStack()->count(), 0);
  }

  // A mandate of 2001 billed in 2003: the value of the matter is read by the DM tables, and its
  // label and the printed head say DM over the fee converted to euro.
  void matterValueInTheEditionDaysCurrency() {
    StatementWindow* window = MakeWindow();
    statement::Statement bill = EuroBill();
    bill.lines = {statement::FeeLine(fees::Law::kBrago, "10/10", "10000", "Prozeßgebühr")};
    bill.lines[0].followsMatterValue = true;
    bill.advances.clear();
    bill.matterValue = "10000";
    bill.editionDay = money::Date{2001, 5, 10};
    window->ShowStatement(bill, {});
    QCOMPARE(Parts(window).MatterValue->accessibleName(), QStringLiteral("Gegenstandswert (DM)"));
    const QModelIndex amount = window->Model()->index(0, StatementModel::kAmount);
    QCOMPARE(amount.data().toString(), QStringLiteral("304,22"));  // 595 DM / 1,95583
    const QString text = SheetText(window, QStringLiteral("mandate-2001.pdf"));
    QVERIFY2(HasRow(text, {QStringLiteral("Gegenstandswert:"), QStringLiteral("10.000 DM")}),
             qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("10.000 EUR")), qPrintable(text));
    // An edition day in euro days turns the label to EUR.
    TypeInto(Parts(window).EditionDay, QStringLiteral("10.01.2003"));
    QCOMPARE(Parts(window).MatterValue->accessibleName(), QStringLiteral("Gegenstandswert (EUR)"));
  }

  // Head 5 000, Nr. 2300 at 1,3 from the catalogue, head corrected to 8 000: the line follows in
  // the same step, a line with its own value keeps it, and the sheet names a head value only
  // where the lines agree with it.
  void correctedMatterValueTakesItsLines() {
    StatementWindow* window = MakeWindow();
    statement::Statement bill;
    bill.date = {2026, 3, 16};
    bill.separator = ',';
    window->ShowStatement(bill, {});
    TypeInto(Parts(window).MatterValue, QStringLiteral("5.000"));
    catalogAnswer_ = statement::CatalogFeeOn("rvg-2300", bill.date);
    QVERIFY(catalogAnswer_ != nullptr);
    Parts(window).Lines->setFocus();
    QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
    Type(Focus(), QStringLiteral("1,3"));
    QTest::keyClick(Focus(), Qt::Key_Return);
    QApplication::processEvents();
    StatementModel* model = window->Model();
    QCOMPARE(model->index(0, StatementModel::kValue).data().toString(), QStringLiteral("5.000"));
    QVERIFY(model->index(0, StatementModel::kValue)
                .data(Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("folgt ihm")));
    // 1,3 × 354,50 EUR = 460,85 EUR.
    QCOMPARE(model->index(0, StatementModel::kAmount).data().toString(), QStringLiteral("460,85"));
    const int steps = window->Document()->UndoStack()->count();

    TypeInto(Parts(window).MatterValue, QStringLiteral("8.000"));
    QCOMPARE(window->Document()->UndoStack()->count(), steps + 1);
    QCOMPARE(model->index(0, StatementModel::kValue).data().toString(), QStringLiteral("8.000"));
    // 1,3 × 533,00 EUR = 692,90 EUR.
    QCOMPARE(model->index(0, StatementModel::kAmount).data().toString(), QStringLiteral("692,90"));
    QString text = SheetText(window, QStringLiteral("agreeing.pdf"));
    QVERIFY2(HasRow(text, {QStringLiteral("Gegenstandswert:"), QStringLiteral("8.000 EUR")}),
             qPrintable(text));
    QVERIFY2(HasRow(text, {QStringLiteral("1,3"), QStringLiteral("8.000"), QStringLiteral("ja"),
                           QStringLiteral("692,90")}),
             qPrintable(text));

    // One undo: the head and its line back on 5 000.
    Parts(window).UndoAction->trigger();
    QCOMPARE(window->Document()->Statement().matterValue, "5000");
    QCOMPARE(window->Document()->Statement().lines[0].value, "5000");
    QCOMPARE(Parts(window).MatterValue->text(), QStringLiteral("5.000"));
    Parts(window).RedoAction->trigger();

    // A value typed into a line is its own: the next correction of the head leaves it.
    window->Document()->EditInsertLine(
        1, statement::FeeLine(fees::Law::kRvg, "1,2", "", "Terminsgebühr Nr. 3104 VV RVG"));
    Parts(window).Lines->setFocus();
    Parts(window).Lines->setCurrentIndex(model->index(1, StatementModel::kValue));
    QTest::keyClick(Parts(window).Lines, Qt::Key_F2);
    Type(Focus(), QStringLiteral("3000"));
    QTest::keyClick(Focus(), Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(window->Document()->Statement().lines[1].value, "3000");
    QCOMPARE(model->index(1, StatementModel::kValue).data(Qt::ToolTipRole), QVariant());
    TypeInto(Parts(window).MatterValue, QStringLiteral("9000"));
    QCOMPARE(window->Document()->Statement().lines[0].value, "9000");
    QCOMPARE(window->Document()->Statement().lines[1].value, "3000");
    text = SheetText(window, QStringLiteral("disagreeing.pdf"));
    QVERIFY2(!text.contains(QStringLiteral("Gegenstandswert:")), qPrintable(text));
    QVERIFY2(HasWhole(text, QStringLiteral("9.000")) && HasWhole(text, QStringLiteral("3.000")),
             qPrintable(text));

    // The file keeps which line follows the head.
    savePath_ = Path(QStringLiteral("following.tarifex"));
    QVERIFY(window->SaveAs());
    QVERIFY(window->Load(savePath_));
    TypeInto(Parts(window).MatterValue, QStringLiteral("7000"));
    QCOMPARE(window->Document()->Statement().lines[0].value, "7000");
    QCOMPARE(window->Document()->Statement().lines[1].value, "3000");
  }
};

QTEST_MAIN(StatementWindowCurrencyTest)
#include "statement_window_currency_test.moc"
