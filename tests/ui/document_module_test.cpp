// The document windows' library as the program finds it, beside the program in the folder that
// TARIFEX_PROGRAM_DIR names: the build folder's or an installed one.
#include "app/document_module.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "ui/kosto/document_windows.h"

namespace {

// The shown windows of `owner` whose title, as the title bar shows it, holds `title`.
int ShownWindows(const QWidget& owner, const QString& title) {
  int count = 0;
  for (const QWidget* child : owner.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() && child->isVisible() && child->windowHandle() != nullptr &&
        child->windowHandle()->title().contains(title)) {
      ++count;
    }
  }
  return count;
}

TEST(DocumentModuleTest, OpensTheFeeTableAStatementAndInterest) {
  const char* dir = std::getenv("TARIFEX_PROGRAM_DIR");
  ASSERT_NE(dir, nullptr) << "TARIFEX_PROGRAM_DIR names the program's folder";
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "tarifex";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QString error;
  const DocumentWindows* windows = OpenDocumentWindows(QString::fromLocal8Bit(dir), &error);
  ASSERT_NE(windows, nullptr) << error.toStdString();
  QWidget owner;
  windows->showFeeTable(&owner, ',');
  windows->newDocument(kStatementKind, &owner, ',');
  windows->newDocument(kInterestKind, &owner, ',');
  EXPECT_EQ(ShownWindows(owner, QStringLiteral("Gebührentabelle")), 1);
  EXPECT_EQ(ShownWindows(owner, QStringLiteral("Kostenrechnung")), 1);
  EXPECT_EQ(ShownWindows(owner, QStringLiteral("Zinsen")), 1);
  // The fee table window is shown again, not made twice.
  windows->showFeeTable(&owner, ',');
  EXPECT_EQ(ShownWindows(owner, QStringLiteral("Gebührentabelle")), 1);

  // A file opens in the window of the kind its format names, whatever its name ends in.
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString path = files.filePath(QStringLiteral("Forderung.tarifex"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"format": "tarifex-interest", "version": 1, "hauptforderung": "100.00",
                 "erster-zinstag": "2020-01-01", "letzter-zinstag": "2020-12-31"})");
  file.close();
  windows->openDocument(&owner, ',', path);
  EXPECT_EQ(ShownWindows(owner, QStringLiteral("Forderung.tarifex – Zinsen")), 1);
  EXPECT_EQ(ShownWindows(owner, QStringLiteral("Kostenrechnung")), 1);
}

TEST(DocumentModuleTest, AMissingLibraryIsNamed) {
  QString error;
  EXPECT_EQ(OpenDocumentWindows(QStringLiteral("/nonexistent/bin"), &error), nullptr);
  EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent/"))) << error.toStdString();
}

}  // namespace
