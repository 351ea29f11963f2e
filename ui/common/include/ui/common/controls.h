#pragma once

#include <QKeySequence>
#include <QLatin1String>
#include <QString>
#include <utility>

class QAction;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

// A widget made from `args` whose object name is `name`, the member it is kept in, so that
// tests find it with findChild.
template <typename T, typename... Args>
T* MakeNamed(const char* name, Args&&... args) {
  auto* widget = new T(std::forward<Args>(args)...);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// A caption as a screen reader says it: without the mnemonic and the trailing colon or dots.
//   "&Titel:" → "Titel", "&Drucken…" → "Drucken"
QString Spoken(QString caption);

// A label showing `caption` for `field`: its mnemonic moves the focus to the field, which a
// screen reader names by the spoken caption.
QLabel* LabelFor(QWidget* field, const QString& caption);

// A push button named `name`, spoken as its caption. Enter in a field does not press it.
QPushButton* MakeButton(const char* name, const QString& caption);

// The "Übernehmen" and "Abbrechen" buttons of `dialog`, in a box named "Buttons", wired to its
// accept and reject.
QDialogButtonBox* MakeAcceptCancelButtons(QDialog* dialog);

// An action of `parent` named `name`, with `shortcut` (none when empty).
QAction* MakeAction(QObject* parent, const char* name, const QString& caption,
                    const QKeySequence& shortcut = {});

// Keeps every line edit within `widget` at least as high as its least size: the size hint a
// layout gives it leaves out the font's leading, and a face with a wide one would lose the
// bottom of its text.
void KeepLineEditsWhole(QWidget* widget);
