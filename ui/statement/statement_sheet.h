#pragma once

#include <QString>
#include <QStringList>

#include "ui/common/print_sheet.h"
#include "ui/common/text_table.h"

class StatementModel;

// The lines as the window shows them, then a row each for net, tax, gross and euro.
TextTable StatementTable(const StatementModel& model);

// The notes under the sums: the date outside the tables' period (when `withPeriod`), faulty
// lines, a sum that could not be worked out.
QStringList StatementNotes(const StatementModel& model, bool withPeriod = true);

// The rules the statement was worked out by, as the core words them: only those its lines use,
// then tax and euro.
QStringList StatementRules(const StatementModel& model);

// The printable sheet: the matter and date, the legal version, the table, the notes and, at
// the foot, the rules.
PrintSheet StatementSheet(const StatementModel& model);
