#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <functional>

#include "support/run_tarifex_in_child.h"
#include "ui/about.h"
#include "ui/kosto.h"
#include "ui/period_look.h"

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

TEST(AboutAfterFirstFrameTest, NotBuiltBeforeTheWindowIsShown) {
  EXPECT_EQ(RunInChild([] { std::_Exit(AboutBox == nullptr ? 0 : kBuiltTooEarly); }, [] {}), 0);
}

TEST(AboutAfterFirstFrameTest, InfoOpensItOnceTheWindowIsDrawn) {
  EXPECT_EQ(RunInChild([] {},
                       [] {
                         if (!QTest::qWaitFor([] { return AboutBox != nullptr; }, 5000)) {
                           std::_Exit(kNeverBuilt);
                         }
                         if (!Form1->windowHandle()->isExposed()) std::_Exit(kBuiltTooEarly);
                         // Closed by its button from inside its own event loop, as a user would.
                         static bool seen = false;
                         QTimer* closer = new QTimer(Form1);
                         QObject::connect(closer, &QTimer::timeout, [] {
                           if (QApplication::activeModalWidget() != AboutBox) return;
                           seen = AboutBox->isVisible();
                           QTest::keyClick(AboutBox->focusWidget(), Qt::Key_Return);
                         });
                         closer->start(10);
                         QTest::keyClick(Form1, Qt::Key_I, Qt::AltModifier);
                         closer->stop();
                         if (!seen || AboutBox->result() != TAboutBox::kResultOk) {
                           std::_Exit(kNotShown);
                         }
                         Form1->windowHandle()->close();
                       }),
            0);
}

}  // namespace
