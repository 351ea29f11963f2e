#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPainter;
class QPaintDevice;

// One series of a chart: its name in the legend and its points in the axes' units, ascending in
// x and not below 0.
struct ChartSeries {
  // kLine joins the points; kSteps holds each point's y from the previous point's x (from the x
  // axis' start for the first point) up to its own x, as a table of steps reads. kBars fills a
  // bar from 0 up to each point's y, centred on its x and kBarWidth wide; bar series are painted
  // last first, so that series of running sums stack with each level in front of the next.
  enum class Shape { kLine, kSteps, kBars };
  static constexpr double kBarWidth = 0.7;
  QString name;
  QList<QPointF> points;
  Shape shape = Shape::kLine;
};

// An axis from 0 to a round value above the largest of the series, with its title and the
// divisor of its tick labels (1000: the tick of 200 000 is labelled "200").
struct ChartAxis {
  QString title;
  double labelDivisor = 1;
};

// A chart of series over one x axis and one y axis, with a legend naming each series and a note
// under it.
struct Chart {
  QString title;
  ChartAxis x;
  ChartAxis y;
  QList<ChartSeries> series;
  QString note;
  char separator = ',';  // the decimal separator of the tick labels; the other mark groups
  // With names here the x axis has no numbers: name n labels x = n + 1, and the axis runs from
  // half a step before the first to half a step past the last, as bars over named groups need.
  QStringList xCategories;
};

// Where a chart's parts lie in the area it is painted into.
struct ChartFrame {
  QRectF plot;  // the axes' rectangle: (xMin, 0) at its bottom left
  double xMin = 0;
  double xMax = 1;
  double yMax = 1;
  double xStep = 1;  // the distance of two ticks
  double yStep = 1;

  // The place of a point given in the axes' units.
  QPointF Map(QPointF point) const;
};

// Series n's colour and dash: the colours stay apart for readers who tell red from green
// poorly, and the dashes tell the series apart where colour does not (a black print).
QColor SeriesColor(int index);
Qt::PenStyle SeriesDash(int index);

// The frame of `chart` painted into `area` of `device` with `font`. Every size follows from the
// font's height on the device, so a window, a picture and a page show the same chart.
ChartFrame LayOutChart(const Chart& chart, const QRectF& area, const QFont& font,
                       QPaintDevice* device);

// Paints the chart into `area`, on what the painter's background is: the title, the axes with
// their ticks, labels and grid, the series, then the legend and the note.
void PaintChart(QPainter& painter, const QRectF& area, const Chart& chart, const QFont& font);

// The chart on white, `size` in logical pixels at `pixelRatio` image pixels to each.
QImage ChartImage(const Chart& chart, QSize size, const QFont& font, qreal pixelRatio = 2);

// Puts ChartImage on the system clipboard as a picture.
void CopyChartImage(const Chart& chart, QSize size, const QFont& font);

// A widget that paints a chart in its own font, and copies its picture with Ctrl+C. It takes the
// focus by Tab, so that a screen reader reads its name and description.
class ChartView : public QWidget {
  Q_OBJECT

 public:
  explicit ChartView(QWidget* parent = nullptr);

  void SetChart(Chart chart);
  const Chart& Shown() const { return chart_; }
  void CopyImage() const;
  // Where the chart is painted in the widget.
  QRectF ChartArea() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Chart chart_;
};
