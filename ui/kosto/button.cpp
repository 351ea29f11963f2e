#include "ui/kosto/button.h"

#include <QKeyEvent>
#include <QShortcutEvent>

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  // No button is a default one, not even while it has the focus: Enter clicks only the focused
  // button itself (below), and screen readers hear of no default.
  setAutoDefault(false);
}

QChar TButton::Accelerator() const {
  const QString caption = text();
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1].toLower();
    ++i;
  }
  return {};
}

bool TButton::event(QEvent* event) {
  // Qt's own handling would click about 100 ms later by animateClick().
  if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
    click();
    return true;
  }
  return QPushButton::event(event);
}

void TButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    click();
    return;
  }
  const QString typed = event->text();
  const bool plainLetter =
      typed.size() == 1 && typed[0].isLetter() &&
      !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
  if (plainLetter) {
    for (TButton* button : window()->findChildren<TButton*>()) {
      if (button->Accelerator() == typed[0].toLower() && button->isEnabled() &&
          button->isVisible()) {
        button->click();
        return;
      }
    }
  }
  QPushButton::keyPressEvent(event);
}
