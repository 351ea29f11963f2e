#pragma once

#include <QList>
#include <Qt>

#include "ui/common/text_table.h"

class QAbstractItemModel;

// The texts a table model shows, as a TextTable: the given rows (in the order given) with every
// column's text of `role` and text alignment, and the horizontal headers when `withHeaders`.
TextTable ModelTexts(const QAbstractItemModel& model, const QList<int>& rows, bool withHeaders,
                     int role = Qt::DisplayRole);

// ModelTexts of every row, headers included.
TextTable AllModelTexts(const QAbstractItemModel& model, int role = Qt::DisplayRole);
