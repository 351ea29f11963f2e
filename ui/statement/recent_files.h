#pragma once

#include <QObject>
#include <QSettings>
#include <QStringList>
#include <memory>

// The statement files opened or saved last, newest first, and the folder of the last of them,
// kept in the settings so that they outlive the run.
class RecentFiles : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMaxFiles = 4;

  // Keeps the list in `settings`; the user's own settings when null.
  explicit RecentFiles(std::unique_ptr<QSettings> settings = nullptr, QObject* parent = nullptr);
  ~RecentFiles() override;

  QStringList Files() const;
  // Puts the file first.
  void Add(const QString& path);
  // Drops a file that could not be opened.
  void Remove(const QString& path);

  // The folder an open dialog starts in: the folder last used when it still exists, else the
  // documents folder when there is one, else the home folder. Always a folder that exists, so
  // that the dialog never takes a missing one for a file name.
  QString Folder() const;
  // Keeps the folder of a dialog's choice (Add keeps its file's folder too).
  void SetFolder(const QString& folder);

 signals:
  void Changed();

 private:
  void Store(const QStringList& files);

  std::unique_ptr<QSettings> settings_;
};
