#pragma once

#include <QStyledItemDelegate>

// The editors of a statement's cells: a choice of the line's kind in the "Art" column, a line
// edit elsewhere. An editor hands every change to the model at once, so that the totals follow
// the typing.
class StatementDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
};
