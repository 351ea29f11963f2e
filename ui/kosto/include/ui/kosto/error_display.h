#pragma once

#include <QString>

class QWidget;

// The standard error display: a modal message box captioned with the application title (at most
// 63 characters) that shows the message with a full stop, a stop icon and one "OK" button. Each
// paragraph reads from the left; lines break between words, and a long word widens the box as
// far as the screen allows. Only a message too long for the screen shows its first and last
// lines around an ellipsis and keeps the whole of it behind a second button ("Details
// einblenden…" with Qt's German texts).
// Returns once the box is closed.
void ShowStandardError(QWidget* parent, const QString& message);
