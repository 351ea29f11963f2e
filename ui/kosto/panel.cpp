#include "ui/kosto/panel.h"

#include <QPainter>

#include "ui/kosto/period_look.h"

TPanel::TPanel(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, look::kClBtnFace);
  setPalette(palette);
  setFocusPolicy(Qt::NoFocus);
}

void TPanel::SetBevels(Bevel outer, Bevel inner, int width) {
  outer_ = outer;
  inner_ = inner;
  width_ = width;
  update();
}

void TPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect r = rect();
  const auto drawBevel = [&](Bevel bevel) {
    if (bevel == Bevel::None) return;
    const QColor topLeft = bevel == Bevel::Raised ? look::kClBtnHighlight : look::kClBtnShadow;
    const QColor bottomRight = bevel == Bevel::Raised ? look::kClBtnShadow : look::kClBtnHighlight;
    for (int i = 0; i < width_; ++i) {
      painter.setPen(topLeft);
      painter.drawLine(r.topLeft(), r.topRight());
      painter.drawLine(r.topLeft(), r.bottomLeft());
      painter.setPen(bottomRight);
      painter.drawLine(r.bottomLeft(), r.bottomRight());
      painter.drawLine(r.topRight(), r.bottomRight());
      r.adjust(1, 1, -1, -1);
    }
  };
  drawBevel(outer_);
  drawBevel(inner_);
}
