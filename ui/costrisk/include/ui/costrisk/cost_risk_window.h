#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "costrisk/cost_risk.h"
#include "ui/common/chart.h"
#include "ui/common/print_sheet.h"
#include "ui/common/text_table.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

// The cost risk of a lawsuit: the scenario on the left (a page per instance, then what holds for
// the whole case), the result on the right: a row per item of each instance and party, the sums,
// what the client bears, and the picture (the costs of each instance, the risk over the value).
// Every change of an input is worked out at once; an input that cannot be read, or a scenario the
// core refuses, shows its German message in place of the result.
class CostRiskWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CostRiskWindow(char separator, QWidget* parent = nullptr);

  // Where the window sends what the user must see beyond its own message line; tests may put a
  // recorder in its place.
  std::function<void(const QString& message)> showError;
  std::function<QString(const QString& title, const QString& suggestedName, const QString& filter,
                        const QString& suffix)>
      askFileName;
  std::function<void(const PrintSheet& sheet)> showPreview;

  // The scenario the inputs give, or the German message naming the input that cannot be read.
  struct Read {
    std::optional<costrisk::Scenario> scenario;
    QString fault;
  };
  Read ReadScenario() const;

  // Reads the inputs and shows the result or the message. True when a result is shown.
  bool Recompute();

  // The result as the table shows it, the clipboard, the CSV file and the sheet take it; empty
  // while there is none.
  const TextTable& Table() const { return table_; }
  // The two charts shown: the costs of each instance, and the risk over the value.
  const Chart& BarChart() const;
  const Chart& CurveChart() const;

  void CopyTable();
  void SaveCsv();
  void SavePdf();
  void Print();
  // The page for the client: the scenario, the table, the picture and the rules.
  PrintSheet Sheet() const;

  // The inputs of one instance's page.
  struct InstanceFields {
    QWidget* page;
    QCheckBox* taken;  // none for the first instance, which is always taken
    QCheckBox* court;  // the Landgericht (first), the BGH lawyer (revision); else none
    QLineEdit* value;
    QLineEdit* mandate;
    QLineEdit* pending;
    QComboBox* ending;
    QLineEdit* settlementShare;
    QLineEdit* evidence;
    QLineEdit* courtFees;
  };
  InstanceFields Instances[3];

  QTabWidget* Instanzen;
  QSpinBox* Quote;
  QSpinBox* Mandanten;
  QCheckBox* GegnerAnwalt;
  QCheckBox* Vorsteuer;
  QCheckBox* GegnerVorsteuer;
  QLineEdit* Geschaeftsgebuehr;
  QCheckBox* Prozesskostenhilfe;
  QCheckBox* Ost;
  QLabel* Meldung;
  QTableWidget* Ergebnis;
  ChartView* Balken;
  ChartView* Kurve;
  QPushButton* Kopieren;
  QPushButton* CsvSpeichern;
  QPushButton* PdfSpeichern;
  QPushButton* Drucken;

 private:
  QWidget* BuildForm();
  InstanceFields BuildInstance(int index);
  void ShowFault(const QString& fault);
  void ShowResult(const costrisk::Scenario& scenario, const costrisk::CostRisk& risk);

  char separator_;
  std::optional<costrisk::Scenario> shownScenario_;
  costrisk::CostRisk shownRisk_;
  TextTable table_;
};

// Shows the cost-risk window of `owner`, creating it the first time, and brings it to the front.
CostRiskWindow* ShowCostRiskWindow(QWidget* owner, char separator);
