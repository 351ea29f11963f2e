// The claim's file and the file of entered base rates: read back what was written, refuse what is
// damaged or newer with a German message, and write whole or not at all.
#include "interest/interest_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "interest/entered_rates.h"
#include "support/read_file.h"
#include "support/temp_dir.h"
#include "support/write_fault.h"

namespace {

using interest::Claim;
using interest::ClaimFromJson;
using interest::ClaimToJson;
using money::Date;
using testing::HasSubstr;
using testing::StartsWith;
using namespace std::string_literals;

// The temporary stream is destroyed at the end of the statement, so the bytes are flushed and the
// file is closed before the caller reads it. Binary mode writes them unchanged.
void WriteText(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every field away from its default, payments out of order and a negative points figure.
Claim FullClaim() {
  Claim claim;
  claim.kind = interest::Kind::kBasePlusPoints;
  // Amounts are whole cents; the last digit group marks them here, so this is 1234567.89.
  claim.principal = 1'234'567'89;
  claim.costs = 5;
  claim.from = {2019, 2, 28};
  claim.to = {2024, 2, 29};
  claim.due = {2019, 2, 1};
  claim.arose = {2018, 12, 31};
  claim.entgelt = true;
  claim.consumer = interest::Consumer::kDebtor;
  // In hundredths: -250 is -2.50 percentage points, since the kind above is base rate plus points.
  claim.rate = -250;
  claim.reading = interest::CostsReading::kByInterestDay;
  claim.dayCount = interest::DayCount::kThirty360;
  claim.order = interest::PaymentOrder::kCostsPrincipalInterest;
  claim.paymentDayBearsInterest = false;
  // The later day stands first, so a reader or writer that sorted the payments would fail the
  // comparison in ExpectSameClaim.
  claim.payments = {{{2021, 7, 1}, 100}, {{2020, 1, 1}, 99'999'99}};
  return claim;
}

// Compares field by field, so that a failure names the field that was lost or changed. A field
// added to the claim's file needs a line here and a value in FullClaim, or the round trip does not
// notice its loss.
void ExpectSameClaim(const Claim& a, const Claim& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.principal, b.principal);
  EXPECT_EQ(a.costs, b.costs);
  EXPECT_EQ(a.from, b.from);
  EXPECT_EQ(a.to, b.to);
  EXPECT_EQ(a.due, b.due);
  EXPECT_EQ(a.arose, b.arose);
  EXPECT_EQ(a.entgelt, b.entgelt);
  EXPECT_EQ(a.consumer, b.consumer);
  EXPECT_EQ(a.rate, b.rate);
  EXPECT_EQ(a.reading, b.reading);
  EXPECT_EQ(a.dayCount, b.dayCount);
  EXPECT_EQ(a.order, b.order);
  EXPECT_EQ(a.paymentDayBearsInterest, b.paymentDayBearsInterest);
  // The loop below indexes both lists by the length of the first. ASSERT leaves this helper when
  // the lengths differ, but not the test that called it.
  ASSERT_EQ(a.payments.size(), b.payments.size());
  for (std::size_t i = 0; i < a.payments.size(); ++i) {
    EXPECT_EQ(a.payments[i].day, b.payments[i].day);
    EXPECT_EQ(a.payments[i].cents, b.payments[i].cents);
  }
}

TEST(InterestFileTest, WrittenClaimReadsBackAndWritesTheSameBytes) {
  const std::string bytes = ClaimToJson(FullClaim());
  // Pins the order of the first fields, the indentation and the line ends, which a comparison of
  // parsed values would not show.
  EXPECT_THAT(bytes, StartsWith("{\n  \"format\": \"tarifex-interest\",\n  \"version\": 1,\n"));
  EXPECT_THAT(bytes, HasSubstr("\"hauptforderung\": \"1234567.89\""));
  // 5 cents must be padded to two decimals and given a leading zero: the reader refuses an amount
  // such as 10.0.
  EXPECT_THAT(bytes, HasSubstr("\"kosten\": \"0.05\""));
  EXPECT_THAT(bytes, HasSubstr("\"satz\": \"-2.50\""));
  const interest::ClaimRead read = ClaimFromJson(bytes);
  // ASSERT, not EXPECT: the next line dereferences the claim, which is empty when reading failed.
  ASSERT_TRUE(read.claim) << read.fault;
  ExpectSameClaim(*read.claim, FullClaim());
  // Writing what was read must give the same bytes, so opening and saving a claim does not change
  // its file.
  EXPECT_EQ(ClaimToJson(*read.claim), bytes);

  // A claim of the defaults and without payments too.
  Claim plain;
  plain.principal = 100;
  // One day for the four dates: the shortest span, in which the last day of interest equals the
  // first.
  plain.from = plain.to = plain.due = plain.arose = {2002, 1, 1};
  const interest::ClaimRead back = ClaimFromJson(ClaimToJson(plain));
  ASSERT_TRUE(back.claim) << back.fault;
  ExpectSameClaim(*back.claim, plain);
}

// The fields a script may leave out take the window's defaults: due on the first day, arisen
// when due, no costs and no payments, § 367 order, act/act.
TEST(InterestFileTest, LeftOutFieldsTakeTheirDefaults) {
  // The text begins with the three bytes of a UTF-8 byte order mark, which the reader has to skip
  // before it parses the JSON.
  const interest::ClaimRead read = ClaimFromJson(
      "\xEF\xBB\xBF{\"format\": \"tarifex-interest\", \"version\": 1, \"hauptforderung\": "
      "\"137277.82\", \"erster-zinstag\": \"2000-01-01\", \"letzter-zinstag\": \"2002-06-02\", "
      "\"faellig\": \"1999-12-31\"}");
  ASSERT_TRUE(read.claim) << read.fault;
  EXPECT_EQ(read.claim->kind, interest::Kind::kDefault);
  EXPECT_EQ(read.claim->due, (Date{1999, 12, 31}));
  // The day it arose is left out and follows the due day, 31.12.1999, not the first day of
  // interest, 1.1.2000.
  EXPECT_EQ(read.claim->arose, (Date{1999, 12, 31}));
  EXPECT_EQ(read.claim->costs, 0);
  EXPECT_TRUE(read.claim->paymentDayBearsInterest);
  EXPECT_EQ(read.claim->dayCount, interest::DayCount::kActualActual);
  EXPECT_TRUE(read.claim->payments.empty());
  // And it is the claim of the published figure.
  EXPECT_EQ(interest::Compute(*read.claim).interest, 13'283'98);
}

// The documented example opens and gives the sums the window shows of it.
TEST(InterestFileTest, SampleFileOpens) {
  // The path starts at the source directory compiled in, so the test does not depend on the folder
  // it is run from.
  const interest::ClaimRead read =
      interest::ReadClaimFile(std::string(TARIFEX_SOURCE_DIR) + "/docs/sample.tarifex-zinsen");
  ASSERT_TRUE(read.claim) << read.fault;
  const interest::Result result = interest::Compute(*read.claim);
  // A refused claim has no sums to compare, so the test stops here and prints the message.
  ASSERT_FALSE(result.fault) << result.fault->message;
  EXPECT_EQ(result.periods.size(), 8u);
  EXPECT_EQ(result.interest, 3'310'28);
  EXPECT_EQ(result.principalOpen, 8'959'69);
  EXPECT_EQ(result.lumpSum, 40'00);
  // The sample must be byte for byte what ClaimToJson writes. A change to the written format
  // therefore needs the sample rewritten too.
  EXPECT_EQ(ClaimToJson(*read.claim), test_support::ReadFile(std::string(TARIFEX_SOURCE_DIR) +
                                                             "/docs/sample.tarifex-zinsen"));
}

TEST(InterestFileTest, DamagedFilesAreRefusedWithTheirFault) {
  // These pieces leave the JSON object open. A case adds its own fields and the closing brace, so
  // what it adds or replaces is what makes the text faulty.
  const std::string head = R"({"format": "tarifex-interest", "version": 1, )";
  const std::string days = R"("erster-zinstag": "2020-01-01", "letzter-zinstag": "2020-12-31")";
  const std::string good = head + R"("hauptforderung": "10.00", )" + days;
  struct Case {
    std::string bytes;
    std::string fault;
  };
  // Some rows differ from a good file in one detail. The NUL row needs the s suffix, as a plain
  // literal would end at the NUL and leave valid JSON. Version 1.0 is refused although it equals 1
  // as a number. The principal of 1000000000000000.00 has the right form but is too large, and
  // gets the same message. Faults inside a payment carry its number, counted from 1.
  const Case cases[] = {
      {"", "sie enthält kein gültiges JSON"},
      {good, "sie enthält kein gültiges JSON"},  // the closing brace is missing
      {good + "}\0"s, "sie enthält kein gültiges JSON"},
      {"[1]", "sie enthält kein JSON-Objekt"},
      {R"({"format": "tarifex-statement", "version": 1})",
       "sie ist keine Zinsberechnung (das Feld „format“ ist nicht „tarifex-interest“)"},
      {R"({"version": 1})", "das Feld „format“ fehlt"},
      {R"({"format": "tarifex-interest"})", "das Feld „version“ fehlt"},
      {R"({"format": "tarifex-interest", "version": 2})",
       "Format-Version 2 stammt von einer neueren Tarifex-Version; diese liest bis Version 1"},
      {R"({"format": "tarifex-interest", "version": 0})",
       "das Feld „version“ ist keine Versionsnummer"},
      {R"({"format": "tarifex-interest", "version": 1.0})",
       "das Feld „version“ ist keine Versionsnummer"},
      {R"({"format": "tarifex-interest", "version": "1"})",
       "das Feld „version“ ist keine Versionsnummer"},
      {head + days + "}", "das Feld „hauptforderung“ fehlt"},
      {good + R"(, "hauptforderung": "11.00"})", "doppeltes Feld „hauptforderung“"},
      {good + R"(, "zinssatz": "5.00"})", "unbekanntes Feld „zinssatz“"},
      {head + R"("hauptforderung": "10,00", )" + days + "}",
       "das Feld „hauptforderung“ ist kein Betrag der Form 1234.56"},
      {head + R"("hauptforderung": "10.0", )" + days + "}",
       "das Feld „hauptforderung“ ist kein Betrag der Form 1234.56"},
      {head + R"("hauptforderung": "-10.00", )" + days + "}",
       "das Feld „hauptforderung“ ist kein Betrag der Form 1234.56"},
      {head + R"("hauptforderung": 10, )" + days + "}", "das Feld „hauptforderung“ ist kein Text"},
      {head + R"("hauptforderung": "1000000000000000.00", )" + days + "}",
       "das Feld „hauptforderung“ ist kein Betrag der Form 1234.56"},
      {good + R"(, "zahlungen": [{"tag": "2020-05-01", "betrag": "131999999999999999.99"}]})",
       "Zahlung 1: das Feld „betrag“ ist kein Betrag der Form 1234.56"},
      {head + R"("hauptforderung": "1.00", "erster-zinstag": "2021-02-29", )" +
           R"("letzter-zinstag": "2021-12-31"})",
       "das Feld „erster-zinstag“ ist kein Tag der Form JJJJ-MM-TT, den es gibt"},
      {good + R"(, "art": "zinseszins"})",
       "das Feld „art“ ist keiner der Werte „verzug“, „prozess“, „kosten“, „fest“ oder "
       "„basis-plus-punkte“, sondern „zinseszins“"},
      {good + R"(, "satz": "100.01"})", "das Feld „satz“ liegt nicht zwischen -100.00 und 100.00"},
      {good + R"(, "entgeltforderung": "ja"})",
       "das Feld „entgeltforderung“ ist nicht true oder false"},
      {good + R"(, "zahlungen": {}})", "das Feld „zahlungen“ ist keine Liste"},
      {good + R"(, "zahlungen": [{"tag": "2020-05-01", "betrag": "1.00"}, {"tag": "2020-06-01"}]})",
       "Zahlung 2: das Feld „betrag“ fehlt"},
      {good + R"(, "zahlungen": [{"tag": "2020-05-01", "betrag": "1.00", "an": "x"}]})",
       "Zahlung 1: unbekanntes Feld „an“"},
      {good + R"(, "zahlungen": [{"tag": "1.5.2020", "betrag": "1.00"}]})",
       "Zahlung 1: das Feld „tag“ ist kein Tag der Form JJJJ-MM-TT, den es gibt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const interest::ClaimRead read = ClaimFromJson(c.bytes);
    EXPECT_FALSE(read.claim);
    // The whole message is compared, not a part of it, because this text is shown to the user.
    EXPECT_EQ(read.fault, c.fault);
  }
  // The counterpart: the same base text with its brace is read, so the refusals built on it come
  // from what their rows change.
  EXPECT_TRUE(ClaimFromJson(good + "}").claim);
}

TEST(InterestFileTest, FilesAreNamedInTheirFaults) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string missing = dir.filePath("fehlt.tarifex-zinsen");
  EXPECT_EQ(interest::ReadClaimFile(missing).fault, "Die Datei „" + missing + "“ gibt es nicht");
  EXPECT_EQ(interest::ReadClaimFile(dir.path()).fault,
            "Die Datei „" + dir.path() + "“ ist ein Ordner, keine Datei");
  const std::string large = dir.filePath("gross.tarifex-zinsen");
  // One byte over the limit. The blanks are no JSON either, so the expected message also shows
  // that the size is what gets reported.
  WriteText(large, std::string(interest::kMaxFileBytes + 1, ' '));
  EXPECT_THAT(interest::ReadClaimFile(large).fault, HasSubstr("ist größer als 1024 KiB"));
  const std::string newer = dir.filePath("neu.tarifex-zinsen");
  // The reason is the one ClaimFromJson gives for a newer version; ReadClaimFile puts the file's
  // name in front of it.
  WriteText(newer, R"({"format": "tarifex-interest", "version": 7})");
  EXPECT_EQ(interest::ReadClaimFile(newer).fault,
            "Die Datei „" + newer +
                "“ wurde nicht geöffnet: Format-Version 7 stammt von einer neueren "
                "Tarifex-Version; diese liest bis Version 1");
}

// A save that fails on a full disk leaves the old file byte for byte and no other file.
TEST(InterestFileTest, SaveIsWholeOrNotAtAll) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("forderung.tarifex-zinsen");
  Claim claim = FullClaim();
  // An empty optional means saved; otherwise it holds the message.
  ASSERT_EQ(interest::SaveClaimFile(claim, path), std::nullopt);
  const std::string old = test_support::ReadFile(path);
  ASSERT_TRUE(ClaimFromJson(old).claim);

  // Grows the list from 2 to 500 payments, so the new text is much longer than the old and any
  // part of it written over the file would show in the comparison below.
  claim.payments.resize(500, {{2022, 1, 3}, 1});
  {
    // The block limits the fault to this one save; the save after it has to succeed.
    test_support::WriteFault full(dir.path().c_str(), {.writeAfter = 100});
    const std::optional<std::string> fault = interest::SaveClaimFile(claim, path);
    ASSERT_TRUE(fault);
    EXPECT_THAT(*fault, StartsWith("Die Datei „" + path +
                                   "“ wurde nicht gespeichert: auf dem "
                                   "Gerät ist kein Speicherplatz mehr verfügbar"));
    // Proves that the simulated fault was met, so that the refusal above does not come from some
    // other cause.
    EXPECT_GT(full.Hits(), 0);
  }
  EXPECT_EQ(test_support::ReadFile(path), old);
  // The folder holds the old file alone: a failed save must not leave a half-written helper file
  // behind.
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"forderung.tarifex-zinsen"});
  ASSERT_EQ(interest::SaveClaimFile(claim, path), std::nullopt);
  EXPECT_EQ(interest::ReadClaimFile(path).claim->payments.size(), 500u);
}

TEST(EnteredRatesTest, PathFollowsXdgConfigHome) {
  // Copied into strings, because setenv may invalidate the pointer getenv returned. An unset
  // variable and an empty one both become an empty string here.
  const std::string config = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_CONFIG_HOME", "/x/conf", 1);
  EXPECT_EQ(interest::EnteredRatesPath(), "/x/conf/tarifex/base-rates.json");
  // A variable that is set but empty counts as unset, so the path falls back to .config under
  // HOME.
  setenv("XDG_CONFIG_HOME", "", 1);
  setenv("HOME", "/home/anna", 1);
  EXPECT_EQ(interest::EnteredRatesPath(), "/home/anna/.config/tarifex/base-rates.json");
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  // With neither variable there is no place for the file, and the path is empty rather than
  // relative to the current folder.
  EXPECT_EQ(interest::EnteredRatesPath(), "");
  // The environment belongs to the whole process, so later tests would see the changed values.
  // What was unset or empty before stays unset.
  if (!config.empty()) setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  if (!home.empty()) setenv("HOME", home.c_str(), 1);
}

// Kept rates are read back; a rate for a day Tarifex knows, a row that is no rate and a second
// row for a day are left out, and a file of another kind is named.
TEST(EnteredRatesTest, KeptRatesReadBackAndBadRowsAreLeftOut) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.isValid());
  // The two folders in this path do not exist yet: reading gives an empty list, and the first
  // KeepEnteredRate has to create them.
  const std::string path = dir.filePath("neu/tarifex/base-rates.json");
  EXPECT_TRUE(interest::ReadEnteredRates(path).empty());
  ASSERT_EQ(interest::KeepEnteredRate(path, {{2026, 7, 1}, 102}), std::nullopt);
  ASSERT_EQ(interest::KeepEnteredRate(path, {{2027, 1, 1}, -5}), std::nullopt);
  // A second rate for 1.7.2026 replaces the first: 102 gives way to 110 and the list stays at two
  // rows.
  ASSERT_EQ(interest::KeepEnteredRate(path, {{2026, 7, 1}, 110}), std::nullopt);
  std::vector<interest::EnteredRate> rates = interest::ReadEnteredRates(path);
  ASSERT_EQ(rates.size(), 2u);
  // The rows are not sorted by day: the replaced rate for 2026 now stands after the one for 2027.
  EXPECT_EQ(rates[0].from, (Date{2027, 1, 1}));
  EXPECT_EQ(rates[0].hundredths, -5);
  EXPECT_EQ(rates[1].from, (Date{2026, 7, 1}));
  EXPECT_EQ(rates[1].hundredths, 110);

  // Two of the nine rows survive: the first for 1.7.2026 and the last, whose -10000 is still in
  // range. Dropped are the repeated day, a day whose rate is known (1.7.2025), a day that starts
  // no half-year (1.3.2027), the fraction 1.5, 10001, the row without a rate and the bare 7. Among
  // repeated days in a file the first wins, while KeepEnteredRate lets the later one win.
  WriteText(path, R"({"format": "tarifex-basiszins", "version": 1, "rates": [
      {"ab": "2026-07-01", "hundertstel": 120}, {"ab": "2026-07-01", "hundertstel": 130},
      {"ab": "2025-07-01", "hundertstel": 100}, {"ab": "2027-03-01", "hundertstel": 100},
      {"ab": "2027-01-01", "hundertstel": 1.5}, {"ab": "2027-07-01", "hundertstel": 10001},
      {"ab": "2028-01-01"}, 7, {"ab": "2028-07-01", "hundertstel": -10000}]})");
  // Starts with text so that the check below shows the reader clearing it. Dropped rows are not
  // reported as a fault.
  std::string fault = "x";
  rates = interest::ReadEnteredRates(path, &fault);
  EXPECT_EQ(fault, "");
  ASSERT_EQ(rates.size(), 2u);
  EXPECT_EQ(rates[0].hundredths, 120);
  EXPECT_EQ(rates[1].from, (Date{2028, 7, 1}));

  // Valid JSON of another format: the reader gives no rates and, unlike for single bad rows, sets
  // the fault.
  WriteText(path, R"({"format": "tarifex-interest", "rates": []})");
  EXPECT_TRUE(interest::ReadEnteredRates(path, &fault).empty());
  EXPECT_EQ(fault, "Die Datei „" + path +
                       "“ enthält keine eingegebenen Basiszinssätze und wird nicht beachtet");
}

}  // namespace
