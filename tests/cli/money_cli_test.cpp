// Fees at a rate, euro amounts and fee tables through the real tarifex-cli.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "fees/brago_annex.h"

namespace {

using Result = test_support::ProgramResult;

constexpr const char* kGerman = "de_DE.UTF-8";
constexpr const char* kHelpPointer = "„tarifex-cli --help“ zeigt den Aufruf und die Optionen.\n";
constexpr const char* kTooLarge =
    "Beträge ab 10^15 DM (1.000.000.000.000.000 DM) werden nicht berechnet\n";

struct Case {
  std::vector<std::string> args;
  std::string lang;
  std::string out;
  std::string err;
  int status;
};

void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::string call;
    for (const std::string& arg : c.args) call += " '" + arg + "'";
    SCOPED_TRACE(c.lang + ":" + call);
    const Result r = RunCli(c.args, "", c.lang);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
  }
}

TEST(MoneyCliTest, FeesAtARate) {
  ExpectCases({
      {{"brago", "--rate", "13/10", "5000"}, "C", "416.00\n", "", 0},
      {{"brago", "--rate", "7.5/10", "4000"}, "C", "198.80\n", "", 0},  // 198.75 up to 10 Pf
      {{"brago", "--rate", "7,5/10", "4000"}, kGerman, "198,80\n", "", 0},
      {{"BRAGO", "--rate=1,3", "5000", "5000,5"}, kGerman, "416,00\n487,50\n", "", 0},
      {{"brago", "--rate", "3/1", "5000"}, "C", "960.00\n", "", 0},
      {{"brago", "--rate", "3", "5000"}, "C", "960.00\n", "", 0},
      {{"brago", "--rate", "22/10", "600"}, "C", "110.00\n", "", 0},  // no 10 Pf too many
      {{"brago", "--rate", "1/3", "4000"}, "C", "88.40\n", "", 0},    // 88.333...
      {{"brago", "--rate", "1/4", "600"}, "C", "20.00\n", "", 0},     // 12.50: the minimum
      {{"brago", "--rate", "3/10", "-5"}, "C", "20.00\n", "", 0},
      {{"brago", "--rate", "100", "1E10"}, "C", "3000322500.00\n", "", 0},
      // KostO and GKG: to the Pfennig, a half up, and no minimum.
      {{"kosto", "--rate", "4,05/10", "8000"}, kGerman, "26,33\n", "", 0},  // 26.325
      {{"kosto", "--rate", "1/3", "1"}, "C", "6.67\n", "", 0},
      {{"kosto", "--rate", "1/200", "4000"}, "C", "0.18\n", "", 0},  // 0.175
      {{"gkg", "--rate", "1/10", "500"}, "C", "5.00\n", "", 0},
      {{"gkg", "--rate", "0.5", "3000.01"}, "C", "72.50\n", "", 0},
  });
}

TEST(MoneyCliTest, EuroAmounts) {
  ExpectCases({
      {{"eur", "1000"}, "C", "511.29\n", "", 0},
      {{"eur", "1000"}, kGerman, "511,29\n", "", 0},
      {{"eur", "1,95583", "0,01", "-1000", "0"}, kGerman, "1,00\n0,01\n-511,29\n0,00\n", "", 0},
      {{"eur", "999999999999999"}, "C", "511291881196217.97\n", "", 0},
      {{"brago", "--eur", "5000"}, "C", "320.00\t163.61\n", "", 0},
      {{"brago", "--eur", "5000"}, kGerman, "320,00\t163,61\n", "", 0},
      {{"brago", "--eur", "--rate", "13/10", "5000"}, "C", "416.00\t212.70\n", "", 0},
      {{"brago", "--rate", "13/10", "--eur", "5000"}, "C", "416.00\t212.70\n", "", 0},
      {{"gkg", "--eur", "--rate", "1/10", "500"}, "C", "5.00\t2.56\n", "", 0},
  });
}

// Amounts of 10^15 DM and more are refused; the run goes on, as after a rejected text, and the
// full fee alone stays available for every value.
TEST(MoneyCliTest, RefusesTenToTheFifteenthDm) {
  const std::string feeTooLarge = "' ergibt eine Gebühr ab 10^15 DM; " + std::string(kTooLarge);
  ExpectCases({
      {{"eur", "1E15", "1000", "-1E15", "abc"},
       "C",
       "511.29\n",
       std::string("tarifex-cli: '1E15': ") + kTooLarge + "tarifex-cli: '-1E15': " + kTooLarge +
           "tarifex-cli: 'abc' ist kein gültiger Gleitkommawert\n",
       1},
      {{"kosto", "1E18"}, "C", "15000000056010\n", "", 0},
      {{"kosto", "--rate", "100", "1E17"}, "C", "150000005601000.00\n", "", 0},
      {{"kosto", "--rate", "100", "1E18", "5000"},
       "C",
       "5000.00\n",
       "tarifex-cli: '1E18" + feeTooLarge,
       1},
      {{"kosto", "1E300"}, "C", "1.5E295\n", "", 0},
      {{"kosto", "--eur", "1E300"}, "C", "", "tarifex-cli: '1E300" + feeTooLarge, 1},
      {{"gkg", "--rate", "1/1000", "1E300"}, "C", "", "tarifex-cli: '1E300" + feeTooLarge, 1},
  });
}

TEST(MoneyCliTest, BadRatesAndOptionsAreUsageErrors) {
  struct Bad {
    std::vector<std::string> args;
    std::string lang;
    std::string message;
  };
  const std::string notARate =
      "' ist kein gültiger Gebührensatz (ein Bruch p/q wie 13/10 oder 1/4 oder eine Zahl, größer "
      "als 0 und höchstens 100)";
  const Bad cases[] = {
      {{"brago", "--rate", "abc", "5000"}, "C", "'abc" + notARate},
      {{"brago", "--rate", "7,5/10", "5000"}, "C", "'7,5/10" + notARate},
      {{"brago", "--rate", "7.5/10", "5000"}, kGerman, "'7.5/10" + notARate},
      {{"brago", "--rate", "0/10"}, "C", "'0/10" + notARate},
      {{"brago", "--rate", "101"}, "C", "'101" + notARate},
      {{"brago", "--rate", "1/0"}, "C", "'1/0" + notARate},
      {{"brago", "--rate", "-1/2"}, "C", "'-1/2" + notARate},
      // Beyond 10^18 below the line; times 10^18 the first would wrap to 1/262144.
      {{"kosto", "--rate", "0.000000000000000001/1183241514548696285674702744127081", "1000000000"},
       "C",
       "'0.000000000000000001/1183241514548696285674702744127081" + notARate},
      {{"kosto", "--rate", "0.000000000000000001/1183241514548696285674702744127082", "1000000000"},
       "C",
       "'0.000000000000000001/1183241514548696285674702744127082" + notARate},
      {{"brago", "--rate="}, "C", "'" + notARate},
      {{"brago", "--rate"}, "C", "--rate braucht einen SATZ"},
      {{"brago", "--rate", "1/2", "--rate", "1/2"}, "C", "--rate ist doppelt angegeben"},
      {{"brago", "--eur", "--eur"}, "C", "--eur ist doppelt angegeben"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Result r = RunCli(c.args, "5000\n", c.lang);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tarifex-cli: " + c.message + "\n" + kHelpPointer);
  }
}

// Options count only directly after the law; later they are texts, as for the full fee.
TEST(MoneyCliTest, OptionsAfterATextAreTexts) {
  const Result r = RunCli({"brago", "5000", "--eur"});
  EXPECT_EQ(r.out, "320\n");
  EXPECT_EQ(r.err, "tarifex-cli: '--eur' ist kein gültiger Gleitkommawert\n");
  EXPECT_EQ(r.status, 1);
}

TEST(MoneyCliTest, BatchesKeepLinesInStep) {
  struct Batch {
    std::vector<std::string> args;
    std::string in;
    std::string out;
    std::string err;
  };
  const Batch batches[] = {
      {{"brago", "--rate", "7,5/10"},
       "4000\r\nabc\n\n1E18\n600",
       "198,80\n\n\n\n37,50\n",
       "tarifex-cli: Zeile 2: 'abc' ist kein gültiger Gleitkommawert\n"
       "tarifex-cli: Zeile 3: '' ist kein gültiger Gleitkommawert\n"
       "tarifex-cli: Zeile 4: '1E18' ergibt eine Gebühr ab 10^15 DM; " +
           std::string(kTooLarge)},
      {{"kosto", "--rate", "100"},
       "1E18\n5000\n",
       "\n5000,00\n",
       "tarifex-cli: Zeile 1: '1E18' ergibt eine Gebühr ab 10^15 DM; " + std::string(kTooLarge)},
      {{"eur"},
       "1000\n1E15\n1,95583\r\nx\n",
       "511,29\n\n1,00\n\n",
       std::string("tarifex-cli: Zeile 2: '1E15': ") + kTooLarge +
           "tarifex-cli: Zeile 4: 'x' ist kein gültiger Gleitkommawert\n"},
      {{"gkg", "--eur"}, "500\n", "50,00\t25,56\n", ""},
  };
  for (const Batch& b : batches) {
    SCOPED_TRACE(b.args.front() + " " + b.in);
    const Result r = RunCli(b.args, b.in, kGerman);
    EXPECT_EQ(r.out, b.out);
    EXPECT_EQ(r.err, b.err);
    EXPECT_EQ(r.status, b.err.empty() ? 0 : 1);
  }
}

std::string AnnexText() {
  std::string text;
  for (const fees::FeeTableRow& row : kBragoAnnexRows) {
    text += std::to_string(static_cast<long long>(row.bound)) + "\t" +
            std::to_string(static_cast<long long>(row.fee)) + "\n";
  }
  return text;
}

TEST(MoneyCliTest, TableUpToOneMillionIsTheLawsBragoTable) {
  const std::string annex = AnnexText();
  EXPECT_EQ(RunCli({"table", "brago"}).out, annex);
  const Result german = RunCli({"table", "BRAGO", "1000000,5"}, "", kGerman);
  EXPECT_EQ(german.out, annex);
  EXPECT_EQ(german.status, 0);
  EXPECT_EQ(german.err, "");
}

TEST(MoneyCliTest, TableRows) {
  ExpectCases({
      {{"table", "brago", "600"}, "C", "600\t50\n", "", 0},
      {{"table", "brago", "1199,99"}, kGerman, "600\t50\n", "", 0},
      {{"table", "brago", "599.99"}, "C", "", "", 0},
      {{"table", "brago", "-5"}, "C", "", "", 0},
      {{"table", "gkg", "4000"},
       "C",
       "600\t50\n1200\t70\n1800\t90\n2400\t110\n3000\t130\n4000\t145\n",
       "",
       0},
      {{"table", "kosto", "1E4"},
       "C",
       "2000\t20\n4000\t35\n6000\t50\n8000\t65\n10000\t80\n",
       "",
       0},
  });
}

TEST(MoneyCliTest, TableOfAHundredThousandRows) {
  const Result r = RunCli({"table", "brago", "9996200000"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::size_t lines = 0;
  for (const char c : r.out) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, 100000u);
  EXPECT_EQ(r.out.substr(0, AnnexText().size()), AnnexText());
  const std::string last = "9996200000\t29991825\n";
  EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last);
}

TEST(MoneyCliTest, TableUsageErrors) {
  struct Bad {
    std::vector<std::string> args;
    std::string message;
  };
  const Bad cases[] = {
      {{"table", "brago", "9996300000"},
       "die Tabelle bis 9996300000 hätte mehr als 100000 Zeilen; ein kleineres BIS wählen"},
      {{"table", "kosto", "1E300"},
       "die Tabelle bis 1E300 hätte mehr als 100000 Zeilen; ein kleineres BIS wählen"},
      {{"table", "brago", "abc"}, "'abc' ist kein gültiger Gleitkommawert"},
      {{"table", "brago", "10.000"}, "'10.000' ist kein gültiger Gleitkommawert"},
      {{"table", "gnotkg"}, "unbekannte Tabelle 'gnotkg'"},
      {{"table"}, "table braucht eine TABELLE"},
      {{"table", "brago", "600", "1200"}, "überzähliges Argument '1200'"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Result r = RunCli(c.args, "", kGerman);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tarifex-cli: " + c.message + "\n" + kHelpPointer);
  }
}

TEST(MoneyCliTest, HelpNamesTheRulesAndWhatIsNotConfirmed) {
  const Result help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  // The text as read, its lines and indents joined by single spaces.
  std::string text;
  for (const char c : help.out) {
    const bool space = c == ' ' || c == '\n';
    if (!space || (!text.empty() && text.back() != ' ')) text += space ? ' ' : c;
  }
  for (const char* part :
       {"table TABELLE [BIS]", "eur [BETRAG...]", "--rate SATZ", "--eur",
        "Ohne --on gelten diese Tabellen: brago BRAGO 1994, gkg GKG 1994, kosto KostO 1994 "
        "(KostRÄndG 1994, 01.07.1994 bis 31.12.2001)",
        "BRAGO 1994, 01.07.1994 bis 31.12.2001, DM",
        "auf volle 10 Pfennig aufgerundet (§ 11 Abs. 2 Satz 2 BRAGO)",
        "Mindestgebühr 20,00 DM (§ 11 Abs. 2 Satz 1 BRAGO)",
        "KostO 1994, 01.07.1994 bis 31.12.2001, DM",
        "keine Mindestgebühr (nicht belegt: die Mindestgebühr der DM-Fassung von 1994 bis 2001",
        "1,95583", "1103/97"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

}  // namespace
