#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include "ui/common/text_table.h"

// The field separator spreadsheets expect next to a decimal separator: ";" where numbers are
// written with ",", else ",".
QChar CsvFieldSeparator(char decimalSeparator);

// One field, in double quotes (inner quotes doubled) when it holds the field separator, a quote,
// a line break, or spaces at either end; as it is otherwise.
QString CsvField(const QString& text, QChar fieldSeparator);

// The table as a CSV file: UTF-8 with a byte order mark, so that spreadsheets read the umlauts,
// the header line first when there is one, every line ended by CR LF.
QByteArray CsvBytes(const TextTable& table, QChar fieldSeparator);
