#pragma once

#include <QModelIndex>
#include <QSize>

class QAbstractItemView;
class QAbstractScrollArea;
struct QMetaObject;
class QWidget;

// Lets a screen reader hear a top-level widget of `windowClass`, a direct subclass of QWidget,
// as a window (a frame), as it hears main windows and dialogs, instead of as a filler. Call
// before the first widget of the class is made; calling again does no harm.
void AccessibleAsWindow(const QMetaObject& windowClass);

// Lets the text field `field` (a QPlainTextEdit or QTextEdit) alone report its focus: Qt makes
// the viewport the text is shown in report it too, as an unnamed filler, since the field is its
// focus proxy. The viewport takes the field's name and leaves the focus to the field. Call
// before the field is first shown.
void FocusOnTextField(QAbstractScrollArea* field);

// Lets a cell of `view` report the focus only while the view itself has it: when the focus
// leaves the view (not into its own editor or a popup), the current cell is set aside, and it
// comes back when the focus returns. Listeners of the selection model are not told of either
// step; they keep seeing the cell that was current. Call after the view has its model.
void KeepCellFocusWithView(QAbstractItemView* view);

// The current cell of `view`, also while it is set aside because the view has no focus.
QModelIndex CurrentCell(const QAbstractItemView* view);

// The size the top-level `window` may take on its screen: the screen's available area less the
// frame a window manager puts round it.
QSize RoomOnScreen(const QWidget* window);

// Bounds the size of the top-level `window` to the available area of its screen, leaving room
// for the frame a window manager puts round it; its minimum size too.
void FitIntoScreen(QWidget* window);
