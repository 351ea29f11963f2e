#include "statement/invoice_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using statement::InvoiceNumberAfter;
using statement::NextInvoiceNumber;
using statement::ProposedInvoiceNumber;
using statement::WithInvoiceNumberUsed;
using Numbers = std::vector<std::string>;

TEST(InvoiceNumberTest, NextCountsTheLastDigitsUpKeepingTheirWidth) {
  struct Row {
    const char* number;
    std::optional<std::string> next;
  };
  const Row rows[] = {
      {"41", "42"},
      {"2025-0041", "2025-0042"},
      {"2025-0099", "2025-0100"},
      {"R-99/A", "R-100/A"},
      {"999", "1000"},
      {"0", "1"},
      {"RE 7 2025", "RE 7 2026"},                              // the last run, wherever it stands
      {"12345678901234567890123", "12345678901234567890124"},  // more than 64 bits
      {"Entwurf", std::nullopt},
      {"", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.number);
    EXPECT_EQ(NextInvoiceNumber(row.number), row.next);
  }
}

TEST(InvoiceNumberTest, AfterComparesWithinOneSeriesOnly) {
  EXPECT_TRUE(InvoiceNumberAfter("2025-0100", "2025-0099"));
  EXPECT_TRUE(InvoiceNumberAfter("R-100", "R-99"));  // by value, not by the digits' text
  EXPECT_FALSE(InvoiceNumberAfter("R-99", "R-100"));
  EXPECT_FALSE(InvoiceNumberAfter("2025-0042", "2025-0042"));
  EXPECT_FALSE(InvoiceNumberAfter("2025-042", "2025-0042"));   // leading zeros do not count
  EXPECT_FALSE(InvoiceNumberAfter("2026-0001", "2025-0099"));  // another series
  EXPECT_FALSE(InvoiceNumberAfter("A-2", "B-1"));
  EXPECT_FALSE(InvoiceNumberAfter("Entwurf", "Entwurf"));
}

TEST(InvoiceNumberTest, UsingANumberKeepsTheHighestOfEachSeries) {
  Numbers kept = WithInvoiceNumberUsed({}, "2025-0041");
  EXPECT_EQ(kept, Numbers{"2025-0041"});
  kept = WithInvoiceNumberUsed(kept, "2025-0042");
  EXPECT_EQ(kept, Numbers{"2025-0042"});
  // A bill of the series printed again takes nothing back: its successor was handed out.
  kept = WithInvoiceNumberUsed(kept, "2025-0017");
  EXPECT_EQ(kept, Numbers{"2025-0042"});
  EXPECT_EQ(ProposedInvoiceNumber(kept), "2025-0043");
  // A new series (a new year) goes in front and is proposed from...
  kept = WithInvoiceNumberUsed(kept, "2026-0001");
  EXPECT_EQ(kept, (Numbers{"2026-0001", "2025-0042"}));
  EXPECT_EQ(ProposedInvoiceNumber(kept), "2026-0002");
  // ...while an old bill of last year's series printed again leaves the proposal in this year's.
  kept = WithInvoiceNumberUsed(kept, "2025-0030");
  EXPECT_EQ(ProposedInvoiceNumber(kept), "2026-0002");
  // A number without a digit is of no series.
  EXPECT_EQ(WithInvoiceNumberUsed(kept, "Entwurf"), kept);
  EXPECT_EQ(ProposedInvoiceNumber({}), std::nullopt);
}

TEST(InvoiceNumberTest, OnlyTheSeriesUsedLastAreKept) {
  Numbers kept;
  for (std::size_t i = 0; i <= statement::kKeptInvoiceSeries; ++i) {
    kept = WithInvoiceNumberUsed(kept, "S" + std::to_string(i) + "-1");
  }
  ASSERT_EQ(kept.size(), statement::kKeptInvoiceSeries);
  EXPECT_EQ(kept.front(), "S" + std::to_string(statement::kKeptInvoiceSeries) + "-1");
  EXPECT_EQ(kept.back(), "S1-1");
}

}  // namespace
