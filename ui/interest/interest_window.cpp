#include "ui/interest/interest_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSizePolicy>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <iterator>

#include "interest/entered_rates.h"
#include "interest/interest_file.h"
#include "interest/interest_text.h"
#include "money/amount.h"
#include "ui/common/accessibility.h"
#include "ui/common/chart.h"
#include "ui/common/clipboard.h"
#include "ui/common/controls.h"
#include "ui/common/csv.h"
#include "ui/common/file_dialog.h"
#include "ui/common/file_names.h"
#include "ui/common/model_texts.h"
#include "ui/common/save_changes_box.h"
#include "ui/common/save_file.h"
#include "ui/common/scrolling_fields.h"
#include "ui/interest/interest_model.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The kinds in the order of the choice.
constexpr interest::Kind kKinds[] = {interest::Kind::kDefault, interest::Kind::kLitigation,
                                     interest::Kind::kFixedCosts, interest::Kind::kContractRate,
                                     interest::Kind::kBasePlusPoints};

// The claims' files in the save dialog.
const QString kClaimFilter = QStringLiteral("Zinsberechnungen (*.tarifex-zinsen)");

std::optional<money::Date> ReadDay(const QString& text) {
  return money::ParseTypedDate(text.toStdString()).date;
}

// A rate typed with at most two decimals, in hundredths.
std::optional<int> ReadHundredths(QString text, char separator) {
  text = text.trimmed();
  if (text.endsWith(QLatin1Char('%'))) text = text.chopped(1).trimmed();
  const bool negative = text.startsWith(QLatin1Char('-'));
  if (negative) text.remove(0, 1);
  const qsizetype mark = text.indexOf(QLatin1Char(separator));
  const QString whole = mark < 0 ? text : text.left(mark);
  const QString part = mark < 0 ? QString() : text.mid(mark + 1);
  if (whole.isEmpty() || whole.size() > 4 || part.size() > 2 || (mark >= 0 && part.isEmpty())) {
    return std::nullopt;
  }
  for (const QChar c : whole + part) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  }
  const int value = whole.toInt() * 100 + (part + QStringLiteral("00")).left(2).toInt();
  return negative ? -value : value;
}

// The text with no break inside a citation or an amount: "§ 288 Abs. 2 BGB", "a. F.", "4,12 %"
// keep together when the sheet wraps a cell between words.
QString Glued(const QString& text) {
  static const QStringList kBefore = {
      QStringLiteral("§"),    QStringLiteral("Abs."), QStringLiteral("S."), QStringLiteral("Nr."),
      QStringLiteral("Art."), QStringLiteral("i."),   QStringLiteral("+"),  QStringLiteral("-"),
      QStringLiteral("d."),   QStringLiteral("a.")};
  static const QStringList kAfter = {QStringLiteral("BGB"),   QStringLiteral("ZPO"),
                                     QStringLiteral("EGBGB"), QStringLiteral("F."),
                                     QStringLiteral("%"),     QStringLiteral("Prozentpunkte")};
  QStringList words = text.split(QLatin1Char(' '));
  QString glued;
  for (qsizetype i = 0; i < words.size(); ++i) {
    if (i > 0) {
      const QString& before = words[i - 1];
      QString after = words[i];
      while (after.endsWith(QLatin1Char(',')) || after.endsWith(QLatin1Char(')'))) after.chop(1);
      const bool keep = kBefore.contains(before) || kAfter.contains(after);
      glued += keep ? QChar(0x00A0) : QLatin1Char(' ');
    }
    glued += words[i];
  }
  return glued;
}

QDate ToQDate(money::Date day) { return QDate(day.year, day.month, day.day); }

}  // namespace

std::optional<Chart> RateChart(const interest::Claim& claim, const interest::Result& result,
                               char separator) {
  if (result.periods.empty()) return std::nullopt;
  Chart chart;
  chart.separator = separator;
  chart.x.title = QStringLiteral("Tage ab dem %1").arg(Text(money::FormatGermanDate(claim.from)));
  chart.y.title = QStringLiteral("Zinssatz in %");
  ChartSeries rate{QStringLiteral("Zinssatz"), {}, ChartSeries::Shape::kSteps};
  const QDate first = ToQDate(claim.from);
  for (const interest::Period& period : result.periods) {
    // The axis starts at 0: a rate below it is not drawn, the table holds it.
    if (period.rate < 0) return std::nullopt;
    const auto days = static_cast<double>(first.daysTo(ToQDate(period.to)) + 1);
    const double percent = period.rate / 100.0;
    // Periods split by a payment keep their rate: one step.
    if (!rate.points.isEmpty() && rate.points.last().y() == percent) {
      rate.points.last().setX(days);
    } else {
      rate.points.append({days, percent});
    }
  }
  chart.series = {rate};
  chart.note =
      QStringLiteral(
          "Der Zinssatz jedes Tages vom %1 bis zum %2; die Zeiträume und ihre "
          "Grundlagen stehen in der Tabelle.")
          .arg(Text(money::FormatGermanDate(claim.from)), Text(money::FormatGermanDate(claim.to)));
  return chart;
}

InterestWindow::InterestWindow(char separator, QString enteredRatesPath, QWidget* parent)
    : QWidget(parent, Qt::Window),
      separator_(separator),
      // The one place tarifex-cli reads the entered rates from too.
      ratesPath_(enteredRatesPath.isEmpty() ? NameFromNative(interest::EnteredRatesPath())
                                            : std::move(enteredRatesPath)) {
  AccessibleAsWindow(staticMetaObject);
  setObjectName(QStringLiteral("InterestWindow"));
  SetFilePath({});
  setAttribute(Qt::WA_QuitOnClose, false);
  showError = [this](const QString& message) { QMessageBox::warning(this, title_, message); };
  askFileName = std::bind_front(AskSaveFileName, this);
  showPreview = [this](const PrintSheet& sheet) { ShowPrintPreview(sheet, this); };

  auto* form = new QWidget;
  fieldsArea_ = BuildForm(form);
  // The periods take most of the width the form leaves.
  form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

  Model = new InterestModel(separator_, this);
  Ergebnis = MakeNamed<QTableView>("Ergebnis");
  Ergebnis->setModel(Model);
  Ergebnis->setAccessibleName(QStringLiteral("Zeiträume"));
  Ergebnis->verticalHeader()->hide();
  Ergebnis->horizontalHeader()->setStretchLastSection(true);
  Ergebnis->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The periods are the result: a few of them stay in sight, and the sums and the chart scroll
  // where the screen is low.
  Ergebnis->setMinimumHeight(Ergebnis->horizontalHeader()->sizeHint().height() +
                             4 * Ergebnis->verticalHeader()->defaultSectionSize() +
                             Ergebnis->horizontalScrollBar()->sizeHint().height() +
                             2 * Ergebnis->frameWidth());
  Summen = MakeNamed<QLabel>("Summen");
  Summen->setWordWrap(true);
  Summen->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Hinweise = MakeNamed<QLabel>("Hinweise");
  Hinweise->setWordWrap(true);
  Hinweise->setTextInteractionFlags(Qt::TextSelectableByMouse);

  Kopieren = MakeButton("Kopieren", QStringLiteral("K&opieren"));
  PdfSpeichern = MakeButton("PdfSpeichern", QStringLiteral("Als &PDF speichern…"));
  CsvSpeichern = MakeButton("CsvSpeichern", QStringLiteral("Als &CSV speichern…"));
  Drucken = MakeButton("Drucken", QStringLiteral("&Drucken…"));
  connect(Kopieren, &QPushButton::clicked, this, [this] { CopyPeriods(); });
  connect(PdfSpeichern, &QPushButton::clicked, this, [this] { SavePdf(); });
  connect(CsvSpeichern, &QPushButton::clicked, this, [this] { SaveCsv(); });
  connect(Drucken, &QPushButton::clicked, this, [this] { Print(); });
  connect(Speichern, &QPushButton::clicked, this, [this] { Save(); });
  connect(SpeichernUnter, &QPushButton::clicked, this, [this] { SaveAs(); });
  connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this] { Save(); });
  // Two by two, so that the periods keep their width on a narrow screen.
  auto* copyButtons = new QGridLayout;
  copyButtons->setColumnStretch(0, 1);
  QPushButton* const order[] = {Kopieren, Drucken, PdfSpeichern, CsvSpeichern};
  for (int i = 0; i < 4; ++i) {
    QPushButton* button = order[i];
    button->setEnabled(false);
    copyButtons->addWidget(button, i / 2, 1 + i % 2);
  }

  // The sums and notes scroll where the screen is too low for them beside the periods.
  auto* sumsWidget = new QWidget;
  auto* sums = new QVBoxLayout(sumsWidget);
  sums->setContentsMargins(0, 0, 0, 0);
  Verlauf = MakeNamed<ChartView>("Verlauf");
  Verlauf->setAccessibleName(QStringLiteral("Verlauf des Zinssatzes"));
  Verlauf->hide();
  sums->addWidget(Summen);
  sums->addWidget(Verlauf);
  sums->addWidget(Hinweise);
  sums->addStretch(1);
  sumsArea_ =
      new ScrollingFields(sumsWidget, Summen->fontMetrics().lineSpacing() * 4, "SummenArea");
  sumsArea_->setAccessibleName(QStringLiteral("Summen und Hinweise"));

  auto* results = new QVBoxLayout;
  results->addWidget(Ergebnis, 1);
  results->addLayout(copyButtons);
  results->addWidget(sumsArea_);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(form, 1);
  layout->addLayout(results, 3);
  // Tab goes through the copy buttons row by row of their captions' order, not the grid's.
  setTabOrder(Kopieren, PdfSpeichern);
  setTabOrder(PdfSpeichern, CsvSpeichern);
  setTabOrder(CsvSpeichern, Drucken);
  resize(1400, 900);
  ShowKind();
  // The least height from the layout, before the window is first shown: the fields scroll where
  // the screen is too low for them (200 % on a laptop).
  layout->activate();
  GiveWay();
  // Only now: filling the choices above is no edit.
  WatchChanges();
}

InterestWindow::~InterestWindow() = default;

void InterestWindow::ShowRateChart(const interest::Claim& claim, const interest::Result& result) {
  std::optional<Chart> chart = RateChart(claim, result, separator_);
  Verlauf->setVisible(chart.has_value());
  if (!chart) return;
  QStringList steps;
  for (const interest::Period& period : result.periods) {
    const QString rate = Text(interest::FormatRate(period.rate, separator_)) + QStringLiteral(" %");
    if (steps.isEmpty() || !steps.last().endsWith(rate)) {
      steps << QStringLiteral("ab %1 %2").arg(Text(money::FormatGermanDate(period.from)), rate);
    }
  }
  Verlauf->setAccessibleDescription(steps.join(QStringLiteral(", ")));
  Verlauf->SetChart(std::move(*chart));
}

void InterestWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The fields' height at their real width, which they have only now.
  GiveWayOnceLaidOut();
}

void InterestWindow::GiveWayOnceLaidOut() {
  GiveWay();
  // A text that wraps knows its height only once its label has its width.
  QTimer::singleShot(0, this, [this] { GiveWay(); });
}

void InterestWindow::GiveWay() {
  // The fields show whole where the screen holds them beside the least of the rest, then the
  // sums.
  if (layout() == nullptr) return;
  // Fields just shown or hidden count at once, not after the layouts' next turn.
  for (ScrollingFields* area : {fieldsArea_, sumsArea_}) area->widget()->layout()->activate();
  layout()->activate();
  GiveWayToTheScreen(this, {fieldsArea_, sumsArea_});
  // What shows whole now may need more room than before, as far as the screen has it.
  layout()->invalidate();
  layout()->activate();
  setMinimumSize(layout()->totalMinimumSize());
  FitIntoScreen(this);
  if (width() < minimumWidth() || height() < minimumHeight()) {
    resize(size().expandedTo(minimumSize()));
  }
}

ScrollingFields* InterestWindow::BuildForm(QWidget* form) {
  auto* fieldsWidget = new QWidget;
  auto* fields = new QFormLayout(fieldsWidget);
  fields->setContentsMargins(0, 0, 0, 0);
  // A caption goes above its field where the window is too narrow for both side by side.
  fields->setRowWrapPolicy(QFormLayout::WrapLongRows);
  Art = MakeNamed<QComboBox>("Art");
  Art->addItems({QStringLiteral("Verzugszinsen (§ 288 BGB)"),
                 QStringLiteral("Prozesszinsen (§ 291 BGB)"),
                 QStringLiteral("Zinsen auf festgesetzte Kosten (§ 104 ZPO)"),
                 QStringLiteral("Fester Zinssatz"),
                 QStringLiteral("Basiszinssatz zuzüglich Prozentpunkten")});
  Hauptforderung = MakeNamed<QLineEdit>("Hauptforderung");
  Kosten = MakeNamed<QLineEdit>("Kosten");
  ErsterTag = MakeNamed<QLineEdit>("ErsterTag");
  LetzterTag = MakeNamed<QLineEdit>("LetzterTag");
  Faellig = MakeNamed<QLineEdit>("Faellig");
  Faellig->setPlaceholderText(QStringLiteral("wie der erste Zinstag"));
  Entstanden = MakeNamed<QLineEdit>("Entstanden");
  Entstanden->setPlaceholderText(QStringLiteral("wie die Fälligkeit"));
  Entgelt = MakeNamed<QCheckBox>("Entgelt", QStringLiteral("&Entgeltforderung"));
  Verbraucher = MakeNamed<QComboBox>("Verbraucher");
  Verbraucher->addItems(
      {QStringLiteral("keiner"), QStringLiteral("der Gläubiger"), QStringLiteral("der Schuldner")});
  Satz = MakeNamed<QLineEdit>("Satz");
  Lesart = MakeNamed<QComboBox>("Lesart");
  Lesart->addItems(
      {QStringLiteral("nicht gewählt"), QStringLiteral("weiter 4 % (KG, 21.5.2002, 1 W 114/02)"),
       QStringLiteral("ab 1.10.2001 neuer Satz (OLG München, 24.1.2002, 11 W 633/02)")});
  Zinstage = MakeNamed<QComboBox>("Zinstage");
  Zinstage->addItems({QStringLiteral("taggenau, Jahr zu 365 oder 366 Tagen (act/act)"),
                      QStringLiteral("taggenau, Jahr zu 365 Tagen (act/365)"),
                      QStringLiteral("Monat zu 30, Jahr zu 360 Tagen (30/360)")});
  Verrechnung = MakeNamed<QComboBox>("Verrechnung");
  Verrechnung->addItems({QStringLiteral("Kosten, Zinsen, Hauptforderung (§ 367 BGB)"),
                         QStringLiteral("Kosten, Hauptforderung, Zinsen (§ 497 Abs. 3 BGB)")});
  ZahltagMitZinsen =
      MakeNamed<QCheckBox>("ZahltagMitZinsen", QStringLiteral("Zahlungstag trägt noch &Zinsen"));
  ZahltagMitZinsen->setChecked(true);

  fields->addRow(LabelFor(Art, QStringLiteral("&Art:")), Art);
  fields->addRow(LabelFor(Hauptforderung, QStringLiteral("&Hauptforderung (EUR):")),
                 Hauptforderung);
  fields->addRow(LabelFor(Kosten, QStringLiteral("&Kosten ohne Zinsen (EUR):")), Kosten);
  fields->addRow(LabelFor(ErsterTag, QStringLiteral("&Erster Zinstag:")), ErsterTag);
  fields->addRow(LabelFor(LetzterTag, QStringLiteral("&Letzter Zinstag:")), LetzterTag);
  fields->addRow(LabelFor(Faellig, QStringLiteral("&Fällig am:")), Faellig);
  fields->addRow(LabelFor(Entstanden, QStringLiteral("Schuldverhältnis e&ntstanden am:")),
                 Entstanden);
  fields->addRow(QString(), Entgelt);
  fields->addRow(LabelFor(Verbraucher, QStringLiteral("&Verbraucher ist:")), Verbraucher);
  SatzLabel = LabelFor(Satz, QStringLiteral("Zins&satz (%):"));
  fields->addRow(SatzLabel, Satz);
  fields->addRow(LabelFor(Lesart, QStringLiteral("Kosten vor 1.10.2001, Les&art:")), Lesart);
  fields->addRow(LabelFor(Zinstage, QStringLiteral("Zins&tage:")), Zinstage);
  fields->addRow(LabelFor(Verrechnung, QStringLiteral("&Verrechnung:")), Verrechnung);
  fields->addRow(QString(), ZahltagMitZinsen);

  Zahlungen = MakeNamed<QTableWidget>("Zahlungen", 0, 2);
  Zahlungen->setHorizontalHeaderLabels({QStringLiteral("Tag"), QStringLiteral("Betrag EUR")});
  Zahlungen->setAccessibleName(QStringLiteral("Zahlungen"));
  Zahlungen->verticalHeader()->hide();
  Zahlungen->horizontalHeader()->setStretchLastSection(true);
  ZahlungNeu = MakeButton("ZahlungNeu", QStringLiteral("Zahlung hinzufü&gen"));
  ZahlungWeg = MakeButton("ZahlungWeg", QStringLiteral("Zahlung entfe&rnen"));
  auto* paymentButtons = new QHBoxLayout;
  paymentButtons->addWidget(ZahlungNeu);
  paymentButtons->addWidget(ZahlungWeg);

  Berechnen = MakeButton("Berechnen", QStringLiteral("&Berechnen"));
  Berechnen->setDefault(true);

  FehlenderSatz = MakeNamed<QWidget>("FehlenderSatz");
  FehlenderSatzText = MakeNamed<QLabel>("FehlenderSatzText");
  FehlenderSatzText->setWordWrap(true);
  Basiszins = MakeNamed<QLineEdit>("Basiszins");
  BasiszinsUebernehmen = MakeButton("BasiszinsUebernehmen", QStringLiteral("Satz überneh&men"));
  auto* missing = new QFormLayout(FehlenderSatz);
  missing->setContentsMargins(0, 0, 0, 0);
  missing->addRow(FehlenderSatzText);
  missing->addRow(LabelFor(Basiszins, QStringLiteral("Basiszinssatz (%):")), Basiszins);
  missing->addRow(QString(), BasiszinsUebernehmen);
  FehlenderSatz->hide();
  // Among the fields, so that it scrolls with them where the screen is low.
  fields->addRow(FehlenderSatz);

  Speichern = MakeButton("Speichern", QStringLiteral("Spe&ichern"));
  SpeichernUnter = MakeButton("SpeichernUnter", QStringLiteral("Speichern &unter…"));
  Speichern->setToolTip(QStringLiteral("Die Forderung als Datei speichern (Strg+S)"));
  auto* saveButtons = new QHBoxLayout;
  saveButtons->addWidget(Berechnen, 1);
  saveButtons->addWidget(Speichern);
  saveButtons->addWidget(SpeichernUnter);

  // Room for a day and an amount of millions whatever the caption beside them.
  const int fieldWidth =
      Hauptforderung->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00")) + 16;
  for (QLineEdit* field :
       {Hauptforderung, Kosten, ErsterTag, LetzterTag, Faellig, Entstanden, Satz}) {
    field->setMinimumWidth(fieldWidth);
  }

  // Choices as narrow as a field; their lists show every item whole.
  for (QComboBox* choice : {Art, Verbraucher, Lesart, Zinstage, Verrechnung}) {
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(16);
    choice->setToolTip(choice->currentText());
    connect(choice, &QComboBox::currentTextChanged, choice, &QWidget::setToolTip);
  }

  auto* fieldsArea =
      new ScrollingFields(fieldsWidget, Hauptforderung->sizeHint().height() * 4, "FieldsArea");
  // A Tab stop where the fields scroll: the reader hears what it holds.
  fieldsArea->setAccessibleName(QStringLiteral("Angaben zur Forderung"));
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(fieldsArea);
  column->addWidget(new QLabel(QStringLiteral("Zahlungen:")));
  column->addWidget(Zahlungen, 1);
  column->addLayout(paymentButtons);
  column->addLayout(saveButtons);

  connect(Art, &QComboBox::currentIndexChanged, this, [this] { ShowKind(); });
  connect(Berechnen, &QPushButton::clicked, this, [this] { Compute(); });
  connect(BasiszinsUebernehmen, &QPushButton::clicked, this, [this] { EnterMissingRate(); });
  connect(ZahlungNeu, &QPushButton::clicked, this, [this] {
    Zahlungen->insertRow(Zahlungen->rowCount());
    Zahlungen->setCurrentCell(Zahlungen->rowCount() - 1, 0);
    Zahlungen->setFocus();
  });
  connect(ZahlungWeg, &QPushButton::clicked, this, [this] {
    if (Zahlungen->currentRow() >= 0) Zahlungen->removeRow(Zahlungen->currentRow());
  });
  return fieldsArea;
}

void InterestWindow::ShowKind() {
  const interest::Kind kind = kKinds[std::max(0, Art->currentIndex())];
  const bool fixed = kind == interest::Kind::kContractRate;
  const bool base = kind == interest::Kind::kBasePlusPoints;
  const bool statutory = !fixed && !base;
  Satz->setEnabled(fixed || base);
  SatzLabel->setText(base ? QStringLiteral("Prozentpunkte über dem Ba&siszinssatz:")
                          : QStringLiteral("Zins&satz (%):"));
  Satz->setAccessibleName(Spoken(SatzLabel->text()));
  for (QWidget* field : {static_cast<QWidget*>(Faellig), static_cast<QWidget*>(Entstanden),
                         static_cast<QWidget*>(Entgelt), static_cast<QWidget*>(Verbraucher)}) {
    field->setEnabled(statutory);
  }
  Lesart->setEnabled(kind == interest::Kind::kFixedCosts);
}

std::optional<interest::Claim> InterestWindow::ReadClaim() {
  interest::Claim claim;
  const auto refuse = [this](QWidget* field, const QString& message) {
    showError(message);
    field->setFocus();
    return std::nullopt;
  };
  const auto amount = [this](QLineEdit* field) -> std::optional<std::int64_t> {
    if (field->text().trimmed().isEmpty()) return 0;
    const auto dm = money::ParseGroupedDm(field->text().toStdString(), separator_);
    if (!dm) return std::nullopt;
    return dm->Minor();
  };
  claim.kind = kKinds[std::max(0, Art->currentIndex())];
  const std::optional<std::int64_t> principal = amount(Hauptforderung);
  if (!principal || Hauptforderung->text().trimmed().isEmpty()) {
    return refuse(Hauptforderung, QStringLiteral("Die Hauptforderung ist kein Betrag."));
  }
  claim.principal = *principal;
  const std::optional<std::int64_t> costs = amount(Kosten);
  if (!costs) return refuse(Kosten, QStringLiteral("Die Kosten sind kein Betrag."));
  claim.costs = *costs;
  const auto day = [&](QLineEdit* field, const QString& what,
                       std::optional<money::Date> byDefault) -> std::optional<money::Date> {
    if (field->text().trimmed().isEmpty() && byDefault) return byDefault;
    const money::TypedDate typed = money::ParseTypedDate(field->text().toStdString());
    if (!typed.date) {
      showError(what + QStringLiteral(": ") + Text(typed.fault));
      field->setFocus();
    }
    return typed.date;
  };
  const auto from = day(ErsterTag, QStringLiteral("Erster Zinstag"), std::nullopt);
  if (!from) return std::nullopt;
  const auto to = day(LetzterTag, QStringLiteral("Letzter Zinstag"), std::nullopt);
  if (!to) return std::nullopt;
  claim.from = *from;
  claim.to = *to;
  const auto due = day(Faellig, QStringLiteral("Fällig am"), claim.from);
  if (!due) return std::nullopt;
  claim.due = *due;
  const auto arose = day(Entstanden, QStringLiteral("Entstanden am"), claim.due);
  if (!arose) return std::nullopt;
  claim.arose = *arose;
  claim.entgelt = Entgelt->isChecked();
  claim.consumer = static_cast<interest::Consumer>(Verbraucher->currentIndex());
  if (Satz->isEnabled()) {
    const std::optional<int> rate = ReadHundredths(Satz->text(), separator_);
    if (!rate) {
      return refuse(Satz, QStringLiteral("Der Satz ist keine Zahl mit höchstens zwei "
                                         "Nachkommastellen."));
    }
    claim.rate = *rate;
  }
  claim.reading = static_cast<interest::CostsReading>(Lesart->currentIndex());
  claim.dayCount = static_cast<interest::DayCount>(Zinstage->currentIndex());
  claim.order = static_cast<interest::PaymentOrder>(Verrechnung->currentIndex());
  claim.paymentDayBearsInterest = ZahltagMitZinsen->isChecked();
  for (int row = 0; row < Zahlungen->rowCount(); ++row) {
    const QTableWidgetItem* dayItem = Zahlungen->item(row, 0);
    const QTableWidgetItem* amountItem = Zahlungen->item(row, 1);
    const QString dayText = dayItem != nullptr ? dayItem->text() : QString();
    const QString amountText = amountItem != nullptr ? amountItem->text() : QString();
    if (dayText.trimmed().isEmpty() && amountText.trimmed().isEmpty()) continue;
    const QString which = QStringLiteral("Zahlung %1: ").arg(row + 1);
    const std::optional<money::Date> paid = ReadDay(dayText);
    const auto cents = money::ParseGroupedDm(amountText.toStdString(), separator_);
    if (!paid || !cents) {
      Zahlungen->setCurrentCell(row, paid ? 1 : 0);
      return refuse(Zahlungen, which + (paid ? QStringLiteral("Der Betrag ist kein Betrag.")
                                             : QStringLiteral("Der Tag ist kein Datum.")));
    }
    claim.payments.push_back({*paid, cents->Minor()});
  }
  claim.entered = EnteredRates();
  return claim;
}

bool InterestWindow::Compute() {
  const std::optional<interest::Claim> claim = ReadClaim();
  if (!claim) return false;
  const interest::Result result = interest::Compute(*claim);
  if (result.fault && result.fault->missingRate) {
    missing_ = result.fault->missingRate;
    FehlenderSatzText->setText(Text(result.fault->message) +
                               QStringLiteral(". Wenn Sie den Satz ab %1 kennen, geben Sie ihn "
                                              "hier ein; Tarifex behält ihn und vermerkt ihn in "
                                              "jedem Ergebnis als eingegeben.")
                                   .arg(Text(money::FormatGermanDate(*missing_))));
    FehlenderSatz->show();
    Model->SetResult({});
    Verlauf->hide();
    shownClaim_.reset();
    for (QPushButton* button : {Kopieren, PdfSpeichern, CsvSpeichern, Drucken})
      button->setEnabled(false);
    Summen->clear();
    Hinweise->clear();
    GiveWayOnceLaidOut();
    Basiszins->setFocus();
    return false;
  }
  FehlenderSatz->hide();
  missing_.reset();
  if (result.fault) {
    showError(Text(result.fault->message) + QLatin1Char('.'));
    return false;
  }
  ShowResult(*claim, result);
  return true;
}

bool InterestWindow::EnterMissingRate() {
  if (!missing_) return false;
  const std::optional<int> rate = ReadHundredths(Basiszins->text(), separator_);
  if (!rate) {
    showError(
        QStringLiteral("Der Basiszinssatz ist keine Zahl mit höchstens zwei "
                       "Nachkommastellen."));
    Basiszins->setFocus();
    return false;
  }
  if (const QString fault = KeepRate({*missing_, *rate}); !fault.isEmpty()) {
    showError(fault);
    return false;
  }
  Basiszins->clear();
  return Compute();
}

std::vector<interest::EnteredRate> InterestWindow::EnteredRates() const {
  return interest::ReadEnteredRates(NativeName(ratesPath_).toStdString());
}

QString InterestWindow::KeepRate(interest::EnteredRate rate) {
  const std::optional<std::string> fault =
      interest::KeepEnteredRate(NativeName(ratesPath_).toStdString(), rate);
  return fault ? ShownText(*fault) : QString();
}

bool InterestWindow::OpenFile(const QString& path) {
  const interest::ClaimRead read = interest::ReadClaimFile(NativeName(path).toStdString());
  if (!read.claim) {
    showError(ShownText(read.fault) + QLatin1Char('.'));
    return false;
  }
  ShowClaim(*read.claim);
  SetFilePath(AbsoluteName(path));
  setWindowModified(false);
  Compute();
  return true;
}

bool InterestWindow::Save() { return filePath_.isEmpty() ? SaveAs() : SaveTo(filePath_); }

bool InterestWindow::SaveAs() {
  if (!ReadClaim()) return false;
  const QString suggested = filePath_.isEmpty()
                                ? QStringLiteral("Zinsen") + QLatin1String(interest::kFileSuffix)
                                : filePath_;
  const QString path =
      askFileName(QStringLiteral("Zinsberechnung speichern"), suggested, kClaimFilter,
                  QString::fromLatin1(interest::kFileSuffix.substr(1)));
  if (path.isEmpty()) return false;
  return SaveTo(path);
}

bool InterestWindow::SaveTo(const QString& path) {
  std::optional<interest::Claim> claim = ReadClaim();
  if (!claim) return false;
  claim->entered.clear();  // kept for every claim in their own file
  if (const auto fault = interest::SaveClaimFile(*claim, NativeName(path).toStdString())) {
    showError(ShownText(*fault) + QLatin1Char('.'));
    return false;
  }
  SetFilePath(AbsoluteName(path));
  setWindowModified(false);
  return true;
}

void InterestWindow::SetFilePath(const QString& path) {
  filePath_ = path;
  const QString name = ShownName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
  title_ = path.isEmpty() ? QStringLiteral("Zinsen") : name + QStringLiteral(" – Zinsen");
  setWindowTitle(path.isEmpty() ? QStringLiteral("Zinsen[*]")
                                : name + QStringLiteral("[*] – Zinsen"));
}

void InterestWindow::WatchChanges() {
  // Whatever changes what the claim's file would hold; the missing base rate is kept apart.
  const auto changed = [this] { setWindowModified(true); };
  for (QLineEdit* field :
       {Hauptforderung, Kosten, ErsterTag, LetzterTag, Faellig, Entstanden, Satz}) {
    connect(field, &QLineEdit::textChanged, this, changed);
  }
  for (QComboBox* choice : {Art, Verbraucher, Lesart, Zinstage, Verrechnung}) {
    connect(choice, &QComboBox::currentIndexChanged, this, changed);
  }
  for (QCheckBox* box : {Entgelt, ZahltagMitZinsen})
    connect(box, &QCheckBox::toggled, this, changed);
  connect(Zahlungen, &QTableWidget::itemChanged, this, changed);
  connect(Zahlungen->model(), &QAbstractItemModel::rowsInserted, this, changed);
  connect(Zahlungen->model(), &QAbstractItemModel::rowsRemoved, this, changed);
}

bool InterestWindow::MaybeSave() {
  if (!isWindowModified()) return true;
  const QString name =
      filePath_.isEmpty()
          ? QStringLiteral("Die neue Zinsberechnung")
          : QStringLiteral("Die Zinsberechnung „%1“")
                .arg(ShownName(filePath_.mid(filePath_.lastIndexOf(QLatin1Char('/')) + 1)));
  switch (AskSaveChangesInBox(
      this, title_,
      QStringLiteral("%1 wurde geändert. Sollen die Änderungen gespeichert werden?").arg(name))) {
    case SaveChangesChoice::kSave:
      return Save();
    case SaveChangesChoice::kDiscard:
      return true;
    case SaveChangesChoice::kCancel:
      break;
  }
  return false;
}

void InterestWindow::closeEvent(QCloseEvent* event) {
  if (MaybeSave()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void InterestWindow::ShowClaim(const interest::Claim& claim) {
  const auto amount = [this](std::int64_t cents) {
    return Text(money::FormatGroupedMinor(cents, separator_));
  };
  const auto day = [](money::Date date) { return Text(money::FormatGermanDate(date)); };
  const auto index = std::find(std::begin(kKinds), std::end(kKinds), claim.kind);
  Art->setCurrentIndex(static_cast<int>(index == std::end(kKinds) ? 0 : index - kKinds));
  Hauptforderung->setText(amount(claim.principal));
  Kosten->setText(claim.costs == 0 ? QString() : amount(claim.costs));
  ErsterTag->setText(day(claim.from));
  LetzterTag->setText(day(claim.to));
  // A day left to its default shows as the hint of the empty field.
  Faellig->setText(claim.due == claim.from ? QString() : day(claim.due));
  Entstanden->setText(claim.arose == claim.due ? QString() : day(claim.arose));
  Entgelt->setChecked(claim.entgelt);
  Verbraucher->setCurrentIndex(static_cast<int>(claim.consumer));
  const bool rated =
      claim.kind == interest::Kind::kContractRate || claim.kind == interest::Kind::kBasePlusPoints;
  Satz->setText(!rated ? QString()
                : claim.kind == interest::Kind::kContractRate
                    ? Text(interest::FormatRate(claim.rate, separator_))
                    : Text(interest::FormatPoints(claim.rate, separator_)));
  Lesart->setCurrentIndex(static_cast<int>(claim.reading));
  Zinstage->setCurrentIndex(static_cast<int>(claim.dayCount));
  Verrechnung->setCurrentIndex(static_cast<int>(claim.order));
  ZahltagMitZinsen->setChecked(claim.paymentDayBearsInterest);
  Zahlungen->setRowCount(0);
  for (const interest::Payment& payment : claim.payments) {
    const int row = Zahlungen->rowCount();
    Zahlungen->insertRow(row);
    Zahlungen->setItem(row, 0, new QTableWidgetItem(day(payment.day)));
    Zahlungen->setItem(row, 1, new QTableWidgetItem(amount(payment.cents)));
  }
  ShowKind();
}

void InterestWindow::CopyPeriods() {
  if (Model->rowCount() == 0) return;
  CopyToClipboard(AllModelTexts(*Model));
}

void InterestWindow::ShowResult(const interest::Claim& claim, const interest::Result& result) {
  Model->SetResult(result);
  shownClaim_ = claim;
  for (QPushButton* button : {Kopieren, PdfSpeichern, CsvSpeichern, Drucken})
    button->setEnabled(true);
  Ergebnis->resizeColumnsToContents();
  const auto money = [this](std::int64_t cents) {
    return Text(money::FormatGroupedMinor(cents, separator_)) + QStringLiteral(" EUR");
  };
  QStringList sums;
  sums << Text(interest::KindText(claim)) << Text(result.dayCount)
       << QStringLiteral("Zinsen: ") + money(result.interest);
  if (!result.payments.empty()) {
    sums << QStringLiteral("davon durch Zahlungen getilgt: ") + money(result.interestPaid)
         << QStringLiteral("offene Zinsen: ") + money(result.InterestOpen());
  }
  sums << QStringLiteral("offene Hauptforderung: ") + money(result.principalOpen);
  if (claim.costs != 0) sums << QStringLiteral("offene Kosten: ") + money(result.costsOpen);
  if (result.lumpSum)
    sums << QStringLiteral("Pauschale (§ 288 Abs. 5 BGB): ") + money(*result.lumpSum);
  if (result.perDiem) {
    sums << QStringLiteral("Zinsen je Tag ab dem %1: %2 EUR (%3 %)")
                .arg(Text(money::FormatGermanDate(result.perDiemFrom)),
                     Text(interest::FormatExact(*result.perDiem, 4, separator_, true)),
                     Text(interest::FormatRate(result.perDiemRate, separator_)));
  }
  Summen->setText(sums.join(QLatin1Char('\n')));
  QStringList notes;
  for (const std::string& note : result.notes) notes << Text(note);
  Hinweise->setText(notes.join(QLatin1Char('\n')));
  ShowRateChart(claim, result);
  GiveWayOnceLaidOut();
}

PrintSheet InterestWindow::Sheet() const {
  PrintSheet sheet;
  if (!shownClaim_) return sheet;
  const interest::Claim& claim = *shownClaim_;
  const interest::Result& result = Model->Result();
  const auto money = [this](std::int64_t cents) {
    return Text(money::FormatGroupedMinor(cents, separator_));
  };
  sheet.title = QStringLiteral("Forderungsaufstellung");
  sheet.documentName = QStringLiteral("Forderungsaufstellung Zinsen");
  sheet.fields = {
      {QStringLiteral("Zinsen"), Text(interest::KindText(claim))},
      {QStringLiteral("Hauptforderung"), money(claim.principal) + QStringLiteral(" EUR")}};
  if (claim.costs != 0) {
    sheet.fields.append(
        {QStringLiteral("Kosten ohne Zinsen"), money(claim.costs) + QStringLiteral(" EUR")});
  }
  sheet.fields.append(
      {QStringLiteral("Zeitraum"), QStringLiteral("%1 bis %2")
                                       .arg(Text(money::FormatGermanDate(claim.from)),
                                            Text(money::FormatGermanDate(claim.to)))});
  sheet.fields.append({QStringLiteral("Tageszählung"), Text(result.dayCount)});
  using Kind = SheetColumnKind;
  sheet.table.columns = {{QStringLiteral("von"), Kind::kNumber},
                         {QStringLiteral("bis"), Kind::kNumber},
                         {QStringLiteral("Tage"), Kind::kNumber},
                         {QStringLiteral("Jahr"), Kind::kNumber},
                         {QStringLiteral("Kapital EUR"), Kind::kNumber},
                         {QStringLiteral("Zinssatz und Grundlage"), Kind::kText, true},
                         {QStringLiteral("Zinsen EUR"), Kind::kNumber}};
  const auto cell = [this](int row, int column) {
    return Model->index(row, column).data().toString();
  };
  for (int row = 0; row < Model->rowCount(); ++row) {
    QStringList cells;
    for (const int column : {InterestModel::kFrom, InterestModel::kTo, InterestModel::kDays,
                             InterestModel::kYearDays, InterestModel::kPrincipal}) {
      cells.append(cell(row, column));
    }
    cells.append(Glued(cell(row, InterestModel::kRate) + QStringLiteral(" – ") +
                       cell(row, InterestModel::kBasis)));
    cells.append(cell(row, InterestModel::kAmount));
    sheet.table.rows.append(cells);
  }
  sheet.totals.append({QStringLiteral("Zinsen"), money(result.interest), true});
  if (!result.payments.empty()) {
    sheet.totals.append(
        {QStringLiteral("davon durch Zahlungen getilgt"), money(result.interestPaid)});
    sheet.totals.append({QStringLiteral("offene Zinsen"), money(result.InterestOpen())});
  }
  sheet.totals.append({QStringLiteral("offene Hauptforderung"), money(result.principalOpen)});
  if (claim.costs != 0)
    sheet.totals.append({QStringLiteral("offene Kosten"), money(result.costsOpen)});
  if (result.lumpSum) {
    sheet.totals.append({QStringLiteral("Pauschale (§ 288 Abs. 5 BGB)"), money(*result.lumpSum)});
  }
  for (const interest::PaymentLine& line : result.payments) {
    sheet.notes.append(
        QStringLiteral("Zahlung vom %1 über %2 EUR: auf Kosten %3, auf Zinsen %4, auf die "
                       "Hauptforderung %5")
            .arg(Text(money::FormatGermanDate(line.payment.day)), money(line.payment.cents),
                 money(line.toCosts), money(line.toInterest), money(line.toPrincipal)) +
        (line.surplus != 0 ? QStringLiteral(", zu viel gezahlt %1").arg(money(line.surplus))
                           : QString()));
  }
  if (result.perDiem) {
    sheet.notes.append(QStringLiteral("Zinsen je Tag ab dem %1: %2 EUR (%3 %)")
                           .arg(Text(money::FormatGermanDate(result.perDiemFrom)),
                                Text(interest::FormatExact(*result.perDiem, 4, separator_, true)),
                                Text(interest::FormatRate(result.perDiemRate, separator_))));
  }
  for (const std::string& note : result.notes) sheet.notes.append(Text(note));
  sheet.appendixTitle = QStringLiteral("Berechnet mit Tarifex");
  sheet.appendix = {
      QStringLiteral("Zinsen je Zeitraum ungerundet, die Summe auf den Cent, ab "
                     "einem halben aufwärts; keine Zinsen auf Zinsen (§ 289 BGB).")};
  return sheet;
}

void InterestWindow::SavePdf() {
  if (!shownClaim_) return;
  const QString path = askFileName(QStringLiteral("Als PDF speichern"),
                                   QStringLiteral("Forderungsaufstellung Zinsen.pdf"),
                                   kPdfFiles.filter, kPdfFiles.suffix);
  if (path.isEmpty()) return;
  QString error;
  if (!WritePdfShowingProgress(Sheet(), path, this, &error) && !error.isEmpty()) {
    showError(error + QLatin1Char('.'));
  }
}

void InterestWindow::SaveCsv() {
  if (!shownClaim_) return;
  const QString path =
      askFileName(QStringLiteral("Als CSV speichern"), QStringLiteral("Zinsen.csv"),
                  kCsvFiles.filter, kCsvFiles.suffix);
  if (path.isEmpty()) return;
  QString error;
  const TextTable texts = AllModelTexts(*Model, InterestModel::kPlainTextRole);
  if (!SaveBytes(path, CsvBytes(texts, CsvFieldSeparator(separator_)), &error)) {
    showError(error + QLatin1Char('.'));
  }
}

void InterestWindow::Print() {
  if (shownClaim_) showPreview(Sheet());
}

namespace {

InterestWindow* Shown(InterestWindow* window) {
  FitIntoScreen(window);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace

InterestWindow* ShowInterestWindow(QWidget* owner, char separator) {
  for (auto* window : owner->findChildren<InterestWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (window->FilePath().isEmpty()) return Shown(window);
  }
  return Shown(new InterestWindow(separator, {}, owner));
}

InterestWindow* OpenInterestWindow(QWidget* owner, char separator, const QString& path) {
  const QString absolute = AbsoluteName(path);
  for (auto* window : owner->findChildren<InterestWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (window->FilePath() == absolute) return Shown(window);
  }
  auto* window = new InterestWindow(separator, {}, owner);
  // The message goes beside the owner: the new window is not shown yet.
  std::function<void(const QString&)> own = std::move(window->showError);
  window->showError = [owner](const QString& message) {
    QMessageBox::warning(owner, QStringLiteral("Zinsen"), message);
  };
  const bool opened = window->OpenFile(path);
  window->showError = std::move(own);
  if (!opened) {
    delete window;
    return nullptr;
  }
  return Shown(window);
}
