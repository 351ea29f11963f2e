#include "ui/period_look.h"

#include <QApplication>
#include <QPalette>
#include <QStringList>
#include <QStyleFactory>

namespace look {
namespace {

QFont SansFont(int pixelHeight, bool bold) {
  QFont font;
  // Liberation Sans has the metrics of the Windows sans faces; DejaVu Sans is on every Debian.
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

}  // namespace

QFont SystemFont() { return SansFont(13, false); }

QFont LabelFont() { return SansFont(11, true); }

void ApplyPeriodStyle(QApplication& app) {
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) app.setStyle(style);
  QPalette palette = QApplication::palette();
  // One grey for faces and dialogs alike, as the 16 colours had.
  palette.setColor(QPalette::Button, kClBtnFace);
  palette.setColor(QPalette::Window, kClBtnFace);
  QApplication::setPalette(palette);
}

}  // namespace look
