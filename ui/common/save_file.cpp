#include "ui/common/save_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <string>

#include "statement/whole_file.h"
#include "ui/common/file_names.h"

namespace {

QString Unsaved(const QString& path, const QString& reason) {
  return QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2")
      .arg(ShownName(path), reason);
}

}  // namespace

bool SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error) {
  // The document is made whole in memory first (a sheet of the longest table is a few
  // megabytes), so that nothing on the disk changes while it is still being made.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!write(buffer)) {
    if (error != nullptr) *error = Unsaved(path, QStringLiteral("sie ließ sich nicht erzeugen"));
    return false;
  }
  return SaveBytes(path, buffer.data(), error);
}

bool SaveBytes(const QString& path, const QByteArray& bytes, QString* error) {
  const std::string fault = statement::WriteWholeFile(
      NativeName(path).toStdString(),
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (fault.empty()) return true;
  if (error != nullptr) *error = Unsaved(path, QString::fromStdString(fault));
  return false;
}
