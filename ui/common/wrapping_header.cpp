#include "ui/common/wrapping_header.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStyleOptionHeader>
#include <algorithm>

namespace {

QString Caption(const QHeaderView& header, int logicalIndex) {
  return header.model() == nullptr
             ? QString()
             : header.model()->headerData(logicalIndex, header.orientation()).toString();
}

}  // namespace

WrappingHeader::WrappingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setSectionResizeMode(QHeaderView::Stretch);
  setDefaultAlignment(Qt::AlignCenter);
}

QSize WrappingHeader::sectionSizeFromContents(int logicalIndex) const {
  QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
  const QString caption = Caption(*this, logicalIndex);
  if (caption.isEmpty()) return size;
  // Measured bold, as the base class does: a highlighted section draws its caption bold.
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  int widest = 0;
  for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    widest = std::max(widest, metrics.horizontalAdvance(word) + 1);
  }
  const QSize oneLine = metrics.size(0, caption);
  const QSize wrapped =
      metrics.boundingRect(QRect(0, 0, widest, 100000), Qt::TextWordWrap, caption).size();
  return {size.width() - oneLine.width() + wrapped.width(),
          size.height() - oneLine.height() + wrapped.height()};
}

void WrappingHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
  QHeaderView::initStyleOptionForIndex(option, logicalIndex);
  // The style draws the caption with the flags of its alignment; word wrapping is one of them.
  option->textAlignment = Qt::Alignment(option->textAlignment.toInt() | Qt::TextWordWrap);
}

void WrappingHeader::FitToContents() {
  int least = 0;
  const auto* view = qobject_cast<const QAbstractItemView*>(parentWidget());
  for (int section = 0; section < count(); ++section) {
    least = std::max(least, sectionSizeFromContents(section).width());
    if (view != nullptr) least = std::max(least, view->sizeHintForColumn(section));
  }
  setMinimumSectionSize(least);
}
