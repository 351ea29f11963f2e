#include "ui/statement/last_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "ui/statement/office.h"

namespace {

const QString kKey = QStringLiteral("statements/lastFolder");

}  // namespace

QString LastFolder(QSettings* settings) {
  const QString last = ReadSetting(kKey, settings).toString();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

QString KeepFolderOf(const QString& path, QSettings* settings) {
  return StoreSetting(kKey, QFileInfo(path).absolutePath(),
                      QStringLiteral("Der Ordner der zuletzt geöffneten Kostenrechnung wurde nicht "
                                     "gespeichert"),
                      settings);
}
