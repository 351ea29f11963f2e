#include "ui/kosto/money_box.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QValidator>

#include "convert/money_text.h"
#include "ui/kosto/period_look.h"

namespace {

// Focus that comes or goes with a window, a menu or a popup is no move between controls.
bool IsMoveBetweenControls(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
         reason != Qt::MenuBarFocusReason;
}

// Keys that edit or move without typing a character keep their effect.
bool IsEditingKey(int key) {
  switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

// A paste that reaches the length limit inside a surrogate pair would leave half a character in
// the box, which no conversion to UTF-8 keeps; such halves are dropped.
class WholeCharacters : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& pos) const override {
    for (int i = 0; i < input.size();) {
      if (input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate()) {
        i += 2;
      } else if (input[i].isSurrogate()) {
        input.remove(i, 1);
        if (pos > i) --pos;
      } else {
        ++i;
      }
    }
    return Acceptable;
  }
};

}  // namespace

TMoneyBox::TMoneyBox(char separator, QWidget* parent)
    : QLineEdit(parent),
      separator_(separator),
      format_(QString::fromUtf8(convert::kDefaultMask.data(),
                                static_cast<qsizetype>(convert::kDefaultMask.size()))),
      colorPositive_(look::kClBlack),
      colorNegative_(look::kClRed) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setValidator(new WholeCharacters(this));
  UpdateColor();
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // Another control of the window took the focus after the menu bar or a menu had it: only
    // now has the box lost the focus to a control.
    if (!controlFocus_ || now == nullptr || now == this || now->window() != window() ||
        qobject_cast<QMenuBar*>(now) != nullptr) {
      return;
    }
    controlFocus_ = false;
    ShowDisplayForm();
  });
}

TMoneyBox::~TMoneyBox() {
  // The widget's own destruction moves the focus, and the box must not hear of it by then.
  disconnect(focusWatch_);
}

void TMoneyBox::SetText(const QString& text) {
  setText(text);
  if (HasControlFocus()) {
    UpdateColor();
  } else {
    ShowDisplayForm();
  }
}

void TMoneyBox::SetFormat(const QString& format) {
  format_ = format;
  if (!HasControlFocus()) ShowDisplayForm();
}

void TMoneyBox::SetColorPositive(const QColor& color) {
  colorPositive_ = color;
  UpdateColor();
}

void TMoneyBox::SetColorNegative(const QColor& color) {
  colorNegative_ = color;
  UpdateColor();
}

double TMoneyBox::NumericValue() const {
  return convert::BoxValue(text().toStdString(), separator_, format_.toStdString());
}

bool TMoneyBox::HasControlFocus() const {
  const QWidget* top = window();
  if (top == nullptr) return false;
  // The menu bar takes the focus while it is worked by keys, but the box keeps it as a control.
  return top->focusWidget() == this ||
         (controlFocus_ && qobject_cast<QMenuBar*>(top->focusWidget()) != nullptr);
}

void TMoneyBox::ShowDisplayForm() {
  setText(QString::fromStdString(
      convert::DisplayForm(NumericValue(), separator_, format_.toStdString())));
  UpdateColor();
}

void TMoneyBox::UpdateColor() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Text, NumericValue() < 0 ? colorNegative_ : colorPositive_);
  setPalette(palette);
}

void TMoneyBox::focusInEvent(QFocusEvent* event) {
  controlFocus_ = true;
  if (IsMoveBetweenControls(event->reason()) && !isReadOnly()) {
    setText(QString::fromStdString(convert::EditForm(NumericValue(), separator_)));
    selectAll();
  }
  QLineEdit::focusInEvent(event);
}

void TMoneyBox::focusOutEvent(QFocusEvent* event) {
  if (IsMoveBetweenControls(event->reason())) {
    controlFocus_ = false;
    ShowDisplayForm();
  }
  QLineEdit::focusOutEvent(event);
}

void TMoneyBox::contextMenuEvent(QContextMenuEvent* event) {
  // Only what works here: the keys of undo, cut, paste and select-all type control characters,
  // which the box drops, so neither they nor the entries behind them are offered.
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("MoneyBoxMenu"));
  menu.addAction(QStringLiteral("&Kopieren"), this, &QLineEdit::copy)
      ->setEnabled(hasSelectedText());
  menu.addAction(QStringLiteral("Alles &markieren"), this, &QLineEdit::selectAll)
      ->setEnabled(!text().isEmpty());
  menu.exec(event->globalPos());
}

void TMoneyBox::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  if (typed.isEmpty() || IsEditingKey(event->key())) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const bool taken =
      typed.size() == 1 && (typed[0] == QLatin1Char('-') || typed[0] == QLatin1Char('\b') ||
                            typed[0] == QLatin1Char(separator_) ||
                            (typed[0] >= QLatin1Char('0') && typed[0] <= QLatin1Char('9')));
  if (taken) {
    QLineEdit::keyPressEvent(event);
  } else {
    event->accept();  // dropped: no character and no other effect
  }
}
