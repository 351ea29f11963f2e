#include "ui/common/controls.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString Spoken(QString caption) {
  caption.remove(QLatin1Char('&'));
  while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QChar(u'…'))) caption.chop(1);
  return caption;
}

QLabel* LabelFor(QWidget* field, const QString& caption) {
  auto* label = new QLabel(caption);
  label->setBuddy(field);
  field->setAccessibleName(Spoken(caption));
  return label;
}

QPushButton* MakeButton(const char* name, const QString& caption) {
  auto* button = MakeNamed<QPushButton>(name, caption);
  button->setAccessibleName(Spoken(caption));
  button->setAutoDefault(false);
  return button;
}

QAction* MakeAction(QObject* parent, const char* name, const QString& caption,
                    const QKeySequence& shortcut) {
  auto* action = MakeNamed<QAction>(name, caption, parent);
  action->setShortcut(shortcut);
  return action;
}

QDialogButtonBox* MakeAcceptCancelButtons(QDialog* dialog) {
  auto* buttons =
      MakeNamed<QDialogButtonBox>("Buttons", QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setText(QStringLiteral("&Übernehmen"));
  ok->setAccessibleName(QStringLiteral("Übernehmen"));
  QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
  cancel->setText(QStringLiteral("Abbrechen"));
  cancel->setAccessibleName(QStringLiteral("Abbrechen"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

void KeepLineEditsWhole(QWidget* widget) {
  for (QLineEdit* field : widget->findChildren<QLineEdit*>()) {
    field->setMinimumHeight(field->minimumSizeHint().height());
  }
}
