#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/run_program.h"

// Runs tarifex-cli with `args` and `input` on standard input under the locale `lang` alone
// (LC_ALL and LC_NUMERIC removed, so that LANG decides the separator), with no base rates the
// user entered unless `config` names the folder that holds them (XDG_CONFIG_HOME).
inline test_support::ProgramResult RunCli(
    const std::vector<std::string>& args, const std::string& input = "",
    const std::string& lang = "C", const std::string& config = "/nonexistent/tarifex-config") {
  return test_support::RunProgram(TARIFEX_CLI, args, input,
                                  {{"LC_ALL", std::nullopt},
                                   {"LC_NUMERIC", std::nullopt},
                                   {"LANG", lang},
                                   {"XDG_CONFIG_HOME", config}});
}
