#include "ui/statement/date_field.h"

#include <QKeyEvent>

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Shown(std::optional<money::Date> date) {
  return date ? FromUtf8(money::FormatGermanDate(*date)) : QString();
}

}  // namespace

DateField::DateField(bool optional, QWidget* parent) : QLineEdit(parent), optional_(optional) {
  setPlaceholderText(optional ? QStringLiteral("TT.MM.JJJJ oder leer")
                              : QStringLiteral("TT.MM.JJJJ"));
  // Every date field as wide as the longest placeholder, no wider.
  setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("TT.MM.JJJJ oder leer")) + 24);
  connect(this, &QLineEdit::editingFinished, this, &DateField::Commit);
}

void DateField::ShowDate(std::optional<money::Date> date) {
  date_ = date;
  {
    const QSignalBlocker quiet(this);
    setText(Shown(date));
  }
  SetFault({});
}

void DateField::Commit() {
  const QString typed = text().trimmed();
  if (optional_ && typed.isEmpty()) {
    SetFault({});
    if (date_) {
      date_.reset();
      emit DateEntered(std::nullopt);
    }
    return;
  }
  const money::TypedDate parsed = money::ParseTypedDate(typed.toStdString());
  if (!parsed.date) {
    // The day before stays; the text stays too, so that it can be mended.
    SetFault(FromUtf8(parsed.fault) + QStringLiteral(". Es gilt weiter: ") +
             (date_ ? Shown(date_) : QStringLiteral("kein Datum")) + QLatin1Char('.'));
    return;
  }
  SetFault({});
  {
    const QSignalBlocker quiet(this);
    setText(Shown(parsed.date));
  }
  if (parsed.date != date_) {
    date_ = parsed.date;
    emit DateEntered(date_);
  }
}

void DateField::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !typedFault_.isEmpty()) {
    ShowDate(date_);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void DateField::SetHint(const QString& hint) {
  hint_ = hint;
  if (fault_.isEmpty()) {
    setAccessibleDescription(hint);
    setToolTip(hint);
  }
}

void DateField::SetFault(const QString& fault) {
  typedFault_ = fault;
  Mark();
}

void DateField::SetOutsideFault(const QString& fault) {
  outsideFault_ = fault;
  Mark();
}

void DateField::Mark() {
  const QString fault = typedFault_.isEmpty() ? outsideFault_ : typedFault_;
  if (fault == fault_) return;
  fault_ = fault;
  // A mark a reader sees and a screen reader says: a red frame and the message as description.
  setStyleSheet(fault.isEmpty() ? QString()
                                : QStringLiteral("QLineEdit { border: 2px solid #c00000; }"));
  setAccessibleDescription(fault.isEmpty() ? hint_ : fault);
  setToolTip(fault.isEmpty() ? hint_ : fault);
  emit FaultChanged(fault);
}
