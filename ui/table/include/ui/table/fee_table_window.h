#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "fees/edition.h"
#include "ui/common/print_sheet.h"
#include "ui/common/text_table.h"
#include "ui/table/frozen_column_table.h"

class FeeChartPanel;
class FeeTableModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QFormLayout;
class QPushButton;
class QScrollArea;
class ScrollingFields;
class QStackedLayout;

class WrappingHeader;
struct SaveKind;

// The fee table of a law's edition up to a value, with fees at the rates the user chooses, the
// eastern reduction where the edition has one, and euro amounts beside DM on demand; copied,
// saved as CSV, printed or saved as PDF. The table shows what was last applied: changing the
// law, the edition, the reduction or the euro choice applies at once, the value and the rates
// with Enter or "Anzeigen". In place of the table it shows, on demand, the chart of the full fee
// of chosen editions, which is then printed and saved with the table.
class FeeTableWindow : public QWidget {
  Q_OBJECT

 public:
  explicit FeeTableWindow(char separator, QWidget* parent = nullptr);
  ~FeeTableWindow() override;

  // The most rows a table may have: enough for every law far beyond its usual values,
  // and few enough to scroll at once. Every table the window shows can be printed and saved.
  static constexpr int kMaxRows = 100000;

  // The table's rows, as the view shows them.
  FeeTableModel* Model;

  // Where the window sends what the user must see, asks for a file name and shows the print
  // preview; tests may put recorders in their place.
  std::function<void(const QString& message)> showError;
  std::function<QString(const QString& title, const QString& suggestedName, const QString& filter,
                        const QString& suffix)>
      askFileName;
  std::function<void(const PrintSheet& sheet)> showPreview;

  // The edition chosen.
  const fees::Edition& ChosenEdition() const;

  // Reads the edition, value, rates, reduction and euro choice into the table. On a faulty entry
  // the error display names it, the focus goes to it and the table stays as it was.
  bool Apply();

  // The selected rows as texts, in the table's order, with the header row, as they are copied;
  // all rows when none is selected.
  TextTable SelectedTexts() const;
  // The printable sheet of the table as shown: law, edition, table and rules.
  PrintSheet Sheet() const;

  void CopySelection();
  void SaveCsv();
  void Print();
  void SavePdf();

 private:
  // The steps of building the window: the choices with their form, the table with its head,
  // the rules under it, the buttons and the status line, their layout and tab order, the
  // defaults of the dialogs, and the wiring of the choices and buttons.
  QFormLayout* BuildChoices();
  QLayout* BuildTable();
  void BuildRules();
  QLayout* BuildButtons();
  QLayout* LayOut(QLayout* choices, QLayout* tableHead, QLayout* buttons);
  void SetUpDialogs();
  void Connect();
  // Shows the table (or the note that it is empty), or the chart while ChartButton is down,
  // making the chart the first time.
  void ShowTableOrChart();

  QString LawName() const;
  // Fills Edition with the chosen law's editions, preselecting its default one.
  void FillEditions();
  // Fills East with the reductions of the chosen edition and shows the choices that apply to it.
  void FillEdition();
  // Asks for the file to save a `kind` of file in, offering a name after the table shown.
  QString AskSavePath(const QString& title, const SaveKind& kind);
  void Fail(QWidget* field, const QString& message);

  // The window's controls, each with its name as objectName but the labels.
  // The law; its editions fill Edition, the one its tables are taken from by default chosen.
  QComboBox* Law;
  // The edition ("Fassung"), each with its days.
  QComboBox* Edition;
  // The eastern reduction: none, or a percent with its days; shown only where the edition has
  // one.
  QComboBox* East;
  QLabel* EastLabel;
  QLabel* UptoLabel;
  QLineEdit* Upto;
  QLineEdit* Rates;
  QCheckBox* Euro;
  QPushButton* ShowButton;
  QLabel* RowCount;
  // Shows the chart in place of the table while it is down.
  QPushButton* ChartButton;
  FrozenColumnTable* Table;
  // Shown in place of the table when it has no row.
  QLabel* Empty;
  WrappingHeader* Header;
  QLabel* Rules;
  QPushButton* CopyButton;
  QPushButton* CsvButton;
  QPushButton* PrintButton;
  QPushButton* PdfButton;
  QPushButton* CloseButton;
  QLabel* Status;
  char separator_;
  QStackedLayout* tableOrEmpty_;
  QScrollArea* rulesArea_;
  ScrollingFields* choicesArea_;  // the choices, scrolling where the screen is low
  QFormLayout* choices_;
  FeeChartPanel* chart_ = nullptr;
  QLabel* tableLabel_;
};

// The name offered for a saved table of `edition`: "Gebührentabelle RVG 2025.csv", with the
// characters a file name cannot hold replaced by "_".
QString FeeTableFileName(const fees::Edition& edition, const QString& suffix);

// Shows the fee table window of `owner`, creating it the first time, and brings it to the front.
FeeTableWindow* ShowFeeTableWindow(QWidget* owner, char separator);
