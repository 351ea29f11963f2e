/*
 * Turns a computed CostRisk into a German report with aligned columns, tab-separated exports or a
 * one-line summary. The report measures its widest line first and then writes the sections,
 * grouped under their headings, before the totals and the client's share. The scenario passed in
 * must be the one the result was computed from, since sections refer to its instances by index.
 * Only CostRiskText looks at the fault, so callers of the other functions have to test it first.
 */
#include "costrisk/cost_risk_text.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "money/amount.h"
#include "money/date.h"

namespace costrisk {

namespace {

std::string Grouped(money::Money amount, char separator) {
  return money::FormatGroupedMinor(amount.Minor(), separator);
}

// A value of the matter to the cent, as it was typed into a line.
std::string ValueShown(const std::string& text, char separator) {
  // Lines carry their values with a comma whatever separator the reader wants, so the parse is
  // fixed to it. Text that does not parse is shown unchanged.
  const std::optional<money::Dm> value = money::ParseDm(text, ',');
  if (!value) return text;
  return money::FormatGroupedMinor(value->Minor(), separator);
}

std::string RateShown(std::string rate, char separator) {
  // Works on its own copy. A rate such as "13/10" has no comma and passes through as it is.
  std::replace(rate.begin(), rate.end(), ',', separator);
  return rate;
}

std::size_t Chars(std::string_view text);

std::string Padded(std::string_view text, std::size_t width, bool right) {
  const std::size_t chars = Chars(text);
  // The comparison comes before the subtraction because the sizes are unsigned: a text wider than
  // its column would otherwise ask for a huge pad. Such a text is kept whole and pushes the row
  // out.
  const std::string pad(chars < width ? width - chars : 0, ' ');
  return right ? pad + std::string(text) : std::string(text) + pad;
}

std::string Heading(const Scenario& scenario, const RiskSection& section) {
  if (section.instance < 0) return "Vor dem Prozess";
  const Instance& instance = scenario.instances[static_cast<std::size_t>(section.instance)];
  std::string heading(CourtName(instance.court));
  // The kind of court is named only for the first instance; for the others the flag has no effect.
  if (instance.court == Court::kFirst) {
    heading += instance.districtCourt ? " (Amtsgericht)" : " (Landgericht)";
  }
  heading += ": ";
  heading += EndingName(instance.ending);
  return heading;
}

std::size_t Chars(std::string_view text) {
  std::size_t chars = 0;
  // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so "für" has four bytes but
  // counts as 3. Padding by bytes would shift the rows with umlauts or a paragraph sign.
  for (const char c : text) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return chars;
}

// Serves both the measuring and the printing, so the column width fits what is really written.
std::string LineText(const RiskSection& section, std::size_t i) {
  const statement::Line& line = section.section.lines[i];
  std::string text = line.norm.empty() ? line.text : line.norm + " " + line.text;
  if (section.confidence[i] == Confidence::kSingleSource) text += " (eine Quelle)";
  return text;
}

// The columns of rate and value after the text, and of the amount.
constexpr std::size_t kRateWidth = 8;
constexpr std::size_t kValueWidth = 16;
constexpr std::size_t kAmountWidth = 14;

// The label spans the columns of text, rate and value: at a width of 40 it takes 40 + 8 + 16 = 64
// characters, and the amount ends where the amounts of the lines end.
std::string Sum(std::string_view label, money::Money amount, char separator, std::size_t width) {
  return "    " + Padded(label, width + kRateWidth + kValueWidth, false) +
         Padded(Grouped(amount, separator), kAmountWidth, true) + "\n";
}

}  // namespace

std::string CostRiskText(const Scenario& scenario, const CostRisk& risk, char separator) {
  if (!risk.fault.empty()) return risk.fault + "\n";
  const std::string currency(money::CurrencyCode(risk.currency));
  std::string out = "Kostenrisiko, Beträge in " + currency + ", Umsatzsteuer nach dem " +
                    money::FormatGermanDate(risk.date) + "\n";
  // The text column as wide as its widest line, so that every figure stands in its column.
  std::size_t width = 40;
  for (const RiskSection& section : risk.sections) {
    for (std::size_t i = 0; i < section.section.lines.size(); ++i) {
      width = std::max(width, Chars(LineText(section, i)));
    }
  }
  const auto sum = [&](std::string_view label, money::Money amount) {
    return Sum(label, amount, separator, width);
  };
  std::string heading;
  for (const RiskSection& section : risk.sections) {
    const std::string next = Heading(scenario, section);
    // Sections of one instance share a heading and must follow each other, or it would be printed
    // again. Different instances differ at least in the court, which cannot occur twice.
    if (next != heading) {
      heading = next;
      out += "\n" + heading + "\n";
    }
    out += "  ";
    out += PartyName(section.party);
    // Under legal aid the own lawyer's bill goes to the treasury, not to the client.
    if (scenario.legalAid && section.party == Party::kOwnLawyer) {
      out += " (Prozesskostenhilfe: aus der Staatskasse, § 49 RVG)";
    }
    out += "\n";
    for (std::size_t i = 0; i < section.section.lines.size(); ++i) {
      const statement::Line& line = section.section.lines[i];
      // Totals and lines run in parallel. The amount can be read without a test because a section
      // joins the result only after Compute found an amount for each line.
      const statement::LineTotal& total = section.totals.lines[i];
      const bool fee = line.kind == statement::LineKind::kFee;
      out += "    " + Padded(LineText(section, i), width, false) +
             Padded(fee ? RateShown(line.rate, separator) : "", kRateWidth, true) +
             Padded(fee ? ValueShown(line.value, separator) : "", kValueWidth, true) +
             Padded(Grouped(*total.amount, separator), kAmountWidth, true) + "\n";
    }
    if (section.party == Party::kCourt) {
      out += sum("Summe", *section.totals.gross);
    } else {
      out += sum("netto", *section.totals.net);
      out += sum("Umsatzsteuer " + std::to_string(section.totals.vatPercent.value_or(0)) + " %",
                 *section.totals.vat);
      out += sum("brutto", *section.totals.gross);
    }
  }
  // These are gross totals, before VAT deduction, legal aid and refunds, so they need not add up
  // to what the client bears below.
  out += "\nGesamt\n";
  out += sum("Gericht", risk.court);
  out += sum("eigener Anwalt", risk.own);
  out += sum("Anwalt des Gegners", risk.opponent);
  out += "\nDer Mandant trägt\n";
  out += sum("wenn er verliert", risk.bearing.lost);
  out += sum("wenn er gewinnt", risk.bearing.won);
  out += sum("wenn er zu " + std::to_string(scenario.winPercent) + " % gewinnt (§ 92 ZPO)",
             risk.bearing.share);
  if (risk.bearing.settlement) {
    out += sum("nach der Kostenregelung des Vergleichs", *risk.bearing.settlement);
  }
  // Notes are stored without a full stop, which is added here; the export writes them bare.
  for (const std::string& note : risk.notes) out += "\n" + note + ".\n";
  return out;
}

std::string CostRiskTsv(const Scenario& scenario, const CostRisk& risk) {
  std::string out;
  // Exports use a point and no grouping, whatever separator the report is given.
  const auto amount = [](money::Money m) { return money::FormatMinor(m.Minor(), '.'); };
  for (const RiskSection& section : risk.sections) {
    const std::string instance =
        section.instance < 0
            ? "vorprozessual"
            : std::string(
                  CourtName(scenario.instances[static_cast<std::size_t>(section.instance)].court));
    const std::string party(PartyName(section.party));
    for (std::size_t i = 0; i < section.section.lines.size(); ++i) {
      const statement::Line& line = section.section.lines[i];
      const bool fee = line.kind == statement::LineKind::kFee;
      const std::optional<money::Dm> value = money::ParseDm(line.value, ',');
      // Eight fields a row. Lines with a fixed amount leave rate and value empty but keep their
      // tabs, so the columns stay in place.
      out += instance + "\t" + party + "\t" + line.norm + "\t" + line.text + "\t" +
             (fee ? RateShown(line.rate, '.') : "") + "\t" +
             (fee && value ? money::FormatMinor(value->Minor(), '.') : "") + "\t" +
             amount(*section.totals.lines[i].amount) + "\t" +
             std::string(ConfidenceName(section.confidence[i])) + "\n";
    }
    // The word "summe" stands in the norm's field, and the amount in the seventh field like those
    // of the lines; the last field stays empty.
    out += instance + "\t" + party + "\tsumme\t\t\t\t" + amount(*section.totals.gross) + "\t\n";
  }
  out += "gericht\t" + amount(risk.court) + "\n";
  out += "eigener-anwalt\t" + amount(risk.own) + "\n";
  out += "gegner-anwalt\t" + amount(risk.opponent) + "\n";
  out += "verloren\t" + amount(risk.bearing.lost) + "\n";
  out += "gewonnen\t" + amount(risk.bearing.won) + "\n";
  out += "quote\t" + amount(risk.bearing.share) + "\n";
  if (risk.bearing.settlement) out += "vergleich\t" + amount(*risk.bearing.settlement) + "\n";
  for (const std::string& note : risk.notes) out += "hinweis\t" + note + "\n";
  return out;
}

// Gives four fields in a fixed order and no line end. Without a settlement the last is empty, but
// its tab remains.
std::string CostRiskSummary(const CostRisk& risk) {
  const auto amount = [](money::Money m) { return money::FormatMinor(m.Minor(), '.'); };
  return amount(risk.bearing.lost) + "\t" + amount(risk.bearing.won) + "\t" +
         amount(risk.bearing.share) + "\t" +
         (risk.bearing.settlement ? amount(*risk.bearing.settlement) : "");
}

std::string RiskCurveTsv(const std::vector<RiskPoint>& curve) {
  std::string out;
  for (const RiskPoint& point : curve) {
    char value[64];
    // The curve's values were already rounded to the cent, so two decimals lose nothing.
    std::snprintf(value, sizeof value, "%.2f", point.value);
    out += std::string(value) + "\t" + money::FormatMinor(point.lost.Minor(), '.') + "\t" +
           money::FormatMinor(point.share.Minor(), '.') + "\n";
  }
  return out;
}

}  // namespace costrisk
