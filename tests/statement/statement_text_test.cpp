#include "statement/statement_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/text_to_float.h"
#include "fees/edition_catalog.h"
#include "statement/totals.h"
#include "test_statement.h"

namespace {

using statement::AmountLine;
using statement::FeeLine;
using statement::Statement;

// Taxable 485 - 10.50 = 474.50 DM, 15 % = 71.175, 71.18 DM; net 474.50 + 0.50 = 475 DM;
// gross 546.18 DM; no euro line in 1996.
Statement Awkward() {
  Statement s = statement_test::Dated(
      {1996, 5, 14}, {FeeLine(fees::Law::kBrago, "10/10", "8000", "Prozeßgebühr; \"Klage\""),
                      AmountLine("=HYPERLINK(\"x\")", "abc"),
                      AmountLine("Gutschrift\nZeile 2", "-10,5"), AmountLine("-5", "0,5")});
  s.lines[3].vat = false;
  return s;
}

TEST(StatementTextTest, CsvQuotesDividesAndDisarmsFormulas) {
  const Statement s = Awkward();
  const statement::Totals t = statement::ComputeTotals(s);
  const std::string fault = convert::ConvertErrorMessage("abc");
  EXPECT_EQ(statement::StatementCsv(s, t, ','),
            "Nr.;Text;Vorschrift;Gebührenordnung;Satz;Wert DM;USt;Betrag DM;Fehler\r\n"
            "1;\"Prozeßgebühr; \"\"Klage\"\"\";;BRAGO;10/10;8000;ja;485,00;\r\n"
            "2;\"'=HYPERLINK(\"\"x\"\")\";;;;;ja;;" +
                fault +
                "\r\n"
                "3;\"Gutschrift\nZeile 2\";;;;;ja;-10,50;\r\n"
                "4;'-5;;;;;nein;0,50;\r\n"
                ";Gebühren;;;;;;485,00;\r\n"
                ";Auslagen;;;;;;-10,00;\r\n"
                ";Netto;;;;;;475,00;\r\n"
                ";Umsatzsteuer 15 %;;;;;;71,18;\r\n"
                ";Gesamt;;;;;;546,18;\r\n");
  // With "." the fields are divided by ",", so a decimal "," can no longer split one. Dated
  // 1999, the bill has its euro line.
  Statement point = s;
  point.date = {1999, 5, 14};
  point.lines[0].rate = "7,5/10";
  const std::string csv = statement::StatementCsv(point, statement::ComputeTotals(point), '.');
  EXPECT_NE(csv.find("\n1,\"Prozeßgebühr; \"\"Klage\"\"\",,BRAGO,7.5/10,8000,ja,363.80,\r\n"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\n,Gesamt EUR,"), std::string::npos) << csv;
}

// The bill's fields in the copy and the CSV: the head, the provisions, the subtotals, the
// advances after the gross sum and the amount due; the lump sum with its standard wording even
// where its own text is empty; no euro line when the statement leaves it out.
TEST(StatementTextTest, CopyAndCsvCarryTheBill) {
  Statement s = statement_test::Dated(
      {1996, 5, 14},
      {FeeLine(fees::Law::kBrago, "10/10", "8000", "Prozeßgebühr"), statement::PostLumpSumLine()});
  s.lines[0].norm = "§ 31 Abs. 1 Nr. 1 BRAGO";
  s.lines[1].text = "";
  s.client = "Erika Müller";
  s.clientAddress = "Hauptstraße 5\n10115 Berlin";
  s.fileNumber = "123/96";
  s.serviceFrom = money::Date{1996, 2, 1};
  s.serviceUntil = money::Date{1996, 4, 30};
  s.advances = {{"Vorschuss vom 02.03.1996", "500"}};
  s.euroLine = false;
  // 485 + 40 = 525 DM; 15 % = 78.75; 603.75 DM; less 500: 103.75 DM.
  const statement::Totals t = statement::ComputeTotals(s);
  const std::string text = statement::StatementPlainText(s, t, ',');
  for (const char* part :
       {"Mandant: Erika Müller\n", "Anschrift: Hauptstraße 5, 10115 Berlin\n",
        "Aktenzeichen: 123/96\n", "Leistungszeitraum: 01.02.1996 bis 30.04.1996\n",
        "§ 31 Abs. 1 Nr. 1 BRAGO", "Pauschale für Post- und Telekommunikationsdienstleistungen",
        "§ 26 BRAGO", "Gebühren", "485,00 DM", "Auslagen", "40,00 DM", "603,75 DM",
        "abzüglich Vorschuss vom 02.03.1996", "-500,00 DM", "Noch zu zahlen", "103,75 DM"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }
  EXPECT_EQ(text.find("Euro"), std::string::npos) << text;
  const std::string csv = statement::StatementCsv(s, t, ',');
  for (const char* part :
       {"\r\n1;Prozeßgebühr;§ 31 Abs. 1 Nr. 1 BRAGO;BRAGO;10/10;8000;ja;485,00;\r\n",
        "\r\n2;Pauschale für Post- und Telekommunikationsdienstleistungen;§ 26 "
        "BRAGO;;;;ja;40,00;\r\n",
        "\r\n;Gebühren;;;;;;485,00;\r\n", "\r\n;Auslagen;;;;;;40,00;\r\n",
        "\r\n;Gesamt;;;;;;603,75;\r\n",
        "\r\n;Vorschuss: Vorschuss vom 02.03.1996;;;;;;-500,00;\r\n",
        "\r\n;Noch zu zahlen;;;;;;103,75;\r\n"}) {
    EXPECT_NE(csv.find(part), std::string::npos) << part << "\n" << csv;
  }
  EXPECT_EQ(csv.find("EUR"), std::string::npos) << csv;
  for (const std::string& rule : statement::RulesUsed(s, t, ',')) {
    EXPECT_EQ(rule.find("EUR"), std::string::npos) << rule;
  }
  // The tab-separated lines of the command line name the lump sum too.
  EXPECT_NE(statement::StatementTsv(s, t).find("Pauschale für Post- und "
                                               "Telekommunikationsdienstleistungen\t"),
            std::string::npos);
}

// An advance deducts its amount with a minus, one of nothing (also one rounded to nothing) none.
// An advance is deducted with a minus; a negative one adds to what is due and says so with a
// plus; nothing has no sign.
TEST(StatementTextTest, AnAdvanceHasTheSignOfWhatItDoes) {
  Statement s = statement_test::Dated({1996, 5, 14}, {statement::AmountLine("Porto", "10")});
  s.advances = {{"", "0"}, {"Rest", "-0,001"}, {"Anzahlung", "5"}, {"Erstattung", "-50"}};
  const statement::Totals t = statement::ComputeTotals(s);
  const std::string text = statement::StatementPlainText(s, t, ',');
  for (const char* part : {"abzüglich Vorschuss  ", "abzüglich Rest  ", "abzüglich Anzahlung  "}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }
  EXPECT_EQ(text.find("-0,00"), std::string::npos) << text;
  EXPECT_NE(text.find(" 0,00 DM\nabzüglich Rest "), std::string::npos) << text;
  EXPECT_NE(text.find(" 0,00 DM\nabzüglich Anzahlung "), std::string::npos) << text;
  EXPECT_NE(text.find(" -5,00 DM\nabzüglich Erstattung "), std::string::npos) << text;
  // 11,50 DM gross, less 5,00 DM, plus the 50,00 DM of the negative advance.
  EXPECT_NE(text.find(" +50,00 DM\nNoch zu zahlen "), std::string::npos) << text;
  EXPECT_NE(text.find("56,50 DM"), std::string::npos) << text;
  EXPECT_EQ(text.find("--"), std::string::npos) << text;
}

// The clipboard's text is read by people: values and amounts in groups of thousands, the
// command line's without marks, so that a script reads each number as one word.
TEST(StatementTextTest, CopyGroupsThousands) {
  const Statement s = statement_test::Dated(
      {1996, 5, 14}, {FeeLine(fees::Law::kBrago, "10/10", "1000000", "Prozeßgebühr")});
  const statement::Totals t = statement::ComputeTotals(s);
  // 6,225 DM; 15 %: 933.75 DM; 7,158.75 DM.
  for (const auto& [separator, parts] :
       {std::pair{',', std::vector<std::string>{"1.000.000", "6.225,00 DM", "7.158,75 DM"}},
        std::pair{'.', std::vector<std::string>{"1,000,000", "6,225.00 DM", "7,158.75 DM"}}}) {
    const std::string marked = statement::StatementPlainText(s, t, separator, true);
    const std::string plain = statement::StatementPlainText(s, t, separator);
    for (const std::string& part : parts) {
      EXPECT_NE(marked.find(part), std::string::npos) << part << "\n" << marked;
      EXPECT_EQ(plain.find(part), std::string::npos) << part << "\n" << plain;
    }
  }
}

TEST(StatementTextTest, RulesNameWhatTheStatementUses) {
  Statement later = Awkward();
  later.date = {2002, 1, 1};
  later.lines = {FeeLine(fees::Law::kGkg, "1", "8000", ""),
                 FeeLine(fees::Law::kKostO, "1/4", "8000", ""), statement::PostLumpSumLine()};
  Statement in2000 = Awkward();
  in2000.date = {2000, 3, 1};
  Statement untaxed = later;
  untaxed.date = {1983, 1, 1};
  struct Case {
    const char* name;
    Statement statement;
    char separator;
    std::vector<std::string> named;    // parts some rule has
    std::vector<std::string> unnamed;  // parts no rule has
  };
  const Case cases[] = {
      {"BRAGO fees and amounts in 1996",
       Awkward(),
       ',',
       {"§ 11 Abs. 2 Satz 2 BRAGO", "Umsatzsteuer 15 % (§ 12 Abs. 1 UStG, Satz am 14.05.1996)"},
       {"Tarifex", "KostO:", "GKG:", "§ 26 BRAGO", "möglicherweise nicht", "1 EUR = 1,95583 DM",
        "2866/98"}},
      {"a DM bill of 2000 with its euro line",
       in2000,
       ',',
       {"1 EUR = 1,95583 DM (Verordnung (EG) Nr. 2866/98)", "Verordnung (EG) Nr. 1103/97"},
       {}},
      // A euro statement of 2002: the euro editions of its day, no lump sum without a lawyer's
      // fee, the tax to the cent and no conversion.
      {"court fees, KostO and a lump sum in 2002",
       later,
       '.',
       {"KostO:", "GKG:", "GKG 2002 (Euro) (01.01.2002 bis 30.06.2004",
        "KostO 2002 (Euro) (01.01.2002 bis 31.07.2013", "§ 32 Abs. 2 KostO", "Umsatzsteuer 16 %",
        "auf den Cent gerundet, ab 0.5 Cent"},
       {"§ 11 Abs. 2 Satz 2 BRAGO", "§ 26 BRAGO", "1 EUR = 1.95583 DM", "Pfennig"}},
      {"no rate known: no tax rule is claimed", untaxed, ',', {}, {"Umsatzsteuer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> rules =
        statement::RulesUsed(c.statement, statement::ComputeTotals(c.statement), c.separator);
    const auto has = [&rules](const std::string& part) {
      for (const std::string& rule : rules) {
        if (rule.find(part) != std::string::npos) return true;
      }
      return false;
    };
    for (const std::string& part : c.named) EXPECT_TRUE(has(part)) << part;
    for (const std::string& part : c.unnamed) EXPECT_FALSE(has(part)) << part;
  }
}

// The rules are the bill's reader's: what was applied with its source, for every edition of every
// law, never a word on the program or on what it leaves out; a rounding the provision does not
// give stands after the provision's parenthesis, not inside it.
TEST(StatementTextTest, RulesAreWrittenForTheBillsReader) {
  for (const fees::Edition& edition : fees::kEditions) {
    SCOPED_TRACE(std::string(edition.name));
    Statement s;
    s.date = edition.first;
    s.lines = {FeeLine(edition.law, "1", "8000", "Gebühr"), statement::PostLumpSumLine()};
    const statement::Totals t = statement::ComputeTotals(s);
    for (const std::string& rule : statement::RulesUsed(s, t, ',')) {
      for (const char* word : {"Programm", "Tarifex", "nicht belegt", "nicht eingebaut",
                               "nicht gefunden", "nur eine Quelle"}) {
        EXPECT_EQ(rule.find(word), std::string::npos) << word << "\n" << rule;
      }
    }
  }
  Statement rvg;
  rvg.date = {2025, 11, 14};
  rvg.lines = {FeeLine(fees::Law::kRvg, "1,3", "8000", "Verfahrensgebühr"),
               statement::PostLumpSumLine()};
  const std::vector<std::string> rules =
      statement::RulesUsed(rvg, statement::ComputeTotals(rvg), ',');
  EXPECT_NE(std::find(rules.begin(), rules.end(),
                      "Pauschale für Post und Telekommunikation: 20 % der Gebühren, höchstens "
                      "20,00 EUR (Nr. 7002 VV RVG); auf den Cent gerundet, 0,5 Cent aufgerundet; "
                      "gezählt werden die Gebühren nach RVG 2025"),
            rules.end());
  EXPECT_EQ(statement::CalculatedWith().rfind("Berechnet mit Tarifex Version", 0), 0u);
}

}  // namespace
