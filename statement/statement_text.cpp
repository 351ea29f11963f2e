#include "statement/statement_text.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "convert/grouped_number.h"
#include "convert/visible_text.h"
#include "fees/edition_catalog.h"
#include "money/date.h"
#include "statement/bill.h"
#include "statement/interest_line.h"
#include "tarifex/version.h"

namespace statement {
namespace {

// A text on one row: tabs and line breaks would break the columns. Every other control is shown
// as an escape (convert::VisibleText), so that a text cannot steer the terminal it is printed on.
std::string OneRow(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return convert::VisibleText(text);
}

// A text of its own line, its controls as escapes.
std::string Shown(std::string_view text) { return convert::VisibleText(text); }

// Columns are counted in characters, not bytes: "Prozeßgebühr" is 12 wide.
std::size_t Width(std::string_view text) {
  // Counts every byte except UTF-8 continuation bytes, which have the bit form 10xxxxxx. "ü" is
  // stored as C3 BC: C3 is counted, BC is not, so it is 1 wide. The text must be UTF-8 for the
  // columns to line up.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The missing spaces are worked out from Width, because padding by size() would leave rows with
// umlauts too short. Text already wider than the column is returned whole, never cut.
std::string PadRight(std::string text, std::size_t width) {
  const std::size_t w = Width(text);
  if (w < width) text.append(width - w, ' ');
  return text;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  const std::size_t w = Width(text);
  return w < width ? std::string(width - w, ' ') + text : text;
}

// No amount gives an empty string, which the TSV and CSV use as their empty field. They also leave
// thousandsMarks at false, so their figures carry no grouping marks.
std::string Format(const std::optional<money::Money>& amount, char separator,
                   bool thousandsMarks = false) {
  if (!amount) return {};
  return thousandsMarks ? money::FormatGroupedAmount(*amount, separator)
                        : money::FormatAmount(*amount, separator);
}

// The amount and the code of its own currency, "198,80 DM"; `missing` when there is none.
std::string WithCode(const std::optional<money::Money>& amount, char separator, bool thousandsMarks,
                     const std::string& missing = "—") {
  if (!amount) return missing;
  return Format(amount, separator, thousandsMarks) + " " +
         std::string(money::CurrencyCode(amount->currency()));
}

std::string Percent(const std::optional<int>& percent) {
  return percent ? std::to_string(*percent) : std::string();
}

// A fee's value as shown, with its unit where it is not the statement's: the column's header
// names the statement's currency.
std::string WithValueUnit(const BillRow& row, std::string value) {
  if (!row.valueUnit.empty() && !value.empty()) value += " " + row.valueUnit;
  return value;
}

// The row's cell of a column of the plain text or the CSV; the value as typed.
std::string Cell(const BillRow& row, std::size_t number, ColumnKind column, char separator) {
  const bool fee = row.kind == LineKind::kFee;
  switch (column) {
    case ColumnKind::kNumber:
      return std::to_string(number);
    case ColumnKind::kText:
      return row.text;
    case ColumnKind::kNorm:
      return row.norm;
    case ColumnKind::kLaw:
      return row.law;
    case ColumnKind::kEdition:
      return row.edition;
    case ColumnKind::kEast:
      return row.eastPercent ? Percent(row.eastPercent) + " %" : std::string();
    case ColumnKind::kRate:
      return fee ? row.rate : std::string();
    case ColumnKind::kValue:
      return fee ? WithValueUnit(row, row.value) : std::string();
    case ColumnKind::kVat:
      return row.vat ? "ja" : "nein";
    case ColumnKind::kAmount:
      return Format(row.amount, separator);
    case ColumnKind::kFault:
      return row.fault;
    case ColumnKind::kKind:
      return row.kindText;
  }
  return {};
}

}  // namespace

std::string StatementPlainText(const Statement& statement, const Totals& totals, char separator,
                               bool thousandsMarks, bool editions) {
  const Bill bill = MakeBill(WithSeparator(statement, separator), totals);
  // The reduction changes the amount, so a line that took it says so wherever it is shown.
  std::vector<ColumnKind> columns;
  std::vector<std::string> header;
  for (const Column& column : bill.columns) {
    // Without editions or a reduction their column takes no room.
    if (column.kind == ColumnKind::kFault || (column.kind == ColumnKind::kEdition && !editions) ||
        (column.kind == ColumnKind::kEast && !bill.anyEast)) {
      continue;
    }
    columns.push_back(column.kind);
    header.push_back(column.header);
  }
  std::vector<std::vector<std::string>> rows{header};
  for (std::size_t i = 0; i < bill.rows.size(); ++i) {
    const BillRow& row = bill.rows[i];
    std::vector<std::string>& cells = rows.emplace_back();
    for (const ColumnKind column : columns) {
      if (column == ColumnKind::kValue && row.kind == LineKind::kFee) {
        cells.push_back(
            WithValueUnit(row, OneRow(thousandsMarks && IsNumber(row.value, separator)
                                          ? convert::GroupThousands(row.value, separator)
                                          : row.value)));
      } else if (column == ColumnKind::kAmount) {
        cells.push_back(row.amount ? Format(row.amount, separator, thousandsMarks) : "Fehler");
      } else {
        cells.push_back(OneRow(Cell(row, i + 1, column, separator)));
      }
    }
  }
  std::vector<std::size_t> widths(columns.size());
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < columns.size(); ++c) widths[c] = std::max(widths[c], Width(row[c]));
  }

  const BillHead& head = bill.head;
  std::string out = "Kostenrechnung: " + OneRow(head.title) + "\n";
  if (!head.client.empty()) out += "Mandant: " + OneRow(head.client) + "\n";
  if (!head.clientAddress.empty()) {
    // The address's lines on one row, divided as a letter writes them in a line.
    std::string address;
    for (const char c : head.clientAddress)
      address += c == '\n' ? std::string(", ") : std::string(1, c);
    out += "Anschrift: " + OneRow(address) + "\n";
  }
  if (!head.fileNumber.empty()) {
    out += std::string(kFileNumberLabel) + ": " + OneRow(head.fileNumber) + "\n";
  }
  if (!head.invoiceNumber.empty()) {
    out += std::string(kInvoiceNumberLabel) + ": " + OneRow(head.invoiceNumber) + "\n";
  }
  out += std::string(kDateLabel) + ": " + money::FormatGermanDate(head.date) + "\n";
  if (!head.service.empty()) out += head.serviceLabel + ": " + Shown(head.service) + "\n";
  if (head.editionDay) {
    out += head.editionDayLabel + ": " + money::FormatGermanDate(*head.editionDay) + "\n";
  }
  if (!head.matterValue.empty()) {
    out += "Gegenstandswert: " + OneRow(head.matterValue) + " " +
           std::string(money::CurrencyCode(head.matterValueCurrency)) + "\n";
  }
  out += "\n";
  std::size_t rowWidth = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string text;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const bool right = columns[c] == ColumnKind::kNumber || columns[c] == ColumnKind::kEast ||
                         columns[c] == ColumnKind::kAmount;
      text += right ? PadLeft(rows[r][c], widths[c]) : PadRight(rows[r][c], widths[c]);
      if (c + 1 < columns.size()) text += "  ";
    }
    rowWidth = Width(text);
    out += text + "\n";
    if (r > 0 && !bill.rows[r - 1].fault.empty()) {
      out += std::string(widths[0] + 2, ' ') + "Fehler: " + Shown(bill.rows[r - 1].fault) + "\n";
    }
    // An interest line's periods, so that a reader can follow its amount.
    if (r > 0) {
      for (const interest::Period& period : bill.rows[r - 1].interestPeriods) {
        out += std::string(widths[0] + 2, ' ') + InterestPeriodText(period, separator) + "\n";
      }
    }
  }

  // Out of range, the net sum shows its unit alone: the row still names the currency.
  const std::string unit = " " + std::string(money::CurrencyCode(bill.head.currency));
  std::vector<std::pair<std::string, std::string>> sums;
  const auto coded = [separator, thousandsMarks](const std::optional<money::Money>& sum) {
    return WithCode(sum, separator, thousandsMarks);
  };
  for (const Sum& sum : bill.sums) {
    if (!sum.inText) continue;
    if (sum.kind == SumKind::kVat && sum.base) {
      sums.emplace_back(OnBase(sum.textLabel, WithCode(sum.base, separator, thousandsMarks, unit)),
                        coded(sum.amount));
    } else if (sum.kind == SumKind::kNet) {
      sums.emplace_back(sum.textLabel, WithCode(sum.amount, separator, thousandsMarks, unit));
    } else if (sum.kind == SumKind::kAdvance) {
      // Deducted, so written with a minus, and a negative one, which adds, with a plus; a zero
      // has no sign.
      std::string text = "—";
      if (sum.amount) {
        const std::int64_t minor = sum.amount->Minor();
        const money::Money size(sum.amount->currency(), minor < 0 ? -minor : minor);
        text = (minor > 0 ? "-" : minor < 0 ? "+" : "") + coded(size);
      }
      sums.emplace_back(sum.textLabel, text);
    } else {
      sums.emplace_back(sum.textLabel, coded(sum.amount));
    }
    // A sum that leaves out a faulty line is not final, and says so, as the window does.
    if (!sum.complete && sum.amount) sums.back().first += " (vorläufig)";
  }
  std::size_t amountWidth = 0;
  for (const auto& sum : sums) amountWidth = std::max(amountWidth, Width(sum.second));
  out += "\n";
  for (auto& sum : sums) sum.first = Shown(sum.first);  // an advance's label is typed
  for (const auto& [label, amount] : sums) {
    // The DM figures end under the line amounts.
    const std::size_t end = std::max(rowWidth + 3, Width(label) + 2 + amountWidth);
    const std::string padded = PadLeft(amount, amountWidth);
    const std::size_t at = end - Width(padded);
    out += label + std::string(at > Width(label) ? at - Width(label) : 1, ' ') + padded + "\n";
  }
  for (const Note& note : bill.notes) out += "\n" + Shown(note.plain) + "\n";
  return out;
}

std::string StatementTsv(const Statement& statement, const Totals& totals) {
  const Bill bill = MakeBill(WithSeparator(statement, '.'), totals);
  std::string out;
  for (const BillRow& row : bill.rows) {
    const bool fee = row.kind == LineKind::kFee;
    out += OneRow(row.text) + '\t' + row.lawName + '\t' + (fee ? OneRow(row.rate) : "") + '\t' +
           (fee ? OneRow(row.value) : "") + '\t' + Format(row.amount, '.') + '\t' + row.edition +
           '\t' + Percent(row.eastPercent) + '\n';
  }
  const auto amount = [&bill](SumKind kind) {
    const Sum* sum = FindSum(bill, kind);
    return sum != nullptr ? Format(sum->amount, '.') : std::string();
  };
  const Sum* vat = FindSum(bill, SumKind::kVat);
  out += "net\t" + amount(SumKind::kNet) + '\n';
  out +=
      "vat\t" + (vat != nullptr ? Percent(vat->percent) : "") + '\t' + amount(SumKind::kVat) + '\n';
  out += "gross\t" + amount(SumKind::kGross) + '\n';
  // The four sums of every statement, whether or not its bill shows a euro line.
  out += "eur\t" + (totals.grossEur ? Format(money::Money(*totals.grossEur), '.') : std::string()) +
         '\n';
  return out;
}

namespace {

// Spreadsheets may read a field that starts with one of these characters as a formula, so free
// text gets a leading apostrophe: "=A1" becomes "'=A1". Fields not marked as text skip this,
// otherwise a negative amount would turn into text.
std::string CsvField(std::string text, char divider, bool isText) {
  if (isText && !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string::npos) {
    text.insert(0, 1, '\'');
  }
  // Only a field holding the divider, a quote or a line break is quoted, with inner quotes
  // doubled: with ';' as divider, a;b"c becomes "a;b""c". Line breaks are thus kept here, where
  // the other table forms replace them by spaces.
  if (text.find_first_of(std::string{divider, '"', '\n', '\r'}) == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// The columns whose cells hold what a user typed, which a spreadsheet must not take for a formula.
bool TypedColumn(ColumnKind column) {
  return column == ColumnKind::kText || column == ColumnKind::kNorm ||
         column == ColumnKind::kRate || column == ColumnKind::kValue ||
         column == ColumnKind::kFault;
}

}  // namespace

std::string StatementCsv(const Statement& statement, const Totals& totals, char separator) {
  const Bill bill = MakeBill(WithSeparator(statement, separator), totals);
  const char divider = separator == ',' ? ';' : ',';
  std::vector<Column> columns;
  for (const Column& column : bill.columns) {
    // A column of the eastern reduction only where a line took it, before the rate as in the text.
    if (column.kind == ColumnKind::kEdition ||
        (column.kind == ColumnKind::kEast && !bill.anyEast)) {
      continue;
    }
    columns.push_back(column);
  }
  std::string out;
  const auto row = [&](const auto& field) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) out += divider;
      const auto [text, isText] = field(columns[c].kind, columns[c].header);
      out += CsvField(text, divider, isText);
    }
    out += "\r\n";
  };
  row([](ColumnKind, const std::string& header) { return std::pair(header, false); });
  for (std::size_t i = 0; i < bill.rows.size(); ++i) {
    row([&](ColumnKind column, const std::string&) {
      return std::pair(Cell(bill.rows[i], i + 1, column, separator), TypedColumn(column));
    });
  }
  for (const Sum& sum : bill.sums) {
    if (!sum.inText) continue;
    const std::string amount =
        sum.kind == SumKind::kAdvance
            ? (sum.amount ? money::FormatMinor(-sum.amount->Minor(), separator) : std::string())
            : Format(sum.amount, separator);
    row([&](ColumnKind column, const std::string&) {
      switch (column) {
        case ColumnKind::kText:
          return std::pair(sum.csvLabel, sum.typedLabel);
        case ColumnKind::kAmount:
          return std::pair(amount, false);
        case ColumnKind::kFault:
          return std::pair(sum.fault, true);
        default:
          return std::pair(std::string(), false);
      }
    });
  }
  return out;
}

namespace {

// The editions a sentence on the tables names: those the lines used, or for a statement without
// a fee yet those of the main window's laws on its edition day.
std::vector<const fees::Edition*> TablesNamed(const Statement& statement, const Totals& totals) {
  std::vector<const fees::Edition*> editions;
  for (std::size_t i = 0; i < totals.lines.size() && i < statement.lines.size(); ++i) {
    const fees::Edition* edition = totals.lines[i].edition;
    if (statement.lines[i].kind == LineKind::kFee && edition != nullptr &&
        std::find(editions.begin(), editions.end(), edition) == editions.end()) {
      editions.push_back(edition);
    }
  }
  if (!editions.empty()) return editions;
  const money::Date day = StatementEditionDay(statement);
  for (const fees::Law law : fees::kMainWindowLaws) {
    if (const fees::Edition* edition = fees::EditionOn(law, day)) {
      editions.push_back(edition);
    }
  }
  return editions;
}

// "Gebührentabellen nach dem KostRÄndG 1994, in Kraft vom 01.07.1994 bis 31.12.2001" when the
// editions share their act; else one sentence naming each edition with its days.
std::string TablesSentence(const std::vector<const fees::Edition*>& editions) {
  // Has to return before front() is called below, which needs at least one edition.
  if (editions.empty()) return "Für den Tag der Kostenrechnung ist keine Gebührentabelle bekannt";
  bool oneAct = true;
  money::Date first = editions.front()->first;
  std::optional<money::Date> last = editions.front()->last;
  // Narrows the period to the days on which all editions are in force: the latest first day and
  // the earliest last day. An edition without a last day is open-ended and sets no limit. One from
  // 01.07.1994 to 31.12.2001 and one from 01.01.1995 with no end give 01.01.1995 to 31.12.2001.
  for (const fees::Edition* edition : editions) {
    oneAct = oneAct && edition->act == editions.front()->act;
    if (first < edition->first) first = edition->first;
    if (edition->last && (!last || *edition->last < *last)) last = edition->last;
  }
  if (oneAct) {
    return "Gebührentabellen nach dem " + std::string(editions.front()->act) +
           (last ? ", in Kraft vom " + money::FormatGermanDate(first) + " bis " +
                       money::FormatGermanDate(*last)
                 : ", in Kraft ab " + money::FormatGermanDate(first));
  }
  std::string text = "Gebührentabellen nach der Fassung am Tag, der sie bestimmt: ";
  for (std::size_t i = 0; i < editions.size(); ++i) {
    if (i > 0) text += "; ";
    text += std::string(editions[i]->name) + " (" + fees::DescribeDays(*editions[i]) + ", " +
            std::string(editions[i]->act) + ")";
  }
  return text;
}

}  // namespace

std::vector<std::string> RulesUsed(const Statement& statement, const Totals& totals,
                                   char separator) {
  const std::string sep(1, separator);
  std::vector<std::string> rules;
  const std::vector<const fees::Edition*> editions = TablesNamed(statement, totals);
  rules.push_back(TablesSentence(editions));
  // Each rule in the words of the edition that computes it, named by its law while the statement
  // uses one edition of that law.
  bool converted = false;
  for (std::size_t i = 0; i < totals.lines.size() && i < statement.lines.size(); ++i) {
    const LineTotal& line = totals.lines[i];
    converted =
        converted || (line.editionAmount && line.editionAmount->currency() != totals.currency);
  }
  for (const fees::Edition* edition : EditionsUsed(totals)) {
    bool fee = false;
    int ofLaw = 0;
    for (std::size_t i = 0; i < totals.lines.size() && i < statement.lines.size(); ++i) {
      fee =
          fee || (totals.lines[i].edition == edition && statement.lines[i].kind == LineKind::kFee);
    }
    for (const fees::Edition* other : EditionsUsed(totals)) ofLaw += other->law == edition->law;
    if (!fee) continue;
    std::string rule = (ofLaw == 1 ? std::string(fees::DisplayName(fees::InfoOf(edition->law)))
                                   : std::string(edition->name)) +
                       ": " + edition->rounding.Applied(edition->currency);
    if (const std::string minimum = edition->minimum.Applied(edition->currency); !minimum.empty()) {
      rule += "; " + minimum;
    }
    rules.push_back(std::move(rule));
  }
  for (const fees::Edition* edition : EditionsUsed(totals)) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < totals.lines.size(); ++i) {
      if (totals.lines[i].edition == edition && totals.lines[i].eastPercent) rows.push_back(i);
    }
    if (rows.empty()) continue;
    std::string rule =
        std::string(edition->name) + ": " + edition->east.Applied() + "; angewandt in ";
    for (std::size_t k = 0; k < rows.size(); ++k) {
      if (k > 0) rule += k + 1 == rows.size() ? " und " : ", ";
      rule += "Zeile " + std::to_string(rows[k] + 1) + " (" +
              Percent(totals.lines[rows[k]].eastPercent) + " %)";
    }
    rules.push_back(std::move(rule));
  }
  for (std::size_t i = 0; i < totals.lines.size() && i < statement.lines.size(); ++i) {
    const fees::Edition* edition = totals.lines[i].edition;
    if (statement.lines[i].kind != LineKind::kPostLumpSum || edition == nullptr ||
        edition->lumpSum.percent == 0) {
      continue;
    }
    rules.push_back(edition->lumpSum.Applied(edition->currency) +
                    "; gezählt werden die Gebühren nach " + std::string(edition->name));
  }
  if (converted) {
    rules.push_back(
        "Gebühren einer DM-Fassung sind in DM berechnet und in Euro umgerechnet (OLG München "
        "16.4.2002, 11 W 1138/02), " +
        EuroRateText(separator) + ", je Zeile auf den Cent gerundet, ab 0" + sep +
        "5 Cent aufgerundet");
  }
  const std::string minor = totals.currency == money::Currency::kDm ? "Pfennig" : "Cent";
  if (totals.vatPercent) {
    rules.push_back("Umsatzsteuer " + std::to_string(*totals.vatPercent) +
                    " % (§ 12 Abs. 1 UStG, Satz am " + money::FormatGermanDate(statement.date) +
                    ") auf die Summe der steuerpflichtigen Zeilen, auf den " + minor +
                    " gerundet, ab 0" + sep + "5 " + minor + " aufgerundet");
  }
  // Without the euro line the bill names no conversion.
  if (statement.euroLine && EuroLineOfferOf(statement).offered) {
    rules.push_back("Euro: " + EuroRateText(separator) +
                    " (Verordnung (EG) Nr. 2866/98); der Gesamtbetrag wird umgerechnet und "
                    "auf den Cent gerundet, ab 0" +
                    sep + "5 Cent aufgerundet (Verordnung (EG) Nr. 1103/97)");
  }
  return rules;
}

std::string CalculatedWith() {
  return std::string("Berechnet mit ") + tarifex::kProductName + " " + tarifex::kVersion;
}

}  // namespace statement
