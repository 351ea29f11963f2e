#include "ui/statement/recent_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kKey = QStringLiteral("statements/recentFiles");
const QString kFolderKey = QStringLiteral("statements/lastFolder");

}  // namespace

RecentFiles::RecentFiles(std::unique_ptr<QSettings> settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {
  if (settings_ == nullptr) {
    settings_ = std::make_unique<QSettings>(QStringLiteral("tarifex"), QStringLiteral("tarifex"));
  }
}

RecentFiles::~RecentFiles() = default;

QStringList RecentFiles::Files() const {
  settings_->sync();  // another window of another run may have added one
  return settings_->value(kKey).toStringList();
}

QString RecentFiles::Folder() const {
  settings_->sync();
  const QString last = settings_->value(kFolderKey).toString();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

void RecentFiles::SetFolder(const QString& folder) {
  settings_->setValue(kFolderKey, QFileInfo(folder).absoluteFilePath());
  settings_->sync();
}

void RecentFiles::Add(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  settings_->setValue(kFolderKey, QFileInfo(absolute).absolutePath());
  QStringList files = Files();
  files.removeAll(absolute);
  files.prepend(absolute);
  Store(files.mid(0, kMaxFiles));
}

void RecentFiles::Remove(const QString& path) {
  QStringList files = Files();
  if (files.removeAll(QFileInfo(path).absoluteFilePath()) > 0) Store(files);
}

void RecentFiles::Store(const QStringList& files) {
  settings_->setValue(kKey, files);
  settings_->sync();
  emit Changed();
}
