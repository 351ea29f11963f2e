#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "support/run_program.h"
#include "support/run_tarifex_in_child.h"
#include "ui/application_title.h"
#include "ui/button.h"
#include "ui/kosto.h"

namespace {

int RunInChild(const std::function<void()>& act) {
  return test_support::RunTarifexInChild({}, act);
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
  const test_support::ProgramResult r = test_support::RunProgram(
      TARIFEX_APP, {}, "",
      {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", "xcb"}});
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.err.rfind("tarifex: cannot start", 0), 0u) << r.err;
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
