#include "ui/common/chart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts `max` into about `ticks` parts.
double RoundStep(double max, int ticks) {
  if (!(max > 0) || !std::isfinite(max)) return 1;
  const double raw = max / ticks;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
    if (factor * magnitude >= raw * (1 - 1e-9)) return factor * magnitude;
  }
  return 10 * magnitude;
}

// The first multiple of `step` at or above `max`; one step for an empty chart.
double RoundUp(double max, double step) {
  const double steps = std::ceil(max / step * (1 - 1e-12));
  return std::max(1.0, steps) * step;
}

// The ticks after 0 on an axis to `max`, a multiple of `step`: counted, not summed, so that no
// rounding drops the last.
int Ticks(double max, double step) { return static_cast<int>(std::lround(max / step)); }

// The fewest decimals that write `value` exactly, up to six.
int DecimalsOf(double value) {
  for (int decimals = 0; decimals < 6; ++decimals) {
    const double scaled = value * std::pow(10.0, decimals);
    if (std::abs(scaled - std::round(scaled)) < 1e-6) return decimals;
  }
  return 6;
}

// A tick label: thousands grouped by the mark that is not the decimal separator.
QString TickText(double value, int decimals, char separator) {
  QString text = QString::number(value, 'f', decimals);
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  if (point >= 0) text[point] = QLatin1Char(separator);
  const QChar group = QLatin1Char(separator == ',' ? '.' : ',');
  for (qsizetype i = (point >= 0 ? point : text.size()) - 3; i > 0; i -= 3) text.insert(i, group);
  return text;
}

double LargestX(const Chart& chart) {
  if (!chart.xCategories.isEmpty()) return static_cast<double>(chart.xCategories.size()) + 0.5;
  double max = 0;
  for (const ChartSeries& series : chart.series) {
    for (const QPointF& point : series.points) max = std::max(max, point.x());
  }
  return max;
}

double LargestY(const Chart& chart) {
  double max = 0;
  for (const ChartSeries& series : chart.series) {
    for (const QPointF& point : series.points) max = std::max(max, point.y());
  }
  return max;
}

// The pieces of the layout the painting needs beside the frame.
struct Measures {
  QFont bold;
  qreal line = 0;  // the font's line height
  qreal titleHeight = 0;
  qreal sample = 0;  // the width of a legend entry's line
  QList<QRectF> entries;
  QRectF note;
  int xDecimals = 0;
  int yDecimals = 0;
};

Measures Measure(const Chart& chart, const QRectF& area, const QFont& font, QPaintDevice* device,
                 ChartFrame& frame) {
  Measures m;
  const QFontMetricsF metrics(font, device);
  m.bold = font;
  m.bold.setBold(true);
  const QFontMetricsF boldMetrics(m.bold, device);
  m.line = metrics.height();
  const qreal pad = m.line / 2;
  m.titleHeight = chart.title.isEmpty() ? 0 : boldMetrics.height() + pad;
  m.sample = 2.5 * m.line;

  // The legend flows in rows under the axes, an entry never split.
  qreal x = area.left();
  qreal rows = chart.series.isEmpty() ? 0 : 1;
  QList<QPointF> starts;
  for (const ChartSeries& series : chart.series) {
    const qreal width = m.sample + 0.4 * m.line + metrics.horizontalAdvance(series.name);
    if (x > area.left() && x + width > area.right()) {
      x = area.left();
      ++rows;
    }
    starts.append({x, rows - 1});
    m.entries.append(QRectF(x, 0, width, m.line));
    x += width + 1.5 * m.line;
  }
  const QRectF noteBox =
      chart.note.isEmpty()
          ? QRectF()
          : metrics.boundingRect(QRectF(0, 0, area.width(), 1e6), Qt::TextWordWrap, chart.note);
  const qreal noteHeight = chart.note.isEmpty() ? 0 : noteBox.height() + pad / 2;
  const qreal legendHeight = rows * 1.2 * m.line;
  const qreal legendTop = area.bottom() - noteHeight - legendHeight;
  for (qsizetype i = 0; i < m.entries.size(); ++i) {
    m.entries[i].moveTop(legendTop + starts[i].y() * 1.2 * m.line);
  }
  m.note =
      QRectF(area.left(), area.bottom() - noteHeight + pad / 2, area.width(), noteBox.height());

  const QStringList& categories = chart.xCategories;
  frame.xStep = categories.isEmpty() ? RoundStep(LargestX(chart), 5) : 1;
  frame.xMin = categories.isEmpty() ? 0 : 0.5;
  frame.xMax = categories.isEmpty() ? RoundUp(LargestX(chart), frame.xStep) : LargestX(chart);
  frame.yStep = RoundStep(LargestY(chart), 5);
  frame.yMax = RoundUp(LargestY(chart), frame.yStep);
  m.xDecimals = DecimalsOf(frame.xStep / chart.x.labelDivisor);
  m.yDecimals = DecimalsOf(frame.yStep / chart.y.labelDivisor);
  qreal yLabels = 0;
  for (int tick = 0; tick <= Ticks(frame.yMax, frame.yStep); ++tick) {
    const double y = tick * frame.yStep;
    yLabels = std::max(yLabels, metrics.horizontalAdvance(TickText(y / chart.y.labelDivisor,
                                                                   m.yDecimals, chart.separator)));
  }
  const qreal lastX =
      metrics.horizontalAdvance(categories.isEmpty() ? TickText(frame.xMax / chart.x.labelDivisor,
                                                                m.xDecimals, chart.separator)
                                                     : categories.back());
  const qreal left = area.left() + yLabels + pad;
  // The last category's name is centred half a step before the axis' end.
  const qreal right = area.right() - (categories.isEmpty() ? lastX / 2 : 0);
  // Above the axes: the title, then the y axis' title.
  const qreal top = area.top() + m.titleHeight + m.line + pad;
  // Below them: the x tick labels, the x axis' title, then the legend.
  const qreal bottom = legendTop - pad - 2 * m.line - pad / 2;
  frame.plot =
      QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
  return m;
}

QPainterPath SeriesPath(const ChartSeries& series, const ChartFrame& frame) {
  QPainterPath path;
  if (series.points.isEmpty()) return path;
  if (series.shape == ChartSeries::Shape::kBars) {
    const double half = ChartSeries::kBarWidth / 2;
    for (const QPointF& point : series.points) {
      path.addRect(
          QRectF(frame.Map({point.x() - half, point.y()}), frame.Map({point.x() + half, 0}))
              .normalized());
    }
    return path;
  }
  if (series.shape == ChartSeries::Shape::kLine) {
    path.moveTo(frame.Map(series.points.front()));
    for (const QPointF& point : series.points) path.lineTo(frame.Map(point));
    return path;
  }
  path.moveTo(frame.Map({0, series.points.front().y()}));
  qreal before = 0;
  for (const QPointF& point : series.points) {
    path.lineTo(frame.Map({before, point.y()}));
    path.lineTo(frame.Map(point));
    before = point.x();
  }
  return path;
}

QPen SeriesPen(int index, qreal line) {
  QPen pen(SeriesColor(index));
  pen.setWidthF(line / 7);
  pen.setStyle(SeriesDash(index));
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

// A thin white edge keeps two bars of near colours apart, in a grey print as well.
QPen BarPen(qreal line) {
  QPen pen(Qt::white);
  pen.setWidthF(line / 14);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

// A screen reader hears the chart as a chart, not as an empty panel.
QAccessibleInterface* AccessibleChart(const QString& className, QObject* object) {
  if (className != QLatin1String("ChartView") || object == nullptr || !object->isWidgetType()) {
    return nullptr;
  }
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
}

}  // namespace

QPointF ChartFrame::Map(QPointF point) const {
  return {plot.left() + (point.x() - xMin) / (xMax - xMin) * plot.width(),
          plot.bottom() - point.y() / yMax * plot.height()};
}

QColor SeriesColor(int index) {
  // Colours that stay apart for the common kinds of colour blindness, dark enough on white.
  static const QColor kColors[] = {QColor(0x00, 0x72, 0xb2), QColor(0xd5, 0x5e, 0x00),
                                   QColor(0x00, 0x9e, 0x73), QColor(0xcc, 0x79, 0xa7),
                                   QColor(0x00, 0x00, 0x00), QColor(0xe6, 0x9f, 0x00)};
  return kColors[static_cast<std::size_t>(index) % std::size(kColors)];
}

Qt::PenStyle SeriesDash(int index) {
  static const Qt::PenStyle kDashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                         Qt::DashDotDotLine};
  // Five dashes against six colours: the seventh series, in the first's colour, is dashed.
  return kDashes[static_cast<std::size_t>(index) % std::size(kDashes)];
}

ChartFrame LayOutChart(const Chart& chart, const QRectF& area, const QFont& font,
                       QPaintDevice* device) {
  ChartFrame frame;
  Measure(chart, area, font, device, frame);
  return frame;
}

void PaintChart(QPainter& painter, const QRectF& area, const Chart& chart, const QFont& font) {
  ChartFrame frame;
  const Measures m = Measure(chart, area, font, painter.device(), frame);
  const QFontMetricsF metrics(font, painter.device());
  const QRectF& plot = frame.plot;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font);

  if (!chart.title.isEmpty()) {
    painter.setFont(m.bold);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), m.titleHeight),
                     Qt::AlignLeft | Qt::AlignTop, chart.title);
    painter.setFont(font);
  }
  painter.drawText(QRectF(area.left(), plot.top() - m.line - m.line / 2, area.width(), m.line),
                   Qt::AlignLeft | Qt::AlignVCenter, chart.y.title);

  QPen grid(QColor(0xc8, 0xc8, 0xc8));
  grid.setWidthF(std::max<qreal>(1, m.line / 18));
  QPen text(Qt::black);
  for (int tick = 0; tick <= Ticks(frame.yMax, frame.yStep); ++tick) {
    const double y = tick * frame.yStep;
    const qreal at = frame.Map({0, y}).y();
    painter.setPen(grid);
    painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
    painter.setPen(text);
    painter.drawText(
        QRectF(area.left(), at - m.line / 2, plot.left() - area.left() - m.line / 4, m.line),
        Qt::AlignRight | Qt::AlignVCenter,
        TickText(y / chart.y.labelDivisor, m.yDecimals, chart.separator));
  }
  const QStringList& categories = chart.xCategories;
  const int xTicks =
      categories.isEmpty() ? Ticks(frame.xMax, frame.xStep) : static_cast<int>(categories.size());
  for (int tick = categories.isEmpty() ? 0 : 1; tick <= xTicks; ++tick) {
    const double x = tick * frame.xStep;
    const qreal at = frame.Map({x, 0}).x();
    // Categories stand apart: no grid line runs through their bars.
    if (categories.isEmpty()) {
      painter.setPen(grid);
      painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
    }
    painter.setPen(text);
    const QString label = categories.isEmpty()
                              ? TickText(x / chart.x.labelDivisor, m.xDecimals, chart.separator)
                              : categories[tick - 1];
    const qreal width = metrics.horizontalAdvance(label);
    painter.drawText(
        QRectF(at - width / 2 - m.line, plot.bottom() + m.line / 4, width + 2 * m.line, m.line),
        Qt::AlignHCenter | Qt::AlignTop, label);
  }
  painter.drawText(QRectF(plot.left(), plot.bottom() + m.line * 1.25, plot.width(), m.line),
                   Qt::AlignHCenter | Qt::AlignTop, chart.x.title);
  QPen axis(Qt::black);
  axis.setWidthF(std::max<qreal>(1, m.line / 14));
  painter.setPen(axis);
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  painter.drawLine(plot.bottomLeft(), plot.topLeft());

  // The curves keep inside the axes; the half pen width beyond lets a line on an edge show whole.
  painter.save();
  painter.setClipRect(plot.adjusted(-m.line / 7, -m.line / 7, m.line / 7, m.line / 7));
  for (qsizetype i = chart.series.size() - 1; i >= 0; --i) {
    if (chart.series[i].shape != ChartSeries::Shape::kBars) continue;
    painter.setPen(BarPen(m.line));
    painter.setBrush(SeriesColor(static_cast<int>(i)));
    painter.drawPath(SeriesPath(chart.series[i], frame));
  }
  for (int i = 0; i < chart.series.size(); ++i) {
    if (chart.series[i].shape == ChartSeries::Shape::kBars) continue;
    painter.setPen(SeriesPen(i, m.line));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(SeriesPath(chart.series[i], frame));
  }
  painter.restore();

  for (int i = 0; i < chart.series.size(); ++i) {
    const QRectF& entry = m.entries[i];
    const qreal middle = entry.center().y();
    if (chart.series[i].shape == ChartSeries::Shape::kBars) {
      painter.setPen(BarPen(m.line));
      painter.setBrush(SeriesColor(i));
      painter.drawRect(QRectF(entry.left(), entry.top() + 0.15 * m.line, m.sample, 0.7 * m.line));
      painter.setBrush(Qt::NoBrush);
    } else {
      painter.setPen(SeriesPen(i, m.line));
      painter.drawLine(QPointF(entry.left(), middle), QPointF(entry.left() + m.sample, middle));
    }
    painter.setPen(text);
    painter.drawText(QRectF(entry.left() + m.sample + 0.4 * m.line, entry.top(),
                            entry.width() - m.sample, entry.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, chart.series[i].name);
  }
  if (!chart.note.isEmpty()) {
    painter.setPen(text);
    painter.drawText(m.note, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, chart.note);
  }
  painter.restore();
}

QImage ChartImage(const Chart& chart, QSize size, const QFont& font, qreal pixelRatio) {
  QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixelRatio);
  image.fill(Qt::white);
  QPainter painter(&image);
  const qreal margin = QFontMetricsF(font, &image).height();
  PaintChart(painter,
             QRectF(QPointF(0, 0), QSizeF(size)).adjusted(margin, margin, -margin, -margin), chart,
             font);
  return image;
}

void CopyChartImage(const Chart& chart, QSize size, const QFont& font) {
  QGuiApplication::clipboard()->setImage(ChartImage(chart, size, font));
}

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
  static const bool kAccessible = (QAccessible::installFactory(AccessibleChart), true);
  Q_UNUSED(kAccessible);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);
  auto* copy = new QAction(QStringLiteral("Bild kopieren"), this);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  addAction(copy);
  connect(copy, &QAction::triggered, this, &ChartView::CopyImage);
}

void ChartView::SetChart(Chart chart) {
  chart_ = std::move(chart);
  update();
}

void ChartView::CopyImage() const { CopyChartImage(chart_, size(), font()); }

QRectF ChartView::ChartArea() const {
  const qreal margin = fontMetrics().height() / 2.0;
  return QRectF(rect()).adjusted(margin, margin, -margin, -margin);
}

QSize ChartView::sizeHint() const {
  const int line = fontMetrics().height();
  return {30 * line, 18 * line};
}

QSize ChartView::minimumSizeHint() const {
  const int line = fontMetrics().height();
  return {16 * line, 12 * line};
}

void ChartView::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  // A chart is a picture: black on white in any colour scheme, as on paper.
  painter.fillRect(rect(), Qt::white);
  PaintChart(painter, ChartArea(), chart_, font());
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = Qt::white;
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
  }
}
