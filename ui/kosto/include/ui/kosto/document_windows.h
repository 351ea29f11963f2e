#pragma once

#include <functional>

#include "ui/documents/document_kinds.h"

class QString;
class QWidget;

// The windows the main window opens from its Datei menu: the fee table and the documents of
// every kind of kDocumentKinds, each beside `owner`. They need Qt's printing support and most of
// the program's code, so the program keeps them in a library of their own and opens it when one
// is first asked for; tests and tools link them in (tarifex::ui_documents).
struct DocumentWindows {
  void (*showFeeTable)(QWidget* owner, char separator);
  // A new, empty document of `kind`.
  void (*newDocument)(const DocumentKind& kind, QWidget* owner, char separator);
  // The file in a window of the kind its format picks (KindOfFile). A file that is refused gives
  // the German message naming it, and no window.
  void (*openDocument)(QWidget* owner, char separator, const QString& path);
  // Asks for a file in the open dialog of `kind` and opens it as openDocument does.
  void (*askOpenDocument)(const DocumentKind& kind, QWidget* owner, char separator);
  void (*showCostRisk)(QWidget* owner, char separator);
};

// Where the main window gets the document windows from, asked each time one is opened. It
// throws std::runtime_error, with a German message, when they cannot be had.
using DocumentWindowsSource = std::function<const DocumentWindows&()>;
