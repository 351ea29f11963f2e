#pragma once

#include <QList>
#include <QString>
#include <variant>

#include "money/rate.h"

// A rate column of the fee table: the rate as the user wrote it, for the header, and its value.
struct RateColumn {
  QString label;
  money::Rate rate;
};

// The rates of a text such as "3/10 5/10 7,5/10 13/10", separated by spaces or ";", in the
// order written; a rate written twice (also as another fraction of the same value) and the full
// fee itself, which the table always shows, are left out. For the first text that is no rate,
// the German message naming it.
std::variant<QList<RateColumn>, QString> ParseRateList(const QString& text, char separator);
