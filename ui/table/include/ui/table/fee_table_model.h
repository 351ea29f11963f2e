#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <cstdint>

#include "fees/schedule_catalog.h"
#include "ui/table/rate_list.h"

// What a fee table shows: the schedule, its rows up to a value, the rate columns beside the
// full fee, and whether each amount has its euro value next to it.
struct FeeTableChoice {
  const fees::NamedSchedule* schedule = &fees::kNamedSchedules[0];
  double upto = 1000000;
  QList<RateColumn> rates;
  bool euro = false;
};

// The rows of a schedule's fee table for a view, in the order of the law's table: first the
// value up to which a row holds, then the full fee, then a fee for each rate, each DM amount
// followed by its euro amount when chosen. Rows are computed when asked for, so the model holds
// nothing but the choice. Read only.
class FeeTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit FeeTableModel(char separator, QObject* parent = nullptr);

  // The cells are shown with thousands marks (Qt::DisplayRole); this role gives the same
  // numbers without them, as a CSV file keeps them for spreadsheets to read.
  static constexpr int kPlainTextRole = Qt::UserRole;

  // Shows another choice; views are told that everything changed.
  void SetChoice(FeeTableChoice choice);
  const FeeTableChoice& Choice() const { return choice_; }

  // The number of rows the choice gives, which may exceed what a view holds.
  static std::uint64_t RowCountFor(const FeeTableChoice& choice);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  // Which amount a column shows: the value, the full fee, or the fee at rate `rate`.
  struct Column {
    enum class Kind { kValue, kFullFee, kFeeAtRate } kind;
    qsizetype rate;
    bool euro;
  };
  Column ColumnAt(int section) const;
  QString CellText(int row, const Column& column, bool grouped) const;

  char separator_;
  FeeTableChoice choice_;
  int rows_ = 0;
};
