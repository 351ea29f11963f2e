#include "ui/statement/recent_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QStandardPaths>
#include <string>

#include "statement/whole_file.h"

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
  if (!file.exists() && !olderSettings_.isEmpty()) {
    return QSettings(olderSettings_, QSettings::IniFormat)
        .value(kOlderKey)
        .toStringList()
        .mid(0, kMaxFiles);
  }
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes) return {};
  // A list that is damaged or of another kind is taken as empty; the next Add replaces it.
  const QJsonDocument document = QJsonDocument::fromJson(file.read(kMaxBytes));
  QStringList files;
  for (const QJsonValue& value : document.array()) {
    if (value.isString() && files.size() < kMaxFiles) files.append(value.toString());
  }
  return files;
}

QString RecentFiles::Add(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList files = Files();
  files.removeAll(absolute);
  files.prepend(absolute);
  return Store(files.mid(0, kMaxFiles));
}

QString RecentFiles::Remove(const QString& path) {
  QStringList files = Files();
  if (files.removeAll(QFileInfo(path).absoluteFilePath()) == 0) return {};
  return Store(files);
}

QString RecentFiles::Store(const QStringList& files) {
  QDir().mkpath(QFileInfo(path_).absolutePath());
  const QByteArray bytes =
      QJsonDocument(QJsonArray::fromStringList(files)).toJson(QJsonDocument::Indented);
  const std::string fault = statement::WriteWholeFile(
      QFile::encodeName(path_).toStdString(),
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!fault.empty()) {
    return QStringLiteral(
               "Die Liste der zuletzt geöffneten Kostenrechnungen „%1“ wurde nicht gespeichert: "
               "%2.")
        .arg(QDir::toNativeSeparators(path_), QString::fromStdString(fault));
  }
  emit Changed();
  return {};
}
