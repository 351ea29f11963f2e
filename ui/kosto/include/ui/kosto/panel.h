#pragma once

#include <QWidget>

// A flat face with bevels drawn around it, outer bevel outside the inner one.
class TPanel : public QWidget {
  Q_OBJECT

 public:
  enum class Bevel { None, Lowered, Raised };

  explicit TPanel(QWidget* parent = nullptr);

  void SetBevels(Bevel outer, Bevel inner, int width);
  Bevel BevelOuter() const { return outer_; }
  Bevel BevelInner() const { return inner_; }
  int BevelWidth() const { return width_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Bevel outer_ = Bevel::Raised;
  Bevel inner_ = Bevel::None;
  int width_ = 1;
};
