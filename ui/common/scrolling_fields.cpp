#include "ui/common/scrolling_fields.h"

#include <QApplication>
#include <QLatin1String>
#include <QLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "ui/common/accessibility.h"

ScrollingFields::ScrollingFields(QWidget* fields, int leastHeight, const char* name)
    : leastHeight_(leastHeight) {
  setObjectName(QLatin1String(name));
  setWidget(fields);
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::NoFocus);
  // The area alone takes the focus, not its viewport, so that a screen reader hears one object.
  viewport()->setFocusProxy(nullptr);
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
    setFocusPolicy(maximum > 0 ? Qt::StrongFocus : Qt::NoFocus);
  });
  // The whole field, not only its text cursor, which is what ensureWidgetVisible would show of
  // a line edit.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now == nullptr || now == this || !isAncestorOf(now)) return;
    const QRect field(now->mapTo(widget(), QPoint()), now->size());
    ensureVisible(field.center().x(), field.center().y(), field.width() / 2 + 2,
                  field.height() / 2 + 2);
  });
}

void ScrollingFields::SetWhole(bool whole) {
  if (whole == whole_) return;
  whole_ = whole;
  updateGeometry();
}

int ScrollingFields::FieldsHeight() const {
  const QWidget* fields = widget();
  const int width = std::max(viewport()->width(), fields->minimumSizeHint().width());
  const int height =
      fields->hasHeightForWidth() ? fields->heightForWidth(width) : fields->sizeHint().height();
  return height + 2 * frameWidth();
}

QSize ScrollingFields::sizeHint() const {
  return {MinimumWidth(), std::max(FieldsHeight(), leastHeight_)};
}

QSize ScrollingFields::minimumSizeHint() const {
  // Never lower than its scroll bar can be drawn.
  const int least =
      std::max(leastHeight_, verticalScrollBar()->sizeHint().height() + 2 * frameWidth());
  return {MinimumWidth(), whole_ ? FieldsHeight() : std::min(least, FieldsHeight())};
}

void ScrollingFields::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  // Wrapped texts among the fields grow higher as the area gets narrower: the layout asks again.
  if (event->size().width() != event->oldSize().width()) updateGeometry();
}

// The fields never scroll sideways: the area is as wide as they need, with room for the bar.
int ScrollingFields::MinimumWidth() const {
  return widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() +
         2 * frameWidth();
}

namespace {

// The window's least height with the areas as they are now. Their layouts are asked again
// from the inside out: before the window is shown, Qt leaves that to the first showing.
int LeastHeight(QWidget* window, std::initializer_list<ScrollingFields*> areas) {
  for (ScrollingFields* area : areas) {
    for (QWidget* up = area->parentWidget(); up != nullptr && up != window;
         up = up->parentWidget()) {
      if (up->layout() != nullptr) {
        up->layout()->invalidate();
        up->layout()->activate();
      }
    }
  }
  if (window->layout() != nullptr) {
    window->layout()->invalidate();
    window->layout()->activate();
  }
  return window->minimumSizeHint().height();
}

}  // namespace

void GiveWayToTheScreen(QWidget* window, std::initializer_list<ScrollingFields*> areas) {
  for (ScrollingFields* area : areas) area->SetWhole(false);
  const int room = RoomOnScreen(window).height();
  int least = LeastHeight(window, areas);
  for (ScrollingFields* area : areas) {
    const int more = area->FieldsHeight() - area->minimumSizeHint().height();
    if (least + more > room) break;
    area->SetWhole(true);
    least += more;
  }
  least = LeastHeight(window, areas);
  // The least height follows what shows whole now, also where it was set before.
  window->setMinimumHeight(std::min(least, room));
}
