#pragma once

#include <QChar>
#include <QPushButton>

// A push button whose accelerator (Alt with its underlined letter, or the letter alone while a
// button has the focus) clicks it at once and leaves the focus where it is.
class TButton : public QPushButton {
  Q_OBJECT

 public:
  TButton(const QString& caption, QWidget* parent);

  // The underlined letter of the caption in lower case, or a null character.
  QChar Accelerator() const;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};
