#include "statement/totals.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "convert/text_to_float.h"
#include "fees/edition_catalog.h"
#include "fees/fee_of.h"
#include "fees/fee_schedule.h"
#include "money/euro.h"
#include "money/fee_at_rate.h"
#include "money/rate.h"
#include "money/vat.h"
#include "statement/fee_catalog.h"
#include "statement/interest_line.h"

namespace statement {
namespace {

__extension__ typedef __int128 Int128;

LineTotal Fault(std::string message) {
  LineTotal total;
  total.fault = std::move(message);
  return total;
}

LineTotal Unfilled() {
  LineTotal total = Fault(std::string(kUnfilledMessage));
  total.unfilled = true;
  return total;
}

LineTotal Amount(money::Money amount) {
  LineTotal total;
  total.amount = amount;
  return total;
}

// An amount typed in the statement's currency, the digits read the same in DM and in euro, or
// the fault of its text.
LineTotal TypedAmount(std::string_view text, char separator, money::Currency currency) {
  if (!IsNumber(text, separator)) return Fault(NumberFault(text));
  const std::optional<money::Dm> parsed = money::ParseDm(text, separator);
  // A number that is too large for an amount deserves a message that says so.
  if (!parsed) return Fault(money::TooLargeMessage(currency));
  return Amount(money::Money(currency, parsed->Minor()));
}

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// A line is unfilled while the number it needs is not typed: a fee without value or rate, an
// amount without amount.
bool IsUnfilled(const Line& line) {
  if (line.kind == LineKind::kFee) return Blank(line.value) || Blank(line.rate);
  if (line.kind == LineKind::kAmount) return Blank(line.amount);
  if (line.kind == LineKind::kInterest) return InterestLineUnfilled(line);
  return false;
}

// A fee of the edition's currency in the statement's: DM to euro at 1.95583, to the cent, a
// half up. A euro fee has no place on a DM statement.
LineTotal InCurrency(money::Money fee, money::Currency currency, const fees::Edition& edition) {
  LineTotal total;
  total.edition = &edition;
  total.editionAmount = fee;
  total.amount = fees::InDocumentCurrency(edition, fee, currency, total.fault);
  return total;
}

LineTotal FeeTotal(const Statement& statement, const Line& line) {
  const char separator = statement.separator;
  const money::Date day = EditionDayOf(statement, line);
  const fees::Edition* edition = fees::EditionOn(line.law, day);
  // A line with a slip in its numbers still names its edition, so that the window can show
  // which table the line will use once it is corrected.
  const auto faulty = [edition](std::string message) {
    LineTotal total = Fault(std::move(message));
    total.edition = edition;
    return total;
  };
  if (!IsNumber(line.value, separator)) return faulty(NumberFault(line.value));
  const std::optional<double> value = convert::ParseAmount(line.value, separator);
  const std::optional<money::Rate> rate = money::ParseRate(line.rate, separator);
  if (!rate) return faulty(money::RateErrorMessage(line.rate));
  if (!line.catalog.empty()) {
    // The wording in force on the line's day; a line kept from a day no wording covers is still
    // checked against the item's first one.
    const CatalogFee* item = CatalogFeeOn(line.catalog, day);
    if (item == nullptr) item = CatalogFeeById(line.catalog);
    if (item == nullptr) return faulty("Unbekannte Gebühr des Katalogs '" + line.catalog + "'");
    if (item->law != line.law) {
      return faulty("Die Gebühr " + std::string(item->norm) +
                    " gehört nicht zur Gebührenordnung '" + std::string(fees::NameOf(line.law)) +
                    "'");
    }
    if (auto outside = RateOutsideRange(*item, *rate, line.rate)) return faulty(*outside);
  }
  fees::FeeQuery query;
  query.law = line.law;
  query.day = day;
  query.value = *value;
  query.rate = *rate;
  query.east = line.east.value_or(statement.east);
  query.currency = StatementCurrency(statement);
  fees::FeeResult fee = fees::FeeOf(query);
  LineTotal total;
  total.amount = fee.fee;
  total.fault = std::move(fee.fault);
  total.edition = fee.edition;
  total.editionAmount = fee.editionFee;
  total.eastPercent = fee.eastPercent;
  return total;
}

// The interest core's total to the cent; a day without a known base rate is the line's fault
// with the core's message, never a guessed rate.
LineTotal InterestTotal(const Statement& statement, const Line& line,
                        std::span<const interest::EnteredRate> entered) {
  InterestClaimOf claim = InterestClaim(line, statement, entered);
  if (!claim.claim) return Fault(std::move(claim.fault));
  LineTotal total;
  total.interest = interest::Compute(*claim.claim);
  if (total.interest->fault) {
    total.fault = total.interest->fault->message;
  } else {
    total.amount = money::Money(money::Currency::kEur, total.interest->interest);
  }
  return total;
}

bool IsLawyersFee(const Line& line) {
  return line.kind == LineKind::kFee && fees::CountsForLumpSum(fees::InfoOf(line.law));
}

// "1", "1 und 3", "1, 2 und 4".
std::string Rows(const std::vector<std::size_t>& rows) {
  std::string text;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (k > 0) text += k + 1 == rows.size() ? " und " : ", ";
    text += std::to_string(rows[k] + 1);
  }
  return text;
}

// Why the lump sum has no amount while lawyer's fees it depends on have none: a lump sum of the
// other fees alone would be too low without a word. Every such line is named.
std::string LumpSumFault(std::span<const Line> lines, const std::vector<std::size_t>& faultyFees) {
  const std::string law(fees::DisplayName(fees::InfoOf(lines[faultyFees.front()].law)));
  if (faultyFees.size() == 1) {
    return "Die Pauschale hängt von der fehlerhaften " + law + "-Gebühr in Zeile " +
           Rows(faultyFees) + " ab";
  }
  return "Die Pauschale hängt von den fehlerhaften " + law + "-Gebühren in den Zeilen " +
         Rows(faultyFees) + " ab";
}

// Why there is no lump sum without a lawyer's fee, naming the rule of the statement's day.
std::string NoFeeForLumpSum(const Statement& statement) {
  const money::Date day = StatementEditionDay(statement);
  for (const fees::LawInfo& law : fees::kLaws) {
    if (!fees::CountsForLumpSum(law)) continue;
    const fees::Edition* edition = fees::EditionOn(law.law, day);
    if (edition == nullptr || edition->lumpSum.percent == 0) continue;
    return "Die Pauschale nach " + std::string(edition->lumpSum.source) + " setzt eine " +
           std::string(fees::DisplayName(law)) + "-Gebühr voraus";
  }
  return "Die Pauschale für Post und Telekommunikation setzt eine Gebühr der BRAGO oder des RVG "
         "voraus";
}

// The lump sum of the lawyer's fee lines (fees::CountsForLumpSum) of one section by the rule of
// their edition, worked out in its currency once their amounts are known. Every line is looked at
// once, however many lump sums a file holds.
void PostLumpSumTotals(std::span<const Line> lines, const Statement& context,
                       std::vector<LineTotal>& totals) {
  Int128 fees = 0;
  const fees::Edition* edition = nullptr;
  std::vector<std::size_t> faultyFees;
  std::vector<std::size_t> otherEdition;
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (line.kind == LineKind::kPostLumpSum && !first) first = i;
    // A fee line not filled in yet is no fee so far: the lump sum waits for nothing.
    if (!IsLawyersFee(line) || totals[i].unfilled) continue;
    if (!totals[i].amount) {
      faultyFees.push_back(i);
      continue;
    }
    if (edition == nullptr) edition = totals[i].edition;
    if (totals[i].edition != edition) otherEdition.push_back(i);
    fees += totals[i].editionAmount->Minor();
  }
  if (!first) return;
  for (std::size_t i = *first + 1; i < lines.size(); ++i) {
    if (lines[i].kind == LineKind::kPostLumpSum) {
      totals[i] = Fault("Die Pauschale für Post und Telekommunikation steht schon in Zeile " +
                        std::to_string(*first + 1));
    }
  }
  LineTotal& lumpSum = totals[*first];
  if (!faultyFees.empty()) {
    lumpSum = Fault(LumpSumFault(lines, faultyFees));
    return;
  }
  if (edition == nullptr) {
    lumpSum = Fault(NoFeeForLumpSum(context));
    return;
  }
  if (!otherEdition.empty()) {
    lumpSum =
        Fault("Die Pauschale gilt für die Gebühren einer Fassung (" + std::string(edition->name) +
              "); Zeile" + (otherEdition.size() == 1 ? " " : "n ") + Rows(otherEdition) +
              " rechnet nach einer anderen: dafür dient eine Betragszeile");
    return;
  }
  if (edition->lumpSum.percent == 0) {
    lumpSum =
        Fault("Für Gebühren nach " + std::string(edition->name) +
              " wird keine Pauschale berechnet (" + std::string(edition->lumpSum.source) + ")");
    lumpSum.edition = edition;
    return;
  }
  // Fees are positive. Far below the limit the share already passes the cap, so fees beyond it
  // are taken at the largest amount the rule takes.
  const Int128 largest = money::kLimitPfennig - 1;
  const std::optional<std::int64_t> minor =
      edition->lumpSum.LumpSum(static_cast<std::int64_t>(fees > largest ? largest : fees),
                               lines[*first].cap == LumpSumCap::kCriminal);
  lumpSum = InCurrency(money::Money(edition->currency, minor.value_or(0)),
                       StatementCurrency(context), *edition);
}

// The advances and their sum. A faulty advance leaves the sum and the amount due open: a bill
// must not ask for a sum that a typing slip made up.
void AdvanceTotals(const Statement& statement, Totals& totals) {
  money::MoneySum paid(totals.currency);
  std::string fault;
  for (std::size_t i = 0; i < statement.advances.size(); ++i) {
    const Advance& advance = statement.advances[i];
    LineTotal total;
    if (Blank(advance.amount)) {
      total = Unfilled();
    } else {
      total = TypedAmount(advance.amount, statement.separator, totals.currency);
    }
    if (total.amount) {
      paid.Add(*total.amount);
    } else if (fault.empty()) {
      fault = "Vorschuss " + std::to_string(i + 1) + ": " + total.fault;
    }
    totals.advances.push_back(std::move(total));
  }
  if (!fault.empty()) {
    totals.dueFault = std::move(fault);
  } else if (!paid.Value()) {
    totals.dueFault = money::TooLargeMessage(totals.currency);
  } else {
    totals.advancesSum = paid.Value();
  }
}

// What remains due: the gross sum less the advances, once both are known.
void DueTotal(Totals& totals) {
  if (!totals.gross || !totals.advancesSum) return;
  money::MoneySum due(totals.currency);
  due.Add(*totals.gross);
  due.Subtract(*totals.advancesSum);
  totals.due = due.Value();
  if (!totals.due) totals.dueFault = money::TooLargeMessage(totals.currency);
}

// One note for each law whose reduction a line took, in the order of the lines: the lines and
// the source, which says whom the reduction attaches to. Only the user knows that, so the bill
// says on what it rests.
std::vector<std::string> EastNotes(const Totals& totals) {
  std::vector<std::string_view> sources;
  std::vector<std::vector<std::size_t>> rows;
  std::vector<fees::Law> laws;
  for (std::size_t i = 0; i < totals.lines.size(); ++i) {
    const LineTotal& line = totals.lines[i];
    if (!line.eastPercent || line.edition == nullptr) continue;
    const std::string_view source = line.edition->east.source;
    const auto at = std::find(sources.begin(), sources.end(), source);
    if (at == sources.end()) {
      sources.push_back(source);
      rows.push_back({i});
      laws.push_back(line.edition->law);
    } else {
      rows[static_cast<std::size_t>(at - sources.begin())].push_back(i);
    }
  }
  std::vector<std::string> notes;
  for (std::size_t k = 0; k < sources.size(); ++k) {
    notes.push_back("Ermäßigung für die neuen Länder in Zeile" +
                    std::string(rows[k].size() == 1 ? " " : "n ") + Rows(rows[k]) + " (" +
                    std::string(fees::DisplayName(fees::InfoOf(laws[k]))) +
                    "): " + std::string(sources[k]));
  }
  return notes;
}

}  // namespace

std::optional<money::Currency> OtherValueCurrency(const Totals& totals, std::size_t line) noexcept {
  if (line >= totals.lines.size()) return std::nullopt;
  const fees::Edition* edition = totals.lines[line].edition;
  if (edition == nullptr || edition->currency == totals.currency) return std::nullopt;
  return edition->currency;
}

std::vector<const fees::Edition*> EditionsUsed(const Totals& totals) {
  std::vector<const fees::Edition*> editions;
  for (const LineTotal& line : totals.lines) {
    if (line.edition != nullptr &&
        std::find(editions.begin(), editions.end(), line.edition) == editions.end()) {
      editions.push_back(line.edition);
    }
  }
  return editions;
}

// The note once for a statement whose amounts differ from the main window's tables of 1994:
// every edition whose table it used, and its currency when it is in euro. Empty for a DM
// statement that used the 1994 tables only.
std::string EditionsNote(const Totals& totals) {
  const std::vector<const fees::Edition*> used = EditionsUsed(totals);
  const bool other = std::any_of(used.begin(), used.end(), [](const fees::Edition* edition) {
    return !fees::InMainWindow(fees::InfoOf(edition->law)) ||
           &fees::MainWindowEdition(edition->law) != edition;
  });
  std::string note;
  if (other) {
    std::string tables;
    for (std::size_t k = 0; k < used.size(); ++k) {
      if (k > 0) tables += k + 1 == used.size() ? " und " : ", ";
      tables += used[k]->name;
    }
    note =
        used.size() == 1
            ? "Berechnet nach der Tabelle " + tables + " (der Fassung am Tag, der sie bestimmt)"
            : "Berechnet nach den Tabellen " + tables + " (den Fassungen am Tag, der sie bestimmt)";
  }
  if (totals.currency == money::Currency::kEur) {
    note += note.empty() ? "Die" : "; die";
    note += " Kostenrechnung ist in Euro (datiert nach dem " + money::FormatGermanDate(kLastDmDay) +
            ")";
  }
  return note;
}

namespace {

// The lines' amounts and sums under the head of `context`.
SectionTotals LinesTotals(std::span<const Line> lines, const Statement& context,
                          std::span<const interest::EnteredRate> entered) {
  SectionTotals totals;
  totals.currency = StatementCurrency(context);
  const std::size_t count = lines.size();
  totals.lines.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Line& line = lines[i];
    if (IsUnfilled(line)) {
      totals.lines[i] = Unfilled();
    } else if (line.kind == LineKind::kFee) {
      totals.lines[i] = FeeTotal(context, line);
    } else if (line.kind == LineKind::kAmount) {
      totals.lines[i] = TypedAmount(line.amount, context.separator, totals.currency);
    } else if (line.kind == LineKind::kInterest) {
      totals.lines[i] = InterestTotal(context, line, entered);
    }
  }
  PostLumpSumTotals(lines, context, totals.lines);

  money::MoneySum fees(totals.currency);
  money::MoneySum expenses(totals.currency);
  money::MoneySum net(totals.currency);
  money::MoneySum taxable(totals.currency);
  for (std::size_t i = 0; i < count; ++i) {
    if (!totals.lines[i].amount) {
      ++(totals.lines[i].unfilled ? totals.unfilledLines : totals.faultyLines);
      continue;
    }
    (lines[i].kind == LineKind::kFee ? fees : expenses).Add(*totals.lines[i].amount);
    net.Add(*totals.lines[i].amount);
    if (lines[i].vat) taxable.Add(*totals.lines[i].amount);
  }
  if (!fees.Value() || !expenses.Value() || !net.Value() || !taxable.Value()) {
    totals.fault = money::TooLargeMessage(totals.currency);
    return totals;
  }
  totals.fees = fees.Value();
  totals.expenses = expenses.Value();
  totals.net = net.Value();
  totals.taxable = taxable.Value();

  totals.vatPercent = money::VatPercentOn(context.date);
  if (totals.vatPercent) {
    totals.vat = money::VatOn(*totals.taxable, *totals.vatPercent);
  } else if (totals.taxable->Minor() == 0) {
    totals.vat = money::Money(totals.currency, 0);
  } else {
    totals.fault = money::IsValidDate(context.date)
                       ? money::NoVatRateMessage(context.date)
                       : "Das Datum " + money::FormatGermanDate(context.date) + " gibt es nicht";
    return totals;
  }
  money::MoneySum gross = net;
  gross.Add(*totals.vat);
  if (!gross.Value()) {
    totals.fault = money::TooLargeMessage(totals.currency);
    return totals;
  }
  totals.gross = gross.Value();
  return totals;
}

}  // namespace

SectionTotals ComputeSection(const Section& section, const Statement& context) {
  return LinesTotals(section.lines, context, {});
}

Totals ComputeTotals(const Statement& statement, std::span<const interest::EnteredRate> entered) {
  Totals totals;
  static_cast<SectionTotals&>(totals) = LinesTotals(statement.lines, statement, entered);
  totals.periodNote = EditionsNote(totals);
  totals.eastNotes = EastNotes(totals);
  AdvanceTotals(statement, totals);
  if (totals.gross) {
    const std::optional<money::Dm> dm = totals.gross->As<money::Currency::kDm>();
    totals.grossEur = dm ? money::DmToEuro(*dm) : totals.gross->As<money::Currency::kEur>();
  }
  DueTotal(totals);
  return totals;
}

}  // namespace statement
