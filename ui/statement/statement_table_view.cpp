/*
 * Makes Tab and Shift+Tab jump from one editable cell to the next or previous one, skipping hidden
 * and read-only cells, and leaves other cursor moves to QTableView.
 */
#include "ui/statement/statement_table_view.h"

QModelIndex StatementTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (action != MoveNext && action != MovePrevious) {
    return QTableView::moveCursor(action, modifiers);
  }
  const QAbstractItemModel* lines = model();
  const QModelIndex current = currentIndex();
  if (lines == nullptr || !current.isValid()) return QTableView::moveCursor(action, modifiers);
  const int columns = lines->columnCount();
  const int step = action == MoveNext ? 1 : -1;
  // Cells are numbered row by row: with 9 columns, row 2, column 3 is cell 21, and stepping past a
  // row's end reaches the next row.
  int cell = current.row() * columns + current.column();
  const int cells = lines->rowCount() * columns;
  for (cell += step; cell >= 0 && cell < cells; cell += step) {
    const QModelIndex index = lines->index(cell / columns, cell % columns);
    if (!isColumnHidden(index.column()) && index.flags().testFlag(Qt::ItemIsEditable)) {
      return index;
    }
  }
  return {};  // nothing further to type into: the editor closes, the next Tab leaves the table
}
