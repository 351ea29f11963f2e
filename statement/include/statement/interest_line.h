#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "interest/interest.h"
#include "statement/statement.h"

namespace statement {

// The names of the kinds of interest in the file and in tarifex-cli: "default", "litigation",
// "fixed-costs", "contract", "base-plus".
std::string_view InterestKindKey(interest::Kind kind) noexcept;
std::optional<interest::Kind> InterestKindOfKey(std::string_view key) noexcept;

// Whether the kind's rate is typed into the line (`rate`): the points of kBasePlusPoints, the
// percent of kContractRate; the others take theirs from the law.
bool InterestKindTakesRate(interest::Kind kind) noexcept;

// An interest line is unfilled while its principal, either day or a rate its kind needs is not
// typed.
bool InterestLineUnfilled(const Line& line);

// The claim of an interest line under the statement's head, or the German message why it has
// none: interest is worked out on euro statements only, the principal must be an amount and
// the points or rate a number with at most two decimals. `entered` are the base rates the user
// entered (interest/entered_rates.h), for the change days the tables lack.
struct InterestClaimOf {
  std::optional<interest::Claim> claim;
  std::string fault;  // empty when claim holds
};
InterestClaimOf InterestClaim(const Line& line, const Statement& statement,
                              std::span<const interest::EnteredRate> entered = {});

// How the line is described where it has no text of its own, from its worked-out result:
// "Zinsen 5 Prozentpunkte über dem Basiszinssatz aus 1.000,00 EUR vom 01.02.2025 bis 31.12.2025";
// "Zinsen 4 % aus …" for a fixed rate; "Zinsen aus …" where the rate's make-up changes within the
// span or is not known.
std::string InterestText(const Line& line, const Statement& statement,
                         const interest::Result* result);

// One period of an interest line as the printed bill shows it under the line, so that a reader
// can follow the sum: "01.02.2025 bis 30.06.2025, 150/365 Tage, Basiszinssatz 2,27 % (§ 247 BGB
// ab 01.01.2025) + 5 Prozentpunkte = 7,27 % – § 288 Abs. 1 S. 2 BGB: 29,8767 EUR" (the amount
// unrounded to four places, as the periods are summed before the total is rounded).
std::string InterestPeriodText(const interest::Period& period, char separator);

}  // namespace statement
