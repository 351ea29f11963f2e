#pragma once

#include <string>

#include "statement/statement.h"
#include "statement/totals.h"

namespace statement {

// The statement as aligned plain text: title and date, one row per line (text, schedule, rate,
// value, amount or fault), then net, tax with its rate, gross in DM and in EUR, and the notes.
// Amounts with two decimals and `separator`; for the clipboard and the command line.
std::string StatementPlainText(const Statement& statement, const Totals& totals, char separator);

// One row per line "TEXT\tSCHEDULE\tRATE\tVALUE\tAMOUNT" (schedule, rate and value empty for
// other lines, the amount empty for a faulty line), then "net\tAMOUNT", "vat\tPERCENT\tAMOUNT",
// "gross\tAMOUNT", "eur\tAMOUNT"; numbers with "." as separator, tabs and line breaks inside a
// text become spaces. A sum that cannot be worked out is empty.
std::string StatementTsv(const Statement& statement, const Totals& totals);

}  // namespace statement
