#pragma once

#include <QString>

#include "ui/common/text_table.h"

class QMimeData;

// The table as spreadsheets paste it: one line per row (the headers first when there are any),
// cells separated by tabs, each line ended by LF. Tabs and line breaks inside a cell become
// spaces, so that they cannot split it.
QString TabSeparatedText(const TextTable& table);

// The table as an HTML table, the headers as its head, the texts escaped.
QString HtmlTable(const TextTable& table);

// The clipboard data of a table: TabSeparatedText as plain text and HtmlTable as HTML.
QMimeData* TableMimeData(const TextTable& table);

// Puts the table on the system clipboard as TableMimeData.
void CopyToClipboard(const TextTable& table);
