#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

// A message text without the left-to-right marks that the error display may put before a
// paragraph.
inline QString WithoutDirectionMarks(QString text) { return text.remove(QChar(0x200E)); }

// What a plain-text field, such as a message box's details, gives back of a text: every line
// break as LF and no-break spaces as spaces.
inline QString AsPlainTextField(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (QChar lineBreak :
       {QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)}) {
    text.replace(lineBreak, QLatin1Char('\n'));
  }
  text.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
  return text;
}

// Watches for a modal window and closes it by a real key or click once it is shown, recording
// what it showed. Tests that open a modal box set one up before the action that opens it.
class ModalCloser : public QObject {
 public:
  // `close` gets the modal window and must close it with real input events. The closer looks
  // for the window every `intervalMs` milliseconds.
  explicit ModalCloser(std::function<void(QWidget*)> close, int intervalMs = 5)
      : close_(std::move(close)) {
    connect(&timer_, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !modal->isVisible()) {
        handled_ = nullptr;
        return;
      }
      if (modal == handled_) return;
      handled_ = modal;
      ++seen;
      title = modal->windowTitle();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        text = box->text();
        detailedText = box->detailedText();
        icon = box->icon();
        buttons = box->buttons().size();
      }
      geometry = modal->frameGeometry();
      close_(modal);
    });
    timer_.start(intervalMs);
  }

  // Presses a key on the modal window's focus widget, as the keyboard would.
  static std::function<void(QWidget*)> PressKey(Qt::Key key) {
    return [key](QWidget* modal) {
      QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
      QTest::keyClick(target, key);
    };
  }

  int seen = 0;
  QString title;
  QString text;
  QString detailedText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  qsizetype buttons = 0;
  QRect geometry;

 private:
  std::function<void(QWidget*)> close_;
  QTimer timer_;
  QWidget* handled_ = nullptr;
};
