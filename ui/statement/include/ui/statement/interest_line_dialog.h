#pragma once

#include <QDialog>

#include "statement/statement.h"

class DateField;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The small editor of an interest line's claim: principal, first and last day (both counted),
// the kind of interest, its points or rate where the kind takes them, the day the obligation
// arose and whether it is a claim for payment between businesses. A day that is no day, or a
// missing principal or day, keeps the dialog open with its message; the numbers stay as typed,
// and the line shows their fault as any line does.
class InterestLineDialog : public QDialog {
  Q_OBJECT

 public:
  // `line` is the interest line to edit, or one made fresh for a new line.
  explicit InterestLineDialog(const statement::Line& line, QWidget* parent = nullptr);

  // The line with the claim as given; its text, provision and tax flag are kept.
  statement::Line Value() const;
  void accept() override;

  QLineEdit* Principal;
  DateField* From;
  DateField* To;
  QComboBox* Kind;
  QLineEdit* Rate;
  DateField* Arose;
  QCheckBox* Entgelt;
  QLabel* Fault;

 private:
  void FollowKind();

  statement::Line line_;
  QLabel* rateLabel_ = nullptr;
};
