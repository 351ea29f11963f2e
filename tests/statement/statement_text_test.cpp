#include "statement/statement_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/text_to_float.h"
#include "statement/totals.h"

namespace {

using statement::AmountLine;
using statement::FeeLine;
using statement::Statement;

// Taxable 485 - 10.50 = 474.50 DM, 15 % = 71.175, 71.18 DM; net 474.50 + 0.50 = 475 DM;
// gross 546.18 DM / 1.95583 = 279.2574… EUR.
Statement Awkward() {
  Statement s;
  s.title = "Müller ./. Schmidt";
  s.date = {1996, 5, 14};
  s.separator = ',';
  s.lines = {FeeLine("brago", "10/10", "8000", "Prozeßgebühr; \"Klage\""),
             AmountLine("=HYPERLINK(\"x\")", "abc"), AmountLine("Gutschrift\nZeile 2", "-10,5"),
             AmountLine("-5", "0,5")};
  s.lines[3].vat = false;
  return s;
}

TEST(StatementTextTest, CsvQuotesDividesAndDisarmsFormulas) {
  const Statement s = Awkward();
  const statement::Totals t = statement::ComputeTotals(s);
  const std::string fault = convert::ConvertErrorMessage("abc");
  EXPECT_EQ(statement::StatementCsv(s, t, ','),
            "Nr.;Text;Gebührenordnung;Satz;Wert DM;USt;Betrag DM;Fehler\r\n"
            "1;\"Prozeßgebühr; \"\"Klage\"\"\";BRAGO;10/10;8000;ja;485,00;\r\n"
            "2;\"'=HYPERLINK(\"\"x\"\")\";;;;ja;;" +
                fault +
                "\r\n"
                "3;\"Gutschrift\nZeile 2\";;;;ja;-10,50;\r\n"
                "4;'-5;;;;nein;0,50;\r\n"
                ";Netto;;;;;475,00;\r\n"
                ";Umsatzsteuer 15 %;;;;;71,18;\r\n"
                ";Gesamt;;;;;546,18;\r\n"
                ";Gesamt EUR;;;;;279,26;\r\n");
  // With "." the fields are divided by ",", so a decimal "," can no longer split one.
  Statement point = s;
  point.lines[0].rate = "7,5/10";
  const std::string csv = statement::StatementCsv(point, statement::ComputeTotals(point), '.');
  EXPECT_NE(csv.find("\n1,\"Prozeßgebühr; \"\"Klage\"\"\",BRAGO,7.5/10,8000,ja,363.80,\r\n"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\n,Gesamt EUR,"), std::string::npos) << csv;
}

TEST(StatementTextTest, RulesNameWhatTheStatementUses) {
  Statement s = Awkward();
  const auto has = [](const std::vector<std::string>& rules, const std::string& part) {
    for (const std::string& rule : rules) {
      if (rule.find(part) != std::string::npos) return true;
    }
    return false;
  };
  std::vector<std::string> rules = statement::RulesUsed(s, statement::ComputeTotals(s), ',');
  EXPECT_TRUE(has(rules, "§ 11 Abs. 2 BRAGO"));
  EXPECT_FALSE(has(rules, "KostO:"));
  EXPECT_FALSE(has(rules, "GKG:"));
  EXPECT_FALSE(has(rules, "§ 26 BRAGO"));
  EXPECT_TRUE(has(rules, "Umsatzsteuer 15 % (§ 12 Abs. 1 UStG, Satz am 14.05.1996)"));
  EXPECT_TRUE(has(rules, "1 EUR = 1,95583 DM"));
  EXPECT_TRUE(has(rules, "Verordnung (EG) Nr. 1103/97"));
  EXPECT_TRUE(has(rules, "Berechnet mit Tarifex"));
  EXPECT_FALSE(has(rules, "möglicherweise nicht"));

  s.date = {2002, 1, 1};
  s.lines = {FeeLine("gkg", "1", "8000", ""), FeeLine("kosto", "1/4", "8000", ""),
             statement::PostLumpSumLine()};
  rules = statement::RulesUsed(s, statement::ComputeTotals(s), '.');
  EXPECT_FALSE(has(rules, "§ 11 Abs. 2 BRAGO"));
  EXPECT_TRUE(has(rules, "KostO:"));
  EXPECT_TRUE(has(rules, "GKG:"));
  EXPECT_TRUE(has(rules, "§ 26 BRAGO"));
  EXPECT_TRUE(has(rules, "Umsatzsteuer 16 %"));
  EXPECT_TRUE(has(rules, "1 EUR = 1.95583 DM"));
  EXPECT_TRUE(has(rules, "für den 01.01.2002 gelten sie möglicherweise nicht"));

  s.date = {1983, 1, 1};  // no rate known: no tax rule is claimed
  EXPECT_FALSE(has(statement::RulesUsed(s, statement::ComputeTotals(s), ','), "Umsatzsteuer"));
}

}  // namespace
