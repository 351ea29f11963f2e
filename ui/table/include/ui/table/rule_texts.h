#pragma once

#include <QString>
#include <QStringList>

#include "fees/schedule_catalog.h"

// The legal version the tables are in.
QString LegalVersionText();

// How the full fee of the schedule is found.
QString FullFeeRuleText(const fees::NamedSchedule& schedule);

// How the schedule rounds a fee at a rate and the least fee it allows, with its source.
QString RateRuleText(const fees::NamedSchedule& schedule, char separator);

// Why no minimum fee is applied, for a schedule whose minimum is not confirmed; empty otherwise.
QString UnconfirmedMinimumText(const fees::NamedSchedule& schedule);

// How DM amounts become euro.
QString EuroRuleText(char separator);

// The rules that hold for a table of the schedule: full fee, fees at a rate, the note on the
// minimum where there is one, and the euro rule when euro amounts are shown.
QStringList RuleTexts(const fees::NamedSchedule& schedule, bool euro, char separator);
