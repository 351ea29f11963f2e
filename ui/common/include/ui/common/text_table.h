#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

// A table of finished cell texts, as a window shows it and as the sheet, the CSV file and the
// clipboard take it. Headers may be empty: then only the rows are written.
struct TextTable {
  QStringList headers;
  QList<QStringList> rows;
  // One per column; a column without one is aligned to the left.
  QList<Qt::Alignment> alignments;

  Qt::Alignment AlignmentOf(qsizetype column) const {
    return column < alignments.size() ? alignments[column] : Qt::AlignLeft;
  }
};
