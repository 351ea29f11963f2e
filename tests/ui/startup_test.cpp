#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/arguments.h"
#include "support/run_program.h"
#include "support/run_tarifex_in_child.h"
#include "ui/kosto/application_title.h"
#include "ui/kosto/button.h"
#include "ui/kosto/kosto.h"

namespace {

// `act` runs once the main window is shown and must end the run with real input.
int RunInChild(const std::function<void()>& act, const std::vector<std::string>& arguments = {},
               std::string* err = nullptr) {
  return test_support::RunTarifexInChild({}, act, arguments, err);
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
  const std::vector<std::string> arguments = {"-reverse", "-style", "fusion", "-h", "5000"};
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
    expected += "tarifex: Argument '" + argument + "' übergangen\n";
  }
  // The notices come first, one line each; Qt's own messages may follow.
  EXPECT_EQ(err.substr(0, expected.size()), expected);
}

TEST(SplitArgumentsTest, TheFirstStatementFileOpensEverythingElseIsNoticed) {
  const auto isFile = [](const std::string& argument) {
    return argument.size() > 2 && argument.substr(argument.size() - 2) == ".x";
  };
  const struct {
    std::vector<const char*> argv;
    std::optional<std::string> file;
    std::vector<std::string> notices;
  } rows[] = {
      {{"tarifex"}, std::nullopt, {}},
      {{"tarifex", "a.x"}, "a.x", {}},
      {{"tarifex", "-reverse", "a.x", "b.x", ""},
       "a.x",
       {"tarifex: Argument '-reverse' übergangen", "tarifex: Argument 'b.x' übergangen",
        "tarifex: Argument '' übergangen"}},
  };
  for (const auto& row : rows) {
    const StartArguments split =
        SplitArguments(static_cast<int>(row.argv.size()), row.argv.data(), isFile);
    EXPECT_EQ(split.statementFile, row.file) << row.argv.size();
    EXPECT_EQ(split.text, StartArguments::Text::kNone) << row.argv.size();
    EXPECT_EQ(split.notices, row.notices) << row.argv.size();
  }
}

TEST(SplitArgumentsTest, TheFirstHelpOrVersionAnswersAndNoFileOpens) {
  const auto isFile = [](const std::string& argument) {
    return argument.size() > 2 && argument.substr(argument.size() - 2) == ".x";
  };
  using Text = StartArguments::Text;
  const struct {
    std::vector<const char*> argv;
    Text text;
    std::vector<std::string> notices;
  } rows[] = {
      {{"tarifex", "--help"}, Text::kHelp, {}},
      {{"tarifex", "--version"}, Text::kVersion, {}},
      // A file before or after the text is ignored alike: no window opens to show it.
      {{"tarifex", "a.x", "--version", "--help", "-help", "--HELP", "--version=1"},
       Text::kVersion,
       {"tarifex: Argument 'a.x' übergangen", "tarifex: Argument '--help' übergangen",
        "tarifex: Argument '-help' übergangen", "tarifex: Argument '--HELP' übergangen",
        "tarifex: Argument '--version=1' übergangen"}},
      {{"tarifex", "-style", "--help", "b.x"},
       Text::kHelp,
       {"tarifex: Argument '-style' übergangen", "tarifex: Argument 'b.x' übergangen"}},
  };
  for (const auto& row : rows) {
    const StartArguments split =
        SplitArguments(static_cast<int>(row.argv.size()), row.argv.data(), isFile);
    EXPECT_EQ(split.text, row.text) << row.argv.size();
    EXPECT_EQ(split.statementFile, std::nullopt) << row.argv.size();
    EXPECT_EQ(split.notices, row.notices) << row.argv.size();
  }
}

TEST(StartupTest, HelpAndVersionAnswerWithoutAWindowSystem) {
  // A display that no server holds: any attempt to start the window would end with 255.
  const std::vector<test_support::EnvChange> noDisplay = {
      {"DISPLAY", ":4719"}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", "xcb"}};
  const test_support::ProgramResult help =
      test_support::RunProgram(TARIFEX_APP, {"--help"}, "", noDisplay);
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out, kWindowHelp);
  EXPECT_EQ(help.err, "");
  for (const char* part : {"Aufruf: tarifex [DATEI.tarifex]", "LC_ALL, dann LC_NUMERIC, dann LANG",
                           "Exit-Status:", "255"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  const test_support::ProgramResult version =
      test_support::RunProgram(TARIFEX_APP, {"-reverse", "--version", "x.tarifex"}, "", noDisplay);
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, "Tarifex Version 0.2 BETA (13/7/95)\n");
  EXPECT_EQ(version.err,
            "tarifex: Argument '-reverse' übergangen\ntarifex: Argument 'x.tarifex' übergangen\n");
}

TEST(StartupTest, HelpThatCannotBeWrittenEndsWithOne) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (const char* argument : {"--help", "--version"}) {
    const test_support::ProgramResult r = test_support::RunProgram(
        "/bin/sh", {"-c", "exec \"$0\" \"$1\" >/dev/full", TARIFEX_APP, argument});
    EXPECT_EQ(r.status, 1) << argument;
    EXPECT_EQ(r.err, "tarifex: cannot write standard output: No space left on device\n")
        << argument;
  }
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
  const test_support::ProgramResult r = test_support::RunProgram(
      TARIFEX_APP, {}, "",
      // A display that no server holds: Qt's reason names it.
      {{"DISPLAY", ":4719"}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", "xcb"}});
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.err.rfind("tarifex: cannot start", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("could not connect to display :4719"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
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
