#pragma once

#include <QUndoCommand>
#include <string>

#include "money/date.h"
#include "statement/statement.h"

class StatementModel;

// One line changed in one cell. Further changes of the same cell within one edit merge into
// this command, so that undo takes back the whole typed text.
class ChangeLineCommand : public QUndoCommand {
 public:
  ChangeLineCommand(StatementModel* model, int row, int column, int edit, statement::Line before,
                    statement::Line after);
  void undo() override;
  void redo() override;
  int id() const override { return kId; }
  bool mergeWith(const QUndoCommand* other) override;
  // The edit of a cell this command belongs to (see StatementModel::StartCellEdit).
  int Edit() const { return edit_; }

 private:
  static constexpr int kId = 1;
  StatementModel* model_;
  int row_;
  int column_;
  int edit_;
  statement::Line before_;
  statement::Line after_;
};

class InsertLineCommand : public QUndoCommand {
 public:
  InsertLineCommand(StatementModel* model, int row, statement::Line line);
  void undo() override;
  void redo() override;

 private:
  StatementModel* model_;
  int row_;
  statement::Line line_;
};

class RemoveLineCommand : public QUndoCommand {
 public:
  RemoveLineCommand(StatementModel* model, int row, statement::Line line);
  void undo() override;
  void redo() override;

 private:
  StatementModel* model_;
  int row_;
  statement::Line line_;
};

class MoveLineCommand : public QUndoCommand {
 public:
  MoveLineCommand(StatementModel* model, int from, int to);
  void undo() override;
  void redo() override;

 private:
  StatementModel* model_;
  int from_;
  int to_;
};

// The title as typed: a run of typing is one step.
class ChangeTitleCommand : public QUndoCommand {
 public:
  ChangeTitleCommand(StatementModel* model, std::string before, std::string after);
  void undo() override;
  void redo() override;
  int id() const override { return kId; }
  bool mergeWith(const QUndoCommand* other) override;

 private:
  static constexpr int kId = 2;
  StatementModel* model_;
  std::string before_;
  std::string after_;
};

// The date: each change of a date field's section merges with the ones before it.
class ChangeDateCommand : public QUndoCommand {
 public:
  ChangeDateCommand(StatementModel* model, money::Date before, money::Date after);
  void undo() override;
  void redo() override;
  int id() const override { return kId; }
  bool mergeWith(const QUndoCommand* other) override;

 private:
  static constexpr int kId = 3;
  StatementModel* model_;
  money::Date before_;
  money::Date after_;
};
