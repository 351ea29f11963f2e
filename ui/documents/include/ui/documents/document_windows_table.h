#pragma once

#include "ui/kosto/document_windows.h"

// The document windows as this library builds them.
const DocumentWindows& DocumentWindowsTable();
