#pragma once

#include <QApplication>
#include <QObject>
#include <QTest>
#include <QWindow>
#include <memory>

#include "ui/button.h"
#include "ui/kosto.h"
#include "ui/money_box.h"

// The main window as the window tests drive it: shown and active, as after start-up.
class FormFixture : public QObject {
 protected:
  std::unique_ptr<TForm1> form_;

  void MakeForm(char separator) {
    form_ = std::make_unique<TForm1>(separator);
    Form1 = form_.get();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  // Form1 is cleared first: nothing may reach the window through it while it is destroyed.
  void DestroyForm() {
    Form1 = nullptr;
    form_.reset();
  }

  // Focuses Zahl1 as the keyboard does, by Tab from the button before it, which selects its
  // whole text.
  void FocusZahl1ByTab() {
    form_->Button1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Zahl1);
  }
};
