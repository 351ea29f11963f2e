#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/run_program.h"

// Runs tarifex-cli with `args` and `input` on standard input under the locale `lang` alone
// (LC_ALL and LC_NUMERIC removed, so that LANG decides the separator).
inline test_support::ProgramResult RunCli(const std::vector<std::string>& args,
                                          const std::string& input = "",
                                          const std::string& lang = "C") {
  return test_support::RunProgram(
      TARIFEX_CLI, args, input,
      {{"LC_ALL", std::nullopt}, {"LC_NUMERIC", std::nullopt}, {"LANG", lang}});
}
