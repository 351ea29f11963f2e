#pragma once

#include <QApplication>
#include <QObject>
#include <QTest>
#include <QWindow>
#include <memory>

#include "ui/documents/document_windows_table.h"
#include "ui/kosto/application_title.h"
#include "ui/kosto/button.h"
#include "ui/kosto/kosto.h"
#include "ui/kosto/money_box.h"
#include "ui/kosto/period_look.h"

// The main window as the window tests drive it: shown and active, as after start-up.
class FormFixture : public QObject {
 protected:
  std::unique_ptr<TForm1> form_;

  // The application as start-up sets it up for the main window: the period style, and the
  // title that message boxes carry.
  static void SetUpApplication() {
    look::ApplyPeriodStyle(*qApp);
    QApplication::setApplicationName(ApplicationTitle(QCoreApplication::applicationFilePath()));
  }

  void MakeForm(char separator) {
    form_ = std::make_unique<TForm1>(separator, DocumentWindowsTable);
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
