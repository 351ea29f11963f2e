#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fees/laws.h"
#include "interest/interest.h"
#include "money/amount.h"
#include "money/date.h"

namespace statement {

enum class LineKind {
  kFee,          // a fee of a law at a rate of its full fee for a value
  kAmount,       // an amount typed by hand: expenses, advances, an agreed fee
  kPostLumpSum,  // the lump sum for post and telecommunication of the lawyer's fees
  kInterest,     // interest on a claim of its own, worked out by the interest core
};

// The ceiling of the lump sum by its edition's rule: for the DM BRAGO 40 DM in one matter,
// 30 DM in criminal and Bußgeld matters; the RVG's 20 EUR holds in both.
enum class LumpSumCap { kGeneral, kCriminal };

// One line of a statement. Numbers stay the texts the user typed, read with the statement's
// separator; a text that is no number is kept as it is and faulted when totals are worked out.
struct Line {
  LineKind kind = LineKind::kAmount;
  std::string text;  // what the line is for, e.g. "Prozeßgebühr § 31 Abs. 1 Nr. 1 BRAGO"
  fees::Law law = fees::Law::kKostO;      // kFee: the law whose table the fee is a rate of
  std::string rate;                       // kFee: "10/10", "7,5/10", "1/4", "1,3"; kInterest:
                                          // the points over the base rate or the fixed rate
                                          // in percent, as typed: "5", "2,5"
  std::string value;                      // kFee: the value, in the currency of its edition's table
  std::string amount;                     // kAmount, and kInterest's principal: in the
                                          // statement's currency
  LumpSumCap cap = LumpSumCap::kGeneral;  // kPostLumpSum
  bool vat = true;                        // whether turnover tax applies to the line
  std::string norm;     // the provision applied, e.g. "§ 31 Abs. 1 Nr. 1 BRAGO"; may be empty
  std::string catalog;  // kFee: the id of the fee catalogue's item it was picked from, or empty
  // kFee: the day that picks the edition of this line's fee where it differs from the
  // statement's (an appeal filed after a change of the law); none: the statement's.
  std::optional<money::Date> editionDay;
  // kFee: whether the eastern reduction applies to this line where it differs from the
  // statement's choice (its lawyer or its costs debtor in the East, the other not); none: the
  // statement's.
  std::optional<bool> east;
  // kFee: the value was taken from the statement's value of the matter and follows it when that
  // is corrected; a value typed into the line is its own.
  bool followsMatterValue = false;
  // kInterest: the claim beside its principal (`amount`) and points or rate (`rate`). Both days
  // are counted; `arose` picks 5, 8 or 9 points of default interest, none: `interestFrom`.
  std::optional<money::Date> interestFrom;
  std::optional<money::Date> interestTo;
  interest::Kind interestKind = interest::Kind::kDefault;
  std::optional<money::Date> arose;
  // kInterest: a claim for payment for goods or services with no consumer among the parties,
  // which bears 8 or 9 points of default interest in place of 5.
  bool entgelt = false;
  friend bool operator==(const Line&, const Line&) = default;
};

// A payment on account the client made. Advances are deducted from the gross sum; they do not
// lower the net.
struct Advance {
  std::string text;    // e.g. "Vorschuss vom 02.03.1996"; may be empty
  std::string amount;  // in the statement's currency as typed, read with its separator
  friend bool operator==(const Advance&, const Advance&) = default;
};

// A part of a document whose lines share one lump sum and one tax: an instance of a lawsuit,
// or the bill of one party's lawyer. A statement's lines are its one section.
struct Section {
  std::vector<Line> lines;
  friend bool operator==(const Section&, const Section&) = default;
};

// The statement of one matter.
struct Statement {
  std::string title;     // the matter
  money::Date date;      // the day of the service or of the bill; it decides the tax rate
  char separator = ',';  // the decimal separator of every number text: ',' or '.'
  std::vector<Line> lines;
  // What a bill to the client shows beside the lines.
  std::string client;                       // the client's name
  std::string clientAddress;                // the client's address, lines divided by '\n'
  std::string fileNumber;                   // the office's file number (Aktenzeichen)
  std::optional<money::Date> serviceFrom;   // the day of the service, or the first of a period
  std::optional<money::Date> serviceUntil;  // the last day of a period; none for a single day
  std::vector<Advance> advances;
  bool euroLine = true;     // whether the bill shows the gross sum in euro as well
  std::string matterValue;  // the value of the matter that a new fee line takes, as typed
  // The day that picks the edition of every fee ("Auftrag erteilt am", "anhängig seit"): the
  // mandate for lawyers' fees, the day the case became pending for court fees, the day the costs
  // fell due for the KostO; none: the statement's date.
  std::optional<money::Date> editionDay;
  // Whether the reduction of the eastern Länder applies to the fees: whom it attaches to (the
  // lawyer's office, the court, the costs debtor) only the user knows. Its percent follows the
  // edition day of each line.
  bool east = false;
  // The bill's own number, unique among the office's bills; empty in a draft.
  std::string invoiceNumber;
  friend bool operator==(const Statement&, const Statement&) = default;
};

// The last day of statements in DM; from the day after, a statement is in euro.
inline constexpr money::Date kLastDmDay{2001, 12, 31};

// The currency of the statement: DM when dated up to 31 December 2001, euro from 1 January 2002.
// Amounts typed and every sum are in it.
money::Currency StatementCurrency(const Statement& statement) noexcept;

// The day that picks the editions of the statement's fees, and whose fee catalogue a pick
// offers: its edition day, else its date.
money::Date StatementEditionDay(const Statement& statement) noexcept;

// The day that picks the edition of a line's fee: its own, else the statement's
// (StatementEditionDay).
money::Date EditionDayOf(const Statement& statement, const Line& line) noexcept;

// The currency of the value of the matter: that of the tables the statement's edition day picks
// (StatementEditionDay), DM up to kLastDmDay and euro after, whatever the date of the bill.
money::Currency MatterValueCurrency(const Statement& statement) noexcept;

// The statement with `value` as its value of the matter and as the value of every fee line that
// follows it (Line::followsMatterValue); the other lines keep their own.
Statement WithMatterValue(Statement statement, std::string value);

// A typed amount that the change of the statement's currency converts: an amount line's or an
// advance's.
struct AmountChange {
  bool advance = false;                        // an advance, else an amount line
  std::size_t index = 0;                       // of the line or the advance, from 0
  money::Money from{money::Currency::kDm, 0};  // the amount it counts now
  money::Money to{money::Currency::kDm, 0};    // the same converted
  std::string after;  // `to` as the amount's new text, with the statement's separator
};

// What dating the statement `date` converts when that changes its currency: every amount line's
// amount and every advance that reads as an amount, at 1 EUR = 1.95583 DM to the Pfennig or cent,
// a half up; a text that is no number or too large stays as typed. Empty when the currency stays.
std::vector<AmountChange> AmountChangesFor(const Statement& statement, money::Date date);

// The statement dated `date`; with `convert` its typed amounts and advances converted as
// AmountChangesFor says, otherwise their numbers kept as they are.
Statement WithDate(Statement statement, money::Date date, bool convert);

// The standard wording of the lump sum for post and telecommunication.
// Its provision stands in the line's own column, by the edition of the lawyer's fees.
inline constexpr std::string_view kPostLumpSumText =
    "Pauschale für Post- und Telekommunikationsdienstleistungen";

// The text a line is shown, copied and printed with: its own, or for a lump sum without one the
// standard wording.
std::string ShownText(const Line& line);

// The provision a line is shown with: its own, or for a lump sum without one § 26 BRAGO.
std::string ShownNorm(const Line& line);

// New lines with the tax flag as a new line has it: on for the fees of lawyers and notaries, for
// amounts and for the lump sum; off for court fees (GKG, GNotKG Tabelle A), which bear no tax.
Line FeeLine(fees::Law law, std::string rate, std::string value, std::string text);
Line AmountLine(std::string text, std::string amount);
Line PostLumpSumLine(LumpSumCap cap = LumpSumCap::kGeneral);
// Interest bears no tax: it is damages, no consideration for a service.
Line InterestLine(std::string principal, money::Date from, money::Date to,
                  interest::Kind kind = interest::Kind::kDefault, std::string rate = {});

// The tax flag a line of its kind and law gets by default.
bool VatByDefault(LineKind kind, fees::Law law) noexcept;

// The most characters of a value, amount or advance typed into a statement. The input box reads
// no more of a text, so a longer one would count another number than the statement shows.
inline constexpr std::size_t kMaxNumberChars = 63;

// Whether a value, amount or advance reads as a number under `separator`: in the grammar of the
// input box (convert::ParseAmount) and at most kMaxNumberChars long, so that the whole text counts.
bool IsNumber(std::string_view text, char separator);

// Why a text that is not IsNumber counts as nothing: longer than kMaxNumberChars characters
// ("'0000…' ist länger als 63 Zeichen; so lange Zahlen werden nicht berechnet", quoting its first
// 60 characters), else the conversion message of the input box.
std::string NumberFault(std::string_view text);

// The statement with every number text written with `separator` in place of the old one (the
// lines' rates, values and amounts, the advances and the value of the matter), so that each
// keeps its value; a text that is no number under the old separator stays exactly as typed
// ("8000.50" of a "," statement stays "8000.50"), to be shown with its fault.
Statement WithSeparator(Statement statement, char separator);

// The lines (counted from 0) with a text that is no number under the statement's separator but
// would read as one under `separator`: for them WithSeparator keeps the text, yet a program that
// then reads it with `separator` would count a number where the statement has a fault.
std::vector<std::size_t> LinesReadOtherwise(const Statement& statement, char separator);

}  // namespace statement
