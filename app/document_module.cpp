// The program's document windows: from their library beside the program, opened on first use,
// so that a start loads neither them nor Qt's printing support.
#include "app/document_module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <stdexcept>

#include "ui/kosto/document_windows.h"

const DocumentWindows* OpenDocumentWindows(const QString& programDir, QString* error) {
  // The build folder has the installed layout, so the program runs from there as well.
  QLibrary library(programDir + QStringLiteral("/" TARIFEX_DOCUMENTS_MODULE));
  using Entry = const DocumentWindows* (*)();
  const auto entry = reinterpret_cast<Entry>(library.resolve("tarifex_document_windows"));
  if (entry == nullptr) {
    *error = library.errorString();
    return nullptr;
  }
  return entry();  // the library stays loaded: QLibrary unloads only when asked to
}

const DocumentWindows& ProgramDocumentWindows() {
  static const DocumentWindows* windows = nullptr;
  if (windows == nullptr) {
    QString error;
    windows = OpenDocumentWindows(QCoreApplication::applicationDirPath(), &error);
    if (windows == nullptr) {
      throw std::runtime_error("Die Fenster für Gebührentabelle und Kostenrechnung fehlen: " +
                               error.toStdString());
    }
  }
  return *windows;
}
