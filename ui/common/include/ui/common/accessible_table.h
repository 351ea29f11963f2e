#pragma once

#include <QTableView>

class QItemSelection;
class QModelIndex;

// Lets a screen reader read `view` by rows on demand, however long its table: its accessible
// table counts every row and column and gives any cell by its row and column (AT-SPI's
// GetAccessibleAt), but lists as its children only the column headers and the cells of the rows
// in sight, so that walking the window visits a screenful of cells, not each of a hundred
// thousand rows. Call once the view is made, before it is shown.
//
// Qt's table views name their current and selected cells by their place among all cells, which
// this table does not count: the view's overrides of currentChanged and selectionChanged call
// QAbstractItemView's and then AnnounceCurrentCell and AnnounceSelection instead of QTableView's,
// as RowsTableView does.
void AccessibleByRows(QTableView* view);

// Tells a screen reader that `current` is the current cell of `view`, a view read by rows.
void AnnounceCurrentCell(QTableView* view, const QModelIndex& current);

// Tells a screen reader that the selection of `view`, a view read by rows, changed.
void AnnounceSelection(QTableView* view, const QItemSelection& selected,
                       const QItemSelection& deselected);

// A table view read by rows (AccessibleByRows), which tells a screen reader of its current cell
// and selection by the cells themselves.
class RowsTableView : public QTableView {
  Q_OBJECT

 public:
  explicit RowsTableView(QWidget* parent = nullptr);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
};
