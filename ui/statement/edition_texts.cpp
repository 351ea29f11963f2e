/*
 * Passes each call on to the core's function of the same name in namespace statement and turns the
 * UTF-8 text it returns into a QString for the window.
 */
#include "ui/statement/edition_texts.h"

#include <string>

#include "statement/edition_texts.h"

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

EastOffer EastOfferOf(const statement::Statement& statement) {
  const statement::EastOffer offer = statement::EastOfferOf(statement);
  return {offer.offered, FromUtf8(offer.note)};
}

QString LineEditionText(const statement::Line& line, const statement::LineTotal& total) {
  return FromUtf8(statement::LineEditionText(line, total));
}
