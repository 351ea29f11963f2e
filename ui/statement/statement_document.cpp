/*
 * Holds one cost statement with the totals computed from it, and lets it be changed through an
 * undo stack. The Edit methods check their arguments, build the new value and push a command,
 * leaving statement_ itself alone. The Apply methods write to statement_, signal what changed and
 * end in Recompute, which renews the totals and announces them. Lines and their totals are paired
 * by row, so both lists must keep the same length and order whenever a signal lets a view read
 * them. Replace goes round the stack and empties it.
 */
#include "ui/statement/statement_document.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "convert/grouped_number.h"
#include "interest/entered_rates.h"
#include "statement/statement.h"
#include "ui/statement/statement_commands.h"

namespace {

// The cell of a line's own edition: chosen in its dialog, never typed, so it merges with no
// typed cell.
constexpr int kLineEditionCell = -1;
// A change of the line as a whole. Like the value above it is negative, so it can equal no column
// of the table, and the two differ so that they stay apart from each other.
constexpr int kWholeLineCell = -2;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The sums with the base rates entered in the interest window, read anew each time: a rate
// entered there while the statement is open counts at the next change, as in tarifex-cli. A file
// that cannot be read gives none; the interest window says why.
statement::Totals TotalsOf(const statement::Statement& statement) {
  return statement::ComputeTotals(statement,
                                  interest::ReadEnteredRates(interest::EnteredRatesPath()));
}

}  // namespace

// The totals are computed in the body, once statement_ has taken over the argument, and without a
// signal, as nothing can be connected yet.
StatementDocument::StatementDocument(statement::Statement statement, QObject* parent)
    : QObject(parent), statement_(std::move(statement)) {
  totals_ = TotalsOf(statement_);
}

// Follows the computed totals, not the date directly, so after a change of date it is right only
// once Recompute has run.
QString StatementDocument::CurrencyUnit() const {
  return totals_.currency == money::Currency::kEur ? QStringLiteral("EUR") : QStringLiteral("DM");
}

// The first two signals bracket the swap for views that must reset. The totals are renewed before
// StatementReplaced, because a view may then read lines and totals by row at once. The undo stack
// is emptied since its commands hold rows and values of the statement that is gone.
void StatementDocument::Replace(statement::Statement statement) {
  emit StatementAboutToBeReplaced();
  statement_ = std::move(statement);
  totals_ = TotalsOf(statement_);
  emit StatementReplaced();
  emit HeadChanged();
  emit TotalsChanged();
  undoStack_.clear();
  undoStack_.setClean();
}

// Text from which no number can be ungrouped comes back unchanged, so that half-typed or wrong
// input is kept as the user wrote it.
std::string StatementDocument::Ungrouped(const std::string& text) const {
  return convert::UngroupedText(text, Separator()).value_or(text);
}

QString StatementDocument::Grouped(const std::string& text) const {
  if (!statement::IsNumber(text, Separator())) return FromUtf8(text);
  return FromUtf8(convert::GroupThousands(text, Separator()));
}

void StatementDocument::EditTitle(const QString& title) {
  EditField(&statement::Statement::title, title.toStdString());
}

// A date that alters no amounts, or whose amounts are to stay, is an ordinary field edit.
// Otherwise the date and the converted amounts go into one command, so that a single undo takes
// back both.
void StatementDocument::EditDate(money::Date date, bool convertAmounts) {
  if (date == statement_.date) return;
  if (!convertAmounts || statement::AmountChangesFor(statement_, date).empty()) {
    EditField(&statement::Statement::date, date);
    return;
  }
  undoStack_.push(new ChangeStatementCommand(this, ChangeStatementCommand::Kind::kDate, statement_,
                                             statement::WithDate(statement_, date, true)));
}

// Pushes a command for one head field, or nothing if the value is the same, so that an edit
// without effect leaves no undo step.
template <typename Value>
void StatementDocument::EditField(Value statement::Statement::*field, Value value) {
  if (statement_.*field == value) return;
  // The comparison below compiles only for a pointer to a string member, so the other field types
  // must skip it at compile time.
  if constexpr (std::is_same_v<Value, std::string>) {
    // Fee lines can follow the matter's value, so its change is stored as a whole statement and
    // not as a single field.
    if (field == &statement::Statement::matterValue) {
      undoStack_.push(
          new ChangeStatementCommand(this, ChangeStatementCommand::Kind::kMatterValue, statement_,
                                     statement::WithMatterValue(statement_, std::move(value))));
      return;
    }
  }
  undoStack_.push(new ChangeHeadCommand<Value>(this, field, statement_.*field, std::move(value)));
}

// The advances count as one head field, so a change to one of them copies the list and hands over
// the new list. A row outside the list is ignored.
void StatementDocument::EditAdvance(int row, const statement::Advance& advance) {
  if (row < 0 || row >= static_cast<int>(statement_.advances.size())) return;
  std::vector<statement::Advance> advances = statement_.advances;
  advances[static_cast<std::size_t>(row)] = {advance.text, Ungrouped(advance.amount)};
  EditField(&statement::Statement::advances, std::move(advances));
}

// The row is clamped, not refused: with two advances, row 9 becomes 2 and appends, and row -1
// becomes 0.
void StatementDocument::EditInsertAdvance(int row) {
  std::vector<statement::Advance> advances = statement_.advances;
  row = std::clamp(row, 0, static_cast<int>(advances.size()));
  advances.insert(advances.begin() + row, statement::Advance{});
  // A new or dropped advance is a step of its own, not part of the typing before it.
  undoStack_.push(new ChangeHeadCommand<std::vector<statement::Advance>>(
      this, &statement::Statement::advances, statement_.advances, std::move(advances), false));
}

void StatementDocument::EditRemoveAdvance(int row) {
  if (row < 0 || row >= static_cast<int>(statement_.advances.size())) return;
  std::vector<statement::Advance> advances = statement_.advances;
  advances.erase(advances.begin() + row);
  undoStack_.push(new ChangeHeadCommand<std::vector<statement::Advance>>(
      this, &statement::Statement::advances, statement_.advances, std::move(advances), false));
}

// The command carries cellEdit_, the number of the running cell edit, by which RevertCellEdit
// recognises it later. An unchanged line pushes nothing.
void StatementDocument::EditLine(int row, int column, statement::Line line) {
  if (row < 0 || row >= LineCount()) return;
  const statement::Line& before = statement_.lines[static_cast<std::size_t>(row)];
  if (line == before) return;
  undoStack_.push(new ChangeLineCommand(this, row, column, cellEdit_, before, std::move(line)));
}

void StatementDocument::EditLineEdition(int row, std::optional<money::Date> editionDay,
                                        std::optional<bool> east) {
  if (row < 0 || row >= LineCount()) return;
  statement::Line after = statement_.lines[static_cast<std::size_t>(row)];
  after.editionDay = editionDay;
  after.east = east;
  // Tested before StartCellEdit, so that confirming the dialog without a change does not end the
  // running cell edit.
  if (after == statement_.lines[static_cast<std::size_t>(row)]) return;
  StartCellEdit();  // a step of its own, not part of typing in a cell
  EditLine(row, kLineEditionCell, std::move(after));
}

// Range and change are checked in EditLine. A new cell edit begins even if nothing is pushed
// there.
void StatementDocument::EditWholeLine(int row, statement::Line line) {
  StartCellEdit();  // a step of its own, not part of typing in a cell
  EditLine(row, kWholeLineCell, std::move(line));
}

// A row equal to the line count appends; with three lines, row 7 becomes 3.
void StatementDocument::EditInsertLine(int row, statement::Line line) {
  row = std::clamp(row, 0, LineCount());
  undoStack_.push(new InsertRemoveLineCommand(this, InsertRemoveLineCommand::Action::kInsert, row,
                                              std::move(line)));
}

// The command is given the line as well as the row, since the statement no longer holds it after
// the removal.
void StatementDocument::EditRemoveLine(int row) {
  if (row < 0 || row >= LineCount()) return;
  undoStack_.push(new InsertRemoveLineCommand(this, InsertRemoveLineCommand::Action::kRemove, row,
                                              statement_.lines[static_cast<std::size_t>(row)]));
}

// Both ends must lie within the lines: moving row 0 by -1 gives -1 and does nothing.
void StatementDocument::EditMoveLine(int row, int delta) {
  const int to = row + delta;
  if (row < 0 || row >= LineCount() || to < 0 || to >= LineCount() || delta == 0) return;
  undoStack_.push(new MoveLineCommand(this, row, to));
}

// Undoes the typing in the current cell, if there was some. The stack's index is that of the next
// command to redo, so the last one done lies one below, and an empty stack gives -1.
void StatementDocument::RevertCellEdit() {
  const int top = undoStack_.index() - 1;
  if (top >= 0) {
    const auto* change = dynamic_cast<const ChangeLineCommand*>(undoStack_.command(top));
    // If nothing was typed since the cell was opened, the top command belongs to an earlier edit
    // and must stay.
    if (change != nullptr && change->Edit() == cellEdit_) undoStack_.undo();
  }
  StartCellEdit();  // what comes next is no part of the reverted edit
}

// HeadChanged goes out before the totals are renewed, so a listener that needs them has to wait
// for TotalsChanged.
template <typename Value>
void StatementDocument::ApplyField(Value statement::Statement::*field, const Value& value) {
  statement_.*field = value;
  emit HeadChanged();
  Recompute();
}

// Swaps in a whole statement but keeps the undo stack. No signals for inserted or removed rows are
// sent, so the new statement must have as many lines as the old. If rows 0 and 2 of three differ,
// LineChanged goes out for just these two.
void StatementDocument::ApplyStatement(const statement::Statement& statement) {
  const statement::Statement before = std::exchange(statement_, statement);
  emit HeadChanged();
  for (int row = 0; row < LineCount(); ++row) {
    const auto at = static_cast<std::size_t>(row);
    if (at >= before.lines.size() || before.lines[at] != statement_.lines[at])
      emit LineChanged(row);
  }
  Recompute();
}

// The template bodies stand in this source, so other sources can link only to the types
// instantiated here. A head field of a new type needs a line for EditField and one for ApplyField.
template void StatementDocument::EditField(std::string statement::Statement::*, std::string);
template void StatementDocument::EditField(money::Date statement::Statement::*, money::Date);
template void StatementDocument::EditField(std::optional<money::Date> statement::Statement::*,
                                           std::optional<money::Date>);
template void StatementDocument::EditField(bool statement::Statement::*, bool);
template void StatementDocument::EditField(std::vector<statement::Advance> statement::Statement::*,
                                           std::vector<statement::Advance>);
template void StatementDocument::ApplyField(std::string statement::Statement::*,
                                            const std::string&);
template void StatementDocument::ApplyField(money::Date statement::Statement::*,
                                            const money::Date&);
template void StatementDocument::ApplyField(std::optional<money::Date> statement::Statement::*,
                                            const std::optional<money::Date>&);
template void StatementDocument::ApplyField(bool statement::Statement::*, const bool&);
template void StatementDocument::ApplyField(std::vector<statement::Advance> statement::Statement::*,
                                            const std::vector<statement::Advance>&);

// Does not check the row, which must exist. At LineChanged the line still stands beside its old
// total.
void StatementDocument::ApplyLine(int row, const statement::Line& line) {
  statement_.lines[static_cast<std::size_t>(row)] = line;
  emit LineChanged(row);
  Recompute();
}

// The first signal must precede the insertion, as a model has to announce new rows while its row
// count is still the old one. The row may equal the line count.
void StatementDocument::ApplyInsertLine(int row, const statement::Line& line) {
  emit LineAboutToBeInserted(row);
  statement_.lines.insert(statement_.lines.begin() + row, line);
  // The new line's totals stand empty until Recompute, so that a view may read the row at once.
  totals_.lines.insert(totals_.lines.begin() + row, statement::LineTotal{});
  emit LineInserted(row);
  Recompute();
}

void StatementDocument::ApplyRemoveLine(int row) {
  emit LineAboutToBeRemoved(row);
  statement_.lines.erase(statement_.lines.begin() + row);
  // Dropped together with the line, so that the rows below keep their own totals until Recompute.
  totals_.lines.erase(totals_.lines.begin() + row);
  emit LineRemoved(row);
  Recompute();
}

// The target is the row the line has after the move, and it must differ from the start.
void StatementDocument::ApplyMoveLine(int from, int to) {
  emit LineAboutToBeMoved(from, to);
  auto& lines = statement_.lines;
  auto& totals = totals_.lines;
  if (to > from) {
    // Moving down from 0 to 2, A B C D becomes B C A D: the range A B C is turned so that B comes
    // first.
    std::rotate(lines.begin() + from, lines.begin() + from + 1, lines.begin() + to + 1);
    std::rotate(totals.begin() + from, totals.begin() + from + 1, totals.begin() + to + 1);
  } else {
    // Moving up from 3 to 1, A B C D becomes A D B C.
    std::rotate(lines.begin() + to, lines.begin() + from, lines.begin() + from + 1);
    std::rotate(totals.begin() + to, totals.begin() + from, totals.begin() + from + 1);
  }
  emit LineMoved(from, to);
  Recompute();
}

// Both signals follow the new totals, so listeners read the new currency and sums. The old
// currency is kept aside only to tell whether it changed.
void StatementDocument::Recompute() {
  const money::Currency before = totals_.currency;
  totals_ = TotalsOf(statement_);
  if (totals_.currency != before) emit CurrencyChanged();
  emit TotalsChanged();
}
