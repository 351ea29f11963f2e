#pragma once

#include <QString>
#include <QtGlobal>

// Checks of the program's own small files (the settings, the list of recent files) made before
// they are read or written, by the file's kind alone: a file is never opened here, so a named
// pipe or a device where a file is expected cannot block the program.

// Why the file `path` is not read: "sie ist ein Ordner, keine Datei", "sie ist keine gewöhnliche
// Datei (eine Pipe)", "sie ist größer als 1 MB" (over `maxBytes`), or
// what FolderFault says. Empty for a regular file within the limit and for none at all. A
// symbolic link is judged by the file it leads to.
QString UnreadableFileFault(const QString& path, qint64 maxBytes);

// Why no file can lie at `path` because its folder, or one above it, is something else:
// "ihr Ordner „…/tarifex“ ist eine Datei, kein Ordner". Empty when the folders are folders or
// are not there yet.
QString FolderFault(const QString& path);

// Why the file `path` could not be written, judged after the attempt: what FolderFault or
// UnreadableFileFault say, "sie ist schreibgeschützt", "sie liegt in einem Ordner ohne
// Schreibrecht", else "der Datenträger nahm sie nicht an (etwa weil er voll ist)".
QString UnwritableFileFault(const QString& path);
