/*
 * Drives the cost risk window through its input fields and compares its table, charts, messages
 * and exports with figures worked out by hand or printed by the command line program. `Set` fills
 * an input by its object name, and the window's `Table()` is then read at once, with no button
 * pressed in between. `WindowFigures` and `CliFigures` bring both outputs into the same "name
 * amount" form. Each test gets a fresh window, whose error messages are collected in `errors_`
 * rather than shown.
 */
#include "ui/costrisk/cost_risk_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "pdf_text.h"
#include "ui/documents/document_windows_table.h"
#include "ui/kosto/button.h"
#include "ui/kosto/kosto.h"

namespace {

// What tarifex-cli prints for the scenario as --tsv: the lines' provisions and amounts in order,
// then the totals and what the client bears, each "name amount".
QStringList CliFigures(const QStringList& args) {
  // A program that does not finish within 30 seconds or exits with an error gives the single entry
  // "failed", which the caller's check for more than eight figures rejects.
  QProcess cli;
  cli.start(QStringLiteral(TARIFEX_CLI), QStringList{QStringLiteral("kostenrisiko")} + args +
                                             QStringList{QStringLiteral("--tsv")});
  if (!cli.waitForFinished(30000) || cli.exitCode() != 0) return {QStringLiteral("failed")};
  QStringList figures;
  for (const QString& row : QString::fromUtf8(cli.readAllStandardOutput()).split('\n')) {
    const QStringList cells = row.split('\t');
    // The number of cells tells the rows apart: eight for a line of the calculation, two for a
    // total. Notes ("hinweis") and the empty piece after the last line break are passed over.
    if (cells.size() == 8) {
      figures << cells[2] + ' ' + cells[6];
    } else if (cells.size() == 2 && cells[0] != QStringLiteral("hinweis")) {
      figures << cells[0] + ' ' + cells[1];
    }
  }
  return figures;
}

// The same figures as the window's table shows them, amounts back to '.' and no marks.
QStringList WindowFigures(const TextTable& table) {
  // The window labels these rows in words, so they get the program's names by position. The order
  // of both lists therefore has to follow the order of the table's rows.
  const QStringList totals = {QStringLiteral("gericht"), QStringLiteral("eigener-anwalt"),
                              QStringLiteral("gegner-anwalt")};
  const QStringList bears = {QStringLiteral("verloren"), QStringLiteral("gewonnen"),
                             QStringLiteral("quote"), QStringLiteral("vergleich")};
  QStringList figures;
  int total = 0;
  int bear = 0;
  for (const QStringList& row : table.rows) {
    QString amount = row[6];
    // The grouping points go first: "1.850,45" becomes "1850,45" and then "1850.45". The other way
    // round, the new decimal point would be removed as well.
    amount.remove('.').replace(',', '.');
    const QString& item = row[3];
    if (row[0] == QStringLiteral("Gesamt")) {
      // `value` gives an empty name past the end of the list, so one row too many shows up as a
      // difference and not as a crash.
      figures << totals.value(total++) + ' ' + amount;
    } else if (row[0] == QStringLiteral("Der Mandant trägt")) {
      figures << bears.value(bear++) + ' ' + amount;
    } else if (item == QStringLiteral("Summe") || item == QStringLiteral("brutto")) {
      // An instance's closing line reads "Summe" or "brutto"; both are compared under one name.
      figures << QStringLiteral("summe ") + amount;
    } else if (item != QStringLiteral("netto") && !item.startsWith(QStringLiteral("Umsatz"))) {
      // The net amount and the VAT are steps towards "brutto" and are left out here.
      figures << row[2] + ' ' + amount;
    }
  }
  return figures;
}

}  // namespace

class CostRiskWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<CostRiskWindow> window_;
  // Filled by the `showError` set in `init`, so a test can check that no error was raised.
  QStringList errors_;

  // Sets the input named `name`: a field gets `text` typed, a box ticked for "1", a choice the
  // index, a spin box the number.
  void Set(const QString& name, const QString& text) {
    // A failed check in here leaves only `Set`. The test is marked as failed, but its caller
    // carries on with the next line.
    QWidget* input = window_->findChild<QWidget*>(name);
    QVERIFY2(input != nullptr, qPrintable(name));
    if (auto* field = qobject_cast<QLineEdit*>(input)) {
      // Cleared first, because typing adds to what is there. With an empty `text` this alone
      // empties the field.
      field->clear();
      QTest::keyClicks(field, text);
    } else if (auto* box = qobject_cast<QCheckBox*>(input)) {
      box->setChecked(text == QStringLiteral("1"));
    } else if (auto* choice = qobject_cast<QComboBox*>(input)) {
      choice->setCurrentIndex(text.toInt());
    } else if (auto* spin = qobject_cast<QSpinBox*>(input)) {
      spin->setValue(text.toInt());
    } else {
      QFAIL(qPrintable(name));
    }
  }
  QString AmountOf(const QString& instance, const QString& item) const {
    // Column 0 holds the instance, 3 the item and 6 the amount. The first match counts; without
    // one the result is empty, so the comparison in the test fails with a readable message.
    for (const QStringList& row : window_->Table().rows) {
      if (row[0] == instance && row[3] == item) return row[6];
    }
    return {};
  }

 private slots:
  void init() {
    errors_.clear();
    // The comma is the decimal separator, so amounts in these tests read "1.850,45".
    window_ = std::make_unique<CostRiskWindow>(',');
    window_->showError = [this](const QString& message) { errors_.append(message); };
    window_->show();
    // Focus and visibility can be relied on only once the window is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() { window_.reset(); }

  // Alt+D, R in the main window opens the window; asked again, the same one comes to the front.
  void menuEntryOpensTheWindow() {
    TForm1 form(',', []() -> const DocumentWindows& { return DocumentWindowsTable(); });
    form.show();
    // Alt shortcuts reach a window only while it is active, so this comes before the keys.
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(form.Button1, Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(form.Datei->isVisible());
    QTest::keyClick(form.Datei, Qt::Key_R);
    // The window is looked for among the form's direct children, which also means the form owns it
    // and deletes it.
    QTRY_VERIFY(form.findChild<CostRiskWindow*>(QString(), Qt::FindDirectChildrenOnly) != nullptr);
    auto* opened = form.findChild<CostRiskWindow*>(QString(), Qt::FindDirectChildrenOnly);
    QTRY_VERIFY(opened->isVisible());
    QCOMPARE(opened->windowTitle(), QStringLiteral("Kostenrisiko"));
    // The second request goes through the menu's action; the count below stays at one if the open
    // window is used again.
    form.Kostenrisiko1->trigger();
    QCOMPARE(form.findChildren<CostRiskWindow*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
  }

  // Worked by hand: GKG and RVG of 2021 at 10 000 EUR, 266 and 614 EUR a full fee.
  void handWorkedScenario() {
    Set(QStringLiteral("Wert1"), QStringLiteral("10.000"));
    QVERIFY(window_->Table().rows.isEmpty());  // the mandate is still missing
    Set(QStringLiteral("Auftrag1"), QStringLiteral("1.3.2021"));
    Set(QStringLiteral("Quote"), QStringLiteral("30"));
    // The first column joins instance, court and ending. The ending's name comes from the core, so
    // a new wording there does not break the lookup.
    const QString first = QStringLiteral("Erste Instanz (Amtsgericht): ") +
                          QString::fromUtf8(costrisk::EndingName(costrisk::Ending::kJudgment));
    // Three full court fees: 3 × 266 = 798.
    QCOMPARE(AmountOf(first, QStringLiteral("Verfahren im Allgemeinen")), QStringLiteral("798,00"));
    // A fee of 1.2: 1.2 × 614 = 736.80.
    QCOMPARE(AmountOf(first, QStringLiteral("Terminsgebühr")), QStringLiteral("736,80"));
    // 1.3 × 614 = 798.20 and 1.2 × 614 = 736.80, with 20 for expenses, make 1,555.00; with 19 %
    // VAT that is 1,850.45.
    QCOMPARE(AmountOf(first, QStringLiteral("brutto")), QStringLiteral("1.850,45"));
    // Losing costs the court fees and both lawyers: 798.00 + 2 × 1,850.45 = 4,498.90.
    QCOMPARE(AmountOf(QStringLiteral("Der Mandant trägt"), QStringLiteral("wenn er verliert")),
             QStringLiteral("4.498,90"));
    // At 30 % won the client bears the other 70 %: 0.7 × 4,498.90 = 3,149.23.
    QCOMPARE(AmountOf(QStringLiteral("Der Mandant trägt"),
                      QStringLiteral("wenn er zu 30 % gewinnt (§ 92 ZPO)")),
             QStringLiteral("3.149,23"));
    // The visible grid has to match `Table()`, which most checks here read in its place.
    QCOMPARE(window_->Ergebnis->rowCount(), window_->Table().rows.size());
    QCOMPARE(window_->Ergebnis->item(3, 6)->text(), window_->Table().rows[3][6]);
    QVERIFY(window_->Kopieren->isEnabled());

    // The bars stack court, own and opponent's lawyer: the top is the instance's whole cost.
    const Chart& bars = window_->BarChart();
    QCOMPARE(bars.series.size(), 3);
    QCOMPARE(bars.xCategories, QStringList{QStringLiteral("1. Instanz")});
    QCOMPARE(bars.series[0].shape, ChartSeries::Shape::kBars);
    // The points are running sums, not single shares: each series ends where its part of the stack
    // ends, 798.00, then 2,648.45, then 4,498.90.
    QCOMPARE(bars.series[0].points, (QList<QPointF>{{1, 798.00}}));
    QCOMPARE(bars.series[1].points, (QList<QPointF>{{1, 798.00 + 1850.45}}));
    QCOMPARE(bars.series[2].points, (QList<QPointF>{{1, 4498.90}}));
    // The spoken description gives each share by itself, since the running sums would mislead a
    // listener.
    QCOMPARE(window_->Balken->accessibleDescription(),
             QStringLiteral("Erste Instanz: Gericht 798,00, eigener Anwalt 1.850,45, Anwalt des "
                            "Gegners 1.850,45 EUR"));
    // The curve runs from a tenth of the value to ten times it, and at the value itself it is the
    // risk shown in the table.
    const ChartSeries& lost = window_->CurveChart().series[0];
    QCOMPARE(lost.points.first().x(), 1000.0);
    QCOMPARE(lost.points.last().x(), 100000.0);
    bool atValue = false;
    for (const QPointF& point : lost.points) {
      // The exact comparison of x is meant: the value itself has to be one of the curve's points,
      // not just lie between two. The amount is a computed double and gets a tolerance.
      if (point.x() == 10000.0) atValue = qFuzzyCompare(point.y(), 4498.90);
    }
    QVERIFY(atValue);

    QTest::mouseClick(window_->Kopieren, Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY2(copied.contains(QStringLiteral("Nr. 3104 VV RVG\tTerminsgebühr\t1,2\t10.000,00\t"
                                            "736,80")),
             qPrintable(copied));
  }

  // The window shows what tarifex-cli works out for the same inputs.
  void sameFiguresAsTheCli_data() {
    // Each input is "object name=value" for `Set`; `args` states the same scenario for the command
    // line.
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("2021, quote 30")
        << QStringList{"Wert1=10.000", "Auftrag1=1.3.2021", "Quote=30"}
        << QStringList{"--wert", "10000", "--auftrag", "2021-03-01", "--quote", "30"};
    // The window tells the instances apart by the digit at the end of the name, the command line
    // by position: the second `--auftrag` follows `--berufung` and is the appeal's date. A wrong
    // order would give another scenario.
    QTest::newRow("appeal under 2025, settlement, two clients, no lawyer opposite, input tax")
        << QStringList{"Wert1=10.000", "Auftrag1=01.03.2021",   "Mandanten=2",  "GegnerAnwalt=0",
                       "Vorsteuer=1",  "Geschaeftsgebuehr=1,3", "Eingelegt2=1", "Auftrag2=1.7.2025",
                       "Ende2=1",      "VergleichQuote2=40"}
        << QStringList{"--wert",
                       "10000",
                       "--auftrag",
                       "2021-03-01",
                       "--mandanten",
                       "2",
                       "--gegner-ohne-anwalt",
                       "--vorsteuer",
                       "--geschaeftsgebuehr",
                       "1,3",
                       "--berufung",
                       "--auftrag",
                       "2025-07-01",
                       "--ende",
                       "vergleich",
                       "--vergleich-quote",
                       "40"};
    // Endings are chosen by index in the window and by name on the command line, so 3 has to be
    // the entry for "ruecknahme-nach". Reordering the choices changes what this row tests.
    QTest::newRow("DM, withdrawal after the hearing, witnesses, Landgericht")
        << QStringList{"Wert1=20.000", "Auftrag1=1.3.1999", "Ende1=3", "Zeugen1=500",
                       "Landgericht1=1"}
        << QStringList{"--wert",          "20000",    "--auftrag", "1999-03-01",   "--ende",
                       "ruecknahme-nach", "--zeugen", "500",       "--landgericht"};
    // Only the revision is added, with no appeal before it; `--bgh` and `--anhaengig` follow
    // `--revision` and match the inputs ending in 3.
    QTest::newRow("legal aid 2014, revision at the BGH, pending later")
        << QStringList{"Wert1=8.000", "Auftrag1=1.5.2014",  "Prozesskostenhilfe=1", "Eingelegt3=1",
                       "Bgh3=1",      "Anhaengig3=2.2.2016"}
        << QStringList{"--wert",     "8000",  "--auftrag",   "2014-05-01", "--pkh",
                       "--revision", "--bgh", "--anhaengig", "2016-02-02"};
  }
  void sameFiguresAsTheCli() {
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, args);
    for (const QString& input : inputs) {
      // Split at the first "=": the part before it names the input, the rest is its value.
      Set(input.section('=', 0, 0), input.section('=', 1));
    }
    // A message may stand beside a result, but a message with an empty table means the scenario
    // was refused, and its text then explains the failure.
    QVERIFY2(window_->Meldung->text().isEmpty() || !window_->Table().rows.isEmpty(),
             qPrintable(window_->Meldung->text()));
    const QStringList cli = CliFigures(args);
    // Guards the comparison below, so that a failed or nearly empty run is caught first.
    QVERIFY(cli.size() > 8);
    // Compared as strings and in order, so a differing cent or a swapped row fails.
    QCOMPARE(WindowFigures(window_->Table()), cli);
  }

  // A scenario the core refuses, and an input that cannot be read, show their message in the
  // window and no figures; putting it right brings the result back.
  void refusalShowsItsMessage() {
    Set(QStringLiteral("Wert1"), QStringLiteral("10.000"));
    Set(QStringLiteral("Auftrag1"), QStringLiteral("1.3.2001"));
    // The starting scenario does give figures, so the empty table further down is the effect of
    // the appeal.
    QVERIFY(!window_->Table().rows.isEmpty());
    Set(QStringLiteral("Eingelegt2"), QStringLiteral("1"));
    Set(QStringLiteral("Auftrag2"), QStringLiteral("1.5.2003"));
    QCOMPARE(window_->Meldung->text(),
             QStringLiteral("Berufung: Gerichtskosten der Rechtsmittelinstanz vor dem 1.7.2004 "
                            "sind nicht hinterlegt; sie lassen sich als Betrag eingeben."));
    QVERIFY(window_->Meldung->isVisible());
    QVERIFY(window_->Table().rows.isEmpty());
    // Grid and charts are emptied along with the table; old figures beside the message would look
    // like the result of the new inputs.
    QCOMPARE(window_->Ergebnis->rowCount(), 0);
    QVERIFY(window_->BarChart().series.isEmpty());
    QVERIFY(window_->CurveChart().series.isEmpty());
    for (QPushButton* button :
         {window_->Kopieren, window_->CsvSpeichern, window_->PdfSpeichern, window_->Drucken}) {
      // With no result there is nothing to copy, save or print.
      QVERIFY(!button->isEnabled());
    }
    // The court costs entered by hand take the place of the ones that are not on file, so the same
    // appeal date is now accepted.
    Set(QStringLiteral("Gerichtskosten2"), QStringLiteral("1.200"));
    QVERIFY2(!window_->Table().rows.isEmpty(), qPrintable(window_->Meldung->text()));

    Set(QStringLiteral("Zeugen1"), QStringLiteral("zwei"));
    QCOMPARE(window_->Meldung->text(),
             QStringLiteral("Erste Instanz: Die Kosten der Zeugen und Sachverständigen sind "
                            "kein Betrag."));
    QVERIFY(window_->Table().rows.isEmpty());
    // The witness costs are put right first, so the next message can only be about the value.
    Set(QStringLiteral("Zeugen1"), QString());
    // Two decimal commas cannot be read as a number. The message quotes the input as it was typed.
    Set(QStringLiteral("Wert1"), QStringLiteral("10.000,5,5"));
    QCOMPARE(window_->Meldung->text(),
             QStringLiteral("Erste Instanz: „10.000,5,5“ ist kein gültiger Wert."));
    // Zero can be read, unlike the input before it, and is refused for its size with a message of
    // its own.
    Set(QStringLiteral("Wert1"), QStringLiteral("0"));
    QCOMPARE(window_->Meldung->text(),
             QStringLiteral("Erste Instanz: der Gegenstandswert muss größer als 0 sein."));
    QVERIFY(window_->Table().rows.isEmpty());
    QVERIFY(errors_.isEmpty());  // no dialog while typing

    // A value whose tenfold gives amounts past what is computed: the result stands, the curve
    // says why it is missing rather than showing nothing.
    Set(QStringLiteral("Gerichtskosten2"), QString());
    // The appeal is taken out again, which leaves a plain first instance for the large value.
    Set(QStringLiteral("Eingelegt2"), QStringLiteral("0"));
    Set(QStringLiteral("Auftrag1"), QStringLiteral("1.3.2021"));
    // Ten to the power of 16. The curve goes up to ten times the value, so its upper end fails
    // while the value itself can still be computed.
    Set(QStringLiteral("Wert1"), QStringLiteral("10.000.000.000.000.000"));
    QVERIFY2(!window_->Table().rows.isEmpty(), qPrintable(window_->Meldung->text()));
    // The series is still there, just without points; `series[0]` relies on that.
    QVERIFY(window_->CurveChart().series[0].points.isEmpty());
    QCOMPARE(window_->CurveChart().note,
             QStringLiteral("Bei einem der Werte lässt sich das Risiko nicht berechnen."));
  }

  // The window opens on the first value. The current tab reports the focus only while the tab
  // bar has it, and the frame round the pages never does.
  void focusOpensOnTheValueAndTheTabsReportItOnce() {
    // Retried, because the focus arrives with the window's activation, which may come after `init`
    // has returned.
    QTRY_COMPARE(QApplication::focusWidget(), window_->Instances[0].value);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window_->Instanzen->tabBar());
    QCOMPARE(bar->childCount(), 3);
    QAccessibleInterface* current = bar->child(0);
    QCOMPARE(current->role(), QAccessible::PageTab);
    QCOMPARE(current->text(QAccessible::Name), QStringLiteral("1 Erste Instanz"));
    QCOMPARE(bar->indexOfChild(current), 0);
    // Selected and focused are separate states: the first tab is the current one while the
    // keyboard is in the value field.
    QVERIFY(current->state().selected && !current->state().focused);
    window_->Instanzen->tabBar()->setFocus();
    QTRY_VERIFY(window_->Instanzen->tabBar()->hasFocus());
    QVERIFY(window_->Instanzen->hasFocus());  // Qt's focus proxy: the frame "has" it as well
    QVERIFY(current->state().focused && !bar->child(1)->state().focused);
    // Pressing the current tab must leave it current; pressing the third one below must switch to
    // it.
    current->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(window_->Instanzen->currentIndex(), 0);
    bar->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(window_->Instanzen->currentIndex(), 2);
    // The focus state moves along with the current tab, so a screen reader hears one focused tab
    // and not two.
    QVERIFY(bar->child(2)->state().focused && !current->state().focused);

    // The result's current cell reports the focus only while the table has it.
    Set(QStringLiteral("Wert1"), QStringLiteral("10.000"));
    Set(QStringLiteral("Auftrag1"), QStringLiteral("1.3.2021"));
    // The table needs at least one row, or there would be no cell (0, 0) to ask.
    QVERIFY(window_->Ergebnis->rowCount() > 0);
    window_->Ergebnis->setFocus();
    window_->Ergebnis->setCurrentCell(0, 0);
    QTRY_VERIFY(window_->Ergebnis->hasFocus());
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window_->Ergebnis);
    // Asks for the state anew at each call, since a state once read does not follow later focus
    // changes.
    const auto cellFocused = [&] { return table->tableInterface()->cellAt(0, 0)->state().focused; };
    QVERIFY(cellFocused());
    // The cell stays current when the focus moves on; only its focus state has to go.
    window_->Kopieren->setFocus();
    QTRY_VERIFY(window_->Kopieren->hasFocus());
    QVERIFY(!cellFocused());
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window_->Instanzen);
    QVERIFY(!frame->state().focused);
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Instanzen"));
  }

  // Every input is reached by Tab in the order of the form, and every mnemonic that can be seen
  // at once is taken only once.
  void keyboardReachesEveryInput() {
    // The loop below expects the fields of all three pages, so both later instances are ticked
    // first.
    window_->Instances[1].taken->setChecked(true);
    window_->Instances[2].taken->setChecked(true);
    for (int page = 0; page < 3; ++page) {
      window_->Instanzen->setCurrentIndex(page);
      QList<QWidget*> inputs;
      const CostRiskWindow::InstanceFields& f = window_->Instances[page];
      // The list follows the order of the form and is the expected Tab order. A new input belongs
      // here at its place, or this test will not notice it.
      for (QWidget* w :
           std::initializer_list<QWidget*>{f.taken, f.court, f.value, f.mandate, f.pending,
                                           f.ending, f.settlementShare, f.evidence, f.courtFees}) {
        // A page may lack some of these fields; a null pointer stands for such a gap.
        if (w != nullptr) inputs << w;
      }
      // These inputs and the result table are shared by the three pages and come after the page's
      // own fields.
      inputs << window_->Quote << window_->Mandanten << window_->GegnerAnwalt << window_->Vorsteuer
             << window_->GegnerVorsteuer << window_->Geschaeftsgebuehr
             << window_->Prozesskostenhilfe << window_->Ost << window_->Ergebnis;
      // Each round starts from the tab bar, so the order does not depend on where the last one
      // stopped.
      window_->Instanzen->tabBar()->setFocus();
      QTRY_VERIFY(window_->Instanzen->tabBar()->hasFocus());
      QList<QWidget*> reached;
      // The limit of 60 steps ends the loop when the focus is stuck or an input cannot be reached;
      // the comparison then fails and shows what is missing.
      for (int step = 0; step < 60 && reached.size() < inputs.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // A spin box's own line edit stands for the spin box.
        if (focus != nullptr && qobject_cast<QSpinBox*>(focus->parentWidget()))
          focus = focus->parentWidget();
        // Other widgets on the way are passed over, and each input counts at its first visit.
        if (inputs.contains(focus) && !reached.contains(focus)) reached << focus;
      }
      QCOMPARE(reached, inputs);
      for (QWidget* input : inputs) {
        // A screen reader needs an accessible name or a caption; a box is spoken by its `text`,
        // which is read as a property to suit different classes.
        QVERIFY2(
            !input->accessibleName().isEmpty() || !input->property("text").toString().isEmpty(),
            qPrintable(input->objectName()));
      }

      QStringList seen;
      for (QWidget* w : window_->findChildren<QWidget*>()) {
        // Controls on the other pages are hidden and may use the same letters, so just the current
        // page and the shared part are gathered.
        if (!w->isVisibleTo(window_.get())) continue;
        QString caption = w->property("text").toString();
        // A line edit's `text` is what the user typed, not a caption, and an "&" in it is no
        // mnemonic.
        if (qobject_cast<QLineEdit*>(w) != nullptr) continue;
        const qsizetype at = caption.indexOf('&');
        if (at < 0 || at + 1 >= caption.size()) continue;
        // Lower case, because Alt+W is the same key for "W" and "w".
        seen << caption.mid(at + 1, 1).toLower();
      }
      // The tabs can be seen from each page, so their keys must not clash with the keys of a page.
      for (int tab = 0; tab < window_->Instanzen->count(); ++tab) {
        const QString text = window_->Instanzen->tabText(tab);
        seen << text.mid(text.indexOf('&') + 1, 1);
      }
      QStringList unique = seen;
      unique.removeDuplicates();
      // A letter taken twice makes the second list shorter. Qt would then only move the focus
      // between the two and trigger neither.
      QCOMPARE(seen.size(), unique.size());
    }
    // A mnemonic reaches its field: Alt+2 turns to the appeal, Alt+W then takes its value.
    window_->Instanzen->setCurrentIndex(0);
    window_->activateWindow();
    QTest::keyClick(window_.get(), Qt::Key_2, Qt::AltModifier);
    // The page has to be turned before Alt+W, as the same key on the first page leads to that
    // page's value.
    QTRY_COMPARE(window_->Instanzen->currentIndex(), 1);
    QTest::keyClick(window_.get(), Qt::Key_W, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), window_->Instances[1].value);
  }

  // The page for the client, read back from its PDF: the scenario, the table, both pictures and
  // the rules; the CSV holds the same rows.
  void pdfAndCsv() {
    Set(QStringLiteral("Wert1"), QStringLiteral("10.000"));
    Set(QStringLiteral("Auftrag1"), QStringLiteral("1.3.2021"));
    Set(QStringLiteral("Quote"), QStringLiteral("30"));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString suffixAsked;
    // Stands in for the file dialog, which would block the test. It keeps the suggested name and
    // changes just the folder, so the file names looked for below are the window's own
    // suggestions.
    window_->askFileName = [&](const QString&, const QString& name, const QString&,
                               const QString& suffix) {
      suffixAsked = suffix;
      return dir.filePath(name);
    };
    window_->SavePdf();
    // Checked first, because a failed save is explained here, while the missing file would only
    // show as empty text.
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join('\n')));
    QCOMPARE(suffixAsked, QStringLiteral("pdf"));
    // The sheet keeps citations together by no-break spaces.
    const QString text =
        PdfText(dir.filePath(QStringLiteral("Kostenrisiko.pdf"))).replace(QChar(0xA0), ' ');
    QVERIFY2(text.contains(QStringLiteral("Kostenrisiko des Rechtsstreits")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Amtsgericht, Urteil nach mündlicher Verhandlung; Wert "
                                          "10.000,00 EUR; Auftrag")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Gewinnquote 30 %, Gegner mit Anwalt")),
             qPrintable(text));
    QVERIFY2(HasRow(text, {QStringLiteral("Terminsgebühr"), QStringLiteral("1,2"),
                           QStringLiteral("10.000,00"), QStringLiteral("736,80")}),
             qPrintable(text));
    QVERIFY2(HasRow(text, {QStringLiteral("wenn er verliert"), QStringLiteral("4.498,90")}),
             qPrintable(text));
    QVERIFY2(HasRow(text, {QStringLiteral("wenn er zu 30 % gewinnt"), QStringLiteral("3.149,23")}),
             qPrintable(text));
    // The two headings belong to the charts; finding them as text shows that both made it onto the
    // sheet.
    QVERIFY2(text.contains(QStringLiteral("Kosten je Instanz")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Risiko des Mandanten über dem Streitwert")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("§§ 91, 92 ZPO")), qPrintable(text));

    window_->SaveCsv();
    QFile csv(dir.filePath(QStringLiteral("Kostenrisiko.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(csv.readAll());
    // The file is opened without text mode, so the CR LF at the end of the line can be checked.
    // Semicolons separate the fields because the amounts contain commas.
    QVERIFY2(
        lines.contains(QStringLiteral(";Nr. 3104 VV RVG;Terminsgebühr;1,2;10.000,00;736,80\r\n")),
        qPrintable(lines));
    // Empty cells keep their separators, so the amount stays in the seventh column as in the lines
    // above it.
    QVERIFY2(lines.contains(QStringLiteral("Der Mandant trägt;;;wenn er verliert;;;4.498,90\r\n")),
             qPrintable(lines));
  }
};

QTEST_MAIN(CostRiskWindowTest)
#include "cost_risk_window_test.moc"
