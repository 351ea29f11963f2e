// The document windows linked into the program itself, as the tests and tools have them.
#include "ui/documents/document_windows_table.h"

const DocumentWindows& Documents() { return DocumentWindowsTable(); }
