#include "ui/table/fee_table_model.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "convert/float_to_text.h"
#include "convert/grouped_number.h"
#include "money/amount.h"

namespace {

// The cell of an amount beyond what is computed; the tooltip says why.
const QString kTooLarge = QStringLiteral("zu groß");

QString Code(money::Currency currency) {
  const std::string_view code = money::CurrencyCode(currency);
  return QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
}

}  // namespace

fees::FeeTableQuery QueryOf(const FeeTableChoice& choice) {
  fees::FeeTableQuery query;
  query.edition = choice.edition;
  query.upto = choice.upto;
  for (const RateColumn& rate : choice.rates) query.rates.push_back(rate.rate);
  query.eastPercent = choice.eastPercent;
  query.euro = choice.euro;
  return query;
}

QString ColumnHeader(const FeeTableChoice& choice, const fees::FeeTableColumn& column) {
  using Kind = fees::FeeTableColumn::Kind;
  // Where a table beside the edition's own is shown, each amount says whose it is.
  QString whose;
  if (choice.edition->HasPrintedRows()) {
    const fees::PrintedRows& printed = *choice.edition->printed;
    const std::string_view caption = column.beside ? printed.besideCaption : printed.caption;
    whose = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())) +
            QLatin1Char(' ');
  }
  switch (column.kind) {
    case Kind::kValue:
      return QStringLiteral("Gegenstandswert bis ") + Code(column.currency);
    case Kind::kFullFee:
      return QStringLiteral("Volle Gebühr %1%2").arg(whose, Code(column.currency));
    case Kind::kFeeAtRate:
      return QStringLiteral("%1-Gebühr %2%3")
          .arg(choice.rates[static_cast<qsizetype>(column.rate)].label, whose,
               Code(column.currency));
  }
  return {};
}

QString CellText(const fees::FeeTableLine& line, std::size_t column, char separator, bool grouped) {
  if (column == 0) {
    const std::string text = convert::FloatToText(line.bound, separator);
    return QString::fromStdString(grouped ? convert::GroupThousands(text, separator) : text);
  }
  const std::optional<money::Money>& fee = line.amounts[column - 1];
  if (!fee) return kTooLarge;
  return QString::fromStdString(grouped ? money::FormatGroupedMinor(fee->Minor(), separator)
                                        : money::FormatMinor(fee->Minor(), separator));
}

FeeTableModel::FeeTableModel(char separator, QObject* parent)
    : QAbstractTableModel(parent), separator_(separator) {
  SetChoice({});
}

std::uint64_t FeeTableModel::RowCountFor(const FeeTableChoice& choice) {
  return fees::FeeTableLineCount(QueryOf(choice));
}

void FeeTableModel::SetChoice(FeeTableChoice choice) {
  beginResetModel();
  choice_ = std::move(choice);
  query_ = QueryOf(choice_);
  columns_ = fees::FeeTableColumns(query_);
  lineRow_ = -1;
  // A view counts rows in an int; the window keeps far below that.
  rows_ = static_cast<int>(
      std::min<std::uint64_t>(fees::FeeTableLineCount(query_), std::numeric_limits<int>::max()));
  endResetModel();
}

int FeeTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int FeeTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

const fees::FeeTableLine& FeeTableModel::LineAt(int row) const {
  if (row != lineRow_) {
    line_ = fees::FeeTableLineAt(query_, static_cast<std::uint64_t>(row));
    lineRow_ = row;
  }
  return line_;
}

QVariant FeeTableModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const auto text = [&](bool grouped) {
    return CellText(LineAt(index.row()), static_cast<std::size_t>(index.column()), separator_,
                    grouped);
  };
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return text(true);
    case kPlainTextRole:
      return text(false);
    case Qt::ToolTipRole:
      if (text(false) == kTooLarge) {
        return QString::fromStdString(money::TooLargeMessage(choice_.edition->currency));
      }
      return {};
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
  if (role == Qt::TextAlignmentRole) {
    return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return {};
  return ColumnHeader(choice_, columns_[static_cast<std::size_t>(section)]);
}
