// The one argument the program takes: a statement file, opened beside the main window.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/startup.h"
#include "statement/statement_file.h"
#include "ui/documents/document_windows_table.h"
#include "ui/kosto/kosto.h"
#include "ui/statement/statement_model.h"
#include "ui/statement/statement_window.h"

namespace {

constexpr int kNoWindow = 3;
constexpr int kWrongStatement = 4;
constexpr int kNotBeside = 5;
constexpr int kNoMessage = 6;
constexpr int kUnexpectedWindow = 7;

// Runs the program's start-up with `args` in a child process; `act` runs from the event loop
// once the main window is shown and ends the run with an exit code of its own.
// The settings go to the folder `config`.
int RunWithArguments(const std::string& config, const std::vector<std::string>& args,
                     const std::function<void()>& act) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Opened files go into the recent files: those of this test, not of the user.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    std::vector<std::string> texts = {"tarifex"};
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    const int code = RunTarifex(static_cast<int>(texts.size()), argv.data(), DocumentWindowsTable,
                                [&] { QTimer::singleShot(0, act); });
    std::_Exit(code == 0 ? kNoMessage : code);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class StatementStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    statement_.title = "Akte 12/96";
    statement_.date = {1996, 6, 1};
    statement_.lines = {statement::FeeLine(fees::Law::kGkg, "10/10", "10000", "Verfahrensgebühr")};
    ASSERT_FALSE(statement::SaveStatementFile(statement_, Path("akte.tarifex")));
  }

  std::string Path(const char* name) const {
    return dir_.filePath(QLatin1String(name)).toStdString();
  }

  QTemporaryDir dir_;
  statement::Statement statement_;
};

// To the right of the main window where the screen has room for it, else inside the screen.
bool Beside(const QWidget* window, const QWidget* main) {
  const QRect room = main->screen()->availableGeometry();
  const QRect frame = main->frameGeometry();
  if (frame.right() + window->width() < room.right()) return window->x() > frame.right();
  return room.contains(window->frameGeometry().topLeft());
}

// The file's statement, in a window of its own to the right of the main window.
void ExpectOpened(const statement::Statement& expected) {
  const auto windows = Form1->findChildren<StatementWindow*>();
  if (windows.size() != 1 || !windows[0]->isVisible()) std::_Exit(kNoWindow);
  // Shown with the regional separator, the same values.
  const StatementModel& model = *windows[0]->Model();
  if (!(model.Statement() == statement::WithSeparator(expected, model.Separator()))) {
    std::_Exit(kWrongStatement);
  }
  if (!Beside(windows[0], Form1)) std::_Exit(kNotBeside);
  std::_Exit(0);
}

TEST_F(StatementStartTest, FileArgumentOpensBesideTheMainWindow) {
  const statement::Statement expected = statement_;
  EXPECT_EQ(
      RunWithArguments(Path("config"), {Path("akte.tarifex")}, [&] { ExpectOpened(expected); }), 0);
}

TEST_F(StatementStartTest, QtOptionsAndOtherArgumentsLeaveTheFileArgument) {
  const statement::Statement expected = statement_;
  EXPECT_EQ(
      RunWithArguments(Path("config"), {"-style", "fusion", "notiz.txt", Path("akte.tarifex")},
                       [&] { ExpectOpened(expected); }),
      0);
}

// A file that cannot be read gives a German message naming it over the main window, and no
// statement window.
TEST_F(StatementStartTest, RefusedFileIsNamedInAMessage) {
  const std::string missing = Path("fehlt.tarifex");
  EXPECT_EQ(RunWithArguments(Path("config"), {missing},
                             [] {
                               auto* box =
                                   qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                               if (box == nullptr) std::_Exit(kNoMessage);
                               if (!box->text().contains(QStringLiteral("fehlt.tarifex"))) {
                                 std::_Exit(kNoMessage);
                               }
                               if (!Form1->findChildren<StatementWindow*>().isEmpty()) {
                                 std::_Exit(kUnexpectedWindow);
                               }
                               std::_Exit(0);
                             }),
            0);
}

// What looks like an option is never opened, even where a file of that name exists.
TEST_F(StatementStartTest, OptionLikeArgumentIsNotOpened) {
  ASSERT_FALSE(statement::SaveStatementFile(statement_, Path("-x.tarifex")));
  ASSERT_EQ(chdir(dir_.path().toLocal8Bit().constData()), 0);
  EXPECT_EQ(RunWithArguments(Path("config"), {"-x.tarifex"},
                             [] {
                               const bool none =
                                   Form1->findChildren<StatementWindow*>().isEmpty() &&
                                   QApplication::activeModalWidget() == nullptr;
                               std::_Exit(none ? 0 : kUnexpectedWindow);
                             }),
            0);
  ASSERT_EQ(chdir("/"), 0);
}

// A name that is not UTF-8 opens as its bytes say, given whole or relative to the current
// folder; the window and a message show the byte that is not UTF-8 as "\xe4".
TEST_F(StatementStartTest, NameThatIsNotUtf8Opens) {
  const std::string folder = dir_.path().toStdString() + "/";
  ASSERT_FALSE(statement::SaveStatementFile(statement_, folder + "R\xe4.tarifex"));
  const statement::Statement expected = statement_;
  const auto opened = [&] {
    const auto windows = Form1->findChildren<StatementWindow*>();
    if (windows.size() == 1 &&
        windows[0]->windowTitle() != QStringLiteral("R\\xe4.tarifex[*] – Kostenrechnung")) {
      std::_Exit(kWrongStatement);
    }
    ExpectOpened(expected);
  };
  EXPECT_EQ(RunWithArguments(Path("config"), {folder + "R\xe4.tarifex"}, opened), 0);
  ASSERT_EQ(chdir(dir_.path().toLocal8Bit().constData()), 0);
  EXPECT_EQ(RunWithArguments(Path("config"), {"R\xe4.tarifex"}, opened), 0);
  ASSERT_EQ(chdir("/"), 0);
  EXPECT_EQ(RunWithArguments(
                Path("config"), {folder + "fehlt-\xe4.tarifex"},
                [] {
                  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                  const bool named =
                      box != nullptr && box->text().contains(QStringLiteral("fehlt-\\xe4.tarifex"));
                  std::_Exit(named ? 0 : kNoMessage);
                }),
            0);
}

}  // namespace
