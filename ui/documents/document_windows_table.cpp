#include "ui/documents/document_windows_table.h"

#include <QString>
#include <cstddef>
#include <iterator>

#include "ui/common/file_dialog.h"
#include "ui/costrisk/cost_risk_window.h"
#include "ui/interest/interest_window.h"
#include "ui/statement/last_folder.h"
#include "ui/statement/statement_windows.h"
#include "ui/table/fee_table_window.h"

namespace {

void OpenDocument(QWidget* owner, char separator, const QString& path);

// The windows of a kind of document: a new one, and one showing a file of the kind.
struct KindWindows {
  std::string_view format;
  void (*create)(QWidget* owner, char separator);
  void (*open)(QWidget* owner, char separator, const QString& path);
};

// A row for each kind of kDocumentKinds, in its order.
constexpr KindWindows kKindWindows[] = {
    {statement::kFormatName,
     [](QWidget* owner, char separator) { NewStatementWindow(owner, separator, OpenDocument); },
     [](QWidget* owner, char separator, const QString& path) {
       OpenStatementWindow(owner, separator, path, OpenDocument);
     }},
    {interest::kFileFormat,
     [](QWidget* owner, char separator) { ShowInterestWindow(owner, separator); },
     [](QWidget* owner, char separator, const QString& path) {
       OpenInterestWindow(owner, separator, path);
     }},
};

constexpr bool SameKinds() {
  if (std::size(kKindWindows) != std::size(kDocumentKinds)) return false;
  for (std::size_t i = 0; i < std::size(kKindWindows); ++i) {
    if (kKindWindows[i].format != kDocumentKinds[i].format) return false;
  }
  return true;
}
static_assert(SameKinds(), "every kind of document has its windows, in the order of the kinds");

// The kinds are told apart by their format: the program holds a table of its own.
const KindWindows& WindowsOf(const DocumentKind& kind) {
  for (const KindWindows& windows : kKindWindows) {
    if (windows.format == kind.format) return windows;
  }
  return kKindWindows[0];
}

void OpenDocument(QWidget* owner, char separator, const QString& path) {
  WindowsOf(KindOfFile(path)).open(owner, separator, path);
}

}  // namespace

const DocumentWindows& DocumentWindowsTable() {
  static constexpr DocumentWindows kTable = {
      [](QWidget* owner, char separator) { ShowFeeTableWindow(owner, separator); },
      [](const DocumentKind& kind, QWidget* owner, char separator) {
        WindowsOf(kind).create(owner, separator);
      },
      OpenDocument,
      [](const DocumentKind& kind, QWidget* owner, char separator) {
        const QString path = AskOpenFileName(owner, QString::fromUtf8(kind.openTitle), LastFolder(),
                                             OpenFilter(&kind));
        if (!path.isEmpty()) OpenDocument(owner, separator, path);
      },
      [](QWidget* owner, char separator) { ShowCostRiskWindow(owner, separator); },
  };
  return kTable;
}
