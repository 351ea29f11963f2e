#pragma once

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "fees/laws.h"
#include "statement/fee_catalog.h"
#include "statement/statement.h"
#include "support/form_fixture.h"
#include "ui/common/print_sheet.h"
#include "ui/statement/date_field.h"
#include "ui/statement/office.h"
#include "ui/statement/recent_files.h"
#include "ui/statement/statement_document.h"
#include "ui/statement/statement_window.h"

// Types the text key by key; QTest's own keyClicks knows ASCII only.
inline void Type(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(widget, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

inline QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.c_str()); }

// A BRAGO statement of 1996: three fees at 10/10 of 10 000 DM. The full fee is 595 DM, so the
// net sum is 1 785,00 DM, the tax at 15 % 267,75 DM, the gross sum 2 052,75 DM and its euro
// amount 2 052,75 / 1,95583 = 1 049,554… EUR, 1 049,55 EUR.
inline statement::Statement BragoStatement(char separator) {
  statement::Statement statement;
  statement.title = "Müller ./. Schmidt";
  statement.date = {1996, 6, 1};
  statement.separator = separator;
  statement.lines = {
      statement::FeeLine(fees::Law::kBrago, "10/10", "10000",
                         "Prozeßgebühr § 31 Abs. 1 Nr. 1 BRAGO"),
      statement::FeeLine(fees::Law::kBrago, "10/10", "10000",
                         "Verhandlungsgebühr § 31 Abs. 1 Nr. 2 BRAGO"),
      statement::FeeLine(fees::Law::kBrago, "10/10", "10000",
                         "Beweisgebühr § 31 Abs. 1 Nr. 3 BRAGO"),
  };
  return statement;
}

// The same bill with its first two fees only, named without their provisions.
inline statement::Statement ShortBragoStatement() {
  statement::Statement statement;
  statement.title = "Müller ./. Schmidt";
  statement.date = {1996, 6, 1};
  statement.separator = ',';
  statement.lines = {statement::FeeLine(fees::Law::kBrago, "10/10", "10000", "Prozeßgebühr"),
                     statement::FeeLine(fees::Law::kBrago, "10/10", "10000", "Verhandlungsgebühr")};
  return statement;
}

// The controls of a statement window as a user meets them, found by their objectName.
class StatementWindowParts {
  // Before the parts, which are found through it.
  const StatementWindow* window_;

  // A window without the part cannot be tested as a user would use it: the run stops here.
  template <typename T>
  T* Find(const char* name) const {
    T* part = window_->findChild<T*>(QLatin1String(name));
    if (part == nullptr) {
      qFatal("The statement window has no %s named %s", T::staticMetaObject.className(), name);
    }
    return part;
  }

 public:
  explicit StatementWindowParts(const StatementWindow* window) : window_(window) {}

  QLineEdit* const Title = Find<QLineEdit>("Title");
  QLineEdit* const Client = Find<QLineEdit>("ClientName");
  QPlainTextEdit* const ClientAddress = Find<QPlainTextEdit>("ClientAddress");
  QLineEdit* const FileNumber = Find<QLineEdit>("FileNumber");
  QLineEdit* const InvoiceNumber = Find<QLineEdit>("InvoiceNumber");
  QPushButton* const NextInvoiceNumber = Find<QPushButton>("NextInvoiceNumber");
  DateField* const Date = Find<DateField>("Date");
  DateField* const EditionDay = Find<DateField>("EditionDay");
  DateField* const ServiceFrom = Find<DateField>("ServiceFrom");
  DateField* const ServiceUntil = Find<DateField>("ServiceUntil");
  QLineEdit* const MatterValue = Find<QLineEdit>("MatterValue");
  QCheckBox* const EuroLine = Find<QCheckBox>("EuroLine");
  QCheckBox* const East = Find<QCheckBox>("East");
  QLabel* const EastNote = Find<QLabel>("EastNote");
  QLabel* const Notice = Find<QLabel>("Notice");
  QLabel* const DateFault = Find<QLabel>("DateFault");
  QTableView* const Lines = Find<QTableView>("Lines");
  QPushButton* const NewFee = Find<QPushButton>("NewFee");
  QPushButton* const FromCatalog = Find<QPushButton>("FromCatalog");
  QPushButton* const NewAmount = Find<QPushButton>("NewAmount");
  QPushButton* const RemoveLine = Find<QPushButton>("RemoveLine");
  QPushButton* const MoveUp = Find<QPushButton>("MoveUp");
  QPushButton* const MoveDown = Find<QPushButton>("MoveDown");
  QTableView* const Advances = Find<QTableView>("Advances");
  QPushButton* const NewAdvance = Find<QPushButton>("NewAdvance");
  QPushButton* const RemoveAdvance = Find<QPushButton>("RemoveAdvance");
  QLabel* const Fees = Find<QLabel>("Fees");
  QLabel* const Expenses = Find<QLabel>("Expenses");
  QLabel* const Net = Find<QLabel>("Net");
  QLabel* const Vat = Find<QLabel>("Vat");
  QLabel* const Gross = Find<QLabel>("Gross");
  QLabel* const Euro = Find<QLabel>("Euro");
  QLabel* const AdvancesSum = Find<QLabel>("AdvancesSum");
  QLabel* const Due = Find<QLabel>("Due");
  QLabel* const Notes = Find<QLabel>("Notes");
  QMenu* const FileMenu = Find<QMenu>("FileMenu");
  QMenu* const RecentMenu = Find<QMenu>("RecentMenu");
  QMenu* const EditMenu = Find<QMenu>("EditMenu");
  QAction* const NewAction = Find<QAction>("NewAction");
  QAction* const OpenAction = Find<QAction>("OpenAction");
  QAction* const SaveAction = Find<QAction>("SaveAction");
  QAction* const SaveAsAction = Find<QAction>("SaveAsAction");
  QAction* const ExportCsvAction = Find<QAction>("ExportCsvAction");
  QAction* const PrintAction = Find<QAction>("PrintAction");
  QAction* const PdfAction = Find<QAction>("PdfAction");
  QAction* const AppendixAction = Find<QAction>("AppendixAction");
  QAction* const LetterFormAction = Find<QAction>("LetterFormAction");
  QAction* const ClientCopyAction = Find<QAction>("ClientCopyAction");
  QAction* const OfficeCopyAction = Find<QAction>("OfficeCopyAction");
  QAction* const InvoiceNumberAction = Find<QAction>("InvoiceNumberAction");
  QAction* const OfficeAction = Find<QAction>("OfficeAction");
  QAction* const CloseAction = Find<QAction>("CloseAction");
  QAction* const UndoAction = Find<QAction>("UndoAction");
  QAction* const RedoAction = Find<QAction>("RedoAction");
  QAction* const CopyAction = Find<QAction>("CopyAction");
  QAction* const NewFeeAction = Find<QAction>("NewFeeAction");
  QAction* const CatalogAction = Find<QAction>("CatalogAction");
  QAction* const NewAmountAction = Find<QAction>("NewAmountAction");
  QAction* const RemoveLineAction = Find<QAction>("RemoveLineAction");
  QAction* const MoveUpAction = Find<QAction>("MoveUpAction");
  QAction* const MoveDownAction = Find<QAction>("MoveDownAction");
  QAction* const LineEditionAction = Find<QAction>("LineEditionAction");
};

// The statement window tests' common ground on top of the shown main window: a folder of their
// own for the settings and recent files, and windows whose questions and dialogs are recorders.
// The test classes call SetUpFolder from initTestCase, ResetRecorders from init and
// DeleteWindows from cleanup.
class StatementWindowFixture : public FormFixture {
 protected:
  using Choice = StatementWindow::Choice;

  QTemporaryDir dir_;
  std::unique_ptr<RecentFiles> recent_;
  QPointer<StatementWindow> window_;  // the last made, deleted after each test
  QStringList errors_;
  std::deque<QString> fileNames_;         // what the save dialog answers, in turn
  QString savePath_;                      // its answer once those are used up
  std::deque<Choice> choices_;            // what the question on unsaved changes answers, in turn
  Choice otherChoice_ = Choice::kCancel;  // its answer once those are used up
  QStringList questions_;
  // What the question on a file changed on the disk answers, and what it was asked.
  StatementWindow::ChangedChoice changedChoice_ = StatementWindow::ChangedChoice::kCancel;
  QStringList changedQuestions_;
  QList<bool> overwriteOffered_;
  int previews_ = 0;
  PrintSheet previewed_;
  QString previewText_;  // the texts of the sheet previewed, a line each
  Office office_;        // the office kept in the settings
  std::optional<Office> officeAnswer_;
  QStringList invoiceNumbers_;   // the invoice numbers kept in the settings
  QString invoiceNumbersFault_;  // why keeping them fails; empty: they are kept
  const statement::CatalogFee* catalogAnswer_ = nullptr;
  // What the question on the amounts under a new currency answers (keeping the numbers, as a
  // window did before it asked), and what it was asked; the same for a far two-digit year.
  StatementWindow::CurrencyChoice currencyChoice_ = StatementWindow::CurrencyChoice::kKeep;
  QStringList currencyQuestions_;
  bool farYearAnswer_ = true;
  QStringList farYearQuestions_;

  QString Path(const QString& name) const { return dir_.filePath(name); }
  static StatementWindowParts Parts(const StatementWindow* window) {
    return StatementWindowParts(window);
  }
  static QWidget* Focus() { return QApplication::focusWidget(); }

  // The recent files and the settings of the windows that the program's own code opens go into
  // the test's folder, never into the settings of the user who runs the tests.
  void SetUpFolder() {
    QVERIFY(dir_.isValid());
    qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
  }

  void ResetRecorders() {
    errors_.clear();
    fileNames_.clear();
    savePath_.clear();
    choices_.clear();
    otherChoice_ = Choice::kCancel;
    questions_.clear();
    changedChoice_ = StatementWindow::ChangedChoice::kCancel;
    changedQuestions_.clear();
    overwriteOffered_.clear();
    previews_ = 0;
    previewed_ = {};
    previewText_.clear();
    office_ = {};
    invoiceNumbers_.clear();
    invoiceNumbersFault_.clear();
    officeAnswer_.reset();
    catalogAnswer_ = nullptr;
    currencyChoice_ = StatementWindow::CurrencyChoice::kKeep;
    currencyQuestions_.clear();
    farYearAnswer_ = true;
    farYearQuestions_.clear();
    QFile::remove(Path(QStringLiteral("recent.json")));
    recent_ = std::make_unique<RecentFiles>(Path(QStringLiteral("recent.json")));
  }

  // Deletes the last window made without asking, and the main window.
  void DeleteWindows() {
    if (window_ != nullptr) {
      window_->Document()->UndoStack()->setClean();
      delete window_.data();
    }
    DestroyForm();
    recent_.reset();
  }

  // A shown, active window whose questions and dialogs are the recorders (Record).
  StatementWindow* MakeWindow(char separator = ',') {
    auto* window = new StatementWindow(separator, recent_.get());
    Record(window);
    window->show();
    QApplication::setActiveWindow(window);
    [&] { QVERIFY(QTest::qWaitForWindowActive(window)); }();
    window_ = window;
    return window;
  }

  void Record(StatementWindow* window) {
    window->showError = [this](const QString& message) { errors_.append(message); };
    window->askFileName = [this](const QString&, const QString&, const QString&, const QString&) {
      if (fileNames_.empty()) return savePath_;
      QString name = fileNames_.front();
      fileNames_.pop_front();
      return name;
    };
    window->askSaveChanges = [this](const QString& question) {
      questions_.append(question);
      if (choices_.empty()) return otherChoice_;
      const Choice choice = choices_.front();
      choices_.pop_front();
      return choice;
    };
    window->askFileChanged = [this](const QString& question, bool mayOverwrite) {
      changedQuestions_.append(question);
      overwriteOffered_.append(mayOverwrite);
      return changedChoice_;
    };
    window->showPreview = [this](const PrintSheet& sheet) {
      ++previews_;
      previewed_ = sheet;
      QStringList texts = {sheet.title};
      for (const SheetField& field : sheet.fields) texts << field.label << field.value;
      texts << sheet.preamble;
      for (const QStringList& row : sheet.table.rows) texts << row;
      for (const SheetTotal& total : sheet.totals) texts << total.label << total.amount;
      texts << sheet.notes << sheet.appendix;
      previewText_ = texts.join(QLatin1Char('\n'));
    };
    window->loadOffice = [this] { return office_; };
    window->storeOffice = [this](const Office& office) {
      office_ = office;
      return QString();
    };
    window->askOffice = [this](const Office&) { return officeAnswer_; };
    window->loadInvoiceNumbers = [this] { return invoiceNumbers_; };
    window->storeInvoiceNumbers = [this](const QStringList& numbers) {
      invoiceNumbers_ = numbers;
      return invoiceNumbersFault_;
    };
    window->askCatalogFee = [this] { return catalogAnswer_; };
    window->askConvertAmounts = [this](const QString& question) {
      currencyQuestions_.append(question);
      return currencyChoice_;
    };
    window->askFarYear = [this](const QString& question) {
      farYearQuestions_.append(question);
      return farYearAnswer_;
    };
  }
};
