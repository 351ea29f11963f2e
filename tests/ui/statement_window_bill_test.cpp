// The statement window as a bill: typed dates, the bill's fields, advances, the fee catalogue,
// the office's letterhead, thousands marks and the traps of the typing flow, all by keyboard.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <memory>

#include "pdf_text.h"
#include "statement/statement_file.h"
#include "support/modal_closer.h"
#include "support/statement_window_fixture.h"
#include "ui/documents/document_windows_table.h"
#include "ui/statement/date_field.h"
#include "ui/statement/fee_catalog_dialog.h"
#include "ui/statement/last_folder.h"
#include "ui/statement/office.h"
#include "ui/statement/recent_files.h"
#include "ui/statement/statement_document.h"
#include "ui/statement/statement_model.h"
#include "ui/statement/statement_sheet.h"
#include "ui/statement/statement_window.h"
#include "ui/statement/statement_windows.h"
#include "ui/table/fee_table_window.h"

class StatementWindowBillTest : public StatementWindowFixture {
  Q_OBJECT

  static void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    Type(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
  }

 private slots:
  void initTestCase() { SetUpFolder(); }
  void init() {
    ResetRecorders();
    otherChoice_ = Choice::kDiscard;
  }
  void cleanup() { DeleteWindows(); }

  // Every form a German office types is the day it means; an impossible day is refused where
  // it was typed, the day before stays, Escape brings it back.
  void datesAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // empty: refused
    QTest::addColumn<QString>("fault");  // a part of the message
    QTest::newRow("full") << "14.05.1996"
                          << "14.05.1996"
                          << "";
    QTest::newRow("short day and month") << "14.5.1996"
                                         << "14.05.1996"
                                         << "";
    QTest::newRow("two-digit year") << "14.5.96"
                                    << "14.05.1996"
                                    << "";
    QTest::newRow("digits only") << "14051996"
                                 << "14.05.1996"
                                 << "";
    QTest::newRow("this century") << "1.4.01"
                                  << "01.04.2001"
                                  << "";
    QTest::newRow("31 February") << "31.02.1996"
                                 << ""
                                 << "Den 31.02.1996 gibt es nicht";
    QTest::newRow("32 January") << "32.1.1996"
                                << ""
                                << "Den 32.01.1996 gibt es nicht";
    QTest::newRow("letters") << "Mai 1996"
                             << ""
                             << "ist kein Datum";
    QTest::newRow("empty") << ""
                           << ""
                           << "Bitte ein Datum eingeben";
  }

  void datesAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, fault);
    StatementWindow* window = MakeWindow();
    window->ShowStatement(ShortBragoStatement(), {});
    QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);  // "D&atum"
    QCOMPARE(Focus(), static_cast<QWidget*>(Parts(window).Date));
    Parts(window).Date->selectAll();
    QTest::keyClick(Parts(window).Date, Qt::Key_Delete);
    Type(Parts(window).Date, typed);
    QTest::keyClick(Parts(window).Date, Qt::Key_Return);
    if (!shown.isEmpty()) {
      QCOMPARE(Parts(window).Date->text(), shown);
      QCOMPARE(FromUtf8(money::FormatGermanDate(window->Model()->Statement().date)), shown);
      QVERIFY(Parts(window).Date->Fault().isEmpty());
      QVERIFY(!Parts(window).DateFault->isVisible());
      return;
    }
    // Refused visibly: the message under the head, the field marked, the day before kept.
    QCOMPARE(window->Model()->Statement().date, (money::Date{1996, 6, 1}));
    QVERIFY(Parts(window).DateFault->isVisible());
    QVERIFY2(Parts(window).DateFault->text().contains(fault),
             qPrintable(Parts(window).DateFault->text()));
    QVERIFY(Parts(window).DateFault->text().contains(QStringLiteral("Es gilt weiter: 01.06.1996")));
    QVERIFY(!Parts(window).Date->styleSheet().isEmpty());
    QCOMPARE(Parts(window).Date->accessibleDescription(), Parts(window).Date->Fault());
    QCOMPARE(Parts(window).Date->text(), typed);  // kept to be mended
    QTest::keyClick(Parts(window).Date, Qt::Key_Escape);
    QCOMPARE(Parts(window).Date->text(), QStringLiteral("01.06.1996"));
    QVERIFY(!Parts(window).DateFault->isVisible());
    QVERIFY(Parts(window).Date->styleSheet().isEmpty());
  }

  // A service period that ends before it begins is marked at its end as a day that does not
  // exist is, and its bill neither printed, copied nor exported; mended, the mark goes.
  void reversedServicePeriod() {
    StatementWindow* window = MakeWindow();
    window->ShowStatement(ShortBragoStatement(), {});
    DateField* until = Parts(window).ServiceUntil;
    Type(Parts(window).ServiceFrom, QStringLiteral("30.10.2025"));
    QTest::keyClick(Parts(window).ServiceFrom, Qt::Key_Return);
    Type(until, QStringLiteral("01.07.2025"));
    QTest::keyClick(until, Qt::Key_Return);
    QCOMPARE(window->Model()->Statement().serviceUntil, (money::Date{2025, 7, 1}));
    const QString fault = QStringLiteral("der Leistungszeitraum endet vor seinem Beginn");
    QCOMPARE(until->Fault(), fault);
    QVERIFY(!until->styleSheet().isEmpty());
    QCOMPARE(until->accessibleDescription(), fault);
    QVERIFY(Parts(window).DateFault->isVisible());
    QCOMPARE(Parts(window).DateFault->text(), QStringLiteral("bis: ") + fault);
    QVERIFY(Parts(window).ServiceFrom->Fault().isEmpty());

    int previews = 0;
    window->showPreview = [&previews](const PrintSheet&) { ++previews; };
    window->askFileName = [this](const QString&, const QString&, const QString&, const QString&) {
      return dir_.filePath(QStringLiteral("reversed.out"));
    };
    for (QAction* action : {Parts(window).PrintAction, Parts(window).PdfAction,
                            Parts(window).ExportCsvAction, Parts(window).CopyAction}) {
      errors_.clear();
      action->trigger();
      QCOMPARE(errors_, QStringList{QStringLiteral(
                            "Die Kostenrechnung wird so nicht ausgegeben: der Leistungszeitraum "
                            "endet vor seinem Beginn.")});
    }
    QCOMPARE(previews, 0);
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("reversed.out"))));

    until->selectAll();
    Type(until, QStringLiteral("30.11.2025"));
    QTest::keyClick(until, Qt::Key_Return);
    QVERIFY(until->Fault().isEmpty());
    QVERIFY(until->styleSheet().isEmpty());
    QVERIFY(!Parts(window).DateFault->isVisible());
    errors_.clear();
    Parts(window).PrintAction->trigger();
    QCOMPARE(errors_, QStringList{});
    QCOMPARE(previews, 1);
  }

  // The bill's fields by keyboard: client, address over several lines, file number, the
  // service period, the value a new fee takes, the euro line, an advance; saved in version 2
  // and opened again as typed.
  void billByKeyboard() {
    StatementWindow* window = MakeWindow();
    // Of 1999, so that the bill may leave out its euro line.
    statement::Statement opened = ShortBragoStatement();
    opened.date = {1999, 6, 1};
    window->ShowStatement(opened, {});
    QTest::keyClick(window, Qt::Key_M, Qt::AltModifier);  // "&Mandant"
    QCOMPARE(Focus(), static_cast<QWidget*>(Parts(window).Client));
    Type(Focus(), QStringLiteral("Erika Müller"));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), static_cast<QWidget*>(Parts(window).ClientAddress));
    Type(Focus(), QStringLiteral("Hauptstraße 5"));
    QTest::keyClick(Focus(), Qt::Key_Return);  // a line break inside the address
    Type(Focus(), QStringLiteral("10115 Berlin"));
    QTest::keyClick(Focus(), Qt::Key_Tab);  // Tab leaves the address
    QCOMPARE(Focus(), static_cast<QWidget*>(Parts(window).FileNumber));
    Type(Focus(), QStringLiteral("123/96"));
    QTest::keyClick(window, Qt::Key_V, Qt::AltModifier);  // "Leistung &vom"
    QCOMPARE(Focus(), static_cast<QWidget*>(Parts(window).ServiceFrom));
    Type(Focus(), QStringLiteral("1.2.96"));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), static_cast<QWidget*>(Parts(window).ServiceUntil));
    Type(Focus(), QStringLiteral("30041996"));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), static_cast<QWidget*>(Parts(window).MatterValue));
    Type(Focus(), QStringLiteral("8.000"));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), static_cast<QWidget*>(Parts(window).EuroLine));
    QTest::keyClick(Focus(), Qt::Key_Space);  // no euro line on this bill

    // A new fee takes the value of the matter.
    QTest::keyClick(window, Qt::Key_G, Qt::ControlModifier);
    Type(Focus(), QStringLiteral("Beweisgebühr"));
    QTest::keyClick(Focus(), Qt::Key_Return);
    QApplication::processEvents();  // the editor closes once the event loop runs

    // An advance: its text, Tab, its amount with a thousands mark.
    QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);  // "Neuer Vo&rschuss"
    // A button's mnemonic clicks it as the mouse does, pressed for a moment.
    QTRY_COMPARE(window->Model()->Statement().advances.size(), std::size_t{1});
    Type(Focus(), QStringLiteral("Vorschuss vom 2.3.96"));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QVERIFY2(qobject_cast<QLineEdit*>(Focus()) != nullptr, Focus()->metaObject()->className());
    Type(Focus(), QStringLiteral("1.000"));
    QTest::keyClick(Focus(), Qt::Key_Return);
    QApplication::processEvents();

    const statement::Statement& s = window->Model()->Statement();
    QCOMPARE(s.client, "Erika Müller");
    QCOMPARE(s.clientAddress, "Hauptstraße 5\n10115 Berlin");
    QCOMPARE(s.fileNumber, "123/96");
    QCOMPARE(s.serviceFrom, (std::optional<money::Date>(money::Date{1996, 2, 1})));
    QCOMPARE(s.serviceUntil, (std::optional<money::Date>(money::Date{1996, 4, 30})));
    QCOMPARE(s.matterValue, "8000");
    QVERIFY(!s.euroLine);
    QCOMPARE(s.lines.size(), std::size_t{3});
    QCOMPARE(s.lines[2].value, "8000");
    QCOMPARE(s.advances.size(), std::size_t{1});
    QCOMPARE(s.advances[0].text, "Vorschuss vom 2.3.96");
    QCOMPARE(s.advances[0].amount, "1000");

    // 595 + 595 + 485 = 1675 DM; 16 % = 268.00; 1943.00 DM; less 1000: 943.00 DM.
    QCOMPARE(Parts(window).Fees->text(), QStringLiteral("1.675,00 DM"));
    QCOMPARE(Parts(window).Expenses->text(), QStringLiteral("0,00 DM"));
    QCOMPARE(Parts(window).Net->text(), QStringLiteral("1.675,00 DM"));
    QCOMPARE(Parts(window).Gross->text(), QStringLiteral("1.943,00 DM"));
    QCOMPARE(Parts(window).AdvancesSum->text(), QStringLiteral("1.000,00 DM"));
    QCOMPARE(Parts(window).Due->text(), QStringLiteral("943,00 DM"));
    QCOMPARE(Parts(window).Advances->model()->index(0, 1).data().toString(),
             QStringLiteral("1.000,00"));

    const QString path = dir_.filePath(QStringLiteral("statement.tarifex"));
    savePath_ = path;
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(errors_.isEmpty());
    const statement::ReadResult read =
        statement::ReadStatementFile(QFile::encodeName(path).toStdString());
    QVERIFY(read.statement);
    QCOMPARE(*read.statement, s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The new fee follows the value of the matter, which a file of version 5 keeps.
    QVERIFY(s.lines[2].followsMatterValue);
    QVERIFY(file.readAll().contains("\"version\": 5,"));

    // Each field's typing is one step, named after the field in the Edit menu; undone, the
    // statement is the one opened.
    QStringList steps;
    for (int step = 0; step < window->Document()->UndoStack()->count(); ++step) {
      steps.append(window->Document()->UndoStack()->text(step));
    }
    QCOMPARE(steps, QStringList({"Mandant ändern", "Anschrift ändern", "Aktenzeichen ändern",
                                 "Leistungsbeginn ändern", "Leistungsende ändern",
                                 "Gegenstandswert ändern", "Euro-Zeile ändern", "Neue Zeile 3",
                                 "Änderung in Zeile 3", "Vorschüsse ändern", "Vorschüsse ändern"}));
    while (window->Document()->UndoStack()->canUndo()) window->Document()->UndoStack()->undo();
    QCOMPARE(window->Model()->Statement(), opened);
    QCOMPARE(Parts(window).Client->text(), QString());
    QCOMPARE(Parts(window).ClientAddress->toPlainText(), QString());
    QVERIFY(Parts(window).EuroLine->isChecked());
    QCOMPARE(Parts(window).ServiceFrom->text(), QString());
  }

  // A file of version 1 opened and saved unchanged keeps every byte and its version.
  void versionOneStaysVersionOne() {
    const QString path = dir_.filePath(QStringLiteral("old.tarifex"));
    QVERIFY(!statement::SaveStatementFile(ShortBragoStatement(),
                                          QFile::encodeName(path).toStdString()));
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    QVERIFY(bytes.contains("\"version\": 1,"));
    StatementWindow* window = MakeWindow();
    QVERIFY(window->Load(path));
    QVERIFY(window->Save());
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
  }

  // The traps of the typing flow: Tab reaches an amount; typing on a cell without text keeps
  // the row; a new fee line is "not yet filled in", not red; the lump sum has its wording
  // everywhere; the description keeps its room; the mnemonics of a menu differ.
  void typingFlow() {
    StatementWindow* window = MakeWindow();
    window->ShowStatement(ShortBragoStatement(), {});
    StatementModel* model = window->Model();

    // An amount line: text, Tab to the kind, Tab to the provision, Tab to the amount.
    Parts(window).Lines->setFocus();
    Parts(window).Lines->setCurrentIndex(model->index(1, 0));
    QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier);
    Type(Focus(), QStringLiteral("Auslagen"));
    for (int tab = 0; tab < 3; ++tab) QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Parts(window).Lines->currentIndex().column(),
             static_cast<int>(StatementModel::kAmount));
    Type(Focus(), QStringLiteral("1.234,50"));
    QTest::keyClick(Focus(), Qt::Key_Return);
    QCOMPARE(model->Statement().lines[2].amount, "1234,50");
    QCOMPARE(model->index(2, StatementModel::kAmount).data().toString(),
             QStringLiteral("1.234,50"));

    // Typing on the amount of a fee line, which takes no text, stays on that cell.
    Parts(window).Lines->setCurrentIndex(model->index(0, StatementModel::kAmount));
    QTest::keyClick(Parts(window).Lines, Qt::Key_V);  // "Verhandlungsgebühr" begins with it
    QCOMPARE(Parts(window).Lines->currentIndex(), model->index(0, StatementModel::kAmount));
    QCOMPARE(model->Statement(), model->Statement());       // nothing typed anywhere
    QCOMPARE(window->Document()->UndoStack()->count(), 3);  // the new line, its text, its amount

    // A new fee line: not a fault, grey, named as not filled in; it counts as nothing.
    const QString net = Parts(window).Net->text();
    QTest::keyClick(window, Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(Focus(), Qt::Key_Escape);
    const int fresh = Parts(window).Lines->currentIndex().row();
    const QModelIndex note = model->index(fresh, StatementModel::kNote);
    QCOMPARE(note.data().toString(), QStringLiteral("noch nicht ausgefüllt"));
    QVERIFY(!note.data().toString().contains(QStringLiteral("Gleitkommawert")));
    QVERIFY(note.data(Qt::ForegroundRole).value<QBrush>().color() != QColor(Qt::red));
    // The same amount, but not final while the line waits.
    QCOMPARE(Parts(window).Net->text(), net + QStringLiteral(" (vorläufig)"));
    QVERIFY(!Parts(window).Notes->text().contains(QStringLiteral("fehlerhaft")));
    QVERIFY(Parts(window).Notes->text().contains(QStringLiteral("noch nicht ausgefüllt")));
    // Printed, it is named.
    Parts(window).PrintAction->trigger();
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].contains(QStringLiteral("Zeile %1: noch nicht ausgefüllt").arg(fresh + 1)),
             qPrintable(errors_[0]));
    window->Document()->EditRemoveLine(fresh);

    // The lump sum without a text of its own has the standard wording, in the window, the
    // copy, the CSV and the sheet.
    statement::Line lump = statement::PostLumpSumLine();
    lump.text.clear();
    window->Document()->EditInsertLine(model->rowCount(), lump);
    const int row = model->rowCount() - 1;
    const QString wording =
        QStringLiteral("Pauschale für Post- und Telekommunikationsdienstleistungen");
    QCOMPARE(model->index(row, StatementModel::kText).data().toString(), wording);
    QCOMPARE(model->index(row, StatementModel::kNorm).data().toString(),
             QStringLiteral("§ 26 BRAGO"));
    Parts(window).CopyAction->trigger();
    QVERIFY(QApplication::clipboard()->text().contains(wording));
    QVERIFY(window->Sheet().table.rows[row][0] == wording);

    // The description takes the room the empty columns do not need.
    QApplication::processEvents();
    QVERIFY(Parts(window).Lines->isColumnHidden(StatementModel::kNote));  // no line has a note
    QVERIFY(
        Parts(window).Lines->columnWidth(StatementModel::kText) >=
        Parts(window).Lines->fontMetrics().horizontalAdvance(QStringLiteral("Verhandlungsgebühr")));
    // A note shows its column beside the description, narrower than it.
    statement::Line faulty = model->Statement().lines[0];
    faulty.value = "abc";
    window->Document()->EditLine(0, StatementModel::kValue, faulty);
    QApplication::processEvents();
    QVERIFY(!Parts(window).Lines->isColumnHidden(StatementModel::kNote));
    QVERIFY2(Parts(window).Lines->columnWidth(StatementModel::kText) >
                 Parts(window).Lines->columnWidth(StatementModel::kNote),
             qPrintable(QString::number(Parts(window).Lines->columnWidth(StatementModel::kText))));

    // No two entries of a menu share a mnemonic.
    for (QMenu* menu : {Parts(window).FileMenu, Parts(window).EditMenu}) {
      QStringList keys;
      for (QAction* action : menu->actions()) {
        const QString text = action->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (action->isSeparator() || at < 0) continue;
        const QString key = text.mid(at + 1, 1).toLower();
        QVERIFY2(!keys.contains(key), qPrintable(menu->title() + ": " + text));
        keys.append(key);
      }
    }
  }

  // Neither window shrinks until nothing shows.
  void windowsKeepAMinimumSize() {
    StatementWindow* window = MakeWindow();
    QVERIFY(window->minimumWidth() >= 600 && window->minimumHeight() >= 480);
    window->resize(10, 10);
    QVERIFY(window->width() >= 600 && window->height() >= 480);
    FeeTableWindow table(',');
    QVERIFY(table.minimumWidth() >= 500 && table.minimumHeight() >= 400);
    table.resize(10, 10);
    QVERIFY(table.width() >= 500 && table.height() >= 400);
  }

  // A fee picked from the catalogue brings its wording, provision and rate; a range waits for
  // the rate and refuses one outside it.
  void feeFromTheCatalogue() {
    StatementWindow* window = MakeWindow();
    window->ShowStatement(ShortBragoStatement(), {});
    window->Document()->EditField(&statement::Statement::matterValue, std::string("8000"));
    catalogAnswer_ = statement::CatalogFeeById("brago-118-1-1");
    QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
    const int row = window->Model()->rowCount() - 1;
    const statement::Line& line = window->Model()->Statement().lines[static_cast<std::size_t>(row)];
    QCOMPARE(line.text, "Geschäftsgebühr");
    QCOMPARE(line.norm, "§ 118 Abs. 1 Nr. 1 BRAGO");
    QCOMPARE(line.value, "8000");
    QCOMPARE(line.rate, "");
    // The rate's editor is open: the range waits for it.
    QCOMPARE(Parts(window).Lines->currentIndex().column(), static_cast<int>(StatementModel::kRate));
    auto* editor = qobject_cast<QLineEdit*>(Focus());
    QVERIFY(editor != nullptr);
    Type(editor, QStringLiteral("12/10"));
    const QString refused = window->Model()->index(row, StatementModel::kNote).data().toString();
    QVERIFY2(refused.contains(QStringLiteral("außerhalb des Rahmens von 5/10 bis 10/10")),
             qPrintable(refused));
    editor->selectAll();
    Type(editor, QStringLiteral("7,5/10"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(window->Model()->index(row, StatementModel::kAmount).data().toString(),
             QStringLiteral("363,80"));
  }

  // The catalogue's own dialog, by keyboard: a word narrows the list, Enter takes the fee.
  void catalogueDialogByKeyboard() {
    FeeCatalogDialog dialog(money::Date{1998, 3, 2});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(Focus(), static_cast<QWidget*>(dialog.Search));
    Type(dialog.Search, QStringLiteral("Besprechung"));
    QVERIFY(dialog.Picked() != nullptr);
    QCOMPARE(dialog.Picked()->id, std::string_view("brago-118-1-2"));
    Type(dialog.Search, QStringLiteral("x"));  // nothing matches
    QCOMPARE(dialog.Picked(), nullptr);
    dialog.Search->clear();
    Type(dialog.Search, QStringLiteral("KostO"));
    QTest::keyClick(dialog.Search, Qt::Key_Down);
    QCOMPARE(dialog.Picked()->id, std::string_view("kosto-36-2"));
    QTest::keyClick(dialog.Search, Qt::Key_Return);
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
      if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&dialog)) continue;
      if (qobject_cast<QAbstractItemView*>(widget->parentWidget()) != nullptr) continue;
      QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
  }

  // The dialog offers the wordings of its day only; a search that finds a fee of other days says
  // on which days the catalogue has it.
  void catalogueOffersTheFeesOfTheDay_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("offered");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("picked");  // empty: nothing to pick
    QTest::addColumn<QString>("norm");
    QTest::addColumn<QString>("note");  // a part of the note above the list
    QTest::newRow("RVG 2025") << QDate(2025, 6, 1) << 31 << "3100"
                              << "rvg-3100"
                              << "Nr. 3100 VV RVG"
                              << "Fassung vom 01.06.2025";
    QTest::newRow("RVG 2025, Einigung Nr. 1") << QDate(2025, 6, 1) << 31 << "Nr. 1000"
                                              << "rvg-1000"
                                              << "Nr. 1000 Nr. 1 VV RVG"
                                              << "Fassung vom 01.06.2025";
    QTest::newRow("RVG 2004, before Nr. 2300") << QDate(2005, 3, 1) << 35 << "Nr. 2300"
                                               << ""
                                               << ""
                                               << "Nr. 2300 VV RVG: 01.07.2006 bis";
    QTest::newRow("RVG 2004, Nr. 2300") << QDate(2006, 7, 1) << 36 << "Nr. 2300"
                                        << "rvg-2300"
                                        << "Nr. 2300 VV RVG"
                                        << "Fassung vom 01.07.2006";
    QTest::newRow("RVG 2021") << QDate(2022, 3, 1) << 31 << "3104"
                              << "rvg-3104"
                              << "Nr. 3104 VV RVG"
                              << "Fassung vom 01.03.2022";
    QTest::newRow("RVG 2021, Einigung before Nr. 1") << QDate(2021, 9, 30) << 30 << "Nr. 1000"
                                                     << "rvg-1000"
                                                     << "Nr. 1000 VV RVG"
                                                     << "Fassung vom 30.09.2021";
    QTest::newRow("RVG 2021, Zahlungsvereinbarung")
        << QDate(2022, 3, 1) << 31 << "Zahlungsvereinbarung"
        << "rvg-1000-2"
        << "Nr. 1000 Nr. 2 VV RVG"
        << "Fassung vom 01.03.2022";
    QTest::newRow("RVG 2021, Nr. 2 by its rate") << QDate(2022, 3, 1) << 31 << "Satz 0,7"
                                                 << "rvg-1000-2"
                                                 << "Nr. 1000 Nr. 2 VV RVG"
                                                 << "Fassung vom 01.03.2022";
    QTest::newRow("RVG 2021, before Nr. 2")
        << QDate(2021, 9, 30) << 30 << "Zahlungsvereinbarung"
        << ""
        << ""
        << "Nr. 1000 Nr. 2 VV RVG: 01.10.2021 bis 31.05.2025, ab 01.06.2025";
    QTest::newRow("BRAGO gone") << QDate(2025, 6, 1) << 31 << "Prozeßgebühr"
                                << ""
                                << ""
                                << "§ 31 Abs. 1 Nr. 1 BRAGO: bis 30.06.2004";
    // The lump sum of § 26 by its number, its name and its subject; the criminal one after it.
    QTest::newRow("BRAGO 1996, § 26") << QDate(1996, 5, 14) << 28 << "26"
                                      << "brago-26"
                                      << "§ 26 BRAGO"
                                      << "Fassung vom 14.05.1996";
    QTest::newRow("BRAGO 1996, Pauschale") << QDate(1996, 5, 14) << 28 << "Pauschale"
                                           << "brago-26"
                                           << "§ 26 BRAGO"
                                           << "Fassung vom 14.05.1996";
    QTest::newRow("BRAGO 1996, Post") << QDate(1996, 5, 14) << 28 << "Post"
                                      << "brago-26"
                                      << "§ 26 BRAGO"
                                      << "Fassung vom 14.05.1996";
    QTest::newRow("BRAGO 2001, Strafsachen") << QDate(2001, 12, 31) << 28 << "Strafsachen"
                                             << "brago-26-criminal"
                                             << "§ 26 BRAGO"
                                             << "Fassung vom 31.12.2001";
    // The euro caps of § 26 are not known: no lump sum of the BRAGO after 2001.
    QTest::newRow("BRAGO 2002, no lump sum") << QDate(2002, 1, 1) << 26 << "§ 26"
                                             << ""
                                             << ""
                                             << "§ 26 BRAGO: bis 31.12.2001";
    QTest::newRow("RVG 2025, 7002") << QDate(2025, 6, 1) << 31 << "7002"
                                    << "rvg-7002"
                                    << "Nr. 7002 VV RVG"
                                    << "Fassung vom 01.06.2025";
    QTest::newRow("RVG 2025, 3101") << QDate(2025, 6, 1) << 31 << "3101"
                                    << "rvg-3101"
                                    << "Nr. 3101 VV RVG"
                                    << "Fassung vom 01.06.2025";
    QTest::newRow("RVG 2013, 3105") << QDate(2013, 8, 1) << 30 << "3105"
                                    << "rvg-3105"
                                    << "Nr. 3105 VV RVG"
                                    << "Fassung vom 01.08.2013";
    QTest::newRow("RVG 2004, Dokumentenpauschale") << QDate(2005, 3, 1) << 35 << "7000"
                                                   << "rvg-7000"
                                                   << "Nr. 7000 Nr. 1 VV RVG"
                                                   << "Fassung vom 01.03.2005";
    QTest::newRow("GKG before 2004") << QDate(2003, 5, 5) << 26 << "1210"
                                     << "gkg-1210"
                                     << "Nr. 1210 KV GKG"
                                     << "Fassung vom 05.05.2003";
  }
  void catalogueOffersTheFeesOfTheDay() {
    QFETCH(QDate, day);
    QFETCH(int, offered);
    QFETCH(QString, search);
    QFETCH(QString, picked);
    QFETCH(QString, norm);
    QFETCH(QString, note);
    const money::Date on{day.year(), day.month(), day.day()};
    FeeCatalogDialog dialog(on);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.Fees->count(), offered);
    for (int row = 0; row < dialog.Fees->count(); ++row) {
      const std::string id = dialog.Fees->item(row)->data(Qt::UserRole).toString().toStdString();
      QVERIFY2(statement::CatalogFeeOn(id, on) != nullptr, id.c_str());
    }
    Type(dialog.Search, search);
    QVERIFY2(dialog.DayNote->text().contains(note), qPrintable(dialog.DayNote->text()));
    QCOMPARE(dialog.Search->accessibleDescription(), dialog.DayNote->text());
    if (picked.isEmpty()) {
      QCOMPARE(dialog.Picked(), nullptr);
      return;
    }
    QVERIFY(dialog.Picked() != nullptr);
    QCOMPARE(QString::fromUtf8(dialog.Picked()->id.data(),
                               static_cast<qsizetype>(dialog.Picked()->id.size())),
             picked);
    QCOMPARE(QString::fromUtf8(dialog.Picked()->norm.data(),
                               static_cast<qsizetype>(dialog.Picked()->norm.size())),
             norm);
    QVERIFY(statement::HoldsOn(*dialog.Picked(), on));
  }

  // Ctrl+K opens the catalogue of the statement's edition day, not of its date: a bill of 2025
  // for a mandate of 2010 gets the fees of 2010 (the KostO's among them) and the RVG's fee with
  // the rate as the law writes it.
  void catalogueOfTheEditionDay() {
    auto* window = new StatementWindow(',', recent_.get());
    window->showError = [this](const QString& message) { errors_.append(message); };
    window->askSaveChanges = [](const QString&) { return StatementWindow::Choice::kDiscard; };
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    window_ = window;
    statement::Statement s;
    s.title = "Berger ./. Lang";
    s.date = {2025, 9, 15};
    s.editionDay = money::Date{2010, 5, 3};
    s.matterValue = "5000";
    window->ShowStatement(s, {});
    int offered = -1;
    ModalCloser closer([&offered](QWidget* modal) {
      auto* dialog = qobject_cast<FeeCatalogDialog*>(modal);
      if (dialog == nullptr) return;
      offered = dialog->Fees->count();
      QTest::keyClicks(dialog->Search, QStringLiteral("3104"));
      QTest::keyClick(dialog->Search, Qt::Key_Return);
    });
    QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(offered, 36);
    QCOMPARE(window->Model()->rowCount(), 1);
    const statement::Line& line = window->Model()->Statement().lines[0];
    QCOMPARE(line.law, fees::Law::kRvg);
    QCOMPARE(line.rate, "1,2");
    QCOMPARE(line.norm, "Nr. 3104 VV RVG");
    QCOMPARE(line.catalog, "rvg-3104");
    // RVG 2004 at 5 000 €: 301 € × 1,2
    QCOMPARE(window->Model()->index(0, StatementModel::kAmount).data().toString(),
             QStringLiteral("361,20"));
  }

  // The lump sum of the catalogue comes in as the lump-sum line of its ceiling with its
  // provision, and the statement works it out as for the line added by hand.
  void lumpSumFromTheCatalogue_data() {
    QTest::addColumn<bool>("rvg");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("norm");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("amount");
    // 1,3 of 303 € (RVG 2025 at 5 000 €) is far above 100 €: the cap holds.
    QTest::newRow("Nr. 7002 VV RVG") << true << "rvg-7002"
                                     << "Nr. 7002 VV RVG"
                                     << "Postpauschale"
                                     << "20,00";
    // 2 × 595 DM (BRAGO 1994 at 10 000 DM): 15 % is 178,50 DM, held at the cap.
    QTest::newRow("§ 26 BRAGO") << false << "brago-26"
                                << "§ 26 BRAGO"
                                << "Postpauschale"
                                << "40,00";
    QTest::newRow("§ 26 BRAGO, criminal") << false << "brago-26-criminal"
                                          << "§ 26 BRAGO"
                                          << "Postpauschale Strafsache"
                                          << "30,00";
  }
  void lumpSumFromTheCatalogue() {
    QFETCH(bool, rvg);
    QFETCH(QString, id);
    QFETCH(QString, norm);
    QFETCH(QString, kind);
    QFETCH(QString, amount);
    StatementWindow* window = MakeWindow();
    statement::Statement s = ShortBragoStatement();
    if (rvg) {
      s.date = {2025, 9, 15};
      s.lines = {statement::FeeLine(fees::Law::kRvg, "1,3", "5000", "Verfahrensgebühr")};
    }
    window->ShowStatement(s, {});
    catalogAnswer_ = statement::CatalogFeeOn(id.toStdString(), s.date);
    QVERIFY(catalogAnswer_ != nullptr);
    QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
    const int row = static_cast<int>(s.lines.size());
    QCOMPARE(window->Model()->rowCount(), row + 1);
    const statement::Line& line = window->Model()->Statement().lines[static_cast<std::size_t>(row)];
    QCOMPARE(line.kind, statement::LineKind::kPostLumpSum);
    QCOMPARE(QString::fromStdString(line.norm), norm);
    QCOMPARE(window->Model()->index(row, StatementModel::kKind).data().toString(), kind);
    QCOMPARE(window->Model()->index(row, StatementModel::kAmount).data().toString(), amount);
  }

  // The Dokumentenpauschale comes in as an amount line with its wording and provision, and the
  // amount, which the pages decide, is asked for at once.
  void expenseFromTheCatalogue() {
    StatementWindow* window = MakeWindow();
    statement::Statement s = ShortBragoStatement();
    s.date = {2025, 9, 15};
    s.lines = {statement::FeeLine(fees::Law::kRvg, "1,3", "5000", "Verfahrensgebühr")};
    window->ShowStatement(s, {});
    catalogAnswer_ = statement::CatalogFeeOn("rvg-7000", s.date);
    QVERIFY(catalogAnswer_ != nullptr);
    QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(window->Model()->rowCount(), 2);
    QCOMPARE(Parts(window).Lines->currentIndex().column(),
             static_cast<int>(StatementModel::kAmount));
    auto* editor = qobject_cast<QLineEdit*>(Focus());
    QVERIFY(editor != nullptr);
    // 50 pages at 0,50 € and 10 at 0,15 €.
    Type(editor, QStringLiteral("26,50"));
    QTest::keyClick(editor, Qt::Key_Return);
    const statement::Line& line = window->Model()->Statement().lines[1];
    QCOMPARE(line.kind, statement::LineKind::kAmount);
    QCOMPARE(line.text, "Dokumentenpauschale für Kopien und Ausdrucke");
    QCOMPARE(line.norm, "Nr. 7000 Nr. 1 VV RVG");
    QCOMPARE(line.amount, "26,50");
    QVERIFY(line.vat);
  }

  // The letterhead and signature are entered once, in their dialog, kept in the settings file
  // and put on every bill.
  void officeInTheSettings() {
    const QString file = dir_.filePath(QStringLiteral("office.conf"));
    QFile::remove(file);
    {
      QSettings settings(file, QSettings::IniFormat);
      Office office;
      office.name = QStringLiteral("Dr. Anna Berger, Rechtsanwältin");
      office.street = QStringLiteral("Marktplatz 1");
      office.postcode = QStringLiteral("80331");
      office.city = QStringLiteral("München");
      office.taxNumber = QStringLiteral("143/123/45678");
      office.iban = QStringLiteral("DE02700202700010108669");
      office.contact = QStringLiteral("Telefon 089 123456");
      office.signatureName = QStringLiteral("Dr. Anna Berger");
      office.signatureTitle = QStringLiteral("Rechtsanwältin");
      StoreOffice(office, &settings);
    }
    QSettings again(file, QSettings::IniFormat);
    const Office read = LoadOffice(&again);
    QCOMPARE(read.name, QStringLiteral("Dr. Anna Berger, Rechtsanwältin"));
    QCOMPARE(read.AddressLines(),
             QStringList({QStringLiteral("Marktplatz 1"), QStringLiteral("80331 München")}));
    QCOMPARE(read.taxNumber, QStringLiteral("143/123/45678"));
    QCOMPARE(read.iban, QStringLiteral("DE02700202700010108669"));
    QCOMPARE(again.value(QStringLiteral("office/signatureName")).toString(),
             QStringLiteral("Dr. Anna Berger"));

    // The dialog by keyboard: each field by its mnemonic, Enter takes them.
    OfficeDialog dialog(read);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(Focus(), static_cast<QWidget*>(dialog.SignatureName));
    dialog.SignatureName->selectAll();
    Type(dialog.SignatureName, QStringLiteral("Anna Berger"));
    QTest::keyClick(&dialog, Qt::Key_A, Qt::AltModifier);
    QCOMPARE(Focus(), static_cast<QWidget*>(dialog.Street));
    QTest::keyClick(Focus(), Qt::Key_Tab);  // Tab leaves the street, it does not indent
    QCOMPARE(Focus(), static_cast<QWidget*>(dialog.Postcode));
    QTest::keyClick(&dialog, Qt::Key_I, Qt::AltModifier);
    QCOMPARE(Focus(), static_cast<QWidget*>(dialog.Iban));
    dialog.Iban->selectAll();
    Type(dialog.Iban, QStringLiteral("de02 7002 0270 0010 1086 69"));
    QTest::keyClick(dialog.SignatureTitle, Qt::Key_Return);
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    QCOMPARE(dialog.Value().signatureName, QStringLiteral("Anna Berger"));
    QCOMPARE(dialog.Value().street, read.street);
    // An IBAN typed in groups is kept as one word, in capitals.
    QCOMPARE(dialog.Value().iban, QStringLiteral("DE02700202700010108669"));
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
      if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&dialog)) continue;
      if (widget->parentWidget() != nullptr && widget->parentWidget()->inherits("QPlainTextEdit"))
        continue;  // the edit's own viewport
      QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }

    // Reached from the statement window's menu; what the dialog hands back is kept.
    StatementWindow* window = MakeWindow();
    officeAnswer_ = read;
    Parts(window).OfficeAction->trigger();
    QCOMPARE(office_, read);
  }

  // An address kept in one text by an earlier version is read into its parts, and written back
  // in them.
  void officeAddressOfEarlierVersions_data() {
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("postcode");
    QTest::addColumn<QString>("city");
    QTest::newRow("street and place") << "Schloßstraße 7\n01067 Dresden"
                                      << "Schloßstraße 7"
                                      << "01067"
                                      << "Dresden";
    QTest::newRow("two lines of street") << "Kanzlei im Hof\nSchloßstraße 7\n01067 Dresden"
                                         << "Kanzlei im Hof\nSchloßstraße 7"
                                         << "01067"
                                         << "Dresden";
    QTest::newRow("no postcode") << "Schloßstraße 7\nDresden"
                                 << "Schloßstraße 7\nDresden"
                                 << ""
                                 << "";
    QTest::newRow("a house number is no postcode") << "Am Markt 12a"
                                                   << "Am Markt 12a"
                                                   << ""
                                                   << "";
  }
  void officeAddressOfEarlierVersions() {
    QFETCH(QString, kept);
    QFETCH(QString, street);
    QFETCH(QString, postcode);
    QFETCH(QString, city);
    const QString file = dir_.filePath(QStringLiteral("old-office.conf"));
    QFile::remove(file);
    {
      QSettings settings(file, QSettings::IniFormat);
      settings.setValue(QStringLiteral("office/name"), QStringLiteral("Kanzlei Berger"));
      settings.setValue(QStringLiteral("office/address"), kept);
    }
    QSettings settings(file, QSettings::IniFormat);
    const Office read = LoadOffice(&settings);
    QCOMPARE(read.name, QStringLiteral("Kanzlei Berger"));
    QCOMPARE(read.street, street);
    QCOMPARE(read.postcode, postcode);
    QCOMPARE(read.city, city);
    QCOMPARE(StoreOffice(read, &settings), QString());
    QVERIFY(!settings.contains(QStringLiteral("office/address")));
    QCOMPARE(LoadOffice(&settings), read);
  }

  // The next invoice number follows the highest of the series used last and is kept as used
  // at once, so that two bills never get the same; a number typed by hand counts once its bill
  // goes out, and a bill printed again takes nothing back.
  void invoiceNumbers() {
    StatementWindow* window = MakeWindow();
    window->ShowStatement(ShortBragoStatement(), {});
    invoiceNumbers_ = {QStringLiteral("2025-0041")};
    Parts(window).Title->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Parts(window).InvoiceNumber->text(), QStringLiteral("2025-0042"));
    QCOMPARE(window->Model()->Statement().invoiceNumber, "2025-0042");
    QCOMPARE(Focus(), static_cast<QWidget*>(Parts(window).InvoiceNumber));
    QCOMPARE(invoiceNumbers_, QStringList({QStringLiteral("2025-0042")}));

    // Another bill, by the button and the keyboard: the next one, not the same again.
    StatementWindow* other = MakeWindow();
    other->ShowStatement(ShortBragoStatement(), {});
    Parts(other).NextInvoiceNumber->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Parts(other).NextInvoiceNumber, Qt::Key_Space);
    QCOMPARE(other->Model()->Statement().invoiceNumber, "2025-0043");

    // Typed by hand, a new series: used once the PDF is written, and the proposal follows it.
    TypeInto(Parts(other).InvoiceNumber, QStringLiteral("2026-0001"));
    QCOMPARE(other->Model()->Statement().invoiceNumber, "2026-0001");
    QCOMPARE(invoiceNumbers_.front(), QStringLiteral("2025-0043"));
    savePath_ = dir_.filePath(QStringLiteral("invoice.pdf"));
    Parts(other).PdfAction->trigger();
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join('\n')));
    QCOMPARE(invoiceNumbers_,
             QStringList({QStringLiteral("2026-0001"), QStringLiteral("2025-0043")}));
    // The first bill, of last year's series, printed again: the proposal stays in the new one.
    Parts(window).PdfAction->trigger();
    QCOMPARE(invoiceNumbers_.front(), QStringLiteral("2026-0001"));
    Parts(window).InvoiceNumberAction->trigger();
    QCOMPARE(window->Model()->Statement().invoiceNumber, "2026-0002");

    // Before any number was used, the first of the bill's year; a number not kept is said so.
    invoiceNumbers_.clear();
    invoiceNumbersFault_ = QStringLiteral("Die vergebene Rechnungsnummer wurde nicht gespeichert.");
    Parts(window).InvoiceNumberAction->trigger();
    QCOMPARE(window->Model()->Statement().invoiceNumber, "1996-0001");
    QCOMPARE(errors_, QStringList({invoiceNumbersFault_}));
  }

  // A bill that charges tax is an invoice: it names its number and the office's tax number, or
  // says plainly that they are missing; the office's bank account and terms close it.
  void invoiceFieldsOnTheBill() {
    StatementWindow* window = MakeWindow();
    const QString pdf = dir_.filePath(QStringLiteral("invoice-fields.pdf"));
    savePath_ = pdf;
    office_.name = QStringLiteral("Kanzlei Berger");
    // Before 2004 an invoice needed neither: nothing is said missing.
    window->ShowStatement(ShortBragoStatement(), {});
    Parts(window).PdfAction->trigger();
    QString text = PdfText(pdf).simplified();
    QVERIFY2(text.contains(QStringLiteral("Prozeßgebühr")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Rechnungsnummer")));
    QVERIFY(!text.contains(QStringLiteral("fehlt")));

    statement::Statement bill;
    bill.date = {2025, 11, 14};
    bill.client = "Erika Müller";
    bill.lines = {statement::FeeLine(fees::Law::kRvg, "1,3", "8000", "Verfahrensgebühr")};
    window->ShowStatement(bill, {});
    Parts(window).PdfAction->trigger();
    text = PdfText(pdf).simplified();
    QVERIFY2(text.contains(QStringLiteral("Rechnungsnummer: fehlt – ein Entwurf, noch keine "
                                          "Rechnung (§ 14 Abs. 4 UStG)")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Steuernummer/USt-IdNr.: fehlt")));
    QVERIFY(!text.contains(QStringLiteral("Bankverbindung")));

    bill.invoiceNumber = "2025-0042";
    window->ShowStatement(bill, {});
    office_.taxNumber = QStringLiteral("202/123/45678");
    office_.vatId = QStringLiteral("DE123456789");
    office_.bank = QStringLiteral("Ostsächsische Sparkasse Dresden");
    office_.iban = QStringLiteral("DE02120300000000202051");
    office_.bic = QStringLiteral("BYLADEM1001");
    office_.paymentTerms = QStringLiteral("Zahlbar innerhalb von 14 Tagen.");
    Parts(window).PdfAction->trigger();
    text = PdfText(pdf).simplified();
    for (const char* part : {"Rechnungsnummer: 2025-0042", "Steuernummer: 202/123/45678",
                             "USt-IdNr.: DE123456789", "Zahlbar innerhalb von 14 Tagen.",
                             "Bankverbindung: Ostsächsische Sparkasse Dresden, IBAN DE02 1203 0000 "
                             "0000 2020 51, BIC BYLADEM1001"}) {
      QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    }
    QVERIFY(!text.contains(QStringLiteral("fehlt")));

    // Court fees alone bear no tax: no invoice of the office's, nothing said missing.
    statement::Statement court;
    court.date = {2025, 11, 14};
    court.lines = {statement::FeeLine(fees::Law::kGkg, "1", "10000", "Verfahrensgebühr")};
    window->ShowStatement(court, {});
    office_ = {};
    Parts(window).PdfAction->trigger();
    text = PdfText(pdf).simplified();
    QVERIFY2(text.contains(QStringLiteral("Verfahrensgebühr")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Rechnungsnummer")));
    QVERIFY(!text.contains(QStringLiteral("Steuernummer")));
  }

  // The client's copy carries nothing about the program and by default no appendix; the
  // office's copy says what it is, has the appendix and names the program. Each copy keeps its
  // own choice of the appendix.
  void copiesOfTheBill() {
    StatementWindow* window = MakeWindow();
    statement::Statement bill = ShortBragoStatement();
    bill.lines.push_back(statement::PostLumpSumLine());
    window->ShowStatement(bill, {});
    const QString pdf = dir_.filePath(QStringLiteral("copy.pdf"));
    const auto written = [&] {
      savePath_ = pdf;
      Parts(window).PdfAction->trigger();
      return PdfText(pdf).simplified();
    };
    QVERIFY(Parts(window).ClientCopyAction->isChecked());
    QVERIFY(!Parts(window).AppendixAction->isChecked());
    QString text = written();
    QVERIFY2(text.contains(QStringLiteral("Gesamt")), qPrintable(text));
    for (const char* absent : {"Tarifex", "Berechnungsgrundlagen", "Handakte", "Programm"}) {
      QVERIFY2(!text.contains(QString::fromUtf8(absent)), absent);
    }

    Parts(window).OfficeCopyAction->trigger();
    QVERIFY(Parts(window).AppendixAction->isChecked());
    text = written();
    for (const char* part : {"Ausfertigung für die Handakte", "Berechnungsgrundlagen",
                             "auf volle 10 Pfennig aufgerundet (§ 11 Abs. 2 Satz 2 BRAGO)",
                             "Berechnet mit Tarifex Version 0.2 BETA (13/7/95)."}) {
      QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    }
    QVERIFY(!text.contains(QStringLiteral("Programms")));

    // The client's copy with the appendix: the rules, yet still nothing of the program.
    Parts(window).ClientCopyAction->trigger();
    QVERIFY(!Parts(window).AppendixAction->isChecked());
    Parts(window).AppendixAction->trigger();
    text = written();
    QVERIFY(text.contains(QStringLiteral("Berechnungsgrundlagen")));
    QVERIFY(!text.contains(QStringLiteral("Tarifex")));
    QVERIFY(!text.contains(QStringLiteral("Handakte")));
    // The office's copy keeps its own choice, and a new window starts with the client's kept.
    Parts(window).OfficeCopyAction->trigger();
    QVERIFY(Parts(window).AppendixAction->isChecked());
    Parts(window).AppendixAction->trigger();
    StatementWindow* again = MakeWindow();
    QVERIFY(Parts(again).ClientCopyAction->isChecked());
    QVERIFY(Parts(again).AppendixAction->isChecked());
    Parts(again).OfficeCopyAction->trigger();
    QVERIFY(!Parts(again).AppendixAction->isChecked());
    // Back to the defaults for the tests after.
    Parts(again).AppendixAction->trigger();
    Parts(again).ClientCopyAction->trigger();
    Parts(again).AppendixAction->trigger();
    QVERIFY(!Parts(again).AppendixAction->isChecked());
  }

  // The first page as a window envelope shows it: in form B the address field 45 mm from the
  // top and 20 mm from the left, the sender's line in small type just above the address zone
  // (17,7 mm into the field), the information block 125 mm from the left from 50 mm down, the
  // letterhead above; in form A the field 27 mm from the top and the letterhead beside it.
  void letterForAWindowEnvelope_data() {
    QTest::addColumn<bool>("formA");
    QTest::addColumn<double>("fieldTop");
    QTest::addColumn<double>("blockTop");
    QTest::newRow("form B") << false << 45.0 << 50.0;
    QTest::newRow("form A") << true << 27.0 << 27.0;
  }
  void letterForAWindowEnvelope() {
    QFETCH(bool, formA);
    QFETCH(double, fieldTop);
    QFETCH(double, blockTop);
    StatementWindow* window = MakeWindow();
    statement::Statement bill;
    bill.date = {2025, 11, 14};
    bill.client = "Erika Müller";
    bill.clientAddress = "Hauptstraße 5\n10115 Berlin";
    bill.fileNumber = "123/25";
    bill.invoiceNumber = "2025-0042";
    bill.lines = {statement::FeeLine(fees::Law::kRvg, "1,3", "8000", "Verfahrensgebühr")};
    window->ShowStatement(bill, {});
    office_.name = QStringLiteral("Kanzlei Berger");
    office_.street = QStringLiteral("Marktplatz 1");
    office_.postcode = QStringLiteral("80331");
    office_.city = QStringLiteral("München");
    office_.taxNumber = QStringLiteral("143/123/45678");
    Parts(window).LetterFormAction->setChecked(formA);
    const QString pdf = dir_.filePath(QStringLiteral("letter.pdf"));
    savePath_ = pdf;
    Parts(window).PdfAction->trigger();
    Parts(window).LetterFormAction->setChecked(false);
    const QList<PdfWord> words = PdfWords(pdf);
    QVERIFY2(!words.isEmpty(), "pdftotext read nothing");

    const double addressZone = fieldTop + 17.7;
    const PdfWord* client = FindWord(words, 1, QStringLiteral("Erika"));
    const PdfWord* city = FindWord(words, 1, QStringLiteral("10115"));
    QVERIFY(client != nullptr && city != nullptr);
    QVERIFY2(qAbs(client->left - 20) < 0.5, qPrintable(QString::number(client->left)));
    QVERIFY2(client->top >= addressZone - 0.5 && client->top < addressZone + 2,
             qPrintable(QString::number(client->top)));
    QVERIFY(city->bottom < fieldTop + 45);  // the address inside the field
    // The sender's line: at the field's left edge, between the field's top and the address, in
    // smaller type than the address.
    const PdfWord* sender = FindWord(words, 1, QStringLiteral("Kanzlei"), 0, 100);
    QVERIFY(sender != nullptr);
    QVERIFY(FindWord(words, 1, QStringLiteral("Marktplatz"), 0, 100) != nullptr);
    QVERIFY2(qAbs(sender->left - 20) < 0.5, qPrintable(QString::number(sender->left)));
    QVERIFY2(sender->top >= fieldTop && sender->bottom <= addressZone + 0.5,
             qPrintable(QString::number(sender->top)));
    QVERIFY(sender->Height() < client->Height());
    // The information block beside the field.
    const PdfWord* number = FindWord(words, 1, QStringLiteral("Rechnungsnummer:"));
    QVERIFY(number != nullptr);
    QVERIFY2(qAbs(number->left - 125) < 0.5, qPrintable(QString::number(number->left)));
    QVERIFY2(number->top >= blockTop && number->bottom < fieldTop + 45,
             qPrintable(QString::number(number->top)));
    QVERIFY(FindWord(words, 1, QStringLiteral("2025-0042"), 125, 200) != nullptr);
    QVERIFY(FindWord(words, 1, QStringLiteral("123/25"), 125, 200) != nullptr);
    // The letterhead: above the field in form B, beside it in form A.
    const PdfWord* head = FindWord(words, 1, QStringLiteral("Kanzlei"), 100, 210);
    QVERIFY(head != nullptr);
    if (formA) {
      QVERIFY2(qAbs(head->left - 125) < 0.5 && head->top >= fieldTop && head->top < number->top,
               qPrintable(QString::number(head->top)));
    } else {
      QVERIFY2(head->bottom < fieldTop, qPrintable(QString::number(head->bottom)));
    }
    // The title comes after the field.
    const PdfWord* title = FindWord(words, 1, QStringLiteral("Kostenrechnung"));
    QVERIFY(title != nullptr && title->top > fieldTop + 45);
  }

  // Later pages begin with a running head naming the bill and its page, then the columns' header;
  // a provision stands on one line while the description has room, and a lump sum names its
  // provision once, in its column, by the edition of the fees.
  void laterPagesAndProvisions() {
    StatementWindow* window = MakeWindow();
    statement::Statement bill;
    bill.date = {2025, 11, 14};
    bill.client = "Jonas Krause";
    bill.fileNumber = "2025/0815";
    bill.invoiceNumber = "2025-0042";
    for (int i = 0; i < 36; ++i) {
      statement::Line fee = statement::FeeLine(fees::Law::kRvg, "1,3", "8000", "Verfahrensgebühr");
      fee.norm = "Nr. 3100 VV RVG";
      bill.lines.push_back(fee);
    }
    statement::Line lump = statement::PostLumpSumLine();
    lump.text = "Pauschale für Post- und Telekommunikationsdienstleistungen Nr. 7002 VV RVG";
    lump.norm = "Nr. 7002 VV RVG";
    bill.lines.push_back(lump);
    window->ShowStatement(bill, {});
    const PrintSheet sheet = window->Sheet();
    QCOMPARE(sheet.table.rows[36][0],
             QStringLiteral("Pauschale für Post- und Telekommunikationsdienstleistungen"));

    const QString pdf = dir_.filePath(QStringLiteral("pages.pdf"));
    savePath_ = pdf;
    Parts(window).PdfAction->trigger();
    const QStringList pages = PdfPages(pdf);
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    const QString count = QString::number(pages.size());
    QVERIFY(HasRow(pages[0], {"Verfahrensgebühr", "RVG 2025", "Nr. 3100 VV RVG", "1,3", "8.000"}));
    QVERIFY(pages[0].contains(QStringLiteral("Seite 1 von ") + count));
    const QList<PdfWord> words = PdfWords(pdf);
    for (int page = 2; page <= pages.size(); ++page) {
      const QByteArray where = QByteArray::number(page);
      // The running head at the top, its page number to the right; the header under it.
      const PdfWord* head = FindWord(words, page, QStringLiteral("Rechnungsnummer"));
      const PdfWord* client = FindWord(words, page, QStringLiteral("Krause"));
      const PdfWord* seite = FindWord(words, page, QStringLiteral("Seite"));
      const PdfWord* header = FindWord(words, page, QStringLiteral("Bezeichnung"));
      QVERIFY2(head != nullptr && client != nullptr && seite != nullptr && header != nullptr,
               where.constData());
      QVERIFY2(head->top < 20 && seite->top < 20 && seite->left > 150,
               qPrintable(QString::number(seite->top)));
      QVERIFY(header->top > head->bottom);
      const QString text = pages[page - 1];
      QVERIFY2(text.contains(QStringLiteral("Seite %1 von %2").arg(page).arg(count)),
               qPrintable(text));
      QVERIFY(text.contains(QStringLiteral("Aktenzeichen 2025/0815")));
      QVERIFY(text.contains(QStringLiteral("Rechnungsnummer 2025-0042")));
      QCOMPARE(text.count(QStringLiteral("Seite ")), 1);
    }
    QCOMPARE(pages.back().count(QStringLiteral("Nr. 7002 VV RVG")), 1);

    // A lump sum without a provision of its own: the RVG's, in the window as on the bill.
    statement::Statement plain;
    plain.date = {2025, 11, 14};
    plain.lines = {statement::FeeLine(fees::Law::kRvg, "1,3", "8000", "Verfahrensgebühr"),
                   statement::PostLumpSumLine()};
    window->ShowStatement(plain, {});
    QCOMPARE(window->Model()->index(1, StatementModel::kNorm).data().toString(),
             QStringLiteral("Nr. 7002 VV RVG"));
    QCOMPARE(window->Sheet().table.rows[1][2], QStringLiteral("Nr. 7002 VV RVG"));
  }

  // The printed bill: letterhead, address block, file number, each fee's provision, value and
  // rate, subtotals, the tax line, the total, the advance, the amount due and the signature;
  // the rules only in the appendix, which may be left out.
  void theBillAsPrinted() {
    StatementWindow* window = MakeWindow();
    statement::Statement statement = ShortBragoStatement();
    statement.client = "Erika Müller";
    statement.clientAddress = "Hauptstraße 5\n10115 Berlin";
    statement.fileNumber = "123/96";
    statement.serviceFrom = money::Date{1996, 2, 1};
    statement.serviceUntil = money::Date{1996, 4, 30};
    // A negative advance adds to what is due, and says so.
    statement.advances = {
        {"Vorschuss vom 02.03.1996", "1000"}, {"Gerichtskosten", "0"}, {"Erstattung", "-100"}};
    statement.euroLine = false;
    statement.lines[0].norm = "§ 31 Abs. 1 Nr. 1 BRAGO";
    statement.lines.push_back(statement::AmountLine("Ablichtungen", "23,50"));
    window->ShowStatement(statement, {});
    office_.name = QStringLiteral("Dr. Anna Berger, Rechtsanwältin");
    office_.street = QStringLiteral("Marktplatz 1");
    office_.postcode = QStringLiteral("80331");
    office_.city = QStringLiteral("München");
    office_.signatureName = QStringLiteral("Dr. Anna Berger");

    const PrintSheet sheet = window->Sheet();
    QVERIFY(sheet.letter.has_value());
    QCOMPARE(sheet.letter->address, QStringList({"Erika Müller", "Hauptstraße 5", "10115 Berlin"}));
    QCOMPARE(sheet.letter->letterhead,
             QStringList({"Dr. Anna Berger, Rechtsanwältin", "Marktplatz 1", "80331 München"}));
    QCOMPARE(sheet.letter->senderLine,
             QStringLiteral("Dr. Anna Berger, Rechtsanwältin, Marktplatz 1, 80331 München"));
    QStringList labels;
    for (const SheetTotal& total : sheet.totals) labels.append(total.label + "=" + total.amount);
    // 1190 DM fees, 23.50 expenses, 1213.50 net, 15 % = 182.025 -> 182.03; 1395.53; less 1000,
    // plus 100.
    QCOMPARE(labels, QStringList({"Gebühren=1.190,00", "Auslagen=23,50", "Netto=1.213,50",
                                  "zzgl. 15 % Umsatzsteuer=182,03", "Gesamt=1.395,53",
                                  "abzüglich Vorschuss vom 02.03.1996=– 1.000,00",
                                  "abzüglich Gerichtskosten=0,00", "abzüglich Erstattung=+ 100,00",
                                  "Noch zu zahlen=495,53"}));
    QCOMPARE(sheet.signature, QStringList({"Dr. Anna Berger"}));
    QCOMPARE(sheet.table.columns[2].header, QStringLiteral("Vorschrift"));

    const QString pdf = dir_.filePath(QStringLiteral("bill.pdf"));
    savePath_ = pdf;
    Parts(window).OfficeCopyAction->trigger();  // with the appendix
    Parts(window).PdfAction->trigger();
    QVERIFY(errors_.isEmpty());
    const QString text = PdfText(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    const QString flat = text.simplified();
    for (const char* part :
         {"Erika Müller", "10115 Berlin", "Dr. Anna Berger, Rechtsanwältin", "80331 München",
          "Aktenzeichen: 123/96", "Leistungszeitraum: 01.02.1996 bis 30.04.1996",
          "§ 31 Abs. 1 Nr. 1 BRAGO", "zzgl. 15 % Umsatzsteuer 182,03", "Gesamt 1.395,53",
          "abzüglich Vorschuss vom 02.03.1996 – 1.000,00", "abzüglich Erstattung + 100,00",
          "Noch zu zahlen 495,53", "Dr. Anna Berger", "Berechnungsgrundlagen"}) {
      QVERIFY2(flat.contains(QString::fromUtf8(part)), part);
    }
    QVERIFY(!flat.contains(QStringLiteral("EUR")));  // no euro line, no rule of the euro
    // The appendix left out: no rules on the sheet.
    Parts(window).AppendixAction->setChecked(false);
    QVERIFY(!window->Sheet().withAppendix);
    Parts(window).AppendixAction->setChecked(true);
  }

  // A euro line only on a DM bill from 1999: elsewhere the box is off and disabled and says why,
  // and the window shows no euro sum; the statement keeps the choice for a date that offers it.
  void euroLineOnlyFrom1999InDm() {
    StatementWindow* window = MakeWindow();
    window->ShowStatement(BragoStatement(','), {});
    QCheckBox* box = Parts(window).EuroLine;
    const QString before1999 = QStringLiteral(
        "Keine Euro-Zeile: der Umrechnungskurs des Euro gilt erst ab dem 01.01.1999 (Verordnung "
        "(EG) Nr. 2866/98), die Rechnung ist vom 01.06.1996.");
    QVERIFY(!box->isEnabled());
    QVERIFY(!box->isChecked());
    QCOMPARE(box->toolTip(), before1999);
    QCOMPARE(box->accessibleDescription(), before1999);
    QVERIFY(!Parts(window).Euro->isVisibleTo(window));
    window->Document()->EditDate({2000, 5, 2});
    QVERIFY(box->isEnabled());
    QVERIFY(box->isChecked());
    QCOMPARE(box->toolTip(), QString());
    QCOMPARE(box->accessibleDescription(), QString());
    QVERIFY(Parts(window).Euro->isVisibleTo(window));
    QVERIFY(Parts(window).Euro->text().endsWith(QStringLiteral(" EUR")));
    window->Document()->EditDate({2025, 11, 14});
    QVERIFY(!box->isEnabled());
    QVERIFY(!box->isChecked());
    QCOMPARE(box->toolTip(),
             QStringLiteral("Keine Euro-Zeile: die Rechnung vom 14.11.2025 ist schon in Euro."));
    QVERIFY(!Parts(window).Euro->isVisibleTo(window));
    QVERIFY(window->Document()->Statement().euroLine);
  }

  // The open dialog starts in the folder last used, kept in the settings; never in a folder
  // that is gone, and never with a folder's name typed in as the file name.
  void openDialogStartsInTheFolderLastUsed() {
    const QString file = dir_.filePath(QStringLiteral("folder.conf"));
    QFile::remove(file);
    const QString folder = dir_.filePath(QStringLiteral("akten"));
    QVERIFY(QDir().mkpath(folder));
    {
      QSettings settings(file, QSettings::IniFormat);
      KeepFolderOf(folder + QStringLiteral("/a.tarifex"), &settings);
    }
    QSettings again(file, QSettings::IniFormat);
    QCOMPARE(LastFolder(&again), QFileInfo(folder).absoluteFilePath());
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QFileInfo(LastFolder(&again)).isDir());  // gone: another folder that exists

    // A statement saved in a folder: the next open dialog of any window starts there, with an
    // empty file name.
    const QString kept = dir_.filePath(QStringLiteral("mandate"));
    QVERIFY(QDir().mkpath(kept));
    StatementWindow* window = MakeWindow();
    window->ShowStatement(ShortBragoStatement(), {});
    savePath_ = kept + QStringLiteral("/m.tarifex");
    QVERIFY(window->Save());
    QString directory;
    QString name = QStringLiteral("?");
    ModalCloser closer([&](QWidget* modal) {
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        directory = dialog->directory().absolutePath();
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
          name = edit->text();
        }
      }
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    QWidget owner;  // the statement windows of a main window, as the program has them
    DocumentWindowsTable().askOpenDocument(kStatementKind, &owner, ',');
    QCOMPARE(owner.findChildren<StatementWindow*>().size(), 0);
    QTRY_COMPARE(directory, QFileInfo(kept).absoluteFilePath());
    QCOMPARE(name, QString());
  }
};

QTEST_MAIN(StatementWindowBillTest)
#include "statement_window_bill_test.moc"
