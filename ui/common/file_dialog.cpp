#include "ui/common/file_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <utility>

namespace {

// The folder of the last file saved in this run; not kept between runs.
QString& LastFolder() {
  static QString folder;
  return folder;
}

// Where the dialog opens: always a folder that exists, since the dialog would take a missing
// one for a file name. The last folder of this run, else the documents folder, else home.
QString StartFolder() {
  if (QFileInfo(LastFolder()).isDir()) return LastFolder();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

// Qt's dialog gives the captions of its folder and file type lists no buddy, so their "&" would
// show as it is: each gets its list, whose mnemonic then reaches it as the file name's does.
void SetCaptions(QFileDialog& dialog, const QString& accept) {
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen &in:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Datei&name:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Datei&typ:"));
  dialog.setLabelText(QFileDialog::Accept, accept);
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
  const std::pair<const char*, const char*> buddies[] = {{"lookInLabel", "lookInCombo"},
                                                         {"fileTypeLabel", "fileTypeCombo"}};
  for (const auto& [labelName, fieldName] : buddies) {
    auto* label = dialog.findChild<QLabel*>(QLatin1String(labelName));
    auto* field = dialog.findChild<QComboBox*>(QLatin1String(fieldName));
    if (label == nullptr) continue;
    if (field != nullptr && label->buddy() == nullptr) label->setBuddy(field);
    // Without its list the caption would show the "&": then it goes.
    if (label->buddy() == nullptr) label->setText(label->text().remove(QLatin1Char('&')));
  }
}

}  // namespace

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& suggestedName,
                        const QString& filter, const QString& suffix) {
  // Qt's own dialog, not the desktop's: its texts can be set here and it works by keyboard
  // alike on every desktop.
  QFileDialog dialog(parent, title, StartFolder(), filter);
  dialog.setObjectName(QStringLiteral("SaveFileDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(suffix);
  SetCaptions(dialog, QStringLiteral("&Speichern"));
  dialog.selectFile(suggestedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString path = dialog.selectedFiles().constFirst();
  LastFolder() = QFileInfo(path).absolutePath();
  return path;
}

QString AskOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                        const QString& filter) {
  QFileDialog dialog(parent, title, folder, filter);
  dialog.setObjectName(QStringLiteral("OpenFileDialog"));
  // Qt's own dialog: its texts can be set here and it works by keyboard on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  SetCaptions(dialog, QStringLiteral("Ö&ffnen"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}
