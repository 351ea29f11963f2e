#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "interest/entered_rates.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

namespace {

using test_support::ProgramResult;
using test_support::ReadFile;

class StatementCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/tarifex-statement-cli-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  void TearDown() override {
    for (const std::string& f : files_) std::remove(f.c_str());
    rmdir(dir_.c_str());
  }

  std::string File(const std::string& name, const std::string& bytes) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    files_.push_back(path);
    return path;
  }

  // Runs `tarifex-cli statement ARGS...` under the locale `lang`.
  static ProgramResult Run(std::vector<std::string> args, const std::string& lang = "C") {
    args.insert(args.begin(), "statement");
    return RunCli(args, "", lang);
  }

  std::string dir_;
  std::vector<std::string> files_;
};

const std::string kSample = TARIFEX_SOURCE_DIR "/docs/sample.tarifex";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Characters, not bytes, so that "ß" counts once.
std::size_t Width(const std::string& text) {
  std::size_t width = 0;
  for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

TEST_F(StatementCommandTest, TsvRowsOfTheSample) {
  const ProgramResult r = Run({"--tsv", kSample}, "de_DE.UTF-8");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "Prozeßgebühr § 31 Abs. 1 Nr. 1 BRAGO\tbrago\t10/10\t8000\t485.00\tBRAGO 1994\t\n"
            "Verhandlungsgebühr § 31 Abs. 1 Nr. 2 BRAGO\tbrago\t10/10\t8000\t485.00\tBRAGO 1994\t\n"
            "Beweisgebühr § 31 Abs. 1 Nr. 3 BRAGO\tbrago\t10/10\t8000\t485.00\tBRAGO 1994\t\n"
            "Pauschale für Post- und Telekommunikationsdienstleistungen § 26 BRAGO\t\t\t\t40.00\t"
            "BRAGO 1994\t\n"
            "Ablichtungen, 47 Seiten\t\t\t\t23.50\t\t\n"
            "Verauslagter Gerichtskostenvorschuss\t\t\t\t615.00\t\t\n"
            "net\t2133.50\n"
            "vat\t15\t227.78\n"
            "gross\t2361.28\n"
            "eur\t1207.30\n");
}

TEST_F(StatementCommandTest, AlignedTextWithTheRegionalSeparator) {
  for (const std::string lang : {"C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(lang);
    const char sep = lang == "C" ? '.' : ',';
    const ProgramResult r = Run({kSample}, lang);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 16u) << r.out;
    EXPECT_EQ(lines[0], "Kostenrechnung: Müller ./. Schmidt, Klage auf Zahlung von 8.000 DM");
    EXPECT_EQ(lines[1], "Datum: 14.05.1996");
    // Every amount of a line ends in the same column, and the DM sums end there too.
    const std::size_t end = Width(lines[3]);
    for (std::size_t i = 4; i <= 9; ++i) EXPECT_EQ(Width(lines[i]), end) << lines[i];
    EXPECT_EQ(lines[4].substr(lines[4].size() - 6), std::string("485") + sep + "00");
    EXPECT_EQ(lines[9].substr(lines[9].size() - 6), std::string("615") + sep + "00");
    // Fees and expenses as subtotals, then net, tax and gross.
    const std::string sums[] = {"1455", "678", "2133", "227", "2361"};
    const std::string cents[] = {"00", "50", "50", "78", "28"};
    for (std::size_t i = 0; i < 5; ++i) {
      const std::string& line = lines[11 + i];
      EXPECT_EQ(Width(line), end + 3) << line;
      EXPECT_NE(line.find(sums[i] + sep + cents[i] + " DM"), std::string::npos) << line;
    }
    EXPECT_EQ(lines[11].rfind("Gebühren ", 0), 0u);
    EXPECT_EQ(lines[12].rfind("Auslagen ", 0), 0u);
    EXPECT_EQ(lines[13].rfind("Netto ", 0), 0u);
    EXPECT_EQ(lines[14].rfind("Umsatzsteuer 15 % auf 1518" + std::string(1, sep) + "50 DM", 0), 0u)
        << lines[14];
    EXPECT_EQ(lines[15].rfind("Gesamt ", 0), 0u);
    // No euro line on a bill of 1996: the rate was fixed only for 1999.
    EXPECT_EQ(r.out.find("EUR"), std::string::npos) << r.out;
  }
}

TEST_F(StatementCommandTest, FaultyLinesAreShownAndKeepTheOthers) {
  const std::string path = File("fehler.tarifex", R"({
  "format": "tarifex-statement", "version": 1, "title": "T", "date": "2002-03-01",
  "separator": ",", "lines": [
    {"kind": "fee", "schedule": "brago", "rate": "10/10", "value": "abc", "text": "Gebühr"},
    {"kind": "amount", "amount": "100", "text": "Auslagen"}
  ]})");
  const ProgramResult text = Run({path});
  EXPECT_EQ(text.status, 1);
  EXPECT_NE(text.out.find("Fehler: 'abc' ist kein gültiger Gleitkommawert"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("100.00"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("1 fehlerhafte Zeile"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Kostenrechnung ist in Euro"), std::string::npos) << text.out;

  const ProgramResult tsv = Run({path, "--tsv"});
  EXPECT_EQ(tsv.status, 1);
  // 2002: a euro statement, 16 % on the 100 EUR that are left; its euro sum is its gross sum.
  // The faulty fee still names the edition its day picks.
  EXPECT_EQ(tsv.out,
            "Gebühr\tbrago\t10/10\tabc\t\tBRAGO 2002 (Euro)\t\nAuslagen\t\t\t\t100.00\t\t\n"
            "net\t100.00\nvat\t16\t16.00\ngross\t116.00\neur\t116.00\n");
  EXPECT_NE(tsv.err.find("Zeile 1: 'abc' ist kein gültiger Gleitkommawert"), std::string::npos)
      << tsv.err;
  EXPECT_NE(tsv.err.find("Hinweis: "), std::string::npos) << tsv.err;
}

// Each line's edition: a mandate of 2001 billed in 2003 keeps the DM BRAGO, converted; an appeal
// under the RVG has its own. The text names them in a column, --tsv in the sixth field.
TEST_F(StatementCommandTest, EachLineNamesItsEdition) {
  const std::string path = File("fassungen.tarifex", R"({
  "format": "tarifex-statement", "version": 3, "title": "T", "date": "2005-03-01",
  "separator": ",", "editionDay": "2001-11-05", "lines": [
    {"kind": "fee", "schedule": "brago", "rate": "10/10", "value": "8000", "text": "Prozeßgebühr"},
    {"kind": "fee", "schedule": "rvg", "rate": "1,6", "value": "8000", "text": "Berufung",
     "editionDay": "2004-08-02"},
    {"kind": "amount", "amount": "12,50", "text": "Porto"}
  ]})");
  const ProgramResult tsv = Run({"--tsv", path});
  EXPECT_EQ(tsv.status, 0) << tsv.err;
  // 485 DM / 1,95583 = 247,976 -> 247,98 EUR; RVG 2004: 1,6 x 412 = 659,20 EUR.
  const std::vector<std::string> rows = Lines(tsv.out);
  ASSERT_GE(rows.size(), 3u) << tsv.out;
  EXPECT_EQ(rows[0], "Prozeßgebühr\tbrago\t10/10\t8000\t247.98\tBRAGO 1994\t");
  EXPECT_EQ(rows[1], "Berufung\trvg\t1.6\t8000\t659.20\tRVG 2004\t");
  EXPECT_EQ(rows[2], "Porto\t\t\t\t12.50\t\t");
  const ProgramResult text = Run({path});
  EXPECT_EQ(text.status, 0) << text.err;
  for (const char* part : {"Fassung", "BRAGO 1994", "RVG 2004", "Betrag EUR", "247.98"}) {
    EXPECT_NE(text.out.find(part), std::string::npos) << part << "\n" << text.out;
  }
}

// A text that is no number under the file's separator is shown as typed, with its fault, under
// every separator: never with its separators swapped into a number that counts as nothing.
TEST_F(StatementCommandTest, TextsThatAreNoNumberStayAsTyped) {
  const std::string path = File("getippt.tarifex", R"({
  "format": "tarifex-statement", "version": 1, "title": "T", "date": "1996-05-14",
  "separator": ",", "lines": [
    {"kind": "fee", "schedule": "brago", "rate": "7.5/10", "value": "8000", "text": "Satz"},
    {"kind": "fee", "schedule": "gkg", "rate": "1", "value": "8000.50", "text": "Wert"},
    {"kind": "amount", "amount": "12,50", "text": "Porto"}
  ]})");
  const ProgramResult tsv = Run({"--tsv", path});
  EXPECT_EQ(tsv.status, 1);
  const std::vector<std::string> rows = Lines(tsv.out);
  ASSERT_GE(rows.size(), 3u) << tsv.out;
  // A faulty line has no amount but names the edition its day picks; an amount line has none.
  EXPECT_EQ(rows[0], "Satz\tbrago\t7.5/10\t8000\t\tBRAGO 1994\t");
  EXPECT_EQ(rows[1], "Wert\tgkg\t1\t8000.50\t\tGKG 1994\t");
  EXPECT_EQ(rows[2], "Porto\t\t\t\t12.50\t\t");
  for (const std::string lang : {"C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(lang);
    const ProgramResult text = Run({path}, lang);
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.out.find("  7.5/10  "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  8000.50  "), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("7,5/10"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("8000,50"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Fehler: '8000.50' ist kein gültiger Gleitkommawert"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find(lang == "C" ? "12.50" : "12,50"), std::string::npos) << text.out;
  }
}

// The eastern reduction by each line's edition day: a mandate of May 1996 takes 20 %, one of
// July 1996 10 %; the text and --tsv name the percent of each line and once whom it attaches to.
TEST_F(StatementCommandTest, TheEasternReductionPerLine) {
  const std::string path = File("ost.tarifex", R"({
  "format": "tarifex-statement", "version": 4, "title": "T", "date": "1996-09-10",
  "separator": ",", "editionDay": "1996-05-14", "east": true, "lines": [
    {"kind": "fee", "schedule": "brago", "rate": "10/10", "value": "1200", "text": "Prozeßgebühr"},
    {"kind": "fee", "schedule": "brago", "rate": "10/10", "value": "1200", "text": "Verhandlung",
     "editionDay": "1996-07-02"},
    {"kind": "post-lump-sum"}
  ]})");
  // BRAGO 1994 at 1200 DM: 90 DM; 20 % off 72 DM, 10 % off 81 DM. Lump sum 15 % of 153 DM =
  // 22,95, up to 23,00 DM. 176 DM x 15 % = 26,40; 202,40 DM / 1,95583 = 103,4855 -> 103,49 EUR.
  const ProgramResult tsv = Run({"--tsv", path});
  EXPECT_EQ(tsv.status, 0) << tsv.err;
  EXPECT_EQ(tsv.out,
            "Prozeßgebühr\tbrago\t10/10\t1200\t72.00\tBRAGO 1994\t20\n"
            "Verhandlung\tbrago\t10/10\t1200\t81.00\tBRAGO 1994\t10\n"
            "Pauschale für Post- und Telekommunikationsdienstleistungen\t\t\t\t23.00\t"
            "BRAGO 1994\t\n"
            "net\t176.00\nvat\t15\t26.40\ngross\t202.40\neur\t103.49\n");
  EXPECT_EQ(tsv.err,
            "tarifex-cli: Hinweis: Ermäßigung für die neuen Länder in Zeilen 1 und 2 (BRAGO): "
            "Einigungsvertrag Anlage I Kap. III Sachgebiet A Abschnitt III Nr. 26 a; Satz 1: "
            "Kanzlei im Beitrittsgebiet, Satz 2: Gericht oder Behörde dort für einen "
            "Auftraggeber, der dort wohnt\n");

  const ProgramResult text = Run({path}, "de_DE.UTF-8");
  EXPECT_EQ(text.status, 0) << text.err;
  const std::vector<std::string> lines = Lines(text.out);
  // The table starts under the head, whose length depends on what the head names.
  const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("Nr.  ", 0) == 0;
  });
  ASSERT_GE(lines.end() - header, 3) << text.out;
  EXPECT_NE(header->find("Ermäßigung Ost"), std::string::npos) << text.out;
  EXPECT_NE(header[1].find("  20 %  "), std::string::npos) << header[1];
  EXPECT_NE(header[2].find("  10 %  "), std::string::npos) << header[2];
  EXPECT_NE(text.out.find("\nHinweis: Ermäßigung für die neuen Länder in Zeilen 1 und 2 (BRAGO): "
                          "Einigungsvertrag"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("202,40 DM"), std::string::npos) << text.out;

  // The RVG has none: the line is a fault with the reason.
  const std::string rvg = File("rvg-ost.tarifex", R"({
  "format": "tarifex-statement", "version": 4, "date": "2005-03-01", "separator": ",",
  "east": true, "lines": [
    {"kind": "fee", "schedule": "rvg", "rate": "1,3", "value": "8000", "text": "Verfahren",
     "editionDay": "2004-08-02"}
  ]})");
  const ProgramResult refused = Run({"--tsv", rvg});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(Lines(refused.out).at(0), "Verfahren\trvg\t1.3\t8000\t\tRVG 2004\t");
  EXPECT_NE(refused.err.find("tarifex-cli: Zeile 1: Keine Ermäßigung für die neuen Länder nach "
                             "RVG 2004 am 02.08.2004: die Ermäßigung des Einigungsvertrags galt "
                             "für GKG, KostO und BRAGO, nicht für das RVG\n"),
            std::string::npos)
      << refused.err;
}

// Control characters in the texts of a statement reach the terminal as escapes, in the text form
// and in --tsv: the title cannot retitle or clear the terminal, an advance cannot move the
// cursor back over the total, and each --tsv field stays on its line.
TEST_F(StatementCommandTest, ControlsInTextsAreShownAsEscapes) {
  const std::string path = File("steuerzeichen.tarifex", R"({
  "format": "tarifex-statement", "version": 2, "title": "T\u001b]0;x\u0007\u001b[2J",
  "date": "1996-05-14", "separator": ",", "client": "M\u009b2J", "clientAddress": "A\u202e1\nB",
  "fileNumber": "Z\u007f", "advances": [{"text": "V\r\u001b[1A", "amount": "5"}],
  "lines": [
    {"kind": "amount", "amount": "10", "text": "P\u001b[31m\u2028Q\u000b"},
    {"kind": "fee", "schedule": "brago", "rate": "1\u001b", "value": "8000\u0007", "text": "G"}
  ]})");
  // Every byte that may steer a terminal, and the characters that turn text around.
  const auto steering = [](const std::string& text) {
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F ||
          (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) ||
          text.compare(i, 3, "\xE2\x80\xAE") == 0 || text.compare(i, 3, "\xE2\x80\xA8") == 0) {
        found += std::to_string(i) + " ";
      }
    }
    return found;
  };
  const ProgramResult text = Run({path});
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(steering(text.out), "") << text.out;
  for (const char* shown :
       {"Kostenrechnung: T\\e]0;x\\x07\\e[2J\n", "Mandant: M\\u009B2J\n",
        "Anschrift: A\\u202E1, B\n", "Aktenzeichen: Z\\x7F\n", "P\\e[31m\\u2028Q\\x0B", "V \\e[1A",
        "1\\e", "8000\\x07", "Fehler: '8000\\x07' ist kein gültiger Gleitkommawert"}) {
    EXPECT_NE(text.out.find(shown), std::string::npos) << shown << "\n" << text.out;
  }
  const ProgramResult tsv = Run({"--tsv", path});
  EXPECT_EQ(tsv.status, 1);
  EXPECT_EQ(steering(tsv.out), "") << tsv.out;
  EXPECT_EQ(steering(tsv.err), "") << tsv.err;
  const std::vector<std::string> rows = Lines(tsv.out);
  ASSERT_EQ(rows.size(), 6u) << tsv.out;
  EXPECT_EQ(rows[0], "P\\e[31m\\u2028Q\\x0B\t\t\t\t10.00\t\t");
  EXPECT_EQ(rows[1], "G\tbrago\t1\\e\t8000\\x07\t\tBRAGO 1994\t");
  EXPECT_NE(tsv.err.find("tarifex-cli: Zeile 2: '8000\\x07' ist kein gültiger Gleitkommawert\n"),
            std::string::npos)
      << tsv.err;
}

TEST_F(StatementCommandTest, RefusedFilesAndUsage) {
  const std::string newer =
      File("neu.tarifex", R"({"format": "tarifex-statement", "version": 6, "lines": []})");
  const std::string truncated = File("halb.tarifex", ReadFile(kSample).substr(0, 300));
  const std::string sample = ReadFile(kSample);
  const std::string nul = File("null.tarifex", sample + std::string(1, '\0') + "Müll");
  const std::string fifo = dir_ + "/rohr.tarifex";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  files_.push_back(fifo);
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string err;  // a part of standard error
  };
  const std::vector<Row> rows = {
      {{newer}, 1, "Die Datei „" + newer + "“ wurde nicht geöffnet: Format-Version 6"},
      {{"--tsv", truncated}, 1, "halb.tarifex“ wurde nicht geöffnet: kein gültiges JSON"},
      {{dir_ + "/fehlt.tarifex"}, 1, "fehlt.tarifex“ gibt es nicht"},
      {{nul},
       1,
       "null.tarifex“ wurde nicht geöffnet: kein gültiges JSON, abgeschnitten oder beschädigt "
       "(Fehler bei Byte " +
           std::to_string(sample.size() + 1) + ", einem Nullbyte)"},
      {{fifo}, 1, "Die Datei „" + fifo + "“ ist keine gewöhnliche Datei (eine Pipe)\n"},
      {{}, 2, "tarifex-cli: statement braucht eine DATEI\n"},
      {{"--csv", kSample}, 2, "tarifex-cli: unbekannte Option '--csv'\n"},
      {{kSample, kSample}, 2, "tarifex-cli: überzähliges Argument '" + kSample + "'\n"},
  };
  for (const Row& r : rows) {
    const ProgramResult result = Run(r.args);
    EXPECT_EQ(result.status, r.status) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(r.err), std::string::npos) << result.err;
  }
  const ProgramResult help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("statement [--tsv] DATEI"), std::string::npos);
}

// An interest line of a statement comes to what `zinsen` gives for the same claim.
TEST_F(StatementCommandTest, InterestLineAgreesWithTheInterestCommand) {
  const std::string path = File("zinsen.tarifex", R"({
  "format": "tarifex-statement",
  "version": 5,
  "date": "2026-01-15",
  "separator": ",",
  "lines": [
    {"kind": "interest", "principal": "1234,56", "from": "2024-03-15", "to": "2025-10-31",
     "arose": "2024-01-10", "entgelt": true}
  ]
})");
  const ProgramResult statement = Run({"--tsv", path});
  ASSERT_EQ(statement.status, 0) << statement.err;
  const ProgramResult interest = RunCli({"zinsen", "--tsv", "--entgelt", "--entstanden",
                                         "2024-01-10", "1234,56", "2024-03-15", "2025-10-31"},
                                        "", "de_DE.UTF-8");
  ASSERT_EQ(interest.status, 0) << interest.err;
  std::string total;
  for (const std::string& line : Lines(interest.out)) {
    if (line.starts_with("interest\t")) total = line.substr(9);
  }
  ASSERT_FALSE(total.empty()) << interest.out;
  const std::vector<std::string> rows = Lines(statement.out);
  ASSERT_FALSE(rows.empty());
  EXPECT_NE(rows[0].find("\t" + total + "\t"), std::string::npos) << rows[0] << " / " << total;
  EXPECT_TRUE(
      rows[0].starts_with("Zinsen 9 Prozentpunkte über dem Basiszinssatz aus 1,234.56 EUR "
                          "vom 15.03.2024 bis 31.10.2025"))
      << rows[0];
}

// Past the table's last rate, the statement takes the base rate the user entered as `zinsen` does,
// from the same file: the same total, and the period marked as entered. Without the file the
// line is a fault, never a guessed rate.
TEST_F(StatementCommandTest, InterestLinePastTheTableTakesTheEnteredRateAsZinsen) {
  const std::string path = File("eingegeben.tarifex", R"({
  "format": "tarifex-statement",
  "version": 5,
  "date": "2026-08-03",
  "separator": ",",
  "lines": [
    {"kind": "interest", "principal": "1000", "from": "2026-06-01", "to": "2026-07-31",
     "arose": "2026-01-10", "entgelt": true}
  ]
})");
  test_support::TempDir config;
  ASSERT_TRUE(config.isValid());
  ASSERT_EQ(
      interest::KeepEnteredRate(config.filePath("tarifex/base-rates.json"), {{2026, 7, 1}, 102}),
      std::nullopt);
  const ProgramResult interest = RunCli({"zinsen", "--tsv", "--entgelt", "--entstanden",
                                         "2026-01-10", "1000", "2026-06-01", "2026-07-31"},
                                        "", "C", config.path());
  ASSERT_EQ(interest.status, 0) << interest.err;
  EXPECT_NE(interest.out.find("\tentered\t"), std::string::npos) << interest.out;
  std::string total;
  for (const std::string& line : Lines(interest.out)) {
    if (line.starts_with("interest\t")) total = line.substr(9);
  }
  ASSERT_FALSE(total.empty()) << interest.out;

  const ProgramResult tsv = RunCli({"statement", "--tsv", path}, "", "C", config.path());
  ASSERT_EQ(tsv.status, 0) << tsv.err;
  const std::vector<std::string> rows = Lines(tsv.out);
  ASSERT_FALSE(rows.empty());
  EXPECT_NE(rows[0].find("\t" + total + "\t"), std::string::npos) << rows[0] << " / " << total;
  EXPECT_NE(tsv.err.find("tarifex-cli: Hinweis: Der Basiszinssatz ab 01.07.2026 (1,02 %) ist vom "
                         "Benutzer eingegeben, nicht aus einer Quelle\n"),
            std::string::npos)
      << tsv.err;

  const ProgramResult text = RunCli({"statement", path}, "", "C", config.path());
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("Basiszinssatz 1.02 % (§ 247 BGB ab 01.07.2026, eingegeben)"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("vom Benutzer eingegeben"), std::string::npos) << text.out;

  const ProgramResult without = Run({"--tsv", path});
  EXPECT_EQ(without.status, 1);
  EXPECT_NE(without.err.find("01.07.2026 ist in Tarifex nicht hinterlegt"), std::string::npos)
      << without.err;
}

}  // namespace
