/*
 * Turns a finished interest result into text, either as an aligned German statement for reading or
 * as tab-separated rows, and lists base rates as rows of the same kind. The figures arrive
 * computed; this code only picks, orders and formats them. The statement gathers its cells first,
 * measures the columns and then pads them, while the rows need no measuring. No state is kept
 * between calls.
 */
#include "interest/interest_text.h"

#include <algorithm>
#include <vector>

#include "money/amount.h"

namespace interest {
namespace {

// For the statement only; InterestTsv uses FormatMinor with a fixed point instead.
std::string Money2(std::int64_t cents, char separator) {
  return money::FormatGroupedMinor(cents, separator);
}

// Period and per-day amounts are Exact values, not whole cents, so they go through FormatExact;
// the totals are in cents and use Money2.
std::string Amount4(Exact amount, char separator, bool grouped) {
  return FormatExact(amount, 4, separator, grouped);
}

// Width in characters: UTF-8 continuation bytes take no column.
std::size_t Width(std::string_view text) {
  std::size_t chars = 0;
  // Continuation bytes have the form 10xxxxxx. "ä" is C3 A4: C3 masks to C0 and counts, A4 masks
  // to 80 and does not, which makes one column.
  for (const char c : text) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return chars;
}

// `right` sets the text flush right, with the blanks in front: "ab" at width 4 becomes two blanks
// and "ab". Text that is too wide is returned uncut.
std::string Pad(std::string text, std::size_t width, bool right) {
  const std::size_t chars = Width(text);
  // Also keeps the unsigned subtraction below from wrapping around to a huge fill.
  if (chars >= width) return text;
  const std::string fill(width - chars, ' ');
  return right ? fill + text : text + fill;
}

// With no default case, a compiler can warn when the enum gains a value that has no name here.
std::string DayCountName(DayCount count) {
  switch (count) {
    case DayCount::kActualActual:
      return "act/act";
    case DayCount::kActual365:
      return "act/365";
    case DayCount::kThirty360:
      return "30/360";
  }
  return "";
}

// A line of tab-separated fields.
std::string Row(std::initializer_list<std::string> fields) {
  std::string row;
  for (const std::string& field : fields) {
    // The tab depends on the row having text already, so the first field must not be empty. Later
    // empty fields keep their place: "a", "", "b" gives two tabs between a and b.
    if (!row.empty()) row += '\t';
    row += field;
  }
  return row + '\n';
}

}  // namespace

// Heads the statement and also fills the "kind" row of InterestTsv, so a changed wording alters
// both.
std::string KindText(const Claim& claim) {
  switch (claim.kind) {
    case Kind::kDefault:
      return "Verzugszinsen (§ 288 BGB)";
    case Kind::kLitigation:
      return "Prozesszinsen (§ 291 BGB)";
    case Kind::kFixedCosts:
      return "Zinsen auf festgesetzte Kosten (§ 104 Abs. 1 S. 2 ZPO)";
    case Kind::kContractRate:
      return "Zinsen zu einem festen Satz";
    case Kind::kBasePlusPoints:
      return "Zinsen über dem Basiszinssatz";
  }
  return "";
}

// Gives the notes alone, or an empty text if there are none; InterestTsv leaves them out.
// InterestPlainText writes the same "Hinweis: " lines itself, so a new wording has to go in both
// places.
std::string NoteLines(const Result& result) {
  std::string text;
  for (const std::string& note : result.notes) text += "Hinweis: " + note + '\n';
  return text;
}

// Writes the head, the periods, the payments, the sums, the interest per day and the notes, in
// that order. Parts that do not apply are left out along with their headings.
std::string InterestPlainText(const Claim& claim, const Result& result, char separator) {
  std::string out = KindText(claim) + '\n';
  out += "Hauptforderung: " + Money2(claim.principal, separator) + " EUR\n";
  if (claim.costs != 0) {
    out += "Kosten ohne Zinsen: " + Money2(claim.costs, separator) + " EUR\n";
  }
  out += "Zinsen vom " + money::FormatGermanDate(claim.from) + " bis " +
         money::FormatGermanDate(claim.to) + '\n';
  out += result.dayCount + '\n';

  // `rate` comes last and is free text, so it is never padded; only the other six cells have a
  // measured width.
  struct Cells {
    std::string from, to, days, year, principal, amount, rate;
  };
  // Amounts in EUR: the head says so once.
  std::vector<Cells> rows;
  // The headings are an ordinary first row, so they count towards the widths: "Tage" keeps its
  // column at least 4 wide, and a 181 below it gets one blank in front.
  rows.push_back(
      {"von", "bis", "Tage", "Jahr", "Kapital EUR", "Zinsen EUR", "Zinssatz und Grundlage"});
  for (const Period& p : result.periods) {
    rows.push_back({money::FormatGermanDate(p.from), money::FormatGermanDate(p.to),
                    std::to_string(p.days), std::to_string(p.yearDays),
                    Money2(p.principal, separator), Amount4(p.amount, separator, true),
                    RateText(p, separator) + " – " + p.basis});
  }
  std::size_t w[6] = {};
  for (const Cells& c : rows) {
    // This order fixes which index of `w` belongs to which column, and the output loop below
    // relies on it.
    const std::string* cells[] = {&c.from, &c.to, &c.days, &c.year, &c.principal, &c.amount};
    for (std::size_t i = 0; i < 6; ++i) w[i] = std::max(w[i], Width(*cells[i]));
  }
  out += '\n';
  for (const Cells& c : rows) {
    // Dates stand flush left and figures flush right, so that their last digits line up.
    out += Pad(c.from, w[0], false) + "  " + Pad(c.to, w[1], false) + "  " +
           Pad(c.days, w[2], true) + "  " + Pad(c.year, w[3], true) + "  " +
           Pad(c.principal, w[4], true) + "  " + Pad(c.amount, w[5], true) + "  " + c.rate + '\n';
  }
  if (!result.payments.empty()) {
    out += "\nZahlungen:\n";
    for (const PaymentLine& line : result.payments) {
      out += money::FormatGermanDate(line.payment.day) + "  " +
             Money2(line.payment.cents, separator) + ": auf Kosten " +
             Money2(line.toCosts, separator) + ", auf Zinsen " +
             Money2(line.toInterest, separator) + ", auf die Hauptforderung " +
             Money2(line.toPrincipal, separator);
      if (line.surplus != 0) out += ", zu viel gezahlt " + Money2(line.surplus, separator);
      out += '\n';
    }
  }
  // Collected before anything is written, because the widest label and amount must be known for
  // the first line.
  std::vector<std::pair<std::string, std::string>> sums = {
      {"Zinsen", Money2(result.interest, separator)}};
  // Paid and open interest are listed apart from the total only when there are payments to set
  // against it.
  if (!result.payments.empty()) {
    sums.push_back({"davon durch Zahlungen getilgt", Money2(result.interestPaid, separator)});
    sums.push_back({"offene Zinsen", Money2(result.InterestOpen(), separator)});
  }
  sums.push_back({"offene Hauptforderung", Money2(result.principalOpen, separator)});
  // Tests the costs claimed, not those still open, so costs that were paid in full still appear,
  // with nothing left open.
  if (claim.costs != 0) sums.push_back({"offene Kosten", Money2(result.costsOpen, separator)});
  if (result.lumpSum) {
    sums.push_back({"Pauschale (§ 288 Abs. 5 BGB)", Money2(*result.lumpSum, separator)});
  }
  std::size_t label = 0;
  std::size_t amount = 0;
  for (const auto& [l, a] : sums) {
    label = std::max(label, Width(l));
    // Counts bytes where Pad counts characters; the two agree as long as the amounts are plain
    // ASCII.
    amount = std::max(amount, a.size());
  }
  out += '\n';
  for (const auto& [l, a] : sums) {
    out += Pad(l, label, false) + "  " + Pad(a, amount, true) + " EUR\n";
  }
  if (result.perDiem) {
    out += "Zinsen je Tag ab dem " + money::FormatGermanDate(result.perDiemFrom) + ": " +
           Amount4(*result.perDiem, separator, true) + " EUR (" +
           FormatRate(result.perDiemRate, separator) + " %)\n";
  }
  if (!result.notes.empty()) {
    out += '\n';
    for (const std::string& note : result.notes) out += "Hinweis: " + note + '\n';
  }
  return out;
}

// The first field of a row tells its type, and the columns after it are found by position. Amounts
// are ungrouped with a point and dates are ISO, whatever separator the statement uses. Zero sums
// are written too; only "lump_sum" and "per_diem" depend on the result having them.
std::string InterestTsv(const Claim& claim, const Result& result) {
  std::string out = Row({"kind", KindText(claim)});
  out += Row({"daycount", DayCountName(claim.dayCount), result.dayCount});
  for (const Period& p : result.periods) {
    // Without a base rate, its four fields stay empty instead of being dropped, so the amount is
    // field 13 and the basis field 14 in either case.
    out += Row({"period", money::FormatIsoDate(p.from), money::FormatIsoDate(p.to),
                std::to_string(p.days), std::to_string(p.yearDays),
                money::FormatMinor(p.principal, '.'), FormatRate(p.rate, '.'),
                p.baseRate ? FormatRate(*p.baseRate, '.') : "",
                p.baseRate ? std::string(BaseRateLawName(p.baseLaw)) : "",
                p.baseRate ? money::FormatIsoDate(p.baseFrom) : "",
                p.baseRate ? FormatPoints(p.points, '.') : "", p.enteredRate ? "entered" : "",
                Amount4(p.amount, '.', false), p.basis});
  }
  for (const PaymentLine& line : result.payments) {
    // The surplus is written even when it is zero, unlike in the statement, so the row keeps its
    // seven fields.
    out += Row({"payment", money::FormatIsoDate(line.payment.day),
                money::FormatMinor(line.payment.cents, '.'), money::FormatMinor(line.toCosts, '.'),
                money::FormatMinor(line.toInterest, '.'), money::FormatMinor(line.toPrincipal, '.'),
                money::FormatMinor(line.surplus, '.')});
  }
  out += Row({"interest", money::FormatMinor(result.interest, '.')});
  out += Row({"interest_paid", money::FormatMinor(result.interestPaid, '.')});
  out += Row({"interest_open", money::FormatMinor(result.InterestOpen(), '.')});
  out += Row({"principal_open", money::FormatMinor(result.principalOpen, '.')});
  out += Row({"costs_open", money::FormatMinor(result.costsOpen, '.')});
  if (result.lumpSum) out += Row({"lump_sum", money::FormatMinor(*result.lumpSum, '.')});
  if (result.perDiem) {
    out += Row({"per_diem", money::FormatIsoDate(result.perDiemFrom),
                Amount4(*result.perDiem, '.', false), FormatRate(result.perDiemRate, '.')});
  }
  return out;
}

// Lists the rows held for kDueg and then those for kBgb247, and closes with a row for the first
// change day not yet held.
std::string BaseRateTable(char separator) {
  std::string out;
  for (const BaseRateLaw law : {BaseRateLaw::kDueg, BaseRateLaw::kBgb247}) {
    for (const BaseRateRow& row : BaseRateRows(law)) {
      // A row without a rate gets an empty field, which keeps it distinct from a rate of zero.
      out += Row({std::string(BaseRateLawName(law)), money::FormatIsoDate(row.from),
                  row.hundredths ? FormatRate(*row.hundredths, separator) : "",
                  std::string(EvidenceText(row.evidence)), std::string(row.source)});
    }
  }
  const BaseRateLaw bgb = BaseRateLaw::kBgb247;
  // The day follows from the last kBgb247 row, so it moves on by itself when a row is added.
  // back() requires that this table is not empty.
  out += Row({std::string(BaseRateLawName(bgb)),
              money::FormatIsoDate(NextChangeDay(bgb, BaseRateRows(bgb).back().from)), "",
              std::string(EvidenceText(Evidence::kMissing)), "noch nicht hinterlegt"});
  return out;
}

// Uses the same five columns as BaseRateTable, with a fixed text as the evidence and `path` as the
// source.
std::string EnteredRateRows(std::span<const EnteredRate> entered, std::string_view path,
                            char separator) {
  // Sorts a copy, so the caller's list keeps its order. The stable sort leaves rates entered for
  // the same day in the order they were given.
  std::vector<EnteredRate> byDay(entered.begin(), entered.end());
  std::stable_sort(byDay.begin(), byDay.end(),
                   [](const EnteredRate& a, const EnteredRate& b) { return a.from < b.from; });
  std::string out;
  for (const EnteredRate& rate : byDay) {
    // The day alone decides the law: kBgbFirstDay itself already belongs to kBgb247, the day
    // before it to kDueg.
    const BaseRateLaw law = rate.from < kBgbFirstDay ? BaseRateLaw::kDueg : BaseRateLaw::kBgb247;
    out +=
        Row({std::string(BaseRateLawName(law)), money::FormatIsoDate(rate.from),
             FormatRate(rate.hundredths, separator), "vom Benutzer eingegeben", std::string(path)});
  }
  return out;
}

}  // namespace interest
