#pragma once

#include <QString>

struct DocumentWindows;

// Opens the document windows' library of the program in `programDir`, where the package
// installs it relative to the program; null, with the reason in `error`, when it cannot.
const DocumentWindows* OpenDocumentWindows(const QString& programDir, QString* error);
