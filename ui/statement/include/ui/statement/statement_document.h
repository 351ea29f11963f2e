#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <optional>
#include <string>

#include "money/date.h"
#include "statement/statement.h"
#include "statement/totals.h"

// The statement of one window with its totals and its history of changes. Every edit becomes a
// command on the document's undo stack; the commands change the statement, the totals are
// worked out anew by the core, and the document says what changed. Models and windows show the
// document and hand it their edits; none of them touches the stack's commands.
class StatementDocument : public QObject {
  Q_OBJECT

 public:
  // Shows `statement` with a clean, empty history.
  explicit StatementDocument(statement::Statement statement, QObject* parent = nullptr);

  const statement::Statement& Statement() const { return statement_; }
  const statement::Totals& Totals() const { return totals_; }
  // The decimal separator the statement's numbers are read and shown with.
  char Separator() const { return statement_.separator; }
  // "DM" or "EUR": the currency of the statement's amounts, which its date decides.
  QString CurrencyUnit() const;
  // The history: undo and redo go through it; its clean state is the saved one.
  QUndoStack* UndoStack() { return &undoStack_; }
  const QUndoStack* UndoStack() const { return &undoStack_; }

  // Replaces the whole statement, as after opening a file, with a clean, empty history.
  void Replace(statement::Statement statement);

  // Edits as the user makes them, each one step on the undo stack; an edit that changes
  // nothing is no step.
  void EditTitle(const QString& title);
  // A new date; with `convertAmounts`, where it brings the other currency, the typed amounts and
  // advances converted into it (statement::WithDate), in the same step.
  void EditDate(money::Date date, bool convertAmounts = false);
  // A field of the statement's head (title, date, client, address, file number, service days,
  // edition day, eastern reduction, matter value, euro line, advances): each field's run of
  // changes is one step. The value of the matter takes the lines that follow it along
  // (statement::WithMatterValue).
  template <typename Value>
  void EditField(Value statement::Statement::*field, Value value);
  // The advances as typed; `amount` keeps no thousands marks.
  void EditAdvance(int row, const statement::Advance& advance);
  void EditInsertAdvance(int row);
  void EditRemoveAdvance(int row);
  // A line as typed in the cell of `column`: the changes of one cell within one cell edit are
  // one step.
  void EditLine(int row, int column, statement::Line line);
  // A line's own edition day and eastern choice (none: the statement's), one step.
  void EditLineEdition(int row, std::optional<money::Date> editionDay, std::optional<bool> east);
  // A line replaced as a whole from a dialog (an interest line's claim), one step.
  void EditWholeLine(int row, statement::Line line);
  void EditInsertLine(int row, statement::Line line);
  void EditRemoveLine(int row);
  void EditMoveLine(int row, int delta);

  // Starts a new edit of a cell: typing in one editor is one step on the undo stack, however
  // many characters it changes; the next editor is a step of its own.
  void StartCellEdit() { ++cellEdit_; }
  // Takes back what the current edit of a cell changed, for an editor left with Escape: the
  // editor handed every key to the document already.
  void RevertCellEdit();

  // A typed number with its thousands marks taken out where they stand as marks; the text as
  // typed otherwise, so that a fault shows what was typed.
  std::string Ungrouped(const std::string& text) const;
  // A value as shown: with thousands marks when it is a number, as typed otherwise.
  QString Grouped(const std::string& text) const;

 signals:
  // The whole statement is about to be replaced, and was replaced (Replace).
  void StatementAboutToBeReplaced();
  void StatementReplaced();
  // A field of the head changed: title, date, client … advances.
  void HeadChanged();
  // The line of `row` changed; its totals follow with TotalsChanged.
  void LineChanged(int row);
  // Around a line put in at `row`, taken out of `row`, moved from `from` to `to`: the first of
  // each pair comes before the lines change, the second after.
  void LineAboutToBeInserted(int row);
  void LineInserted(int row);
  void LineAboutToBeRemoved(int row);
  void LineRemoved(int row);
  void LineAboutToBeMoved(int from, int to);
  void LineMoved(int from, int to);
  // The date brought another currency; TotalsChanged follows.
  void CurrencyChanged();
  // The totals were worked out anew.
  void TotalsChanged();

 private:
  // The changes themselves, made only by the undo commands.
  friend class ChangeLineCommand;
  friend class InsertRemoveLineCommand;
  friend class MoveLineCommand;
  template <typename Value>
  friend class ChangeHeadCommand;
  friend class ChangeStatementCommand;

  void ApplyLine(int row, const statement::Line& line);
  void ApplyInsertLine(int row, const statement::Line& line);
  void ApplyRemoveLine(int row);
  void ApplyMoveLine(int from, int to);
  template <typename Value>
  void ApplyField(Value statement::Statement::*field, const Value& value);
  // The statement with the same lines in number, some of them changed.
  void ApplyStatement(const statement::Statement& statement);

  int LineCount() const { return static_cast<int>(statement_.lines.size()); }
  void Recompute();

  statement::Statement statement_;
  statement::Totals totals_;
  QUndoStack undoStack_;
  int cellEdit_ = 0;
};
