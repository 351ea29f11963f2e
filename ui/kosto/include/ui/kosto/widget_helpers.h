#pragma once

#include <QRect>
#include <QWidget>
#include <functional>
#include <utility>

#include "ui/common/controls.h"

class QLabel;

// A named child of `parent` created with the given arguments and placed as the stored form
// places it.
template <typename T, typename... Args>
T* MakeChild(QWidget* parent, const char* name, QRect geometry, Args&&... args) {
  auto* widget = MakeNamed<T>(name, std::forward<Args>(args)..., parent);
  widget->setGeometry(geometry);
  return widget;
}

// Sizes a label to its caption in its own font, as a self-sizing label does, so no face cuts
// the caption. A word-wrapping label keeps its width and takes the height its lines need.
void SizeToCaption(QLabel* label);

// Keeps a label's stored size where its caption fits and widens or heightens it where the
// caption needs more in the face that the label got.
void GrowToCaption(QLabel* label);

// Runs `exec`, a modal dialog's event loop, and returns its result; the window that was active
// before is made active again, with its focus where it was.
int ExecAndReactivate(const std::function<int()>& exec);
