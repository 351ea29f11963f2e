// tarifex-cli kostenrisiko through the real program: how the options build a lawsuit, the batch
// from standard input, and what it refuses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run_cli.h"

namespace {

using testing::HasSubstr;

constexpr const char* kHelpPointer = "„tarifex-cli --help“ zeigt den Aufruf und die Optionen.\n";

std::string Row(const std::string& tsv, const std::string& start) {
  const std::size_t at = ("\n" + tsv).find("\n" + start);
  if (at == std::string::npos) return "";
  return tsv.substr(at, tsv.find('\n', at) - at);
}

// The appeal takes the value of the first instance and its own day; a settlement in it with
// the client taking 40 % of the costs.
TEST(CostRiskCliTest, OptionsAfterBerufungBelongToTheAppeal) {
  const auto run = RunCli({"kostenrisiko", "--wert", "10000", "--auftrag", "2021-03-01",
                           "--berufung", "--auftrag", "2025-07-01", "--ende", "vergleich",
                           "--vergleich-quote", "40", "--tsv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Row(run.out, "Erste Instanz\tGericht\tNr. 1210"),
            "Erste Instanz\tGericht\tNr. 1210 KV GKG\tVerfahren im Allgemeinen\t3.0\t10000.00\t"
            "798.00\tGesetzestext");
  EXPECT_EQ(Row(run.out, "Berufung\tGericht\tNr. 1222"),
            "Berufung\tGericht\tNr. 1222 KV GKG\tErmäßigung der Gebühr 1220\t2.0\t10000.00\t"
            "566.00\tGesetzestext");
  EXPECT_THAT(run.out, HasSubstr("Berufung\teigener Anwalt\tNr. 1000, 1004 VV RVG\t"));
  EXPECT_THAT(run.out, HasSubstr("\nvergleich\t"));
}

TEST(CostRiskCliTest, GermanTextWithTheRegionalSeparator) {
  const auto run = RunCli({"kostenrisiko", "--wert", "10.000", "--auftrag", "01.03.2021", "--quote",
                           "30", "--geschaeftsgebuehr", "1,3"},
                          "", "de_DE.UTF-8");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Nr. 2300 VV RVG Geschäftsgebühr"));
  EXPECT_THAT(run.out, HasSubstr("-399,10\n"));
  EXPECT_THAT(run.out, HasSubstr("wenn er zu 30 % gewinnt (§ 92 ZPO)"));
}

// One scenario a line; a refused one leaves its line empty and says why with its number.
TEST(CostRiskCliTest, BatchAnswersEveryLine) {
  const auto run = RunCli({"kostenrisiko"},
                          "\xEF\xBB\xBF--wert 10000 --auftrag 2021-03-01 --quote 30\r\n"
                          "--wert 10000 --auftrag 1999-03-01 --berufung\n"
                          "--wert 10000 --auftrag 2014-03-01 --ende vergleich\n"
                          "--wert x --auftrag 2021-03-01");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "4498.90\t0.00\t3149.23\t\n\n4936.74\t0.00\t4936.74\t2468.37\n\n");
  EXPECT_EQ(run.err,
            "tarifex-cli: Zeile 2: Berufung: Gerichtskosten der Rechtsmittelinstanz vor dem "
            "1.7.2004 sind nicht hinterlegt; sie lassen sich als Betrag eingeben\n"
            "tarifex-cli: Zeile 4: --wert: 'x' ist kein gültiger Wert\n");
}

TEST(CostRiskCliTest, BatchSkipsALineTooLongAndGoesOn) {
  const std::string longLine = "--wert 10000 --auftrag 2021-03-01" + std::string(3 << 20, ' ');
  const auto run =
      RunCli({"kostenrisiko"}, longLine + "\n--wert 10000 --auftrag 2021-03-01\n" + longLine);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "\n4498.90\t0.00\t4498.90\t\n\n");
  EXPECT_EQ(run.err,
            "tarifex-cli: Zeile 1: die Zeile ist länger als 1 MiB\n"
            "tarifex-cli: Zeile 3: die Zeile ist länger als 1 MiB\n");
}

TEST(CostRiskCliTest, TypedAppealCourtFeesCountInTheDocumentsCurrency) {
  const auto run =
      RunCli({"kostenrisiko", "--wert", "10000", "--auftrag", "1999-03-01", "--berufung",
              "--auftrag", "1999-09-01", "--gerichtskosten", "1000", "--tsv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Berufung\tGericht\tsumme\t\t\t\t1000.00\t\n"));
}

TEST(CostRiskCliTest, CurvePrintsItsPoints) {
  const auto run =
      RunCli({"kostenrisiko", "--wert", "10000", "--auftrag", "2021-03-01", "--kurve", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, testing::StartsWith("50000.00\t"));
  EXPECT_THAT(run.out, HasSubstr("\n100000.00\t"));
}

// A curve with a point the core refuses is refused whole, with the value and the core's reason,
// whether the point is the first or one after others that were computed: a curve with a gap
// would draw a line where there is no figure, and an empty answer with status 0 said nothing.
TEST(CostRiskCliTest, CurveWithARefusedPointIsRefused) {
  const std::string tooLarge =
      "Erste Instanz, Gericht, Nr. 1210 KV GKG: Beträge ab 10^15 EUR (1.000.000.000.000.000 EUR) "
      "werden nicht berechnet\n";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      // The case itself is computed; its tenfold, the only point, is not.
      {{"--wert", "10000000000000000", "--kurve", "1"}, "100000000000000000.00"},
      // The first three points are computed, the fourth is not.
      {{"--wert", "10000000000000000", "--kurve", "4"}, "100000000000000000.00"},
      // The first of four points is refused.
      {{"--wert", "40000000000000000", "--kurve", "4"}, "100000000000000000.00"},
  };
  for (const auto& [options, value] : cases) {
    std::vector<std::string> args = {"kostenrisiko", "--auftrag", "2021-03-01"};
    args.insert(args.end(), options.begin(), options.end());
    const auto run = RunCli(args);
    SCOPED_TRACE(options[1] + " --kurve " + options[3]);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tarifex-cli: die Kurve ist beim Wert " + value + " nicht zu berechnen: " + tooLarge);
  }
  // The same case without --kurve is computed: the refusal is the curve's alone.
  const auto plain =
      RunCli({"kostenrisiko", "--auftrag", "2021-03-01", "--wert", "10000000000000000", "--tsv"});
  EXPECT_EQ(plain.status, 0) << plain.err;
}

TEST(CostRiskCliTest, UsageErrors) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--auftrag", "2021-03-01"}, "es fehlt --wert"},
      {{"--wert", "1000"}, "es fehlt --auftrag"},
      {{"--wert", "1000", "--auftrag", "2021-13-01"},
       "--auftrag: '2021-13-01' ist kein Tag (JJJJ-MM-TT oder TT.MM.JJJJ)"},
      {{"--wert", "1000", "--auftrag", "2021-03-01", "--ende", "frieden"},
       "--ende: 'frieden' ist kein Ende (urteil, vergleich, ruecknahme-vor, ruecknahme-nach, "
       "anerkenntnis, versaeumnis)"},
      {{"--wert", "1000", "--wert", "2000"}, "--wert ist doppelt angegeben"},
      {{"--wert", "1000", "--auftrag", "2021-03-01", "--quote", "101"},
       "--quote: '101' ist kein Prozentsatz von 0 bis 100"},
      {{"--wert", "1000", "--auftrag", "2021-03-01", "--frist"}, "unbekannte Option '--frist'"},
      {{"--wert"}, "--wert braucht einen Wert"},
  };
  for (const auto& [args, message] : cases) {
    std::vector<std::string> call = {"kostenrisiko"};
    call.insert(call.end(), args.begin(), args.end());
    const auto run = RunCli(call);
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_EQ(run.err, "tarifex-cli: " + message + "\n" + kHelpPointer);
  }
  const auto refused = RunCli({"kostenrisiko", "--wert", "1000", "--auftrag", "2021-03-01", "--pkh",
                               "--geschaeftsgebuehr", "1,3"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, HasSubstr("§ 58 Abs. 2 RVG"));
}

}  // namespace
