// Opens the statement command's library only when the command is given: it needs QtCore, and
// loading that at every start would make a call such as `tarifex-cli kosto 5000` take 3.5 ms
// instead of 1.6 ms.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/statement_module.h"

namespace cli {
namespace {

constexpr int kCannotShow = 1;

// The folder of the running program itself, symbolic links resolved; empty when unknown. Never
// the current folder, PATH or the environment: the library runs with the caller's rights.
std::string ProgramDir(std::string* error) {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
    *error = std::string("/proc/self/exe: ") + (length < 0 ? std::strerror(errno) : "zu lang");
    return {};
  }
  path.resize(static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/'));
}

}  // namespace

int RunStatementFromModule(int count, const char* const* args, std::FILE* out, std::FILE* err) {
  std::string error;
  const std::string dir = ProgramDir(&error);
  using Entry = decltype(&tarifex_cli_statement);
  Entry entry = nullptr;
  if (!dir.empty()) {
    const std::string path = dir + "/" TARIFEX_CLI_STATEMENT_MODULE;
    // Kept open until the program ends; the command runs once.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library != nullptr) entry = reinterpret_cast<Entry>(dlsym(library, kStatementEntry));
    if (entry == nullptr) {
      const char* reason = dlerror();
      error = reason != nullptr ? reason : path + ": kein Einsprung " + kStatementEntry;
    }
  }
  if (entry == nullptr) {
    std::fprintf(err,
                 "tarifex-cli: die Bibliothek des Befehls statement lässt sich nicht öffnen: %s\n",
                 error.c_str());
    return kCannotShow;
  }
  return entry(count, args, out, err);
}

}  // namespace cli
