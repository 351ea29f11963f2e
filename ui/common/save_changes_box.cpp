#include "ui/common/save_changes_box.h"

#include <QMessageBox>
#include <QPushButton>

SaveChangesChoice AskSaveChangesInBox(QWidget* parent, const QString& title,
                                      const QString& question) {
  QMessageBox box(QMessageBox::Warning, title, question, QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("SaveChangesBox"));
  QPushButton* save = box.addButton(QStringLiteral("&Speichern"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return SaveChangesChoice::kSave;
  if (box.clickedButton() == discard) return SaveChangesChoice::kDiscard;
  return SaveChangesChoice::kCancel;
}
