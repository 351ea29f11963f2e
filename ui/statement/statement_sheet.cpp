/*
 * Turns the rows and totals held by a StatementModel into German texts for output: a table, the
 * sums under it, notes, the rules applied, and a message that explains why the statement cannot be
 * handed on. StatementSheet gathers most of these parts, with address blocks, dated fields and a
 * signature, into one PrintSheet. The functions only read the model and keep no state, so they can
 * be called in any order. StatementSheet does not test whether the statement is complete; a caller
 * that must not print a faulty one asks StatementFaults first, where an empty text means it may go
 * out.
 */
#include "ui/statement/statement_sheet.h"

#include <string>

#include "convert/grouped_number.h"
#include "convert/text_to_float.h"
#include "money/amount.h"
#include "money/date.h"
#include "statement/statement_text.h"
#include "ui/statement/edition_texts.h"
#include "ui/statement/statement_model.h"
#include "ui/table/rule_texts.h"

namespace {

using statement::LineKind;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Money(const std::optional<money::Money>& amount, char separator) {
  return amount ? FromUtf8(money::FormatGroupedAmount(*amount, separator)) : QString();
}

// The amount and the code of its own currency, for a row whose currency is not the sheet's.
QString WithCode(const std::optional<money::Money>& amount, char separator) {
  if (!amount) return {};
  return Money(amount, separator) + QLatin1Char(' ') +
         FromUtf8(std::string(money::CurrencyCode(amount->currency())));
}

// A typed number with thousands marks for the reader; any other text as it was typed.
QString GroupedTyped(const QString& text, char separator) {
  const std::string bytes = text.toStdString();
  // ParseAmount serves only as the test here and its value is dropped: the marks go into the
  // digits as they were typed. A text that does not parse comes back untouched, so the reader sees
  // what was entered.
  if (!convert::ParseAmount(bytes, separator)) return text;
  return FromUtf8(convert::GroupThousands(bytes, separator));
}

// The acts that gave the tables of the lines their wording, each once; the tables of 1994 for a
// statement without a fee yet.
QString VersionText(const statement::Totals& totals) {
  QStringList acts;
  for (const fees::Edition* edition : statement::EditionsUsed(totals)) {
    const QString act =
        QString::fromUtf8(edition->act.data(), static_cast<qsizetype>(edition->act.size()));
    // Several editions can name the same act. Acts A, B and A give "Fassungen: A, B", in the order
    // of first use, and a single act gives the singular word.
    if (!acts.contains(act)) acts.append(act);
  }
  if (acts.isEmpty()) return LegalVersionText();
  return (acts.size() == 1 ? QStringLiteral("Fassung: ") : QStringLiteral("Fassungen: ")) +
         acts.join(QStringLiteral(", "));
}

}  // namespace

// Builds one row of cells for each model row. The cells are appended in the order of the columns
// listed here, seven of each, so a column added, dropped or moved must change in both places.
SheetTable StatementTable(const StatementModel& model) {
  SheetTable table;
  const auto header = [&](int column) {
    return model.headerData(column, Qt::Horizontal).toString();
  };
  using Kind = SheetColumnKind;
  table.columns = {
      {header(StatementModel::kText), Kind::kText, true, {}},
      // A fee's kind is its law, which its edition's name says too.
      {QStringLiteral("Art, Fassung"), Kind::kText, false, {}},
      {header(StatementModel::kNorm), Kind::kText, true, {}},
      {header(StatementModel::kRate), Kind::kNumber, false, {}},
      {header(StatementModel::kValue), Kind::kNumber, false, {}},
      {header(StatementModel::kVat), Kind::kText, false, Qt::AlignHCenter},
      {header(StatementModel::kAmount), Kind::kNumber, false, {}},
  };
  const char separator = model.Separator();
  const statement::Totals& totals = model.Totals();
  // Model rows, the statement's lines and the totals' lines share one index; row 0 is the first
  // entry in all three.
  for (int row = 0; row < model.rowCount(); ++row) {
    const auto line = static_cast<std::size_t>(row);
    const auto text = [&](int column) { return model.index(row, column).data().toString(); };
    QStringList cells;
    cells.append(text(StatementModel::kText));
    const QString edition = text(StatementModel::kEdition);
    cells.append(edition.isEmpty() ? text(StatementModel::kKind) : edition);
    cells.append(text(StatementModel::kNorm));
    cells.append(text(StatementModel::kRate));
    // An amount is shown once, as the line's amount.
    cells.append(model.Statement().lines[line].kind == LineKind::kFee
                     ? GroupedTyped(text(StatementModel::kValue), separator)
                     : QString());
    cells.append(model.index(row, StatementModel::kVat).data(Qt::CheckStateRole).toInt() ==
                         Qt::Checked
                     ? QStringLiteral("ja")
                     : QStringLiteral("nein"));
    const statement::LineTotal& total = totals.lines[line];
    // The fault takes the amount's place. A line with neither leaves the cell empty.
    cells.append(total.amount ? Money(total.amount, separator) : FromUtf8(total.fault));
    table.rows.append(cells);
  }
  return table;
}

// Lists the sums in the order they are worked down on a bill: fees, expenses, net, tax and total,
// then the euro total if the statement asks for it, then the advances and what is left to pay. A
// missing sum keeps its row with an empty value.
QList<SheetTotal> StatementTotals(const StatementModel& model) {
  const statement::Totals& totals = model.Totals();
  const char separator = model.Separator();
  const statement::Statement& statement = model.Statement();
  QList<SheetTotal> sums;
  sums.append({QStringLiteral("Gebühren"), Money(totals.fees, separator), false, true});
  sums.append({QStringLiteral("Auslagen"), Money(totals.expenses, separator), false, false});
  sums.append({QStringLiteral("Netto"), Money(totals.net, separator), false, true});
  // The tax applies to the taxable lines; the base is named when it is not the whole net.
  QString vat = totals.vatPercent
                    ? QStringLiteral("zzgl. %1 % Umsatzsteuer").arg(*totals.vatPercent)
                    : QStringLiteral("zzgl. Umsatzsteuer");
  // With a net of 1000 of which 800 is taxable at 16 percent, the label becomes "zzgl. 16 %
  // Umsatzsteuer auf" and the 800; when both are equal the base is left off.
  if (totals.vatPercent && totals.taxable != totals.net) {
    vat += QStringLiteral(" auf %1").arg(Money(totals.taxable, separator));
  }
  sums.append({vat, Money(totals.vat, separator), false, false});
  // The invoice total has one name wherever the statement shows it.
  sums.append({QStringLiteral("Gesamt"), Money(totals.gross, separator), true, true});
  if (statement.euroLine) {
    sums.append(
        {QStringLiteral("Gesamt in Euro"), WithCode(totals.grossEur, separator), false, false});
  }
  if (!statement.advances.empty()) {
    for (std::size_t i = 0; i < statement.advances.size(); ++i) {
      const statement::Advance& advance = statement.advances[i];
      // totals.advances runs parallel to statement.advances, entry by entry, so both must come
      // from the same model state.
      const statement::LineTotal& paid = totals.advances[i];
      const QString label = advance.text.empty()
                                ? QStringLiteral("abzüglich Vorschuss")
                                : QStringLiteral("abzüglich %1").arg(FromUtf8(advance.text));
      // The dash is part of the text; the amount itself is formatted as it stands. An advance
      // without an amount shows its fault instead, without a dash.
      sums.append({label,
                   paid.amount ? QStringLiteral("– ") + Money(paid.amount, separator)
                               : FromUtf8(paid.fault),
                   false, false});
    }
    sums.append({QStringLiteral("Noch zu zahlen"), Money(totals.due, separator), true, true});
  }
  return sums;
}

// Notes come in a fixed order: period, faulty lines, unfilled lines, then faults of the sums. The
// two line counts are tested separately, so one faulty and three unfilled lines give two notes. An
// empty list means there is nothing to say.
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
  if (totals.unfilledLines == 1) {
    notes.append(QStringLiteral("Eine Zeile ist noch nicht ausgefüllt und zählt nicht mit."));
  } else if (totals.unfilledLines > 1) {
    notes.append(QStringLiteral("%1 Zeilen sind noch nicht ausgefüllt und zählen nicht mit.")
                     .arg(totals.unfilledLines));
  }
  if (!totals.fault.empty()) notes.append(FromUtf8(totals.fault));
  if (!totals.dueFault.empty()) notes.append(FromUtf8(totals.dueFault));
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

QString StatementFaults(const StatementModel& model) {
  const statement::Totals& totals = model.Totals();
  if (totals.Complete()) return {};
  QStringList lines;
  for (std::size_t i = 0; i < totals.lines.size(); ++i) {
    if (totals.lines[i].fault.empty()) continue;
    // Line numbers start at 1 for the reader: the fault at index 2 is reported as "Zeile 3". The
    // fault's text is inserted last, so a percent sign in it is not taken for a placeholder.
    lines.append(QStringLiteral("Zeile %1: %2").arg(i + 1).arg(FromUtf8(totals.lines[i].fault)));
  }
  if (!totals.fault.empty()) lines.append(FromUtf8(totals.fault));
  if (!totals.dueFault.empty()) lines.append(FromUtf8(totals.dueFault));
  // Only one heading is chosen, and faulty lines outrank unfilled ones: two faulty lines and one
  // unfilled give "hat 2 fehlerhafte Zeilen". The last wording is left for a statement that counts
  // neither faulty nor unfilled lines but is still not complete.
  const QString head =
      totals.faultyLines == 1 ? QStringLiteral("Die Kostenrechnung hat eine fehlerhafte Zeile")
      : totals.faultyLines > 1
          ? QStringLiteral("Die Kostenrechnung hat %1 fehlerhafte Zeilen").arg(totals.faultyLines)
      : totals.unfilledLines > 0
          ? QStringLiteral("Die Kostenrechnung ist noch nicht ganz ausgefüllt")
          : QStringLiteral("Die Summen der Kostenrechnung lassen sich nicht bilden");
  return head + QStringLiteral(" und wird so nicht ausgegeben. Bitte zuerst berichtigen:\n") +
         lines.join(QLatin1Char('\n'));
}

PrintSheet StatementSheet(const StatementModel& model, const Office& office) {
  const statement::Statement& statement = model.Statement();
  const char separator = model.Separator();
  PrintSheet sheet;
  sheet.title = QStringLiteral("Kostenrechnung");
  // The client's address block to the left, the office's letterhead to the right.
  const auto lines = [](const QString& text) {
    // Splitting an empty QString yields one empty entry, which would add a blank line to the
    // block; the test returns no lines at all.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
  };
  if (!statement.client.empty()) sheet.topLeft.append(FromUtf8(statement.client));
  sheet.topLeft += lines(FromUtf8(statement.clientAddress));
  if (!office.name.isEmpty()) sheet.topRight.append(office.name);
  sheet.topRight += lines(office.address);
  sheet.topRight += lines(office.contact);
  if (!statement.fileNumber.empty()) {
    sheet.fields.append({QStringLiteral("Aktenzeichen"), FromUtf8(statement.fileNumber)});
  }
  if (!statement.title.empty()) {
    sheet.fields.append({QStringLiteral("Betreff"), FromUtf8(statement.title)});
  }
  sheet.fields.append({QStringLiteral("Datum"), FromUtf8(money::FormatGermanDate(statement.date))});
  // The day that fixes the edition is printed only when it differs from the bill's date, which
  // stands just above it.
  if (statement.editionDay && *statement.editionDay != statement.date) {
    sheet.fields.append({QStringLiteral("Auftrag/anhängig seit"),
                         FromUtf8(money::FormatGermanDate(*statement.editionDay))});
  }
  // Both ends give a period, a start alone gives a single date, and an end alone prints nothing.
  if (statement.serviceFrom && statement.serviceUntil) {
    sheet.fields.append({QStringLiteral("Leistungszeitraum"),
                         QStringLiteral("%1 bis %2")
                             .arg(FromUtf8(money::FormatGermanDate(*statement.serviceFrom)),
                                  FromUtf8(money::FormatGermanDate(*statement.serviceUntil)))});
  } else if (statement.serviceFrom) {
    sheet.fields.append({QStringLiteral("Leistungsdatum"),
                         FromUtf8(money::FormatGermanDate(*statement.serviceFrom))});
  }
  if (!statement.matterValue.empty()) {
    sheet.fields.append({QStringLiteral("Gegenstandswert"),
                         GroupedTyped(FromUtf8(statement.matterValue), separator) +
                             QLatin1Char(' ') + model.CurrencyUnit()});
  }
  sheet.preamble.append(VersionText(model.Totals()));
  sheet.table = StatementTable(model);
  sheet.totalsColumn = StatementModel::kAmount;
  sheet.totals = StatementTotals(model);
  // The rules name the tables' period and say when the date lies outside it.
  sheet.notes = StatementNotes(model, false);
  sheet.notes += EastNotes(statement, model.Totals());
  // A bill is signed (§ 18 BRAGO, § 10 RVG): room to sign, and who signs under the rule.
  if (!office.signatureName.isEmpty()) sheet.signature.append(office.signatureName);
  if (!office.signatureTitle.isEmpty()) sheet.signature.append(office.signatureTitle);
  // With neither a name nor a title on record the word "Unterschrift" still marks the place to
  // sign.
  if (sheet.signature.isEmpty()) sheet.signature.append(QStringLiteral("Unterschrift"));
  sheet.appendixTitle = QStringLiteral("Berechnungsgrundlagen");
  sheet.appendix = StatementRules(model);
  return sheet;
}
