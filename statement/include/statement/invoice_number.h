#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace statement {

// Invoice numbers run in series: a number's series is the text around its last run of digits,
// so "RE-2025-0041" and "RE-2025-0042" are of one series, "RE-2026-0001" starts another. A
// number without a digit is of no series and has no successor.

// The number after `number` in its series: its last run of digits counted up by one, keeping its
// width ("2025-0041" → "2025-0042", "R-99/A" → "R-100/A"); none without a digit.
std::optional<std::string> NextInvoiceNumber(std::string_view number);

// Whether `a` and `b` are of one series.
bool SameInvoiceSeries(std::string_view a, std::string_view b);

// Whether `a` comes after `b` in their series; false when they are of different series.
bool InvoiceNumberAfter(std::string_view a, std::string_view b);

// The highest number used in each series, the series used last in front. `used` takes the place
// of its series' number when it comes after it, or is added for a new series, and then stands in
// front; a number at or below the highest of its series (a bill printed again) changes nothing.
// At most kKeptInvoiceSeries are kept, the oldest dropped.
std::vector<std::string> WithInvoiceNumberUsed(std::vector<std::string> highest,
                                               std::string_view used);
inline constexpr std::size_t kKeptInvoiceSeries = 20;

// The number proposed for the next bill: the one after the highest of the series used last;
// none before any number was used.
std::optional<std::string> ProposedInvoiceNumber(const std::vector<std::string>& highest);

}  // namespace statement
