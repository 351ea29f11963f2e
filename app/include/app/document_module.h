#pragma once

#include <QString>

struct DocumentWindows;

// The program's document windows, from their library beside the program, opened on first use.
// Throws std::runtime_error, with a German message, when the library cannot be opened.
const DocumentWindows& ProgramDocumentWindows();

// Opens the document windows' library of the program in `programDir`, where the package
// installs it relative to the program; null, with the reason in `error`, when it cannot.
const DocumentWindows* OpenDocumentWindows(const QString& programDir, QString* error);
