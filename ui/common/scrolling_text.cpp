#include "ui/common/scrolling_text.h"

#include <QLabel>
#include <QLatin1String>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace {

class TextArea : public QScrollArea {
 public:
  TextArea(QLabel* label, int maxLines) : maxLines_(maxLines) {
    setWidget(label);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    // The area alone has the focus: the viewport does not pass it on, so that a screen reader
    // hears one focused object.
    viewport()->setFocusProxy(nullptr);
    MeasureLines(label);
    verticalScrollBar()->setSingleStep(step_);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
      setFocusPolicy(maximum > 0 ? Qt::StrongFocus : Qt::NoFocus);
    });
    // Scrolled by the bar's handle too, the text stops at a whole line.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
      QScrollBar* bar = verticalScrollBar();
      const int whole = std::min(bar->maximum(), (value + step_ / 2) / step_ * step_);
      if (whole != value) bar->setValue(whole);
    });
  }

  QSize sizeHint() const override {
    const int width = std::max(viewport()->width(), 1);
    const int text = widget()->heightForWidth(width);
    return {QScrollArea::sizeHint().width(), std::min(text, Lines(maxLines_))};
  }

  QSize minimumSizeHint() const override {
    // Never lower than its scroll bar can be drawn.
    const int least = Lines(std::max(2, Holding(verticalScrollBar()->sizeHint().height())));
    return {QScrollArea::minimumSizeHint().width(), std::min(least, sizeHint().height())};
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    const int before = width_;
    QScrollArea::resizeEvent(event);
    width_ = viewport()->width();
    // Whatever height the layout gives, the text shows whole lines: the rest stays blank below.
    const int spare = std::max(0, height() - Lines(Fitting(height())));
    if (spare != viewportMargins().bottom()) setViewportMargins(0, 0, 0, spare);
    // The text's height follows the width: the layout asks again.
    if (width_ != before) updateGeometry();
  }

 private:
  // The label's height for one line and for two: what a line adds, and the margin round them.
  void MeasureLines(const QLabel* label) {
    QLabel probe;
    probe.setFont(label->font());
    probe.setTextFormat(label->textFormat());
    probe.setTextInteractionFlags(label->textInteractionFlags());
    probe.setWordWrap(true);
    probe.setText(QStringLiteral("Xg"));
    const int one = probe.heightForWidth(1000);
    probe.setText(QStringLiteral("Xg\nXg"));
    step_ = std::max(1, probe.heightForWidth(1000) - one);
    pad_ = std::max(0, one - step_);
  }

  // The height of `count` whole lines; how many whole lines fit into `height`; how many it takes
  // to fill it.
  int Lines(int count) const { return pad_ + step_ * count; }
  int Fitting(int height) const { return std::max(1, (height - pad_) / step_); }
  int Holding(int height) const { return std::max(1, (height - pad_ + step_ - 1) / step_); }

  int maxLines_;
  int width_ = 0;
  int step_ = 1;
  int pad_ = 0;
};

}  // namespace

QScrollArea* ScrollingText(QLabel* label, int maxLines, const char* name) {
  label->setWordWrap(true);
  auto* area = new TextArea(label, maxLines);
  area->setObjectName(QLatin1String(name));
  return area;
}
