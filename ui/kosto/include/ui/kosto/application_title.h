#pragma once

#include <QString>

// The application's title from the path of its executable: the file name cut at its first ".",
// every character after the first in lower case ("/opt/ABCDE.EXE" gives "Abcde").
QString ApplicationTitle(const QString& executablePath);
