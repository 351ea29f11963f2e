#pragma once

#include <QAbstractTableModel>

#include "interest/interest.h"

// The periods of a worked-out claim as a table: from, to, days, days of the year, principal,
// interest (four decimals), rate and its make-up, legal basis. It shows what it is given and
// holds nothing else.
class InterestModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kFrom, kTo, kDays, kYearDays, kPrincipal, kAmount, kRate, kBasis, kColumns };
  // The amounts without thousands marks, as a spreadsheet reads them back whatever its settings.
  static constexpr int kPlainTextRole = Qt::UserRole + 1;

  explicit InterestModel(char separator, QObject* parent = nullptr);

  void SetResult(interest::Result result);
  const interest::Result& Result() const { return result_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  char separator_;
  interest::Result result_;
};
