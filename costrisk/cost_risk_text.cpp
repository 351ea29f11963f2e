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
  const std::optional<money::Dm> value = money::ParseDm(text, ',');
  if (!value) return text;
  return money::FormatGroupedMinor(value->Minor(), separator);
}

std::string RateShown(std::string rate, char separator) {
  std::replace(rate.begin(), rate.end(), ',', separator);
  return rate;
}

std::string Padded(std::string_view text, std::size_t width, bool right) {
  std::size_t chars = 0;
  for (const char c : text) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  const std::string pad(chars < width ? width - chars : 0, ' ');
  return right ? pad + std::string(text) : std::string(text) + pad;
}

std::string Heading(const Scenario& scenario, const RiskSection& section) {
  if (section.instance < 0) return "Vor dem Prozess";
  const Instance& instance = scenario.instances[static_cast<std::size_t>(section.instance)];
  std::string heading(CourtName(instance.court));
  if (instance.court == Court::kFirst) {
    heading += instance.districtCourt ? " (Amtsgericht)" : " (Landgericht)";
  }
  heading += ": ";
  heading += EndingName(instance.ending);
  return heading;
}

std::string Sum(std::string_view label, money::Money amount, char separator) {
  return "    " + Padded(label, 66, false) + Padded(Grouped(amount, separator), 14, true) + "\n";
}

}  // namespace

std::string CostRiskText(const Scenario& scenario, const CostRisk& risk, char separator) {
  if (!risk.fault.empty()) return risk.fault + "\n";
  const std::string currency(money::CurrencyCode(risk.currency));
  std::string out = "Kostenrisiko, Beträge in " + currency + ", Umsatzsteuer nach dem " +
                    money::FormatGermanDate(risk.date) + "\n";
  std::string heading;
  for (const RiskSection& section : risk.sections) {
    const std::string next = Heading(scenario, section);
    if (next != heading) {
      heading = next;
      out += "\n" + heading + "\n";
    }
    out += "  ";
    out += PartyName(section.party);
    out += "\n";
    for (std::size_t i = 0; i < section.section.lines.size(); ++i) {
      const statement::Line& line = section.section.lines[i];
      const statement::LineTotal& total = section.totals.lines[i];
      std::string text = line.norm.empty() ? line.text : line.norm + " " + line.text;
      if (section.confidence[i] == Confidence::kSingleSource) text += " (eine Quelle)";
      const bool fee = line.kind == statement::LineKind::kFee;
      out += "    " + Padded(text, 40, false) +
             Padded(fee ? RateShown(line.rate, separator) : "", 6, true) +
             Padded(fee ? ValueShown(line.value, separator) : "", 20, true) +
             Padded(Grouped(*total.amount, separator), 14, true) + "\n";
    }
    if (section.party == Party::kCourt) {
      out += Sum("Summe", *section.totals.gross, separator);
    } else {
      out += Sum("netto", *section.totals.net, separator);
      out += Sum("Umsatzsteuer " + std::to_string(section.totals.vatPercent.value_or(0)) + " %",
                 *section.totals.vat, separator);
      out += Sum("brutto", *section.totals.gross, separator);
    }
  }
  out += "\nGesamt\n";
  out += Sum("Gericht", risk.court, separator);
  out += Sum("eigener Anwalt", risk.own, separator);
  out += Sum("Anwalt des Gegners", risk.opponent, separator);
  out += "\nDer Mandant trägt\n";
  out += Sum("wenn er verliert", risk.bearing.lost, separator);
  out += Sum("wenn er gewinnt", risk.bearing.won, separator);
  out += Sum("wenn er zu " + std::to_string(scenario.winPercent) + " % gewinnt (§ 92 ZPO)",
             risk.bearing.share, separator);
  if (risk.bearing.settlement) {
    out += Sum("nach der Kostenregelung des Vergleichs", *risk.bearing.settlement, separator);
  }
  for (const std::string& note : risk.notes) out += "\n" + note + ".\n";
  return out;
}

std::string CostRiskTsv(const Scenario& scenario, const CostRisk& risk) {
  std::string out;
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
      out += instance + "\t" + party + "\t" + line.norm + "\t" + line.text + "\t" +
             (fee ? RateShown(line.rate, '.') : "") + "\t" +
             (fee && value ? money::FormatMinor(value->Minor(), '.') : "") + "\t" +
             amount(*section.totals.lines[i].amount) + "\t" +
             std::string(ConfidenceName(section.confidence[i])) + "\n";
    }
    out += instance + "\t" + party + "\tsumme\t\t\t\t" + amount(*section.totals.gross) + "\t\n";
  }
  out += "gericht\t" + amount(risk.court) + "\n";
  out += "eigener-anwalt\t" + amount(risk.own) + "\n";
  out += "gegner-anwalt\t" + amount(risk.opponent) + "\n";
  out += "verloren\t" + amount(risk.bearing.lost) + "\n";
  out += "gewonnen\t" + amount(risk.bearing.won) + "\n";
  out += "quote\t" + amount(risk.bearing.share) + "\n";
  if (risk.bearing.settlement) out += "vergleich\t" + amount(*risk.bearing.settlement) + "\n";
  return out;
}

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
    std::snprintf(value, sizeof value, "%.2f", point.value);
    out += std::string(value) + "\t" + money::FormatMinor(point.lost.Minor(), '.') + "\t" +
           money::FormatMinor(point.share.Minor(), '.') + "\n";
  }
  return out;
}

}  // namespace costrisk
