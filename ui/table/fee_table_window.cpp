#include "ui/table/fee_table_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "convert/float_to_text.h"
#include "convert/text_to_float.h"
#include "ui/common/clipboard.h"
#include "ui/common/controls.h"
#include "ui/common/csv.h"
#include "ui/common/file_dialog.h"
#include "ui/common/model_texts.h"
#include "ui/common/print_sheet.h"
#include "ui/common/save_file.h"
#include "ui/common/wrapping_header.h"
#include "ui/table/fee_table_model.h"
#include "ui/table/rule_texts.h"

namespace {

const QString kTitle = QStringLiteral("Gebührentabelle");

}  // namespace

TFeeTableWindow::TFeeTableWindow(char separator, QWidget* parent)
    : QWidget(parent, Qt::Window), separator_(separator) {
  setObjectName(QStringLiteral("FeeTableWindow"));
  setWindowTitle(kTitle);
  // Closing the main window ends the program even while this window is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(820, 620);

  Schedule = MakeNamed<QComboBox>("Schedule");
  for (const fees::NamedSchedule& named : fees::kNamedSchedules) {
    Schedule->addItem(QString::fromUtf8(fees::DisplayName(named)));
  }
  Upto = MakeNamed<QLineEdit>("Upto", QStringLiteral("1000000"));
  Rates = MakeNamed<QLineEdit>("Rates");
  const QString example =
      QStringLiteral("3/10 5/10 7%15/10 13/10 20/10").arg(QLatin1Char(separator));
  Rates->setPlaceholderText(QStringLiteral("z. B. ") + example);
  Rates->setAccessibleDescription(
      QStringLiteral("Sätze der vollen Gebühr, durch Leerzeichen getrennt, zum Beispiel ") +
      example);
  Rates->setToolTip(Rates->accessibleDescription());
  Euro = MakeNamed<QCheckBox>("Euro", QStringLiteral("&Euro-Beträge zeigen"));
  Euro->setAccessibleName(Spoken(Euro->text()));
  ShowButton = MakeButton("ShowButton", QStringLiteral("&Anzeigen"));

  Model = new FeeTableModel(separator, this);
  Model->setObjectName(QStringLiteral("Model"));
  Table = MakeNamed<QTableView>("Table");
  Header = new WrappingHeader(Table);
  Table->setHorizontalHeader(Header);
  Table->setModel(Model);
  Table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setSortingEnabled(false);  // the rows keep the order of the law's table
  Table->setTabKeyNavigation(false);
  Table->setAlternatingRowColors(true);
  Table->verticalHeader()->setVisible(false);
  RowCount = MakeNamed<QLabel>("RowCount");
  auto* tableLabel = LabelFor(Table, QStringLiteral("&Tabelle:"));
  Table->setAccessibleName(kTitle);

  Rules = MakeNamed<QLabel>("Rules");
  Rules->setWordWrap(true);
  Rules->setTextFormat(Qt::PlainText);
  Rules->setTextInteractionFlags(Qt::TextSelectableByMouse);

  CopyButton = MakeButton("CopyButton", QStringLiteral("&Kopieren"));
  CsvButton = MakeButton("CsvButton", QStringLiteral("&CSV speichern…"));
  PrintButton = MakeButton("PrintButton", QStringLiteral("&Drucken…"));
  PdfButton = MakeButton("PdfButton", QStringLiteral("&PDF speichern…"));
  CloseButton = MakeButton("CloseButton", QStringLiteral("Schl&ießen"));
  Status = MakeNamed<QLabel>("Status");
  Status->setTextFormat(Qt::PlainText);

  auto* choices = new QFormLayout;
  choices->addRow(LabelFor(Schedule, QStringLiteral("&Gebührenordnung:")), Schedule);
  choices->addRow(LabelFor(Upto, QStringLiteral("&Bis Gegenstandswert (DM):")), Upto);
  choices->addRow(LabelFor(Rates, QStringLiteral("Gebühren&sätze:")), Rates);
  auto* apply = new QHBoxLayout;
  apply->addWidget(Euro);
  apply->addStretch();
  apply->addWidget(ShowButton);
  choices->addRow(apply);

  auto* tableHead = new QHBoxLayout;
  tableHead->addWidget(tableLabel);
  tableHead->addStretch();
  tableHead->addWidget(RowCount);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {CopyButton, CsvButton, PrintButton, PdfButton}) {
    buttons->addWidget(button);
  }
  buttons->addStretch();
  buttons->addWidget(CloseButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addLayout(tableHead);
  layout->addWidget(Table, 1);
  layout->addWidget(Rules);
  layout->addLayout(buttons);
  layout->addWidget(Status);

  setTabOrder(Schedule, Upto);
  setTabOrder(Upto, Rates);
  setTabOrder(Rates, Euro);
  setTabOrder(Euro, ShowButton);
  setTabOrder(ShowButton, Table);
  setTabOrder(Table, CopyButton);
  setTabOrder(CopyButton, CsvButton);
  setTabOrder(CsvButton, PrintButton);
  setTabOrder(PrintButton, PdfButton);
  setTabOrder(PdfButton, CloseButton);

  showError = [this](const QString& message) { QMessageBox::warning(this, kTitle, message); };
  askFileName = std::bind_front(AskSaveFileName, this);
  showPreview = [this](const QTextDocument& sheet) { ShowPrintPreview(sheet, this); };

  auto* copy = new QAction(QStringLiteral("Kopieren"), Table);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  Table->addAction(copy);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);

  connect(Schedule, &QComboBox::currentIndexChanged, this, [this] { Apply(); });
  connect(Euro, &QCheckBox::toggled, this, [this] { Apply(); });
  connect(Upto, &QLineEdit::returnPressed, this, [this] { Apply(); });
  connect(Rates, &QLineEdit::returnPressed, this, [this] { Apply(); });
  connect(ShowButton, &QPushButton::clicked, this, [this] { Apply(); });
  connect(copy, &QAction::triggered, this, &TFeeTableWindow::CopySelection);
  connect(CopyButton, &QPushButton::clicked, this, &TFeeTableWindow::CopySelection);
  connect(CsvButton, &QPushButton::clicked, this, &TFeeTableWindow::SaveCsv);
  connect(PrintButton, &QPushButton::clicked, this, &TFeeTableWindow::Print);
  connect(PdfButton, &QPushButton::clicked, this, &TFeeTableWindow::SavePdf);
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  Apply();
  Schedule->setFocus(Qt::OtherFocusReason);
}

TFeeTableWindow::~TFeeTableWindow() = default;

QString TFeeTableWindow::ScheduleName() const {
  return QString::fromUtf8(fees::DisplayName(*Model->Choice().schedule));
}

QString TFeeTableWindow::AskSavePath(const QString& title, const SaveKind& kind) {
  const QString suggested =
      kTitle + QLatin1Char(' ') + ScheduleName() + QLatin1Char('.') + kind.suffix;
  return askFileName(title, suggested, kind.filter, kind.suffix);
}

void TFeeTableWindow::Fail(QWidget* field, const QString& message) {
  field->setFocus(Qt::OtherFocusReason);
  showError(message + QLatin1Char('.'));
}

bool TFeeTableWindow::Apply() {
  FeeTableChoice choice;
  choice.schedule = &fees::kNamedSchedules[std::max(0, Schedule->currentIndex())];
  choice.euro = Euro->isChecked();

  const std::string uptoText = Upto->text().toStdString();
  const std::optional<double> upto = convert::ParseAmount(uptoText, separator_);
  if (!upto) {
    Fail(Upto, QString::fromStdString(convert::ConvertErrorMessage(uptoText)));
    return false;
  }
  choice.upto = *upto;
  const std::uint64_t rows = FeeTableModel::RowCountFor(choice);
  if (rows > kMaxRows) {
    Fail(Upto, QStringLiteral("Bis %1 DM hätte die Tabelle %2 Zeilen; sie zeigt höchstens %3. "
                              "Bitte einen kleineren Gegenstandswert eingeben")
                   .arg(Upto->text())
                   .arg(rows)
                   .arg(kMaxRows));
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
  setWindowTitle(kTitle + QLatin1Char(' ') + ScheduleName());
  RowCount->setText(Model->rowCount() == 1 ? QStringLiteral("1 Zeile")
                                           : QStringLiteral("%1 Zeilen").arg(Model->rowCount()));
  Rules->setText(RuleTexts(*Model->Choice().schedule, Model->Choice().euro, separator_)
                     .join(QLatin1Char('\n')));
  Status->clear();
  return true;
}

TextTable TFeeTableWindow::SelectedTexts() const {
  QList<int> rows;
  for (const QModelIndex& index : Table->selectionModel()->selectedRows()) {
    rows.append(index.row());
  }
  std::sort(rows.begin(), rows.end());
  if (rows.isEmpty()) {
    rows.resize(Model->rowCount());
    for (int row = 0; row < rows.size(); ++row) rows[row] = row;
  }
  return ModelTexts(*Model, rows, false);
}

std::unique_ptr<QTextDocument> TFeeTableWindow::Sheet() const {
  const FeeTableChoice& choice = Model->Choice();
  PrintSheet sheet;
  sheet.title = kTitle + QLatin1Char(' ') + ScheduleName();
  sheet.preamble = {
      LegalVersionText(),
      QStringLiteral("Gegenstandswerte bis %1 DM")
          .arg(QString::fromStdString(convert::FloatToText(choice.upto, separator_)))};
  sheet.table = AllModelTexts(*Model);
  sheet.notes = RuleTexts(*choice.schedule, choice.euro, separator_);
  return SheetDocument(sheet);
}

void TFeeTableWindow::CopySelection() {
  const TextTable texts = SelectedTexts();
  CopyToClipboard(texts);
  Status->setText(texts.rows.size() == 1
                      ? QStringLiteral("1 Zeile kopiert.")
                      : QStringLiteral("%1 Zeilen kopiert.").arg(texts.rows.size()));
}

void TFeeTableWindow::SaveCsv() {
  const QString path = AskSavePath(QStringLiteral("Als CSV speichern"), kCsvFiles);
  if (path.isEmpty()) return;
  QString error;
  if (!SaveBytes(path, CsvBytes(AllModelTexts(*Model), CsvFieldSeparator(separator_)), &error)) {
    showError(error + QLatin1Char('.'));
    return;
  }
  Status->setText(QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(path)));
}

bool TFeeTableWindow::Printable() {
  if (Model->rowCount() <= kMaxPrintRows) return true;
  showError(QStringLiteral("Die Tabelle hat %1 Zeilen; gedruckt und als PDF gespeichert werden "
                           "höchstens %2. Bitte einen kleineren Gegenstandswert eingeben oder "
                           "die Tabelle als CSV speichern.")
                .arg(Model->rowCount())
                .arg(kMaxPrintRows));
  return false;
}

void TFeeTableWindow::Print() {
  if (!Printable()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::unique_ptr<QTextDocument> sheet = Sheet();
  QApplication::restoreOverrideCursor();
  showPreview(*sheet);
}

void TFeeTableWindow::SavePdf() {
  if (!Printable()) return;
  const QString path = AskSavePath(QStringLiteral("Als PDF speichern"), kPdfFiles);
  if (path.isEmpty()) return;
  QString error;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool written = WritePdf(*Sheet(), path, kTitle + QLatin1Char(' ') + ScheduleName(), &error);
  QApplication::restoreOverrideCursor();
  if (!written) {
    showError(error + QLatin1Char('.'));
    return;
  }
  Status->setText(QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(path)));
}

TFeeTableWindow* ShowFeeTableWindow(QWidget* owner, char separator) {
  auto* window = owner->findChild<TFeeTableWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (window == nullptr) window = new TFeeTableWindow(separator, owner);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}
