/*
 * Turns a statement and its computed totals into a Bill: a head, one row per line, the sums, the
 * notes and the rules used. MakeBill drives it all, calling HeadOf, RowOf, SumsOf and NotesOf in
 * turn. Statement and Totals are joined only by position, line i with total i, so the totals must
 * come from the same statement; an index past the end of the totals counts as a line without a
 * result. Labels come in several wordings, because the same sum or note is worded differently by
 * the place it is shown in.
 */
#include "statement/bill.h"

#include <algorithm>

#include "convert/text_to_float.h"
#include "fees/laws.h"
#include "money/date.h"
#include "statement/edition_texts.h"
#include "statement/interest_line.h"
#include "statement/statement_text.h"

namespace statement {
namespace {

std::string Dated(money::Date day) { return money::FormatGermanDate(day); }

// The lawyer's fees run from the mandate, the court's from the day the matter is pending.
std::string EditionDayLabel(const Statement& statement) {
  // Only fee lines set these flags. A statement without a fee line leaves all four false and so
  // gets the neutral label at the end.
  bool lawyer = false;
  bool court = false;
  bool notary = false;
  bool appointed = false;
  for (const Line& line : statement.lines) {
    if (line.kind != LineKind::kFee) continue;
    const fees::LawInfo& law = fees::InfoOf(line.law);
    lawyer = lawyer || law.kind == fees::FeeKind::kLawyer;
    court = court || law.kind == fees::FeeKind::kCourt;
    notary = notary || law.kind == fees::FeeKind::kNotary;
    appointed = appointed || law.byAppointment;
  }
  // One kind of law alone decides the wording. Lawyer's fees together with court fees, or any
  // notary's fee, fall through to the neutral label. A single line whose law works by appointment
  // is enough to add "Beiordnung".
  if (lawyer && !court && !notary) return appointed ? "Auftrag/Beiordnung vom" : "Auftrag vom";
  if (court && !lawyer && !notary) return "anhängig seit";
  return "Auftrag/anhängig seit";
}

// Two typed values that count the same: the same text, or the same number.
bool SameValue(const std::string& a, const std::string& b, char separator) {
  // Equal texts match before any parsing, so two empty or two unreadable values count as the same.
  // Past this point both must be numbers, since a comparison of failed parses would say nothing
  // about the values.
  if (a == b) return true;
  if (!IsNumber(a, separator) || !IsNumber(b, separator)) return false;
  return convert::ParseAmount(a, separator) == convert::ParseAmount(b, separator);
}

// Whether every fee line takes the value of the matter: the same value, by a table of its
// currency.
bool LinesAgreeWithMatterValue(const Statement& statement, const Totals& totals) {
  const money::Currency currency = MatterValueCurrency(statement);
  for (std::size_t i = 0; i < statement.lines.size(); ++i) {
    const Line& line = statement.lines[i];
    if (line.kind != LineKind::kFee) continue;
    if (!SameValue(line.value, statement.matterValue, statement.separator)) return false;
    // The totals may hold fewer lines than the statement, and a line may have no edition. Its
    // currency is then unknown and does not speak against the matter's value.
    const fees::Edition* edition = i < totals.lines.size() ? totals.lines[i].edition : nullptr;
    if (edition != nullptr && edition->currency != currency) return false;
  }
  return true;
}

// Copies the statement's particulars and decides which optional parts of the head appear. A field
// left out keeps its default, which tells the reader of the head that there is nothing to show.
BillHead HeadOf(const Statement& statement, const Totals& totals) {
  const money::Currency currency = totals.currency;
  BillHead head;
  head.title = statement.title;
  head.client = statement.client;
  head.clientAddress = statement.clientAddress;
  head.fileNumber = statement.fileNumber;
  head.invoiceNumber = statement.invoiceNumber;
  head.date = statement.date;
  // A start alone is a single day, start and end together a period, "01.02.2024 bis 15.03.2024".
  // An end without a start shows nothing.
  if (statement.serviceFrom) {
    head.serviceLabel = statement.serviceUntil ? "Leistungszeitraum" : "Leistungsdatum";
    head.service = Dated(*statement.serviceFrom) +
                   (statement.serviceUntil ? " bis " + Dated(*statement.serviceUntil) : "");
  }
  // The edition day is worth a line only where it differs from the bill's own date. Without a
  // label of its own the date would look like a second bill date.
  if (statement.editionDay && *statement.editionDay != statement.date) {
    head.editionDay = statement.editionDay;
    head.editionDayLabel = EditionDayLabel(statement);
  }
  // The head may state one value for the matter only if it holds for the fee lines too; otherwise
  // it stays unset and the rows show their own values. The currency below is filled in either
  // case.
  if (LinesAgreeWithMatterValue(statement, totals)) head.matterValue = statement.matterValue;
  head.matterValueCurrency = MatterValueCurrency(statement);
  head.currency = currency;
  return head;
}

// Joins line i with its total. Law, rate, value and unit are filled for fees only, the periods and
// day count for interest only, and the remaining fields for every kind of line.
BillRow RowOf(const Line& line, const Statement& statement, const Totals& totals, std::size_t i) {
  // An empty total stands in when there is none for this index. It has to be a named local because
  // `total` is a reference and is read until the end of the function.
  const LineTotal none;
  const LineTotal& total = i < totals.lines.size() ? totals.lines[i] : none;
  const bool fee = line.kind == LineKind::kFee;
  BillRow row;
  row.kind = line.kind;
  row.text = ShownText(line);
  row.norm = LineNorm(line, total);
  if (fee) {
    row.law = fees::DisplayName(fees::InfoOf(line.law));
    row.lawName = fees::NameOf(line.law);
    row.rate = line.rate;
    row.value = line.value;
    // The unit is set only where the value's currency is not the bill's. MakeBill later looks for
    // such a unit to decide whether the column header may name one currency for all rows.
    if (const auto other = OtherValueCurrency(totals, i)) {
      row.valueUnit = money::CurrencyCode(*other);
    }
  }
  row.kindText = KindCaption(line);
  if (total.edition != nullptr) row.edition = total.edition->name;
  row.editionText = LineEditionText(line, total);
  row.eastPercent = total.eastPercent;
  row.vat = line.vat;
  row.amount = total.amount;
  row.fault = total.fault;
  if (line.kind == LineKind::kInterest) {
    const interest::Result* result = total.interest ? &*total.interest : nullptr;
    // A text typed by the user wins; the generated one only fills a gap. The result may be null
    // here, when the interest was not computed.
    if (row.text.empty()) row.text = InterestText(line, statement, result);
    if (result != nullptr && !result->fault) {
      row.interestPeriods = result->periods;
      row.interestDayCount = result->dayCount;
    }
  }
  return row;
}

// Whether a sum of `kind` counts the line: the fees count fee lines, the expenses the others,
// the tax the taxable ones, every later sum all lines. The advances count none.
bool Counts(SumKind kind, const Line& line) {
  // The default takes in the net, gross, euro and due sums. A new SumKind lands there too and
  // counts every line, so one that counts fewer needs its own case.
  switch (kind) {
    case SumKind::kFees:
      return line.kind == LineKind::kFee;
    case SumKind::kExpenses:
      return line.kind != LineKind::kFee;
    case SumKind::kVat:
      return line.vat;
    case SumKind::kAdvance:
    case SumKind::kAdvances:
      return false;
    default:
      return true;
  }
}

// A sum that leaves out a faulty or unfilled line looks final but is not: it is marked, with the
// lines it leaves out.
void MarkProvisional(const Statement& statement, const Totals& totals, std::vector<Sum>& sums) {
  for (Sum& sum : sums) {
    std::vector<std::size_t> left;
    for (std::size_t i = 0; i < statement.lines.size() && i < totals.lines.size(); ++i) {
      // Stored as the line number people see, counted from 1.
      if (!totals.lines[i].amount && Counts(sum.kind, statement.lines[i])) left.push_back(i + 1);
    }
    if (left.empty()) continue;
    sum.complete = false;
    sum.provisional = "vorläufig, ohne Zeile ";
    for (std::size_t k = 0; k < left.size(); ++k) {
      if (k > 0) sum.provisional += k + 1 == left.size() ? " und " : ", ";
      sum.provisional += std::to_string(left[k]);
    }
  }
}

// Builds the sums in the order they are read: fees, expenses, net, tax, gross, euro, the single
// advances, their total, the amount due. Sums that are not to be shown are still in the list, with
// inText and onSheet off, so that FindSum finds them.
std::vector<Sum> SumsOf(const Statement& statement, const Totals& totals) {
  std::vector<Sum> sums;
  // The returned reference points into the vector, and the next call may move its elements. Finish
  // with one sum before adding another; a reference kept across a later add would dangle.
  const auto add = [&sums](SumKind kind, std::optional<money::Money> amount) -> Sum& {
    Sum& sum = sums.emplace_back();
    sum.kind = kind;
    sum.label = sum.textLabel = sum.csvLabel = SumName(kind);
    sum.amount = amount;
    return sum;
  };
  add(SumKind::kFees, totals.fees).subtotal = true;
  add(SumKind::kExpenses, totals.expenses);
  add(SumKind::kNet, totals.net).subtotal = true;
  Sum& vat = add(SumKind::kVat, totals.vat);
  vat.fault = totals.fault;
  const std::string name(SumName(SumKind::kVat));
  // At 19 percent the label reads "zzgl. 19 % Umsatzsteuer" and the text and CSV labels
  // "Umsatzsteuer 19 %". Without a known percent there is no rate and no base, and only the plain
  // name is shown.
  if (totals.vatPercent) {
    vat.percent = totals.vatPercent;
    vat.rate = std::to_string(*totals.vatPercent) + " %";
    vat.base = totals.taxable;
    // True when the taxed part is the whole net sum, that is when no untaxed amount stands beside
    // it.
    vat.baseIsNet = totals.taxable == totals.net;
    vat.label = "zzgl. " + vat.rate + " " + name;
    vat.textLabel = vat.csvLabel = name + " " + vat.rate;
  } else {
    vat.label = "zzgl. " + name;
  }
  Sum& gross = add(SumKind::kGross, totals.gross);
  gross.strong = gross.subtotal = true;
  // Where a euro line is possible the sum is always added, and the statement's own choice only
  // switches its display. Where it is not possible the list has no kEuro entry, and FindSum
  // returns null for it.
  if (EuroLineOfferOf(statement).offered) {
    Sum& euro = add(SumKind::kEuro,
                    totals.grossEur ? std::optional<money::Money>(*totals.grossEur) : std::nullopt);
    euro.textLabel += " (" + EuroRateText(statement.separator) + ")";
    euro.csvLabel = "Gesamt EUR";
    euro.inText = euro.onSheet = statement.euroLine;
  }
  for (std::size_t i = 0; i < statement.advances.size(); ++i) {
    const Advance& advance = statement.advances[i];
    const LineTotal* paid = i < totals.advances.size() ? &totals.advances[i] : nullptr;
    Sum& sum = add(SumKind::kAdvance, paid != nullptr ? paid->amount : std::nullopt);
    const std::string what =
        advance.text.empty() ? std::string(SumName(SumKind::kAdvance)) : advance.text;
    sum.label = "abzüglich " + what;
    sum.textLabel = sum.label;
    // A tab or line break typed into the advance would break up a line of plain text, so each
    // becomes a space. The label and the CSV label keep the text as typed.
    std::replace_if(
        sum.textLabel.begin(), sum.textLabel.end(),
        [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    if (!advance.text.empty()) sum.csvLabel += ": " + advance.text;
    sum.typedLabel = !advance.text.empty();
    if (paid != nullptr) sum.fault = paid->fault;
  }
  Sum& advances = add(SumKind::kAdvances, totals.advancesSum);
  // The total of the advances is kept for lookup but not displayed, as the single advances are
  // already listed.
  advances.inText = advances.onSheet = false;
  Sum& due = add(SumKind::kDue, totals.due);
  due.fault = totals.dueFault;
  due.strong = due.subtotal = true;
  // Without an advance the amount due adds nothing to the gross sum, so it is hidden.
  due.inText = due.onSheet = !statement.advances.empty();
  // Has to come last: it marks the sums already in the list, and one added afterwards would never
  // be marked.
  MarkProvisional(statement, totals, sums);
  return sums;
}

// Each note has two wordings, a bare one and one that stands alone with "Hinweis:" or "Fehler:" in
// front. The order here, from faults of the lines to remarks on interest, is the order of the
// list.
std::vector<Note> NotesOf(const Totals& totals) {
  std::vector<Note> notes;
  if (totals.faultyLines > 0) {
    const int n = totals.faultyLines;
    notes.push_back({NoteKind::kFaultyLines,
                     n == 1
                         ? "Eine Zeile ist fehlerhaft und fehlt in den Summen."
                         : std::to_string(n) + " Zeilen sind fehlerhaft und fehlen in den Summen.",
                     "Hinweis: " + std::to_string(n) +
                         (n == 1 ? " fehlerhafte Zeile ist" : " fehlerhafte Zeilen sind") +
                         " in den Summen nicht enthalten."});
  }
  if (totals.unfilledLines > 0) {
    const int n = totals.unfilledLines;
    notes.push_back(
        {NoteKind::kUnfilledLines,
         n == 1 ? "Eine Zeile ist noch nicht ausgefüllt und zählt nicht mit."
                : std::to_string(n) + " Zeilen sind noch nicht ausgefüllt und zählen nicht mit.",
         "Hinweis: " + std::to_string(n) + (n == 1 ? " Zeile ist" : " Zeilen sind") +
             " noch nicht ausgefüllt und in den Summen nicht enthalten."});
  }
  if (!totals.fault.empty()) {
    notes.push_back({NoteKind::kFault, totals.fault, "Fehler: " + totals.fault + "."});
  }
  if (!totals.dueFault.empty()) {
    notes.push_back({NoteKind::kDueFault, totals.dueFault, "Fehler: " + totals.dueFault + "."});
  }
  if (!totals.periodNote.empty()) {
    notes.push_back({NoteKind::kPeriod, totals.periodNote, "Hinweis: " + totals.periodNote + "."});
  }
  for (const std::string& note : totals.eastNotes) {
    notes.push_back({NoteKind::kEast, note + ".", "Hinweis: " + note + "."});
  }
  for (const LineTotal& line : totals.lines) {
    if (!line.interest || line.interest->fault) continue;
    for (const std::string& note : line.interest->notes) {
      // Several interest lines often carry the same remark, which is said once. The comparison
      // adds the full stop because the stored text already has it, and looks at interest notes
      // only, so an equal text of another kind does not suppress it.
      const bool said = std::any_of(notes.begin(), notes.end(), [&](const Note& other) {
        return other.kind == NoteKind::kInterest && other.text == note + ".";
      });
      if (!said) notes.push_back({NoteKind::kInterest, note + ".", "Hinweis: " + note + "."});
    }
  }
  return notes;
}

}  // namespace

// The views point to string literals and so stay valid for the whole run. A kind without a case
// gets an empty name.
std::string_view SumName(SumKind kind) noexcept {
  switch (kind) {
    case SumKind::kFees:
      return "Gebühren";
    case SumKind::kExpenses:
      return "Auslagen";
    case SumKind::kNet:
      return "Netto";
    case SumKind::kVat:
      return "Umsatzsteuer";
    case SumKind::kGross:
      return "Gesamt";
    case SumKind::kEuro:
      return "Gesamt in Euro";
    case SumKind::kAdvance:
      return "Vorschuss";
    case SumKind::kAdvances:
      return "Abzüglich Vorschüsse";
    case SumKind::kDue:
      return "Noch zu zahlen";
  }
  return {};
}

std::string LineNorm(const Line& line, const LineTotal& total) {
  // A lump sum without a provision of its own has the one of the edition it follows.
  if (line.kind == LineKind::kPostLumpSum && line.norm.empty() && total.edition != nullptr &&
      total.edition->lumpSum.percent != 0) {
    const std::string_view source = total.edition->lumpSum.source;
    // The source may list several provisions divided by "; " and the first is taken: "A; B" gives
    // "A". Without a divider the whole source is used.
    return std::string(source.substr(0, std::min(source.find("; "), source.size())));
  }
  return ShownNorm(line);
}

std::string KindCaption(const Line& line) {
  switch (line.kind) {
    case LineKind::kFee:
      return std::string(fees::DisplayName(fees::InfoOf(line.law)));
    case LineKind::kAmount:
      return "Betrag";
    case LineKind::kPostLumpSum:
      return line.cap == LumpSumCap::kCriminal ? "Postpauschale Strafsache" : "Postpauschale";
    case LineKind::kInterest:
      return "Zinsen";
  }
  return {};
}

std::string OnBase(std::string_view label, std::string_view base) {
  return std::string(label) + " auf " + std::string(base);
}

// The rate is fixed text with the separator put in: ',' gives "1 EUR = 1,95583 DM". It is for
// display and takes no part in any calculation here.
std::string EuroRateText(char separator) {
  return std::string("1 EUR = 1") + separator + "95583 DM";
}

// The currency is tested before the day, so a euro bill is told that it is in euros already. The
// second test is strict: a DM bill dated on kFirstEuroRateDay itself gets the offer.
EuroLineOffer EuroLineOfferOf(const Statement& statement) {
  if (StatementCurrency(statement) != money::Currency::kDm) {
    return {false,
            "Keine Euro-Zeile: die Rechnung vom " + Dated(statement.date) + " ist schon in Euro."};
  }
  if (statement.date < kFirstEuroRateDay) {
    return {false, "Keine Euro-Zeile: der Umrechnungskurs des Euro gilt erst ab dem " +
                       Dated(kFirstEuroRateDay) +
                       " (Verordnung (EG) Nr. 2866/98), die Rechnung ist vom " +
                       Dated(statement.date) + "."};
  }
  return {true, {}};
}

// The totals are taken as given and not checked against the statement. Pass the result of
// ComputeTotals for this same statement, unchanged since.
Bill MakeBill(const Statement& statement, const Totals& totals) {
  Bill bill;
  bill.separator = statement.separator;
  bill.head = HeadOf(statement, totals);
  const std::string code(money::CurrencyCode(totals.currency));
  bill.columns = {{ColumnKind::kNumber, "Nr."},      {ColumnKind::kText, "Text"},
                  {ColumnKind::kNorm, "Vorschrift"}, {ColumnKind::kLaw, "Gebührenordnung"},
                  {ColumnKind::kEdition, "Fassung"}, {ColumnKind::kEast, "Ermäßigung Ost"},
                  {ColumnKind::kRate, "Satz"},       {ColumnKind::kValue, "Wert " + code},
                  {ColumnKind::kVat, "USt"},         {ColumnKind::kAmount, "Betrag " + code},
                  {ColumnKind::kFault, "Fehler"}};
  // The sheet has fewer columns: law and edition share one, and the number, the eastern reduction
  // and the faults have none. Both sets name the bill's currency in the value header until the
  // step below may remove it.
  bill.sheetColumns = {{ColumnKind::kText, "Bezeichnung"},
                       // A fee's kind is its law, which its edition's name says too.
                       {ColumnKind::kKind, "Art, Fassung"},
                       {ColumnKind::kNorm, "Vorschrift"},
                       {ColumnKind::kRate, "Satz"},
                       {ColumnKind::kValue, "Wert (" + code + ")"},
                       {ColumnKind::kVat, "USt"},
                       {ColumnKind::kAmount, "Betrag (" + code + ")"}};
  for (std::size_t i = 0; i < statement.lines.size(); ++i) {
    bill.rows.push_back(RowOf(statement.lines[i], statement, totals, i));
    bill.anyEast = bill.anyEast || bill.rows.back().eastPercent.has_value();
    bill.invoice = bill.invoice || bill.rows.back().vat;
  }
  // Taxed lines alone do not make an invoice in this sense; the bill must also be dated on or
  // after kInvoiceNumberFrom.
  bill.invoice = bill.invoice && kInvoiceNumberFrom <= statement.date;
  // Where one value is in another currency than the bill's, a column header naming the bill's
  // would mislabel it: then every value names its own currency and the header none.
  const bool valuesOfTwoCurrencies =
      std::any_of(bill.rows.begin(), bill.rows.end(),
                  [](const BillRow& row) { return !row.valueUnit.empty(); });
  // A fee row still without a unit is in the bill's currency, so it receives that code. The amount
  // headers keep the code, since only the values can be in another currency.
  if (valuesOfTwoCurrencies) {
    for (BillRow& row : bill.rows) {
      if (row.kind == LineKind::kFee && row.valueUnit.empty()) row.valueUnit = code;
    }
    for (auto* columns : {&bill.columns, &bill.sheetColumns}) {
      for (Column& column : *columns) {
        if (column.kind == ColumnKind::kValue) column.header = "Wert";
      }
    }
  }
  bill.sums = SumsOf(statement, totals);
  bill.notes = NotesOf(totals);
  bill.rules = RulesUsed(statement, totals, statement.separator);
  return bill;
}

Bill MakeBill(const Statement& statement) { return MakeBill(statement, ComputeTotals(statement)); }

// Returns the first sum of the kind, so for kAdvance only the first of several advances. The
// pointer goes into the bill and ends with it or with a change to its sums.
const Sum* FindSum(const Bill& bill, SumKind kind) noexcept {
  const auto at = std::find_if(bill.sums.begin(), bill.sums.end(),
                               [kind](const Sum& sum) { return sum.kind == kind; });
  return at == bill.sums.end() ? nullptr : &*at;
}

}  // namespace statement
