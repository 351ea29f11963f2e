// tarifex-cli zinsen through the real program: what it reads, what it refuses, and its forms.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "interest/entered_rates.h"
#include "support/temp_dir.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* kGerman = "de_DE.UTF-8";
// The second line of each usage error. Claims that are refused for their content end without it.
constexpr const char* kHelpPointer = "„tarifex-cli --help“ zeigt den Aufruf und die Optionen.\n";

// Returns the first line beginning with `start`, without its newline, or an empty string. The
// search includes the newline before it, so the very first line of the output is never found. A
// last line without a newline works as well, because substr stops at the end.
std::string Line(const std::string& out, const std::string& start) {
  const std::size_t at = out.find("\n" + start);
  if (at == std::string::npos) return "";
  return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
}

// The published figure, typed the German way and the C way, in both forms.
TEST(InterestCliTest, PublishedFigureInEveryForm) {
  // Traced: 4 % of 137.277,82 is 5.491,11 a year, or 15,0441 a day over 365 days. The years 2000
  // and 2001 count as full years and 2002 adds 153 days, 2.301,75, which together give 13.283,98.
  const auto german = RunCli(
      {"zinsen", "--faellig", "31.12.1999", "137.277,82", "01.01.2000", "02.06.2002"}, "", kGerman);
  EXPECT_EQ(german.status, 0) << german.err;
  EXPECT_THAT(german.out, HasSubstr("Zinsen                  13.283,98 EUR\n"));
  EXPECT_THAT(german.out, HasSubstr("Zinsen je Tag ab dem 03.06.2002: 15,0441 EUR (4,00 %)\n"));
  EXPECT_EQ(german.err, "");

  // act/365 counts days instead: 366 + 365 + 153 = 884 days at 15.0441 give 13299.0239, about one
  // day's interest more because 2000 was a leap year. The period row keeps four decimals; only the
  // total is rounded to cents.
  const auto tsv = RunCli({"zinsen", "--tsv", "--tage", "act/365", "--faellig", "1999-12-31",
                           "137277.82", "2000-01-01", "2002-06-02"});
  EXPECT_EQ(tsv.status, 0) << tsv.err;
  EXPECT_EQ(Line(tsv.out, "interest\t"), "interest\t13299.02");
  EXPECT_EQ(Line(tsv.out, "period\t"),
            "period\t2000-01-01\t2002-06-02\t884\t365\t137277.82\t4.00\t\t\t\t\t\t13299.0239\t"
            "§ 288 Abs. 1 BGB a. F. mit § 246 BGB (fällig vor dem 1.5.2000)");
}

// A half-year past the table is refused with the option that lets the user enter its rate; with
// it, the result is computed and says whose rate it is.
TEST(InterestCliTest, RateAfterTheTableOnlyWhenEntered) {
  // The claim runs across 2026-07-01, the first day for which the table has no rate. June alone
  // could be computed, yet nothing is printed: a partial sum could be taken for the whole.
  const std::vector<std::string> claim = {"zinsen", "--art", "basis",      "--punkte",
                                          "5",      "1000",  "2026-06-01", "2026-07-31"};
  const auto refused = RunCli(claim);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_THAT(refused.err, StartsWith("tarifex-cli: Der Basiszinssatz (§ 247 BGB) ab 01.07.2026 "
                                      "ist in Tarifex nicht hinterlegt"));
  EXPECT_THAT(refused.err, HasSubstr("\ntarifex-cli: mit --basiszins-ab 2026-07-01=SATZ "));

  std::vector<std::string> entered = claim;
  // Inserted right after "zinsen", so the option stands before the positional arguments. The rate
  // is typed with a comma because these runs use the German locale.
  entered.insert(entered.begin() + 1, {"--basiszins-ab", "2026-07-01=1,02"});
  const auto computed = RunCli(entered, "", kGerman);
  EXPECT_EQ(computed.status, 0) << computed.err;
  EXPECT_THAT(computed.out,
              HasSubstr("Basiszinssatz 1,02 % (§ 247 BGB ab 01.07.2026, eingegeben) + 5 "
                        "Prozentpunkte = 6,02 %"));
  EXPECT_THAT(computed.out, HasSubstr("ist vom Benutzer eingegeben"));

  entered.insert(entered.begin() + 1, "--tsv");
  const auto tsv = RunCli(entered, "", kGerman);
  EXPECT_EQ(tsv.status, 0) << tsv.err;
  // The TSV form writes 1.02 with a point even under the German locale, so its numbers read the
  // same everywhere.
  EXPECT_THAT(tsv.out, HasSubstr("\t1.02\t§ 247 BGB\t2026-07-01\t5\tentered\t"));
  // In the TSV form the hint goes to standard error and keeps the rows free of prose; the text
  // form above carries it in the output itself.
  EXPECT_THAT(tsv.err, HasSubstr("Hinweis: Der Basiszinssatz ab 01.07.2026 (1,02 %) ist vom "
                                 "Benutzer eingegeben"));
}

// A rate the window kept is used as the window uses it; --basiszins-ab wins over it for its day,
// and a file that holds none is named and passed over.
TEST(InterestCliTest, RatesKeptByTheWindowCount) {
  test_support::TempDir config;
  ASSERT_TRUE(config.isValid());
  // Rates are kept in hundredths of a percent, so 102 is 1.02 %. An empty optional means that the
  // rate was stored. The path must be the one the program looks up below the configuration
  // directory, which RunCli receives as its last argument.
  ASSERT_EQ(
      interest::KeepEnteredRate(config.filePath("tarifex/base-rates.json"), {{2026, 7, 1}, 102}),
      std::nullopt);
  const std::vector<std::string> claim = {"zinsen", "--tsv", "--art",      "basis",     "--punkte",
                                          "5",      "1000",  "2026-06-01", "2026-07-31"};
  const auto kept = RunCli(claim, "", "C", config.path());
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_THAT(kept.out, HasSubstr("\t1.02\t§ 247 BGB\t2026-07-01\t5\tentered\t"));

  std::vector<std::string> given = claim;
  // The option names the same day as the kept rate but another value, 2.00 against 1.02, so the
  // output shows which of the two was used.
  given.insert(given.begin() + 1, {"--basiszins-ab", "2026-07-01=2.00"});
  const auto overridden = RunCli(given, "", "C", config.path());
  EXPECT_EQ(overridden.status, 0) << overridden.err;
  EXPECT_THAT(overridden.out, HasSubstr("\t2.00\t§ 247 BGB\t2026-07-01\t5\tentered\t"));

  std::ofstream(config.filePath("tarifex/base-rates.json")) << "kaputt";
  // The status 1 comes from the missing rate, not from the damaged file: the file is only named in
  // a hint, and the claim then fails as it does without any kept rates.
  const auto damaged = RunCli(claim, "", "C", config.path());
  EXPECT_EQ(damaged.status, 1);
  EXPECT_THAT(damaged.err,
              StartsWith("tarifex-cli: Hinweis: Die Datei „" + config.path() +
                         "/tarifex/base-rates.json“ enthält keine eingegebenen Basiszinssätze "
                         "und wird nicht beachtet\ntarifex-cli: Der Basiszinssatz (§ 247 BGB) ab "
                         "01.07.2026 ist in Tarifex nicht hinterlegt"));
}

// The table closes with a row whose rate is empty and marked "fehlt", for the first day without a
// rate. Once that rate is added to the table, this row and the claims above that rely on the gap
// need a later day.
TEST(InterestCliTest, BaseRateTableEndsWithTheDayNotYetKnown) {
  const auto table = RunCli({"zinsen", "--basiszins"}, "", kGerman);
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_THAT(table.out, StartsWith("DÜG\t1999-01-01\t2,50\t"));
  EXPECT_THAT(table.out, HasSubstr("\n§ 247 BGB\t2016-07-01\t-0,88\tamtlich bekanntgemacht\t"));
  EXPECT_THAT(table.out, HasSubstr("\n§ 247 BGB\t2024-07-01\t3,37\tabgeleitet"));
  EXPECT_THAT(table.out,
              testing::EndsWith("\n§ 247 BGB\t2026-07-01\t\tfehlt\tnoch nicht hinterlegt\n"));
}

// The rates the window kept follow the table by day, whatever order they were kept in, each
// marked as the user's with the file it comes from; a file that holds none is named and the
// table stands alone.
TEST(InterestCliTest, BaseRateTableListsTheEnteredRatesAfterIt) {
  test_support::TempDir config;
  ASSERT_TRUE(config.isValid());
  const std::string file = config.filePath("tarifex/base-rates.json");
  // Stored in the order 2027, 2026, 1999 and expected back in order of the day. -50 must print as
  // -0,50, and the 1999 day must be listed under DÜG, not § 247 BGB.
  ASSERT_EQ(interest::KeepEnteredRate(file, {{2027, 1, 1}, -50}), std::nullopt);
  ASSERT_EQ(interest::KeepEnteredRate(file, {{2026, 7, 1}, 102}), std::nullopt);
  ASSERT_EQ(interest::KeepEnteredRate(file, {{1999, 5, 1}, 195}), std::nullopt);
  // Expected in both runs: a kept rate for 2026-07-01 is listed after this row and does not fill
  // it.
  const std::string tableEnd = "\n§ 247 BGB\t2026-07-01\t\tfehlt\tnoch nicht hinterlegt\n";
  const auto listed = RunCli({"zinsen", "--basiszins"}, "", kGerman, config.path());
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.err, "");
  EXPECT_THAT(listed.out, testing::EndsWith(
                              tableEnd + "DÜG\t1999-05-01\t1,95\tvom Benutzer eingegeben\t" + file +
                              "\n§ 247 BGB\t2026-07-01\t1,02\tvom Benutzer "
                              "eingegeben\t" +
                              file +
                              "\n§ 247 BGB\t2027-01-01\t-0,50\tvom Benutzer "
                              "eingegeben\t" +
                              file + "\n"));

  std::ofstream(file) << "kaputt";
  const auto damaged = RunCli({"zinsen", "--basiszins"}, "", kGerman, config.path());
  // Listing the table needs no entered rate, so a damaged file leaves the status at 0, unlike the
  // claim in the test above.
  EXPECT_EQ(damaged.status, 0) << damaged.err;
  EXPECT_EQ(damaged.err,
            "tarifex-cli: Hinweis: Die Datei „" + file +
                "“ enthält keine eingegebenen Basiszinssätze und wird nicht beachtet\n");
  EXPECT_THAT(damaged.out, testing::EndsWith(tableEnd));
}

// Each call breaks one rule, and the message must name the option or argument at fault. The cases
// include options that fit only one --art, a rate with three decimals and a day that does not
// exist.
TEST(InterestCliTest, WrongCallsAreUsageErrors) {
  struct Bad {
    std::vector<std::string> args;
    std::string message;
  };
  const Bad bad[] = {
      {{"zinsen"}, "zinsen braucht BETRAG, VON und BIS"},
      {{"zinsen", "100", "2020-01-01", "2020-02-01", "x"}, "überzähliges Argument 'x'"},
      {{"zinsen", "abc", "2020-01-01", "2020-02-01"}, "BETRAG: 'abc' ist kein Betrag"},
      {{"zinsen", "100", "2020-02-30", "2020-03-01"},
       "VON: '2020-02-30' ist kein Tag (JJJJ-MM-TT oder TT.MM.JJJJ)"},
      {{"zinsen", "--art", "zins", "100", "2020-01-01", "2020-02-01"},
       "--art: 'zins' ist keine Art (verzug, prozess, kosten, fest oder basis)"},
      {{"zinsen", "--art", "fest", "100", "2020-01-01", "2020-02-01"}, "--art fest braucht --satz"},
      {{"zinsen", "--art", "fest", "--satz", "4.125", "100", "2020-01-01", "2020-02-01"},
       "--satz: '4.125' ist kein Satz in Prozent mit höchstens zwei Nachkommastellen"},
      {{"zinsen", "--punkte", "5", "100", "2020-01-01", "2020-02-01"},
       "--punkte gilt nur für --art basis"},
      {{"zinsen", "--lesart", "antrag", "100", "2020-01-01", "2020-02-01"},
       "--lesart gilt nur für --art kosten"},
      {{"zinsen", "--zahlung", "2020-01-05", "100", "2020-01-01", "2020-02-01"},
       "--zahlung: '2020-01-05' ist nicht DATUM=BETRAG"},
      {{"zinsen", "--tsv", "--tsv", "100", "2020-01-01", "2020-02-01"},
       "--tsv ist doppelt angegeben"},
      {{"zinsen", "--basiszins", "--tsv"},
       "--basiszins steht allein; für einen eingegebenen Satz gibt es --basiszins-ab"},
      {{"zinsen", "--tage", "365", "100", "2020-01-01", "2020-02-01"},
       "--tage: '365' ist keine Zählung (act/act, act/365, 30/360)"},
      {{"zinsen", "--faellig"}, "--faellig braucht einen Wert"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.message);
    const auto r = RunCli(b.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // Compared in full, so a call is refused with its first fault only and the help line follows
    // directly.
    EXPECT_EQ(r.err, "tarifex-cli: " + b.message + "\n" + kHelpPointer);
  }
}

// A claim the core refuses: its German reason, status 1, nothing on standard output.
TEST(InterestCliTest, RefusedClaimsSayWhy) {
  // These arguments are all readable, so the refusal comes from the claim itself and gives status
  // 1.
  const auto costs = RunCli(
      {"zinsen", "--art", "kosten", "--faellig", "2001-06-01", "500", "2001-06-01", "2002-01-15"});
  EXPECT_EQ(costs.status, 1);
  EXPECT_EQ(costs.out, "");
  EXPECT_THAT(costs.err, HasSubstr("streitig"));

  // Interest would start on 2020-01-01, a month before the claim falls due on 2020-02-01. The
  // exact comparison also shows that no help line follows, as the form of the call was right.
  const auto early =
      RunCli({"zinsen", "--faellig", "2020-02-01", "100", "2020-01-01", "2020-03-01"});
  EXPECT_EQ(early.status, 1);
  EXPECT_EQ(early.err, "tarifex-cli: Der erste Zinstag liegt vor der Fälligkeit\n");
}

}  // namespace
