#include "app/startup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "ui/application_title.h"
#include "ui/button.h"
#include "ui/kosto.h"

namespace {

// Runs the start-up in a child process, as a fresh program start, and returns its exit code.
// `act` runs once the main window is shown and must end the run with real input.
int RunInChild(const std::function<void()>& act) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char name[] = "tarifex";
    char* argv[] = {name, nullptr};
    const int code = RunTarifex(1, argv, [&] { QTimer::singleShot(0, act); });
    std::_Exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StartupTest, SchliessenEndsWithZero) {
  EXPECT_EQ(RunInChild([] {
              QTest::keyClick(Form1, Qt::Key_D, Qt::AltModifier);
              QTimer::singleShot(50, [] { QTest::keyClick(Form1->Datei, Qt::Key_S); });
            }),
            0);
}

TEST(StartupTest, WindowManagerCloseEndsWithZero) {
  EXPECT_EQ(RunInChild([] { Form1->windowHandle()->close(); }), 0);
}

TEST(StartupTest, FocusStartsOnKostO) {
  EXPECT_EQ(RunInChild([] {
              const bool onKostO =
                  QApplication::focusWidget() == static_cast<QWidget*>(Form1->Button1) ||
                  Form1->focusWidget() == static_cast<QWidget*>(Form1->Button1);
              Form1->windowHandle()->close();
              if (!onKostO) std::_Exit(3);
            }),
            0);
}

TEST(StartupTest, RefusedWindowSystemEndsWith255AndOneLine) {
  char dir[] = "/tmp/tarifex-startup-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string errPath = std::string(dir) + "/err";
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen(errPath.c_str(), "w", stderr);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    execl(TARIFEX_APP, "tarifex", static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 255);
  std::ifstream in(errPath);
  std::stringstream stream;
  stream << in.rdbuf();
  const std::string err = stream.str();
  EXPECT_EQ(err.rfind("tarifex: cannot start", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  std::remove(errPath.c_str());
  rmdir(dir);
}

TEST(ApplicationTitleTest, FileNameCutAtTheFirstDotAndLowered) {
  const std::pair<QString, QString> rows[] = {
      {"/opt/ABCDE.EXE", "Abcde"},
      {"/usr/bin/tarifex", "tarifex"},
      {"/x/KOSTO.BETA.EXE", "Kosto"},
      {"/x/ÄRGER", "Ärger"},
      {"/x/.hidden", ""},
  };
  for (const auto& [path, title] : rows)
    EXPECT_EQ(ApplicationTitle(path), title) << path.toStdString();
}

}  // namespace
