#include <QAbstractTableModel>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "ui/common/accessibility.h"
#include "ui/common/accessible_table.h"
#include "ui/table/frozen_column_table.h"

namespace {

constexpr int kColumns = 3;

// A long table whose cell (r, c) reads "r:c", made when asked; it notes the last row it was
// asked for, so a test sees how far a reader went.
class LongModel : public QAbstractTableModel {
 public:
  explicit LongModel(int rows) : rows_(rows) {}

  void SetRows(int rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
  }
  int FarthestRowRead() const { return farthest_; }
  void ForgetReads() { farthest_ = -1; }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : rows_;
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : kColumns;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    farthest_ = std::max(farthest_, index.row());
    return QStringLiteral("%1:%2").arg(index.row()).arg(index.column());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return orientation == Qt::Horizontal ? QVariant(QStringLiteral("Spalte %1").arg(section))
                                         : QVariant(section + 1);
  }

 private:
  int rows_;
  mutable int farthest_ = -1;
};

// The view of the fee table, frozen first column and all, over a long model, shown.
struct Shown {
  explicit Shown(int rows) : model(rows) {
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.resize(400, 300);
    view.show();
  }
  QAccessibleInterface* Table() { return QAccessible::queryAccessibleInterface(&view); }
  QAccessibleTableInterface* Cells() { return Table()->tableInterface(); }
  int LastRowInSight() const { return view.rowAt(view.viewport()->height() - 1); }

  LongModel model;
  FrozenColumnTable view;
};

QStringList ChildTexts(QAccessibleInterface* table) {
  QStringList texts;
  for (int i = 0; i < table->childCount(); ++i) {
    QAccessibleInterface* child = table->child(i);
    texts.append(child != nullptr ? child->text(QAccessible::Name) : QStringLiteral("<none>"));
  }
  return texts;
}

}  // namespace

class ScreenReaderTest : public QObject {
  Q_OBJECT

 private slots:
  // A walk of the table meets the headers and the rows in sight, row by row, and reads no row
  // beyond them; scrolled to the end, the last rows.
  void childrenAreTheRowsInSight() {
    Shown shown(100000);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
    shown.model.ForgetReads();
    const QStringList texts = ChildTexts(shown.Table());
    const int last = shown.LastRowInSight();
    QVERIFY(last > 2 && last < 100);
    QCOMPARE(texts.size(), kColumns * (last + 2));
    QCOMPARE(texts.mid(0, 4), (QStringList{"Spalte 0", "Spalte 1", "Spalte 2", "0:0"}));
    QCOMPARE(texts.back(), QStringLiteral("%1:2").arg(last));
    QCOMPARE(shown.model.FarthestRowRead(), last);
    for (int i = 0; i < shown.Table()->childCount(); ++i) {
      QCOMPARE(shown.Table()->indexOfChild(shown.Table()->child(i)), i);
    }
    QCOMPARE(shown.Table()->child(static_cast<int>(texts.size())), nullptr);

    shown.view.scrollToBottom();
    const QStringList atTheEnd = ChildTexts(shown.Table());
    QCOMPARE(atTheEnd.back(), QStringLiteral("99999:2"));
    QCOMPARE(atTheEnd[kColumns], QStringLiteral("%1:0").arg(shown.view.rowAt(0)));

    shown.view.hide();
    QCOMPARE(shown.Table()->childCount(), kColumns);
  }

  // Any cell comes when asked by its row and column, the same each time, with its header.
  void anyCellOnDemand() {
    Shown shown(100000);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
    QAccessibleTableInterface* cells = shown.Cells();
    QCOMPARE(cells->rowCount(), 100000);
    QCOMPARE(cells->columnCount(), kColumns);
    QAccessibleInterface* far = cells->cellAt(99999, 2);
    QVERIFY(far != nullptr);
    QCOMPARE(far->text(QAccessible::Name), QStringLiteral("99999:2"));
    QCOMPARE(far->role(), QAccessible::Cell);
    QCOMPARE(far->parent(), shown.Table());
    QCOMPARE(far->tableCellInterface()->rowIndex(), 99999);
    QCOMPARE(far->tableCellInterface()->columnIndex(), 2);
    const QList<QAccessibleInterface*> header = far->tableCellInterface()->columnHeaderCells();
    QCOMPARE(header.size(), 1);
    QCOMPARE(header[0]->text(QAccessible::Name), QStringLiteral("Spalte 2"));
    QCOMPARE(header[0]->role(), QAccessible::ColumnHeader);
    QCOMPARE(cells->cellAt(99999, 2), far);
    QVERIFY(far->state().offscreen);
    QCOMPARE(shown.Table()->indexOfChild(far), -1);
    QVERIFY(!cells->cellAt(0, 0)->state().offscreen);
    QCOMPARE(cells->cellAt(100000, 0), nullptr);
    QCOMPARE(cells->cellAt(0, kColumns), nullptr);
    QCOMPARE(cells->cellAt(-2, 0), nullptr);

    // Many cells asked for keep the number kept bounded; the last one asked for is kept.
    const QAccessible::Id farId = QAccessible::uniqueId(far);
    QAccessibleInterface* latest = nullptr;
    for (int row = 50000; row < 55000; ++row) latest = cells->cellAt(row, 0);
    QCOMPARE(QAccessible::accessibleInterface(farId), nullptr);
    QCOMPARE(cells->cellAt(54999, 0), latest);
  }

  // Rows gone: their cells are no longer valid for a reader that still holds them, and the
  // children are those of the rows left. Told of the change, as the view tells it while a
  // screen reader listens, the table drops the cells it kept.
  void cellsFollowTheModel() {
    Shown shown(100000);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
    QAccessibleInterface* far = shown.Cells()->cellAt(99999, 0);
    const QAccessible::Id near = QAccessible::uniqueId(shown.Cells()->cellAt(1, 1));
    shown.model.SetRows(2);
    QVERIFY(!far->isValid());
    QVERIFY(far->state().invalid);
    QCOMPARE(shown.Cells()->rowCount(), 2);
    QCOMPARE(shown.Cells()->cellAt(99999, 0), nullptr);
    QCOMPARE(ChildTexts(shown.Table()), (QStringList{"Spalte 0", "Spalte 1", "Spalte 2", "0:0",
                                                     "0:1", "0:2", "1:0", "1:1", "1:2"}));
    QAccessibleTableModelChangeEvent reset(&shown.view,
                                           QAccessibleTableModelChangeEvent::ModelReset);
    shown.Cells()->modelChange(&reset);
    QCOMPARE(QAccessible::accessibleInterface(near), nullptr);
    shown.model.SetRows(0);
    QCOMPARE(shown.Table()->childCount(), kColumns);
    QCOMPARE(shown.Cells()->cellAt(0, 0), nullptr);
  }

  // Every row selected is counted by its ranges, and selecting a row by the reader works.
  void selectionOfEveryRow() {
    Shown shown(100000);
    shown.view.selectAll();
    QCOMPARE(shown.Cells()->selectedRowCount(), 100000);
    QCOMPARE(shown.Cells()->selectedCellCount(), 100000 * kColumns);
    QVERIFY(shown.Cells()->isRowSelected(99999));
    QVERIFY(shown.Cells()->cellAt(99999, 1)->state().selected);
    QVERIFY(shown.Cells()->unselectRow(99999));
    QVERIFY(!shown.Cells()->isRowSelected(99999));
    QVERIFY(!shown.Cells()->selectColumn(1));  // the view selects rows
    shown.view.setSelectionMode(QAbstractItemView::SingleSelection);
    QVERIFY(shown.Cells()->selectRow(7));
    QCOMPARE(shown.Cells()->selectedRows(), QList<int>{7});
  }

  // The keyboard's move to a far row makes that cell the focused one, among the table's
  // children now. (Qt tells a screen reader of it only while one listens: the check from
  // outside, check-screen-reader, hears it.)
  void currentCellIsInSight() {
    Shown shown(100000);
    shown.view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown.view));
    shown.view.setFocus();
    QTest::keyClick(&shown.view, Qt::Key_End, Qt::ControlModifier);
    QAccessibleInterface* cell = shown.Cells()->cellAt(99999, 2);
    QVERIFY(cell->state().focused);
    QVERIFY(!cell->state().offscreen);
    QCOMPARE(shown.Table()->focusChild(), cell);
    const int index = shown.Table()->indexOfChild(cell);
    QCOMPARE(index, shown.Table()->childCount() - 1);
    QCOMPARE(shown.Table()->child(index), cell);
    QVERIFY(!shown.Cells()->cellAt(0, 0)->state().focused);
  }

  // A view whose accessible table Qt made already is read by rows from then on.
  void tableMadeBeforeIsReplaced() {
    LongModel model(100000);
    QTableView view;
    view.setModel(&model);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(QAccessible::queryAccessibleInterface(&view)->childCount() > 100000);
    AccessibleByRows(&view);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(table->childCount() < 1000);
    QCOMPARE(table->tableInterface()->cellAt(99999, 0)->text(QAccessible::Name),
             QStringLiteral("99999:0"));
  }

  // The address field reports the focus by its name; its viewport, which Qt would have report
  // it too, unnamed, does not.
  void textFieldAloneReportsFocus() {
    QWidget window;
    auto* field = new QPlainTextEdit(&window);
    auto* other = new QPlainTextEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    field->setAccessibleName(QStringLiteral("Anschrift"));
    // Asked for before, as a screen reader may while the window is built.
    QVERIFY(QAccessible::queryAccessibleInterface(field->viewport()) != nullptr);
    FocusOnTextField(field);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    QAccessibleInterface* viewport = QAccessible::queryAccessibleInterface(field->viewport());
    QCOMPARE(viewport->text(QAccessible::Name), QStringLiteral("Anschrift"));
    QVERIFY(!viewport->state().focused);
    QVERIFY(QAccessible::queryAccessibleInterface(field)->state().focused);
    // Without it, as Qt has it.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QVERIFY(QAccessible::queryAccessibleInterface(other->viewport())->state().focused);
  }
};

QTEST_MAIN(ScreenReaderTest)
#include "screen_reader_test.moc"
