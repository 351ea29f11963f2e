#pragma once

#include <QString>

class QWidget;

// The standard error display: a modal message box captioned with the application title (at most
// 63 characters) that shows the message with a full stop, a stop icon and one "OK" button.
// Returns once the box is closed.
void ShowStandardError(QWidget* parent, const QString& message);
