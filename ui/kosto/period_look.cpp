#include "ui/kosto/period_look.h"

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
  // Disabled text in the period's dark grey with a white emboss below it, which the Windows
  // style draws from the Light colour: seen at once on the grey face, and plainly not active.
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText}) {
    palette.setColor(QPalette::Disabled, role, kClBtnShadow);
  }
  palette.setColor(QPalette::Disabled, QPalette::Light, kClBtnHighlight);
  // Hints in empty fields dark enough to read (5.7 : 1 on white), still paler than typed text.
  palette.setColor(QPalette::Active, QPalette::PlaceholderText, kClPlaceholder);
  palette.setColor(QPalette::Inactive, QPalette::PlaceholderText, kClPlaceholder);
  QApplication::setPalette(palette);
}

}  // namespace look
