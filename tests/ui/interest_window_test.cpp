#include "ui/interest/interest_window.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "interest/entered_rates.h"
#include "interest/interest_file.h"
#include "pdf_text.h"
#include "support/modal_closer.h"
#include "ui/common/chart.h"
#include "ui/interest/interest_model.h"

class InterestWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<InterestWindow> window_;
  QStringList errors_;

  template <typename T>
  T* Child(const char* name) {
    T* child = window_->findChild<T*>(QLatin1String(name));
    if (child == nullptr) qFatal("no child %s", name);
    return child;
  }
  void Type(const char* field, const QString& text) {
    QLineEdit* edit = Child<QLineEdit>(field);
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  QString RatesPath() const { return dir_->filePath(QStringLiteral("base-rates.json")); }
  void MakeWindow() {
    window_ = std::make_unique<InterestWindow>(',', RatesPath());
    window_->showError = [this](const QString& message) { errors_.append(message); };
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    errors_.clear();
    MakeWindow();
  }
  void cleanup() { window_.reset(); }

  // The published figure, typed as a user types it and worked out by the button.
  void publishedFigure() {
    QAbstractItemModelTester tester(window_->Model,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    Type("Hauptforderung", QStringLiteral("137.277,82"));
    Type("ErsterTag", QStringLiteral("1.1.2000"));
    Type("LetzterTag", QStringLiteral("2.6.2002"));
    Type("Faellig", QStringLiteral("31.12.1999"));
    QTest::mouseClick(Child<QPushButton>("Berechnen"), Qt::LeftButton);
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(QLatin1Char('\n'))));
    QCOMPARE(window_->Model->rowCount(), 3);
    QCOMPARE(window_->Model->index(2, InterestModel::kDays).data().toString(),
             QStringLiteral("153"));
    QCOMPARE(window_->Model->index(0, InterestModel::kAmount).data().toString(),
             QStringLiteral("5.491,1128"));
    QCOMPARE(window_->Model->index(0, InterestModel::kRate).data().toString(),
             QStringLiteral("4,00 %"));
    const QString sums = Child<QLabel>("Summen")->text();
    QVERIFY2(sums.contains(QStringLiteral("Zinsen: 13.283,98 EUR")), qPrintable(sums));
    QVERIFY2(sums.contains(QStringLiteral("act/act")), qPrintable(sums));
    QVERIFY2(sums.contains(QStringLiteral("Zinsen je Tag ab dem 03.06.2002: 15,0441 EUR")),
             qPrintable(sums));

    QTest::mouseClick(Child<QPushButton>("Kopieren"), Qt::LeftButton);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);  // the headers, three periods and the end of the last line
    QVERIFY2(lines[0].startsWith(QStringLiteral("von\tbis\tTage\tJahr\tKapital EUR\tZinsen EUR")),
             qPrintable(lines[0]));
    QVERIFY2(lines[3].startsWith(QStringLiteral(
                 "01.01.2002\t02.06.2002\t153\t365\t137.277,82\t2.301,7541\t4,00 %")),
             qPrintable(lines[3]));
  }

  // The claim statement as its reader sees it in the PDF: the claim, every period with its rate
  // and basis, the sums under the amounts, the interest per day and the day count.
  void sheetAsPdf() {
    Type("Hauptforderung", QStringLiteral("10000"));
    Type("ErsterTag", QStringLiteral("02.12.2022"));
    Type("LetzterTag", QStringLiteral("30.6.2023"));
    Type("Faellig", QStringLiteral("1.12.2022"));
    Type("Entstanden", QStringLiteral("1.11.2022"));
    Child<QCheckBox>("Entgelt")->setChecked(true);
    QVERIFY(window_->Compute());
    const QString path = dir_->filePath(QStringLiteral("aufstellung.pdf"));
    window_->askFileName = [&path](const QString&, const QString&, const QString&, const QString&) {
      return path;
    };
    QTest::mouseClick(Child<QPushButton>("PdfSpeichern"), Qt::LeftButton);
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(QLatin1Char('\n'))));
    const QString text = PdfText(path);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    const QString simplified = text.simplified();
    for (const QString& expected :
         {QStringLiteral("Forderungsaufstellung"), QStringLiteral("Hauptforderung: 10.000,00 EUR"),
          QStringLiteral("02.12.2022 31.12.2022 30 365 10.000,00"),
          QStringLiteral("Basiszinssatz -0,88 % (§ 247 BGB ab 01.07.2022)"),
          QStringLiteral("+ 9 Prozentpunkte = 8,12 % – § 288 Abs. 2 BGB"),
          QStringLiteral("Pauschale (§ 288 Abs. 5 BGB) 40,00"),
          QStringLiteral("Zinsen je Tag ab dem 01.07.2023"), QStringLiteral("act/act")}) {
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
    const QStringList rows = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(rows.size(), 4);  // the headers, two periods, the end of the last line
    QCOMPARE(rows[1].section(QLatin1Char(';'), 0, 5),
             QStringLiteral("02.12.2022;31.12.2022;30;365;10000,00;66,7397"));

    PrintSheet previewed;
    window_->showPreview = [&previewed](const PrintSheet& sheet) { previewed = sheet; };
    QTest::mouseClick(Child<QPushButton>("Drucken"), Qt::LeftButton);
    QCOMPARE(previewed.table.rows.size(), 2);
    QCOMPARE(previewed.title, QStringLiteral("Forderungsaufstellung"));
  }

  // A half-year past the table: no result, the field for its rate; the rate entered is kept in
  // its file, used, marked, and known again to the next window.
  void missingRateIsAskedForAndKept() {
    Child<QComboBox>("Art")->setCurrentIndex(4);
    Type("Satz", QStringLiteral("5"));
    Type("Hauptforderung", QStringLiteral("1000"));
    Type("ErsterTag", QStringLiteral("01.06.2026"));
    Type("LetzterTag", QStringLiteral("31.07.2026"));
    QVERIFY(!window_->Compute());
    QVERIFY(errors_.isEmpty());
    QVERIFY(Child<QWidget>("FehlenderSatz")->isVisible());
    QVERIFY(Child<QLabel>("FehlenderSatzText")->text().contains(QStringLiteral("ab 01.07.2026")));
    QCOMPARE(window_->Model->rowCount(), 0);
    QVERIFY(!Child<QPushButton>("Kopieren")->isEnabled());

    Type("Basiszins", QStringLiteral("1,02"));
    QTest::mouseClick(Child<QPushButton>("BasiszinsUebernehmen"), Qt::LeftButton);
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(QLatin1Char('\n'))));
    QVERIFY(!Child<QWidget>("FehlenderSatz")->isVisible());
    QCOMPARE(window_->Model->rowCount(), 2);
    QCOMPARE(window_->Model->index(1, InterestModel::kRate).data().toString(),
             QStringLiteral("Basiszinssatz 1,02 % (§ 247 BGB ab 01.07.2026, eingegeben) + 5 "
                            "Prozentpunkte = 6,02 %"));
    QVERIFY(Child<QLabel>("Hinweise")->text().contains(QStringLiteral("vom Benutzer eingegeben")));
    QVERIFY(QFile::exists(RatesPath()));

    MakeWindow();
    QCOMPARE(window_->EnteredRates().size(), std::size_t{1});
    QCOMPARE(window_->EnteredRates()[0].hundredths, 102);
  }

  // Without a path of its own the window keeps its rates where tarifex-cli reads them.
  void defaultRatesAreTheCommandLines() {
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_->path()));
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
    const bool computed = window.EnterMissingRate();
    if (before.isNull()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", before);
    }
    QVERIFY2(computed, qPrintable(errors_.join(QLatin1Char('\n'))));
    const std::vector<interest::EnteredRate> kept = interest::ReadEnteredRates(
        QFile::encodeName(dir_->filePath(QStringLiteral("tarifex/base-rates.json"))).toStdString());
    QCOMPARE(kept.size(), std::size_t{1});
    QCOMPARE(kept[0].hundredths, 150);
  }

  // A kept rate for a day Tarifex knows, for a day no rate begins on or out of range, and a file
  // of another kind are left out; the rest is used.
  void keptRatesAreReadWithCare() {
    const auto write = [this](const QByteArray& text) {
      QFile file(RatesPath());
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(text);
    };
    write(R"({"format":"tarifex-basiszins","version":1,"rates":[
      {"ab":"2026-01-01","hundertstel":1},{"ab":"2026-08-01","hundertstel":2},
      {"ab":"2027-01-01","hundertstel":99999},{"ab":"2027-07-01","hundertstel":"3"},
      {"ab":"2026-07-01","hundertstel":-50},{"ab":"2026-07-01","hundertstel":7}]})");
    const std::vector<interest::EnteredRate> rates = window_->EnteredRates();
    QCOMPARE(rates.size(), std::size_t{1});
    QCOMPARE(rates[0].from, (money::Date{2026, 7, 1}));
    QCOMPARE(rates[0].hundredths, -50);
    write(R"({"format":"other","rates":[{"ab":"2026-07-01","hundertstel":1}]})");
    QVERIFY(window_->EnteredRates().empty());
    write("not json");
    QVERIFY(window_->EnteredRates().empty());
  }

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
    Type("Faellig", QStringLiteral("1.2.2020"));
    QVERIFY(!window_->Compute());
    QCOMPARE(errors_.size(), 2);
    QCOMPARE(errors_[1], QStringLiteral("Der erste Zinstag liegt vor der Fälligkeit."));
  }

  // A payment typed into its table is applied by § 367: costs, interest, then principal.
  void paymentsFromTheirTable() {
    Child<QComboBox>("Art")->setCurrentIndex(3);
    Type("Satz", QStringLiteral("10"));
    Type("Hauptforderung", QStringLiteral("3650"));
    Type("Kosten", QStringLiteral("5"));
    Type("ErsterTag", QStringLiteral("1.1.2023"));
    Type("LetzterTag", QStringLiteral("20.1.2023"));
    QTest::mouseClick(Child<QPushButton>("ZahlungNeu"), Qt::LeftButton);
    auto* payments = Child<QTableWidget>("Zahlungen");
    payments->setItem(0, 0, new QTableWidgetItem(QStringLiteral("10.1.2023")));
    payments->setItem(0, 1, new QTableWidgetItem(QStringLiteral("115")));
    QVERIFY(window_->Compute());
    QCOMPARE(window_->Model->Result().payments.size(), std::size_t{1});
    QCOMPARE(window_->Model->Result().payments[0].toPrincipal, 10'000);
    QCOMPARE(window_->Model->index(1, InterestModel::kPrincipal).data().toString(),
             QStringLiteral("3.550,00"));
    QVERIFY(Child<QLabel>("Summen")->text().contains(QStringLiteral("offene Zinsen: 9,73 EUR")));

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
    QVERIFY(!first->testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(ShowInterestWindow(&owner, ','), first);
    QCOMPARE(owner.findChildren<InterestWindow*>().size(), 1);
  }

  // The chart steps with the rate, not with every period: a payment splits a period but is no
  // step. A rate below 0 % has no chart; the table holds it.
  void rateChartFollowsThePeriods() {
    Type("Hauptforderung", QStringLiteral("10000"));
    Type("ErsterTag", QStringLiteral("02.12.2022"));
    Type("LetzterTag", QStringLiteral("30.6.2023"));
    Type("Faellig", QStringLiteral("1.12.2022"));
    Type("Entstanden", QStringLiteral("1.11.2022"));
    Child<QCheckBox>("Entgelt")->setChecked(true);
    QTest::mouseClick(Child<QPushButton>("ZahlungNeu"), Qt::LeftButton);
    auto* payments = Child<QTableWidget>("Zahlungen");
    payments->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1.3.2023")));
    payments->setItem(0, 1, new QTableWidgetItem(QStringLiteral("1000")));
    QVERIFY(window_->Compute());
    QCOMPARE(window_->Model->rowCount(), 3);
    auto* view = Child<ChartView>("Verlauf");
    QVERIFY(view->isVisible());
    QCOMPARE(view->Shown().series.size(), 1);
    QCOMPARE(view->Shown().series[0].shape, ChartSeries::Shape::kSteps);
    QCOMPARE(view->Shown().series[0].points, (QList<QPointF>{{30, 8.12}, {211, 10.62}}));
    QCOMPARE(view->Shown().x.title, QStringLiteral("Tage ab dem 02.12.2022"));
    QCOMPARE(view->accessibleDescription(),
             QStringLiteral("ab 02.12.2022 8,12 %, ab 01.01.2023 10,62 %"));

    // The base rate of 2017 with no points: -0,88 %.
    Child<QComboBox>("Art")->setCurrentIndex(4);
    Type("Satz", QStringLiteral("0"));
    Type("ErsterTag", QStringLiteral("1.1.2017"));
    Type("LetzterTag", QStringLiteral("30.6.2017"));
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
    const interest::Result first = window_->Model->Result();

    const QString path = dir_->filePath(QStringLiteral("Müller.tarifex-zinsen"));
    int asked = 0;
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
    QCOMPARE(window_->windowTitle(), QStringLiteral("Müller.tarifex-zinsen – Zinsen"));
    QTest::mouseClick(Child<QPushButton>("Speichern"), Qt::LeftButton);
    QCOMPARE(asked, 1);

    MakeWindow();
    QVERIFY(window_->OpenFile(path));
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(QLatin1Char('\n'))));
    QCOMPARE(Child<QComboBox>("Art")->currentIndex(), 3);
    QCOMPARE(Child<QLineEdit>("Satz")->text(), QStringLiteral("7,25"));
    QCOMPARE(Child<QLineEdit>("Hauptforderung")->text(), QStringLiteral("3.650,10"));
    QCOMPARE(Child<QLineEdit>("Kosten")->text(), QStringLiteral("5,00"));
    QCOMPARE(Child<QLineEdit>("ErsterTag")->text(), QStringLiteral("01.01.2023"));
    QCOMPARE(Child<QLineEdit>("Faellig")->text(), QString());  // as the first day, by default
    QCOMPARE(Child<QComboBox>("Zinstage")->currentIndex(), 2);
    QVERIFY(!Child<QCheckBox>("ZahltagMitZinsen")->isChecked());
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
    file.close();
    QVERIFY(!window_->OpenFile(path));
    QCOMPARE(errors_.size(), 1);
    QCOMPARE(errors_[0], QStringLiteral("Die Datei „%1“ wurde nicht geöffnet: Format-Version 2 "
                                        "stammt von einer neueren Tarifex-Version; diese liest "
                                        "bis Version 1.")
                             .arg(path));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Zinsen"));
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
    QCOMPARE(interest::SaveClaimFile(claim, QFile::encodeName(path).toStdString()), std::nullopt);
    QWidget owner;
    InterestWindow* opened = OpenInterestWindow(&owner, ',', path);
    QVERIFY(opened != nullptr);
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->Model->rowCount(), 2);  // the base rate changed on 1.7.2020
    QCOMPARE(OpenInterestWindow(&owner, ',', path), opened);
    InterestWindow* fresh = ShowInterestWindow(&owner, ',');
    QVERIFY(fresh != opened);
    QCOMPARE(ShowInterestWindow(&owner, ','), fresh);

    ModalCloser closer(ModalCloser::PressKey(Qt::Key_Return));
    QCOMPARE(
        OpenInterestWindow(&owner, ',', dir_->filePath(QStringLiteral("fehlt.tarifex-zinsen"))),
        nullptr);
    QTRY_COMPARE(closer.seen, 1);
    QVERIFY2(closer.text.endsWith(QStringLiteral("fehlt.tarifex-zinsen“ gibt es nicht.")),
             qPrintable(closer.text));
    QCOMPARE(owner.findChildren<InterestWindow*>().size(), 2);
  }

  // The fields that do not apply to a kind are off.
  void fieldsFollowTheKind() {
    auto* kind = Child<QComboBox>("Art");
    QVERIFY(!Child<QLineEdit>("Satz")->isEnabled());
    QVERIFY(Child<QCheckBox>("Entgelt")->isEnabled());
    QVERIFY(!Child<QComboBox>("Lesart")->isEnabled());
    kind->setCurrentIndex(2);
    QVERIFY(Child<QComboBox>("Lesart")->isEnabled());
    kind->setCurrentIndex(4);
    QVERIFY(Child<QLineEdit>("Satz")->isEnabled());
    QVERIFY(!Child<QCheckBox>("Entgelt")->isEnabled());
    QCOMPARE(Child<QLineEdit>("Satz")->accessibleName(),
             QStringLiteral("Prozentpunkte über dem Basiszinssatz"));
  }
};

QTEST_MAIN(InterestWindowTest)
#include "interest_window_test.moc"
