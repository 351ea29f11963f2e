#include "support/run_tarifex_in_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/startup.h"
#include "support/read_file.h"
#include "ui/documents/document_windows_table.h"

namespace test_support {

int RunTarifexInChild(const std::function<void()>& atShow, const std::function<void()>& act,
                      const std::vector<std::string>& arguments, std::string* err) {
  char dir[] = "/tmp/tarifex-child-XXXXXX";
  if (mkdtemp(dir) == nullptr) return -1;
  const std::string errPath = std::string(dir) + "/err";
  const pid_t pid = fork();
  if (pid == 0) {
    if (err != nullptr && std::freopen(errPath.c_str(), "w", stderr) == nullptr) std::_Exit(126);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<std::string> words = {"tarifex"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int code =
        RunTarifex(static_cast<int>(words.size()), argv.data(), DocumentWindowsTable, [&] {
          if (atShow) atShow();
          QTimer::singleShot(0, act);
        });
    std::fflush(stderr);
    std::_Exit(code);
  }
  int status = 0;
  const bool ended = pid > 0 && waitpid(pid, &status, 0) == pid;
  if (err != nullptr) *err = ReadFile(errPath);
  std::remove(errPath.c_str());
  rmdir(dir);
  if (!ended) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test_support
