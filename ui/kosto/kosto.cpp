#include "ui/kosto/kosto.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <exception>
#include <stdexcept>
#include <utility>

#include "convert/convert_error.h"
#include "fees/edition_catalog.h"
#include "fees/full_fee_text.h"
#include "fees/laws.h"
#include "ui/kosto/about.h"
#include "ui/kosto/button.h"
#include "ui/kosto/error_display.h"
#include "ui/kosto/money_box.h"
#include "ui/kosto/panel.h"
#include "ui/kosto/period_look.h"
#include "ui/kosto/widget_helpers.h"
#include "ui/kosto/window_frame.h"

TForm1* Form1 = nullptr;

namespace {

// The stored place and outer size, frame, caption bar and menu bar included.
constexpr QRect kOuterPlace{40, 99, 595, 300};

QString ButtonCaption(std::size_t button) {
  return QString::fromUtf8(fees::InfoOf(fees::kMainWindowLaws[button]).caption);
}

// The table of a button: its law's of 1 July 1994.
const fees::FeeSchedule& ButtonSchedule(std::size_t button) {
  return *fees::MainWindowEdition(fees::kMainWindowLaws[button]).table;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect stored, const QString& caption) {
  auto* label = MakeChild<QLabel>(parent, name, stored, caption);
  label->setFont(parent->font());
  GrowToCaption(label);
  return label;
}

}  // namespace

TForm1::TForm1(char separator, DocumentWindowsSource documents, QWidget* parent)
    : QMainWindow(parent), separator_(separator), documents_(std::move(documents)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Kosten nach KostRÄndG 1994"));
  setFont(look::SystemFont());
  move(kOuterPlace.topLeft());
  resize(kOuterPlace.size());
  // The frame sits at the stored place with the stored outer size. Where the frame is known
  // before the first showing, the window is mapped so; otherwise it is fitted once the window
  // manager has framed it.
  WhenFrameKnown(this, [this](QMargins frame) { setGeometry(kOuterPlace.marginsRemoved(frame)); });

  BuildControls();
  BuildMenu();
  Connect();
  Zahl1->Loaded();
  Zahl2->Loaded();
}

void TForm1::BuildControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setAutoFillBackground(true);
  QPalette blue = client->palette();
  blue.setColor(QPalette::Window, look::kClBlue);
  client->setPalette(blue);
  setCentralWidget(client);

  Button1 = MakeChild<TButton>(client, "Button1", {448, 40, 129, 41}, ButtonCaption(0));
  Panel1 = MakeChild<TPanel>(client, "Panel1", {16, 32, 417, 201});
  Panel1->SetBevels(TPanel::Bevel::Lowered, TPanel::Bevel::None, 3);
  Label1 =
      MakeLabel(Panel1, "Label1", {16, 24, 177, 16}, QStringLiteral("Gegenstandswert eingeben"));
  Label2 = MakeLabel(Panel1, "Label2", {16, 96, 132, 16}, QStringLiteral("Volle Gebühr beträgt"));
  Zahl1 = MakeChild<TMoneyBox>(Panel1, "Zahl1", {224, 24, 153, 25}, separator_);
  Zahl2 = MakeChild<TMoneyBox>(Panel1, "Zahl2", {224, 96, 153, 25}, separator_);
  Button2 = MakeChild<TButton>(client, "Button2", {448, 112, 129, 41}, ButtonCaption(1));
  Button3 = MakeChild<TButton>(client, "Button3", {448, 184, 129, 41}, ButtonCaption(2));

  for (auto [label, box] : {std::pair{Label1, Zahl1}, std::pair{Label2, Zahl2}}) {
    label->setBuddy(box);
    box->setAccessibleName(label->text());
    box->setFont(look::SystemFont());
    box->SetText(box->objectName());  // the stored text, shown until loading ends
  }
}

void TForm1::BuildMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  Datei = MainMenu1->addMenu(QStringLiteral("&Datei"));
  Datei->setObjectName(QStringLiteral("Datei"));
  Datei->menuAction()->setObjectName(QStringLiteral("Datei"));
  // Entries that open windows go above Schließen, which stays last: the fee table, then for
  // each kind of document a new one and one from its file.
  Gebhrentabelle1 = AddMenuItem(Datei, "Gebhrentabelle1", QStringLiteral("&Gebührentabelle…"));
  for (const DocumentKind& kind : kDocumentKinds) {
    documentEntries_.push_back(
        {&kind, AddMenuItem(Datei, kind.newEntry.name, QString::fromUtf8(kind.newEntry.caption)),
         AddMenuItem(Datei, kind.openEntry.name, QString::fromUtf8(kind.openEntry.caption))});
  }
  for (const DocumentEntries& entries : documentEntries_) {
    if (entries.kind != &kStatementKind) continue;
    Kostenrechnung1 = entries.create;
    Kostenrechnungffnen1 = entries.open;
  }
  Kostenrisiko1 = AddMenuItem(Datei, "Kostenrisiko1", QStringLiteral("Kosten&risiko…"));
  Schlieen1 = AddMenuItem(Datei, "Schlieen1", QStringLiteral("&Schließen"));
  About = MainMenu1->addAction(QStringLiteral("&Info"));
  About->setObjectName(QStringLiteral("About"));
}

QAction* TForm1::AddMenuItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* item = MakeAction(menu, name, caption);
  menu->addAction(item);
  return item;
}

void TForm1::Connect() {
  connect(Button1, &QPushButton::clicked, this,
          [this] { RunHandlerShowingErrors(&TForm1::Button1Click, Button1); });
  connect(Button2, &QPushButton::clicked, this,
          [this] { RunHandlerShowingErrors(&TForm1::Button2Click, Button2); });
  connect(Button3, &QPushButton::clicked, this,
          [this] { RunHandlerShowingErrors(&TForm1::Button3Click, Button3); });
  connect(About, &QAction::triggered, this,
          [this] { RunHandlerShowingErrors(&TForm1::AboutClick, About); });
  connect(Gebhrentabelle1, &QAction::triggered, this,
          [this] { RunHandlerShowingErrors(&TForm1::Gebhrentabelle1Click, Gebhrentabelle1); });
  for (const DocumentEntries& entries : documentEntries_) {
    const DocumentKind& kind = *entries.kind;
    connect(entries.create, &QAction::triggered, this,
            [this, &kind] { RunShowingErrors([this, &kind] { NewDocumentClick(kind); }); });
    connect(entries.open, &QAction::triggered, this,
            [this, &kind] { RunShowingErrors([this, &kind] { OpenDocumentClick(kind); }); });
  }
  connect(Kostenrisiko1, &QAction::triggered, this,
          [this] { RunHandlerShowingErrors(&TForm1::Kostenrisiko1Click, Kostenrisiko1); });
  connect(Schlieen1, &QAction::triggered, this,
          [this] { RunHandlerShowingErrors(&TForm1::Schlieen1Click, Schlieen1); });

  setTabOrder(Button1, Zahl1);
  setTabOrder(Zahl1, Zahl2);
  setTabOrder(Zahl2, Button2);
  setTabOrder(Button2, Button3);
  Button1->setFocus(Qt::OtherFocusReason);
}

void TForm1::Button1Click(QObject*) { ShowFullFee(ButtonSchedule(0)); }

void TForm1::Button2Click(QObject*) { ShowFullFee(ButtonSchedule(1)); }

void TForm1::Button3Click(QObject*) { ShowFullFee(ButtonSchedule(2)); }

void TForm1::AboutClick(QObject*) {
  if (AboutBox == nullptr && MakeAboutBox) MakeAboutBox();
  if (AboutBox != nullptr) AboutBox->exec();
}

void TForm1::Schlieen1Click(QObject*) { close(); }

void TForm1::Gebhrentabelle1Click(QObject*) { Documents().showFeeTable(this, separator_); }

void TForm1::Kostenrechnung1Click(QObject*) { NewDocumentClick(kStatementKind); }

void TForm1::Kostenrechnungffnen1Click(QObject*) { OpenDocumentClick(kStatementKind); }

void TForm1::Kostenrisiko1Click(QObject*) { Documents().showCostRisk(this, separator_); }

void TForm1::NewDocumentClick(const DocumentKind& kind) {
  Documents().newDocument(kind, this, separator_);
}

void TForm1::OpenDocumentClick(const DocumentKind& kind) {
  Documents().askOpenDocument(kind, this, separator_);
}

const DocumentWindows& TForm1::Documents() const {
  if (!documents_) {
    throw std::runtime_error("Die Fenster für Gebührentabelle und Kostenrechnung fehlen");
  }
  return documents_();
}

void TForm1::ShowFullFee(const fees::FeeSchedule& schedule) {
  const std::string fee = fees::FullFeeText(schedule, Zahl1->Text().toStdString(), separator_);
  Zahl2->SetText(QString::fromStdString(fee));
}

void TForm1::RunHandlerShowingErrors(void (TForm1::*handler)(QObject*), QObject* sender) {
  RunShowingErrors([this, handler, sender] { (this->*handler)(sender); });
}

void TForm1::RunShowingErrors(const std::function<void()>& handler) {
  // Exceptions must not pass through Qt's event loop: they end here, in the display.
  try {
    handler();
  } catch (const EConvertError& e) {
    ShowStandardError(this, QString::fromStdString(e.Message()));
  } catch (const std::exception& e) {
    ShowStandardError(this, QString::fromUtf8(e.what()));
  }
}
