#include "ui/statement/statement_sheet.h"

#include <string>

#include "convert/grouped_number.h"
#include "money/amount.h"
#include "money/date.h"
#include "statement/bill.h"
#include "statement/interest_line.h"
#include "statement/statement.h"
#include "statement/statement_text.h"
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
std::string GroupedTyped(const std::string& text, char separator) {
  if (!statement::IsNumber(text, separator)) return text;
  return convert::GroupThousands(text, separator);
}

// A fee's value as the sheet shows it: with thousands marks, and with its unit where it is not
// the bill's.
QString ValueText(const statement::BillRow& row, char separator) {
  std::string value = GroupedTyped(row.value, separator);
  if (!row.valueUnit.empty()) value += " " + row.valueUnit;
  return FromUtf8(GroupedTyped(value, separator));
}

// A lump sum's description that ends with its provision, as its wording of earlier versions
// did, names it once, in the provision's column.
std::string WithoutNorm(const std::string& text, const std::string& norm) {
  if (norm.empty() || text.size() <= norm.size() + 1) return text;
  const std::size_t at = text.size() - norm.size();
  if (text.compare(at, norm.size(), norm) != 0 || text[at - 1] != ' ') return text;
  return text.substr(0, at - 1);
}

statement::Bill BillOf(const StatementModel& model) {
  return statement::MakeBill(model.Statement(), model.Totals());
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

const QString kMissing = QStringLiteral("fehlt");

}  // namespace

QString MissingInvoiceNumberText() {
  return kMissing + QStringLiteral(" – ein Entwurf, noch keine Rechnung (§ 14 Abs. 4 UStG)");
}

QString MissingTaxNumberText() {
  return kMissing + QStringLiteral(" – im Briefkopf nachzutragen (§ 14 Abs. 4 UStG)");
}

SheetTable StatementTable(const StatementModel& model) {
  const statement::Bill bill = BillOf(model);
  const char separator = bill.separator;
  using Column = statement::ColumnKind;
  using Kind = SheetColumnKind;
  SheetTable table;
  for (const statement::Column& column : bill.sheetColumns) {
    const QString header = FromUtf8(column.header);
    switch (column.kind) {
      case Column::kRate:
      case Column::kValue:
      case Column::kAmount:
        table.columns.append({header, Kind::kNumber, false, {}});
        break;
      case Column::kVat:
        table.columns.append({header, Kind::kText, false, Qt::AlignHCenter});
        break;
      default:
        // Descriptions and provisions wrap between words; the kind stays whole.
        table.columns.append({header, Kind::kText, column.kind != Column::kKind, {}});
    }
  }
  for (const statement::BillRow& row : bill.rows) {
    QStringList cells;
    for (const statement::Column& column : bill.sheetColumns) {
      switch (column.kind) {
        case Column::kText:
          cells.append(FromUtf8(row.kind == LineKind::kPostLumpSum ? WithoutNorm(row.text, row.norm)
                                                                   : row.text));
          break;
        case Column::kKind:
          cells.append(FromUtf8(row.editionText.empty() ? row.kindText : row.editionText));
          break;
        case Column::kNorm:
          cells.append(FromUtf8(row.norm));
          break;
        case Column::kRate:
          cells.append(FromUtf8(row.rate));
          break;
        case Column::kValue:
          // An amount is shown once, as the line's amount.
          cells.append(row.kind == LineKind::kFee ? ValueText(row, separator) : QString());
          break;
        case Column::kVat:
          cells.append(row.vat ? QStringLiteral("ja") : QStringLiteral("nein"));
          break;
        case Column::kAmount:
          cells.append(row.amount ? Money(row.amount, separator) : FromUtf8(row.fault));
          break;
        default:
          cells.append(QString());
      }
    }
    table.rows.append(cells);
    // An interest line shows its periods under it, so that a reader can follow its amount.
    if (!row.interestPeriods.empty()) {
      QStringList lines;
      for (const interest::Period& period : row.interestPeriods) {
        lines.append(FromUtf8(statement::InterestPeriodText(period, separator)));
      }
      lines.append(FromUtf8(row.interestDayCount));
      table.details.resize(table.rows.size());
      table.details.back() = lines;
    }
  }
  return table;
}

QList<SheetTotal> StatementTotals(const StatementModel& model) {
  const statement::Bill bill = BillOf(model);
  const char separator = bill.separator;
  using statement::SumKind;
  QList<SheetTotal> sums;
  for (const statement::Sum& sum : bill.sums) {
    if (!sum.onSheet) continue;
    QString label = FromUtf8(sum.label);
    QString amount = Money(sum.amount, separator);
    if (sum.kind == SumKind::kVat && sum.base && !sum.baseIsNet) {
      // The tax applies to the taxable lines; the base is named when it is not the whole net.
      label = FromUtf8(statement::OnBase(sum.label, Money(sum.base, separator).toStdString()));
    } else if (sum.kind == SumKind::kEuro) {
      amount = WithCode(sum.amount, separator);
    } else if (sum.kind == SumKind::kAdvance) {
      // Deducted, so written with a dash, and a negative one, which adds, with a plus; a zero
      // has no sign.
      if (!sum.amount) {
        amount = FromUtf8(sum.fault);
      } else if (const std::int64_t minor = sum.amount->Minor(); minor != 0) {
        const money::Money size(sum.amount->currency(), minor < 0 ? -minor : minor);
        amount = (minor > 0 ? QStringLiteral("– ") : QStringLiteral("+ ")) + Money(size, separator);
      }
    }
    sums.append({label, amount, sum.strong, sum.subtotal});
  }
  return sums;
}

QStringList StatementNotes(const StatementModel& model, bool withPeriod) {
  using statement::NoteKind;
  const statement::Bill bill = BillOf(model);
  QStringList notes;
  for (const statement::Note& note : bill.notes) {
    if (withPeriod && note.kind == NoteKind::kPeriod) notes.append(FromUtf8(note.text));
  }
  for (const statement::Note& note : bill.notes) {
    if (note.kind != NoteKind::kPeriod && note.kind != NoteKind::kEast) {
      notes.append(FromUtf8(note.text));
    }
  }
  return notes;
}

QStringList StatementEastNotes(const StatementModel& model) {
  QStringList notes;
  for (const statement::Note& note : BillOf(model).notes) {
    if (note.kind == statement::NoteKind::kEast) notes.append(FromUtf8(note.text));
  }
  return notes;
}

QStringList StatementRules(const StatementModel& model) {
  QStringList rules;
  for (const std::string& rule : BillOf(model).rules) {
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

QStringList PaymentLines(const Office& office) {
  QStringList lines;
  if (!office.paymentTerms.isEmpty()) lines.append(office.paymentTerms);
  QStringList account;
  if (!office.bank.isEmpty()) account.append(office.bank);
  if (!office.iban.isEmpty()) {
    // Printed in groups of four, as an IBAN is read and typed.
    QString grouped;
    for (qsizetype i = 0; i < office.iban.size(); i += 4) {
      if (i > 0) grouped += QLatin1Char(' ');
      grouped += office.iban.mid(i, 4);
    }
    account.append(QStringLiteral("IBAN ") + grouped);
  }
  if (!office.bic.isEmpty()) account.append(QStringLiteral("BIC ") + office.bic);
  if (!account.isEmpty()) {
    lines.append(QStringLiteral("Bankverbindung: ") + account.join(QStringLiteral(", ")));
  }
  return lines;
}

PrintSheet StatementSheet(const StatementModel& model, const Office& office, BillCopy copy,
                          LetterForm form) {
  const statement::Bill bill = BillOf(model);
  const statement::BillHead& head = bill.head;
  PrintSheet sheet;
  sheet.title = QStringLiteral("Kostenrechnung");
  // A letter for a window envelope: the client's address in the field, the office's letterhead
  // above or beside it, the bill's own data in the information block.
  const auto lines = [](const QString& text) {
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
  };
  SheetLetter letter;
  letter.form = form;
  letter.senderLine = SenderLine(office);
  if (!head.client.empty()) letter.address.append(FromUtf8(head.client));
  letter.address += lines(FromUtf8(head.clientAddress));
  if (!office.name.isEmpty()) letter.letterhead.append(office.name);
  letter.letterhead += office.AddressLines();
  letter.letterhead += lines(office.contact);
  if (!office.email.isEmpty()) letter.letterhead.append(office.email);
  QList<SheetField>& information = letter.information;
  if (!head.fileNumber.empty()) {
    information.append(
        {FromUtf8(std::string(statement::kFileNumberLabel)), FromUtf8(head.fileNumber)});
  }
  // Where an invoice's number or the office's tax number is missing, the sheet says so instead
  // of leaving it out.
  const bool invoice = bill.invoice;
  if (!head.invoiceNumber.empty() || invoice) {
    information.append(
        {FromUtf8(std::string(statement::kInvoiceNumberLabel)),
         head.invoiceNumber.empty() ? MissingInvoiceNumberText() : FromUtf8(head.invoiceNumber)});
  }
  information.append(
      {FromUtf8(std::string(statement::kDateLabel)), FromUtf8(money::FormatGermanDate(head.date))});
  if (!head.service.empty()) {
    information.append({FromUtf8(head.serviceLabel), FromUtf8(head.service)});
  }
  if (!office.taxNumber.isEmpty()) {
    information.append({QStringLiteral("Steuernummer"), office.taxNumber});
  }
  if (!office.vatId.isEmpty()) information.append({QStringLiteral("USt-IdNr."), office.vatId});
  if (invoice && office.taxNumber.isEmpty() && office.vatId.isEmpty()) {
    information.append({QStringLiteral("Steuernummer/USt-IdNr."), MissingTaxNumberText()});
  }
  sheet.letter = letter;
  // From the second page on, whose bill it is.
  QStringList running{QStringLiteral("Kostenrechnung vom ") +
                      FromUtf8(money::FormatGermanDate(head.date))};
  if (!head.client.empty()) running.append(FromUtf8(head.client));
  if (!head.fileNumber.empty()) {
    running.append(FromUtf8(std::string(statement::kFileNumberLabel) + " " + head.fileNumber));
  }
  if (!head.invoiceNumber.empty()) {
    running.append(
        FromUtf8(std::string(statement::kInvoiceNumberLabel) + " " + head.invoiceNumber));
  }
  sheet.runningHead = running.join(QStringLiteral(" · "));
  if (!head.title.empty()) sheet.fields.append({QStringLiteral("Betreff"), FromUtf8(head.title)});
  if (head.editionDay) {
    sheet.fields.append(
        {FromUtf8(head.editionDayLabel), FromUtf8(money::FormatGermanDate(*head.editionDay))});
  }
  if (!head.matterValue.empty()) {
    sheet.fields.append({QStringLiteral("Gegenstandswert"),
                         FromUtf8(GroupedTyped(head.matterValue, bill.separator) + " " +
                                  std::string(money::CurrencyCode(head.matterValueCurrency)))});
  }
  if (copy == BillCopy::kOffice)
    sheet.preamble.append(QStringLiteral("Ausfertigung für die Handakte"));
  sheet.preamble.append(VersionText(model.Totals()));
  sheet.table = StatementTable(model);
  sheet.totalsColumn = StatementModel::kAmount;
  sheet.totals = StatementTotals(model);
  // The rules name the tables' period and say when the date lies outside it.
  sheet.notes = StatementNotes(model, false);
  sheet.notes += StatementEastNotes(model);
  sheet.notes += PaymentLines(office);
  // A bill is signed (§ 18 BRAGO, § 10 RVG): room to sign, and who signs under the rule.
  if (!office.signatureName.isEmpty()) sheet.signature.append(office.signatureName);
  if (!office.signatureTitle.isEmpty()) sheet.signature.append(office.signatureTitle);
  if (sheet.signature.isEmpty()) sheet.signature.append(QStringLiteral("Unterschrift"));
  sheet.appendixTitle = QStringLiteral("Berechnungsgrundlagen");
  sheet.appendix = StatementRules(model);
  if (copy == BillCopy::kOffice) sheet.appendix.append(FromUtf8(statement::CalculatedWith()) + '.');
  return sheet;
}
