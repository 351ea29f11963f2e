#pragma once

#include <QPixmap>
#include <QPushButton>

// A push button with a glyph `margin` pixels from its left edge and the caption centred in the
// space between the glyph and the right edge.
class TBitBtn : public QPushButton {
  Q_OBJECT

 public:
  TBitBtn(const QString& caption, const QPixmap& glyph, int margin, QWidget* parent);

  QPixmap Glyph() const { return glyph_; }
  int Margin() const { return margin_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap glyph_;
  int margin_;
};

// The green check mark of an OK button, 18 x 18 pixels.
QPixmap OkGlyph();
