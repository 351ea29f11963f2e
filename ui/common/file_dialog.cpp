#include "ui/common/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The folder of the last file saved in this run. It is not kept between runs: the settings
// file (~/.config/tarifex/tarifex.conf) holds only the recent statement files.
QString& LastFolder() {
  static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return folder;
}

}  // namespace

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& suggestedName,
                        const QString& filter, const QString& suffix) {
  // Qt's own dialog, not the desktop's: its texts can be set here and it works by keyboard
  // alike on every desktop.
  QFileDialog dialog(parent, title, LastFolder(), filter);
  dialog.setObjectName(QStringLiteral("SaveFileDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(suffix);
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen &in:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Datei&name:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Datei&typ:"));
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Speichern"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
  dialog.selectFile(suggestedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString path = dialog.selectedFiles().constFirst();
  LastFolder() = QFileInfo(path).absolutePath();
  return path;
}
