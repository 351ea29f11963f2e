#include "statement/edition_texts.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "fees/edition_catalog.h"
#include "money/date.h"

namespace statement {
namespace {

// The laws whose reduction the statement's choice touches: those of its fee lines, in order,
// each once; every law while it has no fee line yet.
std::vector<fees::Law> LawsOf(const Statement& statement) {
  std::vector<fees::Law> laws;
  for (const Line& line : statement.lines) {
    if (line.kind != LineKind::kFee) continue;
    if (std::find(laws.begin(), laws.end(), line.law) == laws.end()) laws.push_back(line.law);
  }
  if (laws.empty()) {
    for (const fees::LawInfo& info : fees::kLaws) laws.push_back(info.law);
  }
  return laws;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view divider) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += divider;
    text += parts[i];
  }
  return text;
}

}  // namespace

// Why a law offers no reduction on the day, short: the window names every law of the statement.
std::string WhyNoEast(const fees::Edition* edition, money::Date day) {
  if (edition == nullptr) return "keine Tabelle für diesen Tag";
  if (!edition->east.last) return "ohne Ermäßigung";
  // The reduction has a last day and does not hold: the day lies after it or before its first.
  if (*edition->east.last < day) return "nur bis " + money::FormatGermanDate(*edition->east.last);
  return "erst ab dem 03.10.1990";
}

EastOffer EastOfferOf(const Statement& statement) {
  const money::Date day = StatementEditionDay(statement);
  std::vector<std::string> whom;
  // Each reason once, with the laws it holds for.
  std::vector<std::pair<std::string, std::vector<std::string>>> why;
  for (const fees::Law law : LawsOf(statement)) {
    const fees::Edition* edition = fees::EditionOn(law, day);
    const std::string name(fees::DisplayName(fees::InfoOf(law)));
    if (edition != nullptr) {
      if (const std::optional<int> percent = edition->east.PercentOn(day)) {
        whom.push_back(name + " " + std::to_string(*percent) +
                       " %: " + std::string(edition->east.whom));
        continue;
      }
    }
    const std::string reason = WhyNoEast(edition, day);
    const auto same = std::find_if(why.begin(), why.end(),
                                   [&reason](const auto& known) { return known.first == reason; });
    if (same == why.end()) {
      why.push_back({reason, {name}});
    } else {
      same->second.push_back(name);
    }
  }
  std::vector<std::string> reasons;
  for (const auto& [reason, laws] : why) reasons.push_back(Joined(laws, ", ") + ": " + reason);
  EastOffer offer;
  offer.offered = !whom.empty();
  offer.note = offer.offered ? "Gilt, wenn zutrifft: " + Joined(whom, "; ") + "."
                             : "Keine Ermäßigung am " + money::FormatGermanDate(day) + ": " +
                                   Joined(reasons, "; ") + ".";
  return offer;
}

std::string LineEditionText(const Line& line, const LineTotal& total) {
  if (total.edition == nullptr) return {};
  // Short, so that the column stays narrow: the line's own day and choice in parentheses.
  std::vector<std::string> own;
  if (line.editionDay) own.push_back(money::FormatGermanDate(*line.editionDay));
  // The percent the core took, whichever choice asked for it; a line's own "no" shows as such.
  if (total.eastPercent) {
    own.push_back("Ost " + std::to_string(*total.eastPercent) + " %");
  } else if (line.east) {
    own.push_back(*line.east ? "Ost" : "nicht Ost");
  }
  const std::string name(total.edition->name);
  return own.empty() ? name : name + " (" + Joined(own, ", ") + ")";
}

}  // namespace statement
