#pragma once

#include <QTableView>

// The lines of a statement as the keyboard walks them: Tab and Shift+Tab in an editor go to the
// next or previous cell that can be edited, across the rows, so that every typed field is
// reached; typing on a cell that takes no text does nothing, instead of jumping to a row whose
// text begins with the key.
class StatementTableView : public QTableView {
  Q_OBJECT

 public:
  using QTableView::QTableView;

  void keyboardSearch(const QString&) override {}

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};
