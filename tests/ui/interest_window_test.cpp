/*
 * Drives the interest window the way a user does and checks what it then shows, writes and asks.
 * Before each test a fresh temporary folder and a visible window are set up, and the window's
 * hooks for messages, file names and print previews are replaced by lambdas, so that no dialog of
 * those kinds stops a run. Tests type into fields found by object name, start the work by button,
 * key or direct call, and compare the model, the labels, the exported files and the title. Claims
 * and rates are also written and read past the window, which shows that the files on disk hold
 * what the form says. Expected figures are literals that can be worked out by hand.
 */
#include "ui/interest/interest_window.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "interest/entered_rates.h"
#include "interest/interest_file.h"
#include "pdf_text.h"
#include "support/modal_closer.h"
#include "ui/common/chart.h"
#include "ui/interest/interest_model.h"

// Qt Test runs the private slots as tests, with init() before and cleanup() after each of them,
// and for a data-driven test around each row. The helpers above the slots are plain methods, so
// they are not run as tests.
class InterestWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  // The window under test, owned here and without a parent. MakeWindow() may replace it in the
  // middle of a test, and pointers to its children taken before that are then dangling.
  std::unique_ptr<InterestWindow> window_;
  // Messages the window would have shown, in order. MakeWindow() does not clear the list, so a
  // test that makes a second window counts the messages of both.
  QStringList errors_;

  // Finds a widget of the current window by its object name and type. The lookup is done anew at
  // each call, so it follows a replaced window. A wrong name or type ends the whole run through
  // qFatal, which is why callers use the pointer without a check.
  template <typename T>
  T* Child(const char* name) {
    T* child = window_->findChild<T*>(QLatin1String(name));
    if (child == nullptr) qFatal("no child %s", name);
    return child;
  }
  // Replaces the text of a field by single key presses. Unlike setText(), keys pass through the
  // field's validator, if it has one, and emit textEdited, so the window gets the signals it gets
  // from a user. An empty `text` leaves the field cleared.
  void Type(const char* field, const QString& text) {
    QLineEdit* edit = Child<QLineEdit>(field);
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  // 10.000 EUR owed by a business from 2.12.2022 to 30.6.2023: 9 points over a base rate that
  // is negative at first.
  void TypeBusinessClaim() {
    // The kind in Art is left as the window starts with it. The days make two periods: 30 days to
    // the end of 2022 at -0,88 + 9 = 8,12 %, then 181 days of 2023 at 1,62 + 9 = 10,62 %.
    Type("Hauptforderung", QStringLiteral("10000"));
    Type("ErsterTag", QStringLiteral("02.12.2022"));
    Type("LetzterTag", QStringLiteral("30.6.2023"));
    Type("Faellig", QStringLiteral("1.12.2022"));
    Type("Entstanden", QStringLiteral("1.11.2022"));
    // With this box set, sheetAsPdf() expects the 9 points of § 288 Abs. 2 and the lump sum of 40
    // EUR of § 288 Abs. 5.
    Child<QCheckBox>("Entgelt")->setChecked(true);
  }
  // The path lies in the test's own folder, so rates entered in one test are not seen by the next,
  // yet a second window in the same test finds them.
  QString RatesPath() const { return dir_->filePath(QStringLiteral("base-rates.json")); }
  // Builds, hooks and shows a window, replacing the one before. The message hook is set before
  // show(), so messages land in errors_ from then on. A failed QVERIFY in here leaves only this
  // helper: after init() Qt Test skips the test, but a test that calls MakeWindow() itself runs on
  // with the failure recorded.
  void MakeWindow() {
    window_ = std::make_unique<InterestWindow>(',', RatesPath());
    window_->showError = [this](const QString& message) { errors_.append(message); };
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  // A claim of 1.000,00 EUR with one payment, saved to `name` in a folder of its own.
  QString SavedClaim(const QString& name) {
    // The folder of its own can be deleted to make a later save fail, as closingAsks() does, while
    // the rest of dir_ stays.
    const QString folder = dir_->filePath(QStringLiteral("akten"));
    if (!QDir().mkpath(folder)) return {};
    const QString path = folder + QLatin1Char('/') + name;
    interest::Claim claim;
    // Amounts are whole cents, and the digit mark stands where the decimal comma would: 1000'00 is
    // 100000 cents, or 1.000,00 EUR.
    claim.principal = 1000'00;
    claim.from = claim.due = claim.arose = {2024, 1, 1};
    claim.to = {2024, 12, 31};
    claim.payments = {{{2024, 6, 1}, 100'00}};
    // SaveClaimFile returns an error or nothing, so a true value here means failure. The empty
    // path handed back then is what callers check for.
    if (interest::SaveClaimFile(claim, QFile::encodeName(path).toStdString())) return {};
    return path;
  }
  // Reads the principal in cents straight from the file, without the window. It is nullopt when no
  // claim can be read, for example because the file is gone.
  static std::optional<std::int64_t> PrincipalIn(const QString& path) {
    const interest::ClaimRead read = interest::ReadClaimFile(QFile::encodeName(path).toStdString());
    if (!read.claim) return std::nullopt;
    return read.claim->principal;
  }
  // The title as the title bar shows it, with the mark of a change.
  QString ShownTitle() const { return window_->windowHandle()->title(); }

 private slots:
  void init() {
    // The folder comes first because MakeWindow() takes the rates path from it. Assigning a new
    // one deletes the folder of the test before, with its files.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    errors_.clear();
    MakeWindow();
  }
  // Runs after a failed test too. The window goes while dir_ and errors_, which it was set up
  // with, still exist.
  void cleanup() { window_.reset(); }

  // The published figure, typed as a user types it and worked out by the button.
  void publishedFigure() {
    // Watches the model while the test runs and fails it when the signals of a change do not fit
    // the rows and data the model reports.
    QAbstractItemModelTester tester(window_->Model,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    Type("Hauptforderung", QStringLiteral("137.277,82"));
    Type("ErsterTag", QStringLiteral("1.1.2000"));
    Type("LetzterTag", QStringLiteral("2.6.2002"));
    Type("Faellig", QStringLiteral("31.12.1999"));
    QTest::mouseClick(Child<QPushButton>("Berechnen"), Qt::LeftButton);
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(QLatin1Char('\n'))));
    // One period for each calendar year. The last one runs from 1.1. to 2.6.2002: 31 + 28 + 31 +
    // 30 + 31 + 2 = 153 days.
    QCOMPARE(window_->Model->rowCount(), 3);
    QCOMPARE(window_->Model->index(2, InterestModel::kDays).data().toString(),
             QStringLiteral("153"));
    // A full year at 4 %: 137.277,82 × 0,04 = 5.491,1128. Periods keep four decimals, and the sum
    // is given in cents: 2 × 5.491,1128 + 2.301,7541 = 13.283,9797, shown as 13.283,98.
    QCOMPARE(window_->Model->index(0, InterestModel::kAmount).data().toString(),
             QStringLiteral("5.491,1128"));
    QCOMPARE(window_->Model->index(0, InterestModel::kRate).data().toString(),
             QStringLiteral("4,00 %"));
    const QString sums = Child<QLabel>("Summen")->text();
    QVERIFY2(sums.contains(QStringLiteral("Zinsen: 13.283,98 EUR")), qPrintable(sums));
    QVERIFY2(sums.contains(QStringLiteral("act/act")), qPrintable(sums));
    // The daily interest starts on the day after the last one typed: 5.491,1128 / 365 = 15,0441.
    QVERIFY2(sums.contains(QStringLiteral("Zinsen je Tag ab dem 03.06.2002: 15,0441 EUR")),
             qPrintable(sums));

    QTest::mouseClick(Child<QPushButton>("Kopieren"), Qt::LeftButton);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);  // the headers, three periods and the end of the last line
    QVERIFY2(lines[0].startsWith(QStringLiteral("von\tbis\tTage\tJahr\tKapital EUR\tZinsen EUR")),
             qPrintable(lines[0]));
    // Cells are parted by tabs, and the rate comes after the interest. 5.491,1128 × 153 / 365 =
    // 2.301,7541.
    QVERIFY2(lines[3].startsWith(QStringLiteral(
                 "01.01.2002\t02.06.2002\t153\t365\t137.277,82\t2.301,7541\t4,00 %")),
             qPrintable(lines[3]));
  }

  // The claim statement as its reader sees it in the PDF: the claim, every period with its rate
  // and basis, the sums under the amounts, the interest per day and the day count.
  void sheetAsPdf() {
    TypeBusinessClaim();
    QVERIFY(window_->Compute());
    const QString path = dir_->filePath(QStringLiteral("aufstellung.pdf"));
    // Stands in for the file dialog and answers with a fixed path. The lambda holds a reference to
    // a local, so it may be called only while this method runs.
    window_->askFileName = [&path](const QString&, const QString&, const QString&, const QString&) {
      return path;
    };
    QTest::mouseClick(Child<QPushButton>("PdfSpeichern"), Qt::LeftButton);
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(QLatin1Char('\n'))));
    const QString text = PdfText(path);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    // Folds each run of blanks and line breaks into one space, so that a table row can be sought
    // as one string however wide the gaps between its columns are.
    const QString simplified = text.simplified();
    for (const QString& expected :
         {QStringLiteral("Forderungsaufstellung"), QStringLiteral("Hauptforderung: 10.000,00 EUR"),
          QStringLiteral("02.12.2022 31.12.2022 30 365 10.000,00"),
          QStringLiteral("Basiszinssatz -0,88 % (§ 247 BGB ab 01.07.2022)"),
          QStringLiteral("+ 9 Prozentpunkte = 8,12 % – § 288 Abs. 2 BGB"),
          QStringLiteral("Pauschale (§ 288 Abs. 5 BGB) 40,00"),
          QStringLiteral("Zinsen je Tag ab dem 01.07.2023"), QStringLiteral("act/act")}) {
      // The expected string is put before the whole text, so a failure shows which one is absent
      // and what was read instead.
      QVERIFY2(simplified.contains(expected), qPrintable(expected + QStringLiteral("\n") + text));
    }
    // The total under the amounts: 66,7397 + 526,6356 to the cent.
    QVERIFY2(simplified.contains(QStringLiteral("Zinsen 593,38 offene Hauptforderung 10.000,00")),
             qPrintable(text));

    const QString csvPath = dir_->filePath(QStringLiteral("zinsen.csv"));
    window_->askFileName = [&csvPath](const QString&, const QString&, const QString&,
                                      const QString&) { return csvPath; };
    QTest::mouseClick(Child<QPushButton>("CsvSpeichern"), Qt::LeftButton);
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The CSV ends its lines with CR LF and parts its cells with semicolons. Amounts carry a
    // decimal comma but no thousands point, unlike the clipboard text: 10000,00 and not 10.000,00.
    const QStringList rows = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(rows.size(), 4);  // the headers, two periods, the end of the last line
    // 10.000 × 8,12 % × 30 / 365 = 66,7397.
    QCOMPARE(rows[1].section(QLatin1Char(';'), 0, 5),
             QStringLiteral("02.12.2022;31.12.2022;30;365;10000,00;66,7397"));

    PrintSheet previewed;
    // Takes a copy of the sheet instead of opening the preview, so its table and title can be
    // compared after the click.
    window_->showPreview = [&previewed](const PrintSheet& sheet) { previewed = sheet; };
    QTest::mouseClick(Child<QPushButton>("Drucken"), Qt::LeftButton);
    QCOMPARE(previewed.table.rows.size(), 2);
    QCOMPARE(previewed.title, QStringLiteral("Forderungsaufstellung"));
  }

  // A half-year past the table: no result, the field for its rate; the rate entered is kept in
  // its file, used, marked, and known again to the next window.
  void missingRateIsAskedForAndKept() {
    // Entry 4 of Art takes a number of points over the base rate, here 5, so the result depends on
    // a base rate for each day.
    Child<QComboBox>("Art")->setCurrentIndex(4);
    Type("Satz", QStringLiteral("5"));
    Type("Hauptforderung", QStringLiteral("1000"));
    Type("ErsterTag", QStringLiteral("01.06.2026"));
    Type("LetzterTag", QStringLiteral("31.07.2026"));
    // A rate that is not known is a question and not a fault: Compute() gives no result, but no
    // message either, and shows the field for the rate instead.
    QVERIFY(!window_->Compute());
    QVERIFY(errors_.isEmpty());
    QVERIFY(Child<QWidget>("FehlenderSatz")->isVisible());
    QVERIFY(Child<QLabel>("FehlenderSatzText")->text().contains(QStringLiteral("ab 01.07.2026")));
    // The rates are known up to 30.6.2026, so June could be worked out. No row is shown for it,
    // since the rest of the claim has no rate.
    QCOMPARE(window_->Model->rowCount(), 0);
    QVERIFY(!Child<QPushButton>("Kopieren")->isEnabled());

    Type("Basiszins", QStringLiteral("1,02"));
    QTest::mouseClick(Child<QPushButton>("BasiszinsUebernehmen"), Qt::LeftButton);
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(QLatin1Char('\n'))));
    QVERIFY(!Child<QWidget>("FehlenderSatz")->isVisible());
    // The button keeps the rate and computes at once, without a click on Berechnen. The two rows
    // are June and July, the second at 1,02 + 5 = 6,02 %.
    QCOMPARE(window_->Model->rowCount(), 2);
    QCOMPARE(window_->Model->index(1, InterestModel::kRate).data().toString(),
             QStringLiteral("Basiszinssatz 1,02 % (§ 247 BGB ab 01.07.2026, eingegeben) + 5 "
                            "Prozentpunkte = 6,02 %"));
    QVERIFY(Child<QLabel>("Hinweise")->text().contains(QStringLiteral("vom Benutzer eingegeben")));
    QVERIFY(QFile::exists(RatesPath()));

    // The new window gets the same path, so what it knows of the rate can only come from the file.
    // 1,02 % is kept as 102 hundredths.
    MakeWindow();
    QCOMPARE(window_->EnteredRates().size(), std::size_t{1});
    QCOMPARE(window_->EnteredRates()[0].hundredths, 102);
  }

  // Without a path of its own the window keeps its rates where tarifex-cli reads them.
  void defaultRatesAreTheCommandLines() {
    // qgetenv gives a null array for a variable that is not set and an empty one for a variable
    // set to nothing. The restoring below needs the difference.
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_->path()));
    // Built after the variable is set and without a rates path. It is a window beside window_, so
    // Child() and Type() would reach the wrong one, and its fields are looked up directly.
    InterestWindow window(',');
    window.showError = [this](const QString& message) { errors_.append(message); };
    window.findChild<QComboBox*>(QStringLiteral("Art"))->setCurrentIndex(4);
    window.findChild<QLineEdit*>(QStringLiteral("Satz"))->setText(QStringLiteral("5"));
    window.findChild<QLineEdit*>(QStringLiteral("Hauptforderung"))->setText(QStringLiteral("1000"));
    window.findChild<QLineEdit*>(QStringLiteral("ErsterTag"))->setText(QStringLiteral("1.6.2026"));
    window.findChild<QLineEdit*>(QStringLiteral("LetzterTag"))
        ->setText(QStringLiteral("31.7.2026"));
    QVERIFY(!window.Compute());
    window.findChild<QLineEdit*>(QStringLiteral("Basiszins"))->setText(QStringLiteral("1,5"));
    // The outcome is held until the environment is put back, because QVERIFY2 leaves the method at
    // once when it fails.
    const bool computed = window.EnterMissingRate();
    if (before.isNull()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", before);
    }
    QVERIFY2(computed, qPrintable(errors_.join(QLatin1Char('\n'))));
    // Read past the window, at the place under the configuration folder where the rate should be.
    // 1,5 % becomes 150 hundredths.
    const std::vector<interest::EnteredRate> kept = interest::ReadEnteredRates(
        QFile::encodeName(dir_->filePath(QStringLiteral("tarifex/base-rates.json"))).toStdString());
    QCOMPARE(kept.size(), std::size_t{1});
    QCOMPARE(kept[0].hundredths, 150);
  }

  // A kept rate for a day Tarifex knows, for a day no rate begins on or out of range, and a file
  // of another kind are left out; the rest is used.
  void keptRatesAreReadWithCare() {
    // Overwrites the rates file. The QFile is closed when the lambda ends, so the text is on disk
    // before EnteredRates() is called.
    const auto write = [this](const QByteArray& text) {
      QFile file(RatesPath());
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(text);
    };
    // Left out in turn: a day in the known table, a day on which no half-year begins, a rate out
    // of range, and a number given as a string. Of the two entries for 1.7.2026 the first one
    // counts, so -50 is kept and 7 is not. A negative rate is a valid one.
    write(R"({"format":"tarifex-basiszins","version":1,"rates":[
      {"ab":"2026-01-01","hundertstel":1},{"ab":"2026-08-01","hundertstel":2},
      {"ab":"2027-01-01","hundertstel":99999},{"ab":"2027-07-01","hundertstel":"3"},
      {"ab":"2026-07-01","hundertstel":-50},{"ab":"2026-07-01","hundertstel":7}]})");
    const std::vector<interest::EnteredRate> rates = window_->EnteredRates();
    QCOMPARE(rates.size(), std::size_t{1});
    QCOMPARE(rates[0].from, (money::Date{2026, 7, 1}));
    QCOMPARE(rates[0].hundredths, -50);
    write(R"({"format":"other","rates":[{"ab":"2026-07-01","hundertstel":1}]})");
    // The window was made before the file was written, yet each call gives the rates of the text
    // written last.
    QVERIFY(window_->EnteredRates().empty());
    write("not json");
    QVERIFY(window_->EnteredRates().empty());
  }

  // Two kinds of refusal, each adding one message: an entry that cannot be read names its field
  // and moves the focus there, while a claim that reads well but breaks a rule gives the reason
  // alone.
  void faultyEntriesAreNamedAndFocused() {
    Type("Hauptforderung", QStringLiteral("1000"));
    Type("ErsterTag", QStringLiteral("31.02.2020"));
    Type("LetzterTag", QStringLiteral("1.3.2020"));
    QVERIFY(!window_->Compute());
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].startsWith(QStringLiteral("Erster Zinstag: ")), qPrintable(errors_[0]));
    QCOMPARE(QApplication::focusWidget(), Child<QLineEdit>("ErsterTag"));

    // A claim the law refuses: its reason.
    Type("ErsterTag", QStringLiteral("1.1.2020"));
    // The claim is now due a month after its first day of interest, 1.2. against 1.1.2020.
    Type("Faellig", QStringLiteral("1.2.2020"));
    QVERIFY(!window_->Compute());
    QCOMPARE(errors_.size(), 2);
    QCOMPARE(errors_[1], QStringLiteral("Der erste Zinstag liegt vor der Fälligkeit."));
  }

  // A payment typed into its table is applied by § 367: costs, interest, then principal.
  void paymentsFromTheirTable() {
    // Entry 3 takes a fixed yearly rate. With 3.650 EUR at 10 % in a year of 365 days the interest
    // is exactly 1 EUR a day, which makes the figures below easy to follow.
    Child<QComboBox>("Art")->setCurrentIndex(3);
    Type("Satz", QStringLiteral("10"));
    Type("Hauptforderung", QStringLiteral("3650"));
    Type("Kosten", QStringLiteral("5"));
    Type("ErsterTag", QStringLiteral("1.1.2023"));
    Type("LetzterTag", QStringLiteral("20.1.2023"));
    QTest::mouseClick(Child<QPushButton>("ZahlungNeu"), Qt::LeftButton);
    auto* payments = Child<QTableWidget>("Zahlungen");
    // Column 0 holds the day and column 1 the amount. The table takes ownership of the items.
    payments->setItem(0, 0, new QTableWidgetItem(QStringLiteral("10.1.2023")));
    payments->setItem(0, 1, new QTableWidgetItem(QStringLiteral("115")));
    QVERIFY(window_->Compute());
    QCOMPARE(window_->Model->Result().payments.size(), std::size_t{1});
    // The ten days up to and with the day of payment give 10 EUR. Of the 115 EUR, 5 go to costs
    // and 10 to interest, and 100 EUR, or 10000 cents, are left for the principal.
    QCOMPARE(window_->Model->Result().payments[0].toPrincipal, 10'000);
    QCOMPARE(window_->Model->index(1, InterestModel::kPrincipal).data().toString(),
             QStringLiteral("3.550,00"));
    // Ten more days on 3.550 EUR: 3.550 × 10 % × 10 / 365 = 9,726, shown as 9,73.
    QVERIFY(Child<QLabel>("Summen")->text().contains(QStringLiteral("offene Zinsen: 9,73 EUR")));

    // The message counts payments from 1, the table its rows from 0.
    payments->item(0, 1)->setText(QStringLiteral("zehn"));
    QVERIFY(!window_->Compute());
    QCOMPARE(errors_.last(), QStringLiteral("Zahlung 1: Der Betrag ist kein Betrag."));
  }

  // The window of an owner is one, a window of its own, and stays when the owner's other
  // windows close.
  void oneWindowPerOwner() {
    QWidget owner;
    InterestWindow* first = ShowInterestWindow(&owner, ',');
    QVERIFY(first->isWindow());
    // Qt ends the application when the last window with this attribute closes. Without it, an open
    // interest window does not keep the program running.
    QVERIFY(!first->testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(ShowInterestWindow(&owner, ','), first);
    // Still one child, so the second call made no hidden window that it then failed to return. The
    // owner deletes its windows when it goes out of scope.
    QCOMPARE(owner.findChildren<InterestWindow*>().size(), 1);
  }

  // The chart steps with the rate, not with every period: a payment splits a period but is no
  // step. A rate below 0 % has no chart; the table holds it.
  void rateChartFollowsThePeriods() {
    TypeBusinessClaim();
    QTest::mouseClick(Child<QPushButton>("ZahlungNeu"), Qt::LeftButton);
    auto* payments = Child<QTableWidget>("Zahlungen");
    payments->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1.3.2023")));
    payments->setItem(0, 1, new QTableWidgetItem(QStringLiteral("1000")));
    QVERIFY(window_->Compute());
    // The payment on 1.3.2023 splits the 181 days of 2023 into 60 and 121, so there are three rows
    // but only two rates.
    QCOMPARE(window_->Model->rowCount(), 3);
    auto* view = Child<ChartView>("Verlauf");
    QVERIFY(view->isVisible());
    QCOMPARE(view->Shown().series.size(), 1);
    QCOMPARE(view->Shown().series[0].shape, ChartSeries::Shape::kSteps);
    // A point stands at the end of its step, counted in days from the start: 30 for the end of
    // 2022, and 30 + 181 = 211 for 30.6.2023.
    QCOMPARE(view->Shown().series[0].points, (QList<QPointF>{{30, 8.12}, {211, 10.62}}));
    QCOMPARE(view->Shown().x.title, QStringLiteral("Tage ab dem 02.12.2022"));
    QCOMPARE(view->accessibleDescription(),
             QStringLiteral("ab 02.12.2022 8,12 %, ab 01.01.2023 10,62 %"));

    // The base rate of 2017 with no points: -0,88 %.
    Child<QComboBox>("Art")->setCurrentIndex(4);
    Type("Satz", QStringLiteral("0"));
    Type("ErsterTag", QStringLiteral("1.1.2017"));
    Type("LetzterTag", QStringLiteral("30.6.2017"));
    // Removes the payment of 1.3.2023, which lies outside the days now typed.
    payments->setRowCount(0);
    QVERIFY2(window_->Compute(), qPrintable(errors_.join(QLatin1Char('\n'))));
    QVERIFY(!view->isVisible());
  }

  // A claim saved and opened again shows the same form and the same result; saving again goes to
  // its file without asking.
  void savedClaimOpensAgain() {
    Child<QComboBox>("Art")->setCurrentIndex(3);
    Type("Satz", QStringLiteral("7,25"));
    Type("Hauptforderung", QStringLiteral("3.650,10"));
    Type("Kosten", QStringLiteral("5"));
    Type("ErsterTag", QStringLiteral("1.1.2023"));
    Type("LetzterTag", QStringLiteral("20.1.2024"));
    Child<QComboBox>("Zinstage")->setCurrentIndex(2);
    Child<QCheckBox>("ZahltagMitZinsen")->setChecked(false);
    QTest::mouseClick(Child<QPushButton>("ZahlungNeu"), Qt::LeftButton);
    auto* payments = Child<QTableWidget>("Zahlungen");
    payments->setItem(0, 0, new QTableWidgetItem(QStringLiteral("10.1.2023")));
    payments->setItem(0, 1, new QTableWidgetItem(QStringLiteral("115,5")));
    QVERIFY(window_->Compute());
    // A copy, because the model it comes from goes with the window when MakeWindow() is called
    // below.
    const interest::Result first = window_->Model->Result();

    const QString path = dir_->filePath(QStringLiteral("Müller.tarifex-zinsen"));
    int asked = 0;
    // Counts how often a name is asked for, and gives the path only when the filter and the suffix
    // are those of a claim file. With others the answer is empty and the checks for the file below
    // fail.
    window_->askFileName = [&](const QString&, const QString&, const QString& filter,
                               const QString& suffix) {
      ++asked;
      return filter.contains(QStringLiteral("*.tarifex-zinsen")) &&
                     suffix == QStringLiteral("tarifex-zinsen")
                 ? path
                 : QString();
    };
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(QLatin1Char('\n'))));
    QCOMPARE(asked, 1);
    QVERIFY(QFile::exists(path));
    QCOMPARE(window_->FilePath(), path);
    QCOMPARE(ShownTitle(), QStringLiteral("Müller.tarifex-zinsen – Zinsen"));
    // The window knows its file by now, so the count must stay at 1.
    QTest::mouseClick(Child<QPushButton>("Speichern"), Qt::LeftButton);
    QCOMPARE(asked, 1);

    MakeWindow();
    QVERIFY(window_->OpenFile(path));
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(QLatin1Char('\n'))));
    QCOMPARE(Child<QComboBox>("Art")->currentIndex(), 3);
    QCOMPARE(Child<QLineEdit>("Satz")->text(), QStringLiteral("7,25"));
    QCOMPARE(Child<QLineEdit>("Hauptforderung")->text(), QStringLiteral("3.650,10"));
    // Opening fills the form from the stored values and not from the typed text, so figures come
    // back in full form: 5 as 5,00, 1.1.2023 as 01.01.2023 and 115,5 as 115,50.
    QCOMPARE(Child<QLineEdit>("Kosten")->text(), QStringLiteral("5,00"));
    QCOMPARE(Child<QLineEdit>("ErsterTag")->text(), QStringLiteral("01.01.2023"));
    QCOMPARE(Child<QLineEdit>("Faellig")->text(), QString());  // as the first day, by default
    QCOMPARE(Child<QComboBox>("Zinstage")->currentIndex(), 2);
    QVERIFY(!Child<QCheckBox>("ZahltagMitZinsen")->isChecked());
    // Fetched again, since the earlier table went with the earlier window.
    payments = Child<QTableWidget>("Zahlungen");
    QCOMPARE(payments->rowCount(), 1);
    QCOMPARE(payments->item(0, 1)->text(), QStringLiteral("115,50"));
    QCOMPARE(window_->Model->rowCount(), static_cast<int>(first.periods.size()));
    QCOMPARE(window_->Model->Result().interest, first.interest);
    QCOMPARE(window_->Model->Result().principalOpen, first.principalOpen);

    // A form with a fault is not saved, and the file stays as it was.
    const QByteArray saved = [&] {
      QFile file(path);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // There is no 32nd of January, so the form cannot be turned into a claim. The bytes read
    // before and after the refused save must be equal.
    Type("LetzterTag", QStringLiteral("32.1.2024"));
    QVERIFY(!window_->Save());
    QVERIFY2(errors_.last().startsWith(QStringLiteral("Letzter Zinstag: ")),
             qPrintable(errors_.last()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
  }

  // A damaged file or one of a newer version is refused with its reason; the window keeps what
  // it showed.
  void refusedFilesLeaveTheWindow() {
    Type("Hauptforderung", QStringLiteral("1000"));
    const QString path = dir_->filePath(QStringLiteral("neu.tarifex-zinsen"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "tarifex-interest", "version": 2})");
    // Writes out what QFile still buffers, so that OpenFile() reads the whole text.
    file.close();
    QVERIFY(!window_->OpenFile(path));
    QCOMPARE(errors_.size(), 1);
    QCOMPARE(errors_[0], QStringLiteral("Die Datei „%1“ wurde nicht geöffnet: Format-Version 2 "
                                        "stammt von einer neueren Tarifex-Version; diese liest "
                                        "bis Version 1.")
                             .arg(path));
    QCOMPARE(ShownTitle(), QStringLiteral("Zinsen*"));  // the typing before stays a change
    QCOMPARE(window_->FilePath(), QString());
    QCOMPARE(Child<QLineEdit>("Hauptforderung")->text(), QStringLiteral("1000"));
  }

  // A file opens in a window of its own, once; the window without a file stays the one
  // Datei → Zinsen… shows; a refused file gives its message beside the owner and no window.
  void filesOpenInWindowsOfTheirOwn() {
    const QString path = dir_->filePath(QStringLiteral("a.tarifex-zinsen"));
    interest::Claim claim;
    claim.principal = 100'00;
    claim.from = claim.due = claim.arose = {2020, 1, 1};
    claim.to = {2020, 12, 31};
    // Nothing returned means that the file was written.
    QCOMPARE(interest::SaveClaimFile(claim, QFile::encodeName(path).toStdString()), std::nullopt);
    QWidget owner;
    InterestWindow* opened = OpenInterestWindow(&owner, ',', path);
    QVERIFY(opened != nullptr);
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->Model->rowCount(), 2);  // the base rate changed on 1.7.2020
    // The same path gives the window already open and not a second one on the same file.
    QCOMPARE(OpenInterestWindow(&owner, ',', path), opened);
    InterestWindow* fresh = ShowInterestWindow(&owner, ',');
    QVERIFY(fresh != opened);
    QCOMPARE(ShowInterestWindow(&owner, ','), fresh);

    // Set up before the call, so that it is ready to press Return when the message box appears.
    ModalCloser closer(ModalCloser::PressKey(Qt::Key_Return));
    QCOMPARE(
        OpenInterestWindow(&owner, ',', dir_->filePath(QStringLiteral("fehlt.tarifex-zinsen"))),
        nullptr);
    QTRY_COMPARE(closer.seen, 1);
    QVERIFY2(closer.text.endsWith(QStringLiteral("fehlt.tarifex-zinsen“ gibt es nicht.")),
             qPrintable(closer.text));
    // The two are `opened` and `fresh`: the refused file left no window behind, not even a hidden
    // one.
    QCOMPARE(owner.findChildren<InterestWindow*>().size(), 2);
  }

  // Opening a saved claim leaves it unmarked; every edit of the claim, a payment or a choice marks
  // it, the base rate typed for a missing one does not.
  void editsMarkTheClaim() {
    // One edit with the text named in a failure, the action, and whether the claim must be marked
    // afterwards.
    struct Edit {
      const char* what;
      std::function<void()> make;
      bool marks;
    };
    // Changes a box by key and not by a setter, because Qt emits signals such as activated() only
    // when a user makes the choice.
    const auto key = [this](const char* name, Qt::Key pressed) {
      QWidget* widget = Child<QWidget>(name);
      widget->setFocus();
      QTest::keyClick(widget, pressed);
    };
    // The actions look up their widgets when they run and not when the list is built, so they work
    // on the window made for their turn of the loop below.
    const std::vector<Edit> edits = {
        {"Hauptforderung typed", [&] { Type("Hauptforderung", QStringLiteral("2000")); }, true},
        {"Kosten typed", [&] { Type("Kosten", QStringLiteral("5")); }, true},
        {"Letzter Zinstag typed", [&] { Type("LetzterTag", QStringLiteral("1.1.2025")); }, true},
        {"Art chosen", [&] { key("Art", Qt::Key_Down); }, true},
        {"Zinstage chosen", [&] { key("Zinstage", Qt::Key_Down); }, true},
        {"Verrechnung chosen", [&] { key("Verrechnung", Qt::Key_Down); }, true},
        {"Entgelt switched", [&] { key("Entgelt", Qt::Key_Space); }, true},
        {"Zahltag switched", [&] { key("ZahltagMitZinsen", Qt::Key_Space); }, true},
        {"payment added",
         [&] { QTest::mouseClick(Child<QPushButton>("ZahlungNeu"), Qt::LeftButton); }, true},
        {"payment removed",
         [&] {
           // The saved claim has one payment, so row 0 exists. It is made the current row before
           // the button is clicked.
           Child<QTableWidget>("Zahlungen")->setCurrentCell(0, 0);
           QTest::mouseClick(Child<QPushButton>("ZahlungWeg"), Qt::LeftButton);
         },
         true},
        {"payment changed",
         [&] { Child<QTableWidget>("Zahlungen")->item(0, 1)->setText(QStringLiteral("50,00")); },
         true},
        {"base rate typed",
         [&] {
           Type("Basiszins", QStringLiteral("1,5"));
           // Shows that the keys reached the field. Otherwise typing that went nowhere would pass
           // as an edit that leaves no mark.
           QCOMPARE(Child<QLineEdit>("Basiszins")->text(), QStringLiteral("1,5"));
         },
         false},
        {"computed", [&] { QVERIFY(window_->Compute()); }, false},
    };
    const QString path = SavedClaim(QStringLiteral("Forderung.tarifex-zinsen"));
    QVERIFY(!path.isEmpty());
    QVERIFY(!window_->isWindowModified());
    QCOMPARE(ShownTitle(), QStringLiteral("Zinsen"));
    for (const Edit& edit : edits) {
      // Each edit gets a window of its own, so a mark set by one cannot hide that the next sets
      // none.
      MakeWindow();
      QVERIFY(window_->OpenFile(path));
      QVERIFY2(!window_->isWindowModified(), edit.what);
      QCOMPARE(ShownTitle(), QStringLiteral("Forderung.tarifex-zinsen – Zinsen"));
      edit.make();
      QVERIFY2(window_->isWindowModified() == edit.marks, edit.what);
      // The star follows the file name and does not stand at the end of the title.
      QCOMPARE(ShownTitle(), edit.marks ? QStringLiteral("Forderung.tarifex-zinsen* – Zinsen")
                                        : QStringLiteral("Forderung.tarifex-zinsen – Zinsen"));
    }
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(QLatin1Char('\n'))));
  }

  // Saving clears the mark, under a new name too; a save that fails keeps it.
  void savingClearsTheMark() {
    Type("Hauptforderung", QStringLiteral("1000"));
    Type("ErsterTag", QStringLiteral("1.1.2024"));
    Type("LetzterTag", QStringLiteral("31.12.2024"));
    QCOMPARE(ShownTitle(), QStringLiteral("Zinsen*"));
    const QString path = dir_->filePath(QStringLiteral("neu.tarifex-zinsen"));
    window_->askFileName = [&](const QString&, const QString&, const QString&, const QString&) {
      return path;
    };
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(QLatin1Char('\n'))));
    QVERIFY(!window_->isWindowModified());
    QCOMPARE(ShownTitle(), QStringLiteral("neu.tarifex-zinsen – Zinsen"));

    Type("Hauptforderung", QStringLiteral("2000"));
    QVERIFY(window_->isWindowModified());
    // Saves to the file already known. The principal read back shows that the file was written and
    // the mark not merely cleared.
    QTest::mouseClick(Child<QPushButton>("Speichern"), Qt::LeftButton);
    QVERIFY(!window_->isWindowModified());
    QCOMPARE(PrincipalIn(path), std::optional<std::int64_t>(2000'00));

    // Into a folder that is not there: the claim stays marked, the file as it was.
    Type("Hauptforderung", QStringLiteral("3000"));
    const QString nowhere = dir_->filePath(QStringLiteral("fehlt/neu.tarifex-zinsen"));
    window_->askFileName = [&](const QString&, const QString&, const QString&, const QString&) {
      return nowhere;
    };
    QVERIFY(!window_->SaveAs());
    QCOMPARE(errors_.size(), 1);
    QVERIFY(window_->isWindowModified());
    // A failed SaveAs() must not move the claim to the new path, or the next plain save would go
    // there.
    QCOMPARE(window_->FilePath(), path);
    QCOMPARE(PrincipalIn(path), std::optional<std::int64_t>(2000'00));
  }

  void closingAsks_data() {
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("answer");  // the button pressed; empty for no question
    QTest::addColumn<bool>("diskFails");
    QTest::addColumn<bool>("staysOpen");
    // In cents, as read from the file after the closing. -1 stands for a file that cannot be read,
    // which is the case once its folder is deleted.
    QTest::addColumn<qint64>("principalSaved");
    QTest::newRow("unchanged") << false << QString() << false << false << qint64{1000'00};
    QTest::newRow("Abbrechen") << true << QStringLiteral("Abbrechen") << false << true
                               << qint64{1000'00};
    // Answers are compared with the full button text, so the & of the keyboard shortcut belongs to
    // them. Abbrechen has none.
    QTest::newRow("Verwerfen") << true << QStringLiteral("&Verwerfen") << false << false
                               << qint64{1000'00};
    QTest::newRow("Speichern") << true << QStringLiteral("&Speichern") << false << false
                               << qint64{2500'00};
    QTest::newRow("Speichern fails")
        << true << QStringLiteral("&Speichern") << true << true << qint64{-1};
  }

  // Closing a changed claim asks, and each answer does what it says.
  void closingAsks() {
    QFETCH(bool, edited);
    QFETCH(QString, answer);
    QFETCH(bool, diskFails);
    QFETCH(bool, staysOpen);
    QFETCH(qint64, principalSaved);
    const QString path = SavedClaim(QStringLiteral("Müller.tarifex-zinsen"));
    QVERIFY(!path.isEmpty());
    QVERIFY(window_->OpenFile(path));
    if (edited) Type("Hauptforderung", QStringLiteral("2.500"));
    // The claim is open by now, so only the later save meets the deleted folder.
    if (diskFails) QVERIFY(QDir(QFileInfo(path).path()).removeRecursively());

    QStringList buttons;
    // Notes the text of each button in the box and clicks the one that is the answer of this row.
    ModalCloser closer([&](QWidget* modal) {
      for (QPushButton* button : modal->findChildren<QPushButton*>()) {
        buttons.append(button->text());
        if (button->text() == answer) QTest::mouseClick(button, Qt::LeftButton);
      }
    });
    window_->close();
    // Read straight after close(), so the question has to be asked and answered within that call.
    QCOMPARE(closer.seen, answer.isEmpty() ? 0 : 1);
    if (!answer.isEmpty()) {
      QCOMPARE(closer.title, QStringLiteral("Müller.tarifex-zinsen – Zinsen"));
      QCOMPARE(closer.text, QStringLiteral("Die Zinsberechnung „Müller.tarifex-zinsen“ wurde "
                                           "geändert. Sollen die Änderungen gespeichert werden?"));
      QCOMPARE(closer.icon, QMessageBox::Warning);
      // Sorted so that the check does not depend on the order of the buttons. & sorts before
      // letters, so Abbrechen comes last.
      buttons.sort();
      QCOMPARE(buttons, (QStringList{QStringLiteral("&Speichern"), QStringLiteral("&Verwerfen"),
                                     QStringLiteral("Abbrechen")}));
    }
    QCOMPARE(window_->isVisible(), staysOpen);
    QCOMPARE(errors_.size(), diskFails ? 1 : 0);
    if (staysOpen) {
      QVERIFY(window_->isWindowModified());
      // After Abbrechen and after a failed save the edit is still in the form, exactly as typed.
      QCOMPARE(Child<QLineEdit>("Hauptforderung")->text(), QStringLiteral("2.500"));
    }
    QCOMPARE(PrincipalIn(path),
             principalSaved < 0 ? std::nullopt : std::optional<std::int64_t>(principalSaved));
  }

  // A new claim closed with Speichern asks for its name first; no name keeps the window open.
  void closingANewClaimAsksForItsName() {
    Type("Hauptforderung", QStringLiteral("1000"));
    Type("ErsterTag", QStringLiteral("1.1.2024"));
    Type("LetzterTag", QStringLiteral("31.12.2024"));
    // Empty at first, like a file dialog that is cancelled. The lambda refers to this variable, so
    // the path assigned further down becomes the answer to the second question.
    QString given;
    window_->askFileName = [&](const QString&, const QString&, const QString&, const QString&) {
      return given;
    };
    ModalCloser closer([](QWidget* modal) {
      for (QPushButton* button : modal->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("&Speichern")) {
          QTest::mouseClick(button, Qt::LeftButton);
        }
      }
    });
    window_->close();
    QCOMPARE(closer.seen, 1);
    QCOMPARE(closer.text, QStringLiteral("Die neue Zinsberechnung wurde geändert. Sollen die "
                                         "Änderungen gespeichert werden?"));
    // Speichern without a name counts as not saved, so the closing is called off and the claim
    // stays marked.
    QVERIFY(window_->isVisible());
    QVERIFY(window_->isWindowModified());

    given = dir_->filePath(QStringLiteral("neu.tarifex-zinsen"));
    QTest::qWait(50);  // the closer sees the first box gone before the next one comes
    window_->close();
    QTRY_COMPARE(closer.seen, 2);
    QVERIFY(!window_->isVisible());
    QCOMPARE(PrincipalIn(given), std::optional<std::int64_t>(1000'00));
  }

  // The fields that do not apply to a kind are off.
  void fieldsFollowTheKind() {
    auto* kind = Child<QComboBox>("Art");
    // Checked before a kind is chosen, so this is also the state the window starts in.
    QVERIFY(!Child<QLineEdit>("Satz")->isEnabled());
    QVERIFY(Child<QCheckBox>("Entgelt")->isEnabled());
    QVERIFY(!Child<QComboBox>("Lesart")->isEnabled());
    kind->setCurrentIndex(2);
    QVERIFY(Child<QComboBox>("Lesart")->isEnabled());
    kind->setCurrentIndex(4);
    QVERIFY(Child<QLineEdit>("Satz")->isEnabled());
    QVERIFY(!Child<QCheckBox>("Entgelt")->isEnabled());
    // The field serves more than one kind, so its accessible name has to say what the number means
    // for the kind now chosen.
    QCOMPARE(Child<QLineEdit>("Satz")->accessibleName(),
             QStringLiteral("Prozentpunkte über dem Basiszinssatz"));
  }
};

// Supplies main() with the application object and runs the tests. The .moc include after it is
// needed because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(InterestWindowTest)
#include "interest_window_test.moc"
