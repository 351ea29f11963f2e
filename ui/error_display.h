#pragma once

#include <QString>

class QWidget;

// The standard error display: a modal message box captioned with the application title (at most
// 63 characters) that shows the message with a full stop, a stop icon and one "OK" button. Each
// paragraph reads from the left. A message too long for the screen shows its first and last
// lines around an ellipsis and keeps the whole of it behind a second button, "Show Details".
// Returns once the box is closed.
void ShowStandardError(QWidget* parent, const QString& message);
