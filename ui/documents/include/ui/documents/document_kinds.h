#pragma once

#include <QString>
#include <string_view>

#include "interest/interest_file.h"
#include "statement/statement_file.h"

// An entry of the main window's Datei menu: its objectName and its caption, in UTF-8.
struct MenuEntry {
  const char* name;
  const char* caption;
};

// A kind of document that the program keeps in files of its own, as the main window, the start
// of the program and every document window know it before the kind's windows are loaded (the
// document windows' library gives those, in the same order: DocumentWindowsTable).
struct DocumentKind {
  std::string_view format;  // what its files name in their field "format"
  std::string_view suffix;  // of its files' names, without the dot
  const char* filter;       // its files in a file dialog
  const char* openTitle;    // the title of the dialog that opens one, in UTF-8
  MenuEntry newEntry;       // the main window's entry that makes a new one
  MenuEntry openEntry;      // and the one that opens one from its file
};

// clang-format off
inline constexpr DocumentKind kDocumentKinds[] = {
  // format               suffix                            filter
  {statement::kFormatName, statement::kFileSuffix.substr(1), "Kostenrechnungen (*.tarifex)",
   "Kostenrechnung öffnen",
   {"Kostenrechnung1", "&Kostenrechnung…"}, {"Kostenrechnungffnen1", "Kostenrechnung ö&ffnen…"}},
  {interest::kFileFormat, interest::kFileSuffix.substr(1), "Zinsberechnungen (*.tarifex-zinsen)",
   "Zinsberechnung öffnen",
   {"Zinsen1", "&Zinsen…"}, {"Zinsenffnen1", "Zi&nsen öffnen…"}},
};
// clang-format on

// The statements' kind, the one of the statement windows.
inline constexpr const DocumentKind& kStatementKind = kDocumentKinds[0];
// The claims whose interest is worked out, the kind of the interest windows.
inline constexpr const DocumentKind& kInterestKind = kDocumentKinds[1];

// The kind whose files name `format`; null for none. Kinds are told apart by their format, since
// the program and the document windows' library each hold a copy of the table.
const DocumentKind* KindOfFormat(std::string_view format);

// The kind of the file at `path`: the one its format names (statement::FileFormat), else the
// one whose suffix its name has, else the first. The reader of that kind then says why a file
// that is none of its kind is refused.
const DocumentKind& KindOfFile(const QString& path);

// The kind of a command-line argument that names a document file: a name ending in a kind's
// suffix (in any case) after at least one character, that does not look like an option; null
// for every other argument. Such an argument is only ever opened as a file.
const DocumentKind* KindOfFileArgument(const QString& argument);

// The filter of the dialog that opens a document: the files of every kind, a kind a line.
QString OpenFilter();
