/*
 * Drives a statement document through its edit calls and through the two table models over it,
 * then checks the undo stack, the totals and the models against the statement. Most cases are data
 * rows that pair a function of edits with the number of steps it must leave; one test body applies
 * each to a new document, undoes it to the start and redoes it. The models hold the document's
 * address, so the document is made first and outlives them. Further tests cover replacing the
 * whole statement, interest rates read from the settings folder, and the currency in the headers.
 */
#include "ui/statement/statement_document.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <functional>

#include "fees/laws.h"
#include "interest/entered_rates.h"
#include "ui/statement/advances_model.h"
#include "ui/statement/statement_model.h"

namespace {

// Builds the same value at each call, so a document that was edited and undone can be compared
// with a newly made sample. The date lies in the DM years, which lets a change to 2002 bring a new
// currency.
statement::Statement Sample() {
  statement::Statement statement;
  statement.title = "Müller ./. Schmidt";
  statement.date = {1996, 6, 1};
  statement.separator = ',';
  statement.lines = {
      statement::FeeLine(fees::Law::kBrago, "10/10", "10000", "Prozeßgebühr"),
      statement::FeeLine(fees::Law::kBrago, "10/10", "10000", "Verhandlungsgebühr"),
      statement::AmountLine("Kopien", "12,50"),
  };
  statement.advances = {{"Vorschuss", "100"}};
  statement.matterValue = "10000";
  statement.lines[0].followsMatterValue = true;
  return statement;
}

using Edits = std::function<void(StatementDocument&, StatementModel&)>;

}  // namespace

// Lets QFETCH carry the function type through a QVariant. The macro specializes a template of Qt's
// global namespace, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Edits)

// The document alone, as the window's models see it: every edit is a step that undo takes back,
// and its models stay consistent through every change, undo and redo.
class StatementDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The testers ask for invalid indexes on purpose; the models' refusal need not be logged.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.core.qabstractitemmodel.checkindex=false"));
  }

  void editsAreStepsUndoneToTheStart_data() {
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<int>("steps");  // what undo takes back

    // The three setData calls after one StartCellEdit merge, so undo goes from "20.000" straight
    // back to the sample's value.
    QTest::newRow("typing in one cell is one step") << Edits([](auto& document, auto& model) {
      document.StartCellEdit();
      model.setData(model.index(0, StatementModel::kValue), QStringLiteral("2"));
      model.setData(model.index(0, StatementModel::kValue), QStringLiteral("20"));
      model.setData(model.index(0, StatementModel::kValue), QStringLiteral("20.000"));
    }) << 1;
    // Same cell as before, yet the second StartCellEdit keeps "3" from merging into the step of
    // "2".
    QTest::newRow("the next cell edit is a step of its own")
        << Edits([](auto& document, auto& model) {
             document.StartCellEdit();
             model.setData(model.index(0, StatementModel::kValue), QStringLiteral("2"));
             document.StartCellEdit();
             model.setData(model.index(0, StatementModel::kValue), QStringLiteral("3"));
           })
        << 2;
    // Ticks do not merge as typed text does: the second one restores the first, and both still
    // count, which with the change of kind makes three.
    QTest::newRow("a tick and a kind are steps of their own")
        << Edits([](auto& document, auto& model) {
             document.StartCellEdit();
             model.setData(model.index(0, StatementModel::kVat), Qt::Unchecked, Qt::CheckStateRole);
             model.setData(model.index(0, StatementModel::kVat), Qt::Checked, Qt::CheckStateRole);
             model.setData(model.index(1, StatementModel::kKind), 0);  // BRAGO to KostO
           })
        << 3;
    QTest::newRow("an edit reverted leaves no step") << Edits([](auto& document, auto& model) {
      document.StartCellEdit();
      model.setData(model.index(2, StatementModel::kText), QStringLiteral("Porto"));
      document.RevertCellEdit();
    }) << 0;
    QTest::newRow("an edit that changes nothing is none") << Edits([](auto& document, auto&) {
      document.EditTitle(QStringLiteral("Müller ./. Schmidt"));
      document.EditLineEdition(0, std::nullopt, std::nullopt);
      document.EditMoveLine(0, -1);
      document.EditRemoveLine(3);
    }) << 0;
    QTest::newRow("lines put in, moved and taken out") << Edits([](auto& document, auto&) {
      document.EditInsertLine(1, statement::AmountLine("Porto", "5"));
      document.EditMoveLine(1, 2);
      document.EditMoveLine(3, -3);
      document.EditRemoveLine(2);
    }) << 4;
    // Four calls but three steps, as the two edits of advance 0 merge. The new advance went in at
    // 0, so the one removed at 1 is the sample's own Vorschuss.
    QTest::newRow("advances put in, typed and taken out") << Edits([](auto& document, auto&) {
      document.EditInsertAdvance(0);
      document.EditAdvance(0, {"Zahlung", "1.000"});
      document.EditAdvance(0, {"Zahlung", "1.500"});
      document.EditRemoveAdvance(1);
    }) << 3;
    QTest::newRow("a line's own edition") << Edits([](auto& document, auto&) {
      document.EditLineEdition(1, money::Date{1995, 1, 2}, false);
    }) << 1;
    QTest::newRow("a new currency") << Edits([](auto& document, auto&) {
      document.EditDate({2002, 1, 1});
    }) << 1;
    QTest::newRow("a new currency with the amounts converted") << Edits([](auto& document, auto&) {
      document.EditDate({2002, 1, 1}, true);
      QCOMPARE(document.Statement().lines[2].amount, "6,39");  // 12,50 DM / 1,95583
      // 100 / 1,95583 = 51,129, rounded to 51,13. The date and all converted amounts form one
      // step, so a single undo brings back both.
      QCOMPARE(document.Statement().advances[0].amount, "51,13");
    }) << 1;
    QTest::newRow("the value of the matter typed, its line following")
        << Edits([](auto& document, auto&) {
             using statement::Statement;
             for (const char* typed : {"8", "80", "8000"}) {
               document.EditField(&Statement::matterValue, std::string(typed));
             }
             QCOMPARE(document.Statement().lines[0].value, "8000");
             QCOMPARE(document.Statement().lines[1].value, "10000");
           })
        << 1;
    // Once the merged edit arrives back at the 10000 it began with, the step disappears instead of
    // staying as one that does nothing.
    QTest::newRow("the value of the matter typed back is no step")
        << Edits([](auto& document, auto&) {
             document.EditField(&statement::Statement::matterValue, std::string("8000"));
             document.EditField(&statement::Statement::matterValue, std::string("10000"));
           })
        << 0;
  }

  void editsAreStepsUndoneToTheStart() {
    QFETCH(Edits, edits);
    QFETCH(int, steps);
    StatementDocument document(Sample());
    StatementModel model(&document);
    AdvancesModel advances(&document);
    // The testers watch the models' signals during edits, undo and redo alike, and report a broken
    // row count or index as a failure of this test.
    QAbstractItemModelTester lineTester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester advanceTester(&advances,
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);

    edits(document, model);
    // A copy, since the undo below changes the document's own statement and the redo is compared
    // with this state.
    const statement::Statement edited = document.Statement();
    // index() counts the steps now in effect, so it is also the number of redo calls needed
    // further down.
    QCOMPARE(document.UndoStack()->index(), steps);
    QCOMPARE(model.rowCount(), static_cast<int>(edited.lines.size()));
    QCOMPARE(advances.rowCount(), static_cast<int>(edited.advances.size()));
    QCOMPARE(document.Totals().lines.size(), edited.lines.size());
    while (document.UndoStack()->canUndo()) document.UndoStack()->undo();
    QCOMPARE(document.Statement(), Sample());
    // The totals must follow the undo too, so they are compared with a computation that never went
    // through the document.
    QVERIFY(document.Totals().due == statement::ComputeTotals(Sample()).due);
    for (int step = 0; step < steps; ++step) document.UndoStack()->redo();
    QCOMPARE(document.Statement(), edited);
    QCOMPARE(model.rowCount(), static_cast<int>(edited.lines.size()));
  }

  // Replacing the statement starts a clean, empty history and resets both models.
  void replaceStartsAFreshHistory() {
    StatementDocument document(Sample());
    StatementModel model(&document);
    AdvancesModel advances(&document);
    // Gives the history one step, so that the empty stack below is the work of Replace.
    document.EditTitle(QStringLiteral("Sache"));
    // The spies start after the edit and before Replace, so they count the resets of Replace
    // alone.
    QSignalSpy lineResets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy advanceResets(&advances, &QAbstractItemModel::modelReset);
    statement::Statement other = Sample();
    // Dropping the Kopien line and the one advance changes both row counts, from 3 to 2 and from 1
    // to 0, so each model has something to show for its reset.
    other.lines.pop_back();
    other.advances.clear();
    document.Replace(other);
    QCOMPARE(document.Statement(), other);
    QCOMPARE(document.UndoStack()->count(), 0);
    QVERIFY(document.UndoStack()->isClean());
    QCOMPARE(lineResets.count(), 1);
    QCOMPARE(advanceResets.count(), 1);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(advances.rowCount(), 0);
  }

  // The headers name the currency the date brings.
  // An interest line past the table's last rate takes the rate kept by the interest window, read
  // anew at the next computation; without it the line is a fault.
  void interestLineTakesTheEnteredRates() {
    QTemporaryDir config;
    QVERIFY(config.isValid());
    // Kept apart from the value, because qgetenv gives an empty array both for a variable that is
    // unset and for one set to nothing.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    // Set before the first document is built, as its totals already look for entered rates;
    // otherwise rates kept by the user could decide the result.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    statement::Statement s;
    s.date = {2026, 8, 3};
    s.separator = ',';
    s.lines = {statement::InterestLine("1000", {2026, 6, 1}, {2026, 7, 31})};
    s.lines[0].arose = money::Date{2026, 1, 10};
    s.lines[0].entgelt = true;
    StatementDocument without(s);
    QVERIFY(!without.Totals().lines[0].amount);
    // The fault names the first day without a rate: June still has one from the table, July does
    // not.
    QVERIFY(without.Totals().lines[0].fault.find("01.07.2026") != std::string::npos);

    const std::string rates =
        QFile::encodeName(config.filePath("tarifex/base-rates.json")).toStdString();
    // An empty result means the rate was kept. It is given in hundredths of a percent, 102 for
    // 1,02 %, and applies from 1 July 2026.
    QCOMPARE(interest::KeepEnteredRate(rates, {{2026, 7, 1}, 102}), std::nullopt);
    StatementDocument with(s);
    QVERIFY(with.Totals().lines[0].amount);
    // 8,4411 EUR at 1,27 % + 9 in June and 8,5101 EUR at the entered 1,02 % + 9 in July.
    QCOMPARE(with.Totals().lines[0].amount->Minor(), 1695);
    QVERIFY(with.Totals().lines[0].interest->periods.back().enteredRate);
    // This document computed its totals before the rate was there. Replacing the statement with an
    // equal one makes it compute again, and the new rate must then be found.
    without.Replace(s);
    QCOMPARE(without.Totals().lines[0].amount->Minor(), 1695);
    if (wasSet) {
      qputenv("XDG_CONFIG_HOME", before);
    } else {
      qunsetenv("XDG_CONFIG_HOME");
    }
  }

  void headersFollowTheCurrency() {
    StatementDocument document(Sample());
    StatementModel model(&document);
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    // From 1996 to 2002 the currency goes from DM to EUR, so the headers are announced as changed,
    // once.
    document.EditDate({2002, 1, 1});
    QCOMPARE(headers.count(), 1);
    QCOMPARE(model.headerData(StatementModel::kAmount, Qt::Horizontal).toString(),
             QStringLiteral("Betrag (EUR)"));
    // One day later the currency is still EUR, so the count stays at 1: a new date alone does not
    // announce the headers.
    document.EditDate({2002, 1, 2});
    QCOMPARE(headers.count(), 1);
  }
};

QTEST_MAIN(StatementDocumentTest)
#include "statement_document_test.moc"
