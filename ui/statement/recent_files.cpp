#include "ui/statement/recent_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QStandardPaths>
#include <limits>
#include <string>

#include "statement/whole_file.h"
#include "ui/common/file_checks.h"
#include "ui/common/file_names.h"
#include "ui/statement/office.h"

namespace {

// A list is a few hundred bytes; a larger file is no list of ours.
constexpr qint64 kMaxBytes = 1024 * 1024;

QString ConfigFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/tarifex");
}

// Where the list was kept in the settings before it had a file of its own.
const QString kOlderKey = QStringLiteral("statements/recentFiles");

}  // namespace

RecentFiles::RecentFiles(QString path, QString olderSettings, QObject* parent)
    : QObject(parent),
      path_(path.isEmpty() ? ConfigFolder() + QStringLiteral("/recent-files.json") : path),
      olderSettings_(path.isEmpty() ? ConfigFolder() + QStringLiteral("/tarifex.conf")
                                    : std::move(olderSettings)) {}

RecentFiles::~RecentFiles() = default;

QStringList RecentFiles::Files() const {
  QFile file(path_);
  // Only regular files are opened: a named pipe would block the program until written to.
  if (!file.exists()) {
    if (olderSettings_.isEmpty() ||
        !UnreadableFileFault(olderSettings_, kMaxSettingsBytes).isEmpty()) {
      return {};
    }
    const QSettings older(olderSettings_, QSettings::IniFormat);
    if (older.status() == QSettings::FormatError) return {};
    return older.value(kOlderKey).toStringList().mid(0, kMaxFiles);
  }
  if (!UnreadableFileFault(path_, kMaxBytes).isEmpty() || !file.open(QIODevice::ReadOnly))
    return {};
  // A list that is damaged or of another kind is taken as empty; the next Add replaces it.
  const QJsonDocument document = QJsonDocument::fromJson(file.read(kMaxBytes));
  QStringList files;
  for (const QJsonValue& value : document.array()) {
    if (value.isString() && files.size() < kMaxFiles) files.append(value.toString());
  }
  return files;
}

QString RecentFiles::Add(const QString& path) {
  const QString absolute = AbsoluteName(path);
  QStringList files = Files();
  files.removeAll(absolute);
  files.prepend(absolute);
  return Store(files.mid(0, kMaxFiles));
}

QString RecentFiles::Remove(const QString& path) {
  QStringList files = Files();
  if (files.removeAll(AbsoluteName(path)) == 0) return {};
  return Store(files);
}

QString RecentFiles::Store(const QStringList& files) {
  const auto unsaved = [this](const QString& reason) {
    return QStringLiteral(
               "Die Liste der zuletzt geöffneten Kostenrechnungen „%1“ wurde nicht gespeichert: "
               "%2.")
        .arg(ShownName(path_), reason);
  };
  // What is no regular file (a named pipe, a device) or lies in a "folder" that is a file is
  // named for what it is; a list too large to read is replaced.
  if (const QString kind = UnreadableFileFault(path_, std::numeric_limits<qint64>::max());
      !kind.isEmpty()) {
    return unsaved(kind);
  }
  QDir().mkpath(QFileInfo(path_).absolutePath());
  // Qt writes a kept byte of a name that is not UTF-8 as its escape "\udce4" and reads it back.
  const QByteArray bytes =
      QJsonDocument(QJsonArray::fromStringList(files)).toJson(QJsonDocument::Indented);
  const std::string fault = statement::WriteWholeFile(
      NativeName(path_).toStdString(),
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!fault.empty()) return unsaved(QString::fromStdString(fault));
  emit Changed();
  return {};
}
