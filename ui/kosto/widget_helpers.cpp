#include "ui/kosto/widget_helpers.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

void SizeToCaption(QLabel* label) {
  if (label->wordWrap()) {
    label->resize(label->width(), label->heightForWidth(label->width()));
  } else {
    label->resize(label->sizeHint());
  }
}

void GrowToCaption(QLabel* label) {
  const QSize stored = label->size();
  SizeToCaption(label);
  label->resize(label->size().expandedTo(stored));
}

int ExecAndReactivate(const std::function<int()>& exec) {
  // Held weakly: the active window may be destroyed while the dialog runs.
  const QPointer<QWidget> active = QApplication::activeWindow();
  const int result = exec();
  if (active != nullptr) active->activateWindow();
  return result;
}
