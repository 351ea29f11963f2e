#pragma once

// The number grammar's examples under the German separator ',', shared by the reader's test and
// the command-line test, which runs each through the KostO schedule.

#include <string>
#include <vector>

struct ConversionExample {
  std::string text;
  double value;
};

// clang-format off
inline const std::vector<ConversionExample> kGermanAccepted = {
    {" 2000,5 ", 2000.5}, {"2000,", 2000},  {",5", 0.5},         {",", 0},      {"-,", 0},
    {"+4000", 4000},      {"4E3", 4000},    {"4e3", 4000},       {"1E", 1},     {"1E+", 1},
    {"25E-1", 2.5},       {"-5000", -5000}, {"   7", 7},         {"7   ", 7},   {"0005", 5},
    {"1,5e-0", 1.5},      {",E5", 0},       {"5000,50", 5000.5}, {"1E-400", 0}, {"0E4999", 0},
    {"1E308", 1e308},     {"-1E-5", -1e-5}, {"1E12", 1e12},      {"1E300", 1e300},
    // Only the first 63 characters take part.
    {std::string(63, '1') + "x", 111111111111111111111111111111111111111111111111111111111111111.0},
};

inline const std::vector<std::string> kGermanRejected = {
    "10.000", "2000.5", "(5,00)", "",      "   ",    "-",       "+-5",   "--5",
    "abc",    "E5",     "1E5000", "2 000", "\t2000", "2000\t",  "5000-", "DM 5",
    "5,0,0",  "1E5 5",  "1E0500", "1E400", "-1E400", "1E-5000", "١٢٣",   "５",
};
// clang-format on
