#include "ui/table/fee_table_model.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "convert/float_to_text.h"
#include "convert/grouped_number.h"
#include "fees/edition.h"
#include "fees/fee_table.h"
#include "money/amount.h"
#include "money/euro.h"
#include "money/fee_at_rate.h"

namespace {

// The cell of an amount beyond what is computed; the tooltip says why.
const QString kTooLarge = QStringLiteral("zu groß");

}  // namespace

FeeTableModel::FeeTableModel(char separator, QObject* parent)
    : QAbstractTableModel(parent), separator_(separator) {
  SetChoice({});
}

std::uint64_t FeeTableModel::RowCountFor(const FeeTableChoice& choice) {
  return fees::EditionTableRowCount(*choice.edition, choice.upto);
}

void FeeTableModel::SetChoice(FeeTableChoice choice) {
  beginResetModel();
  choice_ = std::move(choice);
  // A view counts rows in an int; the window keeps far below that.
  rows_ = static_cast<int>(
      std::min<std::uint64_t>(RowCountFor(choice_), std::numeric_limits<int>::max()));
  endResetModel();
}

int FeeTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int FeeTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  const int amounts = 1 + static_cast<int>(choice_.rates.size());
  return 1 + amounts * (EuroColumns() ? 2 : 1);
}

FeeTableModel::Column FeeTableModel::ColumnAt(int section) const {
  if (section == 0) return {Column::Kind::kValue, -1, false};
  const int perAmount = EuroColumns() ? 2 : 1;
  const int amount = (section - 1) / perAmount;
  const bool euro = (section - 1) % perAmount == 1;
  if (amount == 0) return {Column::Kind::kFullFee, -1, euro};
  return {Column::Kind::kFeeAtRate, amount - 1, euro};
}

bool FeeTableModel::EuroColumns() const {
  return choice_.euro && choice_.edition->currency == money::Currency::kDm;
}

QString FeeTableModel::CellText(int row, const Column& column, bool grouped) const {
  const fees::Edition& edition = *choice_.edition;
  const fees::EditionTableRow tableRow =
      fees::EditionTableRowAt(edition, static_cast<std::uint64_t>(row));
  if (column.kind == Column::Kind::kValue) {
    const std::string text = convert::FloatToText(tableRow.bound, separator_);
    return QString::fromStdString(grouped ? convert::GroupThousands(text, separator_) : text);
  }
  const std::optional<money::Rate> rate =
      column.kind == Column::Kind::kFullFee
          ? std::nullopt
          : std::optional<money::Rate>(choice_.rates[column.rate].rate);
  // Without a rate or reduction the full fee stands as the table prints it, below any minimum.
  const std::optional<money::Money> fee =
      rate || choice_.eastPercent != 0
          ? fees::EditionFee(edition, tableRow.bound, rate, choice_.eastPercent)
          : tableRow.fee;
  if (!fee) return kTooLarge;
  std::int64_t minor = fee->Minor();
  if (column.euro) {
    if (const std::optional<money::Dm> dm = fee->As<money::Currency::kDm>()) {
      minor = money::DmToEuro(*dm).Minor();
    }
  }
  return QString::fromStdString(grouped ? money::FormatGroupedMinor(minor, separator_)
                                        : money::FormatMinor(minor, separator_));
}

QVariant FeeTableModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return CellText(index.row(), ColumnAt(index.column()), true);
    case kPlainTextRole:
      return CellText(index.row(), ColumnAt(index.column()), false);
    case Qt::ToolTipRole: {
      const QString text = CellText(index.row(), ColumnAt(index.column()), false);
      if (text == kTooLarge) {
        return QString::fromStdString(money::TooLargeMessage(choice_.edition->currency));
      }
      return {};
    }
    case Qt::TextAlignmentRole:
      return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant FeeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    if (role == Qt::DisplayRole && section >= 0 && section < rows_) return section + 1;
    return {};
  }
  if (section < 0 || section >= columnCount()) return {};
  const Column column = ColumnAt(section);
  if (role == Qt::TextAlignmentRole) {
    return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return {};
  const std::string_view code =
      money::CurrencyCode(column.euro ? money::Currency::kEur : choice_.edition->currency);
  const QString currency = QString::fromUtf8(code.data(), code.size());
  switch (column.kind) {
    case Column::Kind::kValue: {
      const std::string_view valueCode = money::CurrencyCode(choice_.edition->currency);
      return QStringLiteral("Gegenstandswert bis ") +
             QString::fromUtf8(valueCode.data(), valueCode.size());
    }
    case Column::Kind::kFullFee:
      return QStringLiteral("Volle Gebühr %1").arg(currency);
    case Column::Kind::kFeeAtRate:
      return QStringLiteral("%1-Gebühr %2").arg(choice_.rates[column.rate].label, currency);
  }
  return {};
}
