#include "ui/common/accessible_table.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QList>
#include <QPointer>
#include <QTableView>
#include <algorithm>
#include <utility>

namespace {

constexpr char kByRows[] = "tarifexAccessibleByRows";

// Cells kept for a screen reader beyond those in sight; more are dropped, the farthest first
// as they come, when the next is made. A screen reader asks again for what it reads.
constexpr qsizetype kMostCells = 2000;

constexpr int kHeaderRow = -1;

QAccessibleTableInterface* TableOf(QTableView* view) {
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
  return table != nullptr ? table->tableInterface() : nullptr;
}

// A cell of the table, or at kHeaderRow the header of its column. It reads the model when
// asked, so it holds only its place.
class TableCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  TableCell(QTableView* view, int row, int column) : view_(view), row_(row), column_(column) {}

  bool isValid() const override {
    const QAbstractItemModel* model = Model();
    return model != nullptr && row_ < model->rowCount(view_->rootIndex()) &&
           column_ < model->columnCount(view_->rootIndex());
  }
  // A cell is no object of its own: events name it by its interface.
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (IsHeader()) {
      return t == QAccessible::Name
                 ? Model()->headerData(column_, Qt::Horizontal, Qt::DisplayRole).toString()
                 : QString();
    }
    const QModelIndex index = Index();
    switch (t) {
      case QAccessible::Name: {
        const QString spoken = index.data(Qt::AccessibleTextRole).toString();
        return spoken.isEmpty() ? index.data(Qt::DisplayRole).toString() : spoken;
      }
      case QAccessible::Description: {
        const QString described = index.data(Qt::AccessibleDescriptionRole).toString();
        return described.isEmpty() ? index.data(Qt::ToolTipRole).toString() : described;
      }
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    if (IsHeader()) {
      const QHeaderView* header = view_->horizontalHeader();
      const QRect section(header->sectionViewportPosition(column_), 0, header->sectionSize(column_),
                          header->height());
      return section.translated(header->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    const QRect cell = view_->visualRect(Index());
    return cell.translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
  }

  QAccessible::Role role() const override {
    return IsHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const QRect shown(view_->viewport()->mapToGlobal(QPoint(0, 0)), view_->viewport()->size());
    if (!view_->isVisible() || !shown.intersects(rect())) state.offscreen = true;
    if (IsHeader()) return state;
    const QModelIndex index = Index();
    const QItemSelectionModel* selection = view_->selectionModel();
    if (index.flags().testFlag(Qt::ItemIsSelectable)) {
      state.selectable = true;
      state.focusable = true;
      state.multiSelectable = view_->selectionMode() == QAbstractItemView::MultiSelection;
      state.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    if (selection != nullptr) {
      state.selected = selection->isSelected(index);
      state.focused = view_->hasFocus() && selection->currentIndex() == index;
    }
    if (index.flags().testFlag(Qt::ItemIsUserCheckable)) {
      state.checkable = true;
      state.checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    if (index.flags().testFlag(Qt::ItemIsEditable)) state.editable = true;
    if (!index.flags().testFlag(Qt::ItemIsEnabled)) state.disabled = true;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // A header is no cell of the table's rows, as in Qt's own tables.
    if (type == QAccessible::TableCellInterface && !IsHeader()) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
  }

  bool isSelected() const override {
    return isValid() && view_->selectionModel() != nullptr &&
           view_->selectionModel()->isSelected(Index());
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    QAccessibleTableInterface* table = view_ ? TableOf(view_.data()) : nullptr;
    QAccessibleInterface* header = table != nullptr && !view_->horizontalHeader()->isHidden()
                                       ? table->cellAt(kHeaderRow, column_)
                                       : nullptr;
    return header != nullptr ? QList<QAccessibleInterface*>{header}
                             : QList<QAccessibleInterface*>{};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  const QTableView* View() const { return view_.data(); }
  int Row() const { return row_; }
  int Column() const { return column_; }

 private:
  bool IsHeader() const { return row_ == kHeaderRow; }
  const QAbstractItemModel* Model() const { return view_ ? view_->model() : nullptr; }
  QModelIndex Index() const { return Model()->index(row_, column_, view_->rootIndex()); }

  QPointer<QTableView> view_;
  int row_;
  int column_;
};

// The accessible table of a view read by rows: its children are the column headers (while the
// header shows), then the cells of the rows in sight, row by row.
class RowsTable : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit RowsTable(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
  ~RowsTable() override {
    DropCells([](const TableCell*) { return true; });
  }

  QAccessibleInterface* child(int index) const override {
    const int columns = Columns();
    if (index < 0 || columns == 0) return nullptr;
    const int headers = HeaderCount();
    if (index < headers) return Cell(kHeaderRow, index);
    const auto [first, count] = RowsInSight();
    const int row = (index - headers) / columns;
    if (row >= count) return nullptr;
    return Cell(first + row, (index - headers) % columns);
  }

  int childCount() const override { return HeaderCount() + RowsInSight().second * Columns(); }

  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* cell = dynamic_cast<const TableCell*>(child);
    if (cell == nullptr || cell->View() != View() || !cell->isValid()) return -1;
    if (cell->Row() == kHeaderRow) return HeaderCount() > 0 ? cell->Column() : -1;
    const auto [first, count] = RowsInSight();
    if (cell->Row() < first || cell->Row() >= first + count) return -1;
    return HeaderCount() + (cell->Row() - first) * Columns() + cell->Column();
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint global(x, y);
    const QHeaderView* header = View()->horizontalHeader();
    const QPoint onHeader = header->viewport()->mapFromGlobal(global);
    if (!header->isHidden() && header->viewport()->rect().contains(onHeader)) {
      const int column = header->logicalIndexAt(onHeader);
      return column >= 0 ? Cell(kHeaderRow, column) : nullptr;
    }
    const QPoint onCells = View()->viewport()->mapFromGlobal(global);
    if (!View()->viewport()->rect().contains(onCells)) return nullptr;
    const QModelIndex index = View()->indexAt(onCells);
    return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    const QModelIndex current = View()->currentIndex();
    return current.isValid() ? Cell(current.row(), current.column()) : nullptr;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The table's rows and columns, each reached when asked for.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (column < 0 || column >= Columns() || row < kHeaderRow || row >= Rows()) return nullptr;
    return Cell(row, column);
  }
  int columnCount() const override { return Columns(); }
  int rowCount() const override { return Rows(); }
  QString columnDescription(int column) const override {
    return Model() != nullptr ? Model()->headerData(column, Qt::Horizontal).toString() : QString();
  }
  QString rowDescription(int row) const override {
    return Model() != nullptr ? Model()->headerData(row, Qt::Vertical).toString() : QString();
  }

  // The selection, counted by its ranges: a selection of every row lists no index.
  int selectedCellCount() const override {
    int cells = 0;
    for (const QItemSelectionRange& range : Selection()) cells += range.width() * range.height();
    return cells;
  }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    for (const QItemSelectionRange& range : Selection()) {
      for (int row = range.top(); row <= range.bottom(); ++row) {
        for (int column = range.left(); column <= range.right(); ++column) {
          cells.append(Cell(row, column, false));
        }
      }
    }
    return cells;
  }
  int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  QList<int> selectedColumns() const override {
    QList<int> columns;
    if (const QItemSelectionModel* selection = View()->selectionModel()) {
      for (const QModelIndex& index : selection->selectedColumns()) columns.append(index.column());
    }
    return columns;
  }
  QList<int> selectedRows() const override {
    QList<int> rows;
    if (const QItemSelectionModel* selection = View()->selectionModel()) {
      for (const QModelIndex& index : selection->selectedRows()) rows.append(index.row());
    }
    return rows;
  }
  bool isColumnSelected(int column) const override {
    const QItemSelectionModel* selection = View()->selectionModel();
    return selection != nullptr && selection->isColumnSelected(column, View()->rootIndex());
  }
  bool isRowSelected(int row) const override {
    const QItemSelectionModel* selection = View()->selectionModel();
    return selection != nullptr && selection->isRowSelected(row, View()->rootIndex());
  }
  bool selectRow(int row) override { return Select(row, 0, QItemSelectionModel::Rows, true); }
  bool selectColumn(int column) override {
    return Select(0, column, QItemSelectionModel::Columns, true);
  }
  bool unselectRow(int row) override { return Select(row, 0, QItemSelectionModel::Rows, false); }
  bool unselectColumn(int column) override {
    return Select(0, column, QItemSelectionModel::Columns, false);
  }

  // Rows or columns came or went: every cell kept may stand elsewhere now. A cell reads its
  // text when asked, so a change of data alone leaves them.
  void modelChange(QAccessibleTableModelChangeEvent* event) override {
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::DataChanged) return;
    DropCells([](const TableCell*) { return true; });
  }

 private:
  QTableView* View() const { return static_cast<QTableView*>(widget()); }
  const QAbstractItemModel* Model() const { return View()->model(); }
  int Rows() const { return Model() != nullptr ? Model()->rowCount(View()->rootIndex()) : 0; }
  int Columns() const { return Model() != nullptr ? Model()->columnCount(View()->rootIndex()) : 0; }
  int HeaderCount() const { return View()->horizontalHeader()->isHidden() ? 0 : Columns(); }

  // The first row in sight and the number of rows in sight; none while the view is hidden.
  std::pair<int, int> RowsInSight() const {
    const QWidget* viewport = View()->viewport();
    if (!View()->isVisible() || viewport->height() <= 0 || Rows() == 0) return {0, 0};
    const int first = View()->rowAt(0);
    if (first < 0) return {0, 0};
    int last = View()->rowAt(viewport->height() - 1);
    if (last < 0) last = Rows() - 1;
    return {first, last - first + 1};
  }

  QItemSelection Selection() const {
    const QItemSelectionModel* selection = View()->selectionModel();
    return selection != nullptr ? selection->selection() : QItemSelection();
  }

  bool Select(int row, int column, QItemSelectionModel::SelectionFlag whole, bool on) {
    QItemSelectionModel* selection = View()->selectionModel();
    const QModelIndex index =
        Model() != nullptr ? Model()->index(row, column, View()->rootIndex()) : QModelIndex();
    if (selection == nullptr || !index.isValid() ||
        View()->selectionMode() == QAbstractItemView::NoSelection) {
      return false;
    }
    const bool rows = whole == QItemSelectionModel::Rows;
    if (View()->selectionBehavior() ==
        (rows ? QAbstractItemView::SelectColumns : QAbstractItemView::SelectRows)) {
      return false;
    }
    if (on && View()->selectionMode() == QAbstractItemView::SingleSelection) {
      View()->clearSelection();
    }
    selection->select(index,
                      (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | whole);
    return true;
  }

  // The cell at `row` and `column`, made when first asked for. Making one may drop cells out of
  // sight when many are kept, unless `mayDrop` is false (while a list of cells is being made).
  QAccessibleInterface* Cell(int row, int column, bool mayDrop = true) const {
    const auto key = std::make_pair(row, column);
    if (const auto found = cells_.constFind(key); found != cells_.constEnd()) {
      return QAccessible::accessibleInterface(found.value());
    }
    if (mayDrop && cells_.size() >= kMostCells) DropCellsOutOfSight();
    auto* cell = new TableCell(View(), row, column);
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }

  void DropCellsOutOfSight() const {
    const auto [first, count] = RowsInSight();
    const int current = View()->currentIndex().row();
    DropCells([&](const TableCell* cell) {
      const int row = cell->Row();
      return row != kHeaderRow && row != current && (row < first || row >= first + count);
    });
  }

  template <typename Which>
  void DropCells(Which which) const {
    for (auto it = cells_.begin(); it != cells_.end();) {
      const auto* cell = static_cast<const TableCell*>(QAccessible::accessibleInterface(*it));
      if (cell == nullptr || which(cell)) {
        if (cell != nullptr) QAccessible::deleteAccessibleInterface(*it);
        it = cells_.erase(it);
      } else {
        ++it;
      }
    }
  }

  mutable QHash<std::pair<int, int>, QAccessible::Id> cells_;
};

QAccessibleInterface* TableReadByRows(const QString&, QObject* object) {
  auto* view = qobject_cast<QTableView*>(object);
  if (view == nullptr || !view->property(kByRows).toBool()) return nullptr;
  return new RowsTable(view);
}

QAccessibleInterface* CellOf(QTableView* view, const QModelIndex& index) {
  QAccessibleTableInterface* table = TableOf(view);
  return table != nullptr && index.isValid() ? table->cellAt(index.row(), index.column()) : nullptr;
}

}  // namespace

void AccessibleByRows(QTableView* view) {
  static const bool installed = [] {
    QAccessible::installFactory(&TableReadByRows);
    return true;
  }();
  (void)installed;
  if (view->property(kByRows).toBool()) return;
  view->setProperty(kByRows, true);
  // An interface Qt made while the view was being built would be kept in place of ours.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(view);
  if (made != nullptr && dynamic_cast<RowsTable*>(made) == nullptr) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

void AnnounceCurrentCell(QTableView* view, const QModelIndex& current) {
  if (!QAccessible::isActive()) return;
  if (QAccessibleInterface* cell = CellOf(view, current)) {
    QAccessibleEvent event(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  }
}

void AnnounceSelection(QTableView* view, const QItemSelection& selected,
                       const QItemSelection& deselected) {
  if (!QAccessible::isActive()) return;
  // The first cell of each change, as Qt's own views tell it; a range is not listed cell by cell.
  const std::pair<const QItemSelection&, QAccessible::Event> changes[] = {
      {selected, QAccessible::SelectionAdd}, {deselected, QAccessible::SelectionRemove}};
  for (const auto& [change, type] : changes) {
    if (change.isEmpty()) continue;
    if (QAccessibleInterface* cell = CellOf(view, change.first().topLeft())) {
      QAccessibleEvent event(cell, type);
      QAccessible::updateAccessibility(&event);
    }
  }
}

RowsTableView::RowsTableView(QWidget* parent) : QTableView(parent) { AccessibleByRows(this); }

// QTableView's own events name a cell by its place among all cells; this view's accessible table
// counts only those in sight.
void RowsTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QAbstractItemView::currentChanged(current, previous);
  AnnounceCurrentCell(this, current);
}

void RowsTableView::selectionChanged(const QItemSelection& selected,
                                     const QItemSelection& deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
  AnnounceSelection(this, selected, deselected);
}
