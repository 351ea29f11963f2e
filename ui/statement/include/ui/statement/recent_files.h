#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The statement files opened or saved last, newest first, kept in a file of their own so that
// they outlive the run. The list is written whole or not at all: a list that cannot be written
// stays as it was on the disk.
class RecentFiles : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMaxFiles = 4;

  // Keeps the list in the file `path`; in the user's configuration folder when empty
  // ($XDG_CONFIG_HOME/tarifex/recent-files.json). Until that file exists, the list is the one
  // kept in the settings file `olderSettings` (by default tarifex.conf beside it), so the
  // files of an older version's list stay listed.
  explicit RecentFiles(QString path = {}, QString olderSettings = {}, QObject* parent = nullptr);
  ~RecentFiles() override;

  // Read afresh each time: another window of another run may have added one.
  QStringList Files() const;
  // Puts the file first. Returns the German message of why the list could not be written, or
  // an empty text.
  QString Add(const QString& path);
  // Drops a file that could not be opened; returns as Add does.
  QString Remove(const QString& path);
  const QString& Path() const { return path_; }

 signals:
  void Changed();

 private:
  QString Store(const QStringList& files);

  QString path_;
  QString olderSettings_;
};
