// A statement whose date moves it into the other currency, and the value of the matter: its
// currency, the lines that follow it, and when a bill names it in its head.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "money/amount.h"
#include "statement/bill.h"
#include "statement/statement.h"
#include "statement/totals.h"
#include "test_statement.h"

namespace {

using money::Currency;
using statement::AmountLine;
using statement::FeeLine;
using statement::Statement;
using statement_test::Dated;

// The two days lie on either side of 1 January 2002, the first day on which a statement is in
// euro. Moving a statement from one to the other changes its currency, which is what sets off the
// conversion.
constexpr money::Date kMarch2003{2003, 3, 15};
constexpr money::Date kDecember2001{2001, 12, 15};

// A euro bill: a fee, an amount of 23,50 EUR and an advance of 200 EUR.
Statement EuroBill() {
  Statement s = Dated(kMarch2003, {FeeLine(fees::Law::kBrago, "10/10", "5000", "Prozeßgebühr"),
                                   AmountLine("Ablichtungen", "23,50")});
  s.advances = {{"Vorschuss", "200"}};
  return s;
}

// Takes one statement to DM, back to euro, and to DM once more without conversion. The list from
// AmountChangesFor is checked first, then the statement that WithDate makes by the same rules.
TEST(CurrencyChangeTest, ADateInTheOtherCurrencyConvertsTheTypedAmountsAtTheFixedRate) {
  const Statement euro = EuroBill();
  const std::vector<statement::AmountChange> changes =
      statement::AmountChangesFor(euro, kDecember2001);
  // The fee line gives no entry, so two are left, the amount line first and then the advance.
  ASSERT_EQ(changes.size(), 2u);
  // 23,50 × 1,95583 = 45,962005; 200 × 1,95583 = 391,166.
  EXPECT_FALSE(changes[0].advance);
  // The index counts within the entry's own list: this one points into the lines, the advance's 0
  // below into the advances.
  EXPECT_EQ(changes[0].index, 1u);
  EXPECT_EQ(changes[0].from, money::Money(Currency::kEur, 2350));
  EXPECT_EQ(changes[0].to, money::Money(Currency::kDm, 4596));
  EXPECT_EQ(changes[0].after, "45,96");
  EXPECT_TRUE(changes[1].advance);
  EXPECT_EQ(changes[1].index, 0u);
  // 391,166 DM is rounded to the nearest Pfennig, so up to 39117, while 45,962005 above goes down
  // to 4596.
  EXPECT_EQ(changes[1].to, money::Money(Currency::kDm, 39117));

  // The last argument decides whether the typed amounts are converted along with the date.
  const Statement converted = statement::WithDate(euro, kDecember2001, true);
  EXPECT_EQ(converted.date, kDecember2001);
  EXPECT_EQ(converted.lines[1].amount, "45,96");
  EXPECT_EQ(converted.advances[0].amount, "391,17");
  // A value is read by its edition's table, not converted.
  EXPECT_EQ(converted.lines[0].value, "5000");
  const statement::Totals totals = statement::ComputeTotals(converted);
  EXPECT_EQ(totals.currency, Currency::kDm);
  EXPECT_EQ(totals.expenses, money::Money(Currency::kDm, 4596));
  EXPECT_EQ(totals.advancesSum, money::Money(Currency::kDm, 39117));

  // And back: DM divided by the rate gives the euro amounts that were typed.
  const Statement back = statement::WithDate(converted, kMarch2003, true);
  // 45,96 / 1,95583 = 23,49897, rounded to 23,50, and 391,17 / 1,95583 = 200,002. The advance was
  // typed as "200" and comes back as "200,00", because a converted amount is written anew with two
  // decimals.
  EXPECT_EQ(back.lines[1].amount, "23,50");
  EXPECT_EQ(back.advances[0].amount, "200,00");

  // With false only the date moves. The texts stay as typed and now count as DM.
  const Statement kept = statement::WithDate(euro, kDecember2001, false);
  EXPECT_EQ(kept.date, kDecember2001);
  EXPECT_EQ(kept.lines, euro.lines);
  EXPECT_EQ(kept.advances, euro.advances);
}

// Each row's text is put into an amount line and into an advance, so both must follow the same
// rule.
TEST(CurrencyChangeTest, WhatIsConverted) {
  struct Row {
    const char* what;
    money::Date from;
    money::Date to;
    // Used for reading the typed text and for writing the converted one.
    char separator;
    std::string amount;
    std::optional<std::string> after;  // none: not converted, the text stays
  };
  // Conversion starts from the amount rounded to cents: 23,505 counts as 23,51, and 23,51 ×
  // 1,95583 = 45,9816 gives 45,98, where the unrounded text would give 45,97. Halves go up: 500 ×
  // 1,95583 = 977,915 becomes 977,92. A credit rounds by its size: -19,5583 becomes -19,56.
  const Row rows[] = {
      {"the last DM day to the first euro day",
       {2001, 12, 31},
       {2002, 1, 1},
       ',',
       "45,96",
       "23,50"},
      {"a credit, away from zero", kMarch2003, kDecember2001, ',', "-10", "-19,56"},
      {"digits beyond the cent count as the bill counted them", kMarch2003, kDecember2001, ',',
       "23,505", "45,98"},
      {"with the point", kMarch2003, kDecember2001, '.', "23.50", "45.96"},
      {"a half Pfennig, up", kMarch2003, kDecember2001, ',', "500", "977,92"},
      {"a text that is no number", kMarch2003, kDecember2001, ',', "abc", std::nullopt},
      {"an amount not typed yet", kMarch2003, kDecember2001, ',', "", std::nullopt},
      {"an amount too large to count", kMarch2003, kDecember2001, ',', "1E15", std::nullopt},
      {"another euro day", kMarch2003, {2007, 1, 1}, ',', "23,50", std::nullopt},
      {"another DM day", {1996, 6, 1}, kDecember2001, ',', "23,50", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Statement s = Dated(row.from, {AmountLine("Porto", row.amount)}, row.separator);
    s.advances = {{"", row.amount}};
    const std::vector<statement::AmountChange> changes = statement::AmountChangesFor(s, row.to);
    const Statement converted = statement::WithDate(s, row.to, true);
    // Without a change the text must survive character for character, even though WithDate was
    // asked to convert.
    if (!row.after) {
      EXPECT_TRUE(changes.empty());
      EXPECT_EQ(converted.lines[0].amount, row.amount);
      EXPECT_EQ(converted.advances[0].amount, row.amount);
      continue;
    }
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(converted.lines[0].amount, *row.after);
    EXPECT_EQ(converted.advances[0].amount, *row.after);
  }
}

// The edition day decides the currency of the value where one is set, otherwise the statement's
// date does. The bill's own currency follows the date alone, so the two can differ.
TEST(CurrencyChangeTest, TheMatterValueIsInTheCurrencyOfTheEditionDaysTables) {
  Statement s = EuroBill();
  s.matterValue = "10000";
  EXPECT_EQ(statement::MatterValueCurrency(s), Currency::kEur);
  // A mandate of 2001 billed in 2003: the bill is in euro, its value in DM.
  s.editionDay = money::Date{2001, 5, 10};
  EXPECT_EQ(statement::MatterValueCurrency(s), Currency::kDm);
  // The fee has to carry the matter value, or the head would leave the value blank.
  s.lines[0].value = "10000";
  const statement::Bill bill = statement::MakeBill(s);
  EXPECT_EQ(bill.head.currency, Currency::kEur);
  EXPECT_EQ(bill.head.matterValueCurrency, Currency::kDm);
  EXPECT_EQ(bill.head.matterValue, "10000");
  // A DM bill of a mandate in euro days.
  s.date = kDecember2001;
  // The first euro day is enough to make the value euro on a bill dated in DM.
  s.editionDay = money::Date{2002, 1, 1};
  EXPECT_EQ(statement::MatterValueCurrency(s), Currency::kEur);
}

TEST(CurrencyChangeTest, LinesThatTookTheMatterValueFollowIt) {
  Statement s = Dated(kMarch2003, {FeeLine(fees::Law::kBrago, "13/10", "5000", "Geschäftsgebühr"),
                                   FeeLine(fees::Law::kBrago, "3/10", "7000", "Erhöhung"),
                                   AmountLine("Porto", "5000")});
  s.matterValue = "5000";
  s.lines[0].followsMatterValue = true;
  s.lines[2].followsMatterValue = true;  // no value of the matter in an amount, whatever it says
  const Statement changed = statement::WithMatterValue(s, "8000");
  EXPECT_EQ(changed.matterValue, "8000");
  EXPECT_EQ(changed.lines[0].value, "8000");
  EXPECT_EQ(changed.lines[1].value, "7000");
  EXPECT_EQ(changed.lines[2].amount, "5000");
  EXPECT_EQ(changed.lines[2].value, "");
}

TEST(CurrencyChangeTest, ABillNamesTheMatterValueOnlyWhereTheLinesAgree) {
  struct Row {
    const char* what;
    std::vector<statement::Line> lines;
    bool named;
  };
  // Makes a fee that differs from the others in its value alone.
  const auto fee = [](std::string value) {
    return FeeLine(fees::Law::kBrago, "10/10", std::move(value), "Gebühr");
  };
  // Values are compared as numbers together with their currency: "8000,00" agrees with "8000", but
  // 8000 under a table of December 2001 is DM and does not. Amount lines have no say, so a
  // statement without fees still names its value.
  const Row rows[] = {
      {"every fee on it", {fee("8000"), fee("8000"), AmountLine("Porto", "12")}, true},
      {"the same number written otherwise", {fee("8000,00")}, true},
      {"a fee on another value", {fee("8000"), fee("5000")}, false},
      {"a fee without a value yet", {fee("8000"), fee("")}, false},
      {"the same number by a table of the other currency",
       {fee("8000"), statement_test::WithDay(fee("8000"), {2001, 12, 1})},
       false},
      {"no fee", {AmountLine("Porto", "12")}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Statement s = Dated(kMarch2003, row.lines);
    s.matterValue = "8000";
    const statement::Bill bill = statement::MakeBill(s);
    // The head shows the statement's own text, "8000", even where the fee says "8000,00".
    EXPECT_EQ(bill.head.matterValue, row.named ? "8000" : "");
    // The currency is filled in even when the value is left out.
    EXPECT_EQ(bill.head.matterValueCurrency, Currency::kEur);
  }
}

}  // namespace
