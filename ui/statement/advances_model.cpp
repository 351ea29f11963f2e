#include "ui/statement/advances_model.h"

#include <QBrush>

#include "money/amount.h"
#include "ui/statement/statement_document.h"
#include "ui/statement/statement_model.h"

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

AdvancesModel::AdvancesModel(StatementDocument* document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {
  rows_ = static_cast<int>(document_->Statement().advances.size());
  connect(document_, &StatementDocument::TotalsChanged, this, &AdvancesModel::Follow);
  connect(document_, &StatementDocument::StatementReplaced, this, &AdvancesModel::Follow);
}

void AdvancesModel::Follow() {
  const int rows = static_cast<int>(document_->Statement().advances.size());
  if (rows != rows_) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
  } else if (rows > 0) {
    emit dataChanged(index(0, 0), index(rows - 1, kColumnCount - 1));
  }
}

int AdvancesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int AdvancesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant AdvancesModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const auto row = static_cast<std::size_t>(index.row());
  const auto& advances = document_->Statement().advances;
  const auto& totals = document_->Totals().advances;
  if (row >= advances.size() || row >= totals.size()) return {};
  const statement::Advance& advance = advances[row];
  const statement::LineTotal& total = totals[row];
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignVCenter |
                               (index.column() == kAmount ? Qt::AlignRight : Qt::AlignLeft));
  }
  if (role == Qt::ForegroundRole && index.column() == kNote) {
    return QBrush(total.unfilled ? kNoteGrey : kFaultRed);
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole) {
    return {};
  }
  switch (index.column()) {
    case kText:
      return FromUtf8(advance.text);
    case kAmount:
      if (role == Qt::EditRole || !total.amount) return FromUtf8(advance.amount);
      return FromUtf8(money::FormatGroupedAmount(*total.amount, document_->Separator()));
    case kNote:
      return FromUtf8(total.fault);
    default:
      return {};
  }
}

bool AdvancesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole) return false;
  const auto row = static_cast<std::size_t>(index.row());
  if (row >= document_->Statement().advances.size()) return false;
  statement::Advance advance = document_->Statement().advances[row];
  if (index.column() == kText) {
    advance.text = value.toString().toStdString();
  } else if (index.column() == kAmount) {
    advance.amount = value.toString().toStdString();
  } else {
    return false;
  }
  document_->EditAdvance(index.row(), advance);
  return true;
}

Qt::ItemFlags AdvancesModel::flags(const QModelIndex& index) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
  const Qt::ItemFlags itemFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  return index.column() == kNote ? itemFlags : itemFlags | Qt::ItemIsEditable;
}

QVariant AdvancesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical || role != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  const QString headers[kColumnCount] = {
      QStringLiteral("Vorschuss"), QStringLiteral("Betrag (%1)").arg(document_->CurrencyUnit()),
      QStringLiteral("Hinweis")};
  return section >= 0 && section < kColumnCount ? headers[section] : QVariant();
}
