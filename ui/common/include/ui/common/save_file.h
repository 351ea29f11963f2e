#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Writes a file whole or not at all: `write` makes the document in memory, which then goes into
// a new file beside `path` and takes the place of `path` only when `write` returned true and
// every byte reached the disk (see statement::WriteWholeFile). On failure an old file stays as
// it was, and `error` (when given) receives the German message for the user, naming the file
// and the reason.
bool SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write,
              QString* error = nullptr);

// SaveFile for bytes ready in memory.
bool SaveBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);
