#pragma once

class QLabel;
class QScrollArea;

// A scroll area showing `label` (word-wrapped) at its full height up to `maxLines` lines, and
// down to two lines when the window is small; beyond that the text scrolls. While it scrolls,
// the area is a Tab stop named `name` whose arrow keys move the text.
QScrollArea* ScrollingText(QLabel* label, int maxLines, const char* name);
