// Editions by date through the real tarifex-cli: --on, the later laws, --ost, tables and the
// list of editions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "fees/edition_catalog.h"

namespace {

using Result = test_support::ProgramResult;

constexpr const char* kGerman = "de_DE.UTF-8";

struct Case {
  std::vector<std::string> args;
  std::string lang;
  std::string out;
};

void ExpectOutputs(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::string call;
    for (const std::string& arg : c.args) call += " " + arg;
    SCOPED_TRACE(c.lang + ":" + call);
    const Result r = RunCli(c.args, "", c.lang);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
  }
}

TEST(EditionCliTest, OnPicksTheEditionOfTheDay) {
  ExpectOutputs({
      {{"rvg", "--on", "2004-07-01", "300", "301"}, "C", "25.00\n45.00\n"},
      {{"rvg", "--on", "2013-07-31", "300"}, "C", "25.00\n"},
      {{"rvg", "--on=2013-08-01", "500"}, "C", "45.00\n"},
      {{"RVG", "--on", "2021-01-01", "500"}, "C", "49.00\n"},
      {{"rvg", "--on", "2025-06-01", "500", "65000"}, kGerman, "51,50\n1456,50\n"},
      {{"brago", "--on", "1994-07-01", "5000"}, "C", "320\n"},
      {{"brago", "--on", "2002-01-01", "5000"}, "C", "301.00\n"},
      {{"brago", "--on", "2002-01-01", "--rate", "13/10", "5000"}, "C", "391.30\n"},
      {{"kosto", "--on", "1995-03-01", "5000"}, "C", "50\n"},
      {{"kosto", "--on", "2002-01-01", "5000"}, "C", "42.00\n"},
      {{"kosto", "--on", "2013-07-31", "--rate", "1/8", "60000"}, "C", "18.38\n"},
      {{"gkg", "--on", "1990-01-01", "5000"}, "C", "132\n"},
      {{"gkg", "--on", "1990-01-01", "--rate", "1/2", "300"}, "C", "15.00\n"},
      {{"gkg", "--on", "2004-07-01", "--rate", "1/8", "5000"}, "C", "15.13\n"},
      {{"gkg", "--on", "2025-06-01", "3000"}, kGerman, "125,50\n"},
      {{"gnotkg-a", "--on", "2013-08-01", "500"}, "C", "35.00\n"},
      // Legal aid: the full fee up to the threshold, the printed row above it, the cap beyond.
      {{"rvg-pkh", "--on", "2004-07-01", "3000", "3000,01", "30000,01"},
       kGerman,
       "189,00\n195,00\n391,00\n"},
      {{"rvg-pkh", "--on", "2013-07-31", "1e9"}, "C", "391.00\n"},
      {{"RVG-PKH", "--on", "2013-08-01", "4000", "4000.01", "30001"},
       "C",
       "252.00\n257.00\n447.00\n"},
      {{"rvg-pkh", "--on", "2021-01-01", "--rate", "1,3", "5000"}, kGerman, "369,20\n"},
      {{"rvg-pkh", "--on", "2025-05-31", "--rate", "1.2", "5000"}, "C", "340.80\n"},
      {{"rvg-pkh", "--on", "2025-06-01", "4000", "80000", "80000.01"},
       "C",
       "295.00\n739.00\n786.00\n"},
      {{"GNotKG-B", "--on", "2020-01-01", "200000", "60000000"}, "C", "435.00\n26585.00\n"},
      // DM editions to euro, at the edition's own rate rule.
      {{"kosto", "--on", "1995-01-01", "--eur", "5000"}, "C", "50.00\t25.56\n"},
      {{"gkg", "--on", "1990-01-01", "--eur", "--rate", "1/10", "500"}, "C", "15.00\t7.67\n"},
  });
}

TEST(EditionCliTest, LaterLawsTakeTheEditionInForceToday) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char today[16];
  std::strftime(today, sizeof today, "%Y-%m-%d", &local);
  for (const char* law : {"rvg", "rvg-pkh", "gnotkg-a", "gnotkg-b"}) {
    SCOPED_TRACE(law);
    const Result plain = RunCli({law, "5000", "1234567,89"});
    const Result dated = RunCli({law, "--on", today, "5000", "1234567,89"});
    EXPECT_EQ(plain.status, 1);  // the second text is no number under C
    EXPECT_EQ(plain.out, dated.out);
    EXPECT_EQ(plain.err, dated.err);
    EXPECT_THAT(plain.out, testing::MatchesRegex("[0-9]+\\.[0-9][0-9]\n"));
  }
}

// A day in the 1994 tables computes as no day does: the same edition gives the same fees, also a
// small rate of a full fee beyond 10^15 DM, which stays below the limit.
TEST(EditionCliTest, ADayOfThe1994TablesComputesAsWithoutOne) {
  for (const std::string option : {"--rate=1/1000", "--rate=13/10", "--eur"}) {
    SCOPED_TRACE(option);
    const Result plain = RunCli({"brago", option, "5000", "1E20"});
    const Result dated = RunCli({"brago", "--on", "1995-01-01", option, "5000", "1E20"});
    EXPECT_EQ(plain.out, dated.out);
    EXPECT_EQ(plain.err, dated.err);
    EXPECT_EQ(plain.status, dated.status);
  }
  EXPECT_EQ(RunCli({"brago", "--on", "1995-01-01", "--rate", "1/1000", "1E20"}).status, 0);
}

TEST(EditionCliTest, EasternReduction) {
  ExpectOutputs({
      {{"brago", "--on", "2003-01-01", "--ost", "300"}, "C", "22.50\n"},
      {{"brago", "--ost", "--on", "2003-01-01", "--rate", "7,5/10", "300"}, kGerman, "16,88\n"},
      {{"brago", "--on", "2003-01-01", "--ost", "--rate", "3/10", "300"}, "C", "10.00\n"},
      {{"kosto", "--on", "1995-01-01", "--ost", "5000"}, "C", "40.00\n"},
      {{"kosto", "--on", "1996-07-01", "--ost", "5000"}, "C", "45.00\n"},
      {{"gkg", "--on", "1996-07-01", "--ost", "--eur", "5000"}, "C", "144.00\t73.63\n"},
      {{"gkg", "--on", "1991-01-01", "--ost", "300"}, "C", "15.00\n"},  // 12 DM: the minimum
  });
}

TEST(EditionCliTest, RefusalsAreOneLineEach) {
  struct Refusal {
    std::vector<std::string> args;
    std::string message;
  };
  const Refusal cases[] = {
      {{"brago", "--on", "2004-07-01", "5000"},
       "die BRAGO hat für den 01.07.2004 keine Tabelle: für Aufträge ab 1.7.2004 gilt das RVG "
       "(rvg)"},
      {{"brago", "--on", "1990-01-01"},
       "die BRAGO hat für den 01.01.1990 keine Tabelle: vor dem 01.07.1994 ist hier keine "
       "Tabelle der BRAGO bekannt"},
      {{"kosto", "--on", "1994-06-30", "5000"},
       "die KostO hat für den 30.06.1994 keine Tabelle: vor dem 01.07.1994 ist hier keine "
       "Tabelle der KostO bekannt"},
      {{"kosto", "--on", "2013-08-01", "5000"},
       "die KostO hat für den 01.08.2013 keine Tabelle: für Kosten ab 1.8.2013 gilt das GNotKG "
       "(gnotkg-a, gnotkg-b; § 136 GNotKG)"},
      {{"rvg", "--on", "2004-06-30", "5000"},
       "das RVG hat für den 30.06.2004 keine Tabelle: für Aufträge vor dem 1.7.2004 gilt die "
       "BRAGO (brago)"},
      {{"rvg-pkh", "--on", "2004-06-30", "5000"},
       "das RVG (PKH/VKH) hat für den 30.06.2004 keine Tabelle: § 123 BRAGO, der vorher galt, "
       "bietet Tarifex nicht, da er nur aus einer Abschrift bekannt ist, deren Zeile 16.000 DM "
       "→ 450 DM unter der Zeile 14.000 DM → 455 DM liegt und so nicht stimmen kann, und seine "
       "Euro-Fassung von 2002 bis 2004 nicht gefunden wurde"},
      {{"gkg", "--on", "1986-12-31", "5000"},
       "das GKG hat für den 31.12.1986 keine Tabelle: vor dem 01.01.1987 ist hier keine Tabelle "
       "des GKG bekannt"},
      {{"rvg", "--on", "2005-02-29", "5000"}, "'2005-02-29' ist kein gültiges Datum (JJJJ-MM-TT)"},
      {{"rvg", "--on", "1.1.2005", "5000"}, "'1.1.2005' ist kein gültiges Datum (JJJJ-MM-TT)"},
      {{"rvg", "--on"}, "--on braucht ein DATUM (JJJJ-MM-TT)"},
      {{"rvg", "--on", "2020-01-01", "--on", "2021-01-01"}, "--on ist doppelt angegeben"},
      {{"rvg", "--eur", "500"}, "--eur rechnet DM in Euro um; RVG 2025 rechnet schon in Euro"},
      {{"kosto", "--on", "2002-01-01", "--eur", "5000"},
       "--eur rechnet DM in Euro um; KostO 2002 (Euro) rechnet schon in Euro"},
      {{"rvg", "--on", "2020-01-01", "--ost", "500"},
       "--ost gilt nicht für RVG 2013 am 01.01.2020: die Ermäßigung des Einigungsvertrags galt "
       "für GKG, KostO und BRAGO, nicht für das RVG"},
      {{"gnotkg-a", "--on", "2020-01-01", "--ost", "500"},
       "--ost gilt nicht für GNotKG 2013 Tabelle A am 01.01.2020: die Ermäßigung des "
       "Einigungsvertrags galt für GKG, KostO und BRAGO, nicht für das GNotKG"},
      {{"gkg", "--on", "2005-01-01", "--ost", "5000"},
       "--ost gilt nicht für GKG 2004 am 01.01.2005: die Ermäßigung des Einigungsvertrags "
       "endete für das GKG am 01.07.2004"},
      {{"gkg", "--on", "1990-10-02", "--ost", "5000"},
       "--ost gilt nicht für GKG 1987 am 02.10.1990: die Ermäßigung für die neuen Länder gilt "
       "erst ab dem 03.10.1990"},
      {{"kosto", "--on", "2005-01-01", "--ost", "5000"},
       "--ost gilt nicht für KostO 2002 (Euro) am 01.01.2005: die Ermäßigung der KostO endete am "
       "01.07.2004 (§ 162 KostO; sein Wortlaut für die Länder außer Berlin ist nicht belegt)"},
      {{"kosto", "--ost", "5000"},
       "--ost braucht --on DATUM: der Tag bestimmt, ob 20 % oder 10 % gelten"},
      {{"kosto", "--ost", "--ost"}, "--ost ist doppelt angegeben"},
      {{"table", "brago", "--on", "2005-01-01"},
       "die BRAGO hat für den 01.01.2005 keine Tabelle: für Aufträge ab 1.7.2004 gilt das RVG "
       "(rvg)"},
      {{"table", "rvg", "--on", "2005-13-01"}, "'2005-13-01' ist kein gültiges Datum (JJJJ-MM-TT)"},
  };
  for (const Refusal& c : cases) {
    std::string call;
    for (const std::string& arg : c.args) call += " " + arg;
    SCOPED_TRACE(call);
    const Result r = RunCli(c.args, "5000\n", kGerman);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tarifex-cli: " + c.message +
                         "\n„tarifex-cli --help“ zeigt den Aufruf und die "
                         "Optionen.\n");
  }
}

TEST(EditionCliTest, BatchOfAnEdition) {
  const Result r = RunCli({"rvg", "--on", "2025-06-01"}, "500\r\nabc\n1E20\n65000\n", kGerman);
  EXPECT_EQ(r.out, "51,50\n\n\n1456,50\n");
  EXPECT_EQ(r.err,
            "tarifex-cli: Zeile 2: 'abc' ist kein gültiger Gleitkommawert\n"
            "tarifex-cli: Zeile 3: '1E20' ergibt eine Gebühr ab 10^15 EUR; Beträge ab 10^15 EUR "
            "(1.000.000.000.000.000 EUR) werden nicht berechnet\n");
  EXPECT_EQ(r.status, 1);
}

std::string PrintedColumn(const std::string& file, int column) {
  std::ifstream in(std::string(TARIFEX_PRINTED_DIR) + "/" + file);
  EXPECT_TRUE(in) << file;
  std::string text;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string value;
    std::string fee;
    for (int i = 0; i <= column; ++i) std::getline(fields, i == 0 ? value : fee, '\t');
    text += value + "\t" + fee + "\n";
  }
  return text;
}

// The command's tables are the statutes' printed tables, row for row.
TEST(EditionCliTest, TablesAreThePrintedTables) {
  struct Printed {
    std::vector<std::string> args;
    std::string file;
    int column;
  };
  const Printed cases[] = {
      {{"table", "rvg", "500000", "--on", "2025-06-01"}, "rvg-2025.tsv", 1},
      {{"table", "rvg", "--on", "2010-01-01", "500000"}, "rvg-2004.tsv", 1},
      {{"table", "gkg", "500000", "--on", "2014-01-01"}, "gkg-2013.tsv", 1},
      {{"table", "kosto", "1000000", "--on", "2010-01-01"}, "kosto-euro.tsv", 1},
      {{"table", "gnotkg-b", "3000000", "--on", "2025-06-01"}, "gnotkg-2025.tsv", 2},
      {{"table", "rvg-pkh", "30000", "--on", "2010-01-01"}, "rvg-pkh-2004.tsv", 1},
      {{"table", "rvg-pkh", "30000", "--on", "2013-08-01"}, "rvg-pkh-2013.tsv", 1},
      {{"table", "rvg-pkh", "50000", "--on", "2021-01-01"}, "rvg-pkh-2021.tsv", 1},
      {{"table", "rvg-pkh", "80000", "--on", "2025-06-01"}, "rvg-pkh-2025.tsv", 1},
  };
  for (const Printed& c : cases) {
    SCOPED_TRACE(c.file);
    const Result r = RunCli(c.args);
    EXPECT_EQ(r.out, PrintedColumn(c.file, c.column));
    EXPECT_EQ(r.status, 0) << r.err;
  }
  ExpectOutputs({
      {{"table", "rvg", "1000", "--on", "2025-06-01"}, kGerman, "500\t51,50\n1000\t93,00\n"},
      {{"table", "gkg", "900", "--on", "1991-01-01"}, "C", "300\t15\n600\t24\n900\t33\n"},
      {{"table", "brago", "1200", "--on", "1999-01-01"}, "C", "600\t50\n1200\t90\n"},
  });
}

TEST(EditionCliTest, EditionsAreListedWithTheirDaysAndCitations) {
  const Result r = RunCli({"editions"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::vector<std::string> lines;
  std::istringstream out(r.out);
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), std::size(fees::kEditions));
  for (const std::string& line : lines) {
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 5) << line;
  }
  EXPECT_THAT(lines, testing::Contains(
                         "rvg\tRVG 2025\t2025-06-01\t\tEUR\tRVG § 13 und Anlage 2, KostBRÄG 2025, "
                         "BGBl. 2025 I Nr. 109"));
  EXPECT_THAT(lines, testing::Contains(
                         "brago\tBRAGO 1994\t1994-07-01\t2001-12-31\tDM\tBRAGO § 11 und Anlage, "
                         "Fassung des KostRÄndG 1994, BGBl. I 1994 S. 1325"));
  EXPECT_THAT(
      lines, testing::Contains(testing::StartsWith("gkg\tGKG 1987\t1987-01-01\t1994-06-30\tDM\t")));
  const Result rules = RunCli({"editions", "--rules"});
  EXPECT_EQ(rules.status, 0);
  std::istringstream ruleOut(rules.out);
  std::string first;
  std::getline(ruleOut, first);
  EXPECT_EQ(std::count(first.begin(), first.end(), '\t'), 10) << first;
  EXPECT_THAT(first, testing::HasSubstr("auf volle 10 Pfennig aufgerundet (§ 11 Abs. 2 Satz 2"));
  EXPECT_THAT(first, testing::HasSubstr("(§ 26 BRAGO)"));
  const Result bad = RunCli({"editions", "--all"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err.find("tarifex-cli: unbekannte Option '--all'\n"), 0u) << bad.err;
}

// The rules' texts under each edition, as the rules describe themselves (wrapped to lines).
TEST(EditionCliTest, HelpListsTheEditionsAndTheirRules) {
  const Result help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  std::string text;
  for (std::size_t i = 0; i < help.out.size(); ++i) {
    if (help.out[i] != '\n') {
      text += help.out[i];
      continue;
    }
    text += ' ';
    while (i + 1 < help.out.size() && help.out[i + 1] == ' ') ++i;
  }
  for (const fees::Edition& e : fees::kEditions) {
    SCOPED_TRACE(std::string(e.name));
    EXPECT_THAT(text, testing::HasSubstr(std::string(e.name) + ", " + fees::DescribeDays(e) + ", " +
                                         std::string(money::CurrencyCode(e.currency)) + ": " +
                                         std::string(e.citation)));
    EXPECT_THAT(text, testing::HasSubstr(e.rounding.Describe(e.currency)));
    EXPECT_THAT(text, testing::HasSubstr(e.minimum.Describe(e.currency)));
    if (!e.notConfirmed.empty()) {
      EXPECT_THAT(text, testing::HasSubstr(std::string(e.notConfirmed)));
    }
  }
  for (const char* part : {"--on DATUM", "--ost", "editions [--rules]", "gnotkg-a",
                           "für Aufträge ab 1.7.2004 gilt das RVG",
                           "Mindestgebühr 15,00 EUR "
                           "(§ 13 RVG)",
                           "Regel dieses Programms", "Nicht belegt: der erste Tag",
                           "der Tag des unbedingten Auftrags (§§ 60, 61 RVG)"}) {
    EXPECT_THAT(text, testing::HasSubstr(part));
  }
}

}  // namespace
