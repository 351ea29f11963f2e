#include "ui/interest/interest_model.h"

#include "money/amount.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

InterestModel::InterestModel(char separator, QObject* parent)
    : QAbstractTableModel(parent), separator_(separator) {}

void InterestModel::SetResult(interest::Result result) {
  beginResetModel();
  result_ = std::move(result);
  endResetModel();
}

int InterestModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(result_.periods.size());
}

int InterestModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant InterestModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const interest::Period& p = result_.periods[static_cast<std::size_t>(index.row())];
  if (role == Qt::TextAlignmentRole) {
    const bool number = index.column() >= kDays && index.column() <= kAmount;
    return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
  }
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != kPlainTextRole) {
    return {};
  }
  const bool grouped = role != kPlainTextRole;
  switch (index.column()) {
    case kFrom:
      return Text(money::FormatGermanDate(p.from));
    case kTo:
      return Text(money::FormatGermanDate(p.to));
    case kDays:
      return QString::number(p.days);
    case kYearDays:
      return QString::number(p.yearDays);
    case kPrincipal:
      return Text(grouped ? money::FormatGroupedMinor(p.principal, separator_)
                          : money::FormatMinor(p.principal, separator_));
    case kAmount:
      return Text(interest::FormatExact(p.amount, 4, separator_, grouped));
    case kRate:
      return Text(interest::RateText(p, separator_));
    case kBasis:
      return Text(p.basis);
    default:
      return {};
  }
}

QVariant InterestModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kHeads[] = {"von",         "bis",        "Tage",     "Jahr",
                                       "Kapital EUR", "Zinsen EUR", "Zinssatz", "Grundlage"};
  if (section < 0 || section >= kColumns) return {};
  return QString::fromUtf8(kHeads[section]);
}
