#include "ui/table/fee_table_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <vector>

#include "convert/float_to_text.h"
#include "convert/grouped_number.h"
#include "convert/text_to_float.h"
#include "fees/edition_catalog.h"
#include "fees/fee_table.h"
#include "ui/common/accessibility.h"
#include "ui/common/chart.h"
#include "ui/common/clipboard.h"
#include "ui/common/controls.h"
#include "ui/common/csv.h"
#include "ui/common/file_dialog.h"
#include "ui/common/model_texts.h"
#include "ui/common/print_sheet.h"
#include "ui/common/save_file.h"
#include "ui/common/scrolling_fields.h"
#include "ui/common/scrolling_text.h"
#include "ui/common/wrapping_header.h"
#include "ui/table/fee_chart.h"
#include "ui/table/fee_table_model.h"
#include "ui/table/frozen_column_table.h"
#include "ui/table/rule_texts.h"

namespace {

const QString kTitle = QStringLiteral("Gebührentabelle");

// A count or a value for the reader, with thousands marks.
QString Grouped(double value, char separator) {
  return QString::fromStdString(
      convert::GroupThousands(convert::FloatToText(value, separator), separator));
}

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

QString Code(const fees::Edition& edition) { return Utf8(money::CurrencyCode(edition.currency)); }

money::Date Today() {
  const QDate today = QDate::currentDate();
  return {today.year(), today.month(), today.day()};
}

QString Rows(double count, char separator) {
  return count == 1 ? QStringLiteral("1 Zeile")
                    : QStringLiteral("%1 Zeilen").arg(Grouped(count, separator));
}

}  // namespace

FeeTableWindow::FeeTableWindow(char separator, QWidget* parent)
    : QWidget(parent, Qt::Window), separator_(separator) {
  AccessibleAsWindow(staticMetaObject);
  setObjectName(QStringLiteral("FeeTableWindow"));
  setWindowTitle(kTitle);
  // Closing the main window ends the program even while this window is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  // It may shrink only as far as its choices, a few rows and its buttons still show: the
  // height follows from the layout, in which the table keeps four rows (see Apply) and the rules
  // two lines, and the choices scroll where the screen is low.
  setMinimumWidth(560);
  resize(860, 760);
  FitIntoScreen(this);

  QFormLayout* choices = BuildChoices();
  QLayout* tableHead = BuildTable();
  BuildRules();
  QLayout* buttons = BuildButtons();
  QLayout* layout = LayOut(choices, tableHead, buttons);
  SetUpDialogs();
  Connect();

  FillEditions();
  Apply();
  // The minimum height from the layout, before the window is first shown.
  layout->activate();
  GiveWayToTheScreen(this, {choicesArea_});
  FitIntoScreen(this);
  Law->setFocus(Qt::OtherFocusReason);
}

QFormLayout* FeeTableWindow::BuildChoices() {
  Law = MakeNamed<QComboBox>("Law");
  for (const fees::Law law : fees::kWindowOrder) {
    Law->addItem(Utf8(fees::DisplayName(fees::InfoOf(law))), static_cast<int>(law));
  }
  Edition = MakeNamed<QComboBox>("Edition");
  East = MakeNamed<QComboBox>("East");
  Upto = MakeNamed<QLineEdit>("Upto", Grouped(1000000, separator_));
  Rates = MakeNamed<QLineEdit>("Rates");
  // Put together, not by arg(): "7%15/10" would read as the placeholder %15.
  const QString example =
      QStringLiteral("3/10 5/10 7") + QLatin1Char(separator_) + QStringLiteral("5/10 13/10 20/10");
  Rates->setPlaceholderText(QStringLiteral("z. B. ") + example);
  Rates->setAccessibleDescription(
      QStringLiteral("Sätze der vollen Gebühr, durch Leerzeichen getrennt, zum Beispiel ") +
      example);
  Rates->setToolTip(Rates->accessibleDescription());
  Euro = MakeNamed<QCheckBox>("Euro", QStringLiteral("&Euro-Beträge zeigen"));
  Euro->setAccessibleName(Spoken(Euro->text()));
  ShowButton = MakeButton("ShowButton", QStringLiteral("&Anzeigen"));

  auto* choices = new QFormLayout;
  choices_ = choices;
  choices->addRow(LabelFor(Law, QStringLiteral("&Gebührenordnung:")), Law);
  choices->addRow(LabelFor(Edition, QStringLiteral("&Fassung:")), Edition);
  // Shown only where the edition has the reduction.
  EastLabel = LabelFor(East, QStringLiteral("Ermäßigung für die &neuen Länder:"));
  choices->addRow(EastLabel, East);
  UptoLabel = LabelFor(Upto, QStringLiteral("&Bis Gegenstandswert (DM):"));
  choices->addRow(UptoLabel, Upto);
  choices->addRow(LabelFor(Rates, QStringLiteral("Gebühren&sätze:")), Rates);
  auto* apply = new QHBoxLayout;
  apply->addWidget(Euro);
  apply->addStretch();
  apply->addWidget(ShowButton);
  choices->addRow(apply);

  return choices;
}

QLayout* FeeTableWindow::BuildTable() {
  Model = new FeeTableModel(separator_, this);
  Model->setObjectName(QStringLiteral("Model"));
  Table = MakeNamed<FrozenColumnTable>("Table");
  Header = new WrappingHeader(Table);
  Table->setHorizontalHeader(Header);
  Table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setSortingEnabled(false);  // the rows keep the order of the law's table
  Table->setTabKeyNavigation(false);
  Table->setAlternatingRowColors(true);
  Table->verticalHeader()->setVisible(false);
  // Rows a line of text high, not the style's roomy default, so that a law's table shows
  // many rows at once.
  Table->verticalHeader()->setMinimumSectionSize(1);
  Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 4);
  Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Table->setModel(Model);
  Table->Frozen()->setAccessibleName(QStringLiteral("Gegenstandswerte"));
  KeepCellFocusWithView(Table);
  Empty = MakeNamed<QLabel>("Empty");
  Empty->setWordWrap(true);
  Empty->setAlignment(Qt::AlignCenter);
  Empty->setTextFormat(Qt::PlainText);
  Empty->setFrameShape(QFrame::StyledPanel);
  Empty->setFocusPolicy(Qt::TabFocus);
  RowCount = MakeNamed<QLabel>("RowCount");
  tableLabel_ = LabelFor(Table, QStringLiteral("&Tabelle:"));
  Table->setAccessibleName(kTitle);

  auto* tableHead = new QHBoxLayout;
  tableHead->addWidget(tableLabel_);
  tableHead->addStretch();
  tableHead->addWidget(RowCount);
  ChartButton = MakeButton("ChartButton", QStringLiteral("Diagra&mm"));
  ChartButton->setCheckable(true);
  ChartButton->setAccessibleDescription(
      QStringLiteral("Zeigt statt der Tabelle die volle Gebühr gewählter Fassungen als Diagramm"));
  tableHead->addWidget(ChartButton);

  return tableHead;
}

void FeeTableWindow::BuildRules() {
  Rules = MakeNamed<QLabel>("Rules");
  Rules->setWordWrap(true);
  Rules->setTextFormat(Qt::PlainText);
  Rules->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Rules->setAccessibleName(QStringLiteral("Berechnungsgrundlagen"));
  // An edition's rules run to a dozen lines; they scroll below the table, which keeps its room.
  rulesArea_ = ScrollingText(Rules, 4, "RulesArea");
  rulesArea_->setAccessibleName(QStringLiteral("Hinweise zur Tabelle"));
}

QLayout* FeeTableWindow::BuildButtons() {
  CopyButton = MakeButton("CopyButton", QStringLiteral("&Kopieren"));
  CsvButton = MakeButton("CsvButton", QStringLiteral("&CSV speichern…"));
  PrintButton = MakeButton("PrintButton", QStringLiteral("&Drucken…"));
  PdfButton = MakeButton("PdfButton", QStringLiteral("&PDF speichern…"));
  CloseButton = MakeButton("CloseButton", QStringLiteral("Schl&ießen"));
  Status = MakeNamed<QLabel>("Status");
  Status->setTextFormat(Qt::PlainText);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {CopyButton, CsvButton, PrintButton, PdfButton}) {
    buttons->addWidget(button);
  }
  buttons->addStretch();
  buttons->addWidget(CloseButton);

  return buttons;
}

QLayout* FeeTableWindow::LayOut(QLayout* choices, QLayout* tableHead, QLayout* buttons) {
  auto* layout = new QVBoxLayout(this);
  // Where the screen is low, the choices scroll: the table keeps its rows.
  auto* choiceFields = MakeNamed<QWidget>("ChoiceFields");
  choices->setContentsMargins(0, 0, 0, 0);
  choiceFields->setLayout(choices);
  // At least a choice and the top of the next, which tells that they scroll.
  choicesArea_ = new ScrollingFields(choiceFields, Law->sizeHint().height() * 3 / 2, "ChoicesArea");
  choicesArea_->setAccessibleName(QStringLiteral("Auswahl der Tabelle"));
  layout->addWidget(choicesArea_);
  layout->addLayout(tableHead);
  tableOrEmpty_ = new QStackedLayout;
  tableOrEmpty_->addWidget(Table);
  tableOrEmpty_->addWidget(Empty);
  layout->addLayout(tableOrEmpty_, 1);
  layout->addWidget(rulesArea_);
  layout->addLayout(buttons);
  layout->addWidget(Status);

  setTabOrder(Law, Edition);
  setTabOrder(Edition, East);
  setTabOrder(East, Upto);
  setTabOrder(Upto, Rates);
  setTabOrder(Rates, Euro);
  setTabOrder(Euro, ShowButton);
  setTabOrder(ShowButton, ChartButton);
  setTabOrder(ChartButton, Table);
  setTabOrder(Table, rulesArea_);
  setTabOrder(rulesArea_, CopyButton);
  setTabOrder(CopyButton, CsvButton);
  setTabOrder(CsvButton, PrintButton);
  setTabOrder(PrintButton, PdfButton);
  setTabOrder(PdfButton, CloseButton);
  return layout;
}

void FeeTableWindow::SetUpDialogs() {
  showError = [this](const QString& message) { QMessageBox::warning(this, kTitle, message); };
  askFileName = std::bind_front(AskSaveFileName, this);
  showPreview = [this](const PrintSheet& sheet) { ShowPrintPreview(sheet, this); };
}

void FeeTableWindow::Connect() {
  auto* copy = new QAction(QStringLiteral("Kopieren"), Table);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  Table->addAction(copy);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);

  connect(Law, &QComboBox::currentIndexChanged, this, [this] {
    FillEditions();
    Apply();
  });
  connect(Edition, &QComboBox::currentIndexChanged, this, [this] {
    FillEdition();
    Apply();
  });
  connect(East, &QComboBox::currentIndexChanged, this, [this] { Apply(); });
  connect(Euro, &QCheckBox::toggled, this, [this] { Apply(); });
  connect(Upto, &QLineEdit::returnPressed, this, [this] { Apply(); });
  connect(Rates, &QLineEdit::returnPressed, this, [this] { Apply(); });
  connect(ShowButton, &QPushButton::clicked, this, [this] { Apply(); });
  connect(copy, &QAction::triggered, this, &FeeTableWindow::CopySelection);
  connect(CopyButton, &QPushButton::clicked, this, &FeeTableWindow::CopySelection);
  connect(CsvButton, &QPushButton::clicked, this, &FeeTableWindow::SaveCsv);
  connect(PrintButton, &QPushButton::clicked, this, &FeeTableWindow::Print);
  connect(PdfButton, &QPushButton::clicked, this, &FeeTableWindow::SavePdf);
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
  connect(ChartButton, &QPushButton::toggled, this, &FeeTableWindow::ShowTableOrChart);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
}

FeeTableWindow::~FeeTableWindow() = default;

QString FeeTableWindow::LawName() const {
  return Utf8(fees::DisplayName(fees::InfoOf(Model->Choice().edition->law)));
}

const fees::Edition& FeeTableWindow::ChosenEdition() const {
  const auto law = static_cast<fees::Law>(Law->currentData().toInt());
  const std::vector<const fees::Edition*> editions = fees::EditionsOf(fees::kEditions, law);
  const int index = std::clamp(Edition->currentIndex(), 0, static_cast<int>(editions.size()) - 1);
  return *editions[static_cast<std::size_t>(index)];
}

void FeeTableWindow::FillEditions() {
  const auto law = static_cast<fees::Law>(Law->currentData().toInt());
  const fees::Edition* preselected = fees::DefaultEdition(law, Today());
  const QSignalBlocker blocker(Edition);
  Edition->clear();
  for (const fees::Edition* edition : fees::EditionsOf(fees::kEditions, law)) {
    Edition->addItem(
        QStringLiteral("%1 (%2)").arg(Utf8(edition->name), Utf8(fees::DescribeDays(*edition))));
    if (edition == preselected) Edition->setCurrentIndex(Edition->count() - 1);
  }
  FillEdition();
}

void FeeTableWindow::FillEdition() {
  const fees::Edition& edition = ChosenEdition();
  {
    const QSignalBlocker blocker(East);
    East->clear();
    East->addItem(QStringLiteral("keine"), 0);
    for (const fees::EastPeriod& period : edition.east.PeriodsWithin(edition.first, edition.last)) {
      East->addItem(
          QStringLiteral("%1 % (%2 bis %3)")
              .arg(QString::number(period.percent), Utf8(money::FormatGermanDate(period.first)),
                   Utf8(money::FormatGermanDate(period.last))),
          period.percent);
    }
  }
  const bool east = East->count() > 1;
  choices_->setRowVisible(East, east);
  // For whom the reduction is, as the edition's rule says.
  East->setAccessibleDescription(east ? Utf8(edition.east.source) : QString());
  East->setToolTip(East->accessibleDescription());
  // Euro amounts beside the fees are for DM tables; a euro table shows its cents.
  const bool dm = edition.currency == money::Currency::kDm;
  Euro->setVisible(dm);
  UptoLabel->setText(QStringLiteral("&Bis Gegenstandswert (%1):").arg(Code(edition)));
  Upto->setAccessibleName(Spoken(UptoLabel->text()));
  Upto->setAccessibleDescription(
      QStringLiteral("Gegenstandswert in %1, Tausender dürfen durch %2 abgesetzt sein, zum "
                     "Beispiel %3")
          .arg(Code(edition),
               convert::GroupMark(separator_) == '.' ? QStringLiteral("Punkte")
                                                     : QStringLiteral("Kommas"),
               Grouped(1000000, separator_)));
  Upto->setToolTip(Upto->accessibleDescription());
}

QString FeeTableWindow::AskSavePath(const QString& title, const SaveKind& kind) {
  return askFileName(title, FeeTableFileName(*Model->Choice().edition, kind.suffix), kind.filter,
                     kind.suffix);
}

void FeeTableWindow::Fail(QWidget* field, const QString& message) {
  field->setFocus(Qt::OtherFocusReason);
  showError(message + QLatin1Char('.'));
}

bool FeeTableWindow::Apply() {
  FeeTableChoice choice;
  choice.edition = &ChosenEdition();
  choice.euro = Euro->isChecked() && choice.edition->currency == money::Currency::kDm;
  choice.eastPercent = East->currentData().toInt();

  const std::string uptoText = Upto->text().toStdString();
  const std::optional<double> upto = convert::ParseGroupedAmount(uptoText, separator_);
  if (!upto) {
    Fail(Upto, QString::fromStdString(convert::ConvertErrorMessage(uptoText)));
    return false;
  }
  choice.upto = *upto;
  const std::uint64_t rows = FeeTableModel::RowCountFor(choice);
  if (rows > kMaxRows) {
    Fail(Upto,
         QStringLiteral("Bis %1 %2 hätte die Tabelle %3; sie zeigt höchstens %4. "
                        "Bitte einen kleineren Gegenstandswert eingeben")
             .arg(Upto->text(), Code(*choice.edition), Rows(static_cast<double>(rows), separator_),
                  Grouped(kMaxRows, separator_)));
    return false;
  }

  auto rates = ParseRateList(Rates->text(), separator_);
  if (const auto* message = std::get_if<QString>(&rates)) {
    Fail(Rates, *message);
    return false;
  }
  choice.rates = std::get<QList<RateColumn>>(std::move(rates));

  Model->SetChoice(std::move(choice));
  Header->FitToContents();
  // Four whole rows under the header, however high its wrapped captions are: a laptop's screen
  // at 200 % holds them beside the buttons, the rules and a choice.
  Table->setMinimumHeight(Header->sizeHint().height() +
                          Table->verticalHeader()->defaultSectionSize() * 4 +
                          2 * Table->frameWidth());
  Table->UpdateFrozenGeometry();
  setWindowTitle(kTitle + QLatin1Char(' ') + LawName());
  RowCount->setText(Rows(Model->rowCount(), separator_));
  const bool empty = Model->rowCount() == 0;
  if (empty) {
    const fees::Edition& edition = *Model->Choice().edition;
    Empty->setText(QStringLiteral("Bis %1 %3 hat die Tabelle keine Zeile: Ihre erste Zeile gilt "
                                  "für Gegenstandswerte bis %2 %3. Bitte einen Gegenstandswert "
                                  "ab %2 %3 eingeben.")
                       .arg(Grouped(Model->Choice().upto, separator_),
                            Grouped(fees::EditionTableRowAt(edition, 0).bound, separator_),
                            Code(edition)));
    Empty->setAccessibleName(Empty->text());
  }
  ShowTableOrChart();
  const FeeTableChoice& shown = Model->Choice();
  Rules->setText(
      RuleTexts(*shown.edition, shown.eastPercent, shown.euro, separator_).join(QLatin1Char('\n')));
  Status->clear();
  return true;
}

void FeeTableWindow::ShowTableOrChart() {
  const FeeTableChoice& shown = Model->Choice();
  // Alt+T while the chart is shown gives the table back, as the chart button does.
  tableLabel_->setBuddy(ChartButton->isChecked() ? static_cast<QWidget*>(ChartButton) : Table);
  if (!ChartButton->isChecked()) {
    tableOrEmpty_->setCurrentWidget(Model->rowCount() == 0 ? static_cast<QWidget*>(Empty) : Table);
    return;
  }
  // Made on first demand, so that opening the window costs nothing for it.
  if (chart_ == nullptr) {
    chart_ = new FeeChartPanel(separator_, this);
    tableOrEmpty_->addWidget(chart_);
    setTabOrder(ChartButton, chart_->Editions);
    setTabOrder(chart_->Editions, chart_->View);
    setTabOrder(chart_->View, chart_->CopyImageButton);
    setTabOrder(chart_->CopyImageButton, Table);
  }
  chart_->ShowFor(*shown.edition, shown.upto);
  tableOrEmpty_->setCurrentWidget(chart_);
}

TextTable FeeTableWindow::SelectedTexts() const {
  QList<int> rows;
  for (const QModelIndex& index : Table->selectionModel()->selectedRows()) {
    rows.append(index.row());
  }
  std::sort(rows.begin(), rows.end());
  if (rows.isEmpty()) {
    rows.resize(Model->rowCount());
    for (int row = 0; row < rows.size(); ++row) rows[row] = row;
  }
  return ModelTexts(*Model, rows, true);
}

PrintSheet FeeTableWindow::Sheet() const {
  const FeeTableChoice& choice = Model->Choice();
  PrintSheet sheet;
  sheet.title = kTitle + QLatin1Char(' ') + LawName();
  sheet.preamble = {LegalVersionText(*choice.edition),
                    QStringLiteral("Gegenstandswerte bis %1 %2")
                        .arg(Grouped(choice.upto, separator_), Code(*choice.edition))};
  if (choice.eastPercent != 0) {
    sheet.preamble.append(
        QStringLiteral("Ermäßigung für die neuen Länder: %1 %").arg(choice.eastPercent));
  }
  const fees::FeeTableQuery& query = Model->Query();
  const std::vector<fees::FeeTableColumn> columns = fees::FeeTableColumns(query);
  for (const fees::FeeTableColumn& column : columns) {
    sheet.table.columns.append({ColumnHeader(choice, column), SheetColumnKind::kNumber, false, {}});
  }
  // The rows the window shows, which it keeps within what a view holds.
  const int rows = Model->rowCount();
  sheet.table.rows.reserve(rows);
  for (int row = 0; row < rows; ++row) {
    const fees::FeeTableLine line = fees::FeeTableLineAt(query, static_cast<std::uint64_t>(row));
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(columns.size()));
    for (std::size_t column = 0; column < columns.size(); ++column) {
      cells.append(CellText(line, column, separator_, true));
    }
    sheet.table.rows.append(std::move(cells));
  }
  if (rows == 0) sheet.notes = {Empty->text()};
  if (ChartButton->isChecked()) {
    sheet.figures.append(
        {[chart = chart_->View->Shown()](QPainter& painter, const QRectF& area, const QFont& font) {
           PaintChart(painter, area, chart, font);
         },
         0.62});
  }
  sheet.appendixTitle = QStringLiteral("Berechnungsgrundlagen");
  sheet.appendix = RuleTexts(*choice.edition, choice.eastPercent, choice.euro, separator_);
  return sheet;
}

void FeeTableWindow::CopySelection() {
  const TextTable texts = SelectedTexts();
  CopyToClipboard(texts);
  Status->setText(texts.rows.size() == 1
                      ? QStringLiteral("1 Zeile kopiert.")
                      : QStringLiteral("%1 Zeilen kopiert.").arg(texts.rows.size()));
}

void FeeTableWindow::SaveCsv() {
  const QString path = AskSavePath(QStringLiteral("Als CSV speichern"), kCsvFiles);
  if (path.isEmpty()) return;
  QString error;
  // Plain numbers, as spreadsheets read them back whatever their thousands settings.
  const TextTable texts = AllModelTexts(*Model, FeeTableModel::kPlainTextRole);
  if (!SaveBytes(path, CsvBytes(texts, CsvFieldSeparator(separator_)), &error)) {
    // An earlier "Gespeichert" would claim a save that just failed.
    Status->clear();
    showError(error + QLatin1Char('.'));
    return;
  }
  Status->setText(QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(path)));
}

void FeeTableWindow::Print() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const PrintSheet sheet = Sheet();
  QApplication::restoreOverrideCursor();
  showPreview(sheet);
}

void FeeTableWindow::SavePdf() {
  const QString path = AskSavePath(QStringLiteral("Als PDF speichern"), kPdfFiles);
  if (path.isEmpty()) return;
  QString error;
  if (!WritePdfShowingProgress(Sheet(), path, this, &error)) {
    Status->clear();
    if (!error.isEmpty()) showError(error + QLatin1Char('.'));
    return;
  }
  Status->setText(QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(path)));
}

QString FeeTableFileName(const fees::Edition& edition, const QString& suffix) {
  QString name = kTitle + QLatin1Char(' ') + Utf8(edition.name);
  // Characters that file systems or file managers refuse do not go into the name.
  static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
  for (QChar& c : name) {
    if (kRefused.contains(c) || c.category() == QChar::Other_Control) c = QLatin1Char('_');
  }
  return name + QLatin1Char('.') + suffix;
}

FeeTableWindow* ShowFeeTableWindow(QWidget* owner, char separator) {
  auto* window = owner->findChild<FeeTableWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (window == nullptr) window = new FeeTableWindow(separator, owner);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}
