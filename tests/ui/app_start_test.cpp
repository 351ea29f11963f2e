#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <functional>

#include "support/run_tarifex_in_child.h"
#include "ui/kosto/about.h"
#include "ui/kosto/kosto.h"
#include "ui/kosto/period_look.h"

namespace {

constexpr int kBuiltTooEarly = 3;
constexpr int kNeverBuilt = 4;
constexpr int kNotShown = 5;
constexpr int kOtherFont = 6;

int RunInChild(const std::function<void()>& atShow, const std::function<void()>& act) {
  return test_support::RunTarifexInChild(atShow, act);
}

TEST(AppStartTest, EveryWindowTakesTheFormsFont) {
  EXPECT_EQ(RunInChild(
                [] {
                  const QFont font = QApplication::font();
                  const bool same = font == look::SystemFont() && font == Form1->font() &&
                                    font.families() == look::SystemFont().families();
                  std::_Exit(same ? 0 : kOtherFont);
                },
                [] {}),
            0);
}

TEST(AboutOnFirstUseTest, NotBuiltAtTheStart) {
  EXPECT_EQ(RunInChild([] { std::_Exit(AboutBox == nullptr ? 0 : kBuiltTooEarly); }, [] {}), 0);
  // Nor once the window is drawn and the event loop idles.
  EXPECT_EQ(RunInChild([] {},
                       [] {
                         if (!QTest::qWaitForWindowExposed(Form1)) std::_Exit(kNotShown);
                         QTest::qWait(100);
                         std::_Exit(AboutBox == nullptr ? 0 : kBuiltTooEarly);
                       }),
            0);
}

TEST(AboutOnFirstUseTest, InfoBuildsAndOpensIt) {
  EXPECT_EQ(
      RunInChild([] {},
                 [] {
                   if (!QTest::qWaitForWindowActive(Form1)) std::_Exit(kNotShown);
                   // Closed by its button from inside its own event loop, as a user would.
                   static bool seen = false;
                   QTimer* closer = new QTimer(Form1);
                   QObject::connect(closer, &QTimer::timeout, [] {
                     if (AboutBox == nullptr || QApplication::activeModalWidget() != AboutBox) {
                       return;
                     }
                     seen = AboutBox->isVisible();
                     QTest::keyClick(AboutBox->focusWidget(), Qt::Key_Return);
                   });
                   closer->start(10);
                   QTest::keyClick(Form1, Qt::Key_I, Qt::AltModifier);
                   if (AboutBox == nullptr) std::_Exit(kNeverBuilt);
                   if (!seen || AboutBox->result() != TAboutBox::kResultOk) std::_Exit(kNotShown);
                   closer->stop();
                   Form1->windowHandle()->close();
                 }),
      0);
}

}  // namespace
