#include "app/startup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ui/application_title.h"
#include "ui/button.h"
#include "ui/kosto.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream stream;
  stream << in.rdbuf();
  return stream.str();
}

// Runs the start-up in a child process, as a fresh program start with the given arguments, and
// returns its exit code; what it wrote to stderr goes to `err`. `act` runs once the main window
// is shown and must end the run with real input.
int RunInChild(const std::function<void()>& act, std::vector<std::string> arguments = {},
               std::string* err = nullptr) {
  char dir[] = "/tmp/tarifex-startup-XXXXXX";
  if (mkdtemp(dir) == nullptr) return -1;
  const std::string errPath = std::string(dir) + "/err";
  const pid_t pid = fork();
  if (pid == 0) {
    if (std::freopen(errPath.c_str(), "w", stderr) == nullptr) std::_Exit(126);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    arguments.insert(arguments.begin(), "tarifex");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int code = RunTarifex(static_cast<int>(arguments.size()), argv.data(),
                                [&] { QTimer::singleShot(0, act); });
    std::fflush(stderr);
    std::_Exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (err != nullptr) *err = ReadAll(errPath);
  std::remove(errPath.c_str());
  rmdir(dir);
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

TEST(StartupTest, ArgumentsAreNoticedAndIgnored) {
  // Qt's own options would mirror the window, restyle it or move it to another platform.
  const std::vector<std::string> arguments = {"-reverse", "-style", "fusion", "--help", "5000"};
  std::string err;
  EXPECT_EQ(RunInChild(
                [] {
                  const bool unchanged = QApplication::layoutDirection() == Qt::LeftToRight &&
                                         Form1->MainMenu1->layoutDirection() == Qt::LeftToRight &&
                                         QApplication::style()->name().compare(
                                             QStringLiteral("windows"), Qt::CaseInsensitive) == 0;
                  Form1->windowHandle()->close();
                  if (!unchanged) std::_Exit(3);
                },
                arguments, &err),
            0)
      << err;
  std::string expected;
  for (const std::string& argument : arguments) {
    expected += "tarifex: argument '" + argument + "' ignored\n";
  }
  // The notices come first, one line each; Qt's own messages may follow.
  EXPECT_EQ(err.substr(0, expected.size()), expected);
}

TEST(StartupTest, QtsOwnTextsAreGerman) {
  EXPECT_EQ(RunInChild([] {
              const QString details = QCoreApplication::translate("QMessageBox", "Show Details...");
              const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
              Form1->windowHandle()->close();
              if (details == QStringLiteral("Show Details...") || undo == QStringLiteral("&Undo"))
                std::_Exit(3);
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
    // A display that no server holds: Qt's reason names it.
    setenv("DISPLAY", ":4719", 1);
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
  EXPECT_NE(err.find("could not connect to display :4719"), std::string::npos) << err;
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
