#include "ui/statement/statement_model.h"

#include <QBrush>
#include <algorithm>
#include <utility>

#include "fees/edition_catalog.h"
#include "money/amount.h"
#include "statement/bill.h"
#include "statement/interest_line.h"
#include "ui/statement/edition_texts.h"
#include "ui/statement/line_kinds.h"
#include "ui/statement/statement_document.h"

namespace {

using statement::LineKind;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsFee(const statement::Line& line) { return line.kind == LineKind::kFee; }

bool IsAmount(const statement::Line& line) { return line.kind == LineKind::kAmount; }

// An interest line without a text of its own is described by its claim.
std::string TextOf(const statement::Line& line, const statement::Statement& statement,
                   const statement::LineTotal& total) {
  if (line.kind == LineKind::kInterest && line.text.empty()) {
    return statement::InterestText(line, statement, total.interest ? &*total.interest : nullptr);
  }
  return statement::ShownText(line);
}

QString KindText(const statement::Line& line) {
  return LineKindCaptions().value(LineKindIndex(line));
}

}  // namespace

StatementModel::StatementModel(StatementDocument* document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {
  connect(document_, &StatementDocument::StatementAboutToBeReplaced, this,
          &StatementModel::beginResetModel);
  connect(document_, &StatementDocument::StatementReplaced, this, &StatementModel::endResetModel);
  connect(document_, &StatementDocument::LineChanged, this,
          [this](int row) { emit dataChanged(index(row, 0), index(row, kColumnCount - 1)); });
  connect(document_, &StatementDocument::LineAboutToBeInserted, this,
          [this](int row) { beginInsertRows({}, row, row); });
  connect(document_, &StatementDocument::LineInserted, this, &StatementModel::endInsertRows);
  connect(document_, &StatementDocument::LineAboutToBeRemoved, this,
          [this](int row) { beginRemoveRows({}, row, row); });
  connect(document_, &StatementDocument::LineRemoved, this, &StatementModel::endRemoveRows);
  // Qt counts the destination before the move: one further down when moving down.
  connect(document_, &StatementDocument::LineAboutToBeMoved, this,
          [this](int from, int to) { beginMoveRows({}, from, from, {}, to > from ? to + 1 : to); });
  connect(document_, &StatementDocument::LineMoved, this, &StatementModel::endMoveRows);
  // The date decides the currency, and the headers name it.
  connect(document_, &StatementDocument::CurrencyChanged, this,
          [this] { emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1); });
  connect(document_, &StatementDocument::TotalsChanged, this, &StatementModel::FollowTotals);
}

const statement::Statement& StatementModel::Statement() const { return document_->Statement(); }

const statement::Totals& StatementModel::Totals() const { return document_->Totals(); }

char StatementModel::Separator() const { return document_->Separator(); }

QString StatementModel::CurrencyUnit() const { return document_->CurrencyUnit(); }

void StatementModel::StartCellEdit() { document_->StartCellEdit(); }

void StatementModel::RevertCellEdit() { document_->RevertCellEdit(); }

std::string StatementModel::Ungrouped(const std::string& text) const {
  return document_->Ungrouped(text);
}

int StatementModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Statement().lines.size());
}

int StatementModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant StatementModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const statement::Line& line = Statement().lines[static_cast<std::size_t>(index.row())];
  const statement::LineTotal& total = Totals().lines[static_cast<std::size_t>(index.row())];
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
    if (column == kText) return FromUtf8(TextOf(line, Statement(), total));
    if (column == kNorm) return FromUtf8(statement::LineNorm(line, total));
    if (column == kKind) return KindText(line);
    if (column == kValue && IsFee(line) && line.followsMatterValue) {
      return QStringLiteral(
          "Der Gegenstandswert des Kopfes; die Zeile folgt ihm, wenn er "
          "berichtigt wird");
    }
    if (column == kEdition && total.edition != nullptr) {
      return QStringLiteral(
                 "%1 (%2). Eigener Stichtag und Ermäßigung für die neuen Länder: "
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
      return FromUtf8(edit ? line.text : TextOf(line, Statement(), total));
    case kKind:
      return KindText(line);
    case kNorm:
      return FromUtf8(edit ? line.norm : statement::LineNorm(line, total));
    case kRate:
      return IsFee(line) ? FromUtf8(line.rate) : QString();
    case kValue:
      if (!IsFee(line)) return QString();
      if (edit) return FromUtf8(line.value);
      // The header names the statement's currency; a DM edition's value on a euro bill says DM.
      if (const auto other =
              statement::OtherValueCurrency(Totals(), static_cast<std::size_t>(index.row()))) {
        return document_->Grouped(line.value) + u' ' +
               FromUtf8(std::string(money::CurrencyCode(*other)));
      }
      return document_->Grouped(line.value);
    case kAmount:
      // An amount line's amount is typed here; what was typed shows while it is no amount.
      if (IsAmount(line) && (edit || !total.amount)) return FromUtf8(line.amount);
      return total.amount ? FromUtf8(money::FormatGroupedAmount(*total.amount, Separator()))
                          : QString();
    case kEdition:
      return LineEditionText(line, total);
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

  const statement::Line& before = Statement().lines[static_cast<std::size_t>(index.row())];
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
      // A value typed into the line is its own, no longer the one of the matter.
      if (after.value != before.value) after.followsMatterValue = false;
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
  document_->EditLine(index.row(), column, std::move(after));
  return true;
}

Qt::ItemFlags StatementModel::flags(const QModelIndex& index) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
  const statement::Line& line = Statement().lines[static_cast<std::size_t>(index.row())];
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

void StatementModel::FollowTotals() {
  // A line's amount may follow the others (the lump sum) or the date: every amount and note.
  // An unfilled line may have become filled, so the value and rate columns go too, and a lump
  // sum's provision follows the edition of the fees.
  if (rowCount() > 0) emit dataChanged(index(0, kNorm), index(rowCount() - 1, kNote));
}
