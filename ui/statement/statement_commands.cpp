#include "ui/statement/statement_commands.h"

#include <utility>

#include "ui/statement/statement_document.h"

ChangeLineCommand::ChangeLineCommand(StatementDocument* document, int row, int column, int edit,
                                     statement::Line before, statement::Line after)
    : document_(document),
      row_(row),
      column_(column),
      edit_(edit),
      before_(std::move(before)),
      after_(std::move(after)) {
  setText(QStringLiteral("Änderung in Zeile %1").arg(row + 1));
}

void ChangeLineCommand::undo() { document_->ApplyLine(row_, before_); }

void ChangeLineCommand::redo() { document_->ApplyLine(row_, after_); }

bool ChangeLineCommand::mergeWith(const QUndoCommand* other) {
  const auto* next = static_cast<const ChangeLineCommand*>(other);
  if (next->row_ != row_ || next->column_ != column_ || next->edit_ != edit_) return false;
  after_ = next->after_;
  setObsolete(after_ == before_);
  return true;
}

InsertRemoveLineCommand::InsertRemoveLineCommand(StatementDocument* document, Action action,
                                                 int row, statement::Line line)
    : document_(document), action_(action), row_(row), line_(std::move(line)) {
  setText((action == Action::kInsert ? QStringLiteral("Neue Zeile %1")
                                     : QStringLiteral("Zeile %1 löschen"))
              .arg(row + 1));
}

void InsertRemoveLineCommand::undo() { Apply(action_ == Action::kRemove); }

void InsertRemoveLineCommand::redo() { Apply(action_ == Action::kInsert); }

void InsertRemoveLineCommand::Apply(bool insert) {
  if (insert) {
    document_->ApplyInsertLine(row_, line_);
  } else {
    document_->ApplyRemoveLine(row_);
  }
}

MoveLineCommand::MoveLineCommand(StatementDocument* document, int from, int to)
    : document_(document), from_(from), to_(to) {
  setText(QStringLiteral("Zeile %1 verschieben").arg(from + 1));
}

void MoveLineCommand::undo() { document_->ApplyMoveLine(to_, from_); }

void MoveLineCommand::redo() { document_->ApplyMoveLine(from_, to_); }

ChangeStatementCommand::ChangeStatementCommand(StatementDocument* document, Kind kind,
                                               statement::Statement before,
                                               statement::Statement after)
    : document_(document), kind_(kind), before_(std::move(before)), after_(std::move(after)) {
  setText(kind == Kind::kDate ? QStringLiteral("Datum ändern und Beträge umrechnen")
                              : QStringLiteral("Gegenstandswert ändern"));
}

void ChangeStatementCommand::undo() { document_->ApplyStatement(before_); }

void ChangeStatementCommand::redo() { document_->ApplyStatement(after_); }

bool ChangeStatementCommand::mergeWith(const QUndoCommand* other) {
  const auto* next = static_cast<const ChangeStatementCommand*>(other);
  // A date with its conversion is a step of its own, however often the date is changed.
  if (kind_ != Kind::kMatterValue || next->kind_ != Kind::kMatterValue) return false;
  after_ = next->after_;
  setObsolete(after_ == before_);
  return true;
}

namespace {

using statement::Statement;

// The step's name in the undo entry of the Edit menu.
QString FieldName(std::string Statement::*field) {
  if (field == &Statement::title) return QStringLiteral("Titel ändern");
  if (field == &Statement::client) return QStringLiteral("Mandant ändern");
  if (field == &Statement::clientAddress) return QStringLiteral("Anschrift ändern");
  if (field == &Statement::fileNumber) return QStringLiteral("Aktenzeichen ändern");
  if (field == &Statement::invoiceNumber) return QStringLiteral("Rechnungsnummer ändern");
  if (field == &Statement::matterValue) return QStringLiteral("Gegenstandswert ändern");
  return QStringLiteral("Kopf ändern");
}

QString FieldName(money::Date Statement::*) { return QStringLiteral("Datum ändern"); }

QString FieldName(std::optional<money::Date> Statement::*field) {
  if (field == &Statement::editionDay) return QStringLiteral("Stichtag der Fassung ändern");
  return field == &Statement::serviceFrom ? QStringLiteral("Leistungsbeginn ändern")
                                          : QStringLiteral("Leistungsende ändern");
}

QString FieldName(bool Statement::*field) {
  return field == &Statement::east ? QStringLiteral("Ermäßigung für die neuen Länder ändern")
                                   : QStringLiteral("Euro-Zeile ändern");
}

QString FieldName(std::vector<statement::Advance> Statement::*) {
  return QStringLiteral("Vorschüsse ändern");
}

template <typename Value>
constexpr int kFieldId = 0;
template <>
constexpr int kFieldId<std::string> = 10;
template <>
constexpr int kFieldId<money::Date> = 11;
template <>
constexpr int kFieldId<std::optional<money::Date>> = 12;
template <>
constexpr int kFieldId<bool> = 13;
template <>
constexpr int kFieldId<std::vector<statement::Advance>> = 14;

}  // namespace

template <typename Value>
ChangeHeadCommand<Value>::ChangeHeadCommand(StatementDocument* document, Field field, Value before,
                                            Value after, bool merges)
    : document_(document),
      field_(field),
      before_(std::move(before)),
      after_(std::move(after)),
      merges_(merges) {
  setText(FieldName(field));
}

template <typename Value>
void ChangeHeadCommand<Value>::undo() {
  document_->ApplyField(field_, before_);
}

template <typename Value>
void ChangeHeadCommand<Value>::redo() {
  document_->ApplyField(field_, after_);
}

template <typename Value>
int ChangeHeadCommand<Value>::id() const {
  static_assert(kFieldId<Value> != 0, "every value type of the head has an id of its own");
  return kFieldId<Value>;
}

template <typename Value>
bool ChangeHeadCommand<Value>::mergeWith(const QUndoCommand* other) {
  const auto* next = static_cast<const ChangeHeadCommand*>(other);
  if (next->field_ != field_ || !merges_ || !next->merges_) return false;
  after_ = next->after_;
  setObsolete(after_ == before_);
  return true;
}

template class ChangeHeadCommand<std::string>;
template class ChangeHeadCommand<money::Date>;
template class ChangeHeadCommand<std::optional<money::Date>>;
template class ChangeHeadCommand<bool>;
template class ChangeHeadCommand<std::vector<statement::Advance>>;
