#pragma once

#include <QString>
#include <QStringList>

#include "ui/common/print_sheet.h"
#include "ui/common/text_table.h"

class StatementModel;

// The lines as a sheet's table: description, kind, rate, value, tax and amount, the numbers
// with thousands marks; a faulty line carries its message in the amount column.
SheetTable StatementTable(const StatementModel& model);

// The sums under the amount column: net, tax, gross and the gross in euro.
QList<SheetTotal> StatementTotals(const StatementModel& model);

// The notes under the sums: the date outside the tables' period (when `withPeriod`), faulty
// lines, a sum that could not be worked out.
QStringList StatementNotes(const StatementModel& model, bool withPeriod = true);

// The rules the statement was worked out by, as the core words them: only those its lines use,
// then tax and euro.
QStringList StatementRules(const StatementModel& model);

// Why the statement cannot be handed on (printed, saved as PDF or CSV, copied): the German
// message naming each faulty line by its number and its fault, and a sum that could not be
// worked out; empty when the statement is whole.
QString StatementFaults(const StatementModel& model);

// The printable sheet: the matter and date, the legal version, the table, the sums under the
// amount column, the notes and, in the appendix, the rules.
PrintSheet StatementSheet(const StatementModel& model);
