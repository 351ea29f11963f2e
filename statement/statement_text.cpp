#include "statement/statement_text.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "convert/grouped_number.h"
#include "fees/edition_catalog.h"
#include "money/date.h"
#include "tarifex/version.h"

namespace statement {
namespace {

// A text on one row: tabs and line breaks would break the columns.
std::string OneRow(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

// Columns are counted in characters, not bytes: "Prozeßgebühr" is 12 wide.
std::size_t Width(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string PadRight(std::string text, std::size_t width) {
  const std::size_t w = Width(text);
  if (w < width) text.append(width - w, ' ');
  return text;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  const std::size_t w = Width(text);
  return w < width ? std::string(width - w, ' ') + text : text;
}

std::string ScheduleCaption(const Line& line) {
  if (line.kind != LineKind::kFee) return {};
  return std::string(fees::DisplayName(fees::InfoOf(line.law)));
}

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

// The name of the edition a line was worked out by ("BRAGO 1994"), or empty.
std::string EditionName(const Totals& totals, std::size_t line) {
  if (line >= totals.lines.size() || totals.lines[line].edition == nullptr) return {};
  return std::string(totals.lines[line].edition->name);
}

// The percent the eastern reduction took off a line ("20"), or empty.
std::string EastPercentNumber(const Totals& totals, std::size_t line) {
  if (line >= totals.lines.size() || !totals.lines[line].eastPercent) return {};
  return std::to_string(*totals.lines[line].eastPercent);
}

// The same with the percent sign ("20 %"), or empty.
std::string EastPercent(const Totals& totals, std::size_t line) {
  const std::string percent = EastPercentNumber(totals, line);
  return percent.empty() ? percent : percent + " %";
}

// A fee's value as shown, with its unit where it is not the statement's: the column's header
// names the statement's currency.
std::string WithValueUnit(const Totals& totals, std::size_t line, std::string value) {
  const std::optional<money::Currency> other = OtherValueCurrency(totals, line);
  if (other && !value.empty()) value += " " + std::string(money::CurrencyCode(*other));
  return value;
}

bool AnyEast(const Totals& totals) {
  return std::any_of(totals.lines.begin(), totals.lines.end(),
                     [](const LineTotal& line) { return line.eastPercent.has_value(); });
}

}  // namespace

std::string StatementPlainText(const Statement& statement, const Totals& totals, char separator,
                               bool thousandsMarks, bool editions) {
  const Statement shown = WithSeparator(statement, separator);
  enum Column {
    kNumber,
    kText,
    kNorm,
    kSchedule,
    kEdition,
    kEast,
    kRate,
    kValue,
    kVat,
    kAmount,
    kColumns
  };
  using Row = std::array<std::string, kColumns>;
  const std::string code(money::CurrencyCode(totals.currency));
  const std::string unit = " " + code;
  // The reduction changes the amount, so a line that took it says so wherever it is shown.
  const bool east = AnyEast(totals);
  std::vector<Row> rows{{"Nr.", "Text", "Vorschrift", "Gebührenordnung", editions ? "Fassung" : "",
                         east ? "Ermäßigung Ost" : "", "Satz", "Wert" + unit, "USt",
                         "Betrag" + unit}};
  for (std::size_t i = 0; i < shown.lines.size(); ++i) {
    const Line& line = shown.lines[i];
    const bool fee = line.kind == LineKind::kFee;
    rows.push_back(
        {std::to_string(i + 1), OneRow(ShownText(line)), OneRow(ShownNorm(line)),
         ScheduleCaption(line), editions ? EditionName(totals, i) : "", EastPercent(totals, i),
         fee ? OneRow(line.rate) : "",
         fee ? WithValueUnit(totals, i,
                             OneRow(thousandsMarks ? convert::GroupThousands(line.value, separator)
                                                   : line.value))
             : "",
         line.vat ? "ja" : "nein",
         i < totals.lines.size() && totals.lines[i].amount
             ? Format(totals.lines[i].amount, separator, thousandsMarks)
             : "Fehler"});
  }
  std::array<std::size_t, kColumns> widths{};
  for (const Row& row : rows) {
    for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], Width(row[c]));
  }

  std::string out = "Kostenrechnung: " + OneRow(statement.title) + "\n";
  if (!statement.client.empty()) out += "Mandant: " + OneRow(statement.client) + "\n";
  if (!statement.clientAddress.empty()) {
    // The address's lines on one row, divided as a letter writes them in a line.
    std::string address;
    for (const char c : statement.clientAddress)
      address += c == '\n' ? std::string(", ") : std::string(1, c);
    out += "Anschrift: " + OneRow(address) + "\n";
  }
  if (!statement.fileNumber.empty()) {
    out += "Aktenzeichen: " + OneRow(statement.fileNumber) + "\n";
  }
  out += "Datum: " + money::FormatGermanDate(statement.date) + "\n";
  if (statement.serviceFrom) {
    out += (statement.serviceUntil ? "Leistungszeitraum: " : "Leistungsdatum: ") +
           money::FormatGermanDate(*statement.serviceFrom) +
           (statement.serviceUntil ? " bis " + money::FormatGermanDate(*statement.serviceUntil)
                                   : std::string()) +
           "\n";
  }
  out += "\n";
  std::size_t rowWidth = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string text;
    for (std::size_t c = 0; c < kColumns; ++c) {
      const bool right = c == kNumber || c == kEast || c == kAmount;
      // Without editions or a reduction their column takes no room.
      if ((c == kEdition && !editions) || (c == kEast && !east)) continue;
      text += right ? PadLeft(rows[r][c], widths[c]) : PadRight(rows[r][c], widths[c]);
      if (c + 1 < kColumns) text += "  ";
    }
    rowWidth = Width(text);
    out += text + "\n";
    const std::size_t line = r - 1;
    if (r > 0 && line < totals.lines.size() && !totals.lines[line].fault.empty()) {
      out += std::string(widths[kNumber] + 2, ' ') + "Fehler: " + totals.lines[line].fault + "\n";
    }
  }

  std::vector<std::pair<std::string, std::string>> sums;
  const auto coded = [separator, thousandsMarks](const std::optional<money::Money>& sum) {
    return WithCode(sum, separator, thousandsMarks);
  };
  sums.emplace_back("Gebühren", coded(totals.fees));
  sums.emplace_back("Auslagen", coded(totals.expenses));
  // Out of range, the net sum shows its unit alone: the row still names the currency.
  sums.emplace_back("Netto", WithCode(totals.net, separator, thousandsMarks, unit));
  std::string vatLabel = "Umsatzsteuer";
  if (totals.vatPercent) {
    vatLabel += " " + std::to_string(*totals.vatPercent) + " % auf " +
                WithCode(totals.taxable, separator, thousandsMarks, unit);
  }
  sums.emplace_back(vatLabel, coded(totals.vat));
  sums.emplace_back("Gesamt", coded(totals.gross));
  if (statement.euroLine && totals.currency == money::Currency::kDm) {
    sums.emplace_back(std::string("Gesamt in Euro (1 EUR = 1") + separator + "95583 DM)",
                      coded(totals.grossEur));
  }
  for (std::size_t i = 0; i < statement.advances.size(); ++i) {
    const Advance& advance = statement.advances[i];
    const LineTotal* paid = i < totals.advances.size() ? &totals.advances[i] : nullptr;
    sums.emplace_back(
        "abzüglich " + (advance.text.empty() ? std::string("Vorschuss") : OneRow(advance.text)),
        paid != nullptr && paid->amount ? "-" + coded(paid->amount) : "—");
  }
  if (!statement.advances.empty()) sums.emplace_back("Noch zu zahlen", coded(totals.due));
  std::size_t amountWidth = 0;
  for (const auto& sum : sums) amountWidth = std::max(amountWidth, Width(sum.second));
  out += "\n";
  for (const auto& [label, amount] : sums) {
    // The DM figures end under the line amounts.
    const std::size_t end = std::max(rowWidth + 3, Width(label) + 2 + amountWidth);
    const std::string padded = PadLeft(amount, amountWidth);
    const std::size_t at = end - Width(padded);
    out += label + std::string(at > Width(label) ? at - Width(label) : 1, ' ') + padded + "\n";
  }
  if (totals.faultyLines > 0) {
    out += "\nHinweis: " + std::to_string(totals.faultyLines) +
           (totals.faultyLines == 1 ? " fehlerhafte Zeile ist" : " fehlerhafte Zeilen sind") +
           " in den Summen nicht enthalten.\n";
  }
  if (totals.unfilledLines > 0) {
    out += "\nHinweis: " + std::to_string(totals.unfilledLines) +
           (totals.unfilledLines == 1 ? " Zeile ist" : " Zeilen sind") +
           " noch nicht ausgefüllt und in den Summen nicht enthalten.\n";
  }
  if (!totals.fault.empty()) out += "\nFehler: " + totals.fault + ".\n";
  if (!totals.dueFault.empty()) out += "\nFehler: " + totals.dueFault + ".\n";
  if (!totals.periodNote.empty()) out += "\nHinweis: " + totals.periodNote + ".\n";
  for (const std::string& note : totals.eastNotes) out += "\nHinweis: " + note + ".\n";
  return out;
}

std::string StatementTsv(const Statement& statement, const Totals& totals) {
  const Statement dotted = WithSeparator(statement, '.');
  std::string out;
  for (std::size_t i = 0; i < dotted.lines.size(); ++i) {
    const Line& line = dotted.lines[i];
    const bool fee = line.kind == LineKind::kFee;
    out += OneRow(ShownText(line)) + '\t' + (fee ? std::string(fees::NameOf(line.law)) : "") +
           '\t' + (fee ? OneRow(line.rate) : "") + '\t' + (fee ? OneRow(line.value) : "") + '\t' +
           (i < totals.lines.size() ? Format(totals.lines[i].amount, '.') : "") + '\t' +
           EditionName(totals, i) + '\t' + EastPercentNumber(totals, i) + '\n';
  }
  out += "net\t" + Format(totals.net, '.') + '\n';
  out += "vat\t" + (totals.vatPercent ? std::to_string(*totals.vatPercent) : "") + '\t' +
         Format(totals.vat, '.') + '\n';
  out += "gross\t" + Format(totals.gross, '.') + '\n';
  out += "eur\t" + Format(totals.grossEur, '.') + '\n';
  return out;
}

namespace {

std::string CsvField(std::string text, char divider, bool isText) {
  if (isText && !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string::npos) {
    text.insert(0, 1, '\'');
  }
  if (text.find_first_of(std::string{divider, '"', '\n', '\r'}) == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string StatementCsv(const Statement& statement, const Totals& totals, char separator) {
  const Statement shown = WithSeparator(statement, separator);
  const char divider = separator == ',' ? ';' : ',';
  std::string out;
  // A column of the eastern reduction only where a line took it, before the rate as in the text.
  const bool east = AnyEast(totals);
  const auto row = [&](std::vector<std::pair<std::string, bool>> fields, std::string eastField) {
    constexpr std::ptrdiff_t kRateColumn = 4;
    if (east) fields.insert(fields.begin() + kRateColumn, {std::move(eastField), false});
    bool first = true;
    for (const auto& [field, isText] : fields) {
      if (!first) out += divider;
      out += CsvField(field, divider, isText);
      first = false;
    }
    out += "\r\n";
  };
  const std::string code(money::CurrencyCode(totals.currency));
  row({{"Nr.", false},
       {"Text", false},
       {"Vorschrift", false},
       {"Gebührenordnung", false},
       {"Satz", false},
       {"Wert " + code, false},
       {"USt", false},
       {"Betrag " + code, false},
       {"Fehler", false}},
      "Ermäßigung Ost");
  for (std::size_t i = 0; i < shown.lines.size(); ++i) {
    const Line& line = shown.lines[i];
    const bool fee = line.kind == LineKind::kFee;
    const LineTotal* total = i < totals.lines.size() ? &totals.lines[i] : nullptr;
    row({{std::to_string(i + 1), false},
         {ShownText(line), true},
         {ShownNorm(line), true},
         {ScheduleCaption(line), false},
         {fee ? line.rate : "", true},
         {fee ? WithValueUnit(totals, i, line.value) : "", true},
         {line.vat ? "ja" : "nein", false},
         {total != nullptr ? Format(total->amount, separator) : "", false},
         {total != nullptr ? total->fault : "", true}},
        EastPercent(totals, i));
  }
  const std::string vatLabel = totals.vatPercent
                                   ? "Umsatzsteuer " + std::to_string(*totals.vatPercent) + " %"
                                   : std::string("Umsatzsteuer");
  struct Sum {
    std::string label;
    std::string amount;
    std::string fault;
  };
  std::vector<Sum> sums = {
      {"Gebühren", Format(totals.fees, separator), ""},
      {"Auslagen", Format(totals.expenses, separator), ""},
      {"Netto", Format(totals.net, separator), ""},
      {vatLabel, Format(totals.vat, separator), totals.fault},
      {"Gesamt", Format(totals.gross, separator), ""},
  };
  if (statement.euroLine && totals.currency == money::Currency::kDm) {
    sums.push_back({"Gesamt EUR", Format(totals.grossEur, separator), ""});
  }
  for (std::size_t i = 0; i < statement.advances.size(); ++i) {
    const Advance& advance = statement.advances[i];
    const LineTotal* paid = i < totals.advances.size() ? &totals.advances[i] : nullptr;
    sums.push_back({advance.text.empty() ? "Vorschuss" : "Vorschuss: " + advance.text,
                    paid != nullptr && paid->amount
                        ? money::FormatMinor(-paid->amount->Minor(), separator)
                        : "",
                    paid != nullptr ? paid->fault : ""});
  }
  if (!statement.advances.empty()) {
    sums.push_back({"Noch zu zahlen", Format(totals.due, separator), totals.dueFault});
  }
  for (const Sum& sum : sums) {
    row({{"", false},
         {sum.label, sum.label.starts_with("Vorschuss: ")},
         {"", false},
         {"", false},
         {"", false},
         {"", false},
         {"", false},
         {sum.amount, false},
         {sum.fault, true}},
        "");
  }
  return out;
}

namespace {

// The editions a sentence on the tables names: those the lines used, or for a statement without
// a fee yet those of the main window's schedules on its edition day.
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
  if (editions.empty()) return "Für den Tag der Kostenrechnung ist keine Gebührentabelle bekannt";
  bool oneAct = true;
  money::Date first = editions.front()->first;
  std::optional<money::Date> last = editions.front()->last;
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
                       ": " + edition->rounding.Describe(edition->currency) + "; " +
                       edition->minimum.Describe(edition->currency);
    if (!edition->notConfirmed.empty()) rule += "; " + std::string(edition->notConfirmed);
    rules.push_back(std::move(rule));
  }
  for (const fees::Edition* edition : EditionsUsed(totals)) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < totals.lines.size(); ++i) {
      if (totals.lines[i].edition == edition && totals.lines[i].eastPercent) rows.push_back(i);
    }
    if (rows.empty()) continue;
    std::string rule =
        std::string(edition->name) + ": " + edition->east.Describe() + "; angewandt in ";
    for (std::size_t k = 0; k < rows.size(); ++k) {
      if (k > 0) rule += k + 1 == rows.size() ? " und " : ", ";
      rule += "Zeile " + std::to_string(rows[k] + 1) + " (" + EastPercent(totals, rows[k]) + ")";
    }
    rules.push_back(std::move(rule));
  }
  for (std::size_t i = 0; i < totals.lines.size() && i < statement.lines.size(); ++i) {
    const fees::Edition* edition = totals.lines[i].edition;
    if (statement.lines[i].kind != LineKind::kPostLumpSum || edition == nullptr ||
        edition->lumpSum.percent == 0) {
      continue;
    }
    rules.push_back(edition->lumpSum.Describe(edition->currency) +
                    "; gezählt werden die Gebühren nach " + std::string(edition->name));
  }
  if (converted) {
    rules.push_back(
        "Gebühren einer DM-Fassung werden in DM berechnet und je Zeile in Euro "
        "umgerechnet, 1 EUR = 1" +
        sep + "95583 DM, auf den Cent gerundet, ab 0" + sep +
        "5 Cent aufgerundet (OLG München 16.4.2002, 11 W 1138/02; die Rundung je "
        "Zeile ist die dieses Programms)");
  }
  const std::string minor = totals.currency == money::Currency::kDm ? "Pfennig" : "Cent";
  if (totals.vatPercent) {
    rules.push_back("Umsatzsteuer " + std::to_string(*totals.vatPercent) +
                    " % (§ 12 Abs. 1 UStG, Satz am " + money::FormatGermanDate(statement.date) +
                    ") auf die Summe der steuerpflichtigen Zeilen, auf den " + minor +
                    " gerundet, ab 0" + sep + "5 " + minor + " aufgerundet");
  }
  // Without the euro line the bill names no conversion; a euro statement has none.
  if (statement.euroLine && totals.currency == money::Currency::kDm) {
    rules.push_back("Euro: 1 EUR = 1" + sep +
                    "95583 DM (Verordnung (EG) Nr. 2866/98); der Gesamtbetrag wird umgerechnet und "
                    "auf den Cent gerundet, ab 0" +
                    sep + "5 Cent aufgerundet (Verordnung (EG) Nr. 1103/97)");
  }
  rules.push_back(std::string("Berechnet mit ") + tarifex::kProductName + " " + tarifex::kVersion);
  return rules;
}

}  // namespace statement
