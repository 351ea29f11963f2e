#include "ui/statement/date_field.h"

#include <QDate>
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
  declined_.clear();
  {
    const QSignalBlocker quiet(this);
    setText(Shown(date));
  }
  SetFault({});
}

void DateField::Commit() {
  if (asking_) return;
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
  if (parsed.twoDigitYear && parsed.date != date_ && !FarYearTaken(typed, *parsed.date)) return;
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

bool DateField::FarYearTaken(const QString& typed, money::Date day) {
  const QDate now = QDate::currentDate();
  const money::Date today{now.year(), now.month(), now.day()};
  if (!confirmFarYear || !money::IsDoubtfulTwoDigitYear(day, today)) return true;
  const int years = day.year > today.year ? day.year - today.year : today.year - day.year;
  const QString shown = Shown(day);
  const QString kept = date_ ? Shown(date_) : QStringLiteral("kein Datum");
  if (typed != declined_) {
    const QString question =
        QStringLiteral("„%1“ ist der %2, %3 Jahre %4 heute. Ist dieser Tag gemeint?")
            .arg(typed, shown)
            .arg(years)
            .arg(day.year > today.year ? QStringLiteral("nach") : QStringLiteral("vor"));
    asking_ = true;
    const bool taken = confirmFarYear(question);
    asking_ = false;
    if (taken) {
      declined_.clear();
      return true;
    }
    declined_ = typed;
  }
  SetFault(QStringLiteral("„%1“ wäre der %2 und wurde nicht übernommen; bitte das Jahr mit vier "
                          "Ziffern eingeben. Es gilt weiter: %3.")
               .arg(typed, shown, kept));
  return false;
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
