#include "ui/kosto/error_display.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/kosto/widget_helpers.h"

namespace {

constexpr qsizetype kMaxCaptionChars = 63;
// Longer texts cannot fit the room below, and measuring them would cost more than it tells.
constexpr qsizetype kMaxMeasuredChars = 2000;
// Zero-width characters fill no room, so a line of them could be endless; a shown line stops here.
constexpr qsizetype kMaxLineChars = 200;
constexpr QChar kEllipsis{0x2026};
constexpr QChar kLeftToRightMark{0x200E};

// The room for the text in a box on the screen. Lines wrap at `width`, the box's own soft limit
// of half the screen (at most 500 pixels) less the icon and the margins; a word wider than that
// widens the box, up to `widest`: the screen less the frame, the icon and the margins. (The box
// widens as far as the screen where it is at most 1024 pixels wide, and to at most 1000 pixels
// and the screen less 480 beyond; it breaks a word that is wider still.)
struct TextRoom {
  int width;
  int widest;
  int lines;
};

TextRoom RoomFor(const QMessageBox& box) {
  const QScreen* screen = box.screen() != nullptr ? box.screen() : QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 640, 480);
  constexpr int kIconAndMargins = 100;
  constexpr int kFrame = 20;
  const int width = std::max(std::min(area.width() / 2, 500) - kIconAndMargins, 100);
  const int boxLimit = area.width() <= 1024 ? area.width() : std::min(area.width() - 480, 1000);
  const int widest = std::max(boxLimit - kFrame - kIconAndMargins, width);
  const int lineHeight = std::max(box.fontMetrics().lineSpacing(), 1);
  // Half the screen's height for the text leaves room for the buttons and the details.
  const int lines = std::clamp(area.height() / 2 / lineHeight, 3, 20);
  return {width, widest, lines};
}

// The lines of `text` as a plain-text label lays them out in `width` pixels, with its
// paragraph breaks.
QStringList LaidOutLines(const QString& text, const QFont& font, int width,
                         QTextOption::WrapMode wrap, qreal* widest = nullptr) {
  QTextDocument document;
  document.setDefaultFont(font);
  document.setDocumentMargin(0);
  QTextOption option = document.defaultTextOption();
  option.setWrapMode(wrap);
  document.setDefaultTextOption(option);
  document.setPlainText(text);
  document.setTextWidth(width);
  document.size();  // lays the whole text out
  if (widest != nullptr) *widest = document.idealWidth();
  QStringList lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      lines << block.text().mid(line.textStart(), line.textLength());
    }
  }
  return lines;
}

// At most `count` code units from the start or the end, never half of a surrogate pair.
QString Head(const QString& text, qsizetype count) {
  if (count < text.size() && count > 0 && text[count - 1].isHighSurrogate()) --count;
  return text.left(count);
}
QString Tail(const QString& text, qsizetype count) {
  qsizetype from = std::max<qsizetype>(text.size() - count, 0);
  if (from > 0 && text[from].isLowSurrogate()) ++from;
  return text.mid(from);
}

// Whether the text fits the box whole, wrapped between words only.
bool Fits(const QString& text, const QFont& font, TextRoom room) {
  if (text.size() > kMaxMeasuredChars) return false;
  qreal widest = 0;
  QStringList lines = LaidOutLines(text, font, room.width, QTextOption::WordWrap, &widest);
  if (widest > room.widest) return false;
  // A long word widens the box, and the lines wrap at its width.
  if (widest > room.width) {
    lines = LaidOutLines(text, font, static_cast<int>(std::ceil(widest)), QTextOption::WordWrap);
  }
  return lines.size() <= room.lines;
}

// What the box shows of a text that does not fit: its first and last lines, broken where they
// must to fit the width, with a line holding an ellipsis between them.
QString ShownPart(const QString& text, const QFont& font, TextRoom room) {
  const qsizetype chunk = room.lines * kMaxLineChars;
  QStringList head = LaidOutLines(Head(text, chunk), font, room.width, QTextOption::WrapAnywhere);
  QStringList tail;
  if (text.size() <= chunk) {
    if (head.size() > room.lines) tail = head.mid(head.size() - (room.lines - 1) / 2);
  } else {
    tail = LaidOutLines(Tail(text, chunk), font, room.width, QTextOption::WrapAnywhere);
    tail = tail.mid(std::max<qsizetype>(tail.size() - (room.lines - 1) / 2, 0));
  }
  if (!tail.isEmpty()) head = head.mid(0, room.lines - 1 - tail.size());
  QStringList shown;
  for (const QString& line : head) shown << Head(line, kMaxLineChars);
  if (!tail.isEmpty()) shown << QString(kEllipsis);
  for (const QString& line : tail) shown << Tail(line, kMaxLineChars);
  return shown.join(QLatin1Char('\n'));
}

bool IsParagraphBreak(QChar c) {
  return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator;
}

// The message is a German sentence around the user's text, so each paragraph reads from the
// left: one that starts with a right-to-left character would otherwise turn the sentence round.
QString LeftToRight(const QString& text) {
  QString result;
  result.reserve(text.size() + 1);
  qsizetype start = 0;
  while (true) {
    qsizetype end = start;
    while (end < text.size() && !IsParagraphBreak(text[end])) ++end;
    const QStringView paragraph = QStringView(text).sliced(start, end - start);
    if (paragraph.isRightToLeft()) result += kLeftToRightMark;
    result += paragraph;
    if (end == text.size()) return result;
    result += text[end];
    start = end + 1;
  }
}

}  // namespace

void ShowStandardError(QWidget* parent, const QString& message) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  const QString text = message + QLatin1Char('.');
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName().left(kMaxCaptionChars),
                  QString(), QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("ErrorDisplay"));
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  const TextRoom room = RoomFor(box);
  if (Fits(text, box.font(), room)) {
    box.setText(LeftToRight(text));
  } else {
    // A text too long for the screen (a pasted page, say): the box shows its start and end and
    // keeps the whole text, selectable, behind "Show Details".
    box.setText(LeftToRight(ShownPart(text, box.font(), room)));
    box.setDetailedText(text);
    // Unwrapped, the field lays a long line out once; wrapped to its width, 32767 characters
    // took seconds to show and a megabyte minutes.
    if (auto* field = box.findChild<QTextEdit*>()) field->setLineWrapMode(QTextEdit::NoWrap);
  }
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  ExecAndReactivate([&box] { return box.exec(); });
}
