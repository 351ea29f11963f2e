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

InsertRemoveLineCommand::InsertRemoveLineCommand(StatementModel* model, Action action, int row,
                                                 statement::Line line)
    : model_(model), action_(action), row_(row), line_(std::move(line)) {
  setText((action == Action::kInsert ? QStringLiteral("Neue Zeile %1")
                                     : QStringLiteral("Zeile %1 löschen"))
              .arg(row + 1));
}

void InsertRemoveLineCommand::undo() { Apply(action_ == Action::kRemove); }

void InsertRemoveLineCommand::redo() { Apply(action_ == Action::kInsert); }

void InsertRemoveLineCommand::Apply(bool insert) {
  if (insert) {
    model_->ApplyInsertLine(row_, line_);
  } else {
    model_->ApplyRemoveLine(row_);
  }
}

MoveLineCommand::MoveLineCommand(StatementModel* model, int from, int to)
    : model_(model), from_(from), to_(to) {
  setText(QStringLiteral("Zeile %1 verschieben").arg(from + 1));
}

void MoveLineCommand::undo() { model_->ApplyMoveLine(to_, from_); }

void MoveLineCommand::redo() { model_->ApplyMoveLine(from_, to_); }

template <typename Value, int Id>
ChangeHeadCommand<Value, Id>::ChangeHeadCommand(const QString& text, StatementModel* model,
                                                Setter set, Value before, Value after)
    : model_(model), set_(set), before_(std::move(before)), after_(std::move(after)) {
  setText(text);
}

template <typename Value, int Id>
void ChangeHeadCommand<Value, Id>::undo() {
  (model_->*set_)(before_);
}

template <typename Value, int Id>
void ChangeHeadCommand<Value, Id>::redo() {
  (model_->*set_)(after_);
}

template <typename Value, int Id>
bool ChangeHeadCommand<Value, Id>::mergeWith(const QUndoCommand* other) {
  // QUndoStack merges only commands of the same id, which is this class's alone.
  after_ = static_cast<const ChangeHeadCommand*>(other)->after_;
  setObsolete(after_ == before_);
  return true;
}

template class ChangeHeadCommand<std::string, 2>;
template class ChangeHeadCommand<money::Date, 3>;

ChangeTitleCommand::ChangeTitleCommand(StatementModel* model, std::string before, std::string after)
    : ChangeHeadCommand(QStringLiteral("Titel ändern"), model, &StatementModel::ApplyTitle,
                        std::move(before), std::move(after)) {}

ChangeDateCommand::ChangeDateCommand(StatementModel* model, money::Date before, money::Date after)
    : ChangeHeadCommand(QStringLiteral("Datum ändern"), model, &StatementModel::ApplyDate, before,
                        after) {}

namespace {

// The step's name in the undo entry of the Edit menu.
QString FieldName(std::string statement::Statement::*field) {
  using statement::Statement;
  if (field == &Statement::client) return QStringLiteral("Mandant ändern");
  if (field == &Statement::clientAddress) return QStringLiteral("Anschrift ändern");
  if (field == &Statement::fileNumber) return QStringLiteral("Aktenzeichen ändern");
  if (field == &Statement::matterValue) return QStringLiteral("Gegenstandswert ändern");
  return QStringLiteral("Kopf ändern");
}

QString FieldName(std::optional<money::Date> statement::Statement::*field) {
  return field == &statement::Statement::serviceFrom ? QStringLiteral("Leistungsbeginn ändern")
                                                     : QStringLiteral("Leistungsende ändern");
}

QString FieldName(bool statement::Statement::*) { return QStringLiteral("Euro-Zeile ändern"); }

QString FieldName(std::vector<statement::Advance> statement::Statement::*) {
  return QStringLiteral("Vorschüsse ändern");
}

}  // namespace

template <typename Value, int Id>
ChangeFieldCommand<Value, Id>::ChangeFieldCommand(StatementModel* model, Field field, Value before,
                                                  Value after, bool merges)
    : model_(model),
      field_(field),
      before_(std::move(before)),
      after_(std::move(after)),
      merges_(merges) {
  setText(FieldName(field));
}

template <typename Value, int Id>
void ChangeFieldCommand<Value, Id>::undo() {
  model_->ApplyField(field_, before_);
}

template <typename Value, int Id>
void ChangeFieldCommand<Value, Id>::redo() {
  model_->ApplyField(field_, after_);
}

template <typename Value, int Id>
bool ChangeFieldCommand<Value, Id>::mergeWith(const QUndoCommand* other) {
  const auto* next = static_cast<const ChangeFieldCommand*>(other);
  if (next->field_ != field_ || !merges_ || !next->merges_) return false;
  after_ = next->after_;
  setObsolete(after_ == before_);
  return true;
}

template class ChangeFieldCommand<std::string, 10>;
template class ChangeFieldCommand<std::optional<money::Date>, 11>;
template class ChangeFieldCommand<bool, 12>;
template class ChangeFieldCommand<std::vector<statement::Advance>, 13>;
