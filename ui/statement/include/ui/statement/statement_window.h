#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "statement/bill.h"
#include "statement/fee_catalog.h"
#include "statement/statement.h"
#include "ui/common/file_dialog.h"
#include "ui/common/print_sheet.h"
#include "ui/documents/document_kinds.h"
#include "ui/statement/file_stamp.h"
#include "ui/statement/interest_line_dialog.h"
#include "ui/statement/line_edition_dialog.h"
#include "ui/statement/office.h"

class AdvancesModel;
class DateField;
class QAction;
class QCheckBox;
class QPlainTextEdit;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class RecentFiles;
class ScrollingFields;
class StatementDocument;
class StatementModel;

// Statement files, as they are saved.
inline constexpr SaveKind kStatementFiles{
    QLatin1String(kStatementKind.filter),
    QLatin1String(kStatementKind.suffix.data(),
                  static_cast<qsizetype>(kStatementKind.suffix.size()))};

// The window of one statement: the head of the bill (matter, client, address, file number,
// date, the day that picks the editions, service days, value of the matter, euro line, the
// eastern reduction), the lines in a table, the advances, the totals. A document window: it shows
// a StatementDocument and hands it every edit, shows its file's name in its title with a changed
// mark that follows the document's undo stack, and asks before it drops changes.
class StatementWindow : public QMainWindow {
  Q_OBJECT

 public:
  enum class Choice { kSave, kDiscard, kCancel };
  // What to do with a file that changed on the disk since it was opened or saved.
  enum class ChangedChoice { kOverwrite, kSaveAs, kCancel };
  // What to do with the typed amounts when a new date brings the other currency.
  enum class CurrencyChoice { kConvert, kKeep, kCancel };

  StatementWindow(char separator, RecentFiles* recent, QWidget* parent = nullptr);
  ~StatementWindow() override;

  // Reads the file into the window. A file that is refused leaves the window as it was and
  // shows the message; then false.
  bool Load(const QString& path);
  // Shows a statement read from `path` as the window's unchanged document. `opened` is the
  // stamp of the file taken before it was read; without one it is taken now.
  void ShowStatement(statement::Statement statement, const QString& path,
                     std::optional<FileStamp> opened = std::nullopt);
  // Saves under the window's file, or asks for one; false when not saved.
  bool Save();
  bool SaveAs();
  // Asks whether to save changes: true when the statement may go.
  bool MaybeSave();

  QString CurrentFile() const { return currentFile_; }
  // A new window nobody has touched: no file, no changes.
  bool IsUntouched() const;
  // The statement shown, with its history of changes.
  StatementDocument* Document() const { return document_; }
  // The lines' table model, as the view shows it.
  StatementModel* Model() const { return model_; }

  // The printable sheet of the statement as shown.
  PrintSheet Sheet() const;
  // The statement as plain text, as it is copied.
  QString PlainText() const;

  // Where the window sends what the user must see or decide; tests may put recorders in their
  // place.
  std::function<void(const QString& message)> showError;
  std::function<QString(const QString& title, const QString& suggestedName, const QString& filter,
                        const QString& suffix)>
      askFileName;
  std::function<Choice(const QString& question)> askSaveChanges;
  // Asked before saving over a file that changed on the disk since it was opened or saved;
  // `mayOverwrite` is false where the name now is a link that was not there, which is never
  // written through.
  std::function<ChangedChoice(const QString& question, bool mayOverwrite)> askFileChanged;
  std::function<void(const PrintSheet& sheet)> showPreview;
  // Asked when a new date brings the other currency while amounts or advances are typed: convert
  // them at the fixed rate, keep their numbers, or keep the old date. `question` lists what
  // converting changes.
  std::function<CurrencyChoice(const QString& question)> askConvertAmounts;
  // Asked before a day typed with a two-digit year far from today is taken; true takes it.
  std::function<bool(const QString& question)> askFarYear;
  // The office's letterhead and signature: kept in the settings, edited in its dialog. The
  // dialog hands back the office entered, or nothing when cancelled.
  std::function<Office()> loadOffice;
  // storeOffice hands back the German message of why the office was not kept, or an empty text.
  std::function<QString(const Office& office)> storeOffice;
  std::function<std::optional<Office>(const Office& office)> askOffice;
  // The highest invoice number used in each series, kept in the settings
  // (LoadInvoiceNumbers); storing hands back the German message of why they were not kept.
  std::function<QStringList()> loadInvoiceNumbers;
  std::function<QString(const QStringList& numbers)> storeInvoiceNumbers;
  // The fee picked from the catalogue, or null when cancelled.
  std::function<const statement::CatalogFee*()> askCatalogFee;
  // A fee line's own edition day and eastern choice, asked in LineEditionDialog; nothing when
  // cancelled.
  std::function<std::optional<LineEdition>(LineEditionDialog& dialog)> askLineEdition;
  // An interest line's claim, asked in InterestLineDialog; nothing when cancelled.
  std::function<std::optional<statement::Line>(InterestLineDialog& dialog)> askInterestLine;

 signals:
  // The menu's wishes that go beyond this window.
  void NewRequested();
  void OpenRequested();
  void OpenFileRequested(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The steps of building the window: the defaults of the questions and dialogs, the fields
  // (the notices on the file and the dates, head, eastern reduction, lines, their buttons,
  // advances, sums), the menus with their actions, and the wiring of the document, the head's
  // fields and the lines.
  void SetUpDialogs();
  // Lets the head and the foot scroll as far as the screen's room asks, and no further.
  void GiveWayToTheScreen();
  void BuildFields();
  void BuildMessages();
  QLayout* BuildHead();
  QLayout* BuildEast();
  QLabel* BuildLines();  // returns the lines' label
  QLayout* BuildLineButtons();
  QLayout* BuildAdvances();
  QLayout* BuildSums();
  void BuildMenus();
  void MakeFileActions();
  void MakeEditActions();
  void ConnectActions();
  void ConnectDocument();
  void ConnectHead();
  void ConnectLines();

  // What the buttons and the menus' entries do.
  void AddLine(bool fee);
  // Asks for a fee of the catalogue and puts it in as a new line after the current one, with
  // the statement's value of the matter.
  void AddCatalogFee();
  void AddAdvance();
  void RemoveCurrentAdvance();
  // Asks for the office's letterhead and signature and keeps them.
  void EditOffice();
  // Gives the statement the next invoice number of the series used last, kept as used at once
  // so that no other bill is given it.
  void AssignInvoiceNumber();
  // Keeps the statement's invoice number as used once its bill goes out.
  void UseInvoiceNumber();
  void RemoveCurrentLine();
  void MoveCurrentLine(int delta);
  // Asks for the current fee line's own edition day and eastern choice.
  void EditLineEdition();
  // Asks for the claim of the current interest line, or of a new one after the current line.
  void EditInterest();
  // Each hands the statement on only when it is whole: with faulty lines it shows the message
  // naming them instead (StatementFaults).
  void CopyAsText();
  void ExportCsv();
  void Print();
  void SavePdf();
  // The bill as an electronic invoice (einvoice_export.cpp), or the message naming what it lacks.
  void SaveEInvoice();

  void ShowHead();
  // Each sum's label under the table with the kind of the bill's sum it shows, in their order.
  std::array<std::pair<QLabel*, statement::SumKind>, 8> SumFields() const;
  void ShowTotals();
  void ShowEast();
  void ShowDateFaults();
  // Takes a new date, asking first what becomes of the typed amounts when it brings the other
  // currency; a date change the user cancels shows the old date again.
  void ChangeDate(money::Date date);
  void UpdateTitleBar();
  void UpdateLineActions();
  void UpdateRecentMenu();
  void SetCurrentFile(const QString& path);
  // Puts the file first in the recent files, saying so when their list cannot be written.
  void Remember(const QString& path);
  bool SaveTo(const QString& path);
  // Whether saving over `path` may go on: asks when the file changed since it was opened or
  // saved. Sets `saveAs` when the user chose another name instead.
  bool MayReplace(const QString& path, bool* saveAs);
  int CurrentRow() const;
  // Asks for the file to save a `kind` of file in, offering SuggestedName.
  QString AskSavePath(const QString& title, const SaveKind& kind);
  QString SuggestedName(const QString& suffix) const;
  // False, with the message naming the faulty lines, for a statement that is not whole.
  bool Whole();

  // The window's controls, each with its name as objectName.
  QLineEdit* Title;
  QLineEdit* Client;
  QPlainTextEdit* ClientAddress;
  QLineEdit* FileNumber;
  QLineEdit* InvoiceNumber;
  QPushButton* NextInvoiceNumber;
  DateField* Date;
  DateField* EditionDay;  // none: the date
  DateField* ServiceFrom;
  DateField* ServiceUntil;
  QLineEdit* MatterValue;
  QLabel* MatterValueLabel;  // names the statement's currency
  QCheckBox* EuroLine;
  QCheckBox* East;
  QLabel* EastNote;  // for whom the reduction applies, or why none can
  QLabel* Notice;    // what opening a file found worth saying once
  QLabel* DateFault;
  QTableView* Lines;
  QPushButton* NewFee;
  QPushButton* FromCatalog;
  QPushButton* NewAmount;
  QPushButton* RemoveLine;
  QPushButton* MoveUp;
  QPushButton* MoveDown;
  QTableView* Advances;
  QPushButton* NewAdvance;
  QPushButton* RemoveAdvance;
  QLabel* Fees;
  QLabel* Expenses;
  QLabel* Net;
  QLabel* Vat;
  QLabel* Gross;
  QLabel* Euro;
  QLabel* EuroCaption = nullptr;
  QLabel* AdvancesSum;
  QLabel* Due;
  QLabel* Notes;
  ScrollingFields* headArea_;  // the head's fields, scrolling where the screen is low
  ScrollingFields* footArea_;  // the advances, the sums and the notes, likewise

  QMenu* FileMenu;
  QMenu* RecentMenu;
  QMenu* EditMenu;
  QAction* NewAction;
  QAction* OpenAction;
  QAction* SaveAction;
  QAction* SaveAsAction;
  QAction* ExportCsvAction;
  QAction* PrintAction;
  QAction* PdfAction;
  QAction* EInvoiceAction;
  QAction* ClientCopyAction;
  QAction* OfficeCopyAction;
  QAction* AppendixAction;
  QAction* LetterFormAction;
  QAction* OfficeAction;
  QAction* InvoiceNumberAction;
  QAction* CloseAction;
  QAction* UndoAction;
  QAction* RedoAction;
  QAction* CopyAction;
  QAction* NewFeeAction;
  QAction* CatalogAction;
  QAction* NewAmountAction;
  QAction* RemoveLineAction;
  QAction* MoveUpAction;
  QAction* MoveDownAction;
  QAction* LineEditionAction;
  QAction* InterestAction;

  const char regionalSeparator_;
  char separator_;  // of the statement shown: the regional one, or its file's (see ShowStatement)
  QString separatorNote_;  // why the file's separator is kept; empty when it is not
  RecentFiles* recent_;
  StatementDocument* document_;
  StatementModel* model_;
  AdvancesModel* advances_;
  QString currentFile_;
  // The current file as it was opened or last saved; none for a new statement.
  std::optional<FileStamp> stamp_;
  bool stampOfSave_ = false;         // stamp_ was taken after saving, not on opening
  bool settingsFaultShown_ = false;  // the settings file's fault was told once already
  bool screenWatched_ = false;       // GiveWayToTheScreen follows the window to another screen
  // Whether the client's copy and the office's have the appendix, as kept in the settings.
  bool appendixForClient_ = false;
  bool appendixForOffice_ = true;
};
