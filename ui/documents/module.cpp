// The entry of the document windows' library, the one symbol it exports; the program opens the
// library and looks this up when a document window is first asked for.
#include "ui/documents/document_windows_table.h"

extern "C" __attribute__((visibility("default"))) const DocumentWindows*
tarifex_document_windows() {
  return &DocumentWindowsTable();
}
