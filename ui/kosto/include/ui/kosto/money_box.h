#pragma once

#include <QColor>
#include <QLineEdit>
#include <QString>

// A right-aligned edit box for amounts. Without the focus it shows its value through the display
// mask `Format` ("0.00;(0.00)"); with it, the value plainly (the edit form). Its value is always
// read back from its text. Typing takes digits, "-", Backspace and the decimal separator only.
class TMoneyBox : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QString Text READ Text WRITE SetText)
  Q_PROPERTY(QString Format READ Format WRITE SetFormat)
  Q_PROPERTY(QColor ColorPositive READ ColorPositive WRITE SetColorPositive)
  Q_PROPERTY(QColor ColorNegative READ ColorNegative WRITE SetColorNegative)
  Q_PROPERTY(double NumericValue READ NumericValue)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

 public:
  TMoneyBox(char separator, QWidget* parent = nullptr);
  ~TMoneyBox() override;

  QString Text() const { return text(); }
  // Without the focus the text is replaced at once by its display form; with the focus it is
  // shown as assigned. Either way the colour follows the value. (The inherited setText shows a
  // text as given, skipping the display form and the colour: a caller writing a value uses this.)
  void SetText(const QString& text);

  QString Format() const { return format_; }
  void SetFormat(const QString& format);
  QColor ColorPositive() const { return colorPositive_; }
  void SetColorPositive(const QColor& color);
  QColor ColorNegative() const { return colorNegative_; }
  void SetColorNegative(const QColor& color);
  double NumericValue() const;
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }

  // Called once the form holding the box has been built: the box starts at "0".
  void Loaded() { SetText(QStringLiteral("0")); }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Whether the box is the control that has the focus in its window, active or not, counting
  // the time the menu bar borrows the focus from it.
  bool HasControlFocus() const;
  void ShowDisplayForm();
  void UpdateColor();

  char separator_;
  QString format_;
  QColor colorPositive_;
  QColor colorNegative_;
  // The box is the control with the focus, even while the menu bar or a menu borrows it.
  bool controlFocus_ = false;
  QMetaObject::Connection focusWatch_;
};
