#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "money/amount.h"
#include "statement/statement.h"
#include "statement/totals.h"
#include "test_statement.h"

namespace {

using statement::AmountLine;
using statement::ComputeSection;
using statement::FeeLine;
using statement::PostLumpSumLine;
using statement::Section;
using statement::SectionTotals;

std::optional<std::int64_t> Pfennig(const std::optional<money::Money>& amount) {
  if (!amount) return std::nullopt;
  return amount->Minor();
}

// The head the sections of one document share: a DM bill of 1 June 1996, tax at 15 %.
const statement::Statement kHead = statement_test::Dated({1996, 6, 1}, {});

// Two sections of one document, each with its own lump sum and tax: the first instance with
// 10/10 of 8000 DM (485 DM, lump sum 15 % = 72,75 DM capped at 40 DM), the second with 10/10 of
// 1200 DM (90 DM, lump sum 13,50 DM) and court fees of 100 DM that bear no tax. Worked as one
// section, the second lump sum would be a fault and the first would count 575 DM of fees.
TEST(SectionTest, SectionsOfOneDocumentAreWorkedOutApart) {
  const Section first{
      {FeeLine(fees::Law::kBrago, "10/10", "8000", "Prozeßgebühr"), PostLumpSumLine()}};
  const Section second{{FeeLine(fees::Law::kBrago, "10/10", "1200", "Prozeßgebühr"),
                        PostLumpSumLine(), AmountLine("Gerichtskosten", "100")}};
  Section secondTaxFree = second;
  secondTaxFree.lines[2].vat = false;

  struct Row {
    const char* name;
    Section section;
    std::vector<std::int64_t> lines;
    std::int64_t fees, expenses, net, taxable, vat, gross;
  };
  const Row rows[] = {
      // 525 DM net, 15 % of it 78,75 DM.
      {"first", first, {48500, 4000}, 48500, 4000, 52500, 52500, 7875, 60375},
      // 203,50 DM net; 15 % of the taxable 103,50 DM is 15,525, half up 15,53 DM.
      {"second", secondTaxFree, {9000, 1350, 10000}, 9000, 11350, 20350, 10350, 1553, 21903},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const SectionTotals totals = ComputeSection(row.section, kHead);
    ASSERT_EQ(totals.lines.size(), row.lines.size());
    for (std::size_t i = 0; i < row.lines.size(); ++i) {
      EXPECT_EQ(Pfennig(totals.lines[i].amount), row.lines[i]) << "line " << i + 1;
    }
    EXPECT_EQ(totals.currency, money::Currency::kDm);
    EXPECT_EQ(totals.faultyLines, 0);
    EXPECT_EQ(Pfennig(totals.fees), row.fees);
    EXPECT_EQ(Pfennig(totals.expenses), row.expenses);
    EXPECT_EQ(Pfennig(totals.net), row.net);
    EXPECT_EQ(Pfennig(totals.taxable), row.taxable);
    EXPECT_EQ(totals.vatPercent, 15);
    EXPECT_EQ(Pfennig(totals.vat), row.vat);
    EXPECT_EQ(Pfennig(totals.gross), row.gross);
  }

  // The same lines as one section: one lump sum of 15 % of 575 DM, capped at 40 DM; the second
  // lump sum is refused with the line of the first, counted within the section.
  Section both = first;
  both.lines.insert(both.lines.end(), secondTaxFree.lines.begin(), secondTaxFree.lines.end());
  const SectionTotals one = ComputeSection(both, kHead);
  EXPECT_EQ(Pfennig(one.lines[1].amount), 4000);
  EXPECT_FALSE(one.lines[3].amount);
  EXPECT_EQ(one.lines[3].fault,
            "Die Pauschale für Post und Telekommunikation steht schon in Zeile 2");
  EXPECT_EQ(one.faultyLines, 1);
}

// A statement's totals are those of its lines as one section, under its own head.
TEST(SectionTest, StatementIsItsLinesAsOneSection) {
  statement::Statement statement = statement_test::Dated(
      {1996, 6, 1}, {FeeLine(fees::Law::kBrago, "10/10", "8000", "Prozeßgebühr"),
                     FeeLine(fees::Law::kBrago, "x", "8000", "Verhandlungsgebühr"),
                     PostLumpSumLine(), AmountLine("Ablichtungen", "")});
  statement.advances = {{"", "100"}};
  const statement::Totals totals = statement::ComputeTotals(statement);
  const SectionTotals section = ComputeSection(Section{statement.lines}, statement);
  EXPECT_EQ(totals.faultyLines, section.faultyLines);
  EXPECT_EQ(totals.unfilledLines, section.unfilledLines);
  EXPECT_EQ(totals.fault, section.fault);
  EXPECT_EQ(totals.net, section.net);
  EXPECT_EQ(totals.gross, section.gross);
  ASSERT_EQ(totals.lines.size(), section.lines.size());
  for (std::size_t i = 0; i < section.lines.size(); ++i) {
    EXPECT_EQ(totals.lines[i].amount, section.lines[i].amount) << i;
    EXPECT_EQ(totals.lines[i].fault, section.lines[i].fault) << i;
  }
  // The lump sum waits for the faulty fee of line 2.
  EXPECT_EQ(section.lines[2].fault,
            "Die Pauschale hängt von der fehlerhaften BRAGO-Gebühr in Zeile 2 ab");
  EXPECT_EQ(section.unfilledLines, 1);
}

}  // namespace
