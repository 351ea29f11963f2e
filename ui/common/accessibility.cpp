#include "ui/common/accessibility.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QScreen>
#include <QSet>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>

namespace {

// Qt names a plain QWidget a "client" (AT-SPI: filler) even when it is a window of its own.
class PlainWindow : public QAccessibleWidget {
 public:
  explicit PlainWindow(QWidget* widget) : QAccessibleWidget(widget) {}
  QAccessible::Role role() const override {
    return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
  }
};

QSet<QString>& WindowClasses() {
  static QSet<QString> names;
  return names;
}

QAccessibleInterface* WindowOfPlainWidget(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType() || !WindowClasses().contains(className)) {
    return nullptr;
  }
  return new PlainWindow(static_cast<QWidget*>(object));
}

constexpr char kFieldViewport[] = "tarifexFieldViewport";

// The viewport of a text field, which stands for the field's text: named as the field, and never
// focused itself.
class FieldViewport : public QAccessibleWidget {
 public:
  explicit FieldViewport(QWidget* viewport) : QAccessibleWidget(viewport, QAccessible::Client) {}
  QString text(QAccessible::Text t) const override {
    const QWidget* field = widget()->parentWidget();
    if (t == QAccessible::Name && field != nullptr) return field->accessibleName();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focused = false;
    state.focusable = false;
    return state;
  }
};

QAccessibleInterface* ViewportOfTextField(const QString&, QObject* object) {
  if (object == nullptr || !object->isWidgetType() || !object->property(kFieldViewport).toBool()) {
    return nullptr;
  }
  return new FieldViewport(static_cast<QWidget*>(object));
}

constexpr char kSetAside[] = "tarifexCellSetAside";

class CellFocusKeeper : public QObject {
 public:
  explicit CellFocusKeeper(QAbstractItemView* view) : QObject(view), view_(view) {
    view->installEventFilter(this);
    // A cell made current while the view has no focus (a line inserted by a button) is set
    // aside too.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
              if (current.isValid() && !HasFocusWithin()) SetAside();
            });
  }

  QModelIndex SetAsideCell() const { return setAside_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view_ && event->type() == QEvent::FocusOut) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::PopupFocusReason && !HasFocusWithin()) SetAside();
    } else if (watched == view_ && event->type() == QEvent::FocusIn) {
      Restore();
    }
    return false;
  }

 private:
  // The focus is in the view or in an editor it opened.
  bool HasFocusWithin() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == view_ || view_->isAncestorOf(focus));
  }

  void SetAside() {
    QItemSelectionModel* selection = view_->selectionModel();
    if (selection == nullptr || !selection->currentIndex().isValid()) return;
    setAside_ = selection->currentIndex();
    const QSignalBlocker blocker(selection);
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }

  void Restore() {
    QItemSelectionModel* selection = view_->selectionModel();
    if (selection == nullptr || selection->currentIndex().isValid() || !setAside_.isValid()) {
      return;
    }
    const QModelIndex cell = setAside_;
    setAside_ = QPersistentModelIndex();
    const QSignalBlocker blocker(selection);
    selection->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
  }

  QAbstractItemView* view_;
  QPersistentModelIndex setAside_;
};

}  // namespace

void AccessibleAsWindow(const QMetaObject& windowClass) {
  static const bool installed = [] {
    QAccessible::installFactory(&WindowOfPlainWidget);
    return true;
  }();
  (void)installed;
  WindowClasses().insert(QLatin1String(windowClass.className()));
}

void FocusOnTextField(QAbstractScrollArea* field) {
  static const bool installed = [] {
    QAccessible::installFactory(&ViewportOfTextField);
    return true;
  }();
  (void)installed;
  QWidget* viewport = field->viewport();
  if (viewport->property(kFieldViewport).toBool()) return;
  viewport->setProperty(kFieldViewport, true);
  // An interface Qt made while the field was being built would be kept in place of this one.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(viewport);
  if (made != nullptr && dynamic_cast<FieldViewport*>(made) == nullptr) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

void KeepCellFocusWithView(QAbstractItemView* view) {
  if (view->findChild<CellFocusKeeper*>(QLatin1String(kSetAside), Qt::FindDirectChildrenOnly)) {
    return;
  }
  auto* keeper = new CellFocusKeeper(view);
  keeper->setObjectName(QLatin1String(kSetAside));
}

QModelIndex CurrentCell(const QAbstractItemView* view) {
  const QModelIndex current = view->currentIndex();
  if (current.isValid()) return current;
  const auto* keeper =
      view->findChild<CellFocusKeeper*>(QLatin1String(kSetAside), Qt::FindDirectChildrenOnly);
  return keeper != nullptr ? keeper->SetAsideCell() : QModelIndex();
}

QSize RoomOnScreen(const QWidget* window) {
  const QScreen* screen = window->screen();
  if (screen == nullptr) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  // Room for a title bar and borders, which the window manager adds outside the window.
  constexpr int kFrameWidth = 16;
  constexpr int kFrameHeight = 40;
  const QRect area = screen->availableGeometry();
  return {std::max(1, area.width() - kFrameWidth), std::max(1, area.height() - kFrameHeight)};
}

void FitIntoScreen(QWidget* window) {
  if (window->screen() == nullptr) return;
  const QSize room = RoomOnScreen(window);
  // A minimum larger than the screen would push the buttons below its edge.
  window->setMinimumSize(window->minimumSize().boundedTo(room));
  const QSize size = window->size().boundedTo(room);
  if (size != window->size()) window->resize(size);
}
