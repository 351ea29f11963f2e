// The fields of each version of the statement file: which keys a version writes and in which
// order, that the reader of a version takes exactly those, which value makes which version, and
// that what cannot be saved is what the reader would refuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "statement/statement_file.h"
#include "test_statement.h"

namespace {

using statement::AmountLine;
using statement::FeeLine;
using statement::PostLumpSumLine;
using statement::Statement;
using statement::StatementFromJson;
using statement::StatementToJson;
using Json = nlohmann::ordered_json;

// A statement that holds something of a field of every version up to `version`, with a line of
// every kind (fee, amount, lump sum; interest from version 5) and from version 2 on an advance.
Statement UsingVersion(int version) {
  // The positions count: index 0 is the fee, 1 the amount and 2 the lump sum, and ObjectAt, Where
  // and the changes in the tests below reach the lines by these numbers.
  Statement s = statement_test::Dated({1996, 9, 10},
                                      {FeeLine(fees::Law::kBrago, "10/10", "1200", "Prozeßgebühr"),
                                       AmountLine("Porto", "5"), PostLumpSumLine()});
  // The blocks add up: version 4 passes through the first three and so holds a client, a fee
  // line's edition day and the eastern reduction. A block must not set a field newer than its
  // version, or FormatVersionFor would answer with more than was asked for.
  if (version >= 2) {
    s.client = "Erika Müller";
    s.advances = {{"Vorschuss", "100"}};
    s.lines[0].catalog = "brago-31-1-1";
  }
  if (version >= 3) s.lines[0].editionDay = money::Date{1996, 6, 3};
  if (version >= 4) s.east = true;
  if (version >= 5) {
    // Pushed before the interest line, so that it takes index 3 and the interest line index 4. The
    // other order would make ObjectAt hand out a fee line as Place::kInterestLine.
    s.lines.push_back(FeeLine(fees::Law::kRvgLegalAid, "1,3", "5000", "Verfahrensgebühr"));
    s.matterValue = "1200";
    s.lines[0].followsMatterValue = true;
    s.invoiceNumber = "2025-0042";
    statement::Line interest = statement::InterestLine("1000", {1996, 1, 1}, {1996, 6, 30},
                                                       interest::Kind::kContractRate, "4");
    interest.arose = money::Date{1995, 12, 1};
    interest.entgelt = true;
    s.lines.push_back(interest);
  }
  return s;
}

// A new place needs a case in ObjectAt and in Where, its rows in kKeysWritten and an entry in
// kPlaces, since the tests loop over kPlaces and not over the enum.
enum class Place { kHead, kFeeLine, kAmountLine, kLumpSumLine, kAdvance, kInterestLine };

// The object of `place` in a file of UsingVersion, and what its messages begin with.
Json& ObjectAt(Json& file, Place place) {
  // The reference points into the file, so assigning through it edits the document. A place the
  // file lacks gives no failure: the non-const operator[] of nlohmann's JSON adds a missing key
  // and pads an array with null, so index 4 on three lines would make them five. Callers therefore
  // skip places that the version does not have.
  switch (place) {
    case Place::kHead:
      return file;
    case Place::kFeeLine:
      return file["lines"][0];
    case Place::kAmountLine:
      return file["lines"][1];
    case Place::kLumpSumLine:
      return file["lines"][2];
    case Place::kAdvance:
      return file["advances"][0];
    case Place::kInterestLine:
      return file["lines"][4];
  }
  return file;
}

// Messages count lines and advances from 1, ObjectAt from 0: index 4 there is „Zeile 5“ here. The
// two functions have to change together.
std::string Where(Place place) {
  switch (place) {
    case Place::kHead:
      return "";
    case Place::kFeeLine:
      return "Zeile 1: ";
    case Place::kAmountLine:
      return "Zeile 2: ";
    case Place::kLumpSumLine:
      return "Zeile 3: ";
    case Place::kAdvance:
      return "Vorschuss 1: ";
    case Place::kInterestLine:
      return "Zeile 5: ";
  }
  return "";
}

// The keys each version writes in each place, in their order; an advance from version 2 on.
struct Written {
  int version;
  Place place;
  const char* keys;  // divided by spaces
};

// A version and place without a row means that the version has no such object: advances in version
// 1, interest lines in versions 1 to 4. Rows are repeated where the keys stay the same, as for
// amount lines from version 2 to 5, because KeysOf looks for the exact version. Raising
// statement::kFormatVersion calls for new rows, as the loops below run up to it.
const Written kKeysWritten[] = {
    {1, Place::kHead, "format version title date separator lines"},
    {2, Place::kHead,
     "format version title date separator client clientAddress fileNumber serviceFrom "
     "serviceUntil matterValue euroLine advances lines"},
    {3, Place::kHead,
     "format version title date separator currency editionDay client clientAddress fileNumber "
     "serviceFrom serviceUntil matterValue euroLine advances lines"},
    {4, Place::kHead,
     "format version title date separator currency editionDay east client clientAddress "
     "fileNumber serviceFrom serviceUntil matterValue euroLine advances lines"},
    {5, Place::kHead,
     "format version title date separator currency editionDay east client clientAddress "
     "fileNumber invoiceNumber serviceFrom serviceUntil matterValue euroLine advances lines"},
    {1, Place::kFeeLine, "kind text schedule rate value vat"},
    {2, Place::kFeeLine, "kind text norm catalog schedule rate value vat"},
    {3, Place::kFeeLine, "kind text norm catalog editionDay schedule rate value vat"},
    {4, Place::kFeeLine, "kind text norm catalog editionDay east schedule rate value vat"},
    {5, Place::kFeeLine,
     "kind text norm catalog editionDay east schedule rate value followsMatterValue vat"},
    {1, Place::kAmountLine, "kind text amount vat"},
    {2, Place::kAmountLine, "kind text norm amount vat"},
    {3, Place::kAmountLine, "kind text norm amount vat"},
    {4, Place::kAmountLine, "kind text norm amount vat"},
    {5, Place::kAmountLine, "kind text norm amount vat"},
    {1, Place::kLumpSumLine, "kind text cap vat"},
    {2, Place::kLumpSumLine, "kind text norm cap vat"},
    {3, Place::kLumpSumLine, "kind text norm cap vat"},
    {4, Place::kLumpSumLine, "kind text norm cap vat"},
    {5, Place::kLumpSumLine, "kind text norm cap vat"},
    {2, Place::kAdvance, "text amount"},
    {3, Place::kAdvance, "text amount"},
    {4, Place::kAdvance, "text amount"},
    {5, Place::kAdvance, "text amount"},
    {5, Place::kInterestLine,
     "kind text norm principal interestKind rate from to arose entgelt vat"},
};

// The table splits long lists over adjacent literals, which are joined without a gap, so a piece
// that is continued must end in a space: without it "serviceFrom" and "serviceUntil" would become
// one key.
std::vector<std::string> Split(const std::string& keys) {
  std::vector<std::string> words;
  std::istringstream in(keys);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::vector<std::string> KeysOf(int version, Place place) {
  for (const Written& row : kKeysWritten) {
    if (row.version == version && row.place == place) return Split(row.keys);
  }
  // Empty stands for a place that the version does not have.
  return {};
}

constexpr Place kPlaces[] = {Place::kHead,        Place::kFeeLine, Place::kAmountLine,
                             Place::kLumpSumLine, Place::kAdvance, Place::kInterestLine};

TEST(FileVersionsTest, EachVersionWritesItsKeysInOrder) {
  for (int version = 1; version <= statement::kFormatVersion; ++version) {
    // Json is nlohmann::ordered_json, which keeps the keys in the order of the parsed text. The
    // plain nlohmann::json sorts them, "date" before "format", and the order written could not be
    // checked.
    Json file = Json::parse(StatementToJson(UsingVersion(version)));
    EXPECT_EQ(file["version"], version);
    for (const Place place : kPlaces) {
      SCOPED_TRACE(testing::Message() << "version " << version << ", " << Where(place));
      const std::vector<std::string> expected = KeysOf(version, place);
      // Absent places are settled before ObjectAt is called, since that call would create them in
      // the parsed file.
      if (place == Place::kAdvance && version < 2) {
        EXPECT_FALSE(file.contains("advances"));
        continue;
      }
      if (place == Place::kInterestLine && version < 5) {
        EXPECT_LT(file["lines"].size(), 5u);
        continue;
      }
      std::vector<std::string> keys;
      for (const auto& item : ObjectAt(file, place).items()) keys.push_back(item.key());
      EXPECT_EQ(keys, expected);
    }
  }
}

TEST(FileVersionsTest, EachVersionRoundTrips) {
  for (int version = 1; version <= statement::kFormatVersion; ++version) {
    SCOPED_TRACE(version);
    const Statement s = UsingVersion(version);
    ASSERT_EQ(statement::StatementFault(s), "");
    EXPECT_EQ(statement::FormatVersionFor(s), version);
    const std::string bytes = StatementToJson(s);
    const statement::ReadResult read = StatementFromJson(bytes);
    ASSERT_TRUE(read.statement) << read.fault << "\n" << bytes;
    EXPECT_EQ(*read.statement, s);
    // Writing again must give the same bytes, which also covers what the comparison of two
    // statements might not tell apart.
    EXPECT_EQ(StatementToJson(*read.statement), bytes);
  }
}

// A key is taken exactly where and from the version on in which it is written: put into an object
// of a file of another version or another place it is refused as unknown, whatever its value.
TEST(FileVersionsTest, AKeyIsReadOnlyWhereAndWhenItIsWritten) {
  std::set<std::string> every;
  for (int version = 1; version <= statement::kFormatVersion; ++version) {
    for (const Place place : kPlaces) {
      for (const std::string& key : KeysOf(version, place)) every.insert(key);
    }
  }
  for (int version = 1; version <= statement::kFormatVersion; ++version) {
    for (const Place place : kPlaces) {
      const std::vector<std::string> keys = KeysOf(version, place);
      if (keys.empty()) continue;
      for (const std::string& key : every) {
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        SCOPED_TRACE(testing::Message() << "version " << version << ", " << Where(place) << key);
        // The file is built anew for each key, so that just one key in it is unknown and the fault
        // can name no other. Its version number stays as written, and the reader goes by that
        // number: "client" in the head is refused in version 1 and taken in version 2.
        Json file = Json::parse(StatementToJson(UsingVersion(version)));
        ObjectAt(file, place)[key] = "";
        const statement::ReadResult read = StatementFromJson(file.dump());
        EXPECT_FALSE(read.statement);
        EXPECT_EQ(read.fault, Where(place) + "unbekanntes Feld „" + key + "“");
      }
    }
  }
}

// Of several faults a file is refused for the one the reader checks first, which is not the
// order in which the fields are written.
TEST(FileVersionsTest, OfSeveralFaultsTheSameIsNamed) {
  // The pieces are joined as raw text: a head that is not empty must end in a comma, because
  // "lines" follows, and the line must not, because the braces close after it.
  const auto file = [](const std::string& head, const std::string& line) {
    return R"({"format": "tarifex-statement", "version": 4, "date": "1996-09-10", "separator": ",",)" +
           head + R"( "lines": [{"kind": "fee", )" + line + "}]}";
  };
  const std::string fee = R"("schedule": "brago", "rate": "1", "value": "1")";
  struct Row {
    std::string bytes;
    std::string fault;
  };
  // The rows pin an order. In the head, a euroLine of the wrong type comes before a period from
  // 1996-05-01 to 1996-04-30, though the period's days stand first; that period comes before a
  // rate given as a number in a line. Within a line, a missing rate comes before a norm given as a
  // number, a malformed edition day before an unknown catalogue item, and an unknown schedule
  // before both that item and an east given as a number.
  const Row rows[] = {
      {file(R"( "currency": "EUR", "editionDay": "x",)", fee),
       "das Feld „editionDay“ „x“ ist kein Tag der Form JJJJ-MM-TT und nicht leer"},
      {file(R"( "currency": "EUR", "editionDay": "2025-02-30",)", fee),
       "das Feld „editionDay“: den Tag 2025-02-30 gibt es nicht"},
      {file(R"( "serviceFrom": "2025-0a-01",)", fee),
       "das Feld „serviceFrom“ „2025-0a-01“ ist kein Tag der Form JJJJ-MM-TT und nicht leer"},
      {file(R"( "serviceFrom": "1996-05-01", "serviceUntil": "1996-04-30", "euroLine": 1,)", fee),
       "das Feld „euroLine“ ist weder true noch false"},
      {file(R"( "serviceFrom": "1996-05-01", "serviceUntil": "1996-04-30",)", R"("rate": 1)"),
       "der Leistungszeitraum endet vor seinem Beginn"},
      {file("", R"("norm": 1, "schedule": "brago", "value": "1")"),
       "Zeile 1: das Feld „rate“ fehlt"},
      {file("", R"("catalog": "brago-999", "editionDay": "x", "schedule": "brago", "rate": "1",)"
                R"( "value": "1")"),
       "Zeile 1: das Feld „editionDay“ „x“ ist kein Tag der Form JJJJ-MM-TT und nicht leer"},
      {file("", R"("catalog": "brago-999", "east": 1, "schedule": "kostenordnung")"),
       "Zeile 1: unbekannte Gebührenordnung „kostenordnung“ (bekannt: brago, rvg, gkg, kosto, "
       "gnotkg-a, gnotkg-b)"},
      // Legal aid came with version 5: a file of 4 does not know it.
      {file("", R"("schedule": "rvg-pkh", "rate": "1", "value": "1")"),
       "Zeile 1: unbekannte Gebührenordnung „rvg-pkh“ (bekannt: brago, rvg, gkg, kosto, "
       "gnotkg-a, gnotkg-b)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bytes);
    const statement::ReadResult read = StatementFromJson(row.bytes);
    EXPECT_FALSE(read.statement);
    EXPECT_EQ(read.fault, row.fault);
  }
}

// The version a statement is written in is the one of the newest field it uses, and reading the
// file back keeps it. A value the file does not hold for a line of its kind counts for nothing.
TEST(FileVersionsTest, EachFieldAloneNeedsItsVersion) {
  struct Row {
    const char* what;
    std::function<void(Statement&)> change;
    int version;
  };
  // The changes start from a version 1 statement, so a row that expects 1 says that the value
  // raises nothing. The row that sets a fee line's east to false still expects 4: what counts is
  // that a choice was made, not which one.
  const Row rows[] = {
      {"nothing", [](Statement&) {}, 1},
      {"a euro date",
       [](Statement& s) {
         s.date = {2003, 3, 1};
       },
       1},
      {"the lump sum's norm", [](Statement& s) { s.lines[2].norm = "§ 26 BRAGO"; }, 2},
      {"the amount's norm", [](Statement& s) { s.lines[1].norm = "§ 27 BRAGO"; }, 2},
      {"an advance",
       [](Statement& s) {
         // An advance counts by being in the list, even with both texts empty.
         s.advances.push_back({"", ""});
       },
       2},
      {"the statement's edition day",
       [](Statement& s) {
         s.editionDay = money::Date{1996, 6, 3};
       },
       3},
      {"a fee line's edition day",
       [](Statement& s) {
         s.lines[0].editionDay = money::Date{1996, 6, 3};
       },
       3},
      {"the statement's eastern reduction", [](Statement& s) { s.east = true; }, 4},
      {"a fee line's choice off", [](Statement& s) { s.lines[0].east = false; }, 4},
      {"a fee line following the matter's value",
       [](Statement& s) { s.lines[0].followsMatterValue = true; }, 5},
      {"an amount line's following the matter's value",
       [](Statement& s) { s.lines[1].followsMatterValue = true; }, 1},
      {"an amount line's catalogue item", [](Statement& s) { s.lines[1].catalog = "brago-31-1-1"; },
       1},
      {"an amount line's edition day",
       [](Statement& s) {
         s.lines[1].editionDay = money::Date{1996, 6, 3};
       },
       1},
      {"a lump sum's choice", [](Statement& s) { s.lines[2].east = true; }, 1},
      {"an interest line",
       [](Statement& s) {
         s.lines.push_back(statement::InterestLine("100", {2025, 1, 1}, {2025, 3, 31}));
       },
       5},
      {"an amount line's interest days",
       [](Statement& s) {
         s.lines[1].interestFrom = money::Date{2025, 1, 1};
         s.lines[1].entgelt = true;
       },
       1},
  };
  // Asks for the version three times: from the statement, from the bytes and from the statement
  // read back. The statements themselves are not compared, because a value that a line's kind does
  // not hold, such as an amount line's edition day, is not written and so is gone after reading.
  // ASSERT_TRUE leaves just this lambda, so the remaining rows still run.
  const auto expectVersion = [](const Statement& s, int version) {
    EXPECT_EQ(statement::FormatVersionFor(s), version);
    const std::string bytes = StatementToJson(s);
    EXPECT_EQ(Json::parse(bytes)["version"], version);
    const statement::ReadResult read = StatementFromJson(bytes);
    ASSERT_TRUE(read.statement) << read.fault;
    EXPECT_EQ(statement::FormatVersionFor(*read.statement), version);
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Statement s = UsingVersion(1);
    row.change(s);
    expectVersion(s, row.version);
  }
  // A fee line of a law counts with the first version that names the law.
  for (const fees::LawInfo& law : fees::kLaws) {
    SCOPED_TRACE(law.name);
    Statement s = UsingVersion(1);
    // Replacing the line leaves the law as the one thing that can raise the version. The expected
    // number comes from fees::kLaws itself, so a law added there is tested without a new row.
    s.lines[0] = FeeLine(law.law, "1", "1200", "");
    expectVersion(s, law.fileVersion);
  }
}

// What keeps a statement from being saved, field by field, with the message that names it; the
// bytes it would give are refused by the reader. A value that the file does not hold for a line
// of its kind keeps nothing from being saved.
TEST(FileVersionsTest, WhatCannotBeSavedIsWhatTheReaderRefuses) {
  // The byte 0xfc occurs nowhere in UTF-8, so the text is invalid in whichever field it is put.
  // The escape ends before the h, which is no hexadecimal digit; a letter from a to f in its place
  // would be taken into the escape.
  const std::string bad = "Geb\xfchr";  // Latin-1
  struct Row {
    const char* what;
    std::function<void(Statement&)> change;
    std::string fault;
  };
  // Some changes capture `bad` by reference, so it has to outlive the rows. The title has its own
  // message, while the five other texts of the head share one that does not tell which field is at
  // fault.
  const std::vector<Row> rows = {
      {"the date",
       [](Statement& s) {
         s.date = {2023, 2, 29};
       },
       "das Datum 29.02.2023 gibt es nicht"},
      {"the separator", [](Statement& s) { s.separator = ';'; },
       "das Dezimaltrennzeichen ist weder „,“ noch „.“"},
      {"the title", [&](Statement& s) { s.title = bad; }, "der Titel ist kein UTF-8-Text"},
      {"the client", [&](Statement& s) { s.client = bad; },
       "ein Feld des Kopfes ist kein UTF-8-Text"},
      {"the address", [&](Statement& s) { s.clientAddress = bad; },
       "ein Feld des Kopfes ist kein UTF-8-Text"},
      {"the file number", [&](Statement& s) { s.fileNumber = bad; },
       "ein Feld des Kopfes ist kein UTF-8-Text"},
      {"the invoice number", [&](Statement& s) { s.invoiceNumber = bad; },
       "ein Feld des Kopfes ist kein UTF-8-Text"},
      {"the matter's value", [&](Statement& s) { s.matterValue = bad; },
       "ein Feld des Kopfes ist kein UTF-8-Text"},
      {"the statement's edition day",
       [](Statement& s) {
         s.editionDay = money::Date{2003, 2, 29};
       },
       "das Datum 29.02.2003 gibt es nicht"},
      {"the service's first day",
       [](Statement& s) {
         s.serviceFrom = money::Date{1996, 2, 30};
       },
       "das Datum 30.02.1996 gibt es nicht"},
      {"the service's last day",
       [](Statement& s) {
         // A real first day is set as well, so that the period is not refused for lacking its
         // beginning.
         s.serviceFrom = money::Date{1996, 2, 1};
         s.serviceUntil = money::Date{1996, 4, 31};
       },
       "das Datum 31.04.1996 gibt es nicht"},
      {"a period without its beginning",
       [](Statement& s) {
         s.serviceUntil = money::Date{1996, 4, 30};
       },
       "das Ende des Leistungszeitraums steht ohne seinen Beginn"},
      {"a period backwards",
       [](Statement& s) {
         s.serviceFrom = money::Date{1996, 5, 1};
         s.serviceUntil = money::Date{1996, 4, 30};
       },
       "der Leistungszeitraum endet vor seinem Beginn"},
      {"an advance's text",
       [&](Statement& s) {
         s.advances = {{bad, "1"}};
       },
       "Vorschuss 1: ein Text ist kein UTF-8-Text"},
      {"an advance's amount",
       [&](Statement& s) {
         // The first advance holds plain text, so the 2 in the message shows that it gives the
         // position of the faulty one, counted from 1.
         s.advances = {{"", "1"}, {"", bad}};
       },
       "Vorschuss 2: ein Text ist kein UTF-8-Text"},
      {"a fee's text", [&](Statement& s) { s.lines[0].text = bad; },
       "Zeile 1: ein Text ist kein UTF-8-Text"},
      {"an interest line's last day",
       [](Statement& s) {
         s.lines.push_back(statement::InterestLine("100", {2025, 1, 1}, {2025, 2, 30}));
       },
       "Zeile 4: das Datum 30.02.2025 gibt es nicht"},
      {"a fee's norm", [&](Statement& s) { s.lines[0].norm = bad; },
       "Zeile 1: ein Text ist kein UTF-8-Text"},
      {"a fee's rate", [&](Statement& s) { s.lines[0].rate = bad; },
       "Zeile 1: ein Text ist kein UTF-8-Text"},
      {"a fee's value", [&](Statement& s) { s.lines[0].value = bad; },
       "Zeile 1: ein Text ist kein UTF-8-Text"},
      {"a fee's edition day",
       [](Statement& s) {
         s.lines[0].editionDay = money::Date{2001, 2, 29};
       },
       "Zeile 1: das Datum 29.02.2001 gibt es nicht"},
      {"a fee's catalogue item", [](Statement& s) { s.lines[0].catalog = "brago-999"; },
       "Zeile 1: unbekannte Gebühr des Katalogs „brago-999“"},
      {"an amount", [&](Statement& s) { s.lines[1].amount = bad; },
       "Zeile 2: ein Text ist kein UTF-8-Text"},
      {"a lump sum's text", [&](Statement& s) { s.lines[2].text = bad; },
       "Zeile 3: ein Text ist kein UTF-8-Text"},
      // Kept by no file for a line of its kind.
      {"an amount line's rate", [&](Statement& s) { s.lines[1].rate = bad; }, ""},
      {"an amount line's edition day",
       [](Statement& s) {
         // The same day is a fault in the fee line's row above. Here it is none, since amount
         // lines have no editionDay key in any version of kKeysWritten.
         s.lines[1].editionDay = money::Date{2001, 2, 29};
       },
       ""},
      {"a lump sum's catalogue item", [](Statement& s) { s.lines[2].catalog = "brago-999"; }, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Statement s = UsingVersion(1);
    row.change(s);
    EXPECT_EQ(statement::StatementFault(s), row.fault);
    // StatementToJson is called for faulty statements too and has to return bytes: an exception
    // would end the test at that row.
    const statement::ReadResult read = StatementFromJson(StatementToJson(s));
    // Compares whether the reader takes the file and not what it says, because the two sides word
    // a fault differently: StatementFault has „das Datum 29.02.2023 gibt es nicht“, the reader
    // „den Tag 2025-02-30 gibt es nicht“. A row with an empty fault must be read.
    EXPECT_EQ(read.statement.has_value(), row.fault.empty()) << read.fault;
  }
}

}  // namespace
