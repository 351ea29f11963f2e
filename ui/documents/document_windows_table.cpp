#include "ui/documents/document_windows_table.h"

#include <QString>

#include "ui/statement/statement_windows.h"
#include "ui/table/fee_table_window.h"

const DocumentWindows& DocumentWindowsTable() {
  static constexpr DocumentWindows kTable = {
      [](QWidget* owner, char separator) { ShowFeeTableWindow(owner, separator); },
      [](QWidget* owner, char separator) { NewStatementWindow(owner, separator); },
      [](QWidget* owner, char separator, const QString& path) {
        OpenStatementWindow(owner, separator, path);
      },
      [](QWidget* owner, char separator) { AskOpenStatementWindow(owner, separator); },
  };
  return kTable;
}
