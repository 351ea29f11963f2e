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
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
      setFocusPolicy(maximum > 0 ? Qt::StrongFocus : Qt::NoFocus);
    });
  }

  QSize sizeHint() const override {
    const int width = std::max(viewport()->width(), 1);
    const int text = widget()->heightForWidth(width);
    return {QScrollArea::sizeHint().width(), std::min(text, Lines(maxLines_))};
  }

  QSize minimumSizeHint() const override {
    return {QScrollArea::minimumSizeHint().width(), std::min(Lines(2), sizeHint().height())};
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    const int before = width_;
    QScrollArea::resizeEvent(event);
    width_ = viewport()->width();
    // The text's height follows the width: the layout asks again.
    if (width_ != before) updateGeometry();
  }

 private:
  int Lines(int count) const { return widget()->fontMetrics().lineSpacing() * count + 4; }

  int maxLines_;
  int width_ = 0;
};

}  // namespace

QScrollArea* ScrollingText(QLabel* label, int maxLines, const char* name) {
  label->setWordWrap(true);
  auto* area = new TextArea(label, maxLines);
  area->setObjectName(QLatin1String(name));
  return area;
}
