#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "convert/conversion_examples.h"
#include "convert/float_to_text.h"
#include "fees/fee_schedule.h"
#include "fees/schedules.h"
#include "fees/worked_examples.h"

namespace {

using Result = test_support::ProgramResult;

struct ArgRow {
  std::string law;
  std::string text;
  std::string lang;
  std::string fee;
};

TEST(CliTest, OneFeePerArgument) {
  const ArgRow rows[] = {
      {"kosto", "5000", "C", "50"},
      {"KOSTO", "2000.01", "C", "35"},
      {"KostO", "33267000000", "C", "555015"},
      {"brago", "5000,5", "de_DE.UTF-8", "375"},
      {"gkg", "3277700000", "C", "9836005"},
      {"gkg", " 2000,5 ", "de_DE.UTF-8", "110"},
      {"kosto", ",", "de_DE.UTF-8", "20"},
      {"kosto", "1E300", "de_DE.UTF-8", "1,5E295"},
      {"kosto", "1E12", "C", "15056010"},
      {"kosto", "25E-1", "C", "20"},
  };
  for (const auto& row : rows) {
    const Result r = RunCli({row.law, row.text}, "", row.lang);
    EXPECT_EQ(r.status, 0) << row.text;
    EXPECT_EQ(r.out, row.fee + "\n") << row.text;
    EXPECT_EQ(r.err, "") << row.text;
  }
}

TEST(CliTest, RejectedArgumentIsReportedAndTheRunGoesOn) {
  const Result r = RunCli({"kosto", "abc", "5000", "", "10.000", "1E400"}, "", "de_DE.UTF-8");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "50\n");
  EXPECT_EQ(r.err,
            "tarifex-cli: 'abc' ist kein gültiger Gleitkommawert\n"
            "tarifex-cli: '' ist kein gültiger Gleitkommawert\n"
            "tarifex-cli: '10.000' ist kein gültiger Gleitkommawert\n"
            "tarifex-cli: '1E400' ist kein gültiger Gleitkommawert\n");
}

TEST(CliTest, BatchFromStandardInputKeepsLinesInStep) {
  const Result r = RunCli({"brago"}, "600\r\nabc\n\n1000000,01\r\n-5\n3000,01", "de_DE.UTF-8");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "50\n\n\n6525\n50\n265\n");
  EXPECT_EQ(r.err,
            "tarifex-cli: Zeile 2: 'abc' ist kein gültiger Gleitkommawert\n"
            "tarifex-cli: Zeile 3: '' ist kein gültiger Gleitkommawert\n");
}

TEST(CliTest, BatchEdges) {
  EXPECT_EQ(RunCli({"gkg"}, "").out, "");
  EXPECT_EQ(RunCli({"gkg"}, "").status, 0);
  EXPECT_EQ(RunCli({"gkg"}, "\n").out, "\n");
  const Result nul = RunCli({"gkg"}, std::string("5\0"
                                                 "00\n700",
                                                 8));
  EXPECT_EQ(nul.out, "\n70\n");
  // The NUL is repeated as its escape.
  EXPECT_EQ(nul.err,
            "tarifex-cli: Zeile 1: '5\\x00"
            "00' ist kein gültiger Gleitkommawert\n");
  EXPECT_EQ(nul.status, 1);
  // A line far longer than the read buffer is still one line.
  const Result longLine = RunCli({"kosto"}, std::string(200000, '7') + "\n5000\n");
  // Only its first 63 characters count, as for an argument.
  const Result first63 = RunCli({"kosto", std::string(63, '7')});
  EXPECT_EQ(longLine.out, first63.out + "50\n");
  EXPECT_EQ(first63.out, "1.16666666666667E58\n");
}

// Every worked example of the three tables, as a batch of German texts on standard input.
TEST(CliTest, WorkedExamplesThroughTheBatch) {
  const std::pair<std::string, const std::vector<FeeRow>*> laws[] = {
      {"kosto", &kKostOExamples}, {"brago", &kBragoExamples}, {"gkg", &kGkgExamples}};
  for (const auto& [name, rows] : laws) {
    std::string input;
    std::string expected;
    for (const FeeRow& row : *rows) {
      std::ostringstream value;
      value.precision(12);
      value << row.value;
      std::string text = value.str();
      std::replace(text.begin(), text.end(), '.', ',');
      input += text + "\n";
      expected += std::to_string(static_cast<long long>(row.fee)) + "\n";
    }
    const Result r = RunCli({name}, input, "de_DE.UTF-8");
    EXPECT_EQ(r.status, 0) << name << r.err;
    EXPECT_EQ(r.out, expected) << name;
  }
}

// The reader's examples under German settings, each through the KostO schedule: an accepted
// text prints the fee of its value, a rejected one its message.
TEST(CliTest, ConversionExamples) {
  for (const ConversionExample& row : kGermanAccepted) {
    const Result r = RunCli({"kosto", row.text}, "", "de_DE.UTF-8");
    EXPECT_EQ(r.out, convert::FloatToText(fees::FullFee(fees::kKostO, row.value), ',') + "\n")
        << "'" << row.text << "'";
    EXPECT_EQ(r.status, 0) << "'" << row.text << "'";
  }
  for (const std::string& text : kGermanRejected) {
    const Result r = RunCli({"kosto", text}, "", "de_DE.UTF-8");
    EXPECT_EQ(r.out, "") << "'" << text << "'";
    // A tab, the one control among them, is repeated as "\t".
    std::string echo;
    for (const char c : text) echo += c == '\t' ? std::string("\\t") : std::string(1, c);
    EXPECT_EQ(r.err, "tarifex-cli: '" + echo + "' ist kein gültiger Gleitkommawert\n");
    EXPECT_EQ(r.status, 1);
  }
}

TEST(CliTest, HelpIsGermanAndListsEveryCommand) {
  const Result help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* part :
       {"Aufruf: tarifex-cli {kosto|brago|gkg|rvg|rvg-pkh|gnotkg-a|gnotkg-b}",
        "oder: tarifex-cli table", "oder: tarifex-cli eur", "oder: tarifex-cli statement",
        "Standardeingabe", "Exit-Status:", "Bytefolgemarke", "--           beendet die Optionen"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  for (const char* english : {"Usage", "standard input", "the full fee", "Exit status"}) {
    EXPECT_EQ(help.out.find(english), std::string::npos) << english;
  }
}

// Runs tarifex-cli under the C locale through a shell that first sends its output where
// `redirect` says, e.g. ">/dev/full".
Result RunCliRedirected(const std::string& redirect, const std::vector<std::string>& args,
                        const std::string& input = "") {
  std::vector<std::string> shellArgs = {"-c", "exec \"$0\" \"$@\" " + redirect, TARIFEX_CLI};
  shellArgs.insert(shellArgs.end(), args.begin(), args.end());
  return test_support::RunProgram("/bin/sh", shellArgs, input, {{"LC_ALL", "C"}});
}

TEST(CliTest, AFailedWriteGivesAMessageAndStatus3) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::pair<std::vector<std::string>, std::string> runs[] = {
      {{"brago"}, "5000\n6000\n"},    {{"brago"}, "abc\n"}, {{"brago", "5000"}, ""},
      {{"brago", "abc", "5000"}, ""}, {{"--help"}, ""},     {{"--version"}, ""},
  };
  for (const auto& [args, input] : runs) {
    const Result r = RunCliRedirected(">/dev/full", args, input);
    EXPECT_EQ(r.status, 3) << args.front() << " " << args.size();
    EXPECT_NE(r.err.find("tarifex-cli: Standardausgabe nicht schreibbar: Auf dem Gerät ist kein "
                         "Speicherplatz mehr verfügbar\n"),
              std::string::npos)
        << r.err;
  }
}

// Memory stays flat for a single line of 100 MB, accepted or rejected, whose message streams
// the whole line to standard error. The line is made by the shell, so that no process holds it.
TEST(CliTest, OneLongLineKeepsMemoryFlat) {
  for (const std::string c : {"x", "7"}) {
    const Result r = test_support::RunProgram(
        "/bin/sh",
        {"-c",
         "{ head -c 100000000 /dev/zero | tr '\\0' " + c +
             "; printf '\\n5000\\n'; } | \"$0\" kosto >/dev/null 2>/dev/null",
         TARIFEX_CLI},
        "", {{"LC_ALL", "C"}});
    EXPECT_EQ(r.status, c == "x" ? 1 : 0);
  }
  rusage children{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
  // The largest process's peak, in KiB: the read and write buffers, not the line.
  EXPECT_LT(children.ru_maxrss, 64 * 1024);
}

}  // namespace
