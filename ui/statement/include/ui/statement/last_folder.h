#pragma once

#include <QString>

class QSettings;

// The folder a statement's open dialog starts in: the folder of the statement opened or saved
// last, kept in the settings (key "statements/lastFolder") when it still exists, else the
// documents folder when there is one, else the home folder. Always a folder that exists, so that
// the dialog never takes a missing one for a file name. `settings` null: the user's settings.
QString LastFolder(QSettings* settings = nullptr);

// Keeps the folder of `path` (a file) as the folder last used. Returns the German message of why
// it was not kept (StoreSetting), or an empty text.
QString KeepFolderOf(const QString& path, QSettings* settings = nullptr);
