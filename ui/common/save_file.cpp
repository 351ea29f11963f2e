#include "ui/common/save_file.h"

#include <QDir>
#include <QSaveFile>

bool SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error) {
  QSaveFile file(path);
  const bool saved = file.open(QIODevice::WriteOnly) && write(file) && file.commit();
  if (!saved && error != nullptr) {
    *error = QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2")
                 .arg(QDir::toNativeSeparators(path), file.errorString());
  }
  return saved;
}

bool SaveBytes(const QString& path, const QByteArray& bytes, QString* error) {
  return SaveFile(
      path, [&](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}
