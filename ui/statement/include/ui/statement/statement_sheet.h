#pragma once

#include <QString>
#include <QStringList>

#include "ui/common/print_sheet.h"
#include "ui/common/text_table.h"
#include "ui/statement/office.h"

class StatementModel;

// The lines as a sheet's table: description, kind (for a fee its edition), provision, rate,
// value, tax and amount, the numbers with thousands marks; a faulty line carries its message in
// the amount column.
SheetTable StatementTable(const StatementModel& model);

// The sums under the amount column, as a bill has them: fees and expenses, net, "zzgl. 15 %
// Umsatzsteuer", the bill's total, the gross in euro (when the statement shows it), each
// advance and the amount still due.
QList<SheetTotal> StatementTotals(const StatementModel& model);

// The notes under the sums: the date outside the tables' period (when `withPeriod`), faulty
// lines, a sum that could not be worked out.
QStringList StatementNotes(const StatementModel& model, bool withPeriod = true);

// The notes of the eastern reduction, one for each law whose fee lines took it: the lines and
// whom it attaches to; empty where no line took it.
QStringList StatementEastNotes(const StatementModel& model);

// The rules the statement was worked out by, as the core words them: only those its lines use,
// then tax and euro.
QStringList StatementRules(const StatementModel& model);

// Why the statement cannot be handed on (printed, saved as PDF or CSV, copied): the German
// message naming each faulty line by its number and its fault, and a sum that could not be
// worked out; empty when the statement is whole.
QString StatementFaults(const StatementModel& model);

// What the bill says in place of a missing invoice number ("fehlt – ein Entwurf, noch keine
// Rechnung …") and of a missing tax number of the office.
QString MissingInvoiceNumberText();
QString MissingTaxNumberText();

// The office's terms of payment and its bank account, as the bill's closing lines
// ("Bankverbindung: Stadtsparkasse Dresden, IBAN DE02 1203 …, BIC …"); empty where none is given.
QStringList PaymentLines(const Office& office);

// Whom a copy of the bill is for. The office's copy says so under the title and names in its
// appendix the program that worked it out, which the client's copy leaves out.
enum class BillCopy { kClient, kOffice };

// The printable sheet, the statement's bill, as a letter of `form` for a window envelope: the
// client's address in the field under the office's sender line, the letterhead above or beside
// it, the file number, invoice number, date, service days and tax number in the information
// block; under the title the matter, the edition day where it differs from the date, the legal
// version, the table, the sums under the amount column, the notes (the eastern reduction where it
// applies), the office's terms and account, the signature of the office and, in the appendix,
// the rules.
PrintSheet StatementSheet(const StatementModel& model, const Office& office = {},
                          BillCopy copy = BillCopy::kClient, LetterForm form = LetterForm::kB);
