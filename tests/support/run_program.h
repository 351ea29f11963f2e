#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct ProgramResult {
  int status = -1;  // the exit code, -1 when ended by a signal or not started
  std::string out;
  std::string err;
};

// A variable to set, or with no value to remove, in the child's environment.
using EnvChange = std::pair<std::string, std::optional<std::string>>;

// Runs `program` with `args`, `input` on standard input and the environment changed by `env`,
// and collects its exit code and both outputs. Files, not pipes, so that neither side can block.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "", const std::vector<EnvChange>& env = {});

}  // namespace test_support
