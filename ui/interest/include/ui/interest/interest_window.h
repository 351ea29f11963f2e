#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "interest/interest.h"
#include "ui/common/print_sheet.h"

class ChartView;
class InterestModel;
struct Chart;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QWidget;
class ScrollingFields;

// The interest of one claim: the claim, its payments and the choices on the left, the periods
// as a table, the sums and the notes. "Berechnen" works it out; a span whose base rate Tarifex
// does not know is not computed until the user enters that rate, which the window keeps in a
// file for later runs and every result marks as entered. The claim is saved as a file of its own
// kind (interest_file.h), which the window opens again with its result. Every edit of the claim,
// its payments or its choices marks the window changed until the claim is saved; closing a
// changed window asks first.
class InterestWindow : public QWidget {
  Q_OBJECT

 public:
  // Entered base rates are kept in `enteredRatesPath`; in the user's configuration folder when
  // empty ($XDG_CONFIG_HOME/tarifex/base-rates.json).
  explicit InterestWindow(char separator, QString enteredRatesPath = {}, QWidget* parent = nullptr);
  ~InterestWindow() override;

  // The periods of the last result.
  InterestModel* Model;

  // Where the window sends what the user must see; tests may put a recorder in its place.
  std::function<void(const QString& message)> showError;
  std::function<QString(const QString& title, const QString& suggestedName, const QString& filter,
                        const QString& suffix)>
      askFileName;
  std::function<void(const PrintSheet& sheet)> showPreview;

  // Reads the form and works the claim out. A faulty entry is named by the error display and
  // gets the focus; a missing base rate opens the field for it. True when a result is shown.
  bool Compute();

  // Takes the rate typed for the missing base rate, keeps it and computes again.
  bool EnterMissingRate();

  // Puts the periods on the clipboard as spreadsheets paste them, with the headers; nothing
  // before a result is shown.
  void CopyPeriods();

  // The claim statement of the last result, as it is printed and saved: the claim in the head,
  // every period with its rate and basis, the payments, the sums, the interest per day and the
  // notes; the day count among the fields.
  PrintSheet Sheet() const;
  void SavePdf();
  // The periods as a CSV file, amounts without thousands marks.
  void SaveCsv();
  void Print();

  // The base rates entered so far, as read from their file.
  std::vector<interest::EnteredRate> EnteredRates() const;

  // Shows the claim of the file and works it out; a file that is refused gives the German
  // message naming it and leaves the window as it was. True when opened.
  bool OpenFile(const QString& path);
  // The file the claim was last opened from or saved to; empty for none.
  QString FilePath() const { return filePath_; }
  // Reads the form and saves the claim to its file, asking for a name first when it has none
  // (SaveAs). A faulty entry is named as Compute names it. True when saved.
  bool Save();
  bool SaveAs();
  // Puts the claim into the form, as typed by the user.
  void ShowClaim(const interest::Claim& claim);
  // Asks whether to save a changed claim: Speichern saves it, Verwerfen drops it. True when the
  // window may let the claim go; false for Abbrechen or a save that failed.
  bool MaybeSave();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  ScrollingFields* BuildForm(QWidget* form);
  void ShowKind();
  std::optional<interest::Claim> ReadClaim();
  QString KeepRate(interest::EnteredRate rate);
  void ShowResult(const interest::Claim& claim, const interest::Result& result);
  bool SaveTo(const QString& path);
  void GiveWay();
  void ShowRateChart(const interest::Claim& claim, const interest::Result& result);
  void GiveWayOnceLaidOut();
  void SetFilePath(const QString& path);
  void WatchChanges();

  std::optional<interest::Claim> shownClaim_;  // the claim of the result shown
  char separator_;
  QString ratesPath_;
  std::optional<money::Date> missing_;
  QString filePath_;
  QString title_;  // the window's title without the mark of a change, for its message boxes
  ScrollingFields* fieldsArea_ = nullptr;
  ScrollingFields* sumsArea_ = nullptr;

  QComboBox* Art;
  QLineEdit* Hauptforderung;
  QLineEdit* Kosten;
  QLineEdit* ErsterTag;
  QLineEdit* LetzterTag;
  QLineEdit* Faellig;
  QLineEdit* Entstanden;
  QCheckBox* Entgelt;
  QComboBox* Verbraucher;
  QLabel* SatzLabel;
  QLineEdit* Satz;
  QComboBox* Lesart;
  QComboBox* Zinstage;
  QComboBox* Verrechnung;
  QCheckBox* ZahltagMitZinsen;
  QTableWidget* Zahlungen;
  QPushButton* ZahlungNeu;
  QPushButton* ZahlungWeg;
  QPushButton* Berechnen;
  QPushButton* Speichern;
  QPushButton* SpeichernUnter;
  QPushButton* Kopieren;
  QPushButton* PdfSpeichern;
  QPushButton* CsvSpeichern;
  QPushButton* Drucken;
  QWidget* FehlenderSatz;
  QLabel* FehlenderSatzText;
  QLineEdit* Basiszins;
  QPushButton* BasiszinsUebernehmen;
  QTableView* Ergebnis;
  QLabel* Summen;
  ChartView* Verlauf;
  QLabel* Hinweise;
};

// The rate of each day of the result as steps over the days from the claim's first day of
// interest, a period split by a payment one step; none for no periods or a rate below 0 %, which
// the chart's axis does not reach.
std::optional<Chart> RateChart(const interest::Claim& claim, const interest::Result& result,
                               char separator);

// Shows the interest window of `owner` that holds no file, creating it when there is none, and
// brings it to the front.
InterestWindow* ShowInterestWindow(QWidget* owner, char separator);

// The claim of the file, in the window of `owner` that shows it already or in a new one. A file
// that is refused gives the German message naming it, beside `owner`, and no window; then null.
InterestWindow* OpenInterestWindow(QWidget* owner, char separator, const QString& path);
