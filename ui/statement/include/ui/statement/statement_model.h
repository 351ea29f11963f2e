#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include "statement/statement.h"
#include "statement/totals.h"

class QUndoStack;

// The notes of the lines and advances: a fault dark red, a line not filled in yet dark grey;
// both read at more than 4.5 : 1 on white and on the alternate rows' grey.
inline const QColor kFaultRed{0xC0, 0x00, 0x00};
inline const QColor kNoteGrey{0x66, 0x66, 0x66};

// The statement of one window as a table, a line per row. The model holds the statement and
// its totals, worked out anew by the core after every change; the views hold nothing.
// Edits by a view (setData) and by the window (the Edit... functions) go onto the undo stack as
// commands; the commands change the statement through the Apply... functions.
class StatementModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // "DM" or "EUR": the currency of the statement's amounts, which its date decides.
  QString CurrencyUnit() const;
  // kEdition: the edition the line's fee was worked out by, with the line's own edition day or
  // eastern choice where it has one; set through EditLineEdition.
  enum Column { kText, kKind, kNorm, kRate, kValue, kEdition, kVat, kAmount, kNote, kColumnCount };

  StatementModel(QUndoStack* undoStack, char separator, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  const statement::Statement& Statement() const { return statement_; }
  const statement::Totals& Totals() const { return totals_; }
  char Separator() const { return separator_; }
  QUndoStack* UndoStack() const { return undoStack_; }

  // Replaces the whole statement, as after opening a file, whose separator the model then reads
  // and writes numbers with; the undo stack is not touched.
  void Reset(statement::Statement statement);

  // Edits as the user makes them, each one step on the undo stack.
  void EditTitle(const QString& title);
  void EditDate(money::Date date);
  // A field of the statement's head (title, date, client, address, file number, service days,
  // edition day, eastern reduction, matter value, euro line, advances): each field's run of
  // changes is one step.
  template <typename Value>
  void EditField(Value statement::Statement::*field, Value value);
  // The advances as typed; `amount` keeps no thousands marks.
  void EditAdvance(int row, const statement::Advance& advance);
  void EditInsertAdvance(int row);
  void EditRemoveAdvance(int row);
  // A line's own edition day and eastern choice (none: the statement's), one step.
  void EditLineEdition(int row, std::optional<money::Date> editionDay, std::optional<bool> east);
  void EditInsertLine(int row, statement::Line line);
  void EditRemoveLine(int row);
  void EditMoveLine(int row, int delta);

  // Starts a new edit of a cell: typing in one editor is one step on the undo stack, however
  // many characters it changes; the next editor is a step of its own.
  void StartCellEdit() { ++cellEdit_; }
  // Takes back what the current edit of a cell changed, for an editor left with Escape: the
  // editor handed every key to the model already.
  void RevertCellEdit();

  // The changes themselves, for the undo commands.
  void ApplyLine(int row, const statement::Line& line);
  void ApplyInsertLine(int row, const statement::Line& line);
  void ApplyRemoveLine(int row);
  void ApplyMoveLine(int from, int to);
  template <typename Value>
  void ApplyField(Value statement::Statement::*field, const Value& value);

  // A typed number with its thousands marks taken out where they stand as marks; the text as
  // typed otherwise, so that a fault shows what was typed.
  std::string Ungrouped(const std::string& text) const;
  // A value as shown: with thousands marks when it is a number, as typed otherwise.
  QString Grouped(const std::string& text) const;

 signals:
  // A field of the head changed: title, date, client … advances.
  void HeadChanged();
  // The totals were worked out anew.
  void TotalsChanged();

 private:
  void Recompute();

  QUndoStack* undoStack_;
  char separator_;
  int cellEdit_ = 0;
  statement::Statement statement_;
  statement::Totals totals_;
};
