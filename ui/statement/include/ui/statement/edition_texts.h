#pragma once

#include <QString>
#include <QStringList>

#include "statement/statement.h"
#include "statement/totals.h"

// Whether the eastern reduction can apply on the statement's edition day (its own, else its
// date), for the laws of its fee lines (every law while it has none), and the note shown beside
// its checkbox: for whom it applies where one can, else why none can.
struct EastOffer {
  bool offered = false;
  QString note;
};
EastOffer EastOfferOf(const statement::Statement& statement);

// A line's cell in the "Fassung" column: the edition its fee was worked out by, with the line's
// own edition day and eastern choice where it has them ("RVG 2025 (02.07.2025, Ost)"); empty for
// a line without an edition.
QString LineEditionText(const statement::Line& line, const statement::LineTotal& total);

// The notes a bill carries where the eastern reduction applies: per edition whose fee lines
// take it, the percent, the provision and for whom; empty where it applies to no line.
QStringList EastNotes(const statement::Statement& statement, const statement::Totals& totals);
