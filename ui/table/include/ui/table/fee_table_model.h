#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <cstdint>
#include <vector>

#include "fees/edition.h"
#include "fees/edition_catalog.h"
#include "fees/fee_table_rows.h"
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

// The core's query of a choice.
fees::FeeTableQuery QueryOf(const FeeTableChoice& choice);

// The header of a column: "Gegenstandswert bis DM", "Volle Gebühr EUR", "13/10-Gebühr DM".
QString ColumnHeader(const FeeTableChoice& choice, const fees::FeeTableColumn& column);

// The text of column `column` of a row, with thousands marks when `grouped`; "zu groß" for an
// amount beyond what is computed.
QString CellText(const fees::FeeTableLine& line, std::size_t column, char separator, bool grouped);

// The rows of an edition's fee table for a view (fees::FeeTableLineAt), in the order of the
// law's table: first the value up to which a row holds, then the full fee, then a fee for each
// rate, each DM amount followed by its euro amount when chosen. Rows are worked out when asked
// for, so the model holds nothing but the choice and the row it showed last. Read only.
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
  const fees::FeeTableQuery& Query() const { return query_; }

  // The number of rows the choice gives, which may exceed what a view holds.
  static std::uint64_t RowCountFor(const FeeTableChoice& choice);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  const fees::FeeTableLine& LineAt(int row) const;

  char separator_;
  FeeTableChoice choice_;
  fees::FeeTableQuery query_;
  std::vector<fees::FeeTableColumn> columns_;
  int rows_ = 0;
  // A view asks for a row cell by cell: the row is worked out once for all of them.
  mutable int lineRow_ = -1;
  mutable fees::FeeTableLine line_;
};
