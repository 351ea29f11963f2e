#include "statement/statement_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "statement/file_format.h"
#include "statement/totals.h"
#include "statement/whole_file.h"
#include "support/read_file.h"
#include "support/temp_dir.h"
#include "support/write_fault.h"
#include "test_statement.h"

namespace {

using statement::AmountLine;
using statement::FeeLine;
using statement::Line;
using statement::LineKind;
using statement::PostLumpSumLine;
using statement::ReadStatementFile;
using statement::SaveStatementFile;
using statement::Statement;
using statement::StatementFromJson;
using statement::StatementToJson;

const std::string kSample = TARIFEX_SOURCE_DIR "/docs/sample.tarifex";

std::string Bytes(const std::string& path) { return test_support::ReadFile(path); }

void Write(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(file.good()) << path;
}

Statement Typical() {
  Statement s = statement_test::Dated(
      {1996, 5, 14},
      {FeeLine(fees::Law::kBrago, "10/10", "8000", "Prozeßgebühr § 31 Abs. 1 Nr. 1 BRAGO"),
       FeeLine(fees::Law::kGkg, "3", "8000,50", "Urteil"),
       FeeLine(fees::Law::kKostO, "1/4", "abc", "Entwurf"),
       PostLumpSumLine(statement::LumpSumCap::kCriminal), AmountLine("Auslagen", "12,30")});
  s.lines[1].vat = true;  // against its default, so that the flag itself is kept
  s.lines[4].vat = false;
  return s;
}

// Texts that JSON must escape or that are easy to mangle on the way through.
Statement Awkward() {
  return statement_test::Dated(
      {2001, 12, 31},
      {AmountLine("", ""), AmountLine("  ", "1.5"), FeeLine(fees::Law::kBrago, "", "", "")}, '.',
      std::string("Zitat \"a\\b\"\t/ Zeile\nzwei\r\x01\x1f") + '\0' + " Ende € 𝄞 \u202e");
}

// A file's bytes and what reading them gives: a part of the message, or empty where they open.
struct ReadCase {
  std::string bytes;
  std::string fault;
};

void ExpectEachReadsAs(std::span<const ReadCase> cases) {
  for (const ReadCase& r : cases) {
    SCOPED_TRACE(r.bytes);
    const statement::ReadResult read = StatementFromJson(r.bytes);
    if (r.fault.empty()) {
      EXPECT_TRUE(read.statement) << read.fault;
    } else {
      EXPECT_FALSE(read.statement);
      EXPECT_NE(read.fault.find(r.fault), std::string::npos) << read.fault;
    }
  }
}

TEST(StatementFileTest, RoundTripByteForByte) {
  Statement empty;
  empty.date = {1994, 7, 1};
  for (const Statement& s : {Typical(), Awkward(), empty}) {
    ASSERT_EQ(statement::StatementFault(s), "");
    const std::string bytes = StatementToJson(s);
    const statement::ReadResult read = StatementFromJson(bytes);
    ASSERT_TRUE(read.statement) << read.fault << "\n" << bytes;
    EXPECT_EQ(*read.statement, s);
    EXPECT_EQ(StatementToJson(*read.statement), bytes);
    const statement::ReadResult marked = StatementFromJson("\xEF\xBB\xBF" + bytes);
    ASSERT_TRUE(marked.statement) << marked.fault;
    EXPECT_EQ(*marked.statement, s);
  }
}

TEST(StatementFileTest, SaveThenOpenGivesTheSameFile) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("Rechnung.tarifex");
  EXPECT_EQ(SaveStatementFile(Typical(), path), std::nullopt);
  const std::string first = Bytes(path);
  const statement::ReadResult read = ReadStatementFile(path);
  ASSERT_TRUE(read.statement) << read.fault;
  EXPECT_EQ(*read.statement, Typical());
  EXPECT_EQ(SaveStatementFile(*read.statement, path), std::nullopt);
  EXPECT_EQ(Bytes(path), first);
  // Nothing else is left beside the file.
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"Rechnung.tarifex"});
}

// The committed sample, worked by hand: BRAGO at 8000 DM is 210 + 5 x 55 = 485 DM.
TEST(StatementFileTest, SampleOpensWithItsHandWorkedSums) {
  const statement::ReadResult read = ReadStatementFile(kSample);
  ASSERT_TRUE(read.statement) << read.fault;
  const Statement& s = *read.statement;
  EXPECT_EQ(s.date, (money::Date{1996, 5, 14}));
  ASSERT_EQ(s.lines.size(), 6u);
  EXPECT_EQ(s.lines[3].kind, LineKind::kPostLumpSum);
  EXPECT_FALSE(s.lines[5].vat);

  const statement::Totals t = statement::ComputeTotals(s);
  const std::int64_t lines[] = {48500, 48500, 48500, 4000, 2350, 61500};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(t.lines[i].amount, money::Dm::FromMinor(lines[i])) << i << t.lines[i].fault;
  }
  EXPECT_TRUE(t.Complete());
  EXPECT_EQ(t.net, money::Dm::FromMinor(213350));      // 1455 + 40 + 23.50 + 615
  EXPECT_EQ(t.taxable, money::Dm::FromMinor(151850));  // all but the court advance
  EXPECT_EQ(t.vatPercent, 15);
  EXPECT_EQ(t.vat, money::Dm::FromMinor(22778));         // 227.775, a half up
  EXPECT_EQ(t.gross, money::Dm::FromMinor(236128));      // 2133.50 + 227.78
  EXPECT_EQ(t.grossEur, money::Eur::FromMinor(120730));  // 2361.28 / 1.95583 = 1207.3033

  // The sample is written exactly as the program writes it.
  EXPECT_EQ(StatementToJson(s), Bytes(kSample));
}

// The format's page shows the sample whole and a shortest file; both must open as shown.
TEST(StatementFileTest, TheFormatPageExamplesOpen) {
  const std::string page = Bytes(TARIFEX_SOURCE_DIR "/docs/statement-format.md");
  std::vector<std::string> blocks;
  const std::string open = "```json\n";
  for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at)) {
    at += open.size();
    const std::size_t end = page.find("```", at);
    ASSERT_NE(end, std::string::npos);
    blocks.push_back(page.substr(at, end - at));
    at = end + 3;
  }
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0], Bytes(kSample));
  const statement::ReadResult shortest = StatementFromJson(blocks[1]);
  ASSERT_TRUE(shortest.statement) << shortest.fault;
  const statement::Totals t = statement::ComputeTotals(*shortest.statement);
  EXPECT_EQ(t.vatPercent, 16);
  EXPECT_EQ(t.gross, money::Dm::FromMinor(11600));
  // The statement of version 2, as the program writes it, with the sums the page gives.
  const statement::ReadResult versionTwo = StatementFromJson(blocks[2]);
  ASSERT_TRUE(versionTwo.statement) << versionTwo.fault;
  EXPECT_EQ(StatementToJson(*versionTwo.statement), blocks[2]);
  const statement::Totals b = statement::ComputeTotals(*versionTwo.statement);
  EXPECT_TRUE(b.Complete());
  EXPECT_EQ(b.net, money::Dm::FromMinor(40380));
  EXPECT_EQ(b.vat, money::Dm::FromMinor(6057));
  EXPECT_EQ(b.gross, money::Dm::FromMinor(46437));
  EXPECT_EQ(b.due, money::Dm::FromMinor(-3563));
}

// Version 3 keeps the day that picks the editions, of the statement and of a line, the laws
// beyond the window's three and the currency; a statement without them stays in its version.
TEST(StatementFileTest, Version3KeepsTheEditionDays) {
  Statement appeal = statement_test::Dated(
      {2005, 10, 4}, {FeeLine(fees::Law::kBrago, "10/10", "8000", "Prozeßgebühr"),
                      FeeLine(fees::Law::kRvg, "1,6", "8000", "Verfahrensgebühr Nr. 3200")});
  appeal.editionDay = money::Date{2003, 6, 2};
  appeal.lines[1].editionDay = money::Date{2004, 8, 2};
  ASSERT_EQ(statement::StatementFault(appeal), "");
  EXPECT_EQ(statement::FormatVersionFor(appeal), 3);
  const std::string bytes = StatementToJson(appeal);
  for (const char* part :
       {"\"version\": 3,\n", "\"currency\": \"EUR\",\n  \"editionDay\": \"2003-06-02\",\n",
        "\"editionDay\": \"\",\n      \"schedule\": \"brago\"",
        "\"editionDay\": \"2004-08-02\",\n      \"schedule\": \"rvg\""}) {
    EXPECT_NE(bytes.find(part), std::string::npos) << part << "\n" << bytes;
  }
  const statement::ReadResult read = StatementFromJson(bytes);
  ASSERT_TRUE(read.statement) << read.fault;
  EXPECT_EQ(*read.statement, appeal);
  EXPECT_EQ(StatementToJson(*read.statement), bytes);

  // Each of them alone makes version 3; without them the statement is written as before.
  Statement onlyLaw =
      statement_test::Dated({2021, 2, 1}, {FeeLine(fees::Law::kGNotKgB, "1", "8000", "")});
  EXPECT_EQ(statement::FormatVersionFor(onlyLaw), 3);
  Statement onlyDay = Typical();
  onlyDay.lines[0].editionDay = money::Date{1995, 1, 2};
  EXPECT_EQ(statement::FormatVersionFor(onlyDay), 3);
  EXPECT_EQ(statement::FormatVersionFor(Typical()), 1);

  // A file of version 1 dated in euro opens in euro and is written back byte for byte.
  const std::string euroV1 = StatementToJson(statement_test::Dated(
      {2003, 3, 1}, {FeeLine(fees::Law::kBrago, "10/10", "8000", ""), AmountLine("Porto", "5")}));
  EXPECT_NE(euroV1.find("\"version\": 1,"), std::string::npos) << euroV1;
  const statement::ReadResult old = StatementFromJson(euroV1);
  ASSERT_TRUE(old.statement) << old.fault;
  EXPECT_EQ(StatementToJson(*old.statement), euroV1);
  EXPECT_EQ(statement::ComputeTotals(*old.statement).currency, money::Currency::kEur);
}

TEST(StatementFileTest, Version3FieldsAreChecked) {
  const auto v3 = [](const std::string& head, const std::string& line) {
    return R"({"format": "tarifex-statement", "version": 3, "date": "2003-03-01", "separator": ",",)" +
           head + R"( "lines": [{"kind": "fee", "schedule": "rvg", "rate": "1", "value": "1")" +
           line + "}]}";
  };
  const ReadCase rows[] = {
      {v3("", ""), ""},
      {v3(R"( "currency": "EUR", "editionDay": "2001-05-06",)", R"(, "editionDay": "")"), ""},
      {v3(R"( "currency": "DM",)", ""), "die Währung „DM“ passt nicht zum Datum 01.03.2003"},
      {v3(R"( "currency": "USD",)", ""), "unbekannte Währung „USD“"},
      {v3(R"( "editionDay": "2001-02-30",)", ""),
       "das Feld „editionDay“: den Tag 2001-02-30 gibt es nicht"},
      {v3("", R"(, "editionDay": "gestern")"), "Zeile 1: das Feld „editionDay“ „gestern“"},
      {v3("", R"(, "schedule2": "x")"), "Zeile 1: unbekanntes Feld „schedule2“"},
      // Version 2 knows neither the field nor the RVG.
      {R"({"format": "tarifex-statement", "version": 2, "date": "2003-03-01", "separator": ",",
           "editionDay": "", "lines": []})",
       "unbekanntes Feld „editionDay“"},
      {R"({"format": "tarifex-statement", "version": 2, "date": "2003-03-01", "separator": ",",
           "lines": [{"kind": "fee", "schedule": "rvg", "rate": "1", "value": "1"}]})",
       "unbekannte Gebührenordnung „rvg“ (bekannt: kosto, brago, gkg)"},
      {R"({"format": "tarifex-statement", "version": 3, "date": "2003-03-01", "separator": ",",
           "lines": [{"kind": "amount", "amount": "1", "editionDay": ""}]})",
       "Zeile 1: unbekanntes Feld „editionDay“"},
  };
  ExpectEachReadsAs(rows);
}

// Version 4 keeps the eastern reduction of the statement and each fee line's own choice (on,
// off, or the statement's); a statement that does not use it keeps its version and bytes.
TEST(StatementFileTest, Version4KeepsTheEasternReduction) {
  Statement east = statement_test::Dated(
      {1996, 9, 10}, {FeeLine(fees::Law::kBrago, "10/10", "1200", "Prozeßgebühr"),
                      FeeLine(fees::Law::kBrago, "10/10", "1200", "Verhandlung"),
                      FeeLine(fees::Law::kGkg, "1", "1200", "Gericht"), AmountLine("Porto", "5")});
  east.east = true;
  east.lines[1].east = false;
  east.lines[2].east = true;
  ASSERT_EQ(statement::StatementFault(east), "");
  EXPECT_EQ(statement::FormatVersionFor(east), 4);
  const std::string bytes = StatementToJson(east);
  for (const char* part :
       {"\"version\": 4,\n", "\"editionDay\": \"\",\n  \"east\": true,\n  \"client\"",
        "\"editionDay\": \"\",\n      \"east\": null,\n      \"schedule\": \"brago\"",
        "\"east\": false,\n      \"schedule\": \"brago\"",
        "\"east\": true,\n      \"schedule\": \"gkg\""}) {
    EXPECT_NE(bytes.find(part), std::string::npos) << part << "\n" << bytes;
  }
  EXPECT_EQ(bytes.find("\"east\"", bytes.find("\"Porto\"")), std::string::npos) << bytes;
  const statement::ReadResult read = StatementFromJson(bytes);
  ASSERT_TRUE(read.statement) << read.fault;
  EXPECT_EQ(*read.statement, east);
  EXPECT_EQ(StatementToJson(*read.statement), bytes);

  // A line's choice alone makes version 4, even off: it holds once the statement takes it.
  Statement onlyLine = Typical();
  onlyLine.lines[0].east = false;
  EXPECT_EQ(statement::FormatVersionFor(onlyLine), 4);
  // Without either, every earlier version is written as before, byte for byte.
  for (const std::string& path :
       {kSample, std::string(TARIFEX_SOURCE_DIR "/fuzz/corpus/statement_file/"
                                                "version3-editions.tarifex")}) {
    SCOPED_TRACE(path);
    const statement::ReadResult old = ReadStatementFile(path);
    ASSERT_TRUE(old.statement) << old.fault;
    EXPECT_LT(statement::FormatVersionFor(*old.statement), 4);
  }
  const std::string sample = Bytes(kSample);
  EXPECT_EQ(StatementToJson(*StatementFromJson(sample).statement), sample);
}

TEST(StatementFileTest, Version4FieldsAreChecked) {
  const auto file = [](int version, const std::string& head, const std::string& line) {
    return R"({"format": "tarifex-statement", "version": )" + std::to_string(version) +
           R"(, "date": "1996-09-10", "separator": ",",)" + head +
           R"( "lines": [{"kind": "fee", "schedule": "brago", "rate": "1", "value": "1")" + line +
           "}]}";
  };
  const ReadCase rows[] = {
      {file(4, R"( "east": true,)", R"(, "east": false)"), ""},
      {file(4, "", R"(, "east": null)"), ""},
      {file(4, R"( "east": "ja",)", ""), "das Feld „east“ ist weder true noch false"},
      {file(4, R"( "east": null,)", ""), "das Feld „east“ ist weder true noch false"},
      {file(4, "", R"(, "east": 1)"),
       "Zeile 1: das Feld „east“ ist weder true noch false noch null"},
      // Earlier versions know the field neither in the head nor in a line.
      {file(3, R"( "east": true,)", ""), "unbekanntes Feld „east“"},
      {file(2, "", R"(, "east": true)"), "Zeile 1: unbekanntes Feld „east“"},
      {file(3, "", R"(, "east": true)"), "Zeile 1: unbekanntes Feld „east“"},
      {R"({"format": "tarifex-statement", "version": 4, "date": "1996-09-10", "separator": ",",
           "lines": [{"kind": "amount", "amount": "1", "east": true}]})",
       "Zeile 1: unbekanntes Feld „east“"},
  };
  ExpectEachReadsAs(rows);
  const statement::ReadResult both =
      StatementFromJson(file(4, R"( "east": true,)", R"(, "east": false)"));
  ASSERT_TRUE(both.statement);
  EXPECT_TRUE(both.statement->east);
  EXPECT_EQ(both.statement->lines[0].east, false);
  const statement::ReadResult none = StatementFromJson(file(4, "", R"(, "east": null)"));
  ASSERT_TRUE(none.statement);
  EXPECT_FALSE(none.statement->east);
  EXPECT_EQ(none.statement->lines[0].east, std::nullopt);
}

TEST(StatementFileTest, TheRecordedSeparatorDecidesNotTheLocale) {
  const Statement comma = Typical();
  const Statement point = statement::WithSeparator(comma, '.');
  const auto fromComma = StatementFromJson(StatementToJson(comma));
  const auto fromPoint = StatementFromJson(StatementToJson(point));
  ASSERT_TRUE(fromComma.statement && fromPoint.statement);
  const statement::Totals a = statement::ComputeTotals(*fromComma.statement);
  const statement::Totals b = statement::ComputeTotals(*fromPoint.statement);
  EXPECT_EQ(a.gross, b.gross);
  EXPECT_EQ(a.lines[1].amount, b.lines[1].amount);
  EXPECT_EQ(fromPoint.statement->lines[1].value, "8000.50");
}

std::string Minimal(std::string_view lines, std::string_view head = R"("version": 1,)") {
  return std::string(R"({"format": "tarifex-statement", )") + std::string(head) +
         R"( "date": "1996-05-14", "separator": ",", "lines": [)" + std::string(lines) + "]}";
}

TEST(StatementFileTest, RefusesWhatIsNoStatementWithTheFault) {
  const std::string good = StatementToJson(Typical());
  struct Row {
    std::string bytes;
    std::string fault;  // a part of the message
  };
  const std::vector<Row> rows = {
      {"", "kein gültiges JSON"},
      {"Hallo", "kein gültiges JSON"},
      {good.substr(0, good.size() / 2), "abgeschnitten"},
      {good.substr(0, good.size() - 2), "abgeschnitten"},
      {"[1, 2]", "kein JSON-Objekt"},
      {R"({"format": "anderes", "version": 1})", "keine Tarifex-Kostenrechnung"},
      {R"({"version": 1})", "keine Tarifex-Kostenrechnung"},
      {Minimal("", R"("version": 6,)"), "Format-Version 6 stammt von einer neueren"},
      {Minimal("", R"("version": 7, "neu": 1,)"), "Format-Version 7"},
      {Minimal("", R"("version": "1",)"), "keine Versionsnummer"},
      {Minimal("", R"("version": 0,)"), "keine Versionsnummer"},
      {Minimal("", R"("version": 1.5,)"), "keine Versionsnummer"},
      {Minimal("", R"("version": 1, "farbe": "rot",)"), "unbekanntes Feld „farbe“"},
      {R"({"format": "tarifex-statement", "version": 1, "date": "1997-02-29", "separator": ",",
          "lines": []})",
       "den Tag 1997-02-29 gibt es nicht"},
      {R"({"format": "tarifex-statement", "version": 1, "date": "1997-2-28", "separator": ",",
          "lines": []})",
       "das Datum „1997-2-28“ ist kein Tag der Form JJJJ-MM-TT"},
      {R"({"format": "tarifex-statement", "version": 1, "separator": ",", "lines": []})",
       "das Feld „date“ fehlt"},
      {R"({"format": "tarifex-statement", "version": 1, "date": "1996-05-14", "separator": ";",
          "lines": []})",
       "Dezimaltrennzeichen „;“"},
      {R"({"format": "tarifex-statement", "version": 1, "date": "1996-05-14", "separator": ","})",
       "„lines“ fehlt"},
      {Minimal("3"), "Zeile 1: die Zeile ist kein Objekt"},
      {Minimal(R"({"kind": "amount", "amount": "1"}, {"kind": "rabatt"})"),
       "Zeile 2: unbekannte Zeilenart „rabatt“"},
      {Minimal(R"({"kind": "fee", "schedule": "brago", "value": "1"})"),
       "Zeile 1: das Feld „rate“ fehlt"},
      {Minimal(R"({"kind": "fee", "schedule": "rvg", "rate": "1", "value": "1"})"),
       "unbekannte Gebührenordnung „rvg“"},
      {Minimal(R"({"kind": "fee", "schedule": "BRAGO", "rate": "1", "value": "1"})"),
       "unbekannte Gebührenordnung „BRAGO“"},
      {Minimal(R"({"kind": "amount", "amount": 12.5})"), "das Feld „amount“ ist kein Text"},
      {Minimal(R"({"kind": "amount", "amount": "1", "vat": "ja"})"), "weder true noch false"},
      {Minimal(R"({"kind": "amount", "amount": "1", "rate": "1"})"), "unbekanntes Feld „rate“"},
      {Minimal(R"({"kind": "post-lump-sum", "cap": "hoch"})"), "unbekannte Höchstgrenze „hoch“"},
      // A field that comes twice, whose first value a JSON reader would drop.
      {Minimal(R"({"kind": "amount", "amount": "1"})") + "x", "kein gültiges JSON"},
      {R"({"format": "tarifex-statement", "version": 1, "date": "1996-05-14", "separator": ",",
          "lines": [{"kind": "amount", "amount": "1"}], "lines": []})",
       "doppeltes Feld „lines“"},
      {Minimal("", R"("version": 1, "title": "a", "title": "b",)"), "doppeltes Feld „title“"},
      {Minimal("", R"("version": 1, "ti\u0074le": "a", "title": "b",)"), "doppeltes Feld „title“"},
      {Minimal(R"({"kind": "amount", "amount": "1"}, ["x", {"a": 1}], 7,
                  {"kind": "amount", "amount": "1", "vat": true, "vat": false})"),
       "Zeile 4: doppeltes Feld „vat“"},
      {Minimal(R"({"kind": "amount", "amount": "1", "text": {"a": 1, "a": 2}})"),
       "Zeile 1: doppeltes Feld „a“"},
      {Minimal("",
               R"("version": 2, "advances": [{"amount": "1"}, {"amount": "1", "amount": "2"}],)"),
       "Vorschuss 2: doppeltes Feld „amount“"},
      {Minimal("", R"("version": 2, "advances": [{"text": {"a": 1, "a": 2}, "amount": "1"}],)"),
       "Vorschuss 1: doppeltes Feld „a“"},
      // Bytes that are no UTF-8, as a file saved as Latin-1 has them; counted from 1.
      {Minimal(std::string(R"({"kind": "amount", "text": "Geb)") + "\xfc" +
               R"(hr", "amount": "1"})"),
       "kein UTF-8-Text (Byte 128), vielleicht in einer anderen Zeichenkodierung gespeichert"},
      {"\xEF\xBB\xBF{\"title\": \"\xc3\x28\"}", "kein UTF-8-Text (Byte 15)"},
      // One byte order mark is passed over, a second is no JSON; the byte is counted in the file.
      {"\xEF\xBB\xBF\xEF\xBB\xBF{}",
       "kein gültiges JSON, abgeschnitten oder beschädigt (Fehler bei Byte 4)"},
      {"{\"format\": x}", "(Fehler bei Byte 12)"},
      // The file is JSON as a whole: what follows a NUL byte is not passed over.
      {good + std::string(1, '\0') + "Müll",
       "kein gültiges JSON, abgeschnitten oder beschädigt (Fehler bei Byte " +
           std::to_string(good.size() + 1) + ", einem Nullbyte)"},
      {good.substr(0, 1) + std::string(1, '\0') + good.substr(1),
       "(Fehler bei Byte 2, einem Nullbyte)"},
      {"\xEF\xBB\xBF" + std::string(1, '\0') + good, "(Fehler bei Byte 4, einem Nullbyte)"},
  };
  for (const Row& r : rows) {
    const statement::ReadResult read = StatementFromJson(r.bytes);
    EXPECT_FALSE(read.statement) << r.bytes;
    EXPECT_NE(read.fault.find(r.fault), std::string::npos) << r.bytes << "\n" << read.fault;
  }
}

TEST(StatementFileTest, MissingOptionalFieldsTakeTheirDefaults) {
  const statement::ReadResult read =
      StatementFromJson(Minimal(R"({"kind": "fee", "schedule": "gkg", "rate": "1", "value": "8000"},
                 {"kind": "fee", "schedule": "kosto", "rate": "1", "value": "8000"},
                 {"kind": "amount", "amount": "5"}, {"kind": "post-lump-sum"})"));
  ASSERT_TRUE(read.statement) << read.fault;
  const std::vector<Line>& lines = read.statement->lines;
  EXPECT_EQ(read.statement->title, "");
  EXPECT_FALSE(lines[0].vat);
  EXPECT_TRUE(lines[1].vat);
  EXPECT_TRUE(lines[2].vat);
  EXPECT_EQ(lines[3], PostLumpSumLine());
}

// Court fees bear no tax, a notary's do: the GNotKG's table A is the courts', table B the
// notaries'. 601 EUR (table A) and 165 EUR (table B) at 50 000 EUR on a bill of 2024; the tax is
// 19 % of 165 EUR alone.
TEST(StatementFileTest, CourtFeesOfEveryLawGoWithoutTaxByDefault) {
  const statement::ReadResult read = StatementFromJson(
      R"({"format": "tarifex-statement", "version": 3, "date": "2024-03-01", "separator": ",",
          "lines": [{"kind": "fee", "schedule": "gnotkg-a", "rate": "1,0", "value": "50000"},
                    {"kind": "fee", "schedule": "gnotkg-b", "rate": "1,0", "value": "50000"}]})");
  ASSERT_TRUE(read.statement) << read.fault;
  EXPECT_FALSE(read.statement->lines[0].vat);
  EXPECT_TRUE(read.statement->lines[1].vat);
  const statement::Totals totals = statement::ComputeTotals(*read.statement);
  const auto eur = [](std::int64_t cents) { return money::Money(money::Currency::kEur, cents); };
  EXPECT_EQ(totals.net, eur(76600));
  EXPECT_EQ(totals.vat, eur(3135));
  EXPECT_EQ(totals.gross, eur(79735));
  // A new line of a law takes the same default as a line read without the field.
  for (const fees::LawInfo& law : fees::kLaws) {
    SCOPED_TRACE(law.name);
    EXPECT_EQ(FeeLine(law.law, "1", "1000", "").vat, law.kind != fees::FeeKind::kCourt);
  }
}

TEST(StatementFileTest, AFaultNamesTheFile) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("kaputt.tarifex");
  Write(path, R"({"format": "tarifex-statement", "version": 9})");
  const statement::ReadResult read = ReadStatementFile(path);
  EXPECT_FALSE(read.statement);
  const std::string name = "Die Datei „" + path + "“";
  EXPECT_EQ(read.fault.rfind(name + " wurde nicht geöffnet: Format-Version 9", 0), 0u)
      << read.fault;

  const statement::ReadResult missing = ReadStatementFile(dir.filePath("fehlt.tarifex"));
  EXPECT_FALSE(missing.statement);
  EXPECT_EQ(missing.fault, "Die Datei „" + dir.filePath("fehlt.tarifex") + "“ gibt es nicht");
  const statement::ReadResult folder = ReadStatementFile(dir.path());
  EXPECT_EQ(folder.fault, "Die Datei „" + dir.path() + "“ ist ein Ordner, keine Datei");

  struct Row {
    std::string path;
    std::string fault;
  };
  ASSERT_TRUE(dir.Mkdir("Ordner.tarifex"));
  for (const Row& r :
       {Row{dir.filePath("kein/Rechnung.tarifex"),
            "Rechnung.tarifex“ wurde nicht gespeichert: sie liegt in einem Ordner, "
            "den es nicht gibt"},
        Row{dir.filePath("Ordner.tarifex"),
            "Ordner.tarifex“ wurde nicht gespeichert: sie ist ein Ordner, keine Datei"}}) {
    const auto unsaved = SaveStatementFile(Typical(), r.path);
    ASSERT_TRUE(unsaved);
    EXPECT_NE(unsaved->find(r.fault), std::string::npos) << *unsaved;
  }
}

// A pipe, a device or a socket where a statement is expected is refused at once: nothing waits for
// a writer that never comes. Run in a child, which the alarm ends should the reader wait.
TEST(StatementFileTest, OnlyARegularFileIsRead) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string fifo = dir.filePath("Rohr.tarifex");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Row {
    std::string path;
    std::string fault;
  };
  const Row rows[] = {
      {fifo, "Die Datei „" + fifo + "“ ist keine gewöhnliche Datei (eine Pipe)"},
      {"/dev/null", "Die Datei „/dev/null“ ist keine gewöhnliche Datei (ein Gerät)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      alarm(5);
      const statement::ReadResult read = ReadStatementFile(r.path);
      const bool refused = !read.statement && read.fault == r.fault;
      if (!refused) std::fprintf(stderr, "%s\n", read.fault.c_str());
      _exit(refused && !statement::FileFormat(r.path) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "waited for the file" : "refused otherwise");
  }
}

TEST(StatementFileTest, AStatementThatCannotBeWrittenIsNotSaved) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.isValid());
  Statement s = Typical();
  s.lines[0].editionDay = money::Date{2023, 2, 29};
  const auto fault = SaveStatementFile(s, dir.filePath("a.tarifex"));
  ASSERT_TRUE(fault);
  EXPECT_NE(fault->find("Zeile 1: das Datum 29.02.2023 gibt es nicht"), std::string::npos)
      << *fault;
  s = Typical();
  // Bytes that are no UTF-8: stray continuation, overlong "/", a surrogate, beyond U+10FFFF,
  // cut short.
  for (const char* bad :
       {"\xff\xfe", "a\x80", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82"}) {
    s.title = bad;
    EXPECT_TRUE(SaveStatementFile(s, dir.filePath("a.tarifex"))) << bad;
  }
  EXPECT_FALSE(test_support::Exists(dir.filePath("a.tarifex")));
  // A title that begins with U+FEFF, the last code point, a character of each length.
  for (const char* good : {"\xef\xbb\xbf"
                           "Titel",
                           "\xf4\x8f\xbf\xbf", "a\xc3\xa4\xe2\x82\xac\xf0\x9d\x84\x9e"}) {
    s.title = good;
    EXPECT_EQ(SaveStatementFile(s, dir.filePath("a.tarifex")), std::nullopt) << good;
    const statement::ReadResult read = ReadStatementFile(dir.filePath("a.tarifex"));
    ASSERT_TRUE(read.statement) << read.fault;
    EXPECT_EQ(read.statement->title, good);
  }
}

// The writer and the reader agree on the largest file: a statement whose file the reader would
// refuse is not saved, and the old file stays.
TEST(StatementFileTest, AFileTooLargeToOpenIsNotWritten) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("Rechnung.tarifex");
  Statement s = Typical();
  s.title.clear();
  s.title.assign(statement::kMaxFileBytes - StatementToJson(s).size(), 'x');
  ASSERT_EQ(StatementToJson(s).size(), statement::kMaxFileBytes);
  ASSERT_EQ(SaveStatementFile(s, path), std::nullopt);
  const std::string old = Bytes(path);
  const statement::ReadResult read = ReadStatementFile(path);
  ASSERT_TRUE(read.statement) << read.fault;
  EXPECT_EQ(*read.statement, s);

  s.title += 'y';
  const auto fault = SaveStatementFile(s, path);
  ASSERT_TRUE(fault);
  EXPECT_EQ(*fault, "Die Datei „" + path +
                        "“ wurde nicht gespeichert: sie wäre 16.777.217 Bytes groß, größer als "
                        "16 MiB (16.777.216 Bytes), der Grenze für eine Kostenrechnung, und ließe "
                        "sich nicht wieder öffnen; die alte Fassung bleibt unverändert");
  EXPECT_EQ(Bytes(path), old);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"Rechnung.tarifex"});
  // Nor is a new file made.
  const auto fresh = SaveStatementFile(s, dir.filePath("Neu.tarifex"));
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->find("alte Fassung"), std::string::npos) << *fresh;
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"Rechnung.tarifex"});
}

// A file replaced keeps its permissions, a symbolic link stays one and the file it leads to is
// replaced; a new file gets what the umask leaves; a file that may not be written is kept.
TEST(StatementFileTest, ASaveKeepsPermissionsAndLinks) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("Rechnung.tarifex");
  const mode_t mask = umask(022);
  EXPECT_EQ(SaveStatementFile(Typical(), path), std::nullopt);
  const auto Mode = [](const std::string& file) {
    struct stat info {};
    EXPECT_EQ(lstat(file.c_str(), &info), 0) << file;
    return info.st_mode;
  };
  EXPECT_EQ(Mode(path) & 07777, 0644u);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  Statement changed = Typical();
  changed.title = "Zweite Fassung";
  EXPECT_EQ(SaveStatementFile(changed, path), std::nullopt);
  EXPECT_EQ(Mode(path) & 07777, 0640u);

  const std::string link = dir.filePath("Verweis.tarifex");
  ASSERT_EQ(symlink("Rechnung.tarifex", link.c_str()), 0);
  EXPECT_EQ(SaveStatementFile(Typical(), link), std::nullopt);
  EXPECT_TRUE(S_ISLNK(Mode(link)));
  EXPECT_EQ(Bytes(path), StatementToJson(Typical()));
  EXPECT_EQ(Mode(path) & 07777, 0640u);

  // Root may write any file; the refusal is seen only without that right.
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(path.c_str(), 0440), 0);
    const auto fault = SaveStatementFile(changed, path);
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->find("wurde nicht gespeichert: sie ist schreibgeschützt"), std::string::npos)
        << *fault;
    EXPECT_EQ(Bytes(path), StatementToJson(Typical()));
  }
  umask(mask);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"Rechnung.tarifex", "Verweis.tarifex"}));
}

// A statement too large for the limit of the file size set below.
Statement Large() {
  Statement s = Typical();
  for (int i = 0; i < 2000; ++i) s.lines.push_back(AmountLine("Auslage " + std::to_string(i), "1"));
  return s;
}

TEST(StatementFileTest, AFailedWriteLeavesTheOldFile) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("Rechnung.tarifex");
  ASSERT_EQ(SaveStatementFile(Typical(), path), std::nullopt);
  const std::string old = Bytes(path);

  // A full disk, as the process sees it: no file may grow past 4 KiB, and a write beyond that
  // fails with EFBIG instead of raising SIGXFSZ.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto fault = SaveStatementFile(Large(), path);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  ASSERT_TRUE(fault);
  EXPECT_NE(fault->find("Rechnung.tarifex“ wurde nicht gespeichert"), std::string::npos) << *fault;
  EXPECT_NE(fault->find("die Datei ist zu groß (beim Schreiben); die alte Fassung bleibt "
                        "unverändert"),
            std::string::npos)
      << *fault;
  EXPECT_EQ(Bytes(path), old);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"Rechnung.tarifex"});
}

// A disk that fails below the program: a write refused at the first byte, in the middle and at the
// last, the data refused when it is forced out, the rename refused. The statement is small enough
// to stay in a buffer until the file is closed, where a buffered failure would go unseen.
TEST(StatementFileTest, AFullDiskLeavesTheOldFileAndSaysWhy) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("Rechnung.tarifex");
  Statement changed = Typical();
  changed.title = "Zweite Fassung";
  const long long size = static_cast<long long>(StatementToJson(changed).size());
  using Plan = test_support::WriteFault::Plan;
  struct Row {
    const char* name;
    Plan plan;
    std::string reason;
  };
  const Row rows[] = {
      {"erstes Byte",
       {.writeAfter = 0},
       "auf dem Gerät ist kein Speicherplatz mehr verfügbar (beim Schreiben)"},
      {"Mitte",
       {.writeAfter = size / 2},
       "auf dem Gerät ist kein Speicherplatz mehr verfügbar (beim Schreiben)"},
      {"letztes Byte",
       {.writeAfter = size - 1},
       "auf dem Gerät ist kein Speicherplatz mehr verfügbar (beim Schreiben)"},
      {"Kontingent", {.writeAfter = 0, .error = EDQUOT}, "der zugeteilte Platz"},
      {"fsync",
       {.sync = true},
       "auf dem Gerät ist kein Speicherplatz mehr verfügbar (beim Sichern auf den Datenträger)"},
      {"rename",
       {.rename = true, .error = EIO},
       "Ein-/Ausgabefehler (beim Ersetzen der alten Datei)"},
      {"rename über Dateisysteme",
       {.rename = true, .error = EXDEV},
       "Umbenennen über die Grenze eines Dateisystems hinweg ist nicht möglich (beim Ersetzen der "
       "alten Datei)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(SaveStatementFile(Typical(), path), std::nullopt);
    const std::string old = Bytes(path);
    std::optional<std::string> fault;
    {
      // The folder, not the file: the new file is written unnamed and named at the end.
      const test_support::WriteFault disk(dir.path().c_str(), r.plan);
      fault = SaveStatementFile(changed, path);
      EXPECT_GT(disk.Hits(), 0) << "the fault was not reached";
    }
    ASSERT_TRUE(fault);
    EXPECT_EQ(*fault, "Die Datei „" + path +
                          "“ wurde nicht gespeichert: " + fault->substr(fault->find(": ") + 2));
    EXPECT_NE(fault->find(r.reason), std::string::npos) << *fault;
    EXPECT_NE(fault->find("; die alte Fassung bleibt unverändert"), std::string::npos) << *fault;
    EXPECT_EQ(Bytes(path), old);
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"Rechnung.tarifex"});
  }
  // Without the fault the same save goes through.
  EXPECT_EQ(SaveStatementFile(changed, path), std::nullopt);
  EXPECT_EQ(Bytes(path), StatementToJson(changed));

  // A new file that cannot be written is not left behind, and no old one is promised.
  const std::string fresh = dir.filePath("Neu.tarifex");
  const test_support::WriteFault disk(dir.path().c_str(), {.writeAfter = 10});
  const auto fault = SaveStatementFile(changed, fresh);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->find("alte Fassung"), std::string::npos) << *fault;
  EXPECT_FALSE(test_support::Exists(fresh));
}

// A file system mounted read-only: the message names it, not the file.
TEST(StatementFileTest, AReadOnlyFileSystemIsNamed) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("Rechnung.tarifex");
  ASSERT_EQ(SaveStatementFile(Typical(), path), std::nullopt);
  const std::string old = Bytes(path);
  Statement changed = Typical();
  changed.title = "Zweite Fassung";
  for (const std::string& target : {path, dir.filePath("Neu.tarifex")}) {
    SCOPED_TRACE(target);
    std::optional<std::string> fault;
    {
      const test_support::WriteFault mount(dir.path().c_str(), {.readOnly = true, .error = EROFS});
      fault = SaveStatementFile(changed, target);
      EXPECT_GT(mount.Hits(), 0) << "the fault was not reached";
    }
    ASSERT_TRUE(fault);
    EXPECT_EQ(*fault, "Die Datei „" + target +
                          "“ wurde nicht gespeichert: das Dateisystem ist schreibgeschützt");
  }
  EXPECT_EQ(Bytes(path), old);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"Rechnung.tarifex"});
}

// Every cause a user is likely to meet has a German text of its own, none the C locale's English.
TEST(StatementFileTest, SystemFaultsAreGerman) {
  for (const int error : {ENOSPC, EDQUOT, EFBIG, EROFS, EACCES, EPERM, EXDEV, EIO, ENOENT, ENOTDIR,
                          EISDIR, ENAMETOOLONG, ELOOP, EMFILE, ENFILE, ETXTBSY, EBUSY, EEXIST}) {
    const std::string text = statement::SystemFault(error);
    SCOPED_TRACE(text);
    EXPECT_EQ(text.find("Systemfehler"), std::string::npos);
    EXPECT_EQ(text.find(std::strerror(error)), std::string::npos);
  }
  EXPECT_EQ(statement::SystemFault(ENOSPC), "auf dem Gerät ist kein Speicherplatz mehr verfügbar");
  // Any other by number and name.
  EXPECT_EQ(statement::SystemFault(ERFKILL),
            "Systemfehler " + std::to_string(ERFKILL) + " (ERFKILL)");
}

// A save killed where the file system writes no unnamed file leaves its new file under a hidden
// name; the next save of the same file removes it, once no save can own it any more. Other files
// stay: one a live save holds, one too young to tell, the leftovers of another file and the
// user's own.
TEST(StatementFileTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("Rechnung.tarifex");
  const Statement a = Large();
  ASSERT_EQ(SaveStatementFile(a, path), std::nullopt);
  const auto Leftovers = [&] {
    std::vector<std::string> names = dir.Files();
    std::erase(names, "Rechnung.tarifex");
    return names;
  };
  {
    const test_support::WriteFault noTmpfile(dir.path().c_str(), {.noTmpfile = true});
    // The kill must land inside a write; on a loaded machine (or under the sanitizers) a child
    // takes longer to start, so the delays sweep 1 to 40 ms again and again until one lands.
    for (int round = 0; round < 400 && Leftovers().empty(); ++round) {
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        for (;;) SaveStatementFile(a, path);
      }
      usleep(static_cast<useconds_t>(1000 + (round % 40) * 1000));
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  const std::vector<std::string> left = Leftovers();
  ASSERT_FALSE(left.empty()) << "no save was killed while it wrote";
  const auto Age = [&](const std::string& name) {
    const timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.filePath(name).c_str(), hourAgo, 0), 0) << name;
  };
  for (const std::string& name : left) Age(name);
  const std::vector<std::string> kept = {".Andere.tarifex.~abc123", ".Rechnung.tarifex.backup",
                                         ".Rechnung.tarifex.~held1", ".Rechnung.tarifex.~young1"};
  for (const std::string& name : kept) {
    Write(dir.filePath(name), "{}");
    if (name.find("young") == std::string::npos) Age(name);
  }
  const int held = open(dir.filePath(".Rechnung.tarifex.~held1").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  EXPECT_EQ(SaveStatementFile(a, path), std::nullopt);
  close(held);
  EXPECT_EQ(Leftovers(), kept);
  const statement::ReadResult read = ReadStatementFile(path);
  ASSERT_TRUE(read.statement) << read.fault;
  EXPECT_EQ(*read.statement, a);
}

// A process killed at any moment of saving leaves either the old or the new statement, whole.
TEST(StatementFileTest, AKilledSaveLeavesOneWholeStatement) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("Rechnung.tarifex");
  const Statement a = Large();
  Statement b = Large();
  b.title = "Zweite Fassung";
  ASSERT_EQ(SaveStatementFile(a, path), std::nullopt);
  for (int round = 0; round < 20; ++round) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (;;) {
        SaveStatementFile(b, path);
        SaveStatementFile(a, path);
      }
    }
    // Kill it somewhere between a few and a few hundred saves in.
    usleep(static_cast<useconds_t>(1000 + round * 2500));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const statement::ReadResult read = ReadStatementFile(path);
    ASSERT_TRUE(read.statement) << "round " << round << ": " << read.fault;
    EXPECT_TRUE(*read.statement == a || *read.statement == b) << "round " << round;
  }
}

}  // namespace
