#include "ui/statement/statement_model.h"

#include <QBrush>
#include <QUndoStack>
#include <algorithm>
#include <utility>

#include "money/amount.h"
#include "ui/statement/line_kinds.h"
#include "ui/statement/statement_commands.h"

namespace {

using statement::LineKind;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool HasRateAndValue(const statement::Line& line) { return line.kind == LineKind::kFee; }

bool HasTypedNumber(const statement::Line& line) { return line.kind != LineKind::kPostLumpSum; }

// The typed number of a line: the value of a fee, or the amount of an amount line.
const std::string& TypedNumber(const statement::Line& line) {
  return line.kind == LineKind::kFee ? line.value : line.amount;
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
  if (role == Qt::ForegroundRole && column == kNote) return QBrush(Qt::red);
  if (role == Qt::ToolTipRole) {
    if (!total.fault.empty()) return FromUtf8(total.fault);
    return column == kText ? FromUtf8(line.text) : QVariant();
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
  switch (column) {
    case kText:
      return FromUtf8(line.text);
    case kKind:
      return LineKindCaptions().value(LineKindIndex(line));
    case kRate:
      return HasRateAndValue(line) ? FromUtf8(line.rate) : QString();
    case kValue:
      return HasTypedNumber(line) ? FromUtf8(TypedNumber(line)) : QString();
    case kAmount:
      return total.amount ? FromUtf8(money::FormatAmount(*total.amount, separator_)) : QString();
    case kNote:
      return FromUtf8(total.fault);
    default:
      return {};
  }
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
    case kRate:
      after.rate = text;
      break;
    case kValue:
      (after.kind == LineKind::kFee ? after.value : after.amount) = text;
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
      return itemFlags | Qt::ItemIsEditable;
    case kRate:
      return HasRateAndValue(line) ? itemFlags | Qt::ItemIsEditable : itemFlags;
    case kValue:
      return HasTypedNumber(line) ? itemFlags | Qt::ItemIsEditable : itemFlags;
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
  static const QString kHeaders[kColumnCount] = {
      QStringLiteral("Bezeichnung"), QStringLiteral("Art"), QStringLiteral("Satz"),
      QStringLiteral("Wert (DM)"),   QStringLiteral("USt"), QStringLiteral("Betrag (DM)"),
      QStringLiteral("Hinweis"),
  };
  return section >= 0 && section < kColumnCount ? kHeaders[section] : QVariant();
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
  std::string after = title.toStdString();
  if (after == statement_.title) return;
  undoStack_->push(new ChangeTitleCommand(this, statement_.title, std::move(after)));
}

void StatementModel::EditDate(money::Date date) {
  if (date == statement_.date) return;
  undoStack_->push(new ChangeDateCommand(this, statement_.date, date));
}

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

void StatementModel::ApplyTitle(const std::string& title) {
  statement_.title = title;
  emit HeadChanged();
}

void StatementModel::ApplyDate(const money::Date& date) {
  statement_.date = date;
  emit HeadChanged();
  Recompute();
}

void StatementModel::Recompute() {
  totals_ = statement::ComputeTotals(statement_);
  // A line's amount may follow the others (the lump sum) or the date: every amount and note.
  if (rowCount() > 0) emit dataChanged(index(0, kAmount), index(rowCount() - 1, kNote));
  emit TotalsChanged();
}
