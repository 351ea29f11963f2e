#include "ui/table/fee_chart.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "fees/edition_catalog.h"
#include "fees/fee_curve.h"
#include "fees/fee_of.h"
#include "pdf_text.h"
#include "pixels.h"
#include "support/fee_table_window_parts.h"
#include "ui/common/german_qt_texts.h"
#include "ui/table/fee_table_model.h"
#include "ui/table/fee_table_window.h"

namespace {

using fees::Law;

QStringList SeriesNames(const Chart& chart) {
  QStringList names;
  for (const ChartSeries& series : chart.series) names.append(series.name);
  return names;
}

// The y of a staircase series at `x`: the step whose bound is the first at or above it.
double StepAt(const ChartSeries& series, double x) {
  for (const QPointF& point : series.points) {
    if (x <= point.x()) return point.y();
  }
  return -1;
}

int DarkPixels(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 160;
  }
  return dark;
}

}  // namespace

class FeeChartTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FeeTableWindow> window_;
  QString savePath_;
  QTemporaryDir dir_;

  FeeTableWindowParts Parts() const { return FeeTableWindowParts(window_.get()); }
  FeeChartPanel* Panel() const { return window_->findChild<FeeChartPanel*>(); }

  void ChooseLaw(const QString& name) {
    QComboBox* law = Parts().Law;
    law->setCurrentIndex(law->findText(name));
    QCOMPARE(law->currentText(), name);
  }

 private slots:
  void initTestCase() {
    QVERIFY(InstallGermanQtTexts(*qApp));
    QVERIFY(dir_.isValid());
  }

  void init() {
    window_ = std::make_unique<FeeTableWindow>(',');
    window_->showError = [](const QString& message) { QFAIL(qPrintable(message)); };
    window_->askFileName = [this](const QString&, const QString&, const QString&, const QString&) {
      return savePath_;
    };
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

  void cleanup() { window_.reset(); }

  // Each curve's step holding a value is the fee FeeOf gives for it, on both sides of a step.
  void curvesAreTheFeesOfFeeOf() {
    const std::vector<const fees::Edition*> editions = {fees::EditionOn(Law::kRvg, {2004, 7, 1}),
                                                        fees::EditionOn(Law::kRvg, {2025, 6, 1})};
    const Chart chart = FeeChart(editions, money::Currency::kEur, 40000, ',');
    QCOMPARE(SeriesNames(chart), (QStringList{"RVG 2004", "RVG 2025"}));
    QCOMPARE(chart.x.title, QStringLiteral("Gegenstandswert in Tsd. EUR"));
    QCOMPARE(chart.x.labelDivisor, 1000.0);
    QCOMPARE(chart.y.title, QStringLiteral("Volle Gebühr in EUR"));
    for (std::size_t i = 0; i < editions.size(); ++i) {
      for (const double value : {0.5, 300.0, 500.0, 500.01, 1000.0, 12345.67, 25000.0, 40000.0}) {
        fees::FeeQuery query;
        query.law = editions[i]->law;
        query.day = editions[i]->first;
        query.value = value;
        const std::optional<money::Money> fee = fees::FeeOf(query).fee;
        QVERIFY(fee.has_value());
        QCOMPARE(qRound64(StepAt(chart.series[static_cast<qsizetype>(i)], value) * 100),
                 fee->Minor());
      }
    }
    // The step at 600 EUR: 45 EUR up to it in RVG 2004, 65 EUR from the next cent.
    QCOMPARE(StepAt(chart.series[0], 600), 45.0);
    QCOMPARE(StepAt(chart.series[0], 600.01), 65.0);
    QCOMPARE(chart.note,
             QStringLiteral("Alle Beträge in EUR; die Fassungen in DM zeigt das Diagramm einer "
                            "Tabelle in DM."));
  }

  // Curves of more steps than a chart shows are thinned, and the note says so.
  void thinnedCurvesAreNamed() {
    const auto editions = fees::EditionsIn(fees::kEditions, money::Currency::kEur);
    const Chart chart = FeeChart(editions, money::Currency::kEur, 1e9, '.');
    bool thinned = false;
    for (std::size_t i = 0; i < editions.size(); ++i) {
      const fees::FeeCurve curve = fees::FeeCurveOf(*editions[i], 1e9);
      thinned = thinned || curve.thinned;
      QCOMPARE(chart.series[static_cast<qsizetype>(i)].points.size(),
               static_cast<qsizetype>(curve.steps.size()));
      QVERIFY(curve.steps.size() <= fees::kMaxCurveSteps);
    }
    QVERIFY(thinned);
    QVERIFY2(chart.note.endsWith(QStringLiteral(
                 "Eine Kurve mit mehr als 4,000 Stufen zeigt nur einen Teil davon.")),
             qPrintable(chart.note));
  }

  // Alt+M shows the chart in place of the table, and every control of it is reached by Tab and
  // named for a screen reader; the table's own law is chosen, in the table's currency only.
  void keyboardShowsAndChoosesTheChart() {
    QVERIFY(Panel() == nullptr);  // made on demand only
    QTest::keyClick(window_.get(), Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(Parts().ChartButton->isChecked());
    FeeChartPanel* panel = Panel();
    QVERIFY(panel != nullptr);
    QTRY_VERIFY(panel->isVisible());
    QVERIFY(!Parts().Table->isVisible());

    // KostO 1994 is a DM table: the DM editions are offered, the KostO's chosen.
    QStringList offered;
    for (int row = 0; row < panel->Editions->count(); ++row) {
      offered.append(panel->Editions->item(row)->text().section(QLatin1Char(' '), 0, 1));
    }
    QCOMPARE(offered, (QStringList{"BRAGO 1994", "GKG 1987", "GKG 1994", "KostO 1994"}));
    QCOMPARE(SeriesNames(panel->View->Shown()), QStringList{"KostO 1994"});
    QCOMPARE(panel->View->Shown().x.title, QStringLiteral("Gegenstandswert in Tsd. DM"));

    auto* rules = window_->findChild<QWidget*>(QStringLiteral("RulesArea"));
    Parts().ChartButton->setFocus(Qt::TabFocusReason);
    for (QWidget* next : QList<QWidget*>{panel->Editions, panel->View, panel->CopyImageButton,
                                         rules, Parts().CopyButton}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    for (QWidget* control : QList<QWidget*>{panel->Editions, panel->View, panel->CopyImageButton,
                                            Parts().ChartButton}) {
      QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
      QVERIFY(!spoken->text(QAccessible::Name).isEmpty());
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(panel->Editions)->text(QAccessible::Name),
             QStringLiteral("Kurven der Fassungen"));

    // Alt+V to the list, Home to BRAGO 1994, Space takes it in.
    QTest::keyClick(window_.get(), Qt::Key_V, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), panel->Editions);
    QTest::keyClick(panel->Editions, Qt::Key_Home);
    QTest::keyClick(panel->Editions, Qt::Key_Space);
    QCOMPARE(SeriesNames(panel->View->Shown()), (QStringList{"BRAGO 1994", "KostO 1994"}));
    const QString description =
        QAccessible::queryAccessibleInterface(panel->View)->text(QAccessible::Description);
    QVERIFY2(description.contains(QStringLiteral("BRAGO 1994 und KostO 1994")),
             qPrintable(description));
    QVERIFY2(description.contains(QStringLiteral("in der Tabelle")), qPrintable(description));
    QVERIFY2(description.contains(QStringLiteral("bis 1.000.000 DM")), qPrintable(description));

    // Another edition of the law keeps the choice; another law in euro offers the euro editions
    // and takes its own.
    Parts().Edition->setCurrentIndex(Parts().Edition->count() - 1);  // KostO 2002 (Euro)
    QVERIFY(!SeriesNames(panel->View->Shown()).contains(QStringLiteral("BRAGO 1994")));
    ChooseLaw(QStringLiteral("RVG"));
    QCOMPARE(SeriesNames(panel->View->Shown()),
             (QStringList{"RVG 2004", "RVG 2013", "RVG 2021", "RVG 2025"}));
    QCOMPARE(panel->View->Shown().x.title, QStringLiteral("Gegenstandswert in Tsd. EUR"));
    for (int row = 0; row < panel->Editions->count(); ++row) {
      QVERIFY(!panel->Editions->item(row)->text().contains(QStringLiteral("1994")));
    }
    Parts().Edition->setCurrentIndex(0);
    QCOMPARE(SeriesNames(panel->View->Shown()).size(), 4);
    // A legal-aid table draws its editions and the § 13 fees of the edition it shows beside them.
    ChooseLaw(QStringLiteral("RVG (PKH/VKH)"));
    QStringList legalAid = SeriesNames(panel->View->Shown());
    legalAid.sort();
    QCOMPARE(legalAid, (QStringList{"RVG 2004 (PKH/VKH)", "RVG 2013 (PKH/VKH)",
                                    "RVG 2021 (PKH/VKH)", "RVG 2025", "RVG 2025 (PKH/VKH)"}));

    // Alt+M again: the table is back; Alt+T from the chart too, as the table's label says.
    QTest::keyClick(window_.get(), Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(Parts().Table->isVisible());
    QVERIFY(!panel->isVisible());
    QTest::keyClick(window_.get(), Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(panel->isVisible());
    panel->View->setFocus();
    QTest::keyClick(window_.get(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(Parts().Table->isVisible());
    QVERIFY(!Parts().ChartButton->isChecked());
    QTest::keyClick(window_.get(), Qt::Key_T, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Parts().Table);
  }

  // On screen, each curve has its colour where its steps lie.
  void chartOnScreenFollowsTheFees() {
    ChooseLaw(QStringLiteral("RVG"));
    Parts().ChartButton->click();
    ChartView* view = Panel()->View;
    QTRY_VERIFY(view->isVisible());
    QVERIFY(view->width() > 300 && view->height() > 200);
    const QImage image = view->grab().toImage();
    const ChartFrame frame = LayOutChart(view->Shown(), view->ChartArea(), view->font(), view);
    QCOMPARE(frame.xMax, 1000000.0);
    // RVG 2004 is solid: every step's tread. RVG 2013, dashed: most of its treads.
    int dashedHits = 0;
    double before = 0;
    const ChartSeries& rvg2004 = view->Shown().series[0];
    for (const QPointF& point : rvg2004.points) {
      if (frame.Map({point.x(), 0}).x() - frame.Map({before, 0}).x() > 6) {
        QVERIFY2(
            ColourNear(image, frame.Map({(before + point.x()) / 2, point.y()}), SeriesColor(0)),
            qPrintable(QString::number(point.x())));
      }
      before = point.x();
    }
    const ChartSeries& rvg2013 = view->Shown().series[1];
    before = 0;
    for (const QPointF& point : rvg2013.points) {
      dashedHits +=
          ColourNear(image, frame.Map({(before + point.x()) / 2, point.y()}), SeriesColor(1));
      before = point.x();
    }
    QVERIFY2(dashedHits * 2 > rvg2013.points.size(), qPrintable(QString::number(dashedHits)));
  }

  // The PDF holds the chart after the table: its title, axes and legend as text, and its lines
  // on the page; without the chart shown, the sheet is the table alone.
  void pdfHoldsTheChartWithTheTable() {
    ChooseLaw(QStringLiteral("RVG"));
    Parts().Upto->setText(QStringLiteral("20.000"));
    QTest::keyClick(Parts().Upto, Qt::Key_Return);
    // The last row, 19 000 EUR, as the table shows it.
    const int last = window_->Model->rowCount() - 1;
    const QStringList lastRow = {window_->Model->index(last, 0).data().toString(),
                                 window_->Model->index(last, 1).data().toString()};
    QCOMPARE(lastRow.front(), QStringLiteral("19.000"));
    savePath_ = dir_.filePath(QStringLiteral("ohne.pdf"));
    window_->SavePdf();
    const QString without = PdfText(savePath_);
    const QImage withoutPage = PdfFirstPage(savePath_, 40);
    QVERIFY(HasRow(without, lastRow));
    QVERIFY(!without.contains(QStringLiteral("Volle Gebühr nach dem Gegenstandswert")));

    Parts().ChartButton->click();
    savePath_ = dir_.filePath(QStringLiteral("mit.pdf"));
    window_->SavePdf();
    const QString with = PdfText(savePath_);
    QVERIFY(HasRow(with, lastRow));
    for (const QString& item :
         {QStringLiteral("Volle Gebühr nach dem Gegenstandswert"),
          QStringLiteral("Gegenstandswert in Tsd. EUR"), QStringLiteral("Volle Gebühr in EUR"),
          QStringLiteral("RVG 2004"), QStringLiteral("RVG 2013"), QStringLiteral("RVG 2021"),
          QStringLiteral("RVG 2025"), QStringLiteral("Alle Beträge in EUR")}) {
      QVERIFY2(with.contains(item), qPrintable(item + QLatin1Char('\n') + with));
    }
    QVERIFY(with.indexOf(lastRow.back()) < with.indexOf(QStringLiteral("RVG 2013")));
    QVERIFY(with.indexOf(QStringLiteral("RVG 2013")) <
            with.indexOf(QStringLiteral("Berechnungsgrundlagen")));
    // Value ticks in thousands: 0, 5, 10, 15, 20.
    QVERIFY2(HasRow(with, {"0", "5", "10", "15", "20"}), qPrintable(with));
    const QImage withPage = PdfFirstPage(savePath_, 40);
    QVERIFY(!withPage.isNull() && !withoutPage.isNull());
    QVERIFY2(DarkPixels(withPage) > DarkPixels(withoutPage) + 1000,
             qPrintable(
                 QStringLiteral("%1 / %2").arg(DarkPixels(withPage)).arg(DarkPixels(withoutPage))));
  }

  // "Bild kopieren" (Alt+L) puts the chart on the clipboard as a picture.
  void copyPutsThePictureOnTheClipboard() {
    QApplication::clipboard()->clear();
    Parts().ChartButton->click();
    QTRY_VERIFY(Panel()->isVisible());
    QTest::keyClick(window_.get(), Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(!QApplication::clipboard()->image().isNull());
    const QImage image = QApplication::clipboard()->image();
    QCOMPARE(image.size(), Panel()->View->size() * 2);
    int coloured = 0;
    for (int y = 0; y < image.height(); y += 2) {
      for (int x = 0; x < image.width(); x += 2)
        coloured += image.pixelColor(x, y) == SeriesColor(0);
    }
    QVERIFY2(coloured > 200, qPrintable(QString::number(coloured)));
  }

  // With no edition chosen the chart is empty, and says so.
  void noEditionChosen() {
    Parts().ChartButton->click();
    FeeChartPanel* panel = Panel();
    for (int row = 0; row < panel->Editions->count(); ++row) {
      panel->Editions->item(row)->setCheckState(Qt::Unchecked);
    }
    QVERIFY(panel->View->Shown().series.isEmpty());
    QCOMPARE(panel->View->accessibleDescription(),
             QStringLiteral("Keine Fassung gewählt: das Diagramm ist leer."));
  }
};

QTEST_MAIN(FeeChartTest)
#include "fee_chart_test.moc"
