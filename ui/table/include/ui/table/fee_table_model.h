#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <cstdint>

#include "fees/edition.h"
#include "fees/edition_catalog.h"
#include "ui/table/rate_list.h"

// What a fee table shows: the edition, its rows up to a value, the rate columns beside the full
// fee, the eastern reduction's percent (0: none), and whether each DM amount has its euro value
// next to it (DM editions only).
struct FeeTableChoice {
  const fees::Edition* edition = &fees::MainWindowEdition(fees::kMainWindowLaws[0]);
  double upto = 1000000;
  QList<RateColumn> rates;
  int eastPercent = 0;
  bool euro = false;
};

// The rows of an edition's fee table for a view, in the order of the law's table: first the
// value up to which a row holds, then the full fee, then a fee for each rate, in the edition's
// currency, each DM amount followed by its euro amount when chosen. Every fee is the edition's:
// its table, the eastern reduction on the full fee, its rounding and minimum. Rows are computed
// when asked for, so the model holds nothing but the choice. Read only.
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
  // Euro columns beside the amounts: chosen, and the edition's amounts are DM.
  bool EuroColumns() const;
  QString CellText(int row, const Column& column, bool grouped) const;

  char separator_;
  FeeTableChoice choice_;
  int rows_ = 0;
};
