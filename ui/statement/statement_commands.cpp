#include "ui/statement/statement_commands.h"

#include <utility>

#include "ui/statement/statement_model.h"

ChangeLineCommand::ChangeLineCommand(StatementModel* model, int row, int column, int edit,
                                     statement::Line before, statement::Line after)
    : model_(model),
      row_(row),
      column_(column),
      edit_(edit),
      before_(std::move(before)),
      after_(std::move(after)) {
  setText(QStringLiteral("Änderung in Zeile %1").arg(row + 1));
}

void ChangeLineCommand::undo() { model_->ApplyLine(row_, before_); }

void ChangeLineCommand::redo() { model_->ApplyLine(row_, after_); }

bool ChangeLineCommand::mergeWith(const QUndoCommand* other) {
  const auto* next = static_cast<const ChangeLineCommand*>(other);
  if (next->row_ != row_ || next->column_ != column_ || next->edit_ != edit_) return false;
  after_ = next->after_;
  setObsolete(after_ == before_);
  return true;
}

InsertLineCommand::InsertLineCommand(StatementModel* model, int row, statement::Line line)
    : model_(model), row_(row), line_(std::move(line)) {
  setText(QStringLiteral("Neue Zeile %1").arg(row + 1));
}

void InsertLineCommand::undo() { model_->ApplyRemoveLine(row_); }

void InsertLineCommand::redo() { model_->ApplyInsertLine(row_, line_); }

RemoveLineCommand::RemoveLineCommand(StatementModel* model, int row, statement::Line line)
    : model_(model), row_(row), line_(std::move(line)) {
  setText(QStringLiteral("Zeile %1 löschen").arg(row + 1));
}

void RemoveLineCommand::undo() { model_->ApplyInsertLine(row_, line_); }

void RemoveLineCommand::redo() { model_->ApplyRemoveLine(row_); }

MoveLineCommand::MoveLineCommand(StatementModel* model, int from, int to)
    : model_(model), from_(from), to_(to) {
  setText(QStringLiteral("Zeile %1 verschieben").arg(from + 1));
}

void MoveLineCommand::undo() { model_->ApplyMoveLine(to_, from_); }

void MoveLineCommand::redo() { model_->ApplyMoveLine(from_, to_); }

ChangeTitleCommand::ChangeTitleCommand(StatementModel* model, std::string before, std::string after)
    : model_(model), before_(std::move(before)), after_(std::move(after)) {
  setText(QStringLiteral("Titel ändern"));
}

void ChangeTitleCommand::undo() { model_->ApplyTitle(before_); }

void ChangeTitleCommand::redo() { model_->ApplyTitle(after_); }

bool ChangeTitleCommand::mergeWith(const QUndoCommand* other) {
  after_ = static_cast<const ChangeTitleCommand*>(other)->after_;
  setObsolete(after_ == before_);
  return true;
}

ChangeDateCommand::ChangeDateCommand(StatementModel* model, money::Date before, money::Date after)
    : model_(model), before_(before), after_(after) {
  setText(QStringLiteral("Datum ändern"));
}

void ChangeDateCommand::undo() { model_->ApplyDate(before_); }

void ChangeDateCommand::redo() { model_->ApplyDate(after_); }

bool ChangeDateCommand::mergeWith(const QUndoCommand* other) {
  after_ = static_cast<const ChangeDateCommand*>(other)->after_;
  setObsolete(after_ == before_);
  return true;
}
