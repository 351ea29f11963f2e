#include "support/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "support/read_file.h"

namespace test_support {

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input, const std::vector<EnvChange>& env) {
  char dir[] = "/tmp/tarifex-test-XXXXXX";
  if (mkdtemp(dir) == nullptr) return {};
  const std::string base = dir;
  const std::string in = base + "/in", out = base + "/out", err = base + "/err";
  { std::ofstream(in, std::ios::binary) << input; }
  const pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen(in.c_str(), "rb", stdin) || !std::freopen(out.c_str(), "wb", stdout) ||
        !std::freopen(err.c_str(), "wb", stderr)) {
      _exit(126);
    }
    for (const auto& [name, value] : env) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int wstatus = 0;
  if (pid < 0 || waitpid(pid, &wstatus, 0) != pid) wstatus = -1;
  ProgramResult result{WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, ReadFile(out),
                       ReadFile(err)};
  for (const auto& f : {in, out, err}) std::remove(f.c_str());
  rmdir(dir);
  return result;
}

}  // namespace test_support
