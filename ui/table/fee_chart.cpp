/*
 * Draws the full fee of chosen editions as step curves over the value in dispute, beside a list in
 * which the editions are ticked. FeeChart builds the chart as plain data and FeeChartDescription
 * puts it into words; neither touches a widget. The panel stays empty until ShowFor names a table
 * and an upper value. ShowFor and each change of a tick end in Redraw, which collects the ticked
 * editions through Chosen and hands chart and description to the view. List rows and offered_
 * share one order, and table_ is a kept pointer, so the edition must outlive its use here.
 */
#include "ui/table/fee_chart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "convert/float_to_text.h"
#include "convert/grouped_number.h"
#include "fees/edition_catalog.h"
#include "fees/fee_curve.h"
#include "ui/common/accessibility.h"
#include "ui/common/controls.h"

namespace {

// The length goes along because a string_view need not end in a zero byte.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

QString CodeOf(money::Currency currency) { return Utf8(money::CurrencyCode(currency)); }

// The names joined as a sentence lists them: "A, B und C".
QString Listed(const QStringList& names) {
  // No name gives an empty text, a single one stands alone; names.back() below needs at least one.
  if (names.size() < 2) return names.join(QString());
  return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") +
         names.back();
}

}  // namespace

// The currency only words the axes and the note: nothing is converted, so the caller must pass
// editions of that currency. Without editions the chart keeps its axes and has no series, which
// FeeChartDescription checks for.
Chart FeeChart(const std::vector<const fees::Edition*>& editions, money::Currency currency,
               double upto, char separator) {
  const QString code = CodeOf(currency);
  Chart chart;
  chart.title = QStringLiteral("Volle Gebühr nach dem Gegenstandswert");
  chart.x = {QStringLiteral("Gegenstandswert in Tsd. %1").arg(code), 1000};
  chart.y = {QStringLiteral("Volle Gebühr in %1").arg(code), 1};
  chart.separator = separator;
  // One thinned curve is enough; the sentence is added once, for the whole chart.
  bool thinned = false;
  for (const fees::Edition* edition : editions) {
    const fees::FeeCurve curve = fees::FeeCurveOf(*edition, upto);
    thinned = thinned || curve.thinned;
    ChartSeries series{Utf8(edition->name), {}, ChartSeries::Shape::kSteps};
    series.points.reserve(static_cast<qsizetype>(curve.steps.size()));
    // Minor() counts hundredths: 12345 becomes 123.45. The cast comes before the division, which
    // would otherwise drop the cents.
    for (const fees::FeeCurveStep& step : curve.steps) {
      // The amount becomes a double only here, for its place on the axis.
      series.points.append({step.bound, static_cast<double>(step.fee.Minor()) / 100});
    }
    chart.series.append(std::move(series));
  }
  // One currency on the axes: a DM fee beside a euro fee would look like a fee twice as high.
  chart.note = currency == money::Currency::kEur
                   ? QStringLiteral(
                         "Alle Beträge in EUR; die Fassungen in DM zeigt das Diagramm "
                         "einer Tabelle in DM.")
                   : QStringLiteral(
                         "Alle Beträge in DM; die Fassungen in Euro zeigt das Diagramm "
                         "einer Tabelle in Euro.");
  if (thinned) {
    chart.note += QStringLiteral(" Eine Kurve mit mehr als %1 Stufen zeigt nur einen Teil davon.")
                      .arg(QString::fromStdString(convert::GroupThousands(
                          std::to_string(fees::kMaxCurveSteps), separator)));
  }
  return chart;
}

// Takes the names from the finished chart, so it tells what is drawn. Currency and upper value
// must be the ones FeeChart was given.
QString FeeChartDescription(const Chart& chart, money::Currency currency, double upto,
                            char separator) {
  const QString code = CodeOf(currency);
  if (chart.series.isEmpty()) {
    return QStringLiteral("Keine Fassung gewählt: das Diagramm ist leer.");
  }
  QStringList names;
  for (const ChartSeries& series : chart.series) names.append(series.name);
  // The three texts are filled in by one arg() call, so a percent sign in an edition's name is not
  // read as a placeholder.
  return QStringLiteral(
             "Volle Gebühr nach %1, je eine Kurve, für Gegenstandswerte bis %2 %3: waagerecht der "
             "Gegenstandswert in Tausend %3, senkrecht die volle Gebühr in %3. Dieselben Beträge "
             "stehen in der Tabelle jeder Fassung, wenn sie unter Fassung gewählt ist.")
      .arg(Listed(names),
           QString::fromStdString(
               convert::GroupThousands(convert::FloatToText(upto, separator), separator)),
           code);
}

FeeChartPanel::FeeChartPanel(char separator, QWidget* parent)
    : QWidget(parent), separator_(separator) {
  setObjectName(QStringLiteral("ChartPanel"));
  Editions = MakeNamed<QListWidget>("ChartEditions");
  Editions->setAccessibleDescription(
      QStringLiteral("Die Leertaste nimmt die Fassung ins Diagramm auf oder heraus. Angeboten "
                     "werden die Fassungen in der Währung der Tabelle."));
  Editions->setToolTip(Editions->accessibleDescription());
  // Its current line reports the focus only while the list has it.
  KeepCellFocusWithView(Editions);
  View = MakeNamed<ChartView>("Chart");
  View->setAccessibleName(QStringLiteral("Diagramm der vollen Gebühr"));
  CopyImageButton = MakeButton("CopyImageButton", QStringLiteral("Bi&ld kopieren"));
  CopyImageButton->setAccessibleDescription(
      QStringLiteral("Legt das Diagramm als Bild in die Zwischenablage"));
  QLabel* label = LabelFor(Editions, QStringLiteral("Kur&ven der Fassungen:"));

  auto* choices = new QVBoxLayout;
  choices->setContentsMargins(0, 0, 0, 0);
  choices->addWidget(label);
  choices->addWidget(Editions, 1);
  choices->addWidget(CopyImageButton, 0, Qt::AlignLeft);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(choices);
  layout->addWidget(View, 1);
  // As wide as its longest edition with its days where the window has the room; it scrolls
  // sideways only in a narrow window.
  Editions->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

  // Connected while no table is set; Redraw returns early until ShowFor has run.
  connect(Editions, &QListWidget::itemChanged, this, &FeeChartPanel::Redraw);
  connect(CopyImageButton, &QPushButton::clicked, View, &ChartView::CopyImage);
}

void FeeChartPanel::ShowFor(const fees::Edition& table, double upto) {
  // Compared before table_ is overwritten. Another edition of the same law and currency, or just
  // another upper value, keeps the reader's ticks.
  const bool anew =
      table_ == nullptr || table.law != table_->law || table.currency != table_->currency;
  table_ = &table;
  upto_ = upto;
  if (anew) {
    // Setting up an item reports itemChanged, which would redraw a half-filled list for each
    // edition; the one Redraw at the end does it instead.
    const QSignalBlocker blocker(Editions);
    Editions->clear();
    offered_ = fees::EditionsIn(fees::kEditions, table.currency);
    // The table whose fees the table shows beside its own (legal aid's § 13 fees) is drawn too.
    const fees::Edition* beside = fees::TableBeside(table);
    for (const fees::Edition* edition : offered_) {
      auto* item = new QListWidgetItem(
          QStringLiteral("%1 (%2)").arg(Utf8(edition->name), Utf8(fees::DescribeDays(*edition))),
          Editions);
      item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      // Ticked at first are the offered editions of the table's own law and the one beside it.
      item->setCheckState(edition->law == table.law || edition == beside ? Qt::Checked
                                                                         : Qt::Unchecked);
    }
    // Found by address, not by content: the table must be the catalogue's own entry, not a copy.
    const auto at = std::find(offered_.begin(), offered_.end(), &table);
    Editions->setCurrentRow(static_cast<int>(at - offered_.begin()));
  }
  Redraw();
}

// The row number is the index into offered_, so the list must not be sorted or filtered on its
// own.
std::vector<const fees::Edition*> FeeChartPanel::Chosen() const {
  std::vector<const fees::Edition*> chosen;
  for (int row = 0; row < Editions->count(); ++row) {
    if (Editions->item(row)->checkState() == Qt::Checked) {
      chosen.push_back(offered_[static_cast<std::size_t>(row)]);
    }
  }
  return chosen;
}

void FeeChartPanel::Redraw() {
  if (table_ == nullptr) return;
  Chart chart = FeeChart(Chosen(), table_->currency, upto_, separator_);
  // Described before the chart is moved into the view, which leaves nothing dependable to read.
  View->setAccessibleDescription(FeeChartDescription(chart, table_->currency, upto_, separator_));
  View->SetChart(std::move(chart));
}
