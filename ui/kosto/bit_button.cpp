#include "ui/kosto/bit_button.h"

#include <QIcon>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

TBitBtn::TBitBtn(const QString& caption, const QPixmap& glyph, int margin, QWidget* parent)
    : QPushButton(caption, parent), glyph_(glyph), margin_(margin) {}

void TBitBtn::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  option.icon = QIcon();
  // The one focus rectangle is the caption's, drawn below; the style's would run round the glyph.
  option.state &= ~QStyle::State_HasFocus;
  painter.drawControl(QStyle::CE_PushButton, option);

  const bool down = isDown();
  const int shift = down ? 1 : 0;
  const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
  const QPixmap shown = QIcon(glyph_).pixmap(glyph_.size(), devicePixelRatio(), mode);
  const int glyphTop = (height() - glyph_.height()) / 2;
  painter.drawPixmap(margin_ + shift, glyphTop + shift, shown);

  const QRect captionArea(margin_ + glyph_.width() + shift, shift,
                          width() - margin_ - glyph_.width(), height());
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(captionArea, Qt::AlignCenter | Qt::TextShowMnemonic, text());
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = painter.fontMetrics()
                     .boundingRect(captionArea, Qt::AlignCenter, text())
                     .adjusted(-2, -1, 2, 1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

QPixmap OkGlyph() {
  QPixmap glyph(18, 18);
  glyph.fill(Qt::transparent);
  QPainter painter(&glyph);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(0x00, 0x80, 0x00), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawPolyline(QPolygon({QPoint(3, 9), QPoint(7, 13), QPoint(15, 4)}));
  return glyph;
}
