#pragma once

#include <QUndoCommand>
#include <string>

#include "money/date.h"
#include "statement/statement.h"

class StatementDocument;

// The steps on a statement document's undo stack. The document makes them for its edits; each
// changes the document and nothing else.

// One line changed in one cell. Further changes of the same cell within one edit merge into
// this command, so that undo takes back the whole typed text.
class ChangeLineCommand : public QUndoCommand {
 public:
  ChangeLineCommand(StatementDocument* document, int row, int column, int edit,
                    statement::Line before, statement::Line after);
  void undo() override;
  void redo() override;
  int id() const override { return kId; }
  bool mergeWith(const QUndoCommand* other) override;
  // The edit of a cell this command belongs to (see StatementDocument::StartCellEdit).
  int Edit() const { return edit_; }

 private:
  static constexpr int kId = 1;
  StatementDocument* document_;
  int row_;
  int column_;
  int edit_;
  statement::Line before_;
  statement::Line after_;
};

// A whole line inserted at `row`, or removed from there; undo does the opposite.
class InsertRemoveLineCommand : public QUndoCommand {
 public:
  enum class Action { kInsert, kRemove };

  InsertRemoveLineCommand(StatementDocument* document, Action action, int row,
                          statement::Line line);
  void undo() override;
  void redo() override;

 private:
  // Puts the line in at its row when `insert`, takes it out otherwise.
  void Apply(bool insert);

  StatementDocument* document_;
  Action action_;
  int row_;
  statement::Line line_;
};

class MoveLineCommand : public QUndoCommand {
 public:
  MoveLineCommand(StatementDocument* document, int from, int to);
  void undo() override;
  void redo() override;

 private:
  StatementDocument* document_;
  int from_;
  int to_;
};

// A change of the head that takes lines or advances with it, as one step: a new date with the
// typed amounts converted into its currency, or a value of the matter that the lines following
// it take. A run of typing in the value of the matter merges into one step, as a field's does.
class ChangeStatementCommand : public QUndoCommand {
 public:
  enum class Kind { kDate, kMatterValue };

  ChangeStatementCommand(StatementDocument* document, Kind kind, statement::Statement before,
                         statement::Statement after);
  void undo() override;
  void redo() override;
  int id() const override { return kId; }
  bool mergeWith(const QUndoCommand* other) override;

 private:
  static constexpr int kId = 2;
  StatementDocument* document_;
  Kind kind_;
  statement::Statement before_;
  statement::Statement after_;
};

// A change of one field of the statement's head (title, date, client … edition day, eastern
// reduction, advances; see StatementDocument::EditField). Changes of the same field merge while
// `merges`, so that typing is one step; a run that ends where it began is dropped.
template <typename Value>
class ChangeHeadCommand : public QUndoCommand {
 public:
  using Field = Value statement::Statement::*;

  ChangeHeadCommand(StatementDocument* document, Field field, Value before, Value after,
                    bool merges = true);
  void undo() override;
  void redo() override;
  // QUndoStack merges only commands of one id: one id per value type, and mergeWith tells the
  // fields apart.
  int id() const override;
  bool mergeWith(const QUndoCommand* other) override;

 private:
  StatementDocument* document_;
  Field field_;
  Value before_;
  Value after_;
  bool merges_;
};
