#pragma once

#include <string>

#include "statement/statement.h"
#include "statement/totals.h"

namespace statement {

// Whether the eastern reduction can apply on the statement's edition day (StatementEditionDay),
// for the laws of its fee lines (every law while it has none), and the note shown beside the
// choice: for whom it applies where one can ("Gilt, wenn zutrifft: BRAGO 10 %: …."), else why
// none can ("Keine Ermäßigung am 01.07.2005: …").
struct EastOffer {
  bool offered = false;
  std::string note;
};
EastOffer EastOfferOf(const Statement& statement);

// A line's "Fassung" text: the edition its fee was worked out by, with the line's own edition
// day and eastern choice where it has them ("RVG 2025 (02.07.2025, Ost)", "BRAGO 1994 (Ost
// 20 %)"); empty for a line without an edition.
std::string LineEditionText(const Line& line, const LineTotal& total);

}  // namespace statement
