#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include "statement/statement.h"
#include "statement/totals.h"

class StatementDocument;

// The notes of the lines and advances: a fault dark red, a line not filled in yet dark grey;
// both read at more than 4.5 : 1 on white and on the alternate rows' grey.
inline const QColor kFaultRed{0xC0, 0x00, 0x00};
inline const QColor kNoteGrey{0x66, 0x66, 0x66};

// The lines of a statement document as a table, a line per row. It holds nothing: it shows the
// document, follows its signals, and hands a view's edits (setData) to the document.
class StatementModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // kEdition: the edition the line's fee was worked out by, with the line's own edition day or
  // eastern choice where it has one; set through StatementDocument::EditLineEdition.
  enum Column { kText, kKind, kNorm, kRate, kValue, kEdition, kVat, kAmount, kNote, kColumnCount };

  explicit StatementModel(StatementDocument* document, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // The document shown and what it holds.
  StatementDocument* Document() const { return document_; }
  const statement::Statement& Statement() const;
  const statement::Totals& Totals() const;
  char Separator() const;
  // "DM" or "EUR", as the headers name it.
  QString CurrencyUnit() const;

  // An editor of a cell opens, or is left with Escape (StatementDocument::StartCellEdit and
  // RevertCellEdit).
  void StartCellEdit();
  void RevertCellEdit();

  // A typed number with its thousands marks taken out where they stand as marks; the text as
  // typed otherwise (StatementDocument::Ungrouped).
  std::string Ungrouped(const std::string& text) const;

 private:
  // Every amount and note, after the totals were worked out anew.
  void FollowTotals();

  StatementDocument* document_;
};
