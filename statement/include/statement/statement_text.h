#pragma once

#include <string>
#include <vector>

#include "statement/statement.h"
#include "statement/totals.h"

namespace statement {

// The statement as aligned plain text: title, the client, address, file number and service days
// that are given, and the date; one row per line (text, provision, law, rate, value, amount
// or fault); then fees, expenses, net, tax with its rate, gross in DM and (when the statement
// shows it) in EUR, each advance and the amount due when there are advances, and the notes.
// Amounts with two decimals and `separator`, values and amounts with thousands marks when
// `thousandsMarks` (the clipboard, read by people); without them for the command line. With
// `editions` a column "Fassung" names the edition each fee line and the lump sum were worked
// out by (the command line). Where a line took the eastern reduction a column "Ermäßigung Ost"
// names its percent, and a note for each law says whom the reduction attaches to. Tabs and line
// breaks inside a text become spaces; every other control character, the bidi controls and the
// line and paragraph separators are shown as escapes (convert::VisibleText), so that printing
// the text never steers a terminal.
std::string StatementPlainText(const Statement& statement, const Totals& totals, char separator,
                               bool thousandsMarks = false, bool editions = false);

// One row per line "TEXT\tSCHEDULE\tRATE\tVALUE\tAMOUNT\tEDITION\tEAST" (law, rate and
// value empty for other lines, the amount empty for a faulty line, the edition's name, "BRAGO
// 1994", empty where none was used, the percent of the eastern reduction, "20", empty where none
// was taken), then "net\tAMOUNT", "vat\tPERCENT\tAMOUNT",
// "gross\tAMOUNT", "eur\tAMOUNT"; numbers with "." as separator, tabs and line breaks inside a
// text become spaces and its other controls escapes, as in the plain text, so each field stays
// on its line. A sum that cannot be worked out is empty.
std::string StatementTsv(const Statement& statement, const Totals& totals);

// The statement as CSV for a spreadsheet: the columns of the plain text (without the edition)
// plus the fault of each line (and the column of the eastern reduction where a line took it),
// then rows for fees, expenses, net, tax, gross, euro (when shown),
// each advance (as a negative amount) and the amount due (when there are advances). Numbers with
// `separator`; fields are divided by
// ";" when the separator is ",", else by ","; a field holding the divider, a quote or a line
// break is quoted, quotes doubled; rows end in CR LF. A text that a spreadsheet would take for a
// formula (beginning with =, +, -, @, tab or CR) gets a leading "'", so opening the file never
// runs one.
std::string StatementCsv(const Statement& statement, const Totals& totals, char separator);

// The rules the statement's sums were worked out by, one German sentence each, for the foot of a
// printed statement: the tables and their period, the rounding and minimum of each law that a
// line uses, the eastern reduction with the lines that took it, the lump sum when there is one,
// the tax rate of the date and the euro conversion, each with its provision. Written for the
// bill's reader: what was applied, a source only where one gives the rule, nothing of what the
// program leaves out. Numbers with `separator`.
std::vector<std::string> RulesUsed(const Statement& statement, const Totals& totals,
                                   char separator);

// "Berechnet mit Tarifex Version …", for the office's own copy of a bill.
std::string CalculatedWith();

}  // namespace statement
