#include "ui/statement/statement_window.h"

#include <sys/stat.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <memory>

#include "convert/text_to_float.h"
#include "fees/laws.h"
#include "pdf_text.h"
#include "statement/statement_file.h"
#include "statement/statement_text.h"
#include "support/modal_closer.h"
#include "support/statement_window_fixture.h"
#include "support/write_fault.h"
#include "ui/common/file_names.h"
#include "ui/documents/document_kinds.h"
#include "ui/documents/document_windows_table.h"
#include "ui/statement/date_field.h"
#include "ui/statement/recent_files.h"
#include "ui/statement/statement_document.h"
#include "ui/statement/statement_model.h"
#include "ui/statement/statement_sheet.h"
#include "ui/statement/statement_windows.h"

namespace {

// The law a test row names as the files do ("rvg").
fees::Law LawNamed(const QString& name) { return fees::LawByName(name.toStdString())->law; }

using Choice = StatementWindow::Choice;

// The opener of other kinds than statements, which no statement file reaches.
void NoOtherKind(QWidget*, char, const QString& path) {
  QFAIL(qPrintable(QStringLiteral("opened as another kind: ") + path));
}

// A lawyer's statement of November 2025 at 8 000 EUR: 1,3 and 1,2 of the full fee.
statement::Statement RvgStatement() {
  statement::Statement statement;
  statement.title = "Krause ./. Wagner";
  statement.date = {2025, 11, 14};
  statement.separator = ',';
  statement.lines = {statement::FeeLine(fees::Law::kRvg, "1,3", "8000", "Verfahrensgebühr"),
                     statement::FeeLine(fees::Law::kRvg, "1,2", "8000", "Terminsgebühr")};
  return statement;
}

}  // namespace

class StatementWindowTest : public StatementWindowFixture {
  Q_OBJECT

  static QString Cell(StatementWindow* window, int row, int column) {
    return window->Model()->index(row, column).data().toString();
  }

  // Opens the editor of the current cell with F2, as the keyboard does.
  static QWidget* OpenEditor(StatementWindow* window) {
    QTest::keyClick(Parts(window).Lines, Qt::Key_F2);
    return QApplication::focusWidget();
  }

  // Types into the cell the keyboard is on: F2, the text, Enter.
  static void TypeIntoCurrentCell(StatementWindow* window, const QString& text) {
    QWidget* editor = OpenEditor(window);
    QVERIFY(qobject_cast<QLineEdit*>(editor) != nullptr);
    qobject_cast<QLineEdit*>(editor)->selectAll();
    Type(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
  }

  static void GoTo(StatementWindow* window, int row, int column) {
    Parts(window).Lines->setFocus(Qt::OtherFocusReason);
    Parts(window).Lines->setCurrentIndex(window->Model()->index(row, column));
  }

  static statement::Statement Read(const QString& path) {
    statement::ReadResult read =
        statement::ReadStatementFile(QFile::encodeName(path).toStdString());
    return read.statement.value_or(statement::Statement{});
  }

 private slots:
  void initTestCase() { SetUpFolder(); }
  void init() { ResetRecorders(); }
  void cleanup() { DeleteWindows(); }

  // The whole statement by keys: a new fee, its text, Tab to its kind, the kind chosen with the
  // arrows, Tab to the rate and value; the totals follow every key.
  void statementByKeyboard() {
    StatementWindow* window = MakeWindow(',');
    QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);  // "D&atum"
    QCOMPARE(QApplication::focusWidget(), Parts(window).Date);
    Parts(window).Date->selectAll();
    Type(Parts(window).Date, QStringLiteral("01061996"));
    QTest::keyClick(Parts(window).Date, Qt::Key_Return);
    QCOMPARE(window->Model()->Statement().date, (money::Date{1996, 6, 1}));
    QCOMPARE(Parts(window).Date->text(), QStringLiteral("01.06.1996"));
    QTest::keyClick(window, Qt::Key_T, Qt::AltModifier);  // "&Titel"
    Type(Parts(window).Title, QStringLiteral("Müller ./. Schmidt"));

    const QStringList texts = {QStringLiteral("Prozeßgebühr"), QStringLiteral("Verhandlungsgebühr"),
                               QStringLiteral("Beweisgebühr")};
    const QStringList nets = {QStringLiteral("595,00 DM"), QStringLiteral("1.190,00 DM"),
                              QStringLiteral("1.785,00 DM")};
    for (int row = 0; row < 3; ++row) {
      QTest::keyClick(window, Qt::Key_G, Qt::ControlModifier);  // "Neue Gebühr"
      QWidget* editor = QApplication::focusWidget();
      QVERIFY(qobject_cast<QLineEdit*>(editor) != nullptr);
      Type(editor, texts[row]);
      QTest::keyClick(editor, Qt::Key_Tab);
      auto* kind = qobject_cast<QComboBox*>(QApplication::focusWidget());
      QVERIFY(kind != nullptr);
      if (row == 0) {
        QCOMPARE(kind->currentText(), QStringLiteral("KostO"));
        QTest::keyClick(kind, Qt::Key_Down);  // to BRAGO, the next law
      }
      QCOMPARE(kind->currentText(), QStringLiteral("BRAGO"));  // a new fee follows the one before
      QTest::keyClick(kind, Qt::Key_Tab);
      editor = QApplication::focusWidget();  // the provision, left empty here
      QCOMPARE(Parts(window).Lines->currentIndex().column(),
               static_cast<int>(StatementModel::kNorm));
      QTest::keyClick(editor, Qt::Key_Tab);
      editor = QApplication::focusWidget();
      QCOMPARE(qobject_cast<QLineEdit*>(editor)->text(), QStringLiteral("10/10"));
      QTest::keyClick(editor, Qt::Key_Tab);
      editor = QApplication::focusWidget();
      QVERIFY(qobject_cast<QLineEdit*>(editor) != nullptr);
      // The net sum follows each key: "1" is a value of 1 DM, whose full fee is the least one.
      const QString before = Parts(window).Net->text();
      Type(editor, QStringLiteral("1"));
      QVERIFY(Parts(window).Net->text() != before);
      Type(editor, QStringLiteral("0000"));
      QCOMPARE(Parts(window).Net->text(), nets[row]);
      QTest::keyClick(editor, Qt::Key_Return);
    }
    QCOMPARE(Parts(window).Vat->text(), QStringLiteral("267,75 DM (15 % auf 1.785,00 DM)"));
    QCOMPARE(Parts(window).Gross->text(), QStringLiteral("2.052,75 DM"));
    // Before 1999 there was no rate to convert at, so no euro line.
    QVERIFY(!Parts(window).Euro->isVisibleTo(window));
    QVERIFY(window->isWindowModified());

    statement::Statement expected = BragoStatement(',');
    for (int row = 0; row < 3; ++row) {
      expected.lines[static_cast<std::size_t>(row)].text = texts[row].toStdString();
    }
    QCOMPARE(window->Model()->Statement(), expected);

    // The VAT flag by Space, the kind by the arrows.
    GoTo(window, 2, StatementModel::kVat);
    QTest::keyClick(Parts(window).Lines, Qt::Key_Space);
    QCOMPARE(Parts(window).Vat->text(), QStringLiteral("178,50 DM (15 % auf 1.190,00 DM)"));
  }

  // A faulty line shows the conversion message at that line; the others keep their sums.
  void faultyLineShownAtItsLine() {
    StatementWindow* window = MakeWindow(',');
    window->ShowStatement(BragoStatement(','), {});
    GoTo(window, 1, StatementModel::kValue);
    TypeIntoCurrentCell(window, QStringLiteral("10x00"));
    // The message the main window shows for the same text, without its final stop.
    QString message = FromUtf8(convert::ConvertErrorMessage("10x00"));
    if (message.endsWith(QLatin1Char('.'))) message.chop(1);
    QVERIFY(message.contains(QStringLiteral("'10x00'")));
    QCOMPARE(Cell(window, 1, StatementModel::kNote), message);
    QCOMPARE(Cell(window, 1, StatementModel::kAmount), QString());
    QCOMPARE(Cell(window, 0, StatementModel::kAmount), QStringLiteral("595,00"));
    QCOMPARE(Cell(window, 0, StatementModel::kNote), QString());
    QCOMPARE(Parts(window).Net->text(), QStringLiteral("1.190,00 DM (vorläufig)"));
    QVERIFY(Parts(window).Notes->isVisibleTo(window));
    QVERIFY(Parts(window).Notes->text().contains(QStringLiteral("Eine Zeile ist fehlerhaft")));
    // A rate that is no rate: the line says so too.
    GoTo(window, 2, StatementModel::kRate);
    TypeIntoCurrentCell(window, QStringLiteral("zehn"));
    QVERIFY(Cell(window, 2, StatementModel::kNote).contains(QStringLiteral("zehn")));
    QCOMPARE(Parts(window).Net->text(), QStringLiteral("595,00 DM (vorläufig)"));
    QVERIFY(Parts(window).Notes->text().contains(QStringLiteral("2 Zeilen sind fehlerhaft")));
  }

  // Typing in one editor is one step; insert, move and remove are steps; undoing all of them
  // gives the saved statement back, unmarked.
  void undoAndRedo() {
    StatementWindow* window = MakeWindow(',');
    const statement::Statement start = BragoStatement(',');
    window->ShowStatement(start, {});
    QUndoStack* stack = window->Document()->UndoStack();

    GoTo(window, 0, StatementModel::kValue);
    TypeIntoCurrentCell(window, QStringLiteral("8000"));
    QCOMPARE(stack->count(), 1);
    GoTo(window, 0, StatementModel::kValue);
    TypeIntoCurrentCell(window, QStringLiteral("5000"));
    QCOMPARE(stack->count(), 2);
    QTest::keyClick(window, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);  // move down
    QCOMPARE(window->Model()->Statement().lines[1].value, "5000");
    QCOMPARE(Parts(window).Lines->currentIndex().row(), 1);
    QTest::keyClick(window, Qt::Key_Delete, Qt::ControlModifier);  // remove it
    QCOMPARE(window->Model()->rowCount(), 2);
    QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier);  // a new amount after row 1
    QWidget* editor = QApplication::focusWidget();
    Type(editor, QStringLiteral("Auslagen"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(window->Model()->Statement().lines[2].text, "Auslagen");
    QTest::keyClick(Parts(window).Title, Qt::Key_End);
    Parts(window).Title->setFocus();
    Type(Parts(window).Title, QStringLiteral(" II"));
    QCOMPARE(stack->count(), 7);  // 2 values, move, remove, insert, its text, the title
    QVERIFY(window->isWindowModified());
    QStringList steps;  // as the undo entry of the Edit menu names them
    for (int step = 0; step < stack->count(); ++step) steps.append(stack->text(step));
    QCOMPARE(steps, QStringList({"Änderung in Zeile 1", "Änderung in Zeile 1",
                                 "Zeile 1 verschieben", "Zeile 2 löschen", "Neue Zeile 3",
                                 "Änderung in Zeile 3", "Titel ändern"}));

    Parts(window).Title->clearFocus();
    Parts(window).Lines->setFocus();
    for (int step = 0; step < 7; ++step) QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->Model()->Statement(), start);
    QCOMPARE(Parts(window).Title->text(), FromUtf8(start.title));
    QVERIFY(!window->isWindowModified());
    QCOMPARE(Cell(window, 0, StatementModel::kValue), QStringLiteral("10.000"));

    for (int step = 0; step < 7; ++step) QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window->Model()->rowCount(), 3);
    QCOMPARE(window->Model()->Statement().lines[0].value, "10000");
    QCOMPARE(window->Model()->Statement().lines[1].value, "10000");
    QCOMPARE(window->Model()->Statement().lines[2].text, "Auslagen");
    QCOMPARE(Parts(window).Title->text(), FromUtf8(start.title) + QStringLiteral(" II"));
  }

  // Escape leaves an editor as if nothing had been typed, though every key reached the model.
  void escapeRevertsTheCell() {
    StatementWindow* window = MakeWindow(',');
    window->ShowStatement(BragoStatement(','), {});
    GoTo(window, 0, StatementModel::kValue);
    QWidget* editor = OpenEditor(window);
    qobject_cast<QLineEdit*>(editor)->selectAll();
    Type(editor, QStringLiteral("5000"));
    QCOMPARE(Parts(window).Net->text(), QStringLiteral("1.510,00 DM"));  // 320 + 595 + 595
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(window->Model()->Statement(), BragoStatement(','));
    QCOMPARE(Parts(window).Net->text(), QStringLiteral("1.785,00 DM"));
    QVERIFY(!window->isWindowModified());
    QVERIFY(!window->Document()->UndoStack()->canUndo());

    // An edit ended with Enter stays, and Escape in the next one takes back only that one.
    GoTo(window, 1, StatementModel::kText);
    TypeIntoCurrentCell(window, QStringLiteral("Neu"));
    GoTo(window, 1, StatementModel::kKind);
    editor = OpenEditor(window);
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(window->Model()->Statement().lines[1].law, fees::Law::kGkg);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(window->Model()->Statement().lines[1].law, fees::Law::kBrago);
    QCOMPARE(window->Model()->Statement().lines[1].text, "Neu");
    QCOMPARE(window->Document()->UndoStack()->index(), 1);
  }

  // The kind editor of a fee line of a law without a button in the main window opens on that
  // law, so taking the editor with Enter keeps the line as it was; another fee kept as a fee
  // keeps its own edition day.
  void kindEditorKeepsEveryLaw_data() {
    QTest::addColumn<QString>("law");
    QTest::addColumn<QString>("caption");
    QTest::newRow("kosto") << "kosto"
                           << "KostO";
    QTest::newRow("rvg") << "rvg"
                         << "RVG";
    QTest::newRow("gnotkg-a") << "gnotkg-a"
                              << "GNotKG (Tabelle A)";
    QTest::newRow("gnotkg-b") << "gnotkg-b"
                              << "GNotKG (Tabelle B)";
    QTest::newRow("rvg-pkh") << "rvg-pkh"
                             << "RVG (PKH/VKH)";
  }
  void kindEditorKeepsEveryLaw() {
    QFETCH(QString, law);
    QFETCH(QString, caption);
    statement::Statement statement;
    statement.title = "Sache";
    statement.date = {2025, 9, 1};
    statement::Line fee = statement::FeeLine(LawNamed(law), "1,3", "5000", "Gebühr");
    fee.editionDay = money::Date{2025, 7, 2};
    statement.lines = {fee};
    StatementWindow* window = MakeWindow(',');
    window->ShowStatement(statement, {});
    GoTo(window, 0, StatementModel::kKind);
    auto* kind = qobject_cast<QComboBox*>(OpenEditor(window));
    QVERIFY(kind != nullptr);
    QCOMPARE(kind->currentText(), caption);
    QTest::keyClick(kind, Qt::Key_Return);
    QCOMPARE(window->Model()->Statement(), statement);
    QVERIFY(!window->Document()->UndoStack()->canUndo());

    GoTo(window, 0, StatementModel::kKind);
    kind = qobject_cast<QComboBox*>(OpenEditor(window));
    QVERIFY(kind != nullptr);
    kind->setCurrentIndex(kind->findText(QStringLiteral("BRAGO")));
    QTest::keyClick(kind, Qt::Key_Return);
    const statement::Line& changed = window->Model()->Statement().lines[0];
    QCOMPARE(changed.law, fees::Law::kBrago);
    QCOMPARE(changed.rate, "1,3");
    QVERIFY(changed.editionDay == fee.editionDay);
  }

  // The kind's drop-down shows every entry whole, however narrow its column: each row of its list
  // is as wide as its entry's text with the item's margins needs, in the program's style (Windows)
  // and in Qt's own.
  void kindDropDownShowsItsEntriesWhole_data() {
    QTest::addColumn<QString>("style");
    QTest::newRow("Windows") << "Windows";
    QTest::newRow("Fusion") << "Fusion";
  }
  void kindDropDownShowsItsEntriesWhole() {
    QFETCH(QString, style);
    const QString before = QApplication::style()->name();
    QVERIFY(QApplication::setStyle(style) != nullptr);
    const auto restore = qScopeGuard([&before] { QApplication::setStyle(before); });
    statement::Statement statement;
    statement.title = "Sache";
    statement.date = {2025, 9, 1};
    statement.lines = {statement::FeeLine(fees::Law::kGNotKgA, "2,0", "5000", "Gebühr")};
    StatementWindow* window = MakeWindow(',');
    window->ShowStatement(statement, {});
    Parts(window).Lines->setColumnWidth(StatementModel::kKind, 40);
    GoTo(window, 0, StatementModel::kKind);
    auto* kind = qobject_cast<QComboBox*>(OpenEditor(window));
    QVERIFY(kind != nullptr);
    kind->showPopup();
    QAbstractItemView* list = kind->view();
    QTRY_VERIFY(list->isVisible());
    const QFontMetrics metrics(list->font());
    int longest = 0;
    for (int row = 0; row < kind->count(); ++row) {
      const QModelIndex index = list->model()->index(row, 0);
      const QString text = kind->itemText(row);
      longest = std::max(longest, metrics.horizontalAdvance(text));
      QVERIFY2(list->visualRect(index).width() >= list->sizeHintForIndex(index).width(),
               qPrintable(text));
    }
    QVERIFY(list->viewport()->width() >= longest);
    QVERIFY(list->viewport()->width() >= list->sizeHintForColumn(0));
    kind->hidePopup();
  }

  // A new fee takes the law of the fee before it and the rate its law starts at: the full fee of
  // a law of tenths, none for a law of decimals. Moved to another law before a rate is typed, it
  // takes that law's start; a typed rate stays (kindEditorKeepsEveryLaw).
  void newFeeStartsAtItsLawsRate_data() {
    QTest::addColumn<QString>("before");  // the law of the fee before; empty: none
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("movedTo");
    QTest::addColumn<QString>("movedRate");
    QTest::newRow("no fee before") << ""
                                   << "10/10"
                                   << "RVG"
                                   << "";
    QTest::newRow("BRAGO") << "brago"
                           << "10/10"
                           << "KostO"
                           << "10/10";
    QTest::newRow("RVG") << "rvg"
                         << ""
                         << "BRAGO"
                         << "10/10";
    QTest::newRow("GKG") << "gkg"
                         << ""
                         << "RVG"
                         << "";
    QTest::newRow("GNotKG B") << "gnotkg-b"
                              << ""
                              << "KostO"
                              << "10/10";
  }
  void newFeeStartsAtItsLawsRate() {
    QFETCH(QString, before);
    QFETCH(QString, rate);
    QFETCH(QString, movedTo);
    QFETCH(QString, movedRate);
    statement::Statement statement;
    statement.title = "Sache";
    statement.date = {2025, 9, 1};
    statement.matterValue = "5000";
    if (!before.isEmpty()) {
      statement.lines = {statement::FeeLine(LawNamed(before), "2", "5000", "Gebühr")};
    }
    StatementWindow* window = MakeWindow(',');
    window->ShowStatement(statement, {});
    if (!before.isEmpty()) GoTo(window, 0, StatementModel::kText);
    QTest::keyClick(window, Qt::Key_G, Qt::ControlModifier);  // "Neue Gebühr"
    const int row = before.isEmpty() ? 0 : 1;
    QCOMPARE(window->Model()->rowCount(), row + 1);
    const statement::Line added = window->Model()->Statement().lines[row];
    QCOMPARE(added.kind, statement::LineKind::kFee);
    if (!before.isEmpty()) QCOMPARE(added.law, LawNamed(before));
    QCOMPARE(QString::fromStdString(added.rate), rate);
    QCOMPARE(added.value, "5000");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    GoTo(window, row, StatementModel::kKind);
    auto* kind = qobject_cast<QComboBox*>(OpenEditor(window));
    QVERIFY(kind != nullptr);
    kind->setCurrentIndex(kind->findText(movedTo));
    QTest::keyClick(kind, Qt::Key_Return);
    QCOMPARE(QString::fromStdString(window->Model()->Statement().lines[row].rate), movedRate);
  }

  // A fee line turned into one under legal aid by its kind takes the legal-aid fee, and the lump
  // sum follows: RVG 2021 at 5000 EUR and 0,3, 0,3 x 334 = 100,20 with the cap of 20,00 becomes
  // 0,3 x 284 = 85,20 with 20 % of it, 17,04.
  void legalAidByTheKindOfALine() {
    statement::Statement statement;
    statement.date = {2022, 3, 1};
    statement.lines = {statement::FeeLine(fees::Law::kRvg, "0,3", "5000", "Erhöhung"),
                       statement::PostLumpSumLine()};
    StatementWindow* window = MakeWindow(',');
    window->ShowStatement(statement, {});
    QCOMPARE(Cell(window, 0, StatementModel::kAmount), QStringLiteral("100,20"));
    QCOMPARE(Cell(window, 1, StatementModel::kAmount), QStringLiteral("20,00"));
    GoTo(window, 0, StatementModel::kKind);
    auto* kind = qobject_cast<QComboBox*>(OpenEditor(window));
    QVERIFY(kind != nullptr);
    const int aid = kind->findText(QStringLiteral("RVG (PKH/VKH)"));
    QVERIFY(aid >= 0);
    kind->setCurrentIndex(aid);
    QTest::keyClick(kind, Qt::Key_Return);
    QCOMPARE(window->Model()->Statement().lines[0].law, fees::Law::kRvgLegalAid);
    QCOMPARE(Cell(window, 0, StatementModel::kEdition), QStringLiteral("RVG 2021 (PKH/VKH)"));
    QCOMPARE(Cell(window, 0, StatementModel::kAmount), QStringLiteral("85,20"));
    QCOMPARE(Cell(window, 1, StatementModel::kAmount), QStringLiteral("17,04"));
  }

  // The title bar names the file and marks changes; saving clears the mark; the file holds
  // the statement.
  void titleBarAndSave() {
    StatementWindow* window = MakeWindow(',');
    QCOMPARE(window->windowTitle(), QStringLiteral("Unbenannt[*] – Kostenrechnung"));
    QVERIFY(!window->isWindowModified());
    window->Document()->EditTitle(QStringLiteral("Sache"));
    QVERIFY(window->isWindowModified());

    const QString path = Path(QStringLiteral("sache.tarifex"));
    QFile::remove(path);
    fileNames_ = {path};
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(errors_.isEmpty());
    QVERIFY(!window->isWindowModified());
    QCOMPARE(window->windowTitle(), QStringLiteral("sache.tarifex[*] – Kostenrechnung"));
    QCOMPARE(Read(path), window->Model()->Statement());
    QCOMPARE(recent_->Files().value(0), path);

    // The next save goes to the same file without asking.
    window->Document()->EditTitle(QStringLiteral("Sache II"));
    QVERIFY(window->isWindowModified());
    QVERIFY(window->Save());
    QCOMPARE(Read(path).title, "Sache II");
    QVERIFY(fileNames_.empty());

    // A save that fails keeps the mark and says why, naming the file.
    window->Document()->EditTitle(QStringLiteral("Sache III"));
    const QString nowhere = Path(QStringLiteral("missing/folder/x.tarifex"));
    fileNames_ = {nowhere};
    QVERIFY(!window->SaveAs());
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].contains(QStringLiteral("x.tarifex")), qPrintable(errors_[0]));
    QVERIFY(window->isWindowModified());
    QCOMPARE(window->CurrentFile(), path);
  }

  void closingAsks_data() {
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Speichern") << Choice::kSave << true << true;
    QTest::newRow("Verwerfen") << Choice::kDiscard << true << false;
    QTest::newRow("Abbrechen") << Choice::kCancel << false << false;
  }

  void closingAsks() {
    QFETCH(Choice, choice);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    StatementWindow* window = MakeWindow(',');
    // An unchanged window closes without a question.
    window->close();
    QVERIFY(questions_.isEmpty());
    QVERIFY(window_.isNull() || !window_->isVisible());
    QTRY_VERIFY(window_.isNull());

    window = MakeWindow(',');
    window->ShowStatement(BragoStatement(','), {});
    window->Document()->EditTitle(QStringLiteral("geändert"));
    const QString path = Path(QStringLiteral("closing.tarifex"));
    QFile::remove(path);
    choices_ = {choice};
    fileNames_ = {path};
    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(questions_.size(), 1);
    QVERIFY(questions_[0].contains(QStringLiteral("geändert")));
    QCOMPARE(QFile::exists(path), saved);
    if (saved) QCOMPARE(Read(path).title, "geändert");
    QTRY_COMPARE(window_.isNull(), closed);
  }

  // The question itself: German buttons, Escape for "Abbrechen".
  void questionBoxInGerman() {
    auto* window = new StatementWindow(',', recent_.get());
    window_ = window;
    window->show();
    window->Document()->EditTitle(QStringLiteral("geändert"));
    QStringList buttons;
    ModalCloser closer([&buttons](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        for (QAbstractButton* button : box->buttons()) buttons.append(button->text());
      }
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    window->close();
    QCOMPARE(closer.seen, 1);
    QVERIFY2(closer.text.contains(QStringLiteral("geändert")), qPrintable(closer.text));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("&Speichern"), QStringLiteral("&Verwerfen"),
                                   QStringLiteral("Abbrechen")}));
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindowModified());
  }

  void fileChangedOnDisk_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("zweites Fenster") << QStringLiteral("window");
    QTest::newRow("mv") << QStringLiteral("mv");
    QTest::newRow("Verknüpfung") << QStringLiteral("link");
  }

  // A file saved by another window, replaced by another program or swapped for a link since it
  // was opened is not overwritten unasked; a link that was not there is never written through.
  void fileChangedOnDisk() {
    QFETCH(QString, how);
    const auto bytes = [](const QString& path) {
      QFile file(path);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString path = Path(QStringLiteral("geteilt.tarifex"));
    const QString victim = Path(QStringLiteral("victim.txt"));
    const QString elsewhere = Path(QStringLiteral("anders.tarifex"));
    for (const QString& old : {path, victim, elsewhere}) QFile::remove(old);
    QVERIFY(
        !statement::SaveStatementFile(BragoStatement(','), QFile::encodeName(path).toStdString()));
    StatementWindow* window = MakeWindow(',');
    QVERIFY(window->Load(path));
    window->Document()->EditTitle(QStringLiteral("aus Fenster B"));

    const bool link = how == QStringLiteral("link");
    if (how == QStringLiteral("window")) {
      StatementWindow other(',', nullptr);
      Record(&other);
      QVERIFY(other.Load(path));
      other.Document()->EditTitle(QStringLiteral("aus Fenster A"));
      QVERIFY(other.Save());
    } else if (how == QStringLiteral("mv")) {
      const QString replacement = Path(QStringLiteral("neu.tarifex"));
      QVERIFY(!statement::SaveStatementFile(ShortBragoStatement(),
                                            QFile::encodeName(replacement).toStdString()));
      QCOMPARE(std::rename(QFile::encodeName(replacement).constData(),
                           QFile::encodeName(path).constData()),
               0);
    } else {
      QFile file(victim);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("nicht überschreiben\n");
      file.close();
      QVERIFY(QFile::remove(path));
      QVERIFY(QFile::link(victim, path));
    }
    const QByteArray onDisk = bytes(path);
    QVERIFY(!onDisk.isEmpty());

    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(changedQuestions_.size(), 1);
    QVERIFY2(changedQuestions_[0].contains(link ? QStringLiteral("symbolische Verknüpfung")
                                                : QStringLiteral("seit dem Öffnen geändert")),
             qPrintable(changedQuestions_[0]));
    QVERIFY2(changedQuestions_[0].contains(QStringLiteral("„%1“").arg(path)),
             qPrintable(changedQuestions_[0]));
    QCOMPARE(overwriteOffered_, QList<bool>{!link});
    QCOMPARE(bytes(path), onDisk);
    QVERIFY(window->isWindowModified());

    // Overwriting, offered or not, never reaches the file a new link leads to.
    changedChoice_ = StatementWindow::ChangedChoice::kOverwrite;
    QCOMPARE(window->Save(), !link);
    if (link) {
      QCOMPARE(bytes(victim), QByteArray("nicht überschreiben\n"));
      changedChoice_ = StatementWindow::ChangedChoice::kSaveAs;
      savePath_ = elsewhere;
      QVERIFY(window->Save());
      QCOMPARE(bytes(victim), QByteArray("nicht überschreiben\n"));
      QCOMPARE(window->CurrentFile(), elsewhere);
      QCOMPARE(Read(elsewhere).title, std::string("aus Fenster B"));
    } else {
      QCOMPARE(Read(path).title, std::string("aus Fenster B"));
      // Its own save is no change on the disk: the next one asks nothing.
      window->Document()->EditTitle(QStringLiteral("noch einmal"));
      QVERIFY(window->Save());
      QCOMPARE(changedQuestions_.size(), 2);
      QCOMPARE(Read(path).title, std::string("noch einmal"));
    }
    QCOMPARE(errors_, QStringList{});
  }

  void settingsFilesRefused_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("atStart");   // part of the message on opening; empty: none
    QTest::addColumn<QString>("onOffice");  // part of the message on keeping the office
    QTest::addColumn<QString>("onRecent");  // part of the message on keeping the recent files
    const QString dir = QStringLiteral("sie ist ein Ordner, keine Datei");
    const QString fifo = QStringLiteral("sie ist keine gewöhnliche Datei (eine Pipe)");
    const QString large = QStringLiteral("sie ist größer als 1 MB");
    const QString damaged = QStringLiteral("sie ist beschädigt");
    const QString file = QStringLiteral("/tarifex“ ist eine Datei, kein Ordner");
    QTest::newRow("tarifex.conf ein Ordner") << QStringLiteral("dir") << dir << dir << QString();
    QTest::newRow("tarifex.conf eine FIFO") << QStringLiteral("fifo") << fifo << fifo << QString();
    QTest::newRow("tarifex.conf zu groß") << QStringLiteral("large") << large << large << QString();
    QTest::newRow("tarifex.conf beschädigt")
        << QStringLiteral("damaged") << damaged << damaged << QString();
    QTest::newRow("tarifex eine Datei") << QStringLiteral("file") << file << file << file;
    // A regular file that the disk does not take: the settings' own report after writing.
    QTest::newRow("tarifex.conf schreibgeschützt")
        << QStringLiteral("readonly") << QString() << QStringLiteral("sie ist schreibgeschützt")
        << QString();
    QTest::newRow("Datenträger voll") << QStringLiteral("full") << QString()
                                      << QStringLiteral("etwa weil er voll ist") << QString();
    QTest::newRow("recent-files.json eine FIFO")
        << QStringLiteral("recent") << QString() << QString() << fifo;
  }

  // A settings file or list that is no regular file, too large or damaged is not read (a named
  // pipe never opened): the window opens with the defaults and says so, and what cannot be kept
  // is named with what the file is.
  void settingsFilesRefused() {
    QFETCH(QString, what);
    QFETCH(QString, atStart);
    QFETCH(QString, onOffice);
    QFETCH(QString, onRecent);
    const QString config = Path(QStringLiteral("settings-") + what);
    const QString folder = config + QStringLiteral("/tarifex");
    const QString conf = folder + QStringLiteral("/tarifex.conf");
    const QString list = folder + QStringLiteral("/recent-files.json");
    QVERIFY(QDir().mkpath(what == QStringLiteral("file") ? config : folder));
    const auto write = [](const QString& path, const QByteArray& bytes) {
      QFile file(path);
      return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    if (what == QStringLiteral("dir")) QVERIFY(QDir().mkpath(conf));
    if (what == QStringLiteral("fifo")) QCOMPARE(::mkfifo(QFile::encodeName(conf), 0600), 0);
    if (what == QStringLiteral("recent")) QCOMPARE(::mkfifo(QFile::encodeName(list), 0600), 0);
    if (what == QStringLiteral("file")) QVERIFY(write(folder, "kein Ordner\n"));
    if (what == QStringLiteral("damaged")) {
      QVERIFY(write(conf, "[statements\nwithAppendix=false\n[office]\nname=Kanzlei Alt\n"));
    }
    const bool faulty = what == QStringLiteral("readonly") || what == QStringLiteral("full");
    if (faulty) QVERIFY(write(conf, "[office]\nname=Kanzlei Alt\n"));
    if (what == QStringLiteral("large")) {
      QVERIFY(write(conf, "[statements]\nwithAppendix=false\n[office]\nname=Kanzlei Alt\n" +
                              QByteArray(2 * 1024 * 1024, ';')));
    }
    const QByteArray home = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", home); });
    recent_ = std::make_unique<RecentFiles>(list, conf);

    StatementWindow* window = MakeWindow(',');
    QTRY_COMPARE(errors_.size(), atStart.isEmpty() ? 0 : 1);
    if (!atStart.isEmpty()) {
      QVERIFY2(errors_[0].contains(QStringLiteral("Die Einstellungsdatei „%1“").arg(conf)),
               qPrintable(errors_[0]));
      QVERIFY2(errors_[0].contains(atStart), qPrintable(errors_[0]));
      QVERIFY2(errors_[0].contains(QStringLiteral("Es gelten die Voreinstellungen")),
               qPrintable(errors_[0]));
      // The defaults: the client's copy, without the appendix.
      QVERIFY(Parts(window).ClientCopyAction->isChecked());
      QVERIFY(!Parts(window).AppendixAction->isChecked());
      QCOMPARE(LoadOffice().name, QString());
    }

    errors_.clear();
    window->loadOffice = [] { return LoadOffice(); };
    window->storeOffice = [](const Office& office) { return StoreOffice(office); };
    Office entered;
    entered.name = QStringLiteral("Kanzlei Berger");
    officeAnswer_ = entered;
    if (faulty) {
      const test_support::WriteFault disk(
          QFile::encodeName(folder).constData(),
          what == QStringLiteral("full")
              ? test_support::WriteFault::Plan{.writeAfter = 0}
              : test_support::WriteFault::Plan{.readOnly = true, .error = EROFS});
      Parts(window).OfficeAction->trigger();
      QVERIFY2(disk.Hits() > 0, "the fault was not reached");
      QFile kept(conf);
      QVERIFY(kept.open(QIODevice::ReadOnly));
      QCOMPARE(kept.readAll(), QByteArray("[office]\nname=Kanzlei Alt\n"));
    } else {
      Parts(window).OfficeAction->trigger();
    }
    QCOMPARE(errors_.size(), onOffice.isEmpty() ? 0 : 1);
    if (onOffice.isEmpty()) {
      QCOMPARE(LoadOffice().name, QStringLiteral("Kanzlei Berger"));
    } else {
      QVERIFY2(errors_[0].startsWith(
                   QStringLiteral("Briefkopf und Unterschrift wurden nicht gespeichert.")),
               qPrintable(errors_[0]));
      QVERIFY2(errors_[0].contains(onOffice), qPrintable(errors_[0]));
      QVERIFY2(!errors_[0].contains(QStringLiteral("den es nicht gibt")), qPrintable(errors_[0]));
    }

    errors_.clear();
    const QString statementFile = Path(QStringLiteral("einstellungen.tarifex"));
    QVERIFY(!statement::SaveStatementFile(BragoStatement(','),
                                          QFile::encodeName(statementFile).toStdString()));
    QVERIFY(window->Load(statementFile));
    QCOMPARE(errors_.size(), onRecent.isEmpty() ? 0 : 1);
    if (!onRecent.isEmpty()) {
      QVERIFY2(errors_[0].contains(QStringLiteral("Liste der zuletzt geöffneten")),
               qPrintable(errors_[0]));
      QVERIFY2(errors_[0].contains(onRecent), qPrintable(errors_[0]));
      QVERIFY2(!errors_[0].contains(QStringLiteral("den es nicht gibt")), qPrintable(errors_[0]));
    }
  }

  // A name that is not UTF-8 is kept as its bytes: opened, saved and listed among the recent
  // files as the same file, and shown with the byte as "\xe4".
  void nameThatIsNotUtf8() {
    const std::string raw = QFile::encodeName(dir_.path()).toStdString() + "/R\xe4.tarifex";
    QVERIFY(!statement::SaveStatementFile(BragoStatement(','), raw));
    const QString name = NameFromNative(raw);
    StatementWindow* window = MakeWindow(',');
    QVERIFY(window->Load(name));
    QCOMPARE(window->windowTitle(), QStringLiteral("R\\xe4.tarifex[*] – Kostenrechnung"));
    QCOMPARE(recent_->Files(), QStringList{name});
    QAction* listed = Parts(window).RecentMenu->findChild<QAction*>(QStringLiteral("RecentFile1"));
    QVERIFY(listed != nullptr);
    QCOMPARE(listed->text(), QStringLiteral("&1 R\\xe4.tarifex"));
    window->Document()->EditTitle(QStringLiteral("geändert"));
    QVERIFY(window->Save());
    QCOMPARE(statement::ReadStatementFile(raw).statement.value_or(statement::Statement{}).title,
             std::string("geändert"));
    QCOMPARE(errors_, QStringList{});
  }

  // A refused file changes nothing in the window and says which file and why.
  void refusedFileLeavesTheWindow() {
    StatementWindow* window = MakeWindow(',');
    window->ShowStatement(BragoStatement(','), Path(QStringLiteral("statement.tarifex")));
    window->Document()->EditTitle(QStringLiteral("noch nicht gespeichert"));
    const statement::Statement before = window->Model()->Statement();
    const QString title = window->windowTitle();

    const QString bad = Path(QStringLiteral("kaputt.tarifex"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"format\": \"tarifex-statement\", \"version\": 1, \"lines\": [");
    file.close();
    QVERIFY(!window->Load(bad));
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].contains(QStringLiteral("kaputt.tarifex")), qPrintable(errors_[0]));
    QCOMPARE(window->Model()->Statement(), before);
    QCOMPARE(window->windowTitle(), title);
    QVERIFY(window->isWindowModified());
    QCOMPARE(window->Document()->UndoStack()->count(), 1);
  }

  // A file written with "." opens under "," with the same amounts, shown with ","; saved again
  // it keeps its values.
  void fileOfTheOtherSeparator() {
    statement::Statement dotted = BragoStatement('.');
    dotted.lines.push_back(statement::AmountLine("Auslagen", "12.50"));
    dotted.lines[0].value = "10000.5";
    const QString path = Path(QStringLiteral("dotted.tarifex"));
    QVERIFY(!statement::SaveStatementFile(dotted, QFile::encodeName(path).toStdString()));

    StatementWindow* window = MakeWindow(',');
    QVERIFY(window->Load(path));
    QCOMPARE(Cell(window, 0, StatementModel::kValue), QStringLiteral("10.000,5"));
    // An amount stands once, in the amount column, typed there as well.
    QCOMPARE(Cell(window, 3, StatementModel::kValue), QString());
    QCOMPARE(Cell(window, 3, StatementModel::kAmount), QStringLiteral("12,50"));
    QCOMPARE(window->Model()->index(3, StatementModel::kAmount).data(Qt::EditRole).toString(),
             QStringLiteral("12,50"));
    // 10 000,50 DM is above the row of 10 000 DM: the fee of 11 000 DM, 665 DM.
    QCOMPARE(Cell(window, 0, StatementModel::kAmount), QStringLiteral("665,00"));
    QCOMPARE(Parts(window).Net->text(), QStringLiteral("1.867,50 DM"));
    QVERIFY(!window->isWindowModified());
    QCOMPARE(window->windowTitle(), QStringLiteral("dotted.tarifex[*] – Kostenrechnung"));
    QVERIFY(!Parts(window).Notes->text().contains(QStringLiteral("wie in der Datei")));
  }

  // A text that is no number in its file but would be one with the window's separator is shown
  // as typed and stays a fault: the statement keeps its file's separator, and the window says so.
  void textThatWouldTurnIntoANumber() {
    statement::Statement comma = BragoStatement(',');
    comma.lines[1].value = "10000.50";
    comma.lines[2].rate = "7.5/10";
    comma.lines.push_back(statement::AmountLine("Auslagen", "12,50"));
    const QString path = Path(QStringLiteral("getippt.tarifex"));
    QVERIFY(!statement::SaveStatementFile(comma, QFile::encodeName(path).toStdString()));
    const QByteArray saved = [&] {
      QFile file(path);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    StatementWindow* window = MakeWindow('.');
    QVERIFY(window->Load(path));
    QCOMPARE(Cell(window, 1, StatementModel::kValue), QStringLiteral("10000.50"));
    QCOMPARE(Cell(window, 2, StatementModel::kRate), QStringLiteral("7.5/10"));
    QCOMPARE(Cell(window, 3, StatementModel::kAmount), QStringLiteral("12,50"));
    QCOMPARE(Cell(window, 1, StatementModel::kAmount), QString());
    QVERIFY(Cell(window, 1, StatementModel::kNote).contains(QStringLiteral("'10000.50'")));
    QVERIFY(Cell(window, 2, StatementModel::kNote).contains(QStringLiteral("'7.5/10'")));
    QCOMPARE(Cell(window, 0, StatementModel::kAmount), QStringLiteral("595,00"));
    QCOMPARE(Parts(window).Net->text(), QStringLiteral("607,50 DM (vorläufig)"));
    QVERIFY2(Parts(window).Notes->text().contains(
                 QStringLiteral("Zahlen mit „,“ wie in der Datei: die Zeilen 2, 3 halten Texte, "
                                "die mit „.“ als Zahlen gälten")),
             qPrintable(Parts(window).Notes->text()));
    // Saved again, the file is the same.
    QVERIFY(window->Save());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
  }

  void recentFiles() {
    const QStringList names = {"a", "b", "c", "d", "e"};
    for (const QString& name : names) recent_->Add(Path(name + QStringLiteral(".tarifex")));
    QStringList expected;
    for (const char* name : {"e", "d", "c", "b"}) {
      expected.append(Path(QLatin1String(name) + QStringLiteral(".tarifex")));
    }
    QCOMPARE(recent_->Files(), expected);
    recent_->Add(Path(QStringLiteral("c.tarifex")));
    QCOMPARE(recent_->Files().value(0), Path(QStringLiteral("c.tarifex")));
    QCOMPARE(recent_->Files().size(), RecentFiles::kMaxFiles);
    recent_->Remove(Path(QStringLiteral("d.tarifex")));
    QVERIFY(!recent_->Files().contains(Path(QStringLiteral("d.tarifex"))));

    // They outlive the run: another list on the same settings sees them.
    RecentFiles again(Path(QStringLiteral("recent.json")));
    QCOMPARE(again.Files(), recent_->Files());

    // A list kept in the settings by an older version is the list until the file exists.
    {
      QSettings older(Path(QStringLiteral("older.conf")), QSettings::IniFormat);
      older.setValue(
          QStringLiteral("statements/recentFiles"),
          QStringList{Path(QStringLiteral("x.tarifex")), Path(QStringLiteral("y.tarifex"))});
    }
    RecentFiles upgraded(Path(QStringLiteral("upgraded.json")), Path(QStringLiteral("older.conf")));
    QCOMPARE(upgraded.Files(),
             (QStringList{Path(QStringLiteral("x.tarifex")), Path(QStringLiteral("y.tarifex"))}));
    QCOMPARE(upgraded.Add(Path(QStringLiteral("z.tarifex"))), QString());
    QCOMPARE(upgraded.Files(),
             (QStringList{Path(QStringLiteral("z.tarifex")), Path(QStringLiteral("x.tarifex")),
                          Path(QStringLiteral("y.tarifex"))}));

    StatementWindow* window = MakeWindow(',');
    const QList<QAction*> items = Parts(window).RecentMenu->actions();
    QCOMPARE(items.size(), recent_->Files().size());
    QCOMPARE(items[0]->text(), QStringLiteral("&1 c.tarifex"));
    QSignalSpy opened(window, &StatementWindow::OpenFileRequested);
    items[1]->trigger();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0][0].toString(), recent_->Files()[1]);
  }

  // Copied as text, exported as CSV, printed and saved as PDF: the same statement, the legal
  // version at the head and the rules at the foot.
  void copyExportPrintPdf() {
    StatementWindow* window = MakeWindow(',');
    window->ShowStatement(BragoStatement(','), {});

    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, window->PlainText());
    for (const char* part : {"Müller ./. Schmidt", "1.785,00", "267,75", "2.052,75"}) {
      QVERIFY2(copied.contains(QString::fromUtf8(part)), part);
    }
    QVERIFY(!copied.contains(QStringLiteral("EUR")));  // no euro line before 1999

    const QString csv = Path(QStringLiteral("bill.csv"));
    fileNames_ = {csv};
    Parts(window).ExportCsvAction->trigger();
    QFile csvFile(csv);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    const QByteArray csvBytes = csvFile.readAll();
    QVERIFY(csvBytes.startsWith("\xEF\xBB\xBF"));
    const QString csvText = QString::fromUtf8(csvBytes);
    // Fields divided by ";" beside the ",", each row ended by CR LF.
    const QStringList rows = csvText.split(QStringLiteral("\r\n"));
    const auto row = [&rows](const QString& start) {
      for (const QString& r : rows) {
        if (r.contains(start)) return r.split(QLatin1Char(';'));
      }
      return QStringList();
    };
    QVERIFY2(row(QStringLiteral("Prozeßgebühr § 31 Abs. 1 Nr. 1 BRAGO")).contains("595,00"),
             qPrintable(csvText));
    QVERIFY(row(QStringLiteral("Prozeßgebühr")).contains(QStringLiteral("10/10")));
    QVERIFY(row(QStringLiteral("Netto")).contains(QStringLiteral("1785,00")));
    QVERIFY(row(QStringLiteral("Umsatzsteuer")).contains(QStringLiteral("267,75")));
    QVERIFY(row(QStringLiteral("Gesamt EUR")).isEmpty());

    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(previews_, 1);

    // The office's copy, which has the appendix.
    Parts(window).OfficeCopyAction->trigger();
    const QString pdf = Path(QStringLiteral("bill.pdf"));
    fileNames_ = {pdf};
    Parts(window).PdfAction->trigger();
    QVERIFY(errors_.isEmpty());
    const QString text = PdfText(pdf).simplified();
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    const qsizetype version = text.indexOf(QStringLiteral("Fassung"));
    const qsizetype gross = text.indexOf(QStringLiteral("2.052,75"));
    const qsizetype rule = text.indexOf(QStringLiteral("§ 11 Abs. 2 Satz 2 BRAGO"));
    const qsizetype vat = text.indexOf(QStringLiteral("Umsatzsteuer 15 % (§ 12 Abs. 1 UStG"));
    QVERIFY2(version >= 0 && gross > version && rule > gross && vat > gross, qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("1103/97")));  // no euro line, no rule of the euro
    QVERIFY(text.contains(QStringLiteral("Müller ./. Schmidt")));
    QVERIFY(text.contains(QStringLiteral("01.06.1996")));
    QVERIFY(!text.contains(QStringLiteral("KostO:")));  // only the rules the lines use
    QVERIFY(text.contains(QStringLiteral("KostRÄndG 1994, in Kraft vom 01.07.1994")));
    QCOMPARE(previewText_.simplified().contains(QStringLiteral("§ 11 Abs. 2 Satz 2 BRAGO")), true);
  }

  // A statement with faulty lines is not handed on: print, PDF, CSV and copy each show the
  // message naming the lines by number and fault, and nothing is written or copied.
  void faultyStatementIsNotHandedOn() {
    StatementWindow* window = MakeWindow(',');
    statement::Statement faulty = BragoStatement(',');
    faulty.lines[1].rate = "x/10";
    faulty.lines[2].value = "12x";
    window->ShowStatement(faulty, {});
    // The sums leave out lines 2 and 3, so they say that they are not final, in grey and to a
    // screen reader; line 1 alone is 595 DM.
    QCOMPARE(Parts(window).Fees->text(), QStringLiteral("595,00 DM (vorläufig)"));
    QCOMPARE(Parts(window).Net->accessibleDescription(),
             QStringLiteral("vorläufig, ohne Zeile 2 und 3"));
    QCOMPARE(Parts(window).Gross->palette().color(QPalette::WindowText), kNoteGrey);
    QCOMPARE(Parts(window).AdvancesSum->accessibleDescription(), QString());
    const QString line2 = window->Model()->index(1, StatementModel::kNote).data().toString();
    const QString line3 = window->Model()->index(2, StatementModel::kNote).data().toString();
    QVERIFY(!line2.isEmpty() && !line3.isEmpty());
    const QString expected = QStringLiteral(
                                 "Die Kostenrechnung hat 2 fehlerhafte Zeilen und wird so nicht "
                                 "ausgegeben. Bitte zuerst berichtigen:\nZeile 2: %1\nZeile 3: %2")
                                 .arg(line2, line3);
    QVERIFY(line3.contains(QStringLiteral("'12x' ist kein gültiger Gleitkommawert")));

    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    const QString csv = Path(QStringLiteral("faulty.csv"));
    const QString pdf = Path(QStringLiteral("faulty.pdf"));
    fileNames_ = {csv, pdf};
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    Parts(window).ExportCsvAction->trigger();
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    Parts(window).PdfAction->trigger();
    QCOMPARE(errors_, QStringList(4, expected));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("vorher"));
    QCOMPARE(previews_, 0);
    QVERIFY(!QFile::exists(csv));
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(fileNames_.size(), std::size_t{2});  // not even asked for a file

    // Put right, the same actions hand it on.
    errors_.clear();
    window->ShowStatement(BragoStatement(','), {});
    QCOMPARE(StatementFaults(*window->Model()), QString());
    fileNames_ = {pdf};
    Parts(window).PdfAction->trigger();
    QCOMPARE(errors_, QStringList{});
    QVERIFY(QFile::exists(pdf));
  }

  // The statement's PDF as a reader sees it: every cell whole on its row's line, the sums under
  // the amount column, the page number.
  void statementPdfReadsWhole() {
    StatementWindow* window = MakeWindow(',');
    statement::Statement statement = BragoStatement(',');
    statement.lines[0].value = "12000";
    statement.lines[1].rate = "7,5/10";
    statement.lines[1].value = "1200000";
    window->ShowStatement(statement, {});
    const QString pdf = Path(QStringLiteral("whole.pdf"));
    fileNames_ = {pdf};
    Parts(window).PdfAction->trigger();
    QCOMPARE(errors_, QStringList{});
    const QString text = PdfText(pdf);
    const PrintSheet sheet = window->Sheet();
    for (const QStringList& row : sheet.table.rows) {
      QVERIFY2(HasRow(text, row), qPrintable(row.join(QLatin1Char('|')) + "\n" + text));
    }
    QVERIFY(HasRow(text, {QStringLiteral("BRAGO 1994"), QStringLiteral("7,5/10"),
                          QStringLiteral("1.200.000")}));
    for (const SheetTotal& total : sheet.totals) {
      QVERIFY2(HasRow(text, {total.label, total.amount}), qPrintable(total.label));
    }
    QVERIFY(HasWhole(text, QStringLiteral("Gesamt")));
    QVERIFY(text.contains(QStringLiteral("Seite 1 von 1")));
    QVERIFY(text.contains(QStringLiteral("Fassung: KostRÄndG 1994")));
    QVERIFY(!text.contains(QStringLiteral("KostenRÄndG")));
  }

  // A save that would give a file the reader refuses shows the writer's message, keeps the old
  // file and leaves the statement marked as changed.
  void aStatementTooLargeToOpenIsNotSaved() {
    const QString path = Path(QStringLiteral("gross.tarifex"));
    statement::Statement large = BragoStatement(',');
    large.title.append(statement::kMaxFileBytes - statement::StatementToJson(large).size(), 'x');
    QCOMPARE(statement::StatementToJson(large).size(), statement::kMaxFileBytes);
    QVERIFY(!statement::SaveStatementFile(large, QFile::encodeName(path).toStdString()));
    StatementWindow* window = MakeWindow(',');
    QVERIFY(window->Load(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();

    GoTo(window, 0, StatementModel::kValue);
    TypeIntoCurrentCell(window, QStringLiteral("100000"));
    QVERIFY(window->isWindowModified());
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(errors_.size(), 1);
    QCOMPARE(
        errors_[0],
        QStringLiteral("Die Datei „%1“ wurde nicht gespeichert: sie wäre 16.777.217 Bytes groß, "
                       "größer als 16 MiB (16.777.216 Bytes), der Grenze für eine "
                       "Kostenrechnung, und ließe sich nicht wieder öffnen; die alte Fassung "
                       "bleibt unverändert")
            .arg(path));
    QVERIFY(window->isWindowModified());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == old);
  }

  // A full disk below Qt, for the save, each export and the recent files: the old file stays
  // byte for byte, the message names the file and the reason, a changed statement stays marked.
  void aFullDiskKeepsEveryFile_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("writeAfter");  // -1: the writes go through
    QTest::addColumn<bool>("sync");
    for (const char* what : {"Speichern", "CSV", "PDF", "zuletzt geöffnet"}) {
      QTest::addRow("%s, erstes Byte", what) << QString::fromUtf8(what) << 0 << false;
      QTest::addRow("%s, Mitte", what) << QString::fromUtf8(what) << 20 << false;
      QTest::addRow("%s, fsync", what) << QString::fromUtf8(what) << -1 << true;
    }
  }

  void aFullDiskKeepsEveryFile() {
    QFETCH(QString, what);
    QFETCH(int, writeAfter);
    QFETCH(bool, sync);
    const QString full = Path(QStringLiteral("voll"));
    QVERIFY(QDir().mkpath(full));
    const bool recentList = what == QStringLiteral("zuletzt geöffnet");
    if (recentList) recent_ = std::make_unique<RecentFiles>(full + QStringLiteral("/recent.json"));
    const QString statementFile =
        recentList ? Path(QStringLiteral("frei.tarifex")) : full + QStringLiteral("/alt.tarifex");
    QVERIFY(!statement::SaveStatementFile(BragoStatement(','),
                                          QFile::encodeName(statementFile).toStdString()));

    StatementWindow* window = MakeWindow(',');
    QVERIFY(window->Load(statementFile));
    GoTo(window, 0, StatementModel::kValue);
    TypeIntoCurrentCell(window, QStringLiteral("20000"));
    QVERIFY(window->isWindowModified());

    const QMap<QString, QString> targets = {
        {QStringLiteral("Speichern"), statementFile},
        {QStringLiteral("CSV"), full + QStringLiteral("/alt.csv")},
        {QStringLiteral("PDF"), full + QStringLiteral("/alt.pdf")},
        {QStringLiteral("zuletzt geöffnet"), recent_->Path()}};
    const QString target = targets.value(what);
    if (target != statementFile) {
      QFile old(target);
      QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
      old.write("alte Fassung\n");
    }
    const auto bytes = [](const QString& path) {
      QFile file(path);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray old = bytes(target);
    const QStringList entries = QDir(full).entryList(QDir::Files | QDir::Hidden);

    const auto act = [&] {
      if (what == QStringLiteral("Speichern") || recentList) {
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
      } else {
        fileNames_ = {target};
        (what == QStringLiteral("CSV") ? Parts(window).ExportCsvAction : Parts(window).PdfAction)
            ->trigger();
      }
    };
    {
      const test_support::WriteFault disk(full.toUtf8().constData(),
                                          {.writeAfter = writeAfter, .sync = sync});
      act();
      QVERIFY2(disk.Hits() > 0, "the fault was not reached");
    }
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].contains(QStringLiteral("„%1“").arg(target)), qPrintable(errors_[0]));
    QVERIFY2(
        errors_[0].contains(QStringLiteral("auf dem Gerät ist kein Speicherplatz mehr verfügbar")),
        qPrintable(errors_[0]));
    QVERIFY2(errors_[0].contains(QStringLiteral("die alte Fassung bleibt unverändert")),
             qPrintable(errors_[0]));
    QCOMPARE(bytes(target), old);
    QCOMPARE(QDir(full).entryList(QDir::Files | QDir::Hidden), entries);
    // Only a failed save of the statement itself leaves it marked as changed.
    QCOMPARE(window->isWindowModified(), what != QStringLiteral("zuletzt geöffnet"));
    QCOMPARE(window->windowTitle().startsWith(QStringLiteral("alt.tarifex[*]")) ||
                 window->windowTitle().startsWith(QStringLiteral("frei.tarifex[*]")),
             true);

    // Once there is room the same step writes the file, larger than where the disk was full.
    errors_.clear();
    act();
    QCOMPARE(errors_, QStringList{});
    QVERIFY(bytes(target).size() > 20);
    QVERIFY(bytes(target) != old);
    QVERIFY(!window->isWindowModified() || what == QStringLiteral("CSV") ||
            what == QStringLiteral("PDF"));
  }

  // Changes of one field of the head merge into one step named after the field, until a change
  // of another field comes between; a run that ends where it began leaves no step.
  void headChangesAreStepsByField() {
    StatementWindow* window = MakeWindow(',');
    const statement::Statement start = BragoStatement(',');
    window->ShowStatement(start, {});
    QUndoStack* stack = window->Document()->UndoStack();
    StatementDocument* document = window->Document();
    document->EditTitle(QStringLiteral("Sache"));
    document->EditTitle(FromUtf8(start.title));
    QCOMPARE(stack->count(), 0);

    document->EditDate({1998, 3, 31});
    document->EditDate({1998, 4, 1});
    document->EditTitle(QStringLiteral("Sache"));
    document->EditTitle(QStringLiteral("Sache II"));
    document->EditDate({1999, 1, 4});
    QCOMPARE(stack->count(), 3);
    QCOMPARE(stack->text(0), QStringLiteral("Datum ändern"));
    QCOMPARE(stack->text(1), QStringLiteral("Titel ändern"));
    QCOMPARE(stack->text(2), QStringLiteral("Datum ändern"));
    stack->undo();
    QCOMPARE(document->Statement().date, (money::Date{1998, 4, 1}));
    QCOMPARE(document->Statement().title, "Sache II");
    stack->undo();
    QCOMPARE(document->Statement().title, start.title);
    stack->undo();
    QCOMPARE(document->Statement(), start);
    stack->redo();
    QCOMPARE(Parts(window).Date->text(), QStringLiteral("01.04.1998"));

    // The edition day and the reduction take the same way: a run of one field is one step.
    const int before = stack->index();
    document->EditField(&statement::Statement::editionDay,
                        std::optional<money::Date>(money::Date{1997, 1, 2}));
    document->EditField(&statement::Statement::editionDay,
                        std::optional<money::Date>(money::Date{1997, 1, 3}));
    document->EditField(&statement::Statement::east, true);
    QCOMPARE(stack->index(), before + 2);
    QCOMPARE(stack->text(before), QStringLiteral("Stichtag der Fassung ändern"));
    QCOMPARE(Parts(window).EditionDay->text(), QStringLiteral("03.01.1997"));
    QVERIFY(Parts(window).East->isChecked());
    stack->undo();
    stack->undo();
    QCOMPARE(document->Statement().editionDay, std::nullopt);
    QVERIFY(!Parts(window).East->isChecked());
  }

  // A date outside the tables' period is allowed and said plainly.
  void dateOutsideThePeriod() {
    StatementWindow* window = MakeWindow(',');
    window->ShowStatement(BragoStatement(','), {});
    QVERIFY(!Parts(window).Notes->isVisibleTo(window));
    window->Document()->EditDate({2003, 3, 1});
    QCOMPARE(Parts(window).Date->text(), QStringLiteral("01.03.2003"));
    QVERIFY(Parts(window).Notes->isVisibleTo(window));
    QVERIFY(!Parts(window).Notes->text().isEmpty());
    // From 2002 on the statement is in euro, its fees by the BRAGO of 2002: 486 EUR at 10 000,
    // three of them 1 458 EUR, 16 % of it 233,28 EUR.
    QCOMPARE(window->Model()->Totals().currency, money::Currency::kEur);
    QCOMPARE(window->Model()->Totals().vat, money::Eur::FromMinor(23328));
    // ... and the window names the currency its amounts are in.
    QCOMPARE(Parts(window).Vat->text(), QStringLiteral("233,28 EUR (16 % auf 1.458,00 EUR)"));
    QCOMPARE(Parts(window).Gross->text(), QStringLiteral("1.691,28 EUR"));
    QVERIFY(!Parts(window).Euro->isVisibleTo(window));  // a euro bill has no second euro sum
    QCOMPARE(window->Model()->headerData(StatementModel::kAmount, Qt::Horizontal).toString(),
             QStringLiteral("Betrag (EUR)"));
    // Every date a file may hold shows as it is.
    for (const money::Date date : {money::Date{1850, 3, 1}, money::Date{9999, 12, 31}}) {
      window->Document()->EditDate(date);
      QCOMPARE(Parts(window).Date->text(), FromUtf8(money::FormatGermanDate(date)));
      QCOMPARE(window->Model()->Statement().date, date);
    }
    // The tax of 31 March and of 1 April 1998: 15 % and 16 %.
    window->Document()->EditDate({1998, 3, 31});
    QCOMPARE(Parts(window).Vat->text(), QStringLiteral("267,75 DM (15 % auf 1.785,00 DM)"));
    window->Document()->EditDate({1998, 4, 1});
    QCOMPARE(Parts(window).Vat->text(), QStringLiteral("285,60 DM (16 % auf 1.785,00 DM)"));
  }

  // The main window's "Datei" opens statements: "K" a new one, beside it.
  void mainWindowMenu() {
    MakeForm(',');
    QTest::keyClick(form_->windowHandle(), Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(form_->Datei->isVisible());
    QTest::keyClick(form_->Datei, Qt::Key_K);
    StatementWindow* window = nullptr;
    QTRY_VERIFY((window = form_->findChild<StatementWindow*>()) != nullptr);
    QTRY_VERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    // Beside the main window where the screen has room for it.
    const QRect room = form_->screen()->availableGeometry();
    if (form_->frameGeometry().right() + window->width() < room.right()) {
      QVERIFY(window->x() > form_->frameGeometry().right());
    } else {
      QVERIFY(room.contains(window->frameGeometry().topLeft()));
    }
    Record(window);

    // Closing the main window asks about the changed statement; a cancel keeps both.
    window->Document()->EditTitle(QStringLiteral("offen"));
    choices_ = {Choice::kCancel, Choice::kDiscard};
    form_->close();
    QCOMPARE(questions_.size(), 1);
    QVERIFY(form_->isVisible());
    QVERIFY(window->isVisible());
    QPointer<StatementWindow> watched = window;
    form_->close();
    QCOMPARE(questions_.size(), 2);
    QVERIFY(!form_->isVisible());
    QTRY_VERIFY(watched.isNull());
  }

  // Opening a file: in a window of its own, once; a refused file gives a message naming it.
  void openingFiles() {
    MakeForm(',');
    const QString path = Path(QStringLiteral("open.tarifex"));
    QVERIFY(
        !statement::SaveStatementFile(BragoStatement(','), QFile::encodeName(path).toStdString()));
    StatementWindow* window = OpenStatementWindow(form_.get(), ',', path, NoOtherKind);
    QVERIFY(window != nullptr);
    QCOMPARE(window->Model()->Statement(), BragoStatement(','));
    QCOMPARE(OpenStatementWindow(form_.get(), ',', path, NoOtherKind), window);
    QCOMPARE(form_->findChildren<StatementWindow*>().size(), 1);

    {
      ModalCloser closer(ModalCloser::PressKey(Qt::Key_Return));
      const QString missing = Path(QStringLiteral("fehlt.tarifex"));
      QVERIFY(OpenStatementWindow(form_.get(), ',', missing, NoOtherKind) == nullptr);
      QCOMPARE(closer.seen, 1);
      QVERIFY2(closer.text.contains(QStringLiteral("fehlt.tarifex")), qPrintable(closer.text));
      QCOMPARE(form_->findChildren<StatementWindow*>().size(), 1);
    }

    // The format names the kind, whatever the name: a statement saved under another suffix
    // opens as a statement, and a file of no kind is refused by the statements' reader.
    const QString renamed = Path(QStringLiteral("rechnung.json"));
    QVERIFY(QFile::copy(path, renamed));
    DocumentWindowsTable().openDocument(form_.get(), ',', renamed);
    QCOMPARE(form_->findChildren<StatementWindow*>().size(), 2);
    const QString other = Path(QStringLiteral("fremd.json"));
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "tabellenkalkulation", "version": 1})");
    file.close();
    ModalCloser closer(ModalCloser::PressKey(Qt::Key_Return));
    DocumentWindowsTable().openDocument(form_.get(), ',', other);
    QCOMPARE(closer.seen, 1);
    QVERIFY2(closer.text.contains(QStringLiteral("„tarifex-statement“")), qPrintable(closer.text));
    QCOMPARE(form_->findChildren<StatementWindow*>().size(), 2);
  }

  // "Kostenrechnung öffnen…" in the main window's menu asks for the file in Qt's own dialog.
  void openingByTheMenu() {
    MakeForm(',');
    const QString path = Path(QStringLiteral("menu.tarifex"));
    QVERIFY(
        !statement::SaveStatementFile(BragoStatement(','), QFile::encodeName(path).toStdString()));
    QString title;
    ModalCloser closer([&](QWidget* modal) {
      title = modal->windowTitle();
      auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (name == nullptr) {  // not the dialog expected: away with it, and the test fails
        QTest::keyClick(modal, Qt::Key_Escape);
        return;
      }
      // Set whole rather than typed: typing opens the name completer, which takes the Return.
      name->setFocus();
      name->setText(path);
      QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::keyClick(form_->windowHandle(), Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(form_->Datei->isVisible());
    QTest::keyClick(form_->Datei, Qt::Key_F);
    QTRY_COMPARE(form_->findChildren<StatementWindow*>().size(), 1);
    QCOMPARE(title, QStringLiteral("Kostenrechnung öffnen"));
    StatementWindow* window = form_->findChildren<StatementWindow*>().constFirst();
    QCOMPARE(window->CurrentFile(), path);
    QCOMPARE(window->Model()->Statement(), BragoStatement(','));
    QCOMPARE(window->windowTitle(), QStringLiteral("menu.tarifex[*] – Kostenrechnung"));
  }

  void statementFileArguments_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("file");
    QTest::newRow("name") << "rechnung.tarifex" << true;
    QTest::newRow("path") << "/tmp/a b/Müller.tarifex" << true;
    QTest::newRow("upper case") << "RECHNUNG.TARIFEX" << true;
    QTest::newRow("relative with dash") << "./-x.tarifex" << true;
    QTest::newRow("suffix alone") << ".tarifex" << false;
    QTest::newRow("option") << "-style=fusion.tarifex" << false;
    QTest::newRow("other suffix") << "rechnung.json" << false;
    QTest::newRow("suffix inside") << "a.tarifex.txt" << false;
    QTest::newRow("empty") << "" << false;
  }

  void statementFileArguments() {
    QFETCH(QString, argument);
    QFETCH(bool, file);
    QCOMPARE(KindOfFileArgument(argument), file ? &kStatementKind : nullptr);
  }

  // Tab visits every control once, the table too without keeping the keys, and comes back.
  void tabVisitsEveryControl() {
    StatementWindow* window = MakeWindow(',');
    statement::Statement bill = BragoStatement(',');
    bill.date = {1999, 6, 1};  // a date that offers the euro line
    window->ShowStatement(bill, {});
    GoTo(window, 1, StatementModel::kText);  // every line button enabled
    Parts(window).Title->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited;
    for (int step = 0;
         step < 40 && (visited.isEmpty() || visited.constLast() != Parts(window).Title); ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited.append(QApplication::focusWidget());
    }
    QCOMPARE(visited.constLast(), static_cast<QWidget*>(Parts(window).Title));
    const QList<QWidget*> expected = {Parts(window).Client,
                                      Parts(window).ClientAddress,
                                      Parts(window).FileNumber,
                                      Parts(window).InvoiceNumber,
                                      Parts(window).NextInvoiceNumber,
                                      Parts(window).Date,
                                      Parts(window).EditionDay,
                                      Parts(window).ServiceFrom,
                                      Parts(window).ServiceUntil,
                                      Parts(window).MatterValue,
                                      Parts(window).EuroLine,
                                      Parts(window).East,
                                      Parts(window).EastNote,
                                      Parts(window).Lines,
                                      Parts(window).NewFee,
                                      Parts(window).FromCatalog,
                                      Parts(window).NewAmount,
                                      Parts(window).RemoveLine,
                                      Parts(window).MoveUp,
                                      Parts(window).MoveDown,
                                      Parts(window).Advances,
                                      Parts(window).NewAdvance,
                                      Parts(window).RemoveAdvance,
                                      Parts(window).Title};
    const QList<QWidget*> shown = visited;
    QStringList names;
    for (QWidget* widget : shown)
      names.append(widget->objectName() + "/" + widget->metaObject()->className());
    QVERIFY2(shown == expected, qPrintable(names.join(", ")));
  }

  // Off the table no cell reports the focus; the line buttons still act on the line the
  // keyboard left, and back in the table the arrows go on from it.
  void lineButtonsAfterTheFocusLeft() {
    StatementWindow* window = MakeWindow(',');
    window->ShowStatement(BragoStatement(','), {});
    const statement::Statement start = window->Model()->Statement();
    GoTo(window, 1, StatementModel::kValue);
    const auto cellFocused = [window](int row) {
      QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Parts(window).Lines);
      QAccessibleInterface* cell =
          table->tableInterface()->cellAt(row, static_cast<int>(StatementModel::kValue));
      return cell != nullptr && cell->state().focused;
    };
    QVERIFY(cellFocused(1));
    QTest::keyClick(Parts(window).Lines, Qt::Key_Tab);  // to "Neue Gebühr"
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Parts(window).NewFee));
    QVERIFY(!cellFocused(1));
    QVERIFY(Parts(window).MoveDown->isEnabled());
    Parts(window).MoveDown->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Parts(window).MoveDown, Qt::Key_Space);
    QCOMPARE(window->Model()->Statement().lines[2], start.lines[1]);
    QVERIFY(!Parts(window).Lines->currentIndex().isValid());  // the moved line's, still set aside
    Parts(window).RemoveLine->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Parts(window).RemoveLine, Qt::Key_Space);
    QCOMPARE(window->Model()->rowCount(), static_cast<int>(start.lines.size()) - 1);
    QCOMPARE(window->Model()->Statement().lines[1], start.lines[2]);
    // The line after the removed one is current, the last one where none follows.
    const int current = std::min(2, window->Model()->rowCount() - 1);
    // (The accessible cells are not asked again: without a screen reader Qt does not tell
    // them of the changed rows. A cell reports the focus when it is the current one.)
    Parts(window).Lines->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(Parts(window).Lines->currentIndex(),
             window->Model()->index(current, static_cast<int>(StatementModel::kValue)));
    QTest::keyClick(Parts(window).Lines, Qt::Key_Up);
    QCOMPARE(Parts(window).Lines->currentIndex(),
             window->Model()->index(current - 1, static_cast<int>(StatementModel::kValue)));
  }

  // Every control has a name a screen reader says, and the editors of the cells too.
  void accessibleNames() {
    StatementWindow* window = MakeWindow(',');
    window->ShowStatement(BragoStatement(','), {});
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(window)) continue;
      if (qobject_cast<QAbstractItemView*>(widget->parentWidget()) != nullptr) continue;
      QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
    GoTo(window, 0, StatementModel::kKind);
    QWidget* kind = OpenEditor(window);
    QCOMPARE(kind->accessibleName(), QStringLiteral("Art"));
    QTest::keyClick(kind, Qt::Key_Escape);
    GoTo(window, 0, StatementModel::kValue);
    QWidget* value = OpenEditor(window);
    QCOMPARE(value->accessibleName(), QStringLiteral("Wert (DM)"));
    QTest::keyClick(value, Qt::Key_Escape);
  }

  // Each fee line names the edition its fee was worked out by: the law's table in force on its
  // edition day, a DM table of a mandate before 2002 on a euro bill too.
  void editionColumn_data() {
    QTest::addColumn<QString>("law");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("editionDay");  // null: none
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shownValue");  // the header names the bill's currency
    // 10/10 of 10 000 DM: 595 DM.
    QTest::newRow("BRAGO in DM, 1996") << "brago" << QDate(1996, 6, 1) << QDate() << "10/10"
                                       << "10000"
                                       << "BRAGO 1994"
                                       << "595,00"
                                       << "10.000";
    // RVG 2025 at 8 000 EUR: 533 EUR, 1,3 of it 692,90 EUR; RVG 2021: 502 EUR, 652,60 EUR.
    QTest::newRow("RVG 2025") << "rvg" << QDate(2025, 11, 14) << QDate() << "1,3"
                              << "8000"
                              << "RVG 2025"
                              << "692,90"
                              << "8.000";
    QTest::newRow("RVG 2021 by the mandate")
        << "rvg" << QDate(2025, 11, 14) << QDate(2025, 3, 10) << "1,3"
        << "8000"
        << "RVG 2021"
        << "652,60"
        << "8.000";
    // GKG in euro, 2003, at 10 000 EUR: 196 EUR.
    QTest::newRow("GKG in euro, 2003") << "gkg" << QDate(2003, 5, 1) << QDate() << "1"
                                       << "10000"
                                       << "GKG 2002 (Euro)"
                                       << "196,00"
                                       << "10.000";
    // A DM mandate billed in 2003: 595 DM at 1,95583 is 304,22 EUR.
    QTest::newRow("DM mandate on a euro bill")
        << "brago" << QDate(2003, 3, 1) << QDate(1996, 6, 1) << "10/10"
        << "10000"
        << "BRAGO 1994"
        << "304,22"
        << "10.000 DM";
    // Longer than the input box reads: no amount, the text as typed and no thousands marks.
    const QString tooLong = QString(61, u'0') + QStringLiteral("10000");
    QTest::newRow("longer than the box reads")
        << "brago" << QDate(1996, 6, 1) << QDate() << "10/10" << tooLong << "BRAGO 1994"
        << "" << tooLong;
  }

  void editionColumn() {
    QFETCH(QString, law);
    QFETCH(QDate, date);
    QFETCH(QDate, editionDay);
    QFETCH(QString, rate);
    QFETCH(QString, value);
    QFETCH(QString, edition);
    QFETCH(QString, amount);
    QFETCH(QString, shownValue);
    StatementWindow* window = MakeWindow(',');
    statement::Statement statement;
    statement.date = {date.year(), date.month(), date.day()};
    if (editionDay.isValid()) {
      statement.editionDay = money::Date{editionDay.year(), editionDay.month(), editionDay.day()};
    }
    statement.separator = ',';
    statement.lines = {
        statement::FeeLine(LawNamed(law), rate.toStdString(), value.toStdString(), "Gebühr"),
        statement::AmountLine("Kopien", "10")};
    window->ShowStatement(statement, {});
    QCOMPARE(window->Model()->headerData(StatementModel::kEdition, Qt::Horizontal).toString(),
             QStringLiteral("Fassung"));
    QCOMPARE(Cell(window, 0, StatementModel::kEdition), edition);
    QCOMPARE(Cell(window, 0, StatementModel::kAmount), amount);
    QCOMPARE(Cell(window, 0, StatementModel::kValue), shownValue);
    QCOMPARE(Cell(window, 1, StatementModel::kEdition), QString());
    QVERIFY(!Parts(window).Lines->isColumnHidden(StatementModel::kEdition));
  }

  // The edition day typed into the head picks every line's edition; undo brings the edition
  // back, and a text that is no day changes nothing.
  void editionDayPicksTheEditions() {
    StatementWindow* window = MakeWindow(',');
    window->ShowStatement(RvgStatement(), {});
    QCOMPARE(Cell(window, 0, StatementModel::kEdition), QStringLiteral("RVG 2025"));
    QCOMPARE(Parts(window).EditionDay->text(), QString());
    QCOMPARE(Parts(window).EditionDay->accessibleName(), QStringLiteral("Auftrag/anhängig seit"));
    QVERIFY(Parts(window).EditionDay->accessibleDescription().contains(QStringLiteral("Auftrags")));

    QTest::keyClick(window, Qt::Key_Adiaeresis, Qt::AltModifier);  // "anh&ängig"
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Parts(window).EditionDay));
    Type(Parts(window).EditionDay, QStringLiteral("10.3.25"));
    QTest::keyClick(Parts(window).EditionDay, Qt::Key_Return);
    QCOMPARE(window->Model()->Statement().editionDay, (money::Date{2025, 3, 10}));
    QCOMPARE(Parts(window).EditionDay->text(), QStringLiteral("10.03.2025"));
    QCOMPARE(Cell(window, 0, StatementModel::kEdition), QStringLiteral("RVG 2021"));
    QCOMPARE(Cell(window, 0, StatementModel::kAmount), QStringLiteral("652,60"));
    QCOMPARE(window->Document()->UndoStack()->text(window->Document()->UndoStack()->index() - 1),
             QStringLiteral("Stichtag der Fassung ändern"));

    Parts(window).EditionDay->selectAll();
    Type(Parts(window).EditionDay, QStringLiteral("31.02.2025"));
    QTest::keyClick(Parts(window).EditionDay, Qt::Key_Return);
    QVERIFY(Parts(window).DateFault->isVisibleTo(window));
    QVERIFY(Parts(window).DateFault->text().startsWith(QStringLiteral("Auftrag/anhängig seit: ")));
    QCOMPARE(window->Model()->Statement().editionDay, (money::Date{2025, 3, 10}));
    QTest::keyClick(Parts(window).EditionDay, Qt::Key_Escape);
    QVERIFY(!Parts(window).DateFault->isVisibleTo(window));

    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->Model()->Statement(), RvgStatement());
    QCOMPARE(Parts(window).EditionDay->text(), QString());
    QCOMPARE(Cell(window, 0, StatementModel::kEdition), QStringLiteral("RVG 2025"));
    QCOMPARE(Cell(window, 0, StatementModel::kAmount), QStringLiteral("692,90"));
    QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Cell(window, 0, StatementModel::kEdition), QStringLiteral("RVG 2021"));
    // Emptied, the field gives the date back its say.
    Parts(window).EditionDay->setFocus(Qt::TabFocusReason);
    Parts(window).EditionDay->clear();
    QTest::keyClick(Parts(window).EditionDay, Qt::Key_Return);
    QCOMPARE(window->Model()->Statement().editionDay, std::nullopt);
    QCOMPARE(Cell(window, 0, StatementModel::kEdition), QStringLiteral("RVG 2025"));
  }

  // The checkbox of the eastern reduction is offered where an edition of the statement's day
  // has one, with the note for whom it applies; elsewhere it is disabled with the reason, in a
  // note the Tab key reaches and a screen reader reads.
  void eastOfferedByDay_data() {
    QTest::addColumn<QString>("law");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("note");
    QTest::newRow("BRAGO 1996, 20 %") << "brago" << QDate(1996, 6, 30) << true
                                      << "BRAGO 20 %: Satz 1: Kanzlei im Beitrittsgebiet";
    QTest::newRow("BRAGO 1996, 10 %") << "brago" << QDate(1996, 7, 1) << true << "BRAGO 10 %";
    QTest::newRow("GKG 1997") << "gkg" << QDate(1997, 1, 2) << true
                              << "Wohnsitz oder Sitz des Kostenschuldners";
    QTest::newRow("KostO 1997") << "kosto" << QDate(1997, 1, 2) << true
                                << "wem sie zukommt, ist nicht belegt";
    QTest::newRow("BRAGO in euro 2003") << "brago" << QDate(2003, 6, 1) << true << "BRAGO 10 %";
    QTest::newRow("GKG 2005") << "gkg" << QDate(2005, 1, 3) << false
                              << "Keine Ermäßigung am 03.01.2005: GKG: ohne Ermäßigung.";
    QTest::newRow("RVG 2025") << "rvg" << QDate(2025, 11, 14) << false
                              << "Keine Ermäßigung am 14.11.2025: RVG: ohne Ermäßigung.";
  }

  void eastOfferedByDay() {
    QFETCH(QString, law);
    QFETCH(QDate, day);
    QFETCH(bool, offered);
    QFETCH(QString, note);
    StatementWindow* window = MakeWindow(',');
    statement::Statement statement;
    statement.separator = ',';
    statement.date = {2025, 11, 14};
    // The edition day decides, not the date.
    statement.editionDay = money::Date{day.year(), day.month(), day.day()};
    statement.lines = {statement::FeeLine(LawNamed(law), "1", "10000", "Gebühr")};
    window->ShowStatement(statement, {});
    QCOMPARE(Parts(window).East->isEnabled(), offered);
    QVERIFY2(Parts(window).EastNote->text().contains(note),
             qPrintable(Parts(window).EastNote->text()));
    QVERIFY(Parts(window).EastNote->text().startsWith(
        offered ? QStringLiteral("Gilt, wenn zutrifft: ")
                : QStringLiteral("Keine Ermäßigung am ")));
    QCOMPARE(Parts(window).EastNote->accessibleName(), Parts(window).EastNote->text());
    QCOMPARE(Parts(window).East->accessibleDescription(), Parts(window).EastNote->text());
    QVERIFY(Parts(window).EastNote->focusPolicy() & Qt::TabFocus);
    Parts(window).EastNote->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Parts(window).EastNote));
  }

  // A tick on the reduction is a step of its own; a day without one leaves a tick that is on
  // enabled, so that it can be taken off, and then it is disabled.
  void eastCheckboxFollowsTheDay() {
    StatementWindow* window = MakeWindow(',');
    window->ShowStatement(BragoStatement(','), {});
    QVERIFY(Parts(window).East->isEnabled());
    QTest::keyClick(window, Qt::Key_Udiaeresis, Qt::AltModifier);  // "f&ür" ticks it
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Parts(window).East));
    QTRY_COMPARE(window->Model()->Statement().east, true);
    QCOMPARE(window->Document()->UndoStack()->text(0),
             QStringLiteral("Ermäßigung für die neuen Länder ändern"));
    // Mandate before 1.7.1996: 20 % off each full fee of 595 DM, 476 DM three times.
    QCOMPARE(Parts(window).Net->text(), QStringLiteral("1.428,00 DM"));
    QCOMPARE(Cell(window, 0, StatementModel::kEdition), QStringLiteral("BRAGO 1994 (Ost 20 %)"));
    // The file keeps the choice.
    const QString path = Path(QStringLiteral("ost.tarifex"));
    QFile::remove(path);
    fileNames_ = {path};
    QVERIFY(window->SaveAs());
    QVERIFY(Read(path).east);
    window->Document()->EditField(&statement::Statement::editionDay,
                                  std::optional<money::Date>(money::Date{2005, 1, 3}));
    QVERIFY(Parts(window).East->isChecked());
    QVERIFY(Parts(window).East->isEnabled());
    QVERIFY(Parts(window).EastNote->text().startsWith(
        QStringLiteral("Keine Ermäßigung am 03.01.2005")));
    QTest::keyClick(Parts(window).East, Qt::Key_Space);
    QCOMPARE(window->Model()->Statement().east, false);
    QVERIFY(!Parts(window).East->isEnabled());
    QCOMPARE(window->Document()->UndoStack()->count(), 3);
    window->Document()->UndoStack()->undo();
    QVERIFY(Parts(window).East->isChecked() && Parts(window).East->isEnabled());
    window->Document()->UndoStack()->undo();
    window->Document()->UndoStack()->undo();
    QCOMPARE(window->Model()->Statement(), BragoStatement(','));
    QVERIFY(!Parts(window).East->isChecked());
  }

  // A fee line's own edition day and eastern choice, set in the line's editor by keys: the
  // edition follows, the cell says so, undo takes it back; a day that is no day keeps the editor
  // open with its message.
  void lineEditionByKeyboard() {
    StatementWindow* window = MakeWindow(',');
    statement::Statement statement = RvgStatement();
    statement.editionDay = money::Date{2025, 3, 10};
    window->ShowStatement(statement, {});
    GoTo(window, 1, StatementModel::kText);
    QCOMPARE(Cell(window, 1, StatementModel::kEdition), QStringLiteral("RVG 2021"));

    bool faultShown = false;
    bool stayedOpen = false;
    ModalCloser refused([&](QWidget* modal) {
      auto* day = modal->findChild<DateField*>(QStringLiteral("LineEditionDay"));
      auto* fault = modal->findChild<QLabel*>(QStringLiteral("DayFault"));
      if (day == nullptr || fault == nullptr) {
        QTest::keyClick(modal, Qt::Key_Escape);
        return;
      }
      day->setFocus();
      Type(day, QStringLiteral("31.02.2025"));
      QTest::keyClick(day, Qt::Key_Return);
      stayedOpen = modal->isVisible();
      faultShown = fault->isVisible() && !day->Fault().isEmpty();
      QTest::keyClick(day, Qt::Key_Escape);  // the day before is back
      QTest::keyClick(day, Qt::Key_Escape);  // and the editor goes
    });
    QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(refused.seen, 1);
    QCOMPARE(refused.title, QStringLiteral("Fassung der Zeile"));
    QVERIFY(stayedOpen);
    QVERIFY(faultShown);
    QCOMPARE(window->Model()->Statement(), statement);
    QCOMPARE(window->Document()->UndoStack()->count(), 0);
  }

  void lineEditionTaken() {
    StatementWindow* window = MakeWindow(',');
    statement::Statement statement = RvgStatement();
    statement.editionDay = money::Date{2025, 3, 10};
    window->ShowStatement(statement, {});
    GoTo(window, 1, StatementModel::kText);
    {
      ModalCloser closer([](QWidget* modal) {
        auto* day = modal->findChild<DateField*>(QStringLiteral("LineEditionDay"));
        // The offscreen platform makes no window active by itself.
        QApplication::setActiveWindow(modal);
        if (day == nullptr || !QTest::qWaitForWindowActive(modal)) {
          QTest::keyClick(modal, Qt::Key_Escape);
          return;
        }
        day->setFocus();
        Type(day, QStringLiteral("02.07.2025"));
        QTest::keyClick(day, Qt::Key_Tab);
        QWidget* east = QApplication::focusWidget();
        if (east != modal->findChild<QComboBox*>(QStringLiteral("LineEast"))) {
          QTest::keyClick(modal, Qt::Key_Escape);  // Tab went elsewhere: the test fails
          return;
        }
        QTest::keyClick(east, Qt::Key_Down);  // "ja"
        QTest::keyClick(east, Qt::Key_Down);  // "nein"
        QTest::keyClick(east, Qt::Key_Return);
        if (modal->isVisible())
          QTest::keyClick(modal, Qt::Key_Escape);  // not taken: the test fails
      });
      QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
      QCOMPARE(closer.seen, 1);
    }  // the closer goes, so that it leaves the next editor alone
    const statement::Line& line = window->Model()->Statement().lines[1];
    QCOMPARE(line.editionDay, (money::Date{2025, 7, 2}));
    QCOMPARE(line.east, std::optional<bool>(false));
    QCOMPARE(Cell(window, 1, StatementModel::kEdition),
             QStringLiteral("RVG 2025 (02.07.2025, nicht Ost)"));
    // RVG 2025 at 8 000 EUR: 533 EUR, 1,2 of it 639,60 EUR.
    QCOMPARE(Cell(window, 1, StatementModel::kAmount), QStringLiteral("639,60"));
    QCOMPARE(Cell(window, 0, StatementModel::kEdition), QStringLiteral("RVG 2021"));
    QApplication::setActiveWindow(window);
    QTRY_COMPARE(Parts(window).Lines->currentIndex().row(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Parts(window).Lines));
    QCOMPARE(window->Document()->UndoStack()->count(), 1);
    window->Document()->UndoStack()->undo();
    QCOMPARE(window->Model()->Statement(), statement);
    QCOMPARE(Cell(window, 1, StatementModel::kEdition), QStringLiteral("RVG 2021"));
    // A line without a fee has no edition to choose.
    window->Document()->EditInsertLine(2, statement::AmountLine("Kopien", "5"));
    GoTo(window, 2, StatementModel::kText);
    QVERIFY(!Parts(window).LineEditionAction->isEnabled());
    GoTo(window, 0, StatementModel::kText);
    QVERIFY(Parts(window).LineEditionAction->isEnabled());
    // Enter on a fee's edition cell opens its editor too; on another cell it does not.
    ModalCloser escape([window](QWidget* modal) {
      QApplication::setActiveWindow(modal);
      QTest::keyClick(modal, Qt::Key_Escape);
      QApplication::setActiveWindow(window);  // as a desktop gives the window back its keys
    });
    QTest::keyClick(Parts(window).Lines, Qt::Key_Return);
    QCOMPARE(escape.seen, 0);
    GoTo(window, 0, StatementModel::kEdition);
    QTest::keyClick(Parts(window).Lines, Qt::Key_Return);
    QCOMPARE(escape.seen, 1);
    QCOMPARE(escape.title, QStringLiteral("Fassung der Zeile"));
    QCOMPARE(window->Document()->UndoStack()->count(), 1);  // the new amount line only
  }

  // The sheet names each fee line's edition, the edition day where it differs from the date and,
  // where the reduction applies, its note; the PDF reads so.
  void sheetShowsTheEditions() {
    StatementWindow* window = MakeWindow(',');
    statement::Statement statement = RvgStatement();
    statement.editionDay = money::Date{2025, 3, 10};
    // A DM mandate of 1996 in the same bill, for a lawyer's office in the East.
    statement::Line dm =
        statement::FeeLine(fees::Law::kBrago, "10/10", "10000", "Prozeßgebühr 1996");
    dm.editionDay = money::Date{1996, 6, 1};
    dm.east = true;
    statement.lines.push_back(dm);
    statement.lines[1].editionDay = money::Date{2025, 7, 2};
    window->ShowStatement(statement, {});
    const QString pdf = Path(QStringLiteral("editions.pdf"));
    fileNames_ = {pdf};
    Parts(window).PdfAction->trigger();
    QCOMPARE(errors_, QStringList{});
    const QString text = PdfText(pdf);
    QVERIFY2(HasRow(text, {QStringLiteral("Verfahrensgebühr"), QStringLiteral("RVG 2021"),
                           QStringLiteral("1,3"), QStringLiteral("8.000")}),
             qPrintable(text));
    QVERIFY2(HasRow(text, {QStringLiteral("Terminsgebühr"), QStringLiteral("RVG 2025 (02.07.2025)"),
                           QStringLiteral("1,2")}),
             qPrintable(text));
    QVERIFY2(HasRow(text,
                    {QStringLiteral("Prozeßgebühr 1996"),
                     QStringLiteral("BRAGO 1994 (01.06.1996, Ost 20 %)"), QStringLiteral("10/10")}),
             qPrintable(text));
    QVERIFY2(HasRow(text, {QStringLiteral("Auftrag vom:"), QStringLiteral("10.03.2025")}),
             qPrintable(text));
    const QString flat = text.simplified();
    QVERIFY(
        flat.contains(QStringLiteral("Fassungen: KostRÄG 2021, KostBRÄG 2025, KostRÄndG 1994")));
    QVERIFY2(flat.contains(QStringLiteral("Ermäßigung für die neuen Länder in Zeile 3 (BRAGO): "
                                          "Einigungsvertrag")),
             qPrintable(flat));
    QVERIFY(!flat.contains(QStringLiteral("(RVG): Einigungsvertrag")));

    // Without the reduction and with the edition day on the date, neither shows.
    window->Document()->EditLineEdition(2, dm.editionDay, false);
    window->Document()->EditField(&statement::Statement::editionDay,
                                  std::optional<money::Date>(statement.date));
    const PrintSheet sheet = window->Sheet();
    for (const SheetField& field : sheet.fields) {
      QVERIFY(field.label != QStringLiteral("Auftrag/anhängig seit"));
    }
    QVERIFY(!sheet.notes.join(QLatin1Char(' ')).contains(QStringLiteral("neuen Länder")));
    QCOMPARE(sheet.table.rows[0][1], QStringLiteral("RVG 2025"));
  }

  // Opening a file whose amounts differ from the tables of 1994 says so once, in a note above
  // the head that takes no keys away; the next change takes it away, and the note under the
  // sums stays.
  void noticeOnOpening_data() {
    QTest::addColumn<bool>("rvg");
    QTest::addColumn<bool>("notice");
    QTest::newRow("BRAGO 1996") << false << false;
    QTest::newRow("RVG 2025") << true << true;
  }

  void noticeOnOpening() {
    QFETCH(bool, rvg);
    QFETCH(bool, notice);
    const QString path = Path(QStringLiteral("notice.tarifex"));
    const statement::Statement statement = rvg ? RvgStatement() : BragoStatement(',');
    QVERIFY(!statement::SaveStatementFile(statement, QFile::encodeName(path).toStdString()));
    StatementWindow* window = MakeWindow(',');
    Parts(window).Title->setFocus(Qt::TabFocusReason);
    QVERIFY(window->Load(path));
    QCOMPARE(errors_, QStringList{});
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(nullptr));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Parts(window).Title));
    const QString period = FromUtf8(window->Model()->Totals().periodNote);
    QCOMPARE(period.isEmpty(), !notice);
    QCOMPARE(Parts(window).Notice->isVisibleTo(window), notice);
    if (!notice) return;
    QVERIFY(Parts(window).Notice->text().contains(period));
    QCOMPARE(Parts(window).Notice->accessibleName(), Parts(window).Notice->text());
    QVERIFY(Parts(window).Notes->text().contains(period));
    Type(Parts(window).Title, QStringLiteral("x"));
    QVERIFY(!Parts(window).Notice->isVisibleTo(window));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->Model()->Statement(), statement);
    QVERIFY(!Parts(window).Notice->isVisibleTo(window));
    QVERIFY(Parts(window).Notes->text().contains(period));
  }

  // The window as a user sees it at its least size: every field of the head, the edition's
  // column and the sums within the window, none on top of another.
  void usableAtTheLeastSize() {
    StatementWindow* window = MakeWindow(',');
    window->ShowStatement(BragoStatement(','), {});
    window->resize(window->minimumSize());
    QTRY_COMPARE(window->size(), window->minimumSize());
    QWidget* fields[] = {
        Parts(window).Title,       Parts(window).Client,       Parts(window).ClientAddress,
        Parts(window).FileNumber,  Parts(window).Date,         Parts(window).EditionDay,
        Parts(window).ServiceFrom, Parts(window).ServiceUntil, Parts(window).MatterValue,
        Parts(window).EuroLine,    Parts(window).East,         Parts(window).EastNote,
        Parts(window).Lines,       Parts(window).Due};
    QList<QRect> taken;
    for (QWidget* field : fields) {
      const QRect rect(field->mapTo(window, QPoint(0, 0)), field->size());
      QVERIFY2(window->rect().contains(rect), qPrintable(field->objectName()));
      QVERIFY2(field->height() >= field->minimumSizeHint().height() ||
                   field->height() >= field->fontMetrics().height(),
               qPrintable(field->objectName()));
      for (const QRect& other : taken) {
        QVERIFY2(!other.intersects(rect), qPrintable(field->objectName()));
      }
      taken.append(rect);
    }
    // At least two lines of the table show.
    QVERIFY(Parts(window).Lines->viewport()->height() >= 2 * Parts(window).Lines->rowHeight(0));
  }
};

QTEST_MAIN(StatementWindowTest)
#include "statement_window_test.moc"
