#pragma once

#include <QString>

class QWidget;
class StatementWindow;

// The statement windows of the main window `owner`: each is a window of its own beside it, and
// closing the main window first asks every changed statement whether to save it.

// A new, empty statement.
StatementWindow* NewStatementWindow(QWidget* owner, char separator);

// The statement of the file, in the window that shows it already or in a new one. A file that
// is refused gives the German message naming it, and no window; then null.
StatementWindow* OpenStatementWindow(QWidget* owner, char separator, const QString& path);

// Asks for a statement file and opens it; null when cancelled or refused.
StatementWindow* AskOpenStatementWindow(QWidget* owner, char separator);
