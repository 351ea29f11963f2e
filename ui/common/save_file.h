#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Writes a file whole or not at all: `write` fills a temporary file beside `path`, which takes
// the place of `path` only when `write` returned true and every byte reached the disk. On
// failure `error` (when given) receives the German message for the user, naming the file.
bool SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write,
              QString* error = nullptr);

// SaveFile for bytes ready in memory.
bool SaveBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);
