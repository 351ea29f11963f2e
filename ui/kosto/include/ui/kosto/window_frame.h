#pragma once

#include <QMargins>
#include <functional>

class QWidget;

// Calls `fit` with the frame that the window manager gives the top-level `window`: on its first
// showing, before it is mapped, with the frame as far as it is known then (the window manager
// tells it on request; null where there is no frame or it does not tell), and once more should
// the frame become known only after the window manager has framed the window.
void WhenFrameKnown(QWidget* window, std::function<void(QMargins)> fit);
