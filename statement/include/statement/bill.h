#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "money/amount.h"
#include "money/date.h"
#include "statement/statement.h"
#include "statement/totals.h"

namespace statement {

// The bill of a statement as one value: what every view of it (the window, the printed sheet,
// the plain text, the CSV and the TSV) lays out. Texts holding a number are written with the
// statement's separator; amounts stay money and each view formats them.

// The head: who, what and when.
struct BillHead {
  std::string title;          // the matter
  std::string client;         // empty when not given, as every field below
  std::string clientAddress;  // lines divided by '\n'
  std::string fileNumber;
  std::string invoiceNumber;  // empty in a draft
  money::Date date;
  // The service's day or period: "Leistungsdatum" or "Leistungszeitraum", and its text
  // ("01.02.1996 bis 30.04.1996"); both empty without one.
  std::string serviceLabel;
  std::string service;
  // The day that picks the editions where it is not the date; none otherwise. Its label says
  // what the day is for the bill's fees: "Auftrag vom" for lawyers' fees only, "anhängig seit"
  // for court fees only, "Auftrag/anhängig seit" otherwise.
  std::optional<money::Date> editionDay;
  std::string editionDayLabel;
  // The value of the matter as typed, where the fee lines agree with it (each reads the same
  // number in the same currency, or there is none); empty otherwise, so that a bill never names
  // one value in its head above fees on another, and each line's value stands in its row.
  std::string matterValue;
  // The currency of that value: of the tables the edition day picks (MatterValueCurrency), which
  // for a mandate of 2001 billed in 2003 is DM on a euro bill.
  money::Currency matterValueCurrency = money::Currency::kDm;
  money::Currency currency = money::Currency::kDm;
};

// The labels of the head that more than one view names.
inline constexpr std::string_view kFileNumberLabel = "Aktenzeichen";
inline constexpr std::string_view kDateLabel = "Datum";
inline constexpr std::string_view kInvoiceNumberLabel = "Rechnungsnummer";

enum class ColumnKind {
  kNumber,
  kText,
  kNorm,
  kLaw,
  kKind,
  kEdition,
  kEast,
  kRate,
  kValue,
  kVat,
  kAmount,
  kFault
};

struct Column {
  ColumnKind kind;
  std::string header;
};

// One line of the statement as every view shows it.
struct BillRow {
  LineKind kind = LineKind::kAmount;
  std::string text;         // ShownText
  std::string norm;         // ShownNorm
  std::string law;          // a fee's law as texts name it, "BRAGO"; empty for other lines
  std::string lawName;      // the same as files name it, "brago"
  std::string kindText;     // the line's kind: the law of a fee, "Betrag", "Postpauschale"
  std::string edition;      // the edition's name, "BRAGO 1994"; empty where none was used
  std::string editionText;  // LineEditionText: the edition with the line's own day and choice
  std::optional<int> eastPercent;  // the eastern reduction the line took
  std::string rate;                // a fee's rate and value as typed; empty for other lines
  std::string value;
  std::string valueUnit;  // the code of the value's currency where it is not the bill's, "DM"
  bool vat = true;
  std::optional<money::Money> amount;
  std::string fault;  // why there is no amount; empty when there is
  // An interest line worked out: its periods (from, to, days, rate and basis, amount) and the
  // day count, so that a reader can follow the sum; empty for other lines and a faulty one.
  std::vector<interest::Period> interestPeriods;
  std::string interestDayCount;
};

// The provision a line is shown with: its own; for a lump sum without one the provision of the
// edition whose fees it follows (§ 26 BRAGO, Nr. 7002 VV RVG), else ShownNorm.
std::string LineNorm(const Line& line, const LineTotal& total);

// The caption of a line's kind: a fee's law as texts name it, else "Betrag", "Postpauschale",
// "Postpauschale Strafsache" or "Zinsen".
std::string KindCaption(const Line& line);

enum class SumKind { kFees, kExpenses, kNet, kVat, kGross, kEuro, kAdvance, kAdvances, kDue };

// The name of a sum: "Gebühren", "Auslagen", "Netto", "Umsatzsteuer", "Gesamt", "Gesamt in
// Euro", "Vorschuss", "Abzüglich Vorschüsse", "Noch zu zahlen".
std::string_view SumName(SumKind kind) noexcept;

// One sum of the bill, with the label each view gives it.
struct Sum {
  SumKind kind = SumKind::kFees;
  std::string label;      // on paper: "zzgl. 15 % Umsatzsteuer", "abzüglich Vorschuss vom …"
  std::string textLabel;  // in the plain text: "Umsatzsteuer 15 %", "Gesamt in Euro (1 EUR = …)"
  std::string csvLabel;   // in the CSV: "Umsatzsteuer 15 %", "Gesamt EUR", "Vorschuss: …"
  bool typedLabel = false;             // the label holds a text the user typed (an advance's)
  std::optional<money::Money> amount;  // an advance: what was paid, deducted
  std::string fault;                   // why there is no amount, where a view names it
  std::optional<int> percent;          // kVat: the rate, when one is known for the date
  std::string rate;                    // kVat: the same as "15 %"
  std::optional<money::Money> base;    // kVat: the taxable sum the tax is on, with the rate
  bool baseIsNet = false;              // kVat: the base is the whole net sum
  bool strong = false;                 // the bill's total and the amount due
  bool subtotal = false;               // a rule above it on paper
  bool inText = true;                  // the plain text and the CSV show it
  bool onSheet = true;                 // the printed bill shows it
  // False where the sum leaves out a faulty or unfilled line it would count: the sum is not
  // final, and `provisional` says so ("vorläufig, ohne Zeile 2 und 4").
  bool complete = true;
  std::string provisional;
};

// A label with the base it is worked out on: "Umsatzsteuer 15 % auf 360,00 DM".
std::string OnBase(std::string_view label, std::string_view base);

// The euro's rate, "1 EUR = 1,95583 DM", with `separator`.
std::string EuroRateText(char separator);

// The first day of the fixed rate of the euro (Council Regulation (EC) No 2866/98 of
// 31.12.1998, in force from 1.1.1999).
inline constexpr money::Date kFirstEuroRateDay{1999, 1, 1};

// The first day on which an invoice must name its number and the issuer's tax number or VAT ID
// (§ 14 Abs. 4 UStG as amended by the Steueränderungsgesetz 2003).
inline constexpr money::Date kInvoiceNumberFrom{2004, 1, 1};

// Whether the bill may show its gross sum in euro too: only a DM bill dated from
// kFirstEuroRateDay, as before the rate was fixed there was none to convert at and a euro bill's
// sums are in euro. The note says why not ("Keine Euro-Zeile: …"); empty where it is offered.
struct EuroLineOffer {
  bool offered = false;
  std::string note;
};
EuroLineOffer EuroLineOfferOf(const Statement& statement);

// kInterest: what the interest core says of the rates an interest line used (a base rate derived,
// not seen published), each once.
enum class NoteKind { kFaultyLines, kUnfilledLines, kFault, kDueFault, kPeriod, kEast, kInterest };

struct Note {
  NoteKind kind;
  std::string text;   // as the window and the printed bill say it
  std::string plain;  // as the plain text says it, "Hinweis: …." or "Fehler: …."
};

struct Bill {
  char separator = ',';
  BillHead head;
  std::vector<Column> columns;       // the plain text's and the CSV's, in their order
  std::vector<Column> sheetColumns;  // the printed bill's
  std::vector<BillRow> rows;
  bool anyEast = false;  // a line took the eastern reduction
  // The bill is an invoice that must name its own number and the office's tax number: a line
  // bears tax and it is dated from kInvoiceNumberFrom.
  bool invoice = false;
  // Every sum, in the order a bill has them; each view shows those its flags name, the window
  // every kind but the single advances. A kEuro sum only where EuroLineOfferOf offers it.
  std::vector<Sum> sums;
  std::vector<Note> notes;         // in the plain text's order
  std::vector<std::string> rules;  // RulesUsed
};

// The bill of `statement` with its `totals` (ComputeTotals of it). For numbers with another
// separator, make it of WithSeparator(statement, separator).
Bill MakeBill(const Statement& statement, const Totals& totals);
Bill MakeBill(const Statement& statement);

// The first sum of `kind`, or null.
const Sum* FindSum(const Bill& bill, SumKind kind) noexcept;

}  // namespace statement
