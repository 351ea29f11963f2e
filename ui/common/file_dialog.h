#pragma once

#include <QString>

class QWidget;

// Asks for the name of a file to save, in a German dialog titled `title`: it offers
// `suggestedName` in the folder last chosen (at first the documents folder), shows only files
// of `filter` (such as "CSV-Dateien (*.csv)"), adds `suffix` to a name without one and asks
// before replacing a file. Empty when the user cancels.
QString AskSaveFileName(QWidget* parent, const QString& title, const QString& suggestedName,
                        const QString& filter, const QString& suffix);
