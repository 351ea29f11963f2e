#pragma once

#include "ui/common/accessible_table.h"

// The lines of a statement as the keyboard walks them: Tab and Shift+Tab in an editor go to the
// next or previous cell that can be edited, across the rows, so that every typed field is
// reached; typing on a cell that takes no text does nothing, instead of jumping to a row whose
// text begins with the key. A screen reader reads it by rows.
class StatementTableView : public RowsTableView {
  Q_OBJECT

 public:
  using RowsTableView::RowsTableView;

  void keyboardSearch(const QString&) override {}

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};
