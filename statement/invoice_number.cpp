/*
 * Treats the last run of digits in an invoice number as its counter and the text before and after
 * it as its series. The list of used numbers holds the highest of each series, the one last raised
 * in front, and the proposal counts on from that front entry. A number without a digit belongs to
 * no series and never enters the list.
 */
#include "statement/invoice_number.h"

#include <algorithm>

namespace statement {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the last run of digits lies: [first, end); none without a digit.
struct Digits {
  std::size_t first;
  std::size_t end;
};

// For "RE-2024/017a" this gives first 8 and end 11, the run "017"; the year stays in the prefix.
std::optional<Digits> LastDigits(std::string_view number) {
  std::size_t end = number.size();
  while (end > 0 && !IsDigit(number[end - 1])) --end;
  if (end == 0) return std::nullopt;
  std::size_t first = end;
  while (first > 0 && IsDigit(number[first - 1])) --first;
  return Digits{first, end};
}

// The run's value compared as a whole number of any length: without its leading zeros, the
// longer is the larger, and of equal length the later in the digits' order.
int CompareRuns(std::string_view a, std::string_view b) {
  const auto strip = [](std::string_view run) {
    // A run of zeros only gives npos, which min caps at the size, so "000" becomes empty and
    // equals "0".
    const std::size_t zeros = std::min(run.find_first_not_of('0'), run.size());
    return run.substr(zeros);
  };
  a = strip(a);
  b = strip(b);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

}  // namespace

std::optional<std::string> NextInvoiceNumber(std::string_view number) {
  const std::optional<Digits> digits = LastDigits(number);
  if (!digits) return std::nullopt;
  std::string run(number.substr(digits->first, digits->end - digits->first));
  std::size_t i = run.size();
  while (i > 0 && run[i - 1] == '9') run[--i] = '0';
  // Every digit was a 9 and is now 0, so the run grows: "99" becomes "100", while "099" keeps its
  // width as "100".
  if (i == 0) {
    run.insert(run.begin(), '1');
  } else {
    ++run[i - 1];
  }
  return std::string(number.substr(0, digits->first)) + run +
         std::string(number.substr(digits->end));
}

bool SameInvoiceSeries(std::string_view a, std::string_view b) {
  const std::optional<Digits> da = LastDigits(a);
  const std::optional<Digits> db = LastDigits(b);
  if (!da || !db) return false;
  // The run's width does not count: "R-9" and "R-10" are one series, "2024-5" and "2025-1" are
  // two.
  return a.substr(0, da->first) == b.substr(0, db->first) && a.substr(da->end) == b.substr(db->end);
}

bool InvoiceNumberAfter(std::string_view a, std::string_view b) {
  if (!SameInvoiceSeries(a, b)) return false;
  // Dereferencing is sound because a shared series implies digits in both.
  const Digits da = *LastDigits(a);
  const Digits db = *LastDigits(b);
  return CompareRuns(a.substr(da.first, da.end - da.first), b.substr(db.first, db.end - db.first)) >
         0;
}

std::vector<std::string> WithInvoiceNumberUsed(std::vector<std::string> highest,
                                               std::string_view used) {
  if (!LastDigits(used)) return highest;
  const auto same = std::find_if(highest.begin(), highest.end(), [used](const std::string& kept) {
    return SameInvoiceSeries(kept, used);
  });
  if (same != highest.end()) {
    // A number that is not higher leaves even the order unchanged, so entering an old invoice does
    // not alter the next proposal.
    if (!InvoiceNumberAfter(used, *same)) return highest;
    highest.erase(same);
  }
  highest.insert(highest.begin(), std::string(used));
  // Entries fall off the back, where the series raised longest ago stand.
  if (highest.size() > kKeptInvoiceSeries) highest.resize(kKeptInvoiceSeries);
  return highest;
}

std::optional<std::string> ProposedInvoiceNumber(const std::vector<std::string>& highest) {
  if (highest.empty()) return std::nullopt;
  return NextInvoiceNumber(highest.front());
}

}  // namespace statement
