#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "fees/worked_examples.h"

namespace {

using Result = test_support::ProgramResult;

struct ArgRow {
  std::string schedule;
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
    const Result r = RunCli({row.schedule, row.text}, "", row.lang);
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
            "'abc' ist kein gültiger Gleitkommawert.\n"
            "'' ist kein gültiger Gleitkommawert.\n"
            "'10.000' ist kein gültiger Gleitkommawert.\n"
            "'1E400' ist kein gültiger Gleitkommawert.\n");
}

TEST(CliTest, BatchFromStandardInputKeepsLinesInStep) {
  const Result r = RunCli({"brago"}, "600\r\nabc\n\n1000000,01\r\n-5\n3000,01", "de_DE.UTF-8");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "50\n\n\n6525\n50\n265\n");
  EXPECT_EQ(r.err,
            "line 2: 'abc' ist kein gültiger Gleitkommawert.\n"
            "line 3: '' ist kein gültiger Gleitkommawert.\n");
}

TEST(CliTest, BatchEdges) {
  EXPECT_EQ(RunCli({"gkg"}, "").out, "");
  EXPECT_EQ(RunCli({"gkg"}, "").status, 0);
  EXPECT_EQ(RunCli({"gkg"}, "\n").out, "\n");
  const Result nul = RunCli({"gkg"}, std::string("5\0"
                                                 "00\n700",
                                                 8));
  EXPECT_EQ(nul.out, "\n70\n");
  EXPECT_EQ(nul.err, std::string("line 1: '5\0"
                                 "00' ist kein gültiger Gleitkommawert.\n",
                                 50));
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
  const std::pair<std::string, const std::vector<FeeRow>*> schedules[] = {
      {"kosto", &kKostOExamples}, {"brago", &kBragoExamples}, {"gkg", &kGkgExamples}};
  for (const auto& [name, rows] : schedules) {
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

// The conversion examples under German settings, each through the KostO schedule.
TEST(CliTest, ConversionExamples) {
  const std::pair<std::string, std::string> accepted[] = {
      {" 2000,5 ", "35"},
      {"2000,", "20"},
      {",5", "20"},
      {",", "20"},
      {"-,", "20"},
      {"+4000", "35"},
      {"4E3", "35"},
      {"4e3", "35"},
      {"1E", "20"},
      {"1E+", "20"},
      {"25E-1", "20"},
      {"1E-400", "20"},
      {"1E12", "15056010"},
      {"1E300", "1,5E295"},
      {std::string(63, '1') + "x", "1,66666666666667E57"},
  };
  for (const auto& [text, fee] : accepted) {
    const Result r = RunCli({"kosto", text}, "", "de_DE.UTF-8");
    EXPECT_EQ(r.out, fee + "\n") << "'" << text << "'";
    EXPECT_EQ(r.status, 0) << "'" << text << "'";
  }
  for (const std::string text : {"10.000", "2000.5", "(5,00)", "", "   ", "-", "+-5", "abc", "E5",
                                 "1E5000", "2 000", "\t2000", "1E0500", "1E400", "-1E400"}) {
    const Result r = RunCli({"kosto", text}, "", "de_DE.UTF-8");
    EXPECT_EQ(r.out, "") << "'" << text << "'";
    EXPECT_EQ(r.err, "'" + text + "' ist kein gültiger Gleitkommawert.\n");
    EXPECT_EQ(r.status, 1);
  }
}

TEST(CliTest, UsageErrors) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"rvg", "5000"}}) {
    const Result r = RunCli(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("usage: tarifex-cli"), std::string::npos);
  }
}

TEST(CliTest, HelpAndVersion) {
  const Result help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("kosto"), std::string::npos);
  EXPECT_NE(help.out.find("standard input"), std::string::npos);
  const Result version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "Tarifex Version 0.2 BETA (13/7/95)\n");
}

}  // namespace
