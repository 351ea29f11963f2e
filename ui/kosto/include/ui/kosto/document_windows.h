#pragma once

#include <functional>

class QString;
class QWidget;

// The windows the main window opens from its Datei menu: the fee table and the statements,
// each beside `owner`. They need Qt's printing support and most of the program's code, so the
// program keeps them in a library of their own and opens it when one is first asked for;
// tests and tools link them in (tarifex::ui_documents).
struct DocumentWindows {
  void (*showFeeTable)(QWidget* owner, char separator);
  void (*newStatement)(QWidget* owner, char separator);
  // A file that is refused gives the German message naming it, and no window.
  void (*openStatement)(QWidget* owner, char separator, const QString& path);
  void (*askOpenStatement)(QWidget* owner, char separator);
};

// Where the main window gets the document windows from, asked each time one is opened. It
// throws std::runtime_error, with a German message, when they cannot be had.
using DocumentWindowsSource = std::function<const DocumentWindows&()>;
