#pragma once

#include <QScrollArea>
#include <initializer_list>

// A scroll area holding `fields` (a widget laid out by its layout): as high as the fields where
// the window has room, and down to `leastHeight` pixels where it has not; then they scroll
// upwards and downwards, never sideways. A field inside that gets the focus, by Tab, a mnemonic
// or the mouse, is scrolled into view whole. While the fields scroll, the area is a Tab stop
// whose arrow keys move them, so that a keyboard reaches what has no Tab stop of its own.
class ScrollingFields : public QScrollArea {
 public:
  ScrollingFields(QWidget* fields, int leastHeight, const char* name);

  // Whole: the area gives no way, its least height is the fields' whole height.
  void SetWhole(bool whole);
  // The fields' height at the area's width, all of them shown.
  int FieldsHeight() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int MinimumWidth() const;

  int leastHeight_;
  bool whole_ = false;
};

// Lets `areas` of the top-level `window` show whole, one after the other in their order, as far
// as the room on the window's screen holds them beside the least of the rest; the others scroll.
void GiveWayToTheScreen(QWidget* window, std::initializer_list<ScrollingFields*> areas);
