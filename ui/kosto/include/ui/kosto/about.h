#pragma once

#include <QDialog>

class QLabel;
class TBitBtn;
class TPanel;

// The modal About box: product, version, maker and the legal version of the fee tables.
// Closed by its button it returns 1, by its close box or Alt+F4 2; Escape leaves it open.
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  TPanel* Panel1;
  TBitBtn* OKButton;
  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Copyright;
  QLabel* Comments;

  static constexpr int kResultOk = 1;
  static constexpr int kResultCancel = 2;

  int exec() override;
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

extern TAboutBox* AboutBox;
