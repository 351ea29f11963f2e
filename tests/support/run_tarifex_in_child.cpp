#include "support/run_tarifex_in_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QTimer>
#include <cstdlib>

#include "app/startup.h"

namespace test_support {

int RunTarifexInChild(const std::function<void()>& atShow, const std::function<void()>& act) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char name[] = "tarifex";
    char* argv[] = {name, nullptr};
    const int code = RunTarifex(1, argv, [&] {
      if (atShow) atShow();
      QTimer::singleShot(0, act);
    });
    std::_Exit(code);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test_support
