#pragma once

#include <QHeaderView>

// A horizontal header whose captions break between words onto as many lines as they need, so
// that a table of many amount columns fits its window without cutting a caption. Every section
// is at least as wide as the widest word of any caption and the widest cell, and the sections
// share what is left of the view's width.
class WrappingHeader : public QHeaderView {
  Q_OBJECT

 public:
  explicit WrappingHeader(QWidget* parent = nullptr);

  // Sets the least section width from the captions and cells now shown; call after the model
  // changed its columns.
  void FitToContents();

 protected:
  QSize sectionSizeFromContents(int logicalIndex) const override;
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};
