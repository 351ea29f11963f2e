#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "ui/common/text_table.h"

class FeeTableModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTextDocument;
class WrappingHeader;
struct SaveKind;

// The fee table of a schedule up to a value, with fees at the rates the user chooses and their
// euro amounts on demand; copied, saved as CSV, printed or saved as PDF. The table shows what
// was last applied: changing the schedule or the euro choice applies at once, the value and the
// rates with Enter or "Anzeigen".
class TFeeTableWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TFeeTableWindow(char separator, QWidget* parent = nullptr);
  ~TFeeTableWindow() override;

  // The most rows a table may have: enough for every schedule far beyond its usual values,
  // and few enough to scroll, print and save at once.
  static constexpr int kMaxRows = 100000;
  // The most rows printed or saved as PDF: about twenty-five pages, laid out in a few seconds
  // (Qt's layout of a table grows faster than its rows). Longer tables go to CSV or the
  // clipboard.
  static constexpr int kMaxPrintRows = 1000;

  QComboBox* Schedule;
  QLineEdit* Upto;
  QLineEdit* Rates;
  QCheckBox* Euro;
  QPushButton* ShowButton;
  QLabel* RowCount;
  QTableView* Table;
  WrappingHeader* Header;
  QLabel* Rules;
  QPushButton* CopyButton;
  QPushButton* CsvButton;
  QPushButton* PrintButton;
  QPushButton* PdfButton;
  QPushButton* CloseButton;
  QLabel* Status;
  FeeTableModel* Model;

  // Where the window sends what the user must see, asks for a file name and shows the print
  // preview; tests may put recorders in their place.
  std::function<void(const QString& message)> showError;
  std::function<QString(const QString& title, const QString& suggestedName, const QString& filter,
                        const QString& suffix)>
      askFileName;
  std::function<void(const QTextDocument& sheet)> showPreview;

  // Reads the schedule, value, rates and euro choice into the table. On a faulty entry the
  // error display names it, the focus goes to it and the table stays as it was.
  bool Apply();

  // The selected rows as texts, in the table's order, without headers; all rows when none is
  // selected.
  TextTable SelectedTexts() const;
  // The printable sheet of the table as shown: schedule, legal version, table and rules.
  std::unique_ptr<QTextDocument> Sheet() const;

  void CopySelection();
  void SaveCsv();
  void Print();
  void SavePdf();

 private:
  QString ScheduleName() const;
  // Asks for the file to save a `kind` of file in, offering a name after the table shown.
  QString AskSavePath(const QString& title, const SaveKind& kind);
  void Fail(QWidget* field, const QString& message);
  // False, with a message, for a table too long to print.
  bool Printable();

  char separator_;
};

// Shows the fee table window of `owner`, creating it the first time, and brings it to the front.
TFeeTableWindow* ShowFeeTableWindow(QWidget* owner, char separator);
