#include "ui/table/frozen_column_table.h"

#include <QHeaderView>
#include <QScrollBar>

#include "ui/common/wrapping_header.h"

namespace {

// The first column drawn again over the table's own. A screen reader finds that column in the
// table, so this copy, which follows the table's current cell and selection, tells it nothing.
class FrozenColumn : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
    QAbstractItemView::currentChanged(current, previous);
  }
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override {
    QAbstractItemView::selectionChanged(selected, deselected);
  }
};

}  // namespace

FrozenColumnTable::FrozenColumnTable(QWidget* parent)
    : RowsTableView(parent), frozen_(new FrozenColumn(this)) {
  AccessibleByRows(frozen_);
  frozen_->setObjectName(QStringLiteral("FrozenColumn"));
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->setHorizontalHeader(new WrappingHeader(frozen_));
  frozen_->verticalHeader()->hide();
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollMode(ScrollPerPixel);
  frozen_->setEditTriggers(NoEditTriggers);
  frozen_->setTabKeyNavigation(false);
  // A frame of its own would draw a line across the first column.
  frozen_->setFrameShape(QFrame::NoFrame);
  viewport()->stackUnder(frozen_);
  setVerticalScrollMode(ScrollPerPixel);

  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(verticalHeader(), &QHeaderView::sectionResized, frozen_,
          [this](int row, int, int size) { frozen_->setRowHeight(row, size); });
}

void FrozenColumnTable::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  frozen_->setModel(model);
  frozen_->setSelectionModel(selectionModel());
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int) {
    if (section == 0) UpdateFrozenGeometry();
  });
  connect(model, &QAbstractItemModel::modelReset, this, [this] { ShowOnlyTheFirstColumn(); });
  connect(model, &QAbstractItemModel::columnsInserted, this, [this] { ShowOnlyTheFirstColumn(); });
  ShowOnlyTheFirstColumn();
}

void FrozenColumnTable::ShowOnlyTheFirstColumn() {
  if (model() == nullptr) return;
  frozen_->setSelectionBehavior(selectionBehavior());
  frozen_->setSelectionMode(selectionMode());
  frozen_->setAlternatingRowColors(alternatingRowColors());
  frozen_->verticalHeader()->setMinimumSectionSize(verticalHeader()->minimumSectionSize());
  frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  for (int column = 1; column < model()->columnCount(); ++column) {
    frozen_->setColumnHidden(column, true);
  }
  UpdateFrozenGeometry();
}

void FrozenColumnTable::UpdateFrozenGeometry() {
  if (model() == nullptr) return;
  frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
  frozen_->setColumnWidth(0, columnWidth(0));
  frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                       viewport()->height() + horizontalHeader()->height());
  frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void FrozenColumnTable::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  UpdateFrozenGeometry();
}

void FrozenColumnTable::updateGeometries() {
  QTableView::updateGeometries();
  UpdateFrozenGeometry();
}

QModelIndex FrozenColumnTable::moveCursor(CursorAction cursorAction,
                                          Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
  // Moving left onto a cell hidden under the frozen column scrolls it out from under.
  if (cursorAction == MoveLeft && current.column() > 0 &&
      visualRect(current).topLeft().x() < frozen_->columnWidth(0)) {
    const int newValue = horizontalScrollBar()->value() + visualRect(current).topLeft().x() -
                         frozen_->columnWidth(0);
    horizontalScrollBar()->setValue(newValue);
  }
  return current;
}

void FrozenColumnTable::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // The first column is always in sight: to reach a cell of it, only the rows scroll.
  const int sideways = horizontalScrollBar()->value();
  QTableView::scrollTo(index, hint);
  if (index.column() == 0) horizontalScrollBar()->setValue(sideways);
}
