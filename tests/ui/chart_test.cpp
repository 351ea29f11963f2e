#include "ui/common/chart.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "pdf_text.h"
#include "pixels.h"
#include "ui/common/print_sheet.h"

namespace {

// Two series: a staircase up to `largest` (ten steps) and a dashed line below it.
Chart TwoSeries(char separator = ',', double largest = 1e6) {
  Chart chart;
  chart.title = QStringLiteral("Volle Gebühr");
  chart.x = {QStringLiteral("Gegenstandswert in Tsd. EUR"), 1000};
  chart.y = {QStringLiteral("Gebühr in EUR"), 1};
  chart.separator = separator;
  ChartSeries steps{QStringLiteral("Treppe 2025"), {}, ChartSeries::Shape::kSteps};
  for (int i = 1; i <= 10; ++i) steps.points.append({i * largest / 10, 400.0 * i});
  ChartSeries line{QStringLiteral("Gerade 2004"), {{0, 0}, {largest, 2000}}};
  chart.series = {steps, line};
  chart.note = QStringLiteral("Nur Fassungen in EUR");
  return chart;
}

// Three stacked levels of bars over named categories, as running sums: each level 300 higher.
Chart StackedBars(const QStringList& categories) {
  Chart chart;
  chart.title = QStringLiteral("Kosten");
  chart.x.title = QStringLiteral("Instanz");
  chart.xCategories = categories;
  chart.y.title = QStringLiteral("EUR");
  for (int level = 0; level < 3; ++level) {
    ChartSeries series{QStringLiteral("Stufe %1").arg(level), {}, ChartSeries::Shape::kBars};
    for (int i = 1; i <= categories.size(); ++i)
      series.points.append({double(i), 300.0 * (level + 1) * i});
    chart.series.append(series);
  }
  return chart;
}

}  // namespace

class ChartTest : public QObject {
  Q_OBJECT

 private slots:
  // The painted widget has each series' colour where its path lies, and not between the paths.
  void curvesLieWhereTheirPointsMap() {
    ChartView view;
    view.resize(800, 500);
    view.SetChart(TwoSeries());
    const QImage image = view.grab().toImage();
    const ChartFrame frame = LayOutChart(view.Shown(), view.ChartArea(), view.font(), &view);
    QCOMPARE(frame.xMax, 1000000.0);
    QCOMPARE(frame.yMax, 4000.0);
    const QColor stairs = SeriesColor(0);
    const QColor line = SeriesColor(1);
    QVERIFY(stairs != line);
    double before = 0;
    for (const QPointF& point : view.Shown().series[0].points) {
      // The tread of each step, and the riser up to it at the previous bound.
      const QPointF tread = frame.Map({(before + point.x()) / 2, point.y()});
      QVERIFY2(ColourNear(image, tread, stairs), qPrintable(QString::number(point.x())));
      if (before > 0) {
        const QPointF riser = frame.Map({before, point.y() - 200});
        QVERIFY2(ColourNear(image, riser, stairs), qPrintable(QString::number(point.x())));
      }
      // Halfway between the staircase and the line below it lies neither.
      const QPointF between = frame.Map({(before + point.x()) / 2, point.y() * 0.75});
      QVERIFY(!ColourNear(image, between, stairs) && !ColourNear(image, between, line));
      before = point.x();
    }
    // The dashed line: its colour along most of its length, with the gaps of its dashes.
    int hits = 0;
    for (int i = 1; i < 40; ++i) {
      const double x = i * 25000.0;
      hits += ColourNear(image, frame.Map({x, x / 500}), line, 1);
    }
    QVERIFY2(hits >= 20, qPrintable(QString::number(hits)));
  }

  // The round ends of the axes and their labels, in thousands, with both separators.
  void axesAndLegendAreText_data() {
    QTest::addColumn<double>("largest");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("a million, comma") << 1e6 << ',' << QStringList{"200", "400", "800", "1.000"};
    QTest::newRow("twenty million, point")
        << 2e7 << '.' << QStringList{"5,000", "10,000", "20,000"};
    QTest::newRow("1 200, comma") << 1200.0 << ',' << QStringList{"0,25", "0,50", "1,25"};
    QTest::newRow("below a thousand, point") << 3.0 << '.' << QStringList{"0.001", "0.003"};
  }
  void axesAndLegendAreText() {
    QFETCH(double, largest);
    QFETCH(char, separator);
    QFETCH(QStringList, labels);
    const Chart chart = TwoSeries(separator, largest);
    PrintSheet sheet;
    sheet.title = QStringLiteral("Blatt");
    sheet.figures.append({[&](QPainter& painter, const QRectF& area, const QFont& font) {
                            PaintChart(painter, area, chart, font);
                          },
                          0.7});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bild.pdf"));
    QVERIFY(WritePdf(sheet, path));
    const QString text = PdfText(path);
    for (const QString& item :
         QStringList{QStringLiteral("Volle Gebühr"), QStringLiteral("Gegenstandswert in Tsd. EUR"),
                     QStringLiteral("Gebühr in EUR"), QStringLiteral("Treppe 2025"),
                     QStringLiteral("Gerade 2004"), QStringLiteral("Nur Fassungen in EUR")} +
             labels) {
      QVERIFY2(text.contains(item), qPrintable(item + QLatin1Char('\n') + text));
    }
  }

  // Ctrl+C on the focused chart puts its picture on the clipboard, drawn at twice the pixels.
  void copyPutsThePictureOnTheClipboard() {
    QApplication::clipboard()->clear();
    ChartView view;
    view.resize(600, 400);
    view.SetChart(TwoSeries());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    const QImage image = QApplication::clipboard()->image();
    QCOMPARE(image.size(), QSize(1200, 800));
    int coloured = 0;
    for (int y = 0; y < image.height(); y += 2) {
      for (int x = 0; x < image.width(); x += 2)
        coloured += image.pixelColor(x, y) == SeriesColor(0);
    }
    QVERIFY2(coloured > 500, qPrintable(QString::number(coloured)));
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
    QCOMPARE(QAccessible::queryAccessibleInterface(&view)->role(), QAccessible::Chart);
  }

  // Each level of a stack of bars has its own colour in its own band, nothing lies between the
  // bars, and the axis names the bars instead of numbering them.
  void stackedBarsShowEachLevel_data() {
    QTest::addColumn<QStringList>("categories");
    QTest::newRow("one") << QStringList{QStringLiteral("1. Instanz")};
    QTest::newRow("three") << QStringList{QStringLiteral("1. Instanz"), QStringLiteral("Berufung"),
                                          QStringLiteral("Revision")};
  }
  void stackedBarsShowEachLevel() {
    QFETCH(QStringList, categories);
    ChartView view;
    view.resize(700, 450);
    view.SetChart(StackedBars(categories));
    const QImage image = view.grab().toImage();
    const ChartFrame frame = LayOutChart(view.Shown(), view.ChartArea(), view.font(), &view);
    QCOMPARE(frame.xMin, 0.5);
    QCOMPARE(frame.xMax, static_cast<double>(categories.size()) + 0.5);
    const double half = ChartSeries::kBarWidth / 2;
    for (int i = 1; i <= categories.size(); ++i) {
      for (int level = 0; level < 3; ++level) {
        // The middle of the level's band, and near the bar's left and right edges.
        const double y = 300.0 * i * (level + 0.5);
        for (const double x : {double(i), i - half * 0.85, i + half * 0.85}) {
          QVERIFY2(ColourNear(image, frame.Map({x, y}), SeriesColor(level), 0),
                   qPrintable(QStringLiteral("bar %1 level %2 at %3").arg(i).arg(level).arg(x)));
        }
      }
      // Above the stack and beside the bar the chart is white.
      QVERIFY(ColourNear(image, frame.Map({double(i), 300.0 * i * 3.2}), Qt::white, 0));
      QVERIFY(ColourNear(image, frame.Map({i + half + 0.1, 150.0}), Qt::white, 0));
    }

    PrintSheet sheet;
    sheet.title = QStringLiteral("Blatt");
    const Chart chart = view.Shown();
    sheet.figures.append({[&](QPainter& painter, const QRectF& area, const QFont& font) {
                            PaintChart(painter, area, chart, font);
                          },
                          0.7});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("balken.pdf"));
    QVERIFY(WritePdf(sheet, path));
    const QString text = PdfText(path);
    for (const QString& name : categories) QVERIFY2(text.contains(name), qPrintable(text));
    for (const QString& number : {QStringLiteral("0,5"), QStringLiteral("1,5")}) {
      QVERIFY2(!text.contains(number), qPrintable(text));
    }
  }

  // An empty chart paints axes, not a division by zero.
  void emptyChartHasAxesOfOne() {
    Chart chart;
    chart.x.title = QStringLiteral("x");
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    const ChartFrame frame = LayOutChart(chart, QRectF(0, 0, 300, 200), QFont(), &image);
    QCOMPARE(frame.xMax, 1.0);
    QCOMPARE(frame.yMax, 1.0);
    QVERIFY(frame.plot.width() > 0 && frame.plot.height() > 0);
    QVERIFY(!ChartImage(chart, QSize(300, 200), QFont()).isNull());
  }
};

QTEST_MAIN(ChartTest)
#include "chart_test.moc"
