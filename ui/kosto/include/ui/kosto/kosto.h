#pragma once

#include <QMainWindow>
#include <functional>
#include <vector>

#include "fees/fee_schedule.h"
#include "ui/kosto/document_windows.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class TAboutBox;
class TButton;
class TMoneyBox;
class TPanel;

// The main window: the value of the matter in Zahl1, a law's button, the full fee in Zahl2.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // `documents` gives the windows of the Datei menu; without it those entries show a message.
  explicit TForm1(char separator, DocumentWindowsSource documents = {}, QWidget* parent = nullptr);

  TButton* Button1;
  QMenuBar* MainMenu1;
  QMenu* Datei;
  QAction* Gebhrentabelle1;
  // The entries of the statements' kind (kStatementKind): a new one, one from its file.
  QAction* Kostenrechnung1;
  QAction* Kostenrechnungffnen1;
  QAction* Kostenrisiko1;
  // "Schließen" with the "ß" dropped, as the form designer named menu items after their
  // captions in plain letters and a number.
  QAction* Schlieen1;
  QAction* About;
  QLabel* Label1;
  QLabel* Label2;
  TMoneyBox* Zahl1;
  TMoneyBox* Zahl2;
  TButton* Button2;
  TButton* Button3;
  TPanel* Panel1;

  // Makes AboutBox when Info is chosen and none is set yet: most runs never open the box, so it
  // is not built before.
  std::function<void()> MakeAboutBox;

 public slots:
  void Button1Click(QObject* sender);
  void AboutClick(QObject* sender);
  void Schlieen1Click(QObject* sender);
  void Button2Click(QObject* sender);
  void Button3Click(QObject* sender);
  void Gebhrentabelle1Click(QObject* sender);
  void Kostenrechnung1Click(QObject* sender);
  void Kostenrechnungffnen1Click(QObject* sender);
  void Kostenrisiko1Click(QObject* sender);

 private:
  // The steps of building the window: the controls with their places and texts, the menu, and
  // the wiring of clicks and the tab order.
  void BuildControls();
  void BuildMenu();
  void Connect();
  // Adds an entry named `name` to a drop-down of the menu bar.
  static QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption);

  // Reads Zahl1, computes the schedule's full fee and writes its text to Zahl2.
  void ShowFullFee(const fees::FeeSchedule& schedule);
  // Runs a handler; an error it raises goes to the standard error display and no further.
  void RunHandlerShowingErrors(void (TForm1::*handler)(QObject*), QObject* sender);
  void RunShowingErrors(const std::function<void()>& handler);

  // A new document of `kind`, and one asked for in the open dialog of `kind`.
  void NewDocumentClick(const DocumentKind& kind);
  void OpenDocumentClick(const DocumentKind& kind);

  const DocumentWindows& Documents() const;

  // The Datei menu's entries of each kind of document.
  struct DocumentEntries {
    const DocumentKind* kind;
    QAction* create;
    QAction* open;
  };
  std::vector<DocumentEntries> documentEntries_;

  char separator_;
  DocumentWindowsSource documents_;
};

// The main window, created once at start-up.
extern TForm1* Form1;
