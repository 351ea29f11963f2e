#include "ui/costrisk/cost_risk_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "convert/grouped_number.h"
#include "money/amount.h"
#include "money/date.h"
#include "ui/common/accessibility.h"
#include "ui/common/clipboard.h"
#include "ui/common/controls.h"
#include "ui/common/csv.h"
#include "ui/common/file_dialog.h"
#include "ui/common/save_file.h"

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Marks the instances' tab widget and its tab bar for the interfaces below.
constexpr char kTabsFrame[] = "tarifexTabsFrame";

// The frame round the instances' pages: its tab bar is its focus proxy, so Qt has it report the
// focus too, as an unnamed filler beside the tab that a screen reader is to announce.
class TabsFrame : public QAccessibleWidget {
 public:
  explicit TabsFrame(QWidget* widget) : QAccessibleWidget(widget) {}
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focused = false;
    state.focusable = false;
    return state;
  }
};

// One tab of the instances' tab bar. Qt's own tab reports the focus whenever it is the current
// one, wherever the focus is; this one only while the tab bar has it.
class InstanceTab : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  InstanceTab(QTabBar* bar, int index) : bar_(bar), index_(index) {}
  bool isValid() const override { return bar_ != nullptr && index_ < bar_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return isValid() ? bar_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(bar_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    return bar_->tabText(index_).remove(QLatin1Char('&'));
  }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const bool current = bar_->currentIndex() == index_;
    state.focusable = true;
    state.selectable = true;
    state.selected = current;
    state.focused = current && bar_->hasFocus();
    state.invisible = !bar_->isVisible();
    state.disabled = !bar_->isTabEnabled(index_);
    return state;
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect tab = bar_->tabRect(index_);
    return {bar_->mapToGlobal(tab.topLeft()), tab.size()};
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && isValid()) bar_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QTabBar> bar_;
  int index_;
};

// The instances' tab bar, with tabs of its own (above).
class InstanceTabs : public QAccessibleWidget {
 public:
  explicit InstanceTabs(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  ~InstanceTabs() override {
    for (const QAccessible::Id id : std::as_const(tabs_))
      QAccessible::deleteAccessibleInterface(id);
  }
  int childCount() const override { return Bar()->count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= Bar()->count()) return nullptr;
    if (!tabs_.contains(index)) {
      tabs_.insert(index, QAccessible::registerAccessibleInterface(new InstanceTab(Bar(), index)));
    }
    return QAccessible::accessibleInterface(tabs_.value(index));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it) {
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = Bar()->mapFromGlobal(QPoint(x, y));
    const int index = Bar()->tabAt(at);
    return index >= 0 ? child(index) : nullptr;
  }

 private:
  QTabBar* Bar() const { return static_cast<QTabBar*>(widget()); }
  mutable QHash<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* AccessibleTabsFrame(const QString&, QObject* object) {
  if (object == nullptr || !object->isWidgetType() || !object->property(kTabsFrame).toBool()) {
    return nullptr;
  }
  if (auto* bar = qobject_cast<QTabBar*>(object)) return new InstanceTabs(bar);
  return new TabsFrame(static_cast<QWidget*>(object));
}

// A bar's name under the axis: short, as the instances are called in practice.
QString InstanceLabel(costrisk::Court court) {
  switch (court) {
    case costrisk::Court::kFirst:
      return QStringLiteral("1. Instanz");
    case costrisk::Court::kAppeal:
      return QStringLiteral("Berufung");
    case costrisk::Court::kRevision:
      return QStringLiteral("Revision");
  }
  return {};
}

// The endings in the order of the choice.
constexpr costrisk::Ending kEndings[] = {
    costrisk::Ending::kJudgment,
    costrisk::Ending::kSettlement,
    costrisk::Ending::kWithdrawalBeforeHearing,
    costrisk::Ending::kWithdrawalAfterHearing,
    costrisk::Ending::kAcknowledgment,
    costrisk::Ending::kDefault,
};

constexpr costrisk::Court kCourts[] = {costrisk::Court::kFirst, costrisk::Court::kAppeal,
                                       costrisk::Court::kRevision};

// The columns of the result.
enum Column { kInstance, kParty, kNorm, kItem, kRate, kValue, kAmount, kColumns };

// Enough points for a smooth curve, few enough to work out at every key stroke.
constexpr int kCurvePoints = 100;

std::optional<money::Date> ReadDay(const QString& text) {
  const std::string typed = text.trimmed().toStdString();
  if (auto iso = money::ParseIsoDate(typed)) return iso;
  return money::ParseTypedDate(typed).date;
}

QString Heading(const costrisk::Scenario& scenario, int instance) {
  if (instance < 0) return QStringLiteral("Vor dem Prozess");
  const costrisk::Instance& at = scenario.instances[static_cast<std::size_t>(instance)];
  QString heading = Text(costrisk::CourtName(at.court));
  if (at.court == costrisk::Court::kFirst) {
    heading +=
        at.districtCourt ? QStringLiteral(" (Amtsgericht)") : QStringLiteral(" (Landgericht)");
  }
  return heading + QStringLiteral(": ") + Text(costrisk::EndingName(at.ending));
}

// The instance column as a reader scans it: the instance's name at the first row of its group,
// blank below it.
QStringList GroupedRows(const costrisk::Scenario& scenario, const TextTable& table) {
  QHash<QString, QString> names;
  for (std::size_t i = 0; i < scenario.instances.size(); ++i) {
    names.insert(Heading(scenario, static_cast<int>(i)),
                 Text(costrisk::CourtName(scenario.instances[i].court)));
  }
  QStringList shown;
  QString last;
  for (const QStringList& cells : table.rows) {
    shown.append(cells[kInstance] == last ? QString()
                                          : names.value(cells[kInstance], cells[kInstance]));
    last = cells[kInstance];
  }
  return shown;
}

}  // namespace

CostRiskWindow::CostRiskWindow(char separator, QWidget* parent)
    : QWidget(parent, Qt::Window), separator_(separator) {
  AccessibleAsWindow(staticMetaObject);
  setObjectName(QStringLiteral("CostRiskWindow"));
  setWindowTitle(QStringLiteral("Kostenrisiko"));
  setAttribute(Qt::WA_QuitOnClose, false);
  showError = [this](const QString& message) {
    QMessageBox::warning(this, windowTitle(), message);
  };
  askFileName = std::bind_front(AskSaveFileName, this);
  showPreview = [this](const PrintSheet& sheet) { ShowPrintPreview(sheet, this); };

  QWidget* form = BuildForm();
  form->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

  Meldung = MakeNamed<QLabel>("Meldung");
  Meldung->setWordWrap(true);
  Meldung->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Meldung->setFocusPolicy(Qt::TabFocus);
  Meldung->setAccessibleName(QStringLiteral("Meldung"));
  QFont strong = Meldung->font();
  strong.setBold(true);
  Meldung->setFont(strong);

  Ergebnis = MakeNamed<QTableWidget>("Ergebnis", 0, int{kColumns});
  Ergebnis->setAccessibleName(QStringLiteral("Ergebnis"));
  Ergebnis->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Ergebnis->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Once Tab has left the table, its current cell no longer reports the focus beside the button.
  KeepCellFocusWithView(Ergebnis);
  Ergebnis->verticalHeader()->hide();
  Ergebnis->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  Ergebnis->horizontalHeader()->setStretchLastSection(false);
  Ergebnis->setTabKeyNavigation(false);
  auto* resultLabel = LabelFor(Ergebnis, QStringLiteral("E&rgebnis:"));

  Balken = MakeNamed<ChartView>("Balken");
  Balken->setAccessibleName(QStringLiteral("Kosten je Instanz"));
  Kurve = MakeNamed<ChartView>("Kurve");
  Kurve->setAccessibleName(QStringLiteral("Risiko über dem Streitwert"));

  Kopieren = MakeButton("Kopieren", QStringLiteral("Kop&ieren"));
  CsvSpeichern = MakeButton("CsvSpeichern", QStringLiteral("Als &CSV speichern…"));
  PdfSpeichern = MakeButton("PdfSpeichern", QStringLiteral("Als &PDF speichern…"));
  Drucken = MakeButton("Drucken", QStringLiteral("&Drucken…"));
  connect(Kopieren, &QPushButton::clicked, this, [this] { CopyTable(); });
  connect(CsvSpeichern, &QPushButton::clicked, this, [this] { SaveCsv(); });
  connect(PdfSpeichern, &QPushButton::clicked, this, [this] { SavePdf(); });
  connect(Drucken, &QPushButton::clicked, this, [this] { Print(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {Kopieren, CsvSpeichern, PdfSpeichern, Drucken}) {
    buttons->addWidget(button);
  }

  auto* tableColumn = new QVBoxLayout;
  tableColumn->addWidget(Meldung);
  tableColumn->addWidget(resultLabel);
  tableColumn->addWidget(Ergebnis, 1);
  tableColumn->addLayout(buttons);
  auto* pictures = new QVBoxLayout;
  pictures->addWidget(Balken, 1);
  pictures->addWidget(Kurve, 1);
  // On a small screen (or at a large scale) the whole content scrolls rather than being cut.
  auto* content = new QWidget;
  auto* layout = new QHBoxLayout(content);
  layout->addWidget(form);
  layout->addLayout(tableColumn, 5);
  layout->addLayout(pictures, 2);
  auto* scroll = MakeNamed<QScrollArea>("Inhalt");
  scroll->setWidget(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);

  setTabOrder(Ost, Meldung);
  setTabOrder(Meldung, Ergebnis);
  setTabOrder(Ergebnis, Kopieren);
  setTabOrder(Kopieren, CsvSpeichern);
  setTabOrder(CsvSpeichern, PdfSpeichern);
  setTabOrder(PdfSpeichern, Drucken);
  setTabOrder(Drucken, Balken);
  setTabOrder(Balken, Kurve);

  // Every input works the scenario out again at once.
  const auto recompute = [this] { Recompute(); };
  for (QLineEdit* field : findChildren<QLineEdit*>()) {
    if (field->parent() != Quote && field->parent() != Mandanten) {
      connect(field, &QLineEdit::textChanged, this, recompute);
    }
  }
  for (QCheckBox* box : findChildren<QCheckBox*>())
    connect(box, &QCheckBox::toggled, this, recompute);
  for (QComboBox* box : findChildren<QComboBox*>()) {
    connect(box, &QComboBox::currentIndexChanged, this, recompute);
  }
  for (QSpinBox* box : {Quote, Mandanten}) connect(box, &QSpinBox::valueChanged, this, recompute);

  KeepLineEditsWhole(this);
  resize(1880, 900);
  FitIntoScreen(this);
  // The window opens where the typing starts: the first instance's value.
  Instances[0].value->setFocus();
  Recompute();
}

QWidget* CostRiskWindow::BuildForm() {
  auto* form = new QWidget;
  static const bool kTabsFrameInstalled = (QAccessible::installFactory(AccessibleTabsFrame), true);
  Q_UNUSED(kTabsFrameInstalled);
  Instanzen = MakeNamed<QTabWidget>("Instanzen");
  Instanzen->setProperty(kTabsFrame, true);
  Instanzen->tabBar()->setProperty(kTabsFrame, true);
  Instanzen->setAccessibleName(QStringLiteral("Instanzen"));
  const QString tabs[] = {QStringLiteral("&1 Erste Instanz"), QStringLiteral("&2 Berufung"),
                          QStringLiteral("&3 Revision")};
  for (int i = 0; i < 3; ++i) {
    Instances[i] = BuildInstance(i);
    Instanzen->addTab(Instances[i].page, tabs[i]);
  }

  Quote = MakeNamed<QSpinBox>("Quote");
  Quote->setRange(0, 100);
  Quote->setSuffix(QStringLiteral(" %"));
  Mandanten = MakeNamed<QSpinBox>("Mandanten");
  Mandanten->setRange(1, 1000);
  GegnerAnwalt = MakeNamed<QCheckBox>("GegnerAnwalt", QStringLiteral("Gegner hat einen Anwal&t"));
  GegnerAnwalt->setChecked(true);
  Vorsteuer = MakeNamed<QCheckBox>("Vorsteuer", QStringLiteral("Mandant zieht &Vorsteuer ab"));
  GegnerVorsteuer =
      MakeNamed<QCheckBox>("GegnerVorsteuer", QStringLiteral("Gegner zieht V&orsteuer ab"));
  Geschaeftsgebuehr = MakeNamed<QLineEdit>("Geschaeftsgebuehr");
  Geschaeftsgebuehr->setPlaceholderText(QStringLiteral("keine"));
  Prozesskostenhilfe = MakeNamed<QCheckBox>(
      "Prozesskostenhilfe", QStringLiteral("Prozesskostenhil&fe für den Mandanten"));
  Ost = MakeNamed<QCheckBox>("Ost", QStringLiteral("Ermäßigung Beitritt&sgebiet"));

  auto* fields = new QFormLayout;
  fields->addRow(LabelFor(Quote, QStringLiteral("Der Mandant gewinnt zu (&Quote):")), Quote);
  fields->addRow(LabelFor(Mandanten, QStringLiteral("Zahl der Ma&ndanten:")), Mandanten);
  fields->addRow(QString(), GegnerAnwalt);
  fields->addRow(QString(), Vorsteuer);
  fields->addRow(QString(), GegnerVorsteuer);
  fields->addRow(LabelFor(Geschaeftsgebuehr, QStringLiteral("Gesc&häftsgebühr, Satz:")),
                 Geschaeftsgebuehr);
  fields->addRow(QString(), Prozesskostenhilfe);
  fields->addRow(QString(), Ost);

  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(Instanzen);
  column->addLayout(fields);
  column->addStretch(1);
  return form;
}

CostRiskWindow::InstanceFields CostRiskWindow::BuildInstance(int index) {
  InstanceFields f{};
  const QString n = QString::number(index + 1);
  const auto named = [&](const char* base) { return (QLatin1String(base) + n).toLatin1(); };
  f.page = new QWidget;
  f.page->setObjectName(QString::fromLatin1(named("Instanz")));
  const auto line = [&](const char* base) {
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(named(base)));
    return field;
  };
  const auto check = [&](const char* base, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QString::fromLatin1(named(base)));
    return box;
  };
  if (index == 1) f.taken = check("Eingelegt", QStringLiteral("Berufung einge&legt"));
  if (index == 2) f.taken = check("Eingelegt", QStringLiteral("Revision einge&legt"));
  if (index == 0) f.court = check("Landgericht", QStringLiteral("vor dem &Landgericht"));
  if (index == 2) f.court = check("Bgh", QStringLiteral("nur ein &BGH-Anwalt darf auftreten"));
  f.value = line("Wert");
  f.mandate = line("Auftrag");
  f.pending = line("Anhaengig");
  f.ending = new QComboBox;
  f.ending->setObjectName(QString::fromLatin1(named("Ende")));
  for (costrisk::Ending ending : kEndings) f.ending->addItem(Text(costrisk::EndingName(ending)));
  f.settlementShare = line("VergleichQuote");
  f.evidence = line("Zeugen");
  f.courtFees = line("Gerichtskosten");
  const QString before = index == 0 ? QString() : QStringLiteral("wie die Instanz davor");
  if (index > 0) {
    f.value->setPlaceholderText(before);
    f.mandate->setPlaceholderText(before);
  }
  f.pending->setPlaceholderText(QStringLiteral("wie der Auftrag"));
  f.settlementShare->setPlaceholderText(QStringLiteral("gegeneinander aufgehoben"));
  f.evidence->setPlaceholderText(QStringLiteral("keine"));
  f.courtFees->setPlaceholderText(QStringLiteral("nach den Gebühren"));

  auto* layout = new QFormLayout(f.page);
  if (f.taken != nullptr) layout->addRow(QString(), f.taken);
  if (f.court != nullptr) layout->addRow(QString(), f.court);
  layout->addRow(LabelFor(f.value, QStringLiteral("&Wert des Streitgegenstands:")), f.value);
  layout->addRow(LabelFor(f.mandate, QStringLiteral("&Auftrag am:")), f.mandate);
  layout->addRow(LabelFor(f.pending, QStringLiteral("Anhän&gig seit:")), f.pending);
  layout->addRow(LabelFor(f.ending, QStringLiteral("&Endet durch:")), f.ending);
  layout->addRow(
      LabelFor(f.settlementShare, QStringLiteral("Vergleich, Kostenanteil des &Mandanten (%):")),
      f.settlementShare);
  layout->addRow(LabelFor(f.evidence, QStringLiteral("&Zeugen und Sachverständige:")), f.evidence);
  layout->addRow(LabelFor(f.courtFees, QStringLiteral("Gerichts&kosten als Betrag:")), f.courtFees);
  if (f.taken != nullptr) {
    // The fields of an instance not taken stay out of the Tab order's way.
    const auto enable = [f](bool taken) {
      for (QWidget* w :
           std::initializer_list<QWidget*>{f.value, f.mandate, f.pending, f.ending,
                                           f.settlementShare, f.evidence, f.courtFees, f.court}) {
        if (w != nullptr) w->setEnabled(taken);
      }
    };
    enable(false);
    connect(f.taken, &QCheckBox::toggled, this, enable);
  }
  return f;
}

CostRiskWindow::Read CostRiskWindow::ReadScenario() const {
  Read read;
  costrisk::Scenario s;
  struct Typed {
    std::optional<std::int64_t> evidence;
    std::optional<std::int64_t> courtFees;
  };
  std::vector<Typed> typed;
  for (int i = 0; i < 3; ++i) {
    const InstanceFields& f = Instances[i];
    if (f.taken != nullptr && !f.taken->isChecked()) continue;
    const QString where = Text(costrisk::CourtName(kCourts[i])) + QStringLiteral(": ");
    costrisk::Instance instance;
    instance.court = kCourts[i];
    if (i == 0) instance.districtCourt = !f.court->isChecked();
    if (i == 2) instance.bghLawyer = f.court->isChecked();
    // A revision may follow the first instance directly (a leap-frog appeal): its defaults are
    // then the first instance's.
    const costrisk::Instance* previous = s.instances.empty() ? nullptr : &s.instances.back();
    const QString valueText = f.value->text().trimmed();
    if (valueText.isEmpty() && previous != nullptr) {
      instance.value = previous->value;
    } else {
      const std::optional<double> v =
          convert::ParseGroupedAmount(valueText.toStdString(), separator_);
      if (valueText.isEmpty()) {
        read.fault = where + QStringLiteral("Bitte den Wert des Streitgegenstands eingeben.");
        return read;
      }
      if (!v) {
        read.fault = where + QStringLiteral("„%1“ ist kein gültiger Wert.").arg(valueText);
        return read;
      }
      instance.value = *v;
    }
    const QString mandateText = f.mandate->text().trimmed();
    if (mandateText.isEmpty() && previous != nullptr) {
      instance.mandate = previous->mandate;
    } else {
      const std::optional<money::Date> day = ReadDay(mandateText);
      if (!day) {
        read.fault =
            mandateText.isEmpty()
                ? where + QStringLiteral("Bitte den Tag des Auftrags eingeben.")
                : where + QStringLiteral("„%1“ ist kein Tag (TT.MM.JJJJ).").arg(mandateText);
        return read;
      }
      instance.mandate = *day;
    }
    const QString pendingText = f.pending->text().trimmed();
    if (pendingText.isEmpty()) {
      instance.pending =
          previous != nullptr && mandateText.isEmpty() ? previous->pending : instance.mandate;
    } else {
      const std::optional<money::Date> day = ReadDay(pendingText);
      if (!day) {
        read.fault = where + QStringLiteral("„%1“ ist kein Tag (TT.MM.JJJJ).").arg(pendingText);
        return read;
      }
      instance.pending = *day;
    }
    instance.ending = kEndings[std::max(0, f.ending->currentIndex())];
    const QString shareText = f.settlementShare->text().trimmed();
    if (!shareText.isEmpty()) {
      bool ok = false;
      const int share = shareText.toInt(&ok);
      if (!ok || share < 0 || share > 100) {
        read.fault = where + QStringLiteral(
                                 "Der Kostenanteil im Vergleich ist kein Prozentsatz "
                                 "von 0 bis 100.");
        return read;
      }
      instance.settlementClientPercent = share;
    }
    Typed amounts;
    for (auto [field, target, what] :
         {std::tuple{f.evidence, &amounts.evidence,
                     QStringLiteral("Die Kosten der Zeugen und Sachverständigen")},
          std::tuple{f.courtFees, &amounts.courtFees, QStringLiteral("Die Gerichtskosten")}}) {
      const QString text = field->text().trimmed();
      if (text.isEmpty()) continue;
      const std::optional<money::Dm> amount = money::ParseGroupedDm(text.toStdString(), separator_);
      if (!amount || amount->Minor() < 0) {
        read.fault = where + what + QStringLiteral(" sind kein Betrag.");
        return read;
      }
      *target = amount->Minor();
    }
    typed.push_back(amounts);
    s.instances.push_back(instance);
  }
  s.winPercent = Quote->value();
  s.clients = Mandanten->value();
  s.opponentLawyer = GegnerAnwalt->isChecked();
  s.clientDeductsVat = Vorsteuer->isChecked();
  s.opponentDeductsVat = GegnerVorsteuer->isChecked();
  std::string rate = Geschaeftsgebuehr->text().trimmed().toStdString();
  // The core reads rates with ','; the regional '.' is the same number.
  if (separator_ == '.') std::replace(rate.begin(), rate.end(), '.', ',');
  s.businessFeeRate = rate;
  s.legalAid = Prozesskostenhilfe->isChecked();
  s.east = Ost->isChecked();
  // Typed amounts count in the document's currency, which the days decide.
  const money::Currency currency = costrisk::DocumentCurrency(s);
  for (std::size_t k = 0; k < typed.size(); ++k) {
    if (typed[k].evidence)
      s.instances[k].evidenceCosts = money::Money(currency, *typed[k].evidence);
    if (typed[k].courtFees) s.instances[k].courtFees = money::Money(currency, *typed[k].courtFees);
  }
  read.scenario = std::move(s);
  return read;
}

bool CostRiskWindow::Recompute() {
  const Read read = ReadScenario();
  if (!read.scenario) {
    ShowFault(read.fault);
    return false;
  }
  const costrisk::CostRisk risk = costrisk::ComputeCostRisk(*read.scenario);
  if (!risk.fault.empty()) {
    ShowFault(Text(risk.fault) + QLatin1Char('.'));
    return false;
  }
  ShowResult(*read.scenario, risk);
  return true;
}

void CostRiskWindow::ShowFault(const QString& fault) {
  shownScenario_.reset();
  table_ = {};
  Meldung->setText(fault);
  Meldung->setAccessibleDescription(fault);
  Meldung->show();
  Ergebnis->clearContents();
  Ergebnis->setRowCount(0);
  Balken->SetChart({});
  Kurve->SetChart({});
  for (QPushButton* button : {Kopieren, CsvSpeichern, PdfSpeichern, Drucken}) {
    button->setEnabled(false);
  }
}

void CostRiskWindow::ShowResult(const costrisk::Scenario& scenario,
                                const costrisk::CostRisk& risk) {
  shownScenario_ = scenario;
  shownRisk_ = risk;
  const auto amount = [this](const money::Money& m) {
    return Text(money::FormatGroupedMinor(m.Minor(), separator_));
  };
  const QString currency = Text(money::CurrencyCode(risk.currency));
  TextTable table;
  table.headers = {QStringLiteral("Instanz"),
                   QStringLiteral("Partei"),
                   QStringLiteral("Norm"),
                   QStringLiteral("Posten"),
                   QStringLiteral("Satz"),
                   QStringLiteral("Wert"),
                   QStringLiteral("Betrag ") + currency};
  table.alignments = {Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignLeft, Qt::AlignLeft,
                      Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
  const auto sum = [&](const QString& instance, const QString& party, const QString& label,
                       const money::Money& m) {
    table.rows.append({instance, party, QString(), label, QString(), QString(), amount(m)});
  };
  for (const costrisk::RiskSection& section : risk.sections) {
    const QString instance = Heading(scenario, section.instance);
    QString party = Text(costrisk::PartyName(section.party));
    // Under legal aid the own lawyer's bill goes to the treasury, not to the client.
    if (scenario.legalAid && section.party == costrisk::Party::kOwnLawyer) {
      party += QStringLiteral(" (Prozesskostenhilfe, § 49 RVG)");
    }
    for (std::size_t i = 0; i < section.section.lines.size(); ++i) {
      const statement::Line& line = section.section.lines[i];
      const bool fee = line.kind == statement::LineKind::kFee;
      QString item = Text(line.text);
      if (section.confidence[i] == costrisk::Confidence::kSingleSource) {
        item += QStringLiteral(" (eine Quelle)");
      }
      QString rate;
      QString value;
      if (fee) {
        rate = Text(line.rate).replace(QLatin1Char(','), QLatin1Char(separator_));
        const std::optional<money::Dm> v = money::ParseDm(line.value, ',');
        value = v ? Text(money::FormatGroupedMinor(v->Minor(), separator_)) : Text(line.value);
      }
      const std::optional<money::Money>& lineAmount = section.totals.lines[i].amount;
      table.rows.append({instance, party, Text(line.norm), item, rate, value,
                         lineAmount ? amount(*lineAmount) : QString()});
    }
    if (section.party == costrisk::Party::kCourt) {
      sum(instance, party, QStringLiteral("Summe"), *section.totals.gross);
    } else {
      sum(instance, party, QStringLiteral("netto"), *section.totals.net);
      sum(instance, party,
          QStringLiteral("Umsatzsteuer %1 %").arg(section.totals.vatPercent.value_or(0)),
          *section.totals.vat);
      sum(instance, party, QStringLiteral("brutto"), *section.totals.gross);
    }
  }
  const QString total = QStringLiteral("Gesamt");
  sum(total, QString(), QStringLiteral("Gericht"), risk.court);
  sum(total, QString(), QStringLiteral("eigener Anwalt"), risk.own);
  sum(total, QString(), QStringLiteral("Anwalt des Gegners"), risk.opponent);
  const QString bears = QStringLiteral("Der Mandant trägt");
  sum(bears, QString(), QStringLiteral("wenn er verliert"), risk.bearing.lost);
  sum(bears, QString(), QStringLiteral("wenn er gewinnt"), risk.bearing.won);
  sum(bears, QString(),
      QStringLiteral("wenn er zu %1 % gewinnt (§ 92 ZPO)").arg(scenario.winPercent),
      risk.bearing.share);
  if (risk.bearing.settlement) {
    sum(bears, QString(), QStringLiteral("nach der Kostenregelung des Vergleichs"),
        *risk.bearing.settlement);
  }
  table_ = std::move(table);

  Ergebnis->setRowCount(0);
  Ergebnis->setHorizontalHeaderLabels(table_.headers);
  Ergebnis->setRowCount(static_cast<int>(table_.rows.size()));
  const QStringList shown = GroupedRows(scenario, table_);
  for (int row = 0; row < Ergebnis->rowCount(); ++row) {
    QStringList cells = table_.rows[row];
    const bool sumRow = cells[kNorm].isEmpty() && cells[kRate].isEmpty();
    const bool sameParty =
        row > 0 && shown[row].isEmpty() && cells[kParty] == table_.rows[row - 1][kParty];
    if (sameParty) cells[kParty].clear();
    for (int column = 0; column < kColumns; ++column) {
      auto* cell = new QTableWidgetItem(column == kInstance ? shown[row] : cells[column]);
      cell->setTextAlignment(table_.AlignmentOf(column) | Qt::AlignVCenter);
      // The court and ending are said where the eye and a screen reader meet the instance.
      if (column == kInstance) cell->setToolTip(table_.rows[row][kInstance]);
      if (sumRow && column >= kItem) {
        QFont bold = Ergebnis->font();
        bold.setBold(true);
        cell->setFont(bold);
      }
      Ergebnis->setItem(row, column, cell);
    }
  }
  Ergebnis->resizeColumnsToContents();

  QStringList notes;
  for (const std::string& note : risk.notes) notes << Text(note) + QLatin1Char('.');
  Meldung->setText(notes.join(QLatin1Char('\n')));
  Meldung->setAccessibleDescription(Meldung->text());
  Meldung->setVisible(!notes.isEmpty());

  // The bars stack: each series is the sum of the ones below it, painted behind them, so the
  // band between two levels is one party's part of the instance.
  Chart bars;
  bars.title = QStringLiteral("Kosten je Instanz");
  // The bars' names say what the axis is; a title under them would read as a second line.
  for (const costrisk::Instance& instance : scenario.instances) {
    bars.xCategories << InstanceLabel(instance.court);
  }
  bars.y.title = currency;
  bars.separator = separator_;
  const QString barNames[] = {QStringLiteral("Gericht"), QStringLiteral("+ eigener Anwalt"),
                              QStringLiteral("+ Anwalt des Gegners")};
  // Each party's gross part of each instance in cents; the bars' heights only are doubles.
  std::vector<std::array<std::int64_t, 3>> parts(scenario.instances.size(), {0, 0, 0});
  for (const costrisk::RiskSection& section : risk.sections) {
    // The business fee before the lawsuit is part of the first instance's bar.
    const std::size_t at = static_cast<std::size_t>(std::max(0, section.instance));
    parts[at][static_cast<std::size_t>(section.party)] += section.totals.gross->Minor();
  }
  for (std::size_t level = 0; level < 3; ++level) {
    ChartSeries series{barNames[level], {}, ChartSeries::Shape::kBars};
    for (std::size_t i = 0; i < parts.size(); ++i) {
      std::int64_t top = 0;
      for (std::size_t below = 0; below <= level; ++below) top += parts[i][below];
      series.points.append({static_cast<double>(i) + 1, static_cast<double>(top) / 100.0});
    }
    bars.series.append(series);
  }
  bars.note = QStringLiteral(
      "Brutto, je Instanz übereinander: Gericht, eigener Anwalt, Anwalt "
      "des Gegners.");
  Balken->SetChart(bars);
  // A screen reader hears the bars' figures, which the table holds as well.
  QStringList barTexts;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto part = [&](std::size_t party) {
      return amount(money::Money(risk.currency, parts[i][party]));
    };
    barTexts << QStringLiteral("%1: Gericht %2, eigener Anwalt %3, Anwalt des Gegners %4 %5")
                    .arg(Text(costrisk::CourtName(scenario.instances[i].court)), part(0), part(1),
                         part(2), currency);
  }
  Balken->setAccessibleDescription(barTexts.join(QStringLiteral("; ")));

  Chart curve;
  curve.title = QStringLiteral("Risiko des Mandanten über dem Streitwert");
  curve.x.title = QStringLiteral("Wert der ersten Instanz in Tausend ") + currency;
  curve.x.labelDivisor = 1000;
  curve.y.title = currency;
  curve.separator = separator_;
  ChartSeries lost{QStringLiteral("verloren"), {}, ChartSeries::Shape::kLine};
  ChartSeries share{
      QStringLiteral("bei %1 % Gewinn").arg(scenario.winPercent), {}, ChartSeries::Shape::kLine};
  const std::vector<costrisk::RiskPoint> riskPoints = costrisk::RiskCurve(scenario, kCurvePoints);
  for (const costrisk::RiskPoint& point : riskPoints) {
    lost.points.append({point.value, static_cast<double>(point.lost.Minor()) / 100.0});
    share.points.append({point.value, static_cast<double>(point.share.Minor()) / 100.0});
  }
  curve.series = {lost, share};
  if (lost.points.isEmpty()) {
    curve.note = QStringLiteral("Bei einem der Werte lässt sich das Risiko nicht berechnen.");
  }
  Kurve->SetChart(curve);
  if (riskPoints.empty()) {
    Kurve->setAccessibleDescription(curve.note);
  } else {
    const auto value = [this](double v) {
      const std::optional<money::Dm> cents = money::DmFromDouble(v);
      return cents ? Text(money::FormatGroupedMinor(cents->Minor(), separator_)) : QString();
    };
    Kurve->setAccessibleDescription(
        QStringLiteral("Verloren trägt der Mandant beim Wert %1 %2 %3 %2, beim Wert %4 %2 %5 %2")
            .arg(value(riskPoints.front().value), currency, amount(riskPoints.front().lost),
                 value(riskPoints.back().value), amount(riskPoints.back().lost)));
  }
  for (QPushButton* button : {Kopieren, CsvSpeichern, PdfSpeichern, Drucken}) {
    button->setEnabled(true);
  }
}

const Chart& CostRiskWindow::BarChart() const { return Balken->Shown(); }
const Chart& CostRiskWindow::CurveChart() const { return Kurve->Shown(); }

void CostRiskWindow::CopyTable() {
  if (shownScenario_) CopyToClipboard(table_);
}

void CostRiskWindow::SaveCsv() {
  if (!shownScenario_) return;
  const QString path =
      askFileName(QStringLiteral("Als CSV speichern"), QStringLiteral("Kostenrisiko.csv"),
                  kCsvFiles.filter, kCsvFiles.suffix);
  if (path.isEmpty()) return;
  QString error;
  if (!SaveBytes(path, CsvBytes(table_, CsvFieldSeparator(separator_)), &error)) {
    showError(error + QLatin1Char('.'));
  }
}

void CostRiskWindow::SavePdf() {
  if (!shownScenario_) return;
  const QString path =
      askFileName(QStringLiteral("Als PDF speichern"), QStringLiteral("Kostenrisiko.pdf"),
                  kPdfFiles.filter, kPdfFiles.suffix);
  if (path.isEmpty()) return;
  QString error;
  if (!WritePdfShowingProgress(Sheet(), path, this, &error) && !error.isEmpty()) {
    showError(error + QLatin1Char('.'));
  }
}

void CostRiskWindow::Print() {
  if (shownScenario_) showPreview(Sheet());
}

PrintSheet CostRiskWindow::Sheet() const {
  PrintSheet sheet;
  if (!shownScenario_) return sheet;
  const costrisk::Scenario& s = *shownScenario_;
  const costrisk::CostRisk& risk = shownRisk_;
  const QString currency = Text(money::CurrencyCode(risk.currency));
  sheet.title = QStringLiteral("Kostenrisiko des Rechtsstreits");
  sheet.documentName = QStringLiteral("Kostenrisiko");
  // The head names each instance with its court and ending; the table then by its name alone.
  for (std::size_t i = 0; i < s.instances.size(); ++i) {
    const costrisk::Instance& at = s.instances[i];
    const QString name = Text(costrisk::CourtName(at.court));
    const std::optional<money::Dm> value = money::DmFromDouble(at.value);
    QString court;
    if (at.court == costrisk::Court::kFirst) {
      court = at.districtCourt ? QStringLiteral("Amtsgericht, ") : QStringLiteral("Landgericht, ");
    }
    sheet.fields.append(
        {name, court + Text(costrisk::EndingName(at.ending)) +
                   QStringLiteral("; Wert %1 %2; Auftrag %3; anhängig seit %4")
                       .arg(value ? Text(money::FormatGroupedMinor(value->Minor(), separator_))
                                  : QString(),
                            currency, Text(money::FormatGermanDate(at.mandate)),
                            Text(money::FormatGermanDate(at.pending)))});
  }
  QStringList choices;
  choices << QStringLiteral("Gewinnquote %1 %").arg(s.winPercent);
  if (s.clients > 1) choices << QStringLiteral("%1 Mandanten").arg(s.clients);
  choices << (s.opponentLawyer ? QStringLiteral("Gegner mit Anwalt")
                               : QStringLiteral("Gegner ohne Anwalt"));
  if (s.clientDeductsVat) choices << QStringLiteral("Mandant zieht Vorsteuer ab");
  if (s.opponentDeductsVat) choices << QStringLiteral("Gegner zieht Vorsteuer ab");
  if (!s.businessFeeRate.empty()) {
    choices << QStringLiteral("Geschäftsgebühr %1")
                   .arg(Text(s.businessFeeRate).replace(QLatin1Char(','), QLatin1Char(separator_)));
  }
  if (s.legalAid) choices << QStringLiteral("Prozesskostenhilfe");
  if (s.east) choices << QStringLiteral("Ermäßigung Beitrittsgebiet");
  sheet.fields.append({QStringLiteral("Annahmen"), choices.join(QStringLiteral(", "))});
  sheet.fields.append(
      {QStringLiteral("Umsatzsteuer nach dem"), Text(money::FormatGermanDate(risk.date))});

  using Kind = SheetColumnKind;
  sheet.table.columns = {
      {table_.headers[kInstance], Kind::kText, true}, {table_.headers[kParty], Kind::kText, true},
      {table_.headers[kNorm], Kind::kText, true},     {table_.headers[kItem], Kind::kText, true},
      {table_.headers[kRate], Kind::kNumber},         {table_.headers[kValue], Kind::kNumber},
      {table_.headers[kAmount], Kind::kNumber}};
  // The instance and party stand once, at the first row of their group, as a reader scans them.
  const QStringList shown = GroupedRows(s, table_);
  QString lastParty;
  for (qsizetype row = 0; row < table_.rows.size(); ++row) {
    QStringList cells = table_.rows[row];
    const QString party = cells[kParty];
    if (shown[row].isEmpty() && party == lastParty) cells[kParty].clear();
    cells[kInstance] = shown[row];
    lastParty = party;
    // A citation keeps together where the sheet wraps a cell: "§ 92 ZPO", "Nr. 7002".
    for (QString& cell : cells) {
      cell.replace(QStringLiteral("§ "), QStringLiteral("§\u00A0"))
          .replace(QStringLiteral("Nr. "), QStringLiteral("Nr.\u00A0"));
    }
    sheet.table.rows.append(cells);
  }
  for (const std::string& note : risk.notes) sheet.notes.append(Text(note) + QLatin1Char('.'));
  for (const Chart* chart : {&BarChart(), &CurveChart()}) {
    sheet.figures.append(
        {[chart = *chart](QPainter& painter, const QRectF& area, const QFont& font) {
           PaintChart(painter, area, chart, font);
         },
         0.5});
  }
  sheet.appendixTitle = QStringLiteral("Grundlagen");
  sheet.appendix = {
      QStringLiteral("Gerichtskosten nach dem GKG, Anwaltsgebühren nach dem RVG oder der BRAGO in "
                     "der Fassung, die der Tag des Auftrags (§ 60 RVG) und der Anhängigkeit "
                     "(§ 71 GKG) bestimmen; Kostentragung nach §§ 91, 92 ZPO, beim Vergleich nach "
                     "§ 98 ZPO oder der vereinbarten Quote."),
      QStringLiteral("Die Geschäftsgebühr wird nach Vorbem. 3 Abs. 4 VV RVG angerechnet; ihr "
                     "nicht angerechneter Teil wird auch beim Gewinn nicht erstattet."),
      QStringLiteral("Mit „eine Quelle“ markierte Posten sind nur durch eine veröffentlichte "
                     "Quelle belegt."),
      QStringLiteral("Berechnet mit Tarifex.")};
  return sheet;
}

CostRiskWindow* ShowCostRiskWindow(QWidget* owner, char separator) {
  auto* window = owner->findChild<CostRiskWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (window == nullptr) window = new CostRiskWindow(separator, owner);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}
