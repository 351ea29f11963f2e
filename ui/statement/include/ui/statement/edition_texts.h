#pragma once

#include <QString>
#include <QStringList>

#include "statement/statement.h"
#include "statement/totals.h"

// The core's statement::EastOfferOf as the window shows it.
struct EastOffer {
  bool offered = false;
  QString note;
};
EastOffer EastOfferOf(const statement::Statement& statement);

// The core's statement::LineEditionText, a line's cell in the "Fassung" column.
QString LineEditionText(const statement::Line& line, const statement::LineTotal& total);
