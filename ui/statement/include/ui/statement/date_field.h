#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

#include "money/date.h"

// A field for a day, typed as German offices type it (money::ParseTypedDate: "14.05.1996",
// "14.5.96", "14051996"). What was typed is taken when the field is left or Enter is pressed: a
// day is shown as TT.MM.JJJJ and announced; a text that is no day is refused visibly: the field
// is marked, Fault() holds the German message, and the day before stays. Escape brings that
// day back. An optional field takes an empty text as no day.
class DateField : public QLineEdit {
  Q_OBJECT

 public:
  explicit DateField(bool optional, QWidget* parent = nullptr);

  // Shows the day without announcing it; clears a mark.
  void ShowDate(std::optional<money::Date> date);
  std::optional<money::Date> Date() const { return date_; }
  // Why the text typed last is no day, or else the fault set from outside; empty when none.
  QString Fault() const { return fault_; }
  // A fault of the day taken together with other fields (a period that ends before it begins):
  // marked as a text that is no day is, while the text typed is one; empty: none.
  void SetOutsideFault(const QString& fault);

  // What the field is for, said as its description and tooltip while it holds no fault.
  void SetHint(const QString& hint);

  // Reads the text now, as leaving the field does.
  void Commit();

  // Asked before a day typed with a two-digit year far from today (money::IsDoubtfulTwoDigitYear)
  // is taken; true takes it. Declined, the text stays marked to be mended and is not asked again
  // until it changes. Unset, such a day is taken.
  std::function<bool(const QString& question)> confirmFarYear;

 signals:
  // A new day was typed (nullopt: an optional field emptied).
  void DateEntered(std::optional<money::Date> date);
  // The fault changed (empty: none).
  void FaultChanged(const QString& fault);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetFault(const QString& fault);
  void Mark();
  // Whether a day typed with a two-digit year is taken: at once where it is near today, else
  // when confirmFarYear says so; otherwise the field is marked.
  bool FarYearTaken(const QString& typed, money::Date day);

  bool optional_;
  std::optional<money::Date> date_;
  QString typedFault_;
  QString outsideFault_;
  QString fault_;  // the one marked: the typed one first
  QString hint_;
  QString declined_;     // the text whose far year was declined
  bool asking_ = false;  // a question is open: leaving the field for it commits nothing
};
