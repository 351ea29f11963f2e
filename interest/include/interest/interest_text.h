#pragma once

#include <span>
#include <string>
#include <string_view>

#include "interest/interest.h"

namespace interest {

// What the claim's interest is, as the head of every form names it: "Verzugszinsen (§ 288 BGB)".
std::string KindText(const Claim& claim);

// The claim and its interest as aligned text, amounts with thousands marks and the separator:
// the head (kind, principal, costs, the days, the day count), one line per period (from, to,
// days, days of the year, principal, amount to four decimals, rate and its basis), the payments
// and how each was applied, the sums, the interest per day after the end, the notes.
std::string InterestPlainText(const Claim& claim, const Result& result, char separator);

// The same as tab-separated rows, amounts with "." and no marks, days as JJJJ-MM-TT; the first
// field names the row: kind, daycount, period, payment, interest, interest_paid, interest_open,
// principal_open, costs_open, lump_sum (where it applies), per_diem (where the rate is known).
std::string InterestTsv(const Claim& claim, const Result& result);

// The notes of a result, a line each, as the TSV form leaves them to standard error.
std::string NoteLines(const Result& result);

// Every row of the base-rate tables as LAW<TAB>FROM<TAB>RATE<TAB>EVIDENCE<TAB>SOURCE, rates with
// the separator (empty where none was found), and last the change day after the table, whose
// rate is not known yet.
std::string BaseRateTable(char separator);

// The base rates the user entered, as rows of the same form after the table, by day: the law
// whose gap the day fills, the rate, "vom Benutzer eingegeben" and the file they come from.
std::string EnteredRateRows(std::span<const EnteredRate> entered, std::string_view path,
                            char separator);

}  // namespace interest
