/*
 * Runs the editor window for one bill: typing, buttons and menu actions become edits on a
 * StatementDocument, and the document's signals repaint the fields. After an edit, HeadChanged
 * leads to ShowHead and TotalsChanged to ShowTotals, which block the signals of check boxes and
 * text fields while filling them, so that showing a value does not edit it again. The document's
 * undo stack is the shared measure of whether the bill has unsaved changes. Questions to the user,
 * the preview and the office's data go through function members set in SetUpDialogs. Copying, CSV,
 * print and PDF call Whole first and stop when it reports a fault.
 */
#include "ui/statement/statement_window.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fees/laws.h"
#include "money/amount.h"
#include "statement/bill.h"
#include "statement/invoice_number.h"
#include "statement/statement_file.h"
#include "statement/statement_text.h"
#include "ui/common/accessibility.h"
#include "ui/common/accessible_table.h"
#include "ui/common/controls.h"
#include "ui/common/file_dialog.h"
#include "ui/common/file_names.h"
#include "ui/common/print_sheet.h"
#include "ui/common/save_changes_box.h"
#include "ui/common/save_file.h"
#include "ui/common/scrolling_fields.h"
#include "ui/statement/advances_model.h"
#include "ui/statement/date_field.h"
#include "ui/statement/edition_texts.h"
#include "ui/statement/fee_catalog_dialog.h"
#include "ui/statement/file_stamp.h"
#include "ui/statement/last_folder.h"
#include "ui/statement/recent_files.h"
#include "ui/statement/statement_delegate.h"
#include "ui/statement/statement_document.h"
#include "ui/statement/statement_model.h"
#include "ui/statement/statement_sheet.h"
#include "ui/statement/statement_table_view.h"

namespace {

const QString kTitle = QStringLiteral("Kostenrechnung");
// Whether each copy of a bill has the appendix: the client's by default without, the office's
// with.
const QString kClientAppendixKey = QStringLiteral("statements/appendixForClient");
const QString kOfficeAppendixKey = QStringLiteral("statements/appendixForOffice");
// Whether the bill's address field stands 27 mm from the top (form A) instead of 45 mm (B).
const QString kLetterFormAKey = QStringLiteral("statements/letterFormA");

// The size is passed along, so a zero byte inside the text does not end it early. Bytes that are
// no valid UTF-8 turn into replacement characters instead of failing.
QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The amount and the code of its own currency; "–" and `unit` when there is none.
QString WithUnit(const std::optional<money::Money>& amount, char separator, const QString& unit) {
  // The dash and `unit` are joined as they are, so the caller puts the blank at the front of
  // `unit`: " EUR" gives "– EUR".
  if (!amount) return QStringLiteral("–") + unit;
  // The currency code comes from the amount itself and not from `unit`, which serves only the
  // empty case.
  return FromUtf8(money::FormatGroupedAmount(*amount, separator)) + QLatin1Char(' ') +
         FromUtf8(std::string(money::CurrencyCode(amount->currency())));
}

// A label whose text a screen reader reads as its name, since it changes with the totals. It
// shows a result and is no Tab stop; the mouse may still select its text for copying.
QLabel* MakeSum(const char* name) {
  auto* label = MakeNamed<QLabel>(name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

// A note a keyboard reaches and a screen reader reads: a Tab stop of its own whose text may be
// selected, wrapped to the window's width.
QLabel* MakeNote(const char* name) {
  auto* label = MakeNamed<QLabel>(name);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  // QLabel picks a focus policy of its own when its interaction flags change, click focus for text
  // selectable by keyboard. The Tab policy therefore has to be set after the flags, or Tab would
  // pass the note by.
  label->setFocusPolicy(Qt::TabFocus);
  return label;
}

// The width of a column whose usual content is `sample`, in the table's font.
int SampleWidth(const QTableView* table, const char* sample) {
  // The 24 pixels on top of the text's own width leave room beside it, so that content as long as
  // the sample is not cut at the cell's edge.
  return table->fontMetrics().horizontalAdvance(QString::fromUtf8(sample)) + 24;
}

// The shared box, in the window's own terms.
StatementWindow::Choice AskSaveChangesInBox(QWidget* parent, const QString& question) {
  using Choice = StatementWindow::Choice;
  // Three arguments pick the shared function of the same name; this one takes two, so it does not
  // call itself.
  switch (AskSaveChangesInBox(parent, kTitle, question)) {
    case SaveChangesChoice::kSave:
      return Choice::kSave;
    case SaveChangesChoice::kDiscard:
      return Choice::kDiscard;
    case SaveChangesChoice::kCancel:
      break;
  }
  // Cancelling and a value outside the enumeration both end here, so an unexpected answer never
  // discards changes.
  return Choice::kCancel;
}

// Asks what to do with a file changed on the disk: Überschreiben (where allowed), Unter anderem
// Namen speichern or Abbrechen, in a German box.
StatementWindow::ChangedChoice AskFileChangedInBox(QWidget* parent, const QString& question,
                                                   bool mayOverwrite) {
  using ChangedChoice = StatementWindow::ChangedChoice;
  QMessageBox box(QMessageBox::Warning, kTitle, question, QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("FileChangedBox"));
  QPushButton* overwrite =
      mayOverwrite ? box.addButton(QStringLiteral("Ü&berschreiben"), QMessageBox::DestructiveRole)
                   : nullptr;
  QPushButton* saveAs =
      box.addButton(QStringLiteral("Unter anderem &Namen speichern…"), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
  // Enter leads to another name, and Escape or closing the box to Abbrechen, so overwriting a
  // changed file takes a deliberate choice.
  box.setDefaultButton(saveAs);
  box.setEscapeButton(cancel);
  box.exec();
  // The null test comes first: where overwriting is not offered `overwrite` is null, and a box
  // that ended without a clicked button also gives null, so the bare comparison would count as
  // overwriting.
  if (overwrite != nullptr && box.clickedButton() == overwrite) return ChangedChoice::kOverwrite;
  if (box.clickedButton() == saveAs) return ChangedChoice::kSaveAs;
  return ChangedChoice::kCancel;
}

// Asks what becomes of the typed amounts under a new currency, in a German box: Umrechnen (the
// default), Zahlen behalten, or Datum nicht ändern (Escape: the old date stays).
StatementWindow::CurrencyChoice AskConvertAmountsInBox(QWidget* parent, const QString& question) {
  using CurrencyChoice = StatementWindow::CurrencyChoice;
  QMessageBox box(QMessageBox::Question, kTitle, question, QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("ConvertAmountsBox"));
  QPushButton* convert = box.addButton(QStringLiteral("&Umrechnen"), QMessageBox::AcceptRole);
  QPushButton* keep =
      box.addButton(QStringLiteral("Zahlen &behalten"), QMessageBox::DestructiveRole);
  QPushButton* cancel =
      box.addButton(QStringLiteral("Datum &nicht ändern"), QMessageBox::RejectRole);
  box.setDefaultButton(convert);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == convert) return CurrencyChoice::kConvert;
  if (box.clickedButton() == keep) return CurrencyChoice::kKeep;
  // Whatever is neither of the first two buttons counts as keeping the old date; ChangeDate then
  // puts that date back into the field.
  return CurrencyChoice::kCancel;
}

// Asks whether a far day of a two-digit year is meant, in a German box; Nein is the default, so
// that Enter never takes it unread.
bool AskFarYearInBox(QWidget* parent, const QString& question) {
  QMessageBox box(QMessageBox::Question, kTitle, question, QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("FarYearBox"));
  QPushButton* yes = box.addButton(QStringLiteral("&Ja, übernehmen"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&Nein, berichtigen"), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  // False for Nein, for Escape and for a closed box alike, so that the day is taken only on an
  // outright yes.
  return box.clickedButton() == yes;
}

// The most conversions the question lists one by one.
constexpr std::size_t kListedChanges = 12;

// The question on a new date that brings the other currency, listing what converting changes.
QString ConvertAmountsQuestion(const statement::Statement& statement, money::Date date,
                               const std::vector<statement::AmountChange>& changes) {
  const char separator = statement.separator;
  const auto shown = [separator](money::Money amount) {
    return FromUtf8(money::FormatGroupedAmount(amount, separator) + " " +
                    std::string(money::CurrencyCode(amount.currency())));
  };
  // front() needs at least one change; ChangeDate returns before it asks when the list is empty.
  // The target currency of the first entry stands for the whole question.
  const bool toDm = changes.front().to.currency() == money::Currency::kDm;
  const QString now = toDm ? QStringLiteral("DM") : QStringLiteral("Euro");
  const QString before = toDm ? QStringLiteral("Euro") : QStringLiteral("DM");
  QString text = QStringLiteral(
                     "Mit dem Datum %1 lautet die Kostenrechnung auf %2 statt auf %3. "
                     "Die eingegebenen Beträge und Vorschüsse lauten noch auf %3.\n\n"
                     "Sollen sie zu %4 umgerechnet werden?\n")
                     .arg(FromUtf8(money::FormatGermanDate(date)), now, before,
                          FromUtf8(statement::EuroRateText(separator)));
  for (std::size_t i = 0; i < changes.size() && i < kListedChanges; ++i) {
    const statement::AmountChange& change = changes[i];
    // `index` counts in the advances or in the lines, as `advance` says. `statement` must
    // therefore be the very state the changes were worked out from, or the index names another row
    // or none at all.
    const std::string& label =
        change.advance ? statement.advances[change.index].text : statement.lines[change.index].text;
    // Rows are counted from 1 for the user: index 0 is shown as "Zeile 1".
    QString where = (change.advance ? QStringLiteral("Vorschuss %1") : QStringLiteral("Zeile %1"))
                        .arg(change.index + 1);
    if (!label.empty()) where += QStringLiteral(" (%1)").arg(FromUtf8(label));
    // The three texts are filled in by one call and one pass, so a description that happens to
    // hold "%2" stays as it was typed.
    text += QStringLiteral("\n%1: %2 → %3").arg(where, shown(change.from), shown(change.to));
  }
  // With 15 changes the loop above lists 12 and this adds "und 3 weitere", which keeps the box
  // from growing beyond the screen.
  if (changes.size() > kListedChanges) {
    text += QStringLiteral("\nund %1 weitere").arg(changes.size() - kListedChanges);
  }
  text += QStringLiteral(
              "\n\nMit „Zahlen behalten“ gilt jede Zahl, wie sie steht, als Betrag in %1. Die "
              "Werte der Gebühren bleiben in jedem Fall, wie sie sind: sie gelten in der "
              "Währung der Tabelle ihrer Fassung.")
              .arg(now);
  return text;
}

QString SumCaption(statement::SumKind kind) {
  // A string_view need not end in a zero byte, so its size has to be handed on with its data.
  const std::string_view name = statement::SumName(kind);
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The order is year, month, day. An invalid QDate would give 0 for all three, so callers pass a
// valid one.
money::Date FromQDate(QDate date) { return {date.year(), date.month(), date.day()}; }

// The day by the computer's clock in its local time zone, not in UTC, so a bill written shortly
// after midnight carries the new day.
money::Date Today() { return FromQDate(QDate::currentDate()); }

// A new statement of today, its numbers read with `separator`.
statement::Statement FreshStatement(char separator) {
  statement::Statement fresh;
  fresh.separator = separator;
  fresh.date = Today();
  return fresh;
}

}  // namespace

// `separator` is the decimal separator of the user's region. It is kept twice: regionalSeparator_
// stays as it is, while separator_ may change to that of an opened file (see ShowStatement).
// `recent` may be null and is not deleted here.
StatementWindow::StatementWindow(char separator, RecentFiles* recent, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      regionalSeparator_(separator),
      separator_(separator),
      recent_(recent),
      // The window's first child: Qt deletes children in their order, so nothing the window
      // does before then finds the document gone, and the model that reads it goes next.
      document_(new StatementDocument(FreshStatement(separator), this)),
      model_(new StatementModel(document_, this)) {
  setObjectName(QStringLiteral("StatementWindow"));
  // An accepted close deletes the window. It has to be created with new, and a plain pointer to it
  // must not be used after closing.
  setAttribute(Qt::WA_DeleteOnClose);
  // The order matters. BuildMenus connects to NextInvoiceNumber, which BuildFields makes, and the
  // Connect methods need the fields as well as the actions that UpdateLineActions switches.
  // showError and the other function members are set before anything could call them.
  SetUpDialogs();
  BuildFields();
  BuildMenus();
  ConnectDocument();
  ConnectHead();
  ConnectLines();

  // Connecting a signal tells nothing about the present state, so each part is shown once by hand
  // here; from then on the document's signals do it.
  ShowHead();
  ShowTotals();
  UpdateLineActions();
  UpdateRecentMenu();
  UpdateTitleBar();
  // Narrow enough for a laptop's screen at 200 %; the least height is the layout's.
  setMinimumWidth(640);
  resize(1080, 760);
  // The same two calls run again in showEvent whenever the window moves to another screen.
  GiveWayToTheScreen();
  FitIntoScreen(this);
}

// The child objects are deleted by the base class, after this body has run and the window's own
// members are gone. A QUndoStack still sends signals while it is cleared on deletion, and the
// slots they lead to use those members, so the senders are cut off here.
StatementWindow::~StatementWindow() {
  // The document's signals must not reach the half-destroyed window.
  model_->disconnect(this);
  document_->disconnect(this);
  document_->UndoStack()->disconnect(this);
}

// The member hides the shared function of the same name, hence the leading :: on the call. It has
// to run again whenever the head or the foot may have grown: after new totals, after a file was
// opened and on another screen.
void StatementWindow::GiveWayToTheScreen() {
  // The sums show whole where the screen holds them beside the least of the rest, and then the
  // head too.
  ::GiveWayToTheScreen(this, {footArea_, headArea_});
}

void StatementWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The native window does not exist in the constructor yet, so its screen can be watched only
  // from the first show on. The flag keeps a window that is hidden and shown again from connecting
  // a second time.
  if (windowHandle() != nullptr && !screenWatched_) {
    screenWatched_ = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this] {
      GiveWayToTheScreen();
      FitIntoScreen(this);
    });
  }
}

bool StatementWindow::IsUntouched() const {
  // count() includes undone commands, so a window in which something was typed and undone again is
  // not untouched, although its stack may be clean. IsUntouched is thus stricter than isClean().
  return currentFile_.isEmpty() && document_->UndoStack()->count() == 0;
}

// The other methods ask through these members instead of opening a box themselves, so an answer
// can be supplied without a dialog by setting a member to another function. A member is looked up
// at each call, so the change takes effect at once.
void StatementWindow::SetUpDialogs() {
  showError = [this](const QString& message) { QMessageBox::warning(this, kTitle, message); };
  // Only the parent is bound here; title, suggested name, filter and suffix come from AskSavePath.
  askFileName = std::bind_front(AskSaveFileName, this);
  askSaveChanges = [this](const QString& question) { return AskSaveChangesInBox(this, question); };
  askFileChanged = [this](const QString& question, bool mayOverwrite) {
    return AskFileChangedInBox(this, question, mayOverwrite);
  };
  showPreview = [this](const PrintSheet& sheet) { ShowPrintPreview(sheet, this); };
  askConvertAmounts = [this](const QString& question) {
    return AskConvertAmountsInBox(this, question);
  };
  askFarYear = [this](const QString& question) { return AskFarYearInBox(this, question); };
  loadOffice = [] { return LoadOffice(); };
  storeOffice = [](const Office& office) { return StoreOffice(office); };
  loadInvoiceNumbers = [] { return LoadInvoiceNumbers(); };
  storeInvoiceNumbers = [](const QStringList& numbers) { return StoreInvoiceNumbers(numbers); };
  // An empty optional means that the dialog was left without accepting. The caller must then store
  // nothing.
  askOffice = [this](const Office& office) -> std::optional<Office> {
    OfficeDialog dialog(office, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Value();
  };
  // Null means that nothing was picked. The dialog is already destroyed when the pointer is used,
  // so Picked() has to point to an entry that outlives it.
  askCatalogFee = [this]() -> const statement::CatalogFee* {
    FeeCatalogDialog dialog(statement::StatementEditionDay(document_->Statement()), this);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return dialog.Picked();
  };
  // This dialog and the next are built by the caller and only run here, because the caller first
  // hooks their date fields to askFarYear.
  askLineEdition = [](LineEditionDialog& dialog) -> std::optional<LineEdition> {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Value();
  };
  askInterestLine = [](InterestLineDialog& dialog) -> std::optional<statement::Line> {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Value();
  };
}

void StatementWindow::ConnectDocument() {
  connect(document_, &StatementDocument::HeadChanged, this, &StatementWindow::ShowHead);
  connect(document_, &StatementDocument::HeadChanged, this, &StatementWindow::UpdateTitleBar);
  connect(document_, &StatementDocument::TotalsChanged, this, &StatementWindow::ShowTotals);
  connect(document_->UndoStack(), &QUndoStack::cleanChanged, this,
          &StatementWindow::UpdateTitleBar);
  // What opening a file said is no longer news once the statement changes.
  connect(document_->UndoStack(), &QUndoStack::indexChanged, Notice, &QWidget::hide);
  // The window also works without a list of recent files; Remember and UpdateRecentMenu make the
  // same test.
  if (recent_ != nullptr) {
    connect(recent_, &RecentFiles::Changed, this, &StatementWindow::UpdateRecentMenu);
  }
}

void StatementWindow::ConnectHead() {
  using statement::Statement;
  // textEdited fires for typing alone and not for setText, so a field filled by ShowHead sends no
  // edit back to the document.
  connect(Title, &QLineEdit::textEdited, document_, &StatementDocument::EditTitle);
  // Makes the slot for one text member of the statement. The pointer to member is captured by
  // value, since the slot lives on after this method has returned.
  const auto text = [this](std::string Statement::*field) {
    return
        [this, field](const QString& typed) { document_->EditField(field, typed.toStdString()); };
  };
  connect(Client, &QLineEdit::textEdited, this, text(&Statement::client));
  connect(FileNumber, &QLineEdit::textEdited, this, text(&Statement::fileNumber));
  connect(InvoiceNumber, &QLineEdit::textEdited, this, text(&Statement::invoiceNumber));
  // QPlainTextEdit has no signal for typing alone: textChanged follows setPlainText too. Only the
  // blocker in ShowHead keeps an address that is merely shown from becoming an edit.
  connect(ClientAddress, &QPlainTextEdit::textChanged, this, [this] {
    document_->EditField(&Statement::clientAddress, ClientAddress->toPlainText().toStdString());
  });
  // The thousands marks are taken out before the text is stored. ShowHead compares in the same
  // form, so typing a mark does not rewrite the field under the cursor.
  connect(MatterValue, &QLineEdit::textEdited, this, [this](const QString& typed) {
    document_->EditField(&Statement::matterValue, document_->Ungrouped(typed.toStdString()));
  });
  // toggled also follows setChecked, so ShowEuroLineChoice and ShowEast block it while they only
  // show the stored state.
  connect(EuroLine, &QCheckBox::toggled, this,
          [this](bool on) { document_->EditField(&Statement::euroLine, on); });
  connect(East, &QCheckBox::toggled, this,
          [this](bool on) { document_->EditField(&Statement::east, on); });
  // The bill's own date cannot be empty, so an empty answer changes nothing. A new date goes
  // through ChangeDate and not straight to the document, since it may bring another currency and a
  // question about the typed amounts.
  connect(Date, &DateField::DateEntered, this, [this](std::optional<money::Date> date) {
    if (date) ChangeDate(*date);
  });
  // The remaining three dates are optional: an emptied field is stored as no date.
  const auto day = [this](std::optional<money::Date> Statement::*field) {
    return [this, field](std::optional<money::Date> date) { document_->EditField(field, date); };
  };
  connect(EditionDay, &DateField::DateEntered, this, day(&Statement::editionDay));
  connect(ServiceFrom, &DateField::DateEntered, this, day(&Statement::serviceFrom));
  connect(ServiceUntil, &DateField::DateEntered, this, day(&Statement::serviceUntil));
  for (DateField* field : {Date, EditionDay, ServiceFrom, ServiceUntil}) {
    connect(field, &DateField::FaultChanged, this, &StatementWindow::ShowDateFaults);
    // The lambda reads askFarYear when the question comes up, so a function put there later is
    // still the one that is asked.
    field->confirmFarYear = [this](const QString& question) { return askFarYear(question); };
  }
}

void StatementWindow::ConnectLines() {
  // The table has this selection model only since BuildLines set the model. A later setModel would
  // bring a new one, and this connection would have to be made again.
  connect(Lines->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &StatementWindow::UpdateLineActions);
  // The current cell may stay the same while its neighbours change. With the first of two lines
  // current, removing the second sends no currentChanged, yet "Nach unten" has to be switched off.
  connect(model_, &QAbstractItemModel::rowsInserted, this, &StatementWindow::UpdateLineActions);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, &StatementWindow::UpdateLineActions);
  connect(model_, &QAbstractItemModel::rowsMoved, this, &StatementWindow::UpdateLineActions);
  connect(model_, &QAbstractItemModel::modelReset, this, &StatementWindow::UpdateLineActions);
  // A line's kind decides whether it has an edition of its own to choose.
  connect(model_, &QAbstractItemModel::dataChanged, this, &StatementWindow::UpdateLineActions);
  // The edition's cell opens the line's editor of its edition, as Strg+E does.
  connect(Lines, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
    // EditLineEdition works on the table's current row and leaves any line that is not a fee
    // alone, so no test of the kind is needed here.
    if (index.column() == StatementModel::kEdition) EditLineEdition();
  });
}

void StatementWindow::BuildFields() {
  auto* client = MakeNamed<QWidget>("Client");
  setCentralWidget(client);
  auto* layout = new QVBoxLayout(client);
  // BuildLines has to run before BuildAdvances, which measures its columns in the font of Lines.
  // The head and the sums must exist before the scrolling areas, whose heights are worked out from
  // Title and Fees.
  BuildMessages();
  QLayout* head = BuildHead();
  QLayout* east = BuildEast();
  QLabel* linesLabel = BuildLines();
  QLayout* buttons = BuildLineButtons();
  auto* foot = new QHBoxLayout;
  foot->addLayout(BuildAdvances(), 3);
  foot->addLayout(BuildSums(), 2);
  // Made like a sum so that the text can be selected with the mouse without being a Tab stop. Its
  // accessible name is fixed, unlike that of the sums, which ShowTotals renews with each amount.
  Notes = MakeSum("Notes");
  Notes->setWordWrap(true);
  Notes->setAccessibleName(QStringLiteral("Hinweise"));

  // Where the screen is low (a laptop's, or any at 200 %), the head and the foot give way to the
  // lines: each scrolls in an area of its own (see GiveWayToTheScreen).
  auto* headFields = MakeNamed<QWidget>("HeadFields");
  auto* headLayout = new QVBoxLayout(headFields);
  headLayout->setContentsMargins(0, 0, 0, 0);
  headLayout->addWidget(Notice);
  headLayout->addLayout(head);
  headLayout->addLayout(east);
  headArea_ = new ScrollingFields(headFields, Title->sizeHint().height() * 2, "HeadArea");
  headArea_->setAccessibleName(QStringLiteral("Kopf der Rechnung"));
  auto* footFields = MakeNamed<QWidget>("FootFields");
  auto* footLayout = new QVBoxLayout(footFields);
  footLayout->setContentsMargins(0, 0, 0, 0);
  footLayout->addLayout(foot);
  footLayout->addWidget(Notes);
  footArea_ = new ScrollingFields(footFields, Fees->sizeHint().height() * 3, "FootArea");
  footArea_->setAccessibleName(QStringLiteral("Vorschüsse und Summen"));

  layout->addWidget(headArea_);
  // Stands between the scrolling head and the table and not inside the head, so that a refused
  // date is seen however far the head is scrolled.
  layout->addWidget(DateFault);
  layout->addWidget(linesLabel);
  // The only widget with a stretch factor here: height that is left over goes to the lines.
  layout->addWidget(Lines, 1);
  layout->addLayout(buttons);
  layout->addWidget(footArea_);

  // setTabOrder links only widgets of the same window, so this waits until the layouts have given
  // the widgets their place in it. The loop below links each entry with the next.
  QWidget* order[] = {Notice,      Title,      Client,       ClientAddress, FileNumber,
                      Date,        EditionDay, ServiceFrom,  ServiceUntil,  MatterValue,
                      EuroLine,    East,       EastNote,     Lines,         NewFee,
                      FromCatalog, NewAmount,  RemoveLine,   MoveUp,        MoveDown,
                      Advances,    NewAdvance, RemoveAdvance};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  // The loop has linked FileNumber directly with Date. These three calls put the invoice number
  // and its button in between: FileNumber, InvoiceNumber, NextInvoiceNumber, Date.
  setTabOrder(FileNumber, InvoiceNumber);
  setTabOrder(InvoiceNumber, NextInvoiceNumber);
  setTabOrder(NextInvoiceNumber, Date);
  KeepLineEditsWhole(client);
}

void StatementWindow::BuildMessages() {
  Notice = MakeNote("Notice");
  Notice->setFrameShape(QFrame::StyledPanel);
  // Background and text colour are set together. With the background alone, a desktop with light
  // text on dark would show light text on pale yellow.
  Notice->setStyleSheet(
      QStringLiteral("QLabel { background: #fff8d0; color: #000000; padding: 4px; }"));
  Notice->setVisible(false);
  DateFault = MakeNamed<QLabel>("DateFault");
  DateFault->setWordWrap(true);
  DateFault->setStyleSheet(QStringLiteral("color: #c00000"));
  DateFault->setAccessibleName(QStringLiteral("Fehler im Datum"));
  DateFault->setVisible(false);
}

QLayout* StatementWindow::BuildHead() {
  Title = MakeNamed<QLineEdit>("Title");
  Client = MakeNamed<QLineEdit>("ClientName");
  ClientAddress = MakeNamed<QPlainTextEdit>("ClientAddress");
  // Otherwise Tab would type a tab character into the address, and the keyboard could not go on to
  // the next field with it.
  ClientAddress->setTabChangesFocus(true);
  // Three lines, and no lower than its scroll bar needs where the address has more.
  ClientAddress->setFixedHeight(std::max(ClientAddress->fontMetrics().lineSpacing() * 3 + 12,
                                         ClientAddress->minimumSizeHint().height()));
  FileNumber = MakeNamed<QLineEdit>("FileNumber");
  InvoiceNumber = MakeNamed<QLineEdit>("InvoiceNumber");
  InvoiceNumber->setPlaceholderText(QStringLiteral("leer: Entwurf"));
  // Every letter of the label is a mnemonic of the window already: reached by Tab and by the
  // button's shortcut.
  NextInvoiceNumber = MakeButton("NextInvoiceNumber", QStringLiteral("Nächste vergeben"));
  NextInvoiceNumber->setAccessibleName(QStringLiteral("Nächste Rechnungsnummer vergeben"));
  NextInvoiceNumber->setToolTip(QStringLiteral("Strg+Umschalt+R"));
  Date = MakeNamed<DateField>("Date", false);
  EditionDay = MakeNamed<DateField>("EditionDay", true);
  EditionDay->SetHint(QStringLiteral(
      "Der Tag, der die Fassung der Gebühren bestimmt: für Anwaltsgebühren der Tag des Auftrags, "
      "für Gerichtskosten der Tag, seit dem die Sache anhängig ist, für die KostO der Tag, an "
      "dem die Kosten fällig wurden; leer: das Datum der Rechnung"));
  ServiceFrom = MakeNamed<DateField>("ServiceFrom", true);
  ServiceUntil = MakeNamed<DateField>("ServiceUntil", true);
  MatterValue = MakeNamed<QLineEdit>("MatterValue");
  MatterValue->setPlaceholderText(QStringLiteral("für jede neue Gebühr"));
  EuroLine = MakeNamed<QCheckBox>("EuroLine", QStringLiteral("Gesamtbetrag auch in &Euro"));
  // The name is worked out from the caption, so a changed caption needs no second change here.
  EuroLine->setAccessibleName(Spoken(EuroLine->text()));

  auto* left = new QFormLayout;
  left->addRow(LabelFor(Title, QStringLiteral("&Titel (Sache):")), Title);
  left->addRow(LabelFor(Client, QStringLiteral("&Mandant:")), Client);
  left->addRow(LabelFor(ClientAddress, QStringLiteral("Ans&chrift:")), ClientAddress);
  FocusOnTextField(ClientAddress);
  left->addRow(LabelFor(FileNumber, QStringLiteral("Aktenzeic&hen:")), FileNumber);
  auto* invoiceNumber = new QHBoxLayout;
  invoiceNumber->addWidget(InvoiceNumber, 1);
  invoiceNumber->addWidget(NextInvoiceNumber);
  left->addRow(LabelFor(InvoiceNumber, QStringLiteral("Rechnungsnummer:")), invoiceNumber);
  auto* right = new QFormLayout;
  right->addRow(LabelFor(Date, QStringLiteral("D&atum:")), Date);
  right->addRow(LabelFor(EditionDay, QStringLiteral("Auftrag/anh&ängig seit:")), EditionDay);
  right->addRow(LabelFor(ServiceFrom, QStringLiteral("Leistung &vom:")), ServiceFrom);
  right->addRow(LabelFor(ServiceUntil, QStringLiteral("b&is:")), ServiceUntil);
  // Kept as a member because ShowTotals rewrites the currency in it. The DM written here stands
  // only until the constructor calls ShowTotals for the first time.
  MatterValueLabel = LabelFor(MatterValue, QStringLiteral("Gegenstands&wert (DM):"));
  right->addRow(MatterValueLabel, MatterValue);
  right->addRow(EuroLine);
  auto* head = new QHBoxLayout;
  head->addLayout(left, 3);
  head->addLayout(right, 2);
  return head;
}

QLayout* StatementWindow::BuildEast() {
  East = MakeNamed<QCheckBox>("East", QStringLiteral("Ermäßigung f&ür die neuen Länder"));
  East->setAccessibleName(Spoken(East->text()));
  // The note says for whom the reduction applies, or why none can: a Tab stop of its own, since
  // a disabled checkbox is none, and its text is its name for a screen reader.
  EastNote = MakeNote("EastNote");
  // The reduction beside its note, across the head: the note is one line where the window is
  // wide.
  auto* east = new QHBoxLayout;
  // Aligned to the top so that the box stays beside the first line when the note wraps onto
  // several.
  east->addWidget(East, 0, Qt::AlignTop);
  east->addWidget(EastNote, 1);
  return east;
}

QLabel* StatementWindow::BuildLines() {
  auto* lines = MakeNamed<StatementTableView>("Lines");
  Lines = lines;
  Lines->setModel(model_);
  KeepCellFocusWithView(Lines);
  auto* delegate = new StatementDelegate(Lines);
  Lines->setItemDelegate(delegate);
  // Escape closes an editor with the hint RevertModelCache, and only then is the document told to
  // revert the cell's edit; any other way of leaving keeps what was entered. With the document as
  // the context object, the connection ends when it is deleted.
  connect(delegate, &QAbstractItemDelegate::closeEditor, document_,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            if (hint == QAbstractItemDelegate::RevertModelCache) document_->RevertCellEdit();
          });
  Lines->setSelectionBehavior(QAbstractItemView::SelectItems);
  Lines->setSelectionMode(QAbstractItemView::SingleSelection);
  Lines->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::DoubleClicked);
  // Tab leaves the table for the buttons; the arrows move between cells. In an editor, Tab
  // goes on to the next cell that takes text.
  Lines->setTabKeyNavigation(false);
  // One line of text a row; the whole text of a long cell is its tooltip and in the editor.
  Lines->setWordWrap(false);
  // The description takes the room that is left; every other column is as wide as its usual
  // content, and the notes do not take room from the description.
  QHeaderView* header = Lines->horizontalHeader();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(StatementModel::kText, QHeaderView::Stretch);
  Lines->setColumnWidth(StatementModel::kKind, SampleWidth(Lines, "Postpauschale"));
  Lines->setColumnWidth(StatementModel::kNorm, SampleWidth(Lines, "§ 31 Abs. 1 Nr. 1 BRAGO"));
  Lines->setColumnWidth(StatementModel::kRate, SampleWidth(Lines, "7,5/10"));
  Lines->setColumnWidth(StatementModel::kValue, SampleWidth(Lines, "1.000.000,00"));
  Lines->setColumnWidth(StatementModel::kEdition, SampleWidth(Lines, "RVG 2025 (02.07.2025)"));
  Lines->setColumnWidth(StatementModel::kVat, SampleWidth(Lines, "☐ ohne USt"));
  Lines->setColumnWidth(StatementModel::kAmount, SampleWidth(Lines, "100.000,00"));
  Lines->setColumnWidth(StatementModel::kNote, SampleWidth(Lines, "nicht ausgefüllt"));
  // The full text of a kind, a provision or a note that is wider is its tooltip.
  Lines->horizontalHeader()->setMinimumSectionSize(SampleWidth(Lines, "USt"));
  // Three rows whole below the header, with room for a scroll bar beneath them.
  Lines->setMinimumHeight(
      Lines->verticalHeader()->defaultSectionSize() * 3 + header->sizeHint().height() +
      Lines->horizontalScrollBar()->sizeHint().height() + 2 * Lines->frameWidth());
  return LabelFor(Lines, QStringLiteral("&Zeilen:"));
}

// Each button has an action in the edit menu that does the same. UpdateLineActions switches the
// buttons for removing and moving together with their actions, so a new button of this sort has to
// be added in both places.
QLayout* StatementWindow::BuildLineButtons() {
  NewFee = MakeButton("NewFee", QStringLiteral("Neue &Gebühr"));
  FromCatalog = MakeButton("FromCatalog", QStringLiteral("Aus dem &Katalog…"));
  NewAmount = MakeButton("NewAmount", QStringLiteral("&Neuer Betrag"));
  RemoveLine = MakeButton("RemoveLine", QStringLiteral("Zeile &löschen"));
  MoveUp = MakeButton("MoveUp", QStringLiteral("Nach &oben"));
  MoveDown = MakeButton("MoveDown", QStringLiteral("Nach &unten"));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {NewFee, FromCatalog, NewAmount, RemoveLine, MoveUp, MoveDown}) {
    buttons->addWidget(button);
  }
  buttons->addStretch();
  // Connected through a lambda because clicked carries a bool of its own. Handed straight to
  // AddLine, that flag would be taken for `fee`, and as it is false for a plain button, each click
  // would add an amount instead of a fee.
  connect(NewFee, &QPushButton::clicked, this, [this] { AddLine(true); });
  connect(FromCatalog, &QPushButton::clicked, this, &StatementWindow::AddCatalogFee);
  connect(NewAmount, &QPushButton::clicked, this, [this] { AddLine(false); });
  connect(RemoveLine, &QPushButton::clicked, this, &StatementWindow::RemoveCurrentLine);
  connect(MoveUp, &QPushButton::clicked, this, [this] { MoveCurrentLine(-1); });
  connect(MoveDown, &QPushButton::clicked, this, [this] { MoveCurrentLine(1); });
  return buttons;
}

QLayout* StatementWindow::BuildAdvances() {
  advances_ = new AdvancesModel(document_, this);
  Advances = MakeNamed<RowsTableView>("Advances");
  Advances->setModel(advances_);
  KeepCellFocusWithView(Advances);
  Advances->setSelectionMode(QAbstractItemView::SingleSelection);
  Advances->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
  Advances->setTabKeyNavigation(false);
  Advances->horizontalHeader()->setSectionResizeMode(AdvancesModel::kText, QHeaderView::Stretch);
  Advances->horizontalHeader()->setStretchLastSection(false);
  // Measured in the lines' font, as the lines' columns are.
  Advances->setColumnWidth(AdvancesModel::kAmount, SampleWidth(Lines, "100.000,00"));
  Advances->setColumnWidth(AdvancesModel::kNote, SampleWidth(Lines, "noch nicht ausgefüllt"));
  // A fixed height of five text lines, header included: a long list of advances scrolls in its
  // table instead of making the foot taller.
  Advances->setFixedHeight(Lines->fontMetrics().lineSpacing() * 5);
  auto* advancesLabel = LabelFor(Advances, QStringLiteral("Vor&schüsse:"));
  NewAdvance = MakeButton("NewAdvance", QStringLiteral("Neuer Vo&rschuss"));
  RemoveAdvance = MakeButton("RemoveAdvance", QStringLiteral("Vorschuss ent&fernen"));
  connect(NewAdvance, &QPushButton::clicked, this, &StatementWindow::AddAdvance);
  connect(RemoveAdvance, &QPushButton::clicked, this, &StatementWindow::RemoveCurrentAdvance);
  auto* advanceButtons = new QVBoxLayout;
  advanceButtons->addWidget(NewAdvance);
  advanceButtons->addWidget(RemoveAdvance);
  advanceButtons->addStretch();
  auto* advanceRow = new QHBoxLayout;
  advanceRow->addWidget(Advances, 1);
  advanceRow->addLayout(advanceButtons);
  auto* advanceBox = new QVBoxLayout;
  advanceBox->addWidget(advancesLabel);
  advanceBox->addLayout(advanceRow);
  advanceBox->addStretch();
  return advanceBox;
}

QLayout* StatementWindow::BuildSums() {
  Fees = MakeSum("Fees");
  Expenses = MakeSum("Expenses");
  Net = MakeSum("Net");
  Vat = MakeSum("Vat");
  Gross = MakeSum("Gross");
  Euro = MakeSum("Euro");
  AdvancesSum = MakeSum("AdvancesSum");
  Due = MakeSum("Due");
  for (QLabel* sum : {Fees, Expenses, Net, Vat, Gross, Euro, AdvancesSum, Due}) {
    sum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  auto* sums = new QFormLayout;
  // SumFields copies the label pointers, so the labels have to be made before this loop. Its order
  // is the order of the rows.
  for (const auto& [sum, kind] : SumFields()) {
    QLabel* caption = LabelFor(sum, SumCaption(kind) + QLatin1Char(':'));
    // The euro row is hidden when the bill has no such sum, and its caption must go with it, so
    // the caption is kept for ShowTotals.
    if (sum == Euro) EuroCaption = caption;
    sums->addRow(caption, sum);
  }
  return sums;
}

void StatementWindow::BuildMenus() {
  // The menus take over finished actions, so both sets are made first; ConnectActions at the end
  // needs both of them too.
  MakeFileActions();
  MakeEditActions();
  FileMenu = menuBar()->addMenu(QStringLiteral("&Datei"));
  FileMenu->setObjectName(QStringLiteral("FileMenu"));
  FileMenu->addAction(NewAction);
  FileMenu->addAction(OpenAction);
  RecentMenu = FileMenu->addMenu(QStringLiteral("&Zuletzt geöffnet"));
  RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
  FileMenu->addSeparator();
  FileMenu->addAction(SaveAction);
  FileMenu->addAction(SaveAsAction);
  FileMenu->addAction(ExportCsvAction);
  FileMenu->addSeparator();
  FileMenu->addAction(PrintAction);
  FileMenu->addAction(PdfAction);
  FileMenu->addAction(EInvoiceAction);
  FileMenu->addSeparator();
  FileMenu->addAction(ClientCopyAction);
  FileMenu->addAction(OfficeCopyAction);
  FileMenu->addAction(AppendixAction);
  FileMenu->addAction(LetterFormAction);
  FileMenu->addAction(OfficeAction);
  FileMenu->addAction(InvoiceNumberAction);
  FileMenu->addSeparator();
  FileMenu->addAction(CloseAction);

  EditMenu = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
  EditMenu->setObjectName(QStringLiteral("EditMenu"));
  EditMenu->addAction(UndoAction);
  EditMenu->addAction(RedoAction);
  EditMenu->addSeparator();
  EditMenu->addAction(CopyAction);
  EditMenu->addSeparator();
  EditMenu->addAction(NewFeeAction);
  EditMenu->addAction(CatalogAction);
  EditMenu->addAction(NewAmountAction);
  EditMenu->addAction(InterestAction);
  EditMenu->addAction(RemoveLineAction);
  EditMenu->addAction(MoveUpAction);
  EditMenu->addAction(MoveDownAction);
  EditMenu->addSeparator();
  EditMenu->addAction(LineEditionAction);

  ConnectActions();
}

void StatementWindow::MakeFileActions() {
  NewAction =
      MakeAction(this, "NewAction", QStringLiteral("&Neue Kostenrechnung"), QKeySequence::New);
  OpenAction = MakeAction(this, "OpenAction", QStringLiteral("Ö&ffnen…"), QKeySequence::Open);
  SaveAction = MakeAction(this, "SaveAction", QStringLiteral("&Speichern"), QKeySequence::Save);
  SaveAsAction = MakeAction(this, "SaveAsAction", QStringLiteral("Speichern &unter…"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  ExportCsvAction = MakeAction(this, "ExportCsvAction", QStringLiteral("Als CS&V exportieren…"));
  PrintAction = MakeAction(this, "PrintAction", QStringLiteral("&Drucken…"), QKeySequence::Print);
  PdfAction = MakeAction(this, "PdfAction", QStringLiteral("Als &PDF speichern…"));
  EInvoiceAction = MakeAction(this, "EInvoiceAction", QStringLiteral("Als &E-Rechnung speichern…"));
  OfficeAction = MakeAction(this, "OfficeAction", QStringLiteral("&Briefkopf und Unterschrift…"));
  InvoiceNumberAction =
      MakeAction(this, "InvoiceNumberAction", QStringLiteral("Nächste &Rechnungsnummer vergeben"),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
  // The bill goes to the client or into the office's file; each window starts with the client's
  // copy, so that nothing meant for the office reaches a client unasked.
  ClientCopyAction =
      MakeAction(this, "ClientCopyAction", QStringLiteral("Ausfertigung für den &Mandanten"));
  OfficeCopyAction =
      MakeAction(this, "OfficeCopyAction", QStringLiteral("Ausfertigung für die &Handakte"));
  // An action group is exclusive by default, so exactly one of the two copies is ticked, and
  // testing OfficeCopyAction alone tells which.
  auto* copies = new QActionGroup(this);
  for (QAction* copy : {ClientCopyAction, OfficeCopyAction}) {
    copy->setCheckable(true);
    copies->addAction(copy);
  }
  ClientCopyAction->setChecked(true);
  // The rules the sums were worked out by go into an appendix the user may leave out, for each
  // copy on its own; the choices outlive the run.
  AppendixAction = MakeAction(this, "AppendixAction",
                              QStringLiteral("Berechnungsgrundlagen als &Anhang ausgeben"));
  AppendixAction->setCheckable(true);
  QString settingsFault;
  const std::unique_ptr<QSettings> settings = UserSettings(&settingsFault);
  // Without usable settings both flags keep the values their members start with, and the window
  // works on with them.
  if (settings != nullptr) {
    appendixForClient_ = settings->value(kClientAppendixKey, false).toBool();
    appendixForOffice_ = settings->value(kOfficeAppendixKey, true).toBool();
  }
  // This tick and the one for the letter form are set before toggled is connected. Otherwise
  // showing a stored choice would write it to the settings again.
  AppendixAction->setChecked(appendixForClient_);
  // The window envelope's form: B by default, A for a letterhead of little height.
  LetterFormAction = MakeAction(this, "LetterFormAction",
                                QStringLiteral("Anschriftfeld &oben (Briefbogen Form A)"));
  LetterFormAction->setCheckable(true);
  LetterFormAction->setChecked(settings != nullptr &&
                               settings->value(kLetterFormAKey, false).toBool());
  connect(LetterFormAction, &QAction::toggled, this, [this](bool on) {
    if (const QString error = StoreSetting(
            kLetterFormAKey, on,
            QStringLiteral("Die Wahl „Anschriftfeld oben (Briefbogen Form A)“ wurde nicht "
                           "gespeichert"));
        !error.isEmpty()) {
      // A choice that could not be stored still holds for this window, since neither the tick nor
      // the flag is taken back; only the next run will not know it.
      showError(error);
    }
  });
  connect(copies, &QActionGroup::triggered, this, [this] {
    // The tick changes here because another copy was picked, not because the user decided anew, so
    // toggled must not store it. With the defaults, picking the office's copy switches the
    // appendix on and going back to the client's switches it off.
    const QSignalBlocker quiet(AppendixAction);
    AppendixAction->setChecked(OfficeCopyAction->isChecked() ? appendixForOffice_
                                                             : appendixForClient_);
  });
  // The flag set here also keeps SetCurrentFile from reporting that the folder could not be kept,
  // so the user hears of unusable settings once per window.
  if (!settingsFault.isEmpty()) {
    // From the event loop, once the window stands, so that the message comes over it.
    settingsFaultShown_ = true;
    // With `this` as the context the call is dropped if the window is gone by then. The text is
    // captured by copy, as the local variable ends with this method.
    QTimer::singleShot(0, this, [this, settingsFault] { showError(settingsFault); });
  }
  connect(AppendixAction, &QAction::toggled, this, [this](bool on) {
    // The toggle belongs to the copy that is ticked at this moment. The flag and the settings key
    // are chosen by the same test, so that they cannot part.
    const bool office = OfficeCopyAction->isChecked();
    (office ? appendixForOffice_ : appendixForClient_) = on;
    if (const QString error = StoreSetting(
            office ? kOfficeAppendixKey : kClientAppendixKey, on,
            QStringLiteral("Die Wahl „Berechnungsgrundlagen als Anhang ausgeben“ wurde nicht "
                           "gespeichert"));
        !error.isEmpty()) {
      showError(error);
    }
  });
  CloseAction = MakeAction(this, "CloseAction", QStringLiteral("S&chließen"),
                           QKeySequence(Qt::CTRL | Qt::Key_W));
}

void StatementWindow::MakeEditActions() {
  // The stack itself keeps this action and the redo action enabled or disabled and names the next
  // command in their texts, which is why UpdateLineActions does not deal with them.
  UndoAction = document_->UndoStack()->createUndoAction(this, QStringLiteral("&Rückgängig"));
  UndoAction->setObjectName(QStringLiteral("UndoAction"));
  UndoAction->setShortcut(QKeySequence::Undo);
  RedoAction = document_->UndoStack()->createRedoAction(this, QStringLiteral("&Wiederholen"));
  RedoAction->setObjectName(QStringLiteral("RedoAction"));
  RedoAction->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  CopyAction = MakeAction(this, "CopyAction", QStringLiteral("Als &Text kopieren"),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  NewFeeAction = MakeAction(this, "NewFeeAction", QStringLiteral("Neue &Gebühr"),
                            QKeySequence(Qt::CTRL | Qt::Key_G));
  CatalogAction = MakeAction(this, "CatalogAction", QStringLiteral("Gebühr aus dem &Katalog…"),
                             QKeySequence(Qt::CTRL | Qt::Key_K));
  NewAmountAction = MakeAction(this, "NewAmountAction", QStringLiteral("Neuer &Betrag"),
                               QKeySequence(Qt::CTRL | Qt::Key_B));
  RemoveLineAction = MakeAction(this, "RemoveLineAction", QStringLiteral("Zeile &löschen"),
                                QKeySequence(Qt::CTRL | Qt::Key_Delete));
  MoveUpAction = MakeAction(this, "MoveUpAction", QStringLiteral("Nach &oben"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up));
  MoveDownAction = MakeAction(this, "MoveDownAction", QStringLiteral("Nach &unten"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down));
  LineEditionAction = MakeAction(this, "LineEditionAction", QStringLiteral("&Fassung der Zeile…"),
                                 QKeySequence(Qt::CTRL | Qt::Key_E));
  InterestAction = MakeAction(this, "InterestAction", QStringLiteral("&Zinsen…"), QKeySequence());
  InterestAction->setStatusTip(
      QStringLiteral("Eine Zeile mit Zinsen auf eine Forderung; auf einer Zinszeile: ihre "
                     "Forderung bearbeiten"));
}

void StatementWindow::ConnectActions() {
  connect(NewAction, &QAction::triggered, this, &StatementWindow::NewRequested);
  connect(OpenAction, &QAction::triggered, this, &StatementWindow::OpenRequested);
  connect(SaveAction, &QAction::triggered, this, &StatementWindow::Save);
  connect(SaveAsAction, &QAction::triggered, this, &StatementWindow::SaveAs);
  connect(ExportCsvAction, &QAction::triggered, this, &StatementWindow::ExportCsv);
  connect(PrintAction, &QAction::triggered, this, &StatementWindow::Print);
  connect(PdfAction, &QAction::triggered, this, &StatementWindow::SavePdf);
  connect(EInvoiceAction, &QAction::triggered, this, &StatementWindow::SaveEInvoice);
  connect(OfficeAction, &QAction::triggered, this, &StatementWindow::EditOffice);
  connect(InvoiceNumberAction, &QAction::triggered, this, &StatementWindow::AssignInvoiceNumber);
  // The button triggers the menu's action instead of calling the method, so both ways to a new
  // number run through one connection.
  connect(NextInvoiceNumber, &QPushButton::clicked, InvoiceNumberAction, &QAction::trigger);
  // Closing from the menu goes through closeEvent like the window's own button, so the question
  // about unsaved changes comes here too.
  connect(CloseAction, &QAction::triggered, this, &QWidget::close);
  connect(CopyAction, &QAction::triggered, this, &StatementWindow::CopyAsText);
  // As with the buttons, the bool that triggered carries must not reach AddLine as `fee`.
  connect(NewFeeAction, &QAction::triggered, this, [this] { AddLine(true); });
  connect(CatalogAction, &QAction::triggered, this, &StatementWindow::AddCatalogFee);
  connect(NewAmountAction, &QAction::triggered, this, [this] { AddLine(false); });
  connect(RemoveLineAction, &QAction::triggered, this, &StatementWindow::RemoveCurrentLine);
  connect(MoveUpAction, &QAction::triggered, this, [this] { MoveCurrentLine(-1); });
  connect(MoveDownAction, &QAction::triggered, this, [this] { MoveCurrentLine(1); });
  connect(LineEditionAction, &QAction::triggered, this, &StatementWindow::EditLineEdition);
  connect(InterestAction, &QAction::triggered, this, &StatementWindow::EditInterest);
}

// Returns false when the file cannot be read. The statement shown before, its file and its stamp
// are then untouched, because nothing is replaced until reading has succeeded.
bool StatementWindow::Load(const QString& path) {
  // Taken before reading: a change while the file is read is then seen when saving.
  const FileStamp opened = StampOf(NativeName(path));
  statement::ReadResult read = statement::ReadStatementFile(NativeName(path).toStdString());
  if (!read.statement) {
    showError(ShownText(read.fault));
    return false;
  }
  ShowStatement(std::move(*read.statement), path, opened);
  // Said once, on opening: the same note stays under the sums.
  const std::string& period = document_->Totals().periodNote;
  // This has to follow ShowStatement: a change of the undo stack's index hides Notice, so one
  // shown before the statement is replaced could vanish again. The text is set even when there is
  // no note; the label then stays hidden.
  Notice->setText(QStringLiteral("Hinweis zu dieser Datei: ") + FromUtf8(period));
  Notice->setAccessibleName(Notice->text());
  Notice->setVisible(!period.empty());
  // The notice is part of the head and has just appeared or gone, so the head's share of the
  // height is worked out anew.
  GiveWayToTheScreen();
  if (!period.empty()) {
    // A label that merely appears gets no focus, so a screen reader would pass it over; the alert
    // makes it read the note at once.
    QAccessibleEvent alert(Notice, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
  }
  return true;
}

// Puts another statement into the window. An empty `path` stands for a bill that has no file yet.
// `opened` is the stamp taken before the file was read; when it is missing, the stamp is taken
// now.
void StatementWindow::ShowStatement(statement::Statement statement, const QString& path,
                                    std::optional<FileStamp> opened) {
  // Numbers are shown and typed with the regional separator; the values stay the same. A text
  // that is no number stays as typed, and where it would read as a number with the regional
  // separator, this statement keeps the separator of its file, so the text stays a fault.
  const std::vector<std::size_t> otherwise =
      statement::LinesReadOtherwise(statement, regionalSeparator_);
  // Say the file uses "." and the region ",". A text "1,5" that the file's reading refuses would
  // count as one and a half after the switch. Its row is then listed in `otherwise`, and the whole
  // statement stays with ".". With no such row the regional separator is used.
  separator_ = otherwise.empty() ? regionalSeparator_ : statement.separator;
  separatorNote_.clear();
  if (!otherwise.empty()) {
    QStringList rows;
    // The list holds indexes from 0, while the note counts lines from 1.
    for (const std::size_t row : otherwise) rows.append(QString::number(row + 1));
    separatorNote_ =
        (otherwise.size() == 1
             ? QStringLiteral("Zahlen mit „%1“ wie in der Datei: Zeile %3 hält einen Text, der "
                              "mit „%2“ als Zahl gälte, in der Datei aber keine ist.")
             : QStringLiteral("Zahlen mit „%1“ wie in der Datei: die Zeilen %3 halten Texte, die "
                              "mit „%2“ als Zahlen gälten, in der Datei aber keine sind."))
            .arg(QString(QLatin1Char(separator_)), QString(QLatin1Char(regionalSeparator_)),
                 rows.join(QStringLiteral(", ")));
  }
  // separator_ and separatorNote_ must be set before this call. ShowTotals runs on the document's
  // signal, formats the sums with the one and appends the other to the notes, and would otherwise
  // show those of the statement before.
  document_->Replace(statement::WithSeparator(std::move(statement), separator_));
  SetCurrentFile(path);
  // Without a file there is no stamp, and MayReplace then has nothing to compare. stampOfSave_ is
  // off because the stamp now dates from opening; the question about a changed file words it
  // accordingly.
  stamp_.reset();
  stampOfSave_ = false;
  // A stamp taken only now would hide a change made while the file was being read, so the caller's
  // earlier one goes first.
  if (!path.isEmpty()) stamp_ = opened ? *opened : StampOf(NativeName(path));
  if (!path.isEmpty()) Remember(path);
}

// True only when the statement has been written. MaybeSave relies on this: a cancelled file dialog
// or a failed write gives false, and the window stays open.
bool StatementWindow::Save() {
  if (currentFile_.isEmpty()) return SaveAs();
  return SaveTo(currentFile_);
}

bool StatementWindow::SaveAs() {
  const QString path = AskSavePath(QStringLiteral("Kostenrechnung speichern"), kStatementFiles);
  if (path.isEmpty()) return false;
  return SaveTo(path);
}

// First the statement is checked, then the file on the disk, then it is written. Undo state, file
// name, stamp and recent files change only after the write has succeeded, so a failure leaves the
// window as it was.
bool StatementWindow::SaveTo(const QString& path) {
  const statement::Statement& statement = document_->Statement();
  if (const std::string fault = statement::StatementFault(statement); !fault.empty()) {
    showError(
        QStringLiteral("Die Kostenrechnung lässt sich nicht speichern: %1.").arg(FromUtf8(fault)));
    return false;
  }
  bool saveAs = false;
  // A refusal ends here unless the user asked for another name. SaveAs then comes back to this
  // method with the new path; choosing the changed file once more brings the question again.
  if (!MayReplace(path, &saveAs)) return saveAs && SaveAs();
  if (const auto error = statement::SaveStatementFile(statement, NativeName(path).toStdString())) {
    showError(ShownText(*error));
    return false;
  }
  // From here on MaybeSave lets the window close without asking, and undoing or redoing back to
  // this point counts as unchanged again.
  document_->UndoStack()->setClean();
  SetCurrentFile(path);
  // Taken after the write, so that the window's own saving is not seen as a change by someone else
  // the next time.
  stamp_ = StampOf(NativeName(path));
  stampOfSave_ = true;
  Remember(path);
  return true;
}

// Tells whether SaveTo may write to `path`, asking the user when the open file has changed since
// its stamp was taken. `*saveAs` is written only when another name is wanted, so the caller has to
// set it to false beforehand.
bool StatementWindow::MayReplace(const QString& path, bool* saveAs) {
  // Another file chosen under Speichern unter… was confirmed in the file dialog.
  if (!stamp_ || currentFile_.isEmpty() || AbsoluteName(path) != currentFile_) {
    return true;
  }
  const FileStamp now = StampOf(NativeName(path));
  // A file removed since loses nothing when it is written anew.
  if (!now.exists || now == *stamp_) return true;
  const QString name = ShownName(currentFile_);
  const QString since = stampOfSave_ ? QStringLiteral("seit dem letzten Speichern")
                                     : QStringLiteral("seit dem Öffnen");
  // The file a link leads to would be replaced: a link that was not there is never written
  // through.
  const bool newLink = now.link && (!stamp_->link || now.target != stamp_->target);
  const QString question =
      newLink ? QStringLiteral(
                    "Die Datei „%1“ wurde %2 durch eine symbolische Verknüpfung auf „%3“ "
                    "ersetzt. Sie wird nicht überschrieben, damit „%3“ unverändert bleibt. "
                    "Soll die Kostenrechnung unter einem anderen Namen gespeichert werden?")
                    .arg(name, since, ShownName(NameFromNative(now.target.toStdString())))
              : QStringLiteral(
                    "Die Datei „%1“ wurde %2 geändert, von einem anderen Fenster oder "
                    "Programm. Beim Überschreiben gehen diese Änderungen verloren. Soll "
                    "sie überschrieben oder die Kostenrechnung unter einem anderen Namen "
                    "gespeichert werden?")
                    .arg(name, since);
  switch (askFileChanged(question, !newLink)) {
    case ChangedChoice::kOverwrite:
      // The overwrite button is not offered for a new link, but askFileChanged is a replaceable
      // function and could answer so all the same. Even then nothing is written through the link.
      return !newLink;
    case ChangedChoice::kSaveAs:
      *saveAs = true;
      return false;
    case ChangedChoice::kCancel:
      return false;
  }
  return false;
}

// Runs after a file was opened or saved. Failing to keep the list is reported, but does not turn
// the opening or saving into a failure.
void StatementWindow::Remember(const QString& path) {
  if (recent_ == nullptr) return;
  if (const QString error = recent_->Add(path); !error.isEmpty()) showError(error);
}

// True means that the statement may be given up: it is unchanged, was saved, or the user discards
// the changes. A clean undo stack needs no question.
bool StatementWindow::MaybeSave() {
  if (document_->UndoStack()->isClean()) return true;
  const QString name = currentFile_.isEmpty()
                           ? QStringLiteral("Die neue Kostenrechnung")
                           : QStringLiteral("Die Kostenrechnung „%1“")
                                 .arg(ShownName(QFileInfo(currentFile_).fileName()));
  switch (askSaveChanges(
      QStringLiteral("%1 wurde geändert. Sollen die Änderungen gespeichert werden?").arg(name))) {
    case Choice::kSave:
      // The result of saving is handed on, so a write that fails after this answer keeps the
      // statement instead of losing it.
      return Save();
    case Choice::kDiscard:
      return true;
    case Choice::kCancel:
      return false;
  }
  return false;
}

void StatementWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open. Accepting it also deletes the window, because of
  // WA_DeleteOnClose.
  if (MaybeSave()) {
    event->accept();
  } else {
    event->ignore();
  }
}

// Asks loadOffice for each sheet instead of keeping the letterhead in the window, so there is no
// copy here that could go stale after EditOffice. Recipient and letter form come from the ticks in
// the file menu.
PrintSheet StatementWindow::Sheet() const {
  PrintSheet sheet = StatementSheet(
      *model_, loadOffice(), OfficeCopyAction->isChecked() ? BillCopy::kOffice : BillCopy::kClient,
      LetterFormAction->isChecked() ? LetterForm::kA : LetterForm::kB);
  // The tick follows the copy that is chosen, so this is that copy's own choice and not one for
  // both.
  sheet.withAppendix = AppendixAction->isChecked();
  return sheet;
}

// The gate before a bill leaves the window. It shows the message itself, so callers only return
// when it is false.
bool StatementWindow::Whole() {
  // What keeps the statement from being saved keeps its bill from going out too.
  if (const std::string fault = statement::StatementFault(document_->Statement()); !fault.empty()) {
    showError(
        QStringLiteral("Die Kostenrechnung wird so nicht ausgegeben: %1.").arg(FromUtf8(fault)));
    return false;
  }
  // This second check is for output alone. SaveTo does not make it, so a bill with a faulty line
  // can be kept and mended later, as long as StatementFault has nothing against it.
  const QString faults = StatementFaults(*model_);
  if (faults.isEmpty()) return true;
  showError(faults);
  return false;
}

QString StatementWindow::PlainText() const {
  return FromUtf8(statement::StatementPlainText(document_->Statement(), document_->Totals(),
                                                separator_,
                                                /*thousandsMarks=*/true));
}

// Adds a fee or a plain amount below the current line and opens its text for typing.
void StatementWindow::AddLine(bool fee) {
  const int current = CurrentRow();
  // With row 2 of five lines current the new line becomes row 3. Without a current line it goes to
  // the end.
  const int row = current < 0 ? model_->rowCount() : current + 1;
  statement::Line line;
  if (fee) {
    // A new fee is most likely of the law of the fee before it.
    fees::Law law = fees::kMainWindowLaws[0];
    const auto& lines = document_->Statement().lines;
    // Goes up from the line just above the new one and takes the law of the first fee it meets.
    // With a fee in row 0 and an amount in row 1 as the current line, `row` is 2, row 1 is passed
    // over and the law of row 0 is used. With no fee above, the first of kMainWindowLaws stays.
    for (int i = std::min(row, static_cast<int>(lines.size())) - 1; i >= 0; --i) {
      if (lines[static_cast<std::size_t>(i)].kind == statement::LineKind::kFee) {
        law = lines[static_cast<std::size_t>(i)].law;
        break;
      }
    }
    // It takes the statement's value of the matter; the user may type another.
    line = statement::FeeLine(law, std::string(fees::NewFeeRate(fees::InfoOf(law))),
                              document_->Statement().matterValue, "");
    line.followsMatterValue = true;
  } else {
    line = statement::AmountLine("", "");
  }
  document_->EditInsertLine(row, std::move(line));
  // The index is made only after the insertion, since until then this row number names the
  // following line or none at all.
  const QModelIndex text = model_->index(row, StatementModel::kText);
  Lines->setFocus(Qt::OtherFocusReason);
  Lines->setCurrentIndex(text);
  Lines->edit(text);
}

void StatementWindow::RemoveCurrentLine() {
  const int row = CurrentRow();
  if (row < 0) return;
  // The column is read before the removal, while the current cell is still there, so that the
  // cursor can stay in the same column.
  const int column = std::max(0, CurrentCell(Lines).column());
  document_->EditRemoveLine(row);
  if (model_->rowCount() > 0) {
    // The cursor goes to the line that moved up into the gap, or to the new last one: after
    // removing row 4 of five lines four are left, and min(4, 3) gives row 3. An empty table gets
    // no current cell.
    Lines->setCurrentIndex(model_->index(std::min(row, model_->rowCount() - 1), column));
  }
}

void StatementWindow::MoveCurrentLine(int delta) {
  const int row = CurrentRow();
  const int to = row + delta;
  // Without a current line `row` is -1, and a step down would make `to` 0, which is a valid row in
  // a table with lines. `row` therefore has to be tested on its own.
  if (row < 0 || to < 0 || to >= model_->rowCount()) return;
  const int column = std::max(0, CurrentCell(Lines).column());
  document_->EditMoveLine(row, delta);
  Lines->setCurrentIndex(model_->index(to, column));
}

// Returns -1 when no cell is current. Callers test for a negative row before they use it as an
// index into the lines.
int StatementWindow::CurrentRow() const {
  const QModelIndex current = CurrentCell(Lines);
  return current.isValid() ? current.row() : -1;
}

void StatementWindow::CopyAsText() {
  if (!Whole()) return;
  QApplication::clipboard()->setText(PlainText());
}

void StatementWindow::ExportCsv() {
  // The check stands before the file dialog, so that no name is asked for a bill that cannot be
  // given out.
  if (!Whole()) return;
  const QString path = AskSavePath(QStringLiteral("Als CSV exportieren"), kCsvFiles);
  if (path.isEmpty()) return;
  // With a byte order mark, so that spreadsheets read the umlauts as UTF-8.
  const std::string csv = "\xEF\xBB\xBF" + statement::StatementCsv(document_->Statement(),
                                                                   document_->Totals(), separator_);
  QString error;
  if (!SaveBytes(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())), &error)) {
    showError(error + QLatin1Char('.'));
  }
}

void StatementWindow::Print() {
  if (!Whole()) return;
  // The number is recorded before the preview opens, because this method gets no answer on whether
  // a page was printed. SavePdf records it only once its file has been written.
  UseInvoiceNumber();
  showPreview(Sheet());
}

void StatementWindow::SavePdf() {
  if (!Whole()) return;
  const QString path = AskSavePath(QStringLiteral("Als PDF speichern"), kPdfFiles);
  if (path.isEmpty()) return;
  QString error;
  PrintSheet sheet = Sheet();
  // The name inside the document, independent of the file's: "Kostenrechnung" alone, or followed
  // by the title where there is one.
  sheet.documentName = kTitle;
  if (!document_->Statement().title.empty()) {
    sheet.documentName += QStringLiteral(" ") + FromUtf8(document_->Statement().title);
  }
  if (!WritePdfShowingProgress(sheet, path, this, &error)) {
    // A false result with an empty text ends quietly. In either case the invoice number is not
    // recorded, as no finished file exists.
    if (!error.isEmpty()) showError(error + QLatin1Char('.'));
    return;
  }
  UseInvoiceNumber();
}

// Inserts an entry picked from the catalogue below the current line and sets the cursor where
// input is still needed: in the amount for an expense, in the rate for a fee with a range, in the
// value for one with a fixed rate. A line of another kind gets the cursor on its text, without an
// editor.
void StatementWindow::AddCatalogFee() {
  const statement::CatalogFee* fee = askCatalogFee();
  if (fee == nullptr) return;
  const int current = CurrentRow();
  const int row = current < 0 ? model_->rowCount() : current + 1;
  statement::Line line = statement::LineFromCatalog(*fee, document_->Statement().matterValue,
                                                    document_->Statement().separator);
  // Only a fee is worked out from the matter's value, so the other kinds do not carry the mark.
  line.followsMatterValue = line.kind == statement::LineKind::kFee;
  document_->EditInsertLine(row, std::move(line));
  if (fee->kind == statement::LineKind::kAmount) {
    // An expense by the page waits for the amount the user works out from the catalogue's.
    const QModelIndex amount = model_->index(row, StatementModel::kAmount);
    Lines->setFocus(Qt::OtherFocusReason);
    Lines->setCurrentIndex(amount);
    Lines->edit(amount);
    return;
  }
  if (fee->kind != statement::LineKind::kFee) {
    Lines->setFocus(Qt::OtherFocusReason);
    Lines->setCurrentIndex(model_->index(row, StatementModel::kText));
    return;
  }
  // A range waits for its rate; a fixed rate for nothing but perhaps another value.
  const int column = statement::HasRateRange(*fee) ? StatementModel::kRate : StatementModel::kValue;
  const QModelIndex index = model_->index(row, column);
  Lines->setFocus(Qt::OtherFocusReason);
  Lines->setCurrentIndex(index);
  // With a fixed rate and a value copied from the head, nothing is missing, and the cell is only
  // made current. With an empty value, or a range of rates, the editor opens at once.
  if (statement::HasRateRange(*fee) || document_->Statement().matterValue.empty())
    Lines->edit(index);
}

void StatementWindow::AddAdvance() {
  const QModelIndex current = CurrentCell(Advances);
  const int row = current.isValid() ? current.row() + 1 : advances_->rowCount();
  document_->EditInsertAdvance(row);
  // The editor opens in the kText column, so the description is typed first and the amount after
  // it.
  const QModelIndex amount = advances_->index(row, AdvancesModel::kText);
  Advances->setFocus(Qt::OtherFocusReason);
  Advances->setCurrentIndex(amount);
  Advances->edit(amount);
}

void StatementWindow::RemoveCurrentAdvance() {
  const QModelIndex current = CurrentCell(Advances);
  if (!current.isValid()) return;
  const int row = current.row();
  document_->EditRemoveAdvance(row);
  if (advances_->rowCount() > 0) {
    // `current` was taken before the removal. As an index it is stale now, but the column number
    // it holds is still the right one; the row is limited to the new last one as for the lines.
    Advances->setCurrentIndex(
        advances_->index(std::min(row, advances_->rowCount() - 1), current.column()));
  }
}

namespace {

// This function and the next carry the list between the core's UTF-8 strings and the Qt strings it
// is stored as. The order is kept, and UseInvoiceNumber depends on that when it compares two
// lists.
QStringList FromNumbers(const std::vector<std::string>& numbers) {
  QStringList list;
  for (const std::string& number : numbers) list.append(FromUtf8(number));
  return list;
}

std::vector<std::string> ToNumbers(const QStringList& list) {
  std::vector<std::string> numbers;
  for (const QString& number : list) numbers.push_back(number.toStdString());
  return numbers;
}

}  // namespace

void StatementWindow::AssignInvoiceNumber() {
  const std::vector<std::string> highest = ToNumbers(loadInvoiceNumbers());
  // The first bill starts a series of the year of its date.
  const std::string number = statement::ProposedInvoiceNumber(highest).value_or(
      std::to_string(document_->Statement().date.year) + "-0001");
  // Recording the number below is no part of the undo stack: taking this edit back empties the
  // field but leaves the number recorded. When storing fails the bill keeps its number, and the
  // user is told.
  document_->EditField(&statement::Statement::invoiceNumber, number);
  if (const QString error =
          storeInvoiceNumbers(FromNumbers(statement::WithInvoiceNumberUsed(highest, number)));
      !error.isEmpty()) {
    showError(error);
  }
  InvoiceNumber->setFocus(Qt::OtherFocusReason);
}

// Records the number of a bill that is going out, including one typed by hand. A draft without a
// number records nothing.
void StatementWindow::UseInvoiceNumber() {
  const std::string& number = document_->Statement().invoiceNumber;
  if (number.empty()) return;
  const std::vector<std::string> highest = ToNumbers(loadInvoiceNumbers());
  const std::vector<std::string> used = statement::WithInvoiceNumberUsed(highest, number);
  // The number was known already, for instance because AssignInvoiceNumber recorded it or the bill
  // is printed a second time, so the store is not written again.
  if (used == highest) return;
  if (const QString error = storeInvoiceNumbers(FromNumbers(used)); !error.isEmpty()) {
    showError(error);
  }
}

void StatementWindow::EditOffice() {
  // The dialog starts from the stored data, not from what an earlier dialog held, and leaving it
  // without accepting stores nothing.
  const std::optional<Office> office = askOffice(loadOffice());
  if (!office) return;
  if (const QString error = storeOffice(*office); !error.isEmpty()) showError(error);
}

namespace {

// The box shows the user's choice where a euro line is offered; elsewhere it is off and disabled,
// and says why, while the statement keeps the choice for a date that offers one again.
void ShowEuroLineChoice(QCheckBox* box, const statement::Statement& statement) {
  const statement::EuroLineOffer offer = statement::EuroLineOfferOf(statement);
  // When the date offers no euro line the box shows off, even though `euroLine` may still be true
  // in the statement.
  const bool checked = offer.offered && statement.euroLine;
  if (box->isChecked() != checked) {
    // Without the blocker, taking the tick away for such a date would send toggled(false), the
    // document would store that, and the user's choice would be lost for good.
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
  }
  box->setEnabled(offer.offered);
  const QString note = FromUtf8(offer.note);
  box->setToolTip(note);
  box->setAccessibleDescription(note);
}

}  // namespace

// Writes the document's head into the fields. It also runs after each edit typed into one of them,
// so a field is written only where it differs from the statement.
void StatementWindow::ShowHead() {
  const statement::Statement& statement = document_->Statement();
  const QString title = FromUtf8(statement.title);
  // setText moves the cursor to the end. Without the comparison, each letter typed in the middle
  // of the title would throw the cursor there.
  if (Title->text() != title) {
    const QSignalBlocker quiet(Title);
    Title->setText(title);
  }
  const auto show = [](QLineEdit* field, const QString& text) {
    if (field->text() == text) return;
    const QSignalBlocker quiet(field);
    field->setText(text);
  };
  show(Client, FromUtf8(statement.client));
  show(FileNumber, FromUtf8(statement.fileNumber));
  show(InvoiceNumber, FromUtf8(statement.invoiceNumber));
  // The value is kept without thousands marks; the field keeps them as typed.
  if (document_->Ungrouped(MatterValue->text().toStdString()) != statement.matterValue) {
    // Reached when the number itself differs from the one typed, as after undoing or opening a
    // file, and not when only the thousands marks do.
    show(MatterValue, document_->Grouped(statement.matterValue));
  }
  const QString address = FromUtf8(statement.clientAddress);
  // setPlainText moves the cursor to the start and drops the field's own undo history, so it must
  // not run while the user types the same text.
  if (ClientAddress->toPlainText() != address) {
    const QSignalBlocker quiet(ClientAddress);
    ClientAddress->setPlainText(address);
  }
  ShowEuroLineChoice(EuroLine, statement);
  // A date field that holds a refused text keeps it until it is mended or left with Escape.
  const auto showDate = [](DateField* field, std::optional<money::Date> date) {
    if (field->Date() != date) field->ShowDate(date);
  };
  showDate(Date, statement.date);
  showDate(EditionDay, statement.editionDay);
  showDate(ServiceFrom, statement.serviceFrom);
  showDate(ServiceUntil, statement.serviceUntil);
  // A period that cannot be is kept as typed, to be mended, and marked at its end.
  ServiceUntil->SetOutsideFault(FromUtf8(statement::ServicePeriodFault(statement)));
}

// Goes through all four fields each time, because the label shows the faults together and
// FaultChanged is connected without regard to the field it came from. Each fault gets a line with
// its field's name, since the label stands apart from the fields; without a fault it takes no
// room.
void StatementWindow::ShowDateFaults() {
  QStringList faults;
  const std::pair<DateField*, QString> fields[] = {
      {Date, QStringLiteral("Datum")},
      {EditionDay, QStringLiteral("Auftrag/anhängig seit")},
      {ServiceFrom, QStringLiteral("Leistung vom")},
      {ServiceUntil, QStringLiteral("bis")}};
  for (const auto& [field, name] : fields) {
    if (!field->Fault().isEmpty()) faults.append(name + QStringLiteral(": ") + field->Fault());
  }
  DateFault->setText(faults.join(QLatin1Char('\n')));
  DateFault->setVisible(!faults.isEmpty());
}

// Sets a new date and first asks about the typed amounts if the date would put them into the other
// currency. Until one of the EditDate calls runs, the document still has the old date.
void StatementWindow::ChangeDate(money::Date date) {
  const statement::Statement& statement = document_->Statement();
  const std::vector<statement::AmountChange> changes = statement::AmountChangesFor(statement, date);
  // No typed amount is affected, so there is nothing to ask.
  if (changes.empty()) {
    document_->EditDate(date);
    return;
  }
  switch (askConvertAmounts(ConvertAmountsQuestion(statement, date, changes))) {
    case CurrencyChoice::kConvert:
      // The date and the converted amounts go to the document in one call, so there is no moment
      // in which the new currency stands beside the old numbers.
      document_->EditDate(date, true);
      break;
    case CurrencyChoice::kKeep:
      document_->EditDate(date);
      break;
    case CurrencyChoice::kCancel:
      // The field already shows the new day, but the document has not changed and will send no
      // HeadChanged to correct it. The old date has to be put back by hand.
      Date->ShowDate(statement.date);
      break;
  }
}

// The one list that ties each label to its sum; BuildSums takes its rows from it and ShowTotals
// its amounts. It copies the pointers, so it may be called only after the labels have been made. A
// new sum needs an entry here and a larger array.
std::array<std::pair<QLabel*, statement::SumKind>, 8> StatementWindow::SumFields() const {
  return {{{Fees, statement::SumKind::kFees},
           {Expenses, statement::SumKind::kExpenses},
           {Net, statement::SumKind::kNet},
           {Vat, statement::SumKind::kVat},
           {Gross, statement::SumKind::kGross},
           {Euro, statement::SumKind::kEuro},
           {AdvancesSum, statement::SumKind::kAdvances},
           {Due, statement::SumKind::kDue}}};
}

void StatementWindow::ShowTotals() {
  const statement::Totals& totals = model_->Totals();
  // The blank is part of the unit, as WithUnit expects. The unit is the one the model gives for
  // this bill, whatever the variable's name says.
  const QString dm = QLatin1Char(' ') + model_->CurrencyUnit();
  // The value is read by the tables of the edition day, which may be DM on a euro bill.
  const QString matterValue = QStringLiteral("Gegenstands&wert (%1):")
                                  .arg(FromUtf8(std::string(money::CurrencyCode(
                                      statement::MatterValueCurrency(model_->Statement())))));
  MatterValueLabel->setText(matterValue);
  MatterValue->setAccessibleName(Spoken(matterValue));
  const statement::Bill bill = statement::MakeBill(model_->Statement(), totals);
  for (const auto& [field, kind] : SumFields()) {
    // Null when the bill has no such sum. The label then shows a dash with the unit, and the euro
    // row disappears altogether.
    const statement::Sum* sum = statement::FindSum(bill, kind);
    const std::optional<money::Money> none;
    // The euro sum is in euro whatever the bill's currency, so its dash must not carry the bill's
    // unit.
    const QString unit = kind == statement::SumKind::kEuro ? QStringLiteral(" EUR") : dm;
    QString text = WithUnit(sum != nullptr ? sum->amount : none, separator_, unit);
    if (sum != nullptr && sum->base) {
      text += QStringLiteral(" (%1)").arg(FromUtf8(
          statement::OnBase(sum->rate, WithUnit(sum->base, separator_, dm).toStdString())));
    }
    // A sum that leaves out a faulty or unfilled line is not final: it says so in its text, in
    // grey as a line not filled in, and to a screen reader in its description, which names the
    // lines left out.
    const bool provisional = sum != nullptr && !sum->complete && sum->amount;
    // A sum that has no amount at all shows the dash and gets no such mark: there is nothing
    // provisional to point to.
    if (provisional) text += QStringLiteral(" (vorläufig)");
    field->setText(text);
    // The name is renewed along with the text and holds the caption too, so a screen reader gives
    // the number together with what it is.
    field->setAccessibleName(SumCaption(kind) + QLatin1Char(' ') + text);
    field->setAccessibleDescription(provisional ? FromUtf8(sum->provisional) : QString());
    field->setToolTip(provisional ? FromUtf8(sum->provisional) : QString());
    QPalette palette;  // empty: the window's own colours
    if (provisional) palette.setColor(QPalette::WindowText, kNoteGrey);
    // Set in either case, so that the grey of an earlier provisional state goes away as soon as
    // the sum is complete.
    field->setPalette(palette);
    if (kind == statement::SumKind::kEuro) {
      // Where the bill has no euro line, the window shows none either.
      field->setVisible(sum != nullptr);
      EuroCaption->setVisible(sum != nullptr);
    }
  }
  // Repeated here so that the box is also right when TotalsChanged comes without HeadChanged.
  ShowEuroLineChoice(EuroLine, model_->Statement());
  // The notes' column shows only while a line has a note, so that an empty column takes no
  // room from the descriptions.
  bool anyNote = false;
  for (const statement::LineTotal& line : totals.lines) anyNote = anyNote || !line.fault.empty();
  // Equal values mean that the column is in the wrong state: hidden although a line has a note, or
  // shown although none has. Only then is it switched, so the columns are not laid out anew at
  // each change.
  if (Lines->isColumnHidden(StatementModel::kNote) == anyNote) {
    Lines->setColumnHidden(StatementModel::kNote, !anyNote);
  }
  ShowEast();
  QStringList notes = StatementNotes(*model_);
  if (!separatorNote_.isEmpty()) notes.append(separatorNote_);
  Notes->setText(notes.join(QLatin1Char('\n')));
  Notes->setVisible(!notes.isEmpty());
  // The notes and the eastern note are part of the foot and the head, which show whole only as
  // far as the screen holds them.
  GiveWayToTheScreen();
}

void StatementWindow::UpdateTitleBar() {
  const QString name = currentFile_.isEmpty() ? QStringLiteral("Unbenannt")
                                              : ShownName(QFileInfo(currentFile_).fileName());
  setWindowFilePath(currentFile_);
  // Qt replaces "[*]" by its mark for unsaved changes while windowModified is set and removes it
  // otherwise. Without this placeholder, setWindowModified below could not show the mark in the
  // title.
  setWindowTitle(QStringLiteral("%1[*] – %2").arg(name, kTitle));
  setWindowModified(!document_->UndoStack()->isClean());
}

// Switches buttons and actions by the current row. With three lines, row 0 can only go down and
// row 2 only up, since 2 + 1 is not below 3. The test for `row >= 0` is needed for moving down as
// well: without a current line, -1 + 1 would be below the number of lines.
void StatementWindow::UpdateLineActions() {
  const int row = CurrentRow();
  const int rows = model_->rowCount();
  RemoveLine->setEnabled(row >= 0);
  RemoveLineAction->setEnabled(row >= 0);
  MoveUp->setEnabled(row > 0);
  MoveUpAction->setEnabled(row > 0);
  MoveDown->setEnabled(row >= 0 && row + 1 < rows);
  MoveDownAction->setEnabled(row >= 0 && row + 1 < rows);
  // The row is tested first, and && stops there, so the lines are not read at -1. InterestAction
  // is not switched here, as it can add a line where none is current.
  LineEditionAction->setEnabled(row >= 0 &&
                                document_->Statement().lines[static_cast<std::size_t>(row)].kind ==
                                    statement::LineKind::kFee);
}

void StatementWindow::ShowEast() {
  const statement::Statement& statement = document_->Statement();
  const EastOffer offer = EastOfferOf(statement);
  // Unlike the euro box, this one shows the stored choice even where no edition offers the
  // reduction, so that the user sees what is still set.
  if (East->isChecked() != statement.east) {
    const QSignalBlocker quiet(East);
    East->setChecked(statement.east);
  }
  // Where no edition has a reduction the box stays off, but one that is on can still be turned
  // off.
  East->setEnabled(offer.offered || statement.east);
  East->setAccessibleDescription(offer.note);
  East->setToolTip(offer.note);
  EastNote->setText(offer.note);
  EastNote->setAccessibleName(offer.note);
}

// Changes the edition of the current fee line through a dialog. It tests the row and the kind
// itself, because activating a cell leads here for any kind of line.
void StatementWindow::EditLineEdition() {
  const int row = CurrentRow();
  if (row < 0) return;
  const statement::Statement& statement = document_->Statement();
  const statement::Line& line = statement.lines[static_cast<std::size_t>(row)];
  if (line.kind != statement::LineKind::kFee) return;
  LineEditionDialog dialog(line, statement::StatementEditionDay(statement), statement.east,
                           model_->index(row, StatementModel::kEdition).data().toString(), this);
  // Set before the dialog runs, so that its date field asks about a far year through the same
  // function as the fields of the head.
  dialog.EditionDay->confirmFarYear = [this](const QString& question) {
    return askFarYear(question);
  };
  // Nothing is written when the dialog was left without accepting. `line` refers into the
  // document, so it is not used once the edit has been made.
  if (const std::optional<LineEdition> value = askLineEdition(dialog)) {
    document_->EditLineEdition(row, value->editionDay, value->east);
  }
  // The focus returns to the edition's cell after a cancelled dialog too, so that the keyboard
  // goes on where it was.
  Lines->setFocus(Qt::OtherFocusReason);
  Lines->setCurrentIndex(model_->index(row, StatementModel::kEdition));
}

// Edits the claim behind the current line when that is an interest line; otherwise it builds a new
// one and inserts it below the current line.
void StatementWindow::EditInterest() {
  const int current = CurrentRow();
  const auto& lines = document_->Statement().lines;
  const bool edit = current >= 0 &&
                    lines[static_cast<std::size_t>(current)].kind == statement::LineKind::kInterest;
  statement::Line line;
  if (edit) {
    // The dialog works on a copy. The document changes only when the result is handed back below,
    // so cancelling leaves the line as it was.
    line = lines[static_cast<std::size_t>(current)];
  } else {
    line.kind = statement::LineKind::kInterest;
    // The tax default depends on the kind, so the kind has to be set first.
    line.vat = statement::VatByDefault(line.kind, line.law);
  }
  InterestLineDialog dialog(line, this);
  for (DateField* field : {dialog.From, dialog.To, dialog.Arose}) {
    field->confirmFarYear = [this](const QString& question) { return askFarYear(question); };
  }
  std::optional<statement::Line> value = askInterestLine(dialog);
  if (value) {
    // The dialog's amount may have been typed with thousands marks; it is stored without them,
    // like the matter's value in the head.
    value->amount = document_->Ungrouped(value->amount);
    if (edit) {
      document_->EditWholeLine(current, std::move(*value));
    } else {
      document_->EditInsertLine(current + 1, std::move(*value));
    }
  }
  // The cursor stays on the edited line or, after cancelling, where it was; after an insertion it
  // goes to the new line. With row 2 current this gives 2, 2 and 3. Cancelling in an empty table
  // gives 0, which the test below rejects, as there is no such row.
  const int row = edit || !value ? std::max(current, 0) : current + 1;
  Lines->setFocus(Qt::OtherFocusReason);
  if (row < model_->rowCount()) Lines->setCurrentIndex(model_->index(row, StatementModel::kText));
}

void StatementWindow::UpdateRecentMenu() {
  // The menu is built anew at each change. clear() deletes the actions the menu owns, and their
  // connections go with them.
  RecentMenu->clear();
  const QStringList files = recent_ != nullptr ? recent_->Files() : QStringList();
  int number = 0;
  for (const QString& path : files) {
    ++number;
    QString caption = ShownName(QFileInfo(path).fileName());
    // A single & in a file name would be taken for the mark of a mnemonic and disappear; doubled,
    // it is shown as itself.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action = RecentMenu->addAction(QStringLiteral("&%1 %2").arg(number).arg(caption));
    action->setObjectName(QStringLiteral("RecentFile%1").arg(number));
    action->setToolTip(ShownName(path));
    action->setStatusTip(ShownName(path));
    // The path is captured by copy, because `files` ends with this method while the action stays
    // in the menu.
    connect(action, &QAction::triggered, this, [this, path] { emit OpenFileRequested(path); });
  }
  // An empty list and a window without any list look the same: the submenu is greyed out.
  RecentMenu->setEnabled(!files.isEmpty());
}

void StatementWindow::SetCurrentFile(const QString& path) {
  // Kept as an absolute name, since MayReplace compares it with the absolute form of the path to
  // be written. A relative one would not match, and a change on the disk would go unnoticed.
  currentFile_ = path.isEmpty() ? QString() : AbsoluteName(path);
  // The next open dialog starts where this statement lies. Said once: a settings file that
  // cannot keep the folder would say so at every save.
  if (!currentFile_.isEmpty()) {
    if (const QString error = KeepFolderOf(currentFile_);
        !error.isEmpty() && !settingsFaultShown_) {
      settingsFaultShown_ = true;
      showError(error);
    }
  }
  UpdateTitleBar();
}

// Returns an empty path when the user cancels; the callers then stop without a message. The suffix
// goes into the suggested name as well as to the dialog, so the two agree.
QString StatementWindow::AskSavePath(const QString& title, const SaveKind& kind) {
  return askFileName(title, SuggestedName(kind.suffix), kind.filter, kind.suffix);
}

QString StatementWindow::SuggestedName(const QString& suffix) const {
  // completeBaseName drops only the last suffix: "Akte.2.pdf" gives "Akte.2". A bill without a
  // file is named after its title.
  QString base = currentFile_.isEmpty() ? FromUtf8(document_->Statement().title)
                                        : QFileInfo(currentFile_).completeBaseName();
  // Characters that file systems or file managers refuse do not go into the name.
  static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
  // A refused character is replaced and not removed, so the parts around it stay apart: "A/B:
  // Kosten" becomes "A_B_ Kosten".
  for (QChar& c : base) {
    if (kRefused.contains(c) || c.category() == QChar::Other_Control) c = QLatin1Char('_');
  }
  base = base.trimmed();
  // A title of blanks alone is empty after trimming, and a name with a leading dot would be hidden
  // on Unix systems. Both fall back to the fixed name, so the suggestion is never just a suffix.
  if (base.isEmpty() || base.startsWith(QLatin1Char('.'))) base = QStringLiteral("Kostenrechnung");
  // The name is cut to 100 characters before the suffix is added, so that a long title cannot push
  // the suffix out.
  return base.left(100) + QLatin1Char('.') + suffix;
}
