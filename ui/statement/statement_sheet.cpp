#include "ui/statement/statement_sheet.h"

#include <string>

#include "money/amount.h"
#include "money/date.h"
#include "statement/statement_text.h"
#include "ui/statement/statement_model.h"
#include "ui/table/rule_texts.h"

namespace {

using statement::LineKind;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <money::Currency C>
QString Money(const std::optional<money::Amount<C>>& amount, char separator) {
  return amount ? FromUtf8(money::FormatAmount(*amount, separator)) : QString();
}

}  // namespace

TextTable StatementTable(const StatementModel& model) {
  TextTable table;
  const int columns = StatementModel::kAmount + 1;  // the notes go below the table
  for (int column = 0; column < columns; ++column) {
    table.headers.append(model.headerData(column, Qt::Horizontal).toString());
  }
  table.alignments = {Qt::AlignLeft,  Qt::AlignLeft,    Qt::AlignRight,
                      Qt::AlignRight, Qt::AlignHCenter, Qt::AlignRight};
  for (int row = 0; row < model.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < columns; ++column) {
      const QModelIndex index = model.index(row, column);
      if (column == StatementModel::kVat) {
        cells.append(index.data(Qt::CheckStateRole).toInt() == Qt::Checked
                         ? QStringLiteral("ja")
                         : QStringLiteral("nein"));
      } else if (column == StatementModel::kValue &&
                 model.Statement().lines[static_cast<std::size_t>(row)].kind != LineKind::kFee) {
        cells.append(QString());  // an amount is shown once, as the line's amount
      } else if (column == StatementModel::kAmount && index.data().toString().isEmpty()) {
        cells.append(model.index(row, StatementModel::kNote).data().toString());
      } else {
        cells.append(index.data().toString());
      }
    }
    table.rows.append(cells);
  }

  const statement::Totals& totals = model.Totals();
  const char separator = model.Separator();
  const auto sum = [&](const QString& caption, const QString& amount) {
    QStringList cells(columns);
    cells[0] = caption;
    cells[StatementModel::kAmount] = amount;
    table.rows.append(cells);
  };
  sum(QStringLiteral("Netto"), Money(totals.net, separator));
  sum(totals.vatPercent ? QStringLiteral("Umsatzsteuer %1 % auf %2")
                              .arg(*totals.vatPercent)
                              .arg(Money(totals.taxable, separator))
                        : QStringLiteral("Umsatzsteuer"),
      Money(totals.vat, separator));
  sum(QStringLiteral("Gesamt"), Money(totals.gross, separator));
  sum(QStringLiteral("Gesamt in Euro"),
      totals.grossEur ? Money(totals.grossEur, separator) + QStringLiteral(" EUR") : QString());
  return table;
}

QStringList StatementNotes(const StatementModel& model, bool withPeriod) {
  const statement::Totals& totals = model.Totals();
  QStringList notes;
  if (withPeriod && !totals.periodNote.empty()) notes.append(FromUtf8(totals.periodNote));
  if (totals.faultyLines == 1) {
    notes.append(QStringLiteral("Eine Zeile ist fehlerhaft und fehlt in den Summen."));
  } else if (totals.faultyLines > 1) {
    notes.append(QStringLiteral("%1 Zeilen sind fehlerhaft und fehlen in den Summen.")
                     .arg(totals.faultyLines));
  }
  if (!totals.fault.empty()) notes.append(FromUtf8(totals.fault));
  return notes;
}

QStringList StatementRules(const StatementModel& model) {
  QStringList rules;
  for (const std::string& rule :
       statement::RulesUsed(model.Statement(), model.Totals(), model.Separator())) {
    rules.append(FromUtf8(rule) + QLatin1Char('.'));
  }
  return rules;
}

PrintSheet StatementSheet(const StatementModel& model) {
  const statement::Statement& statement = model.Statement();
  PrintSheet sheet;
  sheet.title = QStringLiteral("Kostenrechnung");
  if (!statement.title.empty()) sheet.preamble.append(FromUtf8(statement.title));
  sheet.preamble.append(
      QStringLiteral("Datum: %1").arg(FromUtf8(money::FormatGermanDate(statement.date))));
  sheet.preamble.append(LegalVersionText());
  sheet.table = StatementTable(model);
  // The rules name the tables' period and say when the date lies outside it.
  sheet.notes = StatementNotes(model, false) + StatementRules(model);
  return sheet;
}
