#include "ui/common/model_texts.h"

#include <QAbstractItemModel>

TextTable ModelTexts(const QAbstractItemModel& model, const QList<int>& rows, bool withHeaders,
                     int role) {
  TextTable table;
  const int columns = model.columnCount();
  for (int column = 0; column < columns; ++column) {
    if (withHeaders) {
      table.headers.append(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    const QVariant alignment = model.rowCount() > 0
                                   ? model.data(model.index(0, column), Qt::TextAlignmentRole)
                                   : QVariant();
    table.alignments.append(alignment.isValid() ? Qt::Alignment(alignment.toInt())
                                                : Qt::Alignment(Qt::AlignLeft));
  }
  table.rows.reserve(rows.size());
  for (const int row : rows) {
    QStringList cells;
    cells.reserve(columns);
    for (int column = 0; column < columns; ++column) {
      cells.append(model.data(model.index(row, column), role).toString());
    }
    table.rows.append(std::move(cells));
  }
  return table;
}

TextTable AllModelTexts(const QAbstractItemModel& model, int role) {
  QList<int> rows(model.rowCount());
  for (int row = 0; row < rows.size(); ++row) rows[row] = row;
  return ModelTexts(model, rows, true, role);
}
