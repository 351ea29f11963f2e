#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "fees/edition.h"
#include "ui/common/chart.h"

class QLabel;
class QListWidget;
class QPushButton;

// The chart of the full fee over the value up to `upto` for each of `editions`, one curve each in
// their order, named by the edition. The editions are of one currency, which both axes are in;
// the value axis is labelled in thousands.
Chart FeeChart(const std::vector<const fees::Edition*>& editions, money::Currency currency,
               double upto, char separator);

// What a screen reader says of the chart: the editions it shows, what its axes hold, and that
// the table holds its amounts.
QString FeeChartDescription(const Chart& chart, money::Currency currency, double upto,
                            char separator);

// The chart of the fee table window: the editions of the table's currency to choose from, each a
// checkable line, the chart of the chosen ones and the button that copies it as a picture.
class FeeChartPanel : public QWidget {
  Q_OBJECT

 public:
  explicit FeeChartPanel(char separator, QWidget* parent = nullptr);

  // Draws the chosen editions' curves up to `upto`, offering the editions in the currency of
  // `table`, the edition the table shows. A table of another law or currency chooses that law's
  // editions anew, with the edition whose fees the table shows beside its own (TableBeside);
  // otherwise the choice stays as the user left it.
  void ShowFor(const fees::Edition& table, double upto);

  // The editions chosen, in the order of the list.
  std::vector<const fees::Edition*> Chosen() const;

  // The controls, each with its name as objectName.
  QListWidget* Editions;
  ChartView* View;
  QPushButton* CopyImageButton;

 private:
  void Redraw();

  char separator_;
  const fees::Edition* table_ = nullptr;
  double upto_ = 0;
  std::vector<const fees::Edition*> offered_;
};
