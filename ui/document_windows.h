#pragma once

class QString;
class QWidget;

// The windows the main window opens from its Datei menu: the fee table and the statements,
// each beside `owner`. They need Qt's printing support and most of the program's code, so the
// program keeps them in a library of their own and opens it when one is first asked for;
// tests and tools link them in (tarifex::documents_linked).
struct DocumentWindows {
  void (*showFeeTable)(QWidget* owner, char separator);
  void (*newStatement)(QWidget* owner, char separator);
  // A file that is refused gives the German message naming it, and no window.
  void (*openStatement)(QWidget* owner, char separator, const QString& path);
  void (*askOpenStatement)(QWidget* owner, char separator);
};

// The document windows. Throws std::runtime_error, with a German message, when the library
// that holds them cannot be opened.
const DocumentWindows& Documents();
