#include "ui/statement/statement_model.h"

#include <QBrush>
#include <QUndoStack>
#include <algorithm>
#include <utility>

#include "convert/grouped_number.h"
#include "convert/text_to_float.h"
#include "fees/edition_catalog.h"
#include "money/amount.h"
#include "ui/statement/edition_texts.h"
#include "ui/statement/line_kinds.h"
#include "ui/statement/statement_commands.h"

namespace {

using statement::LineKind;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsFee(const statement::Line& line) { return line.kind == LineKind::kFee; }

bool IsAmount(const statement::Line& line) { return line.kind == LineKind::kAmount; }

QString KindText(const statement::Line& line) {
  return LineKindCaptions().value(LineKindIndex(line));
}

}  // namespace

StatementModel::StatementModel(QUndoStack* undoStack, char separator, QObject* parent)
    : QAbstractTableModel(parent), undoStack_(undoStack), separator_(separator) {
  statement_.separator = separator;
  Recompute();
}

int StatementModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(statement_.lines.size());
}

int StatementModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant StatementModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const statement::Line& line = statement_.lines[static_cast<std::size_t>(index.row())];
  const statement::LineTotal& total = totals_.lines[static_cast<std::size_t>(index.row())];
  const int column = index.column();

  if (role == Qt::TextAlignmentRole) {
    const bool number = column == kRate || column == kValue || column == kAmount;
    return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
  }
  // A line not filled in yet is no fault: its note is grey, a fault's red.
  if (role == Qt::ForegroundRole && column == kNote) {
    return QBrush(total.unfilled ? kNoteGrey : kFaultRed);
  }
  if (role == Qt::ToolTipRole) {
    if (!total.fault.empty()) return FromUtf8(total.fault);
    if (column == kText) return FromUtf8(statement::ShownText(line));
    if (column == kNorm) return FromUtf8(statement::ShownNorm(line));
    if (column == kKind) return KindText(line);
    if (column == kEdition && total.edition != nullptr) {
      return QStringLiteral(
                 "%1 (%2). Eigener Stichtag und Ermäßigung für neue Länder: "
                 "Bearbeiten, Fassung der Zeile (Strg+E)")
          .arg(LineEditionText(line, total), FromUtf8(std::string(total.edition->citation)));
    }
    return {};
  }
  if (column == kVat) {
    if (role == Qt::CheckStateRole) return line.vat ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::AccessibleTextRole || role == Qt::DisplayRole) {
      return line.vat ? QStringLiteral("mit USt") : QStringLiteral("ohne USt");
    }
    return {};
  }
  if (role == Qt::EditRole && column == kKind) return LineKindIndex(line);
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole) {
    return {};
  }
  const bool edit = role == Qt::EditRole;
  switch (column) {
    case kText:
      return FromUtf8(edit ? line.text : statement::ShownText(line));
    case kKind:
      return KindText(line);
    case kNorm:
      return FromUtf8(edit ? line.norm : statement::ShownNorm(line));
    case kRate:
      return IsFee(line) ? FromUtf8(line.rate) : QString();
    case kValue:
      if (!IsFee(line)) return QString();
      if (edit) return FromUtf8(line.value);
      // The header names the statement's currency; a DM edition's value on a euro bill says DM.
      if (const auto other =
              statement::OtherValueCurrency(totals_, static_cast<std::size_t>(index.row()))) {
        return Grouped(line.value) + u' ' + FromUtf8(std::string(money::CurrencyCode(*other)));
      }
      return Grouped(line.value);
    case kAmount:
      // An amount line's amount is typed here; what was typed shows while it is no amount.
      if (IsAmount(line) && (edit || !total.amount)) return FromUtf8(line.amount);
      return total.amount ? FromUtf8(money::FormatGroupedAmount(*total.amount, separator_))
                          : QString();
    case kEdition:
      return LineEditionText(line, total);
    case kNote:
      return FromUtf8(total.fault);
    default:
      return {};
  }
}

std::string StatementModel::Ungrouped(const std::string& text) const {
  return convert::UngroupedText(text, separator_).value_or(text);
}

QString StatementModel::Grouped(const std::string& text) const {
  if (!convert::ParseAmount(text, separator_)) return FromUtf8(text);
  return FromUtf8(convert::GroupThousands(text, separator_));
}

bool StatementModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
  const Qt::ItemFlags itemFlags = flags(index);
  const int column = index.column();
  const bool check = column == kVat && role == Qt::CheckStateRole;
  if (!(check || (role == Qt::EditRole && itemFlags.testFlag(Qt::ItemIsEditable)))) return false;

  const statement::Line& before = statement_.lines[static_cast<std::size_t>(index.row())];
  statement::Line after = before;
  const std::string text = value.toString().toStdString();
  switch (column) {
    case kText:
      after.text = text;
      break;
    case kKind:
      after = WithLineKind(after, value.toInt());
      break;
    case kNorm:
      after.norm = text;
      break;
    case kRate:
      after.rate = text;
      break;
    case kValue:
      after.value = Ungrouped(text);
      break;
    case kAmount:
      after.amount = Ungrouped(text);
      break;
    case kVat:
      after.vat = value.toInt() == Qt::Checked;
      break;
    default:
      return false;
  }
  if (after == before) return true;
  // A choice or a tick is a step of its own; typed text merges within its edit.
  if (column == kKind || column == kVat) StartCellEdit();
  undoStack_->push(
      new ChangeLineCommand(this, index.row(), column, cellEdit_, before, std::move(after)));
  return true;
}

Qt::ItemFlags StatementModel::flags(const QModelIndex& index) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
  const statement::Line& line = statement_.lines[static_cast<std::size_t>(index.row())];
  Qt::ItemFlags itemFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  switch (index.column()) {
    case kText:
    case kKind:
    case kNorm:
      return itemFlags | Qt::ItemIsEditable;
    case kRate:
    case kValue:
      return IsFee(line) ? itemFlags | Qt::ItemIsEditable : itemFlags;
    case kAmount:
      return IsAmount(line) ? itemFlags | Qt::ItemIsEditable : itemFlags;
    case kVat:
      return itemFlags | Qt::ItemIsUserCheckable;
    default:
      return itemFlags;
  }
}

QVariant StatementModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical || role != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  const QString unit = CurrencyUnit();
  const QString headers[kColumnCount] = {
      QStringLiteral("Bezeichnung"),
      QStringLiteral("Art"),
      QStringLiteral("Vorschrift"),
      QStringLiteral("Satz"),
      QStringLiteral("Wert (%1)").arg(unit),
      QStringLiteral("Fassung"),
      QStringLiteral("USt"),
      QStringLiteral("Betrag (%1)").arg(unit),
      QStringLiteral("Hinweis"),
  };
  return section >= 0 && section < kColumnCount ? headers[section] : QVariant();
}

void StatementModel::RevertCellEdit() {
  const int top = undoStack_->index() - 1;
  if (top < 0) return;
  const auto* change = dynamic_cast<const ChangeLineCommand*>(undoStack_->command(top));
  if (change != nullptr && change->Edit() == cellEdit_) undoStack_->undo();
  StartCellEdit();  // what comes next is no part of the reverted edit
}

void StatementModel::Reset(statement::Statement statement) {
  beginResetModel();
  statement_ = std::move(statement);
  separator_ = statement_.separator;
  totals_ = statement::ComputeTotals(statement_);
  endResetModel();
  emit HeadChanged();
  emit TotalsChanged();
}

void StatementModel::EditTitle(const QString& title) {
  EditField(&statement::Statement::title, title.toStdString());
}

void StatementModel::EditDate(money::Date date) { EditField(&statement::Statement::date, date); }

template <typename Value>
void StatementModel::EditField(Value statement::Statement::*field, Value value) {
  if (statement_.*field == value) return;
  undoStack_->push(new ChangeHeadCommand<Value>(this, field, statement_.*field, std::move(value)));
}

void StatementModel::EditLineEdition(int row, std::optional<money::Date> editionDay,
                                     std::optional<bool> east) {
  if (row < 0 || row >= rowCount()) return;
  const statement::Line& before = statement_.lines[static_cast<std::size_t>(row)];
  statement::Line after = before;
  after.editionDay = editionDay;
  after.east = east;
  if (after == before) return;
  StartCellEdit();  // a step of its own, not part of typing in a cell
  undoStack_->push(new ChangeLineCommand(this, row, kEdition, cellEdit_, before, std::move(after)));
}

void StatementModel::EditAdvance(int row, const statement::Advance& advance) {
  if (row < 0 || row >= static_cast<int>(statement_.advances.size())) return;
  std::vector<statement::Advance> advances = statement_.advances;
  advances[static_cast<std::size_t>(row)] = {advance.text, Ungrouped(advance.amount)};
  EditField(&statement::Statement::advances, std::move(advances));
}

void StatementModel::EditInsertAdvance(int row) {
  std::vector<statement::Advance> advances = statement_.advances;
  row = std::clamp(row, 0, static_cast<int>(advances.size()));
  advances.insert(advances.begin() + row, statement::Advance{});
  // A new or dropped advance is a step of its own, not part of the typing before it.
  undoStack_->push(new ChangeHeadCommand<std::vector<statement::Advance>>(
      this, &statement::Statement::advances, statement_.advances, std::move(advances), false));
}

void StatementModel::EditRemoveAdvance(int row) {
  if (row < 0 || row >= static_cast<int>(statement_.advances.size())) return;
  std::vector<statement::Advance> advances = statement_.advances;
  advances.erase(advances.begin() + row);
  undoStack_->push(new ChangeHeadCommand<std::vector<statement::Advance>>(
      this, &statement::Statement::advances, statement_.advances, std::move(advances), false));
}

template <typename Value>
void StatementModel::ApplyField(Value statement::Statement::*field, const Value& value) {
  statement_.*field = value;
  emit HeadChanged();
  Recompute();
}

template void StatementModel::EditField(std::string statement::Statement::*, std::string);
template void StatementModel::EditField(money::Date statement::Statement::*, money::Date);
template void StatementModel::EditField(std::optional<money::Date> statement::Statement::*,
                                        std::optional<money::Date>);
template void StatementModel::EditField(bool statement::Statement::*, bool);
template void StatementModel::EditField(std::vector<statement::Advance> statement::Statement::*,
                                        std::vector<statement::Advance>);
template void StatementModel::ApplyField(std::string statement::Statement::*, const std::string&);
template void StatementModel::ApplyField(money::Date statement::Statement::*, const money::Date&);
template void StatementModel::ApplyField(std::optional<money::Date> statement::Statement::*,
                                         const std::optional<money::Date>&);
template void StatementModel::ApplyField(bool statement::Statement::*, const bool&);
template void StatementModel::ApplyField(std::vector<statement::Advance> statement::Statement::*,
                                         const std::vector<statement::Advance>&);

void StatementModel::EditInsertLine(int row, statement::Line line) {
  row = std::clamp(row, 0, rowCount());
  undoStack_->push(new InsertRemoveLineCommand(this, InsertRemoveLineCommand::Action::kInsert, row,
                                               std::move(line)));
}

void StatementModel::EditRemoveLine(int row) {
  if (row < 0 || row >= rowCount()) return;
  undoStack_->push(new InsertRemoveLineCommand(this, InsertRemoveLineCommand::Action::kRemove, row,
                                               statement_.lines[static_cast<std::size_t>(row)]));
}

void StatementModel::EditMoveLine(int row, int delta) {
  const int to = row + delta;
  if (row < 0 || row >= rowCount() || to < 0 || to >= rowCount() || delta == 0) return;
  undoStack_->push(new MoveLineCommand(this, row, to));
}

void StatementModel::ApplyLine(int row, const statement::Line& line) {
  statement_.lines[static_cast<std::size_t>(row)] = line;
  emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
  Recompute();
}

void StatementModel::ApplyInsertLine(int row, const statement::Line& line) {
  beginInsertRows({}, row, row);
  statement_.lines.insert(statement_.lines.begin() + row, line);
  totals_.lines.insert(totals_.lines.begin() + row, statement::LineTotal{});
  endInsertRows();
  Recompute();
}

void StatementModel::ApplyRemoveLine(int row) {
  beginRemoveRows({}, row, row);
  statement_.lines.erase(statement_.lines.begin() + row);
  totals_.lines.erase(totals_.lines.begin() + row);
  endRemoveRows();
  Recompute();
}

void StatementModel::ApplyMoveLine(int from, int to) {
  // Qt counts the destination before the move: one further down when moving down.
  beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
  auto& lines = statement_.lines;
  auto& totals = totals_.lines;
  if (to > from) {
    std::rotate(lines.begin() + from, lines.begin() + from + 1, lines.begin() + to + 1);
    std::rotate(totals.begin() + from, totals.begin() + from + 1, totals.begin() + to + 1);
  } else {
    std::rotate(lines.begin() + to, lines.begin() + from, lines.begin() + from + 1);
    std::rotate(totals.begin() + to, totals.begin() + from, totals.begin() + from + 1);
  }
  endMoveRows();
  Recompute();
}

QString StatementModel::CurrencyUnit() const {
  return totals_.currency == money::Currency::kEur ? QStringLiteral("EUR") : QStringLiteral("DM");
}

void StatementModel::Recompute() {
  const money::Currency before = totals_.currency;
  totals_ = statement::ComputeTotals(statement_);
  // The date decides the currency, and the headers name it.
  if (totals_.currency != before) emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
  // A line's amount may follow the others (the lump sum) or the date: every amount and note.
  // An unfilled line may have become filled, so the value and rate columns go too.
  if (rowCount() > 0) emit dataChanged(index(0, kRate), index(rowCount() - 1, kNote));
  emit TotalsChanged();
}
