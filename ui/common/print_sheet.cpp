#include "ui/common/print_sheet.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ui/common/accessibility.h"
#include "ui/common/controls.h"
#include "ui/common/save_file.h"

Qt::Alignment SheetColumn::Alignment() const {
  if (alignment != Qt::Alignment()) return alignment;
  return kind == SheetColumnKind::kNumber ? Qt::AlignRight : Qt::AlignLeft;
}

QString DocumentName(const PrintSheet& sheet) {
  return sheet.documentName.isEmpty() ? sheet.title : sheet.documentName;
}

namespace {

const QPageLayout kA4Layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                            QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);

QFont SheetFont(qreal pointSize, bool bold = false) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

constexpr qreal kTitlePoints = 14;
constexpr qreal kBodyPoints = 10;
constexpr qreal kTablePoints = 9;
constexpr qreal kSmallPoints = 8;
// The least type the table is made smaller to, when its columns do not fit the page otherwise.
constexpr qreal kLeastTablePoints = 5;

// The words of a text, split at spaces.
QStringList Words(const QString& text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The text broken into lines no wider than `width` between words; a word wider than that stands
// on a line of its own, whole.
QStringList WrapWords(const QString& text, const QFontMetricsF& metrics, qreal width) {
  // A column made exactly as wide as its text must hold it, whatever the sums of its edges
  // round to.
  width += 0.01;
  if (metrics.horizontalAdvance(text) <= width) return {text};
  QStringList lines;
  QString line;
  const qreal space = metrics.horizontalAdvance(QLatin1Char(' '));
  qreal lineWidth = 0;
  for (const QString& word : Words(text)) {
    const qreal wordWidth = metrics.horizontalAdvance(word);
    if (!line.isEmpty() && lineWidth + space + wordWidth > width) {
      lines.append(line);
      line.clear();
    }
    if (line.isEmpty()) {
      line = word;
      lineWidth = wordWidth;
    } else {
      line += QLatin1Char(' ') + word;
      lineWidth += space + wordWidth;
    }
  }
  if (!line.isEmpty() || lines.isEmpty()) lines.append(line);
  return lines;
}

// The sheet measured for one page size: the fonts, the columns' places, and every piece of the
// flow (a line of a block, a table row, a totals line) with its height, cut into pages.
class Layout {
 public:
  // `margins`: the page's margins in millimetres, the paint area's place on the paper.
  Layout(const PrintSheet& sheet, QPaintDevice& device, QSizeF page, QMarginsF margins);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Paints page `page` (from 0) with the painter set up on the device.
  void PaintPage(QPainter& painter, int page) const;

 private:
  enum class Kind { kTopBlocks, kLetter, kLine, kTableRow, kTotal, kFigure, kSignature };
  struct Piece {
    Kind kind;
    qreal spaceBefore;  // dropped at the top of a page
    qreal height;
    int index;  // which line, row or total
    const QFont* font;
    QStringList lines;  // the wrapped lines of a kLine piece
  };
  struct Page {
    std::size_t first;
    std::size_t end;
  };

  void AddParagraphs(const QStringList& texts, const QFont* font, qreal spaceFirst,
                     qreal spaceBetween);
  void MeasureColumns();
  // The cell's lines: wrapped for a wrap column, whole otherwise.
  QStringList CellLines(const QString& text, int column) const;
  qreal RowHeight(const QStringList& row) const;
  QStringList DetailLines(int row) const;
  void PaintDetails(QPainter& painter, int row, qreal y) const;
  qreal HeaderHeight() const;
  void Paginate();
  void PaintRow(QPainter& painter, const QStringList& cells, qreal y, qreal height,
                bool header) const;
  void PaintTotal(QPainter& painter, const SheetTotal& total, qreal y) const;
  int TotalsColumn() const;
  // The letter's first page: the places of its parts in the paint area, and its height.
  struct LetterPlaces {
    qreal fieldTop;        // the address field's top
    qreal addressTop;      // the address zone's top
    qreal informationX;    // the information block's left edge
    qreal informationTop;  // where its first line (for form A: the letterhead) begins
    qreal height;          // to the field's foot, or below the block where that is longer
  };
  LetterPlaces PlaceLetter() const;
  void PaintLetter(QPainter& painter, qreal y) const;

  const PrintSheet& sheet_;
  QPaintDevice& device_;
  QSizeF page_;
  QMarginsF margins_;
  qreal footerHeight_;
  qreal runningHeight_ = 0;  // the running head's room at the top of pages after the first
  qreal mm_;                 // device units per millimetre
  qreal padding_;
  QFont titleFont_;
  QFont bodyFont_;
  QFont boldFont_;
  QFont smallFont_;
  QFont tableFont_;
  QFont headerFont_;
  std::optional<QFontMetricsF> table_;
  std::optional<QFontMetricsF> header_;
  qreal tableLine_ = 0;
  QList<qreal> columnX_;  // left edge of each column, then the table's right edge
  QList<QStringList> headerLines_;
  std::vector<Piece> pieces_;
  std::vector<Page> pages_;
  qreal fieldLabelWidth_ = 0;
};

Layout::Layout(const PrintSheet& sheet, QPaintDevice& device, QSizeF page, QMarginsF margins)
    : sheet_(sheet),
      device_(device),
      page_(page),
      margins_(margins),
      mm_(device.logicalDpiY() / 25.4),
      titleFont_(SheetFont(kTitlePoints, true)),
      bodyFont_(SheetFont(kBodyPoints)),
      boldFont_(SheetFont(kBodyPoints, true)),
      smallFont_(SheetFont(kSmallPoints)),
      tableFont_(SheetFont(kTablePoints)),
      headerFont_(SheetFont(kTablePoints, true)) {
  padding_ = 1.2 * mm_;
  footerHeight_ = QFontMetricsF(smallFont_, &device_).height() + 3 * mm_;
  if (!sheet.runningHead.isEmpty()) {
    runningHeight_ = QFontMetricsF(smallFont_, &device_).height() + 4 * mm_;
  }
  MeasureColumns();

  const QFontMetricsF body(bodyFont_, &device_);
  qreal blocks = 0;
  for (const QStringList* block : {&sheet.topLeft, &sheet.topRight}) {
    blocks = std::max(blocks, static_cast<qreal>(block->size()) * body.height());
  }
  if (sheet.letter) {
    blocks = PlaceLetter().height;
    pieces_.push_back({Kind::kLetter, 0, blocks, 0, &bodyFont_, {}});
  } else if (blocks > 0) {
    pieces_.push_back({Kind::kTopBlocks, 0, blocks, 0, &bodyFont_, {}});
  }
  if (!sheet.title.isEmpty()) {
    AddParagraphs({sheet.title}, &titleFont_, blocks > 0 ? 8 * mm_ : 0, 0);
  }
  if (!sheet.fields.isEmpty()) {
    const QFontMetricsF bold(boldFont_, &device_);
    for (const SheetField& field : sheet.fields) {
      fieldLabelWidth_ = std::max(fieldLabelWidth_, bold.horizontalAdvance(field.label + ':'));
    }
    for (int i = 0; i < sheet.fields.size(); ++i) {
      const qreal width = page_.width() - fieldLabelWidth_ - 2 * mm_;
      const QStringList lines = WrapWords(sheet.fields[i].value, body, width);
      pieces_.push_back({Kind::kLine, i == 0 ? 3 * mm_ : 0,
                         static_cast<qreal>(lines.size()) * body.height(), -1 - i, &bodyFont_,
                         lines});
    }
  }
  AddParagraphs(sheet.preamble, &bodyFont_, 3 * mm_, 0.5 * mm_);
  bool firstRow = true;
  for (int row = 0; row < sheet.table.rows.size(); ++row) {
    pieces_.push_back(
        {Kind::kTableRow,
         firstRow ? 4 * mm_ : 0,
         RowHeight(sheet.table.rows[row]) + static_cast<qreal>(DetailLines(row).size()) *
                                                QFontMetricsF(smallFont_, &device_).height(),
         row,
         &tableFont_,
         {}});
    firstRow = false;
  }
  for (int i = 0; i < sheet.totals.size(); ++i) {
    pieces_.push_back(
        {Kind::kTotal, i == 0 ? 3 * mm_ : 0, header_->height() + 0.8 * mm_, i, &tableFont_, {}});
  }
  AddParagraphs(sheet.notes, &bodyFont_, 4 * mm_, 1 * mm_);
  for (int i = 0; i < sheet.figures.size(); ++i) {
    // At most a page high, so that a figure is never cut.
    const qreal height =
        std::min(page_.width() * sheet.figures[i].aspect, page_.height() - footerHeight_);
    pieces_.push_back({Kind::kFigure, 6 * mm_, height, i, &tableFont_, {}});
  }
  if (!sheet.signature.isEmpty()) {
    pieces_.push_back({Kind::kSignature,
                       15 * mm_,
                       (static_cast<qreal>(sheet.signature.size()) + 0.5) * body.height(),
                       0,
                       &bodyFont_,
                       {}});
  }
  if (sheet.withAppendix && !sheet.appendix.isEmpty()) {
    if (!sheet.appendixTitle.isEmpty())
      AddParagraphs({sheet.appendixTitle}, &boldFont_, 8 * mm_, 0);
    AddParagraphs(sheet.appendix, &smallFont_, sheet.appendixTitle.isEmpty() ? 8 * mm_ : 1.5 * mm_,
                  0.8 * mm_);
  }
  Paginate();
}

void Layout::AddParagraphs(const QStringList& texts, const QFont* font, qreal spaceFirst,
                           qreal spaceBetween) {
  const QFontMetricsF metrics(*font, &device_);
  bool first = true;
  for (const QString& text : texts) {
    // Each line a piece of its own, so that a long paragraph may go on over a page break.
    bool firstLine = true;
    for (const QString& line : WrapWords(text, metrics, page_.width())) {
      pieces_.push_back({Kind::kLine,
                         firstLine ? (first ? spaceFirst : spaceBetween) : 0,
                         metrics.height(),
                         0,
                         font,
                         {line}});
      firstLine = false;
    }
    first = false;
  }
}

QStringList Layout::CellLines(const QString& text, int column) const {
  if (!sheet_.table.columns[column].wrap) return {text};
  const qreal width = columnX_[column + 1] - columnX_[column] - 2 * padding_;
  return WrapWords(text, *table_, width);
}

qreal Layout::RowHeight(const QStringList& row) const {
  qsizetype lines = 1;
  for (int column = 0; column < std::min(row.size(), sheet_.table.columns.size()); ++column) {
    if (sheet_.table.columns[column].wrap) {
      lines = std::max(lines, CellLines(row[column], column).size());
    }
  }
  return static_cast<qreal>(lines) * tableLine_ + 2 * padding_;
}

QStringList Layout::DetailLines(int row) const {
  if (row >= sheet_.table.details.size() || columnX_.empty()) return {};
  const QFontMetricsF metrics(smallFont_, &device_);
  const qreal width = columnX_.back() - columnX_.front() - 2 * padding_ - 2 * mm_;
  QStringList lines;
  for (const QString& text : sheet_.table.details[row]) lines += WrapWords(text, metrics, width);
  return lines;
}

// Indented under the row's cells, above the rule that closes the row.
void Layout::PaintDetails(QPainter& painter, int row, qreal y) const {
  const QStringList lines = DetailLines(row);
  if (lines.isEmpty()) return;
  const QFontMetricsF metrics(smallFont_, &device_);
  painter.setFont(smallFont_);
  qreal baseline = y + metrics.ascent();
  for (const QString& line : lines) {
    painter.drawText(QPointF(columnX_.front() + padding_ + 2 * mm_, baseline), line);
    baseline += metrics.height();
  }
}

qreal Layout::HeaderHeight() const {
  qsizetype lines = 1;
  for (const QStringList& header : headerLines_) lines = std::max(lines, header.size());
  return static_cast<qreal>(lines) * header_->height() + 2 * padding_;
}

void Layout::MeasureColumns() {
  const QList<SheetColumn>& columns = sheet_.table.columns;
  const auto count = columns.size();
  const qreal padding = 2 * padding_;
  // What each column needs unbroken (its widest number, or its widest word where it wraps) and
  // what it would take to show every cell on one line.
  QList<qreal> least(count, 0);
  QList<qreal> whole(count, 0);
  qreal leastSum = 0;
  qreal wholeSum = 0;
  for (int attempt = 0;; ++attempt) {
    table_.emplace(tableFont_, &device_);
    header_.emplace(headerFont_, &device_);
    least.fill(0);
    whole.fill(0);
    for (qsizetype c = 0; c < count; ++c) {
      for (const QString& word : Words(columns[c].header)) {
        least[c] = std::max(least[c], header_->horizontalAdvance(word));
      }
      whole[c] = std::max(least[c], header_->horizontalAdvance(columns[c].header));
    }
    for (const QStringList& row : sheet_.table.rows) {
      for (qsizetype c = 0; c < std::min(count, row.size()); ++c) {
        const QString& text = row[c];
        if (text.isEmpty()) continue;
        const qreal width = table_->horizontalAdvance(text);
        whole[c] = std::max(whole[c], width);
        if (!columns[c].wrap) {
          least[c] = std::max(least[c], width);
        } else if (width > least[c]) {
          for (const QString& word : Words(text)) {
            least[c] = std::max(least[c], table_->horizontalAdvance(word));
          }
        }
      }
    }
    // The totals stand in the amount column, in the table's type, bold where they are strong.
    if (count > 0) {
      const qsizetype c = TotalsColumn();
      for (const SheetTotal& total : sheet_.totals) {
        const qreal width = header_->horizontalAdvance(total.amount);
        least[c] = std::max(least[c], width);
        whole[c] = std::max(whole[c], width);
      }
    }
    leastSum = 0;
    wholeSum = 0;
    for (qsizetype c = 0; c < count; ++c) {
      leastSum += least[c] + padding;
      wholeSum += whole[c] + padding;
    }
    const qreal points = tableFont_.pointSizeF();
    if (leastSum <= page_.width() || points <= kLeastTablePoints || attempt == 3) break;
    // Too wide even unbroken: smaller type for the table, as far as it stays legible, measured
    // anew, since type does not shrink exactly in proportion.
    const qreal text = leastSum - padding * static_cast<qreal>(count);
    const qreal scale = (page_.width() - padding * static_cast<qreal>(count)) / text;
    const qreal smaller = std::max(kLeastTablePoints, std::floor(points * scale * 10) / 10);
    tableFont_.setPointSizeF(smaller);
    headerFont_.setPointSizeF(smaller);
  }
  tableLine_ = table_->height();

  QList<qreal> widths(count);
  for (qsizetype c = 0; c < count; ++c) widths[c] = least[c] + padding;
  const qreal room = page_.width() - leastSum;
  if (room > 0) {
    // The room beyond the least widths goes first to the wrapping columns but the one that
    // lacks most, those that lack least first, each made whole while the room lasts, so that a
    // provision stands on one line while a long description wraps; then to every column that
    // would still break (a cell or a header), in proportion to what it lacks; what is left after
    // that widens the table to the page evenly.
    QList<qreal> given(count, 0);
    QList<qsizetype> order;
    for (qsizetype c = 0; c < count; ++c) {
      if (columns[c].wrap && whole[c] > least[c]) order.append(c);
    }
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
      return whole[a] - least[a] < whole[b] - least[b];
    });
    if (!order.isEmpty()) order.removeLast();
    qreal left = room;
    for (const qsizetype c : order) {
      given[c] = std::min(whole[c] - least[c], left);
      left -= given[c];
    }
    qreal lacking = 0;
    for (qsizetype c = 0; c < count; ++c) lacking += whole[c] - least[c] - given[c];
    const qreal share = lacking > 0 ? std::min<qreal>(1, left / lacking) : 0;
    for (qsizetype c = 0; c < count; ++c) {
      const qreal more = given[c] + (whole[c] - least[c] - given[c]) * share;
      widths[c] += more;
      left -= more - given[c];
    }
    if (left > 0 && count > 0) {
      for (qsizetype c = 0; c < count; ++c) widths[c] += left / static_cast<qreal>(count);
    }
  }
  columnX_ = {0};
  for (qsizetype c = 0; c < count; ++c) columnX_.append(columnX_.back() + widths[c]);
  headerLines_.clear();
  for (qsizetype c = 0; c < count; ++c) {
    headerLines_.append(WrapWords(columns[c].header, *header_, widths[c] - padding));
  }
}

void Layout::Paginate() {
  const qreal bottom = page_.height() - footerHeight_;
  const bool hasHeader = !sheet_.table.columns.isEmpty();
  const qreal headerHeight = hasHeader ? HeaderHeight() : 0;
  pages_.clear();
  Page page{0, 0};
  qreal y = 0;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& piece = pieces_[i];
    const bool row = piece.kind == Kind::kTableRow;
    const bool firstRow = row && piece.index == 0;
    // The header goes on top of the first row and on top of each page the rows go on to.
    const qreal header = firstRow || (row && y == 0) ? headerHeight : 0;
    const qreal space = y == 0 ? 0 : piece.spaceBefore;
    if (y > 0 && y + space + header + piece.height > bottom) {
      page.end = i;
      pages_.push_back(page);
      page = {i, i};
      y = runningHeight_ + (row ? headerHeight : 0);
      y += piece.height;
      continue;
    }
    y += space + header + piece.height;
  }
  page.end = pieces_.size();
  pages_.push_back(page);
}

void Layout::PaintRow(QPainter& painter, const QStringList& cells, qreal y, qreal height,
                      bool header) const {
  const QList<SheetColumn>& columns = sheet_.table.columns;
  const QFontMetricsF& metrics = header ? *header_ : *table_;
  painter.setFont(header ? headerFont_ : tableFont_);
  for (int c = 0; c < columns.size(); ++c) {
    const QStringList lines =
        header ? headerLines_[c] : CellLines(c < cells.size() ? cells[c] : QString(), c);
    const qreal left = columnX_[c] + padding_;
    const qreal width = columnX_[c + 1] - columnX_[c] - 2 * padding_;
    // Headers stand at the foot of their cell, next to the rows they name.
    qreal baseline = y + padding_ + metrics.ascent();
    if (header)
      baseline += height - 2 * padding_ - static_cast<qreal>(lines.size()) * metrics.height();
    const Qt::Alignment alignment = columns[c].Alignment();
    for (const QString& line : lines) {
      if (!line.isEmpty()) {
        qreal x = left;
        if (alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
          const qreal free = width - metrics.horizontalAdvance(line);
          x += (alignment & Qt::AlignRight) ? free : free / 2;
        }
        painter.drawText(QPointF(x, baseline), line);
      }
      baseline += metrics.height();
    }
  }
  painter.drawLine(QPointF(columnX_.front(), y + height), QPointF(columnX_.back(), y + height));
}

int Layout::TotalsColumn() const {
  const auto count = static_cast<int>(sheet_.table.columns.size());
  const int column = sheet_.totalsColumn;
  return column < 0 || column >= count ? count - 1 : column;
}

void Layout::PaintTotal(QPainter& painter, const SheetTotal& total, qreal y) const {
  const auto count = sheet_.table.columns.size();
  const int column = TotalsColumn();
  const qreal right = count > 0 ? columnX_[column + 1] - padding_ : page_.width();
  const qreal amountLeft = count > 0 ? columnX_[column] + padding_ : page_.width() * 0.75;
  const QFont& font = total.strong ? headerFont_ : tableFont_;
  const QFontMetricsF& metrics = total.strong ? *header_ : *table_;
  painter.setFont(font);
  const qreal baseline = y + 0.4 * mm_ + metrics.ascent();
  const qreal amountWidth = metrics.horizontalAdvance(total.amount);
  // The amount ends where the column's amounts end; a wider one reaches left into the label's
  // room, never beyond the page.
  const qreal amountX = std::max<qreal>(0, right - amountWidth);
  painter.drawText(QPointF(amountX, baseline), total.amount);
  const qreal labelRight = std::min(amountLeft, amountX) - 3 * mm_;
  const qreal labelWidth = metrics.horizontalAdvance(total.label);
  painter.drawText(QPointF(std::max<qreal>(0, labelRight - labelWidth), baseline), total.label);
  if (total.ruleAbove) {
    painter.drawLine(QPointF(std::min(amountLeft, amountX), y), QPointF(right, y));
  }
}

Layout::LetterPlaces Layout::PlaceLetter() const {
  const SheetLetter& letter = *sheet_.letter;
  const bool formB = letter.form == LetterForm::kB;
  const qreal top = margins_.top() * mm_;
  const qreal left = margins_.left() * mm_;
  LetterPlaces places{};
  places.fieldTop = (formB ? 45 : 27) * mm_ - top;
  places.addressTop = places.fieldTop + 17.7 * mm_;
  places.informationX = 125 * mm_ - left;
  places.informationTop = (formB ? 50 : 32) * mm_ - top;
  if (!formB) places.informationTop = places.fieldTop;
  const QFontMetricsF small(smallFont_, &device_);
  const QFontMetricsF body(bodyFont_, &device_);
  qreal blockEnd = places.informationTop;
  if (!formB) blockEnd += static_cast<qreal>(letter.letterhead.size()) * small.height() + 3 * mm_;
  const qreal width = page_.width() - places.informationX;
  for (const SheetField& field : letter.information) {
    blockEnd += static_cast<qreal>(WrapWords(field.value, small,
                                             width - small.horizontalAdvance(field.label + ": "))
                                       .size()) *
                small.height();
  }
  const qreal addressEnd =
      places.addressTop + static_cast<qreal>(letter.address.size()) * body.height();
  places.height = std::max({places.fieldTop + 45 * mm_, blockEnd, addressEnd});
  return places;
}

void Layout::PaintLetter(QPainter& painter, qreal y) const {
  const SheetLetter& letter = *sheet_.letter;
  const LetterPlaces places = PlaceLetter();
  const QFontMetricsF small(smallFont_, &device_);
  const QFontMetricsF body(bodyFont_, &device_);
  const qreal blockWidth = page_.width() - places.informationX;
  qreal blockY = y + places.informationTop;
  if (letter.form == LetterForm::kB) {
    // Above the field, to the right, from the top of the paint area.
    painter.setFont(bodyFont_);
    qreal line = y + body.ascent();
    for (const QString& text : letter.letterhead) {
      painter.drawText(QPointF(page_.width() - body.horizontalAdvance(text), line), text);
      line += body.height();
    }
  } else {
    painter.setFont(smallFont_);
    for (const QString& text : letter.letterhead) {
      painter.drawText(QPointF(places.informationX, blockY + small.ascent()), text);
      blockY += small.height();
    }
    blockY += 3 * mm_;
  }
  // The sender's line on the last line above the address zone, as a window shows it.
  painter.setFont(smallFont_);
  if (!letter.senderLine.isEmpty()) {
    const QString sender = small.elidedText(letter.senderLine, Qt::ElideRight, 85 * mm_);
    painter.drawText(QPointF(0, y + places.addressTop - small.descent() - 0.5 * mm_), sender);
  }
  for (const SheetField& field : letter.information) {
    const QString label = field.label + QStringLiteral(": ");
    const qreal labelWidth = small.horizontalAdvance(label);
    painter.drawText(QPointF(places.informationX, blockY + small.ascent()), label);
    for (const QString& line : WrapWords(field.value, small, blockWidth - labelWidth)) {
      painter.drawText(QPointF(places.informationX + labelWidth, blockY + small.ascent()), line);
      blockY += small.height();
    }
  }
  painter.setFont(bodyFont_);
  qreal line = y + places.addressTop + body.ascent();
  for (const QString& text : letter.address) {
    painter.drawText(QPointF(0, line), text);
    line += body.height();
  }
}

void Layout::PaintPage(QPainter& painter, int index) const {
  const Page& page = pages_[static_cast<std::size_t>(index)];
  QPen pen(Qt::black);
  pen.setWidthF(0.2 * mm_);
  painter.setPen(pen);
  const qreal headerHeight = sheet_.table.columns.isEmpty() ? 0 : HeaderHeight();
  const bool running = index > 0 && runningHeight_ > 0;
  qreal y = running ? runningHeight_ : 0;
  const QFontMetricsF body(bodyFont_, &device_);
  for (std::size_t i = page.first; i < page.end; ++i) {
    const Piece& piece = pieces_[i];
    if (i > page.first) y += piece.spaceBefore;
    switch (piece.kind) {
      case Kind::kTopBlocks: {
        painter.setFont(bodyFont_);
        qreal line = y + body.ascent();
        for (const QString& text : sheet_.topLeft) {
          painter.drawText(QPointF(0, line), text);
          line += body.height();
        }
        line = y + body.ascent();
        for (const QString& text : sheet_.topRight) {
          painter.drawText(QPointF(page_.width() - body.horizontalAdvance(text), line), text);
          line += body.height();
        }
        break;
      }
      case Kind::kLetter:
        PaintLetter(painter, y);
        break;
      case Kind::kLine: {
        const QFontMetricsF metrics(*piece.font, &device_);
        qreal x = 0;
        if (piece.index < 0) {
          const SheetField& field = sheet_.fields[-1 - piece.index];
          painter.setFont(boldFont_);
          painter.drawText(QPointF(0, y + metrics.ascent()), field.label + QLatin1Char(':'));
          x = fieldLabelWidth_ + 2 * mm_;
        }
        painter.setFont(*piece.font);
        qreal baseline = y + metrics.ascent();
        for (const QString& line : piece.lines) {
          painter.drawText(QPointF(x, baseline), line);
          baseline += metrics.height();
        }
        break;
      }
      case Kind::kTableRow:
        if (piece.index == 0 || i == page.first) {
          painter.drawLine(QPointF(columnX_.front(), y), QPointF(columnX_.back(), y));
          PaintRow(painter, {}, y, headerHeight, true);
          y += headerHeight;
        }
        PaintRow(painter, sheet_.table.rows[piece.index], y, piece.height, false);
        PaintDetails(painter, piece.index,
                     y + RowHeight(sheet_.table.rows[piece.index]) - padding_);
        break;
      case Kind::kTotal:
        PaintTotal(painter, sheet_.totals[piece.index], y);
        break;
      case Kind::kFigure:
        painter.save();
        sheet_.figures[piece.index].paint(painter, QRectF(0, y, page_.width(), piece.height),
                                          SheetFont(kTablePoints));
        painter.restore();
        break;
      case Kind::kSignature: {
        painter.drawLine(QPointF(0, y), QPointF(70 * mm_, y));
        painter.setFont(bodyFont_);
        qreal baseline = y + 0.5 * body.height() + body.ascent();
        for (const QString& line : sheet_.signature) {
          painter.drawText(QPointF(0, baseline), line);
          baseline += body.height();
        }
        break;
      }
    }
    y += piece.height;
  }
  painter.setFont(smallFont_);
  const QFontMetricsF small(smallFont_, &device_);
  const QString number = QStringLiteral("Seite %1 von %2").arg(index + 1).arg(PageCount());
  const qreal numberX = page_.width() - small.horizontalAdvance(number);
  if (running) {
    const qreal baseline = small.ascent();
    painter.drawText(QPointF(0, baseline),
                     small.elidedText(sheet_.runningHead, Qt::ElideRight, numberX - 5 * mm_));
    painter.drawText(QPointF(numberX, baseline), number);
    const qreal rule = small.height() + 1 * mm_;
    painter.drawLine(QPointF(0, rule), QPointF(page_.width(), rule));
  } else {
    painter.drawText(QPointF(numberX, page_.height() - small.descent()), number);
  }
}

QSizeF PaintSize(QPagedPaintDevice& device) {
  return device.pageLayout().paintRectPixels(device.logicalDpiX()).size().toSizeF();
}

QMarginsF MarginsMm(QPagedPaintDevice& device) {
  return device.pageLayout().margins(QPageLayout::Millimeter);
}

}  // namespace

int SheetPageCount(const PrintSheet& sheet, QPagedPaintDevice& device) {
  return Layout(sheet, device, PaintSize(device), MarginsMm(device)).PageCount();
}

int PaintSheet(const PrintSheet& sheet, QPagedPaintDevice& device, const SheetProgress& progress) {
  const Layout layout(sheet, device, PaintSize(device), MarginsMm(device));
  const int pages = layout.PageCount();
  if (progress && !progress(0, pages)) return -1;
  QPainter painter;
  if (!painter.begin(&device)) return -1;
  for (int page = 0; page < pages; ++page) {
    if (page > 0 && !device.newPage()) return -1;
    layout.PaintPage(painter, page);
    if (progress && !progress(page + 1, pages)) {
      painter.end();
      return -1;
    }
  }
  painter.end();
  return pages;
}

bool WritePdf(const PrintSheet& sheet, const QString& path, QString* error,
              const SheetProgress& progress) {
  bool stopped = false;
  const bool written = SaveFile(
      path,
      [&](QIODevice& device) {
        QPdfWriter writer(&device);
        writer.setPageLayout(kA4Layout);
        writer.setTitle(DocumentName(sheet));
        writer.setCreator(QStringLiteral("Tarifex"));
        const int pages = PaintSheet(sheet, writer, [&](int done, int total) {
          if (progress && !progress(done, total)) stopped = true;
          return !stopped;
        });
        return pages > 0;
      },
      error);
  if (stopped && error != nullptr) error->clear();
  return written;
}

namespace {

// Keeps the keys and the mouse away from everything but the progress dialog while a sheet is
// painted: the window must not start other work in the middle, shown dialog or not. A dialog
// that cannot be cancelled cannot be closed either.
class InputOnlyFor : public QObject {
 public:
  InputOnlyFor(QWidget* dialog, bool cancellable) : dialog_(dialog), cancellable_(cancellable) {
    qApp->installEventFilter(this);
  }
  ~InputOnlyFor() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const bool forDialog =
        widget != nullptr && (widget == dialog_ || dialog_->isAncestorOf(widget));
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        return !forDialog;
      case QEvent::Close:
        if (widget != dialog_ || cancellable_) return false;
        // Refused, not just filtered: a close event left accepted hides the dialog.
        event->ignore();
        return true;
      default:
        return false;
    }
  }

 private:
  QWidget* dialog_;
  bool cancellable_;
};

// The progress of painting a sheet for a window: a window-modal dialog, shown once the painting
// takes longer than `delayMs`, with "Abbrechen" (and Escape) where the work may be stopped.
class PaintingProgress {
 public:
  PaintingProgress(QWidget* parent, const QString& name, const QString& title, const QString& text,
                   bool cancellable, int delayMs)
      : dialog_(text, QStringLiteral("Abbrechen"), 0, 0, parent),
        parent_(parent),
        cancellable_(cancellable),
        onlyTheDialog_(&dialog_, cancellable) {
    dialog_.setObjectName(name);
    dialog_.setWindowTitle(title);
    dialog_.setAccessibleName(title);
    dialog_.setAccessibleDescription(text);
    if (!cancellable) dialog_.setCancelButton(nullptr);
    dialog_.setWindowModality(Qt::WindowModal);
    // Quicker sheets show no dialog at all.
    dialog_.setMinimumDuration(delayMs);
    dialog_.setAutoReset(false);
    dialog_.setAutoClose(false);
    clock_.start();
  }

  ~PaintingProgress() {
    if (activated_) {
      // The window gets the keyboard back from the dialog, also when cancelling hid it.
      dialog_.hide();
      if (parent_ != nullptr) parent_->activateWindow();
    }
  }

  PaintingProgress(const PaintingProgress&) = delete;
  PaintingProgress& operator=(const PaintingProgress&) = delete;

  // Shows `done` of `total` pages; false once the user cancelled.
  bool Update(int done, int total) {
    dialog_.setMaximum(total);
    dialog_.setValue(done);
    // Shown, it takes the keyboard, so that Escape cancels.
    if (dialog_.isVisible() && !activated_) {
      activated_ = true;
      dialog_.activateWindow();
    }
    // The window keeps painting and the dialog's button answers between the pages.
    if (clock_.elapsed() - lastEvents_ > 50) {
      lastEvents_ = clock_.elapsed();
      QApplication::processEvents();
    }
    return !Cancelled();
  }

  bool Cancelled() const { return cancellable_ && dialog_.wasCanceled(); }

 private:
  QProgressDialog dialog_;
  QWidget* parent_;
  bool cancellable_;
  InputOnlyFor onlyTheDialog_;
  QElapsedTimer clock_;
  qint64 lastEvents_ = 0;
  bool activated_ = false;
};

// Qt's preview paints on the printer through a recording engine; printing paints on the
// printer's own.
bool IsPreviewPainting(QPrinter& printer) {
  return printer.paintEngine() != nullptr && printer.paintEngine()->type() == QPaintEngine::Picture;
}

// A zoom as German writes it: "55,9 %", a whole one "100 %".
QString GermanPercent(double factor) {
  const double percent = std::round(factor * 1000.0) / 10.0;
  QString text = QString::number(percent, 'f', percent == std::round(percent) ? 0 : 1);
  return text.replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" %");
}

// Qt's zoom box writes and reads "55.9%"; here it writes and reads German ("55,9 %", also
// typed as "55,9", "55.9" or "56"), in its list too.
void GermanZoom(QPrintPreviewDialog& preview, QPrintPreviewWidget* pages) {
  auto* zoom = preview.findChild<QComboBox*>();
  if (zoom == nullptr || zoom->lineEdit() == nullptr) return;
  QLineEdit* typed = zoom->lineEdit();
  // Qt's own reading of the box would refuse the comma: the box is read here alone.
  QObject::disconnect(zoom, nullptr, &preview, nullptr);
  QObject::disconnect(typed, nullptr, &preview, nullptr);
  static const QRegularExpression kTyped(
      QStringLiteral(R"(^\s*(\d{1,4})([.,](\d{1,2}))?\s*%?\s*$)"));
  typed->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral(R"(\s*\d{0,4}([.,]\d{0,2})?\s*%?\s*)")), typed));
  for (int i = 0; i < zoom->count(); ++i) {
    QString item = zoom->itemText(i);
    item.remove(QLatin1Char('%'));
    zoom->setItemText(i, GermanPercent(item.toDouble() / 100.0));
  }
  const auto show = [pages, typed] {
    if (typed->text() != GermanPercent(pages->zoomFactor())) {
      typed->setText(GermanPercent(pages->zoomFactor()));
    }
  };
  const auto take = [pages, typed, show] {
    const QRegularExpressionMatch match = kTyped.match(typed->text());
    if (match.hasMatch()) {
      const double percent =
          QString(match.captured(1) + QLatin1Char('.') +
                  (match.captured(3).isEmpty() ? QStringLiteral("0") : match.captured(3)))
              .toDouble();
      pages->setZoomFactor(std::clamp(percent, 1.0, 1000.0) / 100.0);
    }
    show();
  };
  QObject::connect(typed, &QLineEdit::returnPressed, &preview, take);
  QObject::connect(zoom, &QComboBox::textActivated, &preview, take);
  // Qt writes its own form whenever the zoom changes (the buttons, fitting to the width):
  // it is written anew at once, while what the user types stays.
  QObject::connect(typed, &QLineEdit::textChanged, &preview, [pages, typed, show] {
    if (typed->text() == QString::asprintf("%.1f%%", pages->zoomFactor() * 100.0)) show();
  });
  QObject::connect(pages, &QPrintPreviewWidget::previewChanged, &preview, show);
}

}  // namespace

bool WritePdfShowingProgress(const PrintSheet& sheet, const QString& path, QWidget* parent,
                             QString* error, int progressDelayMs) {
  // The file dialog has just closed: let the window paint itself over it before the work.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  PaintingProgress progress(parent, QStringLiteral("PdfProgress"), QStringLiteral("PDF speichern"),
                            QStringLiteral("Das PDF wird geschrieben …"), true, progressDelayMs);
  return WritePdf(sheet, path, error,
                  [&](int done, int total) { return progress.Update(done, total); });
}

int PrintSheetShowingProgress(const PrintSheet& sheet, QPrinter& printer, QWidget* parent,
                              int progressDelayMs) {
  // A print run is not cancellable: the CUPS and PDF engines print the pages painted so far,
  // and half a job must not reach the paper.
  const bool preview = IsPreviewPainting(printer);
  PaintingProgress progress(parent, QStringLiteral("PrintProgress"),
                            preview ? QStringLiteral("Druckvorschau") : QStringLiteral("Drucken"),
                            preview ? QStringLiteral("Die Vorschau wird aufgebaut …")
                                    : QStringLiteral("Es wird gedruckt …"),
                            preview, progressDelayMs);
  return PaintSheet(sheet, printer,
                    [&](int done, int total) { return progress.Update(done, total); });
}

void ShowPrintPreview(const PrintSheet& sheet, QWidget* parent, int progressDelayMs) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(kA4Layout);
  printer.setDocName(DocumentName(sheet));
  QPrintPreviewDialog preview(&printer, parent);
  preview.setObjectName(QStringLiteral("PrintPreview"));
  preview.setWindowTitle(QStringLiteral("Druckvorschau"));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) {
    const bool previewing = IsPreviewPainting(*target);
    // While the pages are painted anew, the preview's old pages are being thrown away: the
    // preview must not draw them between the pages.
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    if (pages != nullptr) pages->setUpdatesEnabled(false);
    const int painted = PrintSheetShowingProgress(sheet, *target, &preview, progressDelayMs);
    if (pages != nullptr) pages->setUpdatesEnabled(true);
    // A preview the user stopped (or that could not be painted) is of no use: it closes, once
    // its own event loop runs.
    if (previewing && painted < 0) {
      QMetaObject::invokeMethod(&preview, &QDialog::reject, Qt::QueuedConnection);
    }
  });
  // Readable at once: as high as the screen allows and as wide as a page at a little more than
  // its size, the page fitted to the width.
  const QSize room = RoomOnScreen(parent != nullptr ? parent->window() : &preview);
  preview.resize(std::min(room.width(), 960), room.height());
  // The page number and the zoom are line edits too.
  KeepLineEditsWhole(&preview);
  if (auto* pages = preview.findChild<QPrintPreviewWidget*>()) {
    GermanZoom(preview, pages);
    if (auto* fit = preview.findChild<QAction*>(QStringLiteral("fitWidthAction"))) fit->trigger();
  }
  preview.exec();
}
