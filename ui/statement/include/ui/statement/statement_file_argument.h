#pragma once

#include <QString>

// Whether a command-line argument names a statement file: a name ending in ".tarifex" that
// does not look like an option. It is only ever opened as a file.
bool IsStatementFileArgument(const QString& argument);
