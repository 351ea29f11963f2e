#pragma once

#include <QString>

class QWidget;
class StatementWindow;

// The statement windows of the main window `owner`: each is a window of its own beside it, and
// closing the main window first asks every changed statement whether to save it. A file of
// another kind that a statement window is asked to open (from its open dialog or its recent
// files) goes to `openOther`, the opener of every kind.
using OpenDocumentFile = void (*)(QWidget* owner, char separator, const QString& path);

// A new, empty statement.
StatementWindow* NewStatementWindow(QWidget* owner, char separator, OpenDocumentFile openOther);

// The statement of the file, in the window that shows it already or in a new one. A file that
// is refused gives the German message naming it, and no window; then null.
StatementWindow* OpenStatementWindow(QWidget* owner, char separator, const QString& path,
                                     OpenDocumentFile openOther);
