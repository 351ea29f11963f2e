#pragma once

#include <QColor>
#include <QFont>

class QApplication;

// The colours and fonts of the forms, in the 16-colour palette of the period.
namespace look {

inline const QColor kClBlue{0x00, 0x00, 0xFF};
inline const QColor kClBtnFace{0xC0, 0xC0, 0xC0};
inline const QColor kClBtnShadow{0x80, 0x80, 0x80};
inline const QColor kClBtnHighlight{0xFF, 0xFF, 0xFF};
inline const QColor kClBlack{0x00, 0x00, 0x00};
inline const QColor kClRed{0xFF, 0x00, 0x00};
// Not of the 16: the grey of the hints shown in empty fields.
inline const QColor kClPlaceholder{0x66, 0x66, 0x66};

// The forms' "System" font, 13 pixels high, in the closest sans face on this machine.
QFont SystemFont();
// The About box's "MS Sans Serif" font: 11 pixels high, bold.
QFont LabelFont();

// The flat grey widget style closest to the period look.
void ApplyPeriodStyle(QApplication& app);

}  // namespace look
