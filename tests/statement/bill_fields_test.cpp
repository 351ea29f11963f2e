// The fields a bill shows beside the lines, in the statement's file, and the totals with advances.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "money/rate.h"
#include "statement/fee_catalog.h"
#include "statement/statement_file.h"
#include "statement/totals.h"
#include "support/read_file.h"
#include "test_statement.h"

namespace {

using money::Dm;
using statement::AmountLine;
using statement::FeeLine;
using statement::PostLumpSumLine;
using statement::Statement;
using statement::StatementFromJson;
using statement::StatementToJson;

Statement Lines() {
  return statement_test::Dated({1996, 5, 14},
                               {FeeLine(fees::Law::kBrago, "10/10", "8000", "Prozeßgebühr"),
                                FeeLine(fees::Law::kBrago, "10/10", "8000", "Verhandlungsgebühr"),
                                PostLumpSumLine(), AmountLine("Ablichtungen", "23,50")});
}

// A statement with every field of version 2 in use.
Statement WithEveryBillField() {
  Statement s = Lines();
  s.client = "Erika Müller";
  s.clientAddress = "Hauptstraße 5\n10115 Berlin";
  s.fileNumber = "123/96";
  s.serviceFrom = money::Date{1996, 2, 1};
  s.serviceUntil = money::Date{1996, 4, 30};
  s.advances = {{"Vorschuss vom 02.03.1996", "500"}, {"", "100,50"}};
  s.euroLine = false;
  s.matterValue = "8000";
  s.lines[0].norm = "§ 31 Abs. 1 Nr. 1 BRAGO";
  s.lines[0].catalog = "brago-31-1-1";
  return s;
}

int VersionOf(const std::string& bytes) {
  const std::size_t at = bytes.find("\"version\": ");
  return at == std::string::npos ? 0 : bytes[at + 11] - '0';
}

// ---- the file

TEST(BillFieldsFile, AStatementOfVersionOneStaysVersionOne) {
  // The sample is a file of version 1: opened and written back it keeps every byte.
  const std::string sample = test_support::ReadFile(TARIFEX_SOURCE_DIR "/docs/sample.tarifex");
  const statement::ReadResult read = StatementFromJson(sample);
  ASSERT_TRUE(read.statement) << read.fault;
  EXPECT_EQ(StatementToJson(*read.statement), sample);
  // Changed in what version 1 holds, it is still written as version 1.
  Statement changed = *read.statement;
  changed.title = "anders";
  changed.lines.push_back(AmountLine("Reisekosten", "12"));
  EXPECT_EQ(statement::FormatVersionFor(changed), 1);
  EXPECT_EQ(VersionOf(StatementToJson(changed)), 1);
  EXPECT_EQ(StatementToJson(changed).find("client"), std::string::npos);
}

TEST(BillFieldsFile, EachFieldOfVersionTwoMakesTheFileVersionTwo) {
  const std::vector<std::pair<const char*, std::function<void(Statement&)>>> changes = {
      {"client", [](Statement& s) { s.client = "A"; }},
      {"clientAddress", [](Statement& s) { s.clientAddress = "B"; }},
      {"fileNumber", [](Statement& s) { s.fileNumber = "1/96"; }},
      {"serviceFrom",
       [](Statement& s) {
         s.serviceFrom = money::Date{1996, 1, 2};
       }},
      {"advances",
       [](Statement& s) {
         s.advances.push_back({"", "1"});
       }},
      {"euroLine", [](Statement& s) { s.euroLine = false; }},
      {"matterValue", [](Statement& s) { s.matterValue = "5000"; }},
      {"norm", [](Statement& s) { s.lines[3].norm = "§ 27 BRAGO"; }},
      {"catalog", [](Statement& s) { s.lines[1].catalog = "brago-31-1-2"; }},
  };
  for (const auto& [key, change] : changes) {
    SCOPED_TRACE(key);
    Statement s = Lines();
    change(s);
    ASSERT_EQ(statement::StatementFault(s), "");
    const std::string bytes = StatementToJson(s);
    EXPECT_EQ(VersionOf(bytes), 2);
    EXPECT_NE(bytes.find(std::string("\"") + key + "\": "), std::string::npos) << bytes;
    const statement::ReadResult read = StatementFromJson(bytes);
    ASSERT_TRUE(read.statement) << read.fault << "\n" << bytes;
    EXPECT_EQ(*read.statement, s);
    EXPECT_EQ(StatementToJson(*read.statement), bytes);
  }
}

TEST(BillFieldsFile, VersionTwoIsWrittenInItsFixedForm) {
  Statement s = statement_test::Dated({1996, 5, 14}, {AmountLine("Auslagen", "10")}, ',', "Sache");
  s.client = "Erika Müller";
  s.clientAddress = "Hauptstraße 5\n10115 Berlin";
  s.serviceFrom = money::Date{1996, 5, 2};
  s.advances = {{"Vorschuss", "5"}};
  EXPECT_EQ(StatementToJson(s), R"({
  "format": "tarifex-statement",
  "version": 2,
  "title": "Sache",
  "date": "1996-05-14",
  "separator": ",",
  "client": "Erika Müller",
  "clientAddress": "Hauptstraße 5\n10115 Berlin",
  "fileNumber": "",
  "serviceFrom": "1996-05-02",
  "serviceUntil": "",
  "matterValue": "",
  "euroLine": true,
  "advances": [
    {
      "text": "Vorschuss",
      "amount": "5"
    }
  ],
  "lines": [
    {
      "kind": "amount",
      "text": "Auslagen",
      "norm": "",
      "amount": "10",
      "vat": true
    }
  ]
}
)");
}

TEST(BillFieldsFile, AWholeStatementRoundTripsByteForByte) {
  const Statement s = WithEveryBillField();
  ASSERT_EQ(statement::StatementFault(s), "");
  const std::string bytes = StatementToJson(s);
  const statement::ReadResult read = StatementFromJson(bytes);
  ASSERT_TRUE(read.statement) << read.fault << "\n" << bytes;
  EXPECT_EQ(*read.statement, s);
  EXPECT_EQ(StatementToJson(*read.statement), bytes);
  // The separator swap keeps the advances' and the matter's values.
  const Statement dotted = statement::WithSeparator(s, '.');
  EXPECT_EQ(dotted.advances[1].amount, "100.50");
  EXPECT_EQ(statement::ComputeTotals(dotted).due, statement::ComputeTotals(s).due);
}

TEST(BillFieldsFile, VersionTwoFieldsAreCheckedLikeTheOthers) {
  const auto file = [](int version, const std::string& head, const std::string& line = "") {
    return R"({"format": "tarifex-statement", "version": )" + std::to_string(version) +
           R"(, "date": "1996-05-14", "separator": ",", )" + head + R"("lines": [)" + line + "]}";
  };
  struct Row {
    std::string bytes;
    std::string fault;
  };
  const std::vector<Row> rows = {
      {file(1, R"("client": "A", )"), "unbekanntes Feld „client“"},
      {file(1, "", R"({"kind": "amount", "amount": "1", "norm": "§ 27"})"),
       "Zeile 1: unbekanntes Feld „norm“"},
      {file(2, R"("farbe": "rot", )"), "unbekanntes Feld „farbe“"},
      {file(2, "", R"({"kind": "amount", "amount": "1", "catalog": "brago-31-1-1"})"),
       "Zeile 1: unbekanntes Feld „catalog“"},
      {file(2, "",
            R"({"kind": "fee", "schedule": "brago", "rate": "1", "value": "1", "catalog": "x"})"),
       "unbekannte Gebühr des Katalogs „x“"},
      {file(2, R"("client": 5, )"), "das Feld „client“ ist kein Text"},
      {file(2, R"("serviceFrom": "1996-02-30", )"),
       "„serviceFrom“: den Tag 1996-02-30 gibt es nicht"},
      {file(2, R"("serviceUntil": "1996-02-03", )"), "Ende des Leistungszeitraums steht ohne"},
      {file(2, R"("serviceFrom": "1996-02-04", "serviceUntil": "1996-02-03", )"),
       "endet vor seinem Beginn"},
      {file(2, R"("euroLine": "ja", )"), "„euroLine“ ist weder true noch false"},
      {file(2, R"("advances": {}, )"), "„advances“ ist keine Liste"},
      {file(2, R"("advances": [1], )"), "Vorschuss 1: der Vorschuss ist kein Objekt"},
      {file(2, R"("advances": [{"text": "a"}], )"), "Vorschuss 1: das Feld „amount“ fehlt"},
      {file(2, R"("advances": [{"amount": "1"}, {"amount": 2}], )"),
       "Vorschuss 2: das Feld „amount“ fehlt oder ist kein Text"},
      {file(2, R"("advances": [{"amount": "1", "datum": "x"}], )"),
       "Vorschuss 1: unbekanntes Feld „datum“"},
  };
  for (const Row& r : rows) {
    const statement::ReadResult read = StatementFromJson(r.bytes);
    EXPECT_FALSE(read.statement) << r.bytes;
    EXPECT_NE(read.fault.find(r.fault), std::string::npos) << r.bytes << "\n" << read.fault;
  }
  // Every field of version 2 may be left out.
  const statement::ReadResult bare = StatementFromJson(file(2, ""));
  ASSERT_TRUE(bare.statement) << bare.fault;
  EXPECT_TRUE(bare.statement->euroLine);
  EXPECT_EQ(statement::FormatVersionFor(*bare.statement), 1);
}

TEST(BillFieldsFile, APeriodThatEndsBeforeItBeginsIsNotSaved) {
  Statement s = Lines();
  s.serviceFrom = money::Date{1996, 5, 2};
  s.serviceUntil = money::Date{1996, 5, 1};
  EXPECT_EQ(statement::StatementFault(s), "der Leistungszeitraum endet vor seinem Beginn");
  s.serviceFrom.reset();
  EXPECT_EQ(statement::StatementFault(s),
            "das Ende des Leistungszeitraums steht ohne seinen Beginn");
}

// ---- the totals

// 2 x 485 = 970 DM fees; 15 % lump sum held at 40 DM, 23.50 DM copies: 63.50 DM expenses.
// Net 1033.50; 15 % VAT 155.025 -> 155.03; gross 1188.53 DM.
TEST(BillFieldsTotals, AdvancesAreDeductedAfterTheGrossSum) {
  struct Case {
    const char* name;
    std::vector<statement::Advance> advances;
    std::optional<std::int64_t> paid;
    std::optional<std::int64_t> due;
  };
  const Case cases[] = {
      {"no advance", {}, 0, 118853},
      {"one advance", {{"Vorschuss", "500"}}, 50000, 68853},
      {"two advances", {{"", "500"}, {"", "100,50"}}, 60050, 58803},
      {"paid in full", {{"", "1188,53"}}, 118853, 0},
      {"paid more", {{"", "1200"}}, 120000, -1147},
      {"faulty advance", {{"", "500"}, {"", "fünf"}}, std::nullopt, std::nullopt},
      {"unfilled advance", {{"Vorschuss", ""}}, std::nullopt, std::nullopt},
      {"the digits as typed", {{"", "500,0049999999999999999"}}, 50000, 68853},
      {"longer than the box reads",
       {{"", std::string(61, '0') + "500"}},
       std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Statement s = Lines();
    s.advances = c.advances;
    const statement::Totals t = statement::ComputeTotals(s);
    // The advances never touch the sums before them.
    EXPECT_EQ(t.fees, Dm::FromMinor(97000));
    EXPECT_EQ(t.expenses, Dm::FromMinor(6350));
    EXPECT_EQ(t.net, Dm::FromMinor(103350));
    EXPECT_EQ(t.vat, Dm::FromMinor(15503));
    EXPECT_EQ(t.gross, Dm::FromMinor(118853));
    ASSERT_EQ(t.advances.size(), c.advances.size());
    const auto pfennig = [](const std::optional<money::Money>& dm) {
      return dm ? std::optional<std::int64_t>(dm->Minor()) : std::nullopt;
    };
    EXPECT_EQ(pfennig(t.advancesSum), c.paid);
    EXPECT_EQ(pfennig(t.due), c.due);
    EXPECT_EQ(t.dueFault.empty(), c.due.has_value()) << t.dueFault;
    EXPECT_EQ(t.Complete(), c.due.has_value());
  }
  Statement faulty = Lines();
  faulty.advances = {{"", "500"}, {"", "fünf"}};
  EXPECT_EQ(statement::ComputeTotals(faulty).dueFault,
            "Vorschuss 2: 'fünf' ist kein gültiger Gleitkommawert");
  faulty.advances = {{"", std::string(70, '0') + "5"}};
  EXPECT_EQ(statement::ComputeTotals(faulty).dueFault,
            "Vorschuss 1: '" + std::string(60, '0') +
                "…' ist länger als 63 Zeichen; so lange Zahlen werden nicht berechnet");
}

TEST(BillFieldsTotals, AnUnfilledLineIsNoFaultButCountsAsNothing) {
  Statement s = Lines();
  s.lines.push_back(
      FeeLine(fees::Law::kBrago, "10/10", "", ""));  // a new fee line, nothing typed yet
  s.lines.push_back(FeeLine(fees::Law::kBrago, "", "8000", ""));  // its rate deleted
  s.lines.push_back(AmountLine("Reisekosten", " "));
  s.lines.push_back(FeeLine(fees::Law::kKostO, "10/10", "abc", ""));  // a typed fault stays a fault
  const statement::Totals t = statement::ComputeTotals(s);
  for (std::size_t i = 4; i < 7; ++i) {
    EXPECT_TRUE(t.lines[i].unfilled) << i;
    EXPECT_FALSE(t.lines[i].amount) << i;
    EXPECT_EQ(t.lines[i].fault, statement::kUnfilledMessage) << i;
  }
  EXPECT_FALSE(t.lines[7].unfilled);
  EXPECT_EQ(t.lines[7].fault, "'abc' ist kein gültiger Gleitkommawert");
  EXPECT_EQ(t.unfilledLines, 3);
  EXPECT_EQ(t.faultyLines, 1);
  EXPECT_FALSE(t.Complete());
  // The lump sum does not wait for a fee not yet typed; the sums are those of the filled lines.
  EXPECT_EQ(t.lines[2].amount, Dm::FromMinor(4000)) << t.lines[2].fault;
  EXPECT_EQ(t.net, Dm::FromMinor(103350));
}

TEST(BillFieldsTotals, ACatalogueFeeTakesOnlyARateTheLawAllows) {
  struct Case {
    const char* id;
    const char* rate;
    std::optional<std::int64_t> pfennig;  // at 8000 DM, full BRAGO fee 485 DM
    const char* fault;
  };
  const Case cases[] = {
      {"brago-118-1-1", "5/10", 24250, ""},
      {"brago-118-1-1", "7,5/10", 36380, ""},  // 363.75 up to 10 Pf
      {"brago-118-1-1", "10/10", 48500, ""},
      {"brago-118-1-1", "4/10", std::nullopt,
       "Der Satz 4/10 liegt außerhalb des Rahmens von 5/10 bis 10/10 (§ 118 Abs. 1 Nr. 1 BRAGO)"},
      {"brago-118-1-2", "11/10", std::nullopt,
       "Der Satz 11/10 liegt außerhalb des Rahmens von 5/10 bis 10/10 (§ 118 Abs. 1 Nr. 2 BRAGO)"},
      {"brago-6-1-2", "6/10", 29100, ""},
      {"brago-6-1-2", "20/10", 97000, ""},
      {"brago-6-1-2", "21/10", std::nullopt,
       "Der Satz 21/10 liegt außerhalb des Rahmens von 3/10 bis 20/10 (§ 6 Abs. 1 S. 2 BRAGO)"},
      {"brago-31-1-1", "10/10", 48500, ""},
      {"brago-31-1-1", "13/10", std::nullopt,
       "Der Satz 13/10 weicht vom Satz 10/10 nach § 31 Abs. 1 Nr. 1 BRAGO ab"},
      {"brago-31-1-1-appeal", "13/10", 63050, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.rate);
    Statement s =
        statement_test::Dated({1996, 5, 14}, {FeeLine(fees::Law::kBrago, c.rate, "8000", "")});
    s.lines[0].catalog = c.id;
    const statement::Totals t = statement::ComputeTotals(s);
    EXPECT_EQ(t.lines[0].fault, c.fault);
    EXPECT_EQ(
        t.lines[0].amount ? std::optional<std::int64_t>(t.lines[0].amount->Minor()) : std::nullopt,
        c.pfennig);
  }
}

}  // namespace
