#pragma once

#include <QDialog>
#include <QString>

#include "money/date.h"
#include "statement/fee_catalog.h"

class QLabel;
class QLineEdit;
class QListWidget;

// The fee catalogue to pick a fee line from: the wordings that hold on the statement's day (its
// edition day, else its date), each with its provision and rate, narrowed by what is typed into
// the search field. Enter or a double click takes the fee.
class FeeCatalogDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FeeCatalogDialog(money::Date day, QWidget* parent = nullptr);

  // The wording picked, or null.
  const statement::CatalogFee* Picked() const;

  QLabel* DayNote;
  QLineEdit* Search;
  QListWidget* Fees;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Narrow(const QString& text);

  money::Date day_;
  QString date_;     // the day as the notes show it
  QString dayText_;  // the note while the search finds something
};
