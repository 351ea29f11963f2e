#pragma once

#include <QAbstractTableModel>

class StatementDocument;

// The advances of a statement document as a table: what each was, its amount and its note. It
// holds nothing: it shows the document's advances and hands each edit to the document.
class AdvancesModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kText, kAmount, kNote, kColumnCount };

  explicit AdvancesModel(StatementDocument* document, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  // Follows the statement: a new count of advances resets the table, an edit changes its cells
  // only, so that an open editor stays open.
  void Follow();

  StatementDocument* document_;
  int rows_ = 0;
};
