#pragma once

#include <QString>
#include <QStringList>

#include "fees/edition.h"

// The legal version of the main window's laws, the tables of 1994 a statement computes
// with: "Fassung: KostRÄndG 1994".
QString LegalVersionText();

// The edition a table is in, with its days: "Fassung: KostRÄndG 1994 (KostO 1994, 01.07.1994
// bis 31.12.2001)".
QString LegalVersionText(const fees::Edition& edition);

// How the full fee of the edition is found, in its currency, with its citation.
QString FullFeeRuleText(const fees::Edition& edition);

// How DM amounts become euro.
QString EuroRuleText(char separator);

// For an edition with printed rows (legal aid): which columns are whose, where the rows begin and
// end, and why the law has no table before its first edition.
QString PrintedRowsRuleText(const fees::Edition& edition, char separator);

// The eastern reduction of `percent` as the table applies it, with whom it is for.
QString EastRuleText(const fees::Edition& edition, int percent);

// The rules that hold for a table of the edition, each made by the rule itself: full fee,
// rounding of a fee at a rate, minimum fee, the eastern reduction where the edition has one
// (with `eastPercent` when it is applied, 0 when not), what no source confirms, and the euro
// rule when euro amounts are shown.
QStringList RuleTexts(const fees::Edition& edition, int eastPercent, bool euro, char separator);
