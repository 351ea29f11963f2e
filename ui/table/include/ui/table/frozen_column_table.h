#pragma once

#include "ui/common/accessible_table.h"

// A table view whose first column stays in place while the others scroll sideways: a second
// view, showing only that column, lies over it and follows the first's rows, row heights,
// selection and vertical scrolling. The keyboard stays with this view, and a screen reader reads
// this view alone, row by row as it asks, however many rows it has.
class FrozenColumnTable : public RowsTableView {
  Q_OBJECT

 public:
  explicit FrozenColumnTable(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  // The view of the first column, which takes no focus.
  QTableView* Frozen() const { return frozen_; }
  // Lays the frozen view over the first column anew, after the header changed.
  void UpdateFrozenGeometry();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void updateGeometries() override;

 private:
  void ShowOnlyTheFirstColumn();

  QTableView* frozen_;
};
