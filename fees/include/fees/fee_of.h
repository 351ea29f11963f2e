#pragma once

// The one way a value becomes a fee: the statement's totals, the command line and the fee table
// all ask FeeOf, so a fee is worked out by one rule wherever it is shown.

#include <optional>
#include <span>
#include <string>

#include "fees/edition.h"
#include "fees/edition_catalog.h"
#include "fees/laws.h"
#include "money/amount.h"
#include "money/date.h"
#include "money/rate.h"

namespace fees {

// What a fee is asked for.
struct FeeQuery {
  Law law = Law::kKostO;
  money::Date day;  // the day that picks the edition, and the eastern reduction's percent
  double value = 0;
  // The rate of the full fee; none: the full fee itself as the table prints it, which a
  // reduction (east) still takes to the rate 1 with the edition's rounding and minimum.
  std::optional<money::Rate> rate;
  bool east = false;  // the eastern reduction, at the percent the edition gives on `day`
  // The currency of the document the fee goes into: a DM fee on a euro document is converted at
  // 1 EUR = 1,95583 DM to the cent; none: the edition's own.
  std::optional<money::Currency> currency;
};

// A fee, or why there is none.
struct FeeResult {
  // The edition that was looked up for the law and the day; null when the law has none on it.
  const Edition* edition = nullptr;
  std::optional<money::Money> editionFee;  // in the edition's currency
  std::optional<money::Money> fee;         // in the document's currency
  std::optional<int> eastPercent;          // the percent the reduction took; none without
  std::string fault;                       // a German sentence without the full stop; or empty
};

// The fee of the query by the edition of its law in force on its day in `catalog`. A day
// without an edition, a reduction the edition does not give that day, a fee that reaches
// 10^15 units and a euro fee on a DM document each give a fault that says so.
FeeResult FeeOf(const FeeQuery& query, std::span<const Edition> catalog = kEditions);

// The same with the edition already looked up for the query's law and day (a run of many values
// of one edition looks it up once). Never fails for want of an edition.
FeeResult FeeOf(const Edition& edition, const FeeQuery& query);

// The fee of `value` in the edition's currency under terms FeeOf has settled: the rate (none:
// the full fee as the table prints it) and the eastern reduction's percent (0: none). FeeOf is
// this with the lookups, the faults and the document's currency; a run of many values of one
// query settles the terms once and prices each value here. Nullopt when the fee reaches 10^15
// units of the currency.
std::optional<money::Money> FeeAt(const Edition& edition, double value,
                                  std::optional<money::Rate> rate, int eastPercent) noexcept;

// An amount of `edition` (a fee, the lump sum) in a document's `currency`: a DM amount on a euro
// document at 1 EUR = 1,95583 DM to the cent; a euro amount on a DM document is none, and
// `fault` says why.
std::optional<money::Money> InDocumentCurrency(const Edition& edition, money::Money amount,
                                               money::Currency currency, std::string& fault);

// Why a law has no edition on a day, as a sentence: "Die BRAGO hat für den 01.07.2005 keine
// Tabelle: für Aufträge ab 1.7.2004 gilt das RVG (rvg)".
std::string NoEditionFault(std::span<const Edition> catalog, Law law, money::Date day);

}  // namespace fees
