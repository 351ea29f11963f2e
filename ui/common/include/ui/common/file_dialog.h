#pragma once

#include <QLatin1String>
#include <QString>

class QWidget;

// A kind of file the windows save: the dialog's filter and the suffix added to a bare name.
struct SaveKind {
  QLatin1String filter;
  QLatin1String suffix;
};
inline constexpr SaveKind kCsvFiles{QLatin1String("CSV-Dateien (*.csv)"), QLatin1String("csv")};
inline constexpr SaveKind kPdfFiles{QLatin1String("PDF-Dateien (*.pdf)"), QLatin1String("pdf")};

// Asks for the name of a file to save, in a German dialog titled `title`: it offers
// `suggestedName` in the folder last chosen (at first the documents folder), shows only files
// of `filter` (such as "CSV-Dateien (*.csv)"), adds `suffix` to a name without one and asks
// before replacing a file. Empty when the user cancels.
QString AskSaveFileName(QWidget* parent, const QString& title, const QString& suggestedName,
                        const QString& filter, const QString& suffix);

// Asks for an existing file to open, in a German dialog titled `title` that starts in `folder`
// and shows the files of `filter` (filters separated by ";;"). Empty when the user cancels.
QString AskOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                        const QString& filter);
