#include "ui/kosto.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <exception>

#include "convert/convert_error.h"
#include "fees/full_fee_text.h"
#include "fees/schedule_catalog.h"
#include "ui/about.h"
#include "ui/button.h"
#include "ui/error_display.h"
#include "ui/money_box.h"
#include "ui/panel.h"
#include "ui/period_look.h"
#include "ui/statement/statement_windows.h"
#include "ui/table/fee_table_window.h"

TForm1* Form1 = nullptr;

namespace {

// The stored outer size, and the frame it assumes until the window manager tells its own:
// the sides and bottom of a sizeable frame, and its top with the caption bar.
constexpr QSize kOuterSize{595, 300};
constexpr QMargins kAssumedFrame{4, 24, 4, 4};

template <typename T, typename... Args>
T* Make(QWidget* parent, const char* name, QRect geometry, Args&&... args) {
  auto* widget = new T(std::forward<Args>(args)..., parent);
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(geometry);
  return widget;
}

QString ButtonCaption(std::size_t schedule) {
  return QString::fromUtf8(fees::kNamedSchedules[schedule].caption);
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption) {
  auto* label = Make<QLabel>(parent, name, geometry, caption);
  label->setFont(parent->font());
  return label;
}

}  // namespace

TForm1::TForm1(char separator, QWidget* parent) : QMainWindow(parent), separator_(separator) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Kosten nach KostRÄndG 1994"));
  setFont(look::SystemFont());
  move(40, 99);
  resize(kOuterSize.width() - kAssumedFrame.left() - kAssumedFrame.right(),
         kOuterSize.height() - kAssumedFrame.top() - kAssumedFrame.bottom());

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setAutoFillBackground(true);
  QPalette blue = client->palette();
  blue.setColor(QPalette::Window, look::kClBlue);
  client->setPalette(blue);
  setCentralWidget(client);

  Button1 = Make<TButton>(client, "Button1", {448, 40, 129, 41}, ButtonCaption(0));
  Panel1 = Make<TPanel>(client, "Panel1", {16, 32, 417, 201});
  Panel1->SetBevels(TPanel::Bevel::Lowered, TPanel::Bevel::None, 3);
  Label1 =
      MakeLabel(Panel1, "Label1", {16, 24, 177, 16}, QStringLiteral("Gegenstandswert eingeben"));
  Label2 = MakeLabel(Panel1, "Label2", {16, 96, 132, 16}, QStringLiteral("Volle Gebühr beträgt"));
  Zahl1 = Make<TMoneyBox>(Panel1, "Zahl1", {224, 24, 153, 25}, separator);
  Zahl2 = Make<TMoneyBox>(Panel1, "Zahl2", {224, 96, 153, 25}, separator);
  Button2 = Make<TButton>(client, "Button2", {448, 112, 129, 41}, ButtonCaption(1));
  Button3 = Make<TButton>(client, "Button3", {448, 184, 129, 41}, ButtonCaption(2));

  for (auto [label, box] : {std::pair{Label1, Zahl1}, std::pair{Label2, Zahl2}}) {
    label->setBuddy(box);
    box->setAccessibleName(label->text());
    box->setFont(look::SystemFont());
    box->SetText(box->objectName());  // the stored text, shown until loading ends
  }

  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  Datei = MainMenu1->addMenu(QStringLiteral("&Datei"));
  Datei->setObjectName(QStringLiteral("Datei"));
  Datei->menuAction()->setObjectName(QStringLiteral("Datei"));
  Gebhrentabelle1 = Datei->addAction(QStringLiteral("&Gebührentabelle…"));
  Gebhrentabelle1->setObjectName(QStringLiteral("Gebhrentabelle1"));
  Kostenrechnung1 = Datei->addAction(QStringLiteral("&Kostenrechnung…"));
  Kostenrechnung1->setObjectName(QStringLiteral("Kostenrechnung1"));
  Kostenrechnungffnen1 = Datei->addAction(QStringLiteral("Kostenrechnung ö&ffnen…"));
  Kostenrechnungffnen1->setObjectName(QStringLiteral("Kostenrechnungffnen1"));
  Schlieen1 = Datei->addAction(QStringLiteral("&Schließen"));
  Schlieen1->setObjectName(QStringLiteral("Schlieen1"));
  About = MainMenu1->addAction(QStringLiteral("&Info"));
  About->setObjectName(QStringLiteral("About"));

  connect(Button1, &QPushButton::clicked, this, [this] { Run(&TForm1::Button1Click, Button1); });
  connect(Button2, &QPushButton::clicked, this, [this] { Run(&TForm1::Button2Click, Button2); });
  connect(Button3, &QPushButton::clicked, this, [this] { Run(&TForm1::Button3Click, Button3); });
  connect(About, &QAction::triggered, this, [this] { Run(&TForm1::AboutClick, About); });
  connect(Gebhrentabelle1, &QAction::triggered, this,
          [this] { Run(&TForm1::Gebhrentabelle1Click, Gebhrentabelle1); });
  connect(Kostenrechnung1, &QAction::triggered, this,
          [this] { Run(&TForm1::Kostenrechnung1Click, Kostenrechnung1); });
  connect(Kostenrechnungffnen1, &QAction::triggered, this,
          [this] { Run(&TForm1::Kostenrechnungffnen1Click, Kostenrechnungffnen1); });
  connect(Schlieen1, &QAction::triggered, this,
          [this] { Run(&TForm1::Schlieen1Click, Schlieen1); });

  setTabOrder(Button1, Zahl1);
  setTabOrder(Zahl1, Zahl2);
  setTabOrder(Zahl2, Button2);
  setTabOrder(Button2, Button3);
  Button1->setFocus(Qt::OtherFocusReason);

  Zahl1->Loaded();
  Zahl2->Loaded();
}

void TForm1::Button1Click(QObject*) { ShowFullFee(fees::kNamedSchedules[0].schedule); }

void TForm1::Button2Click(QObject*) { ShowFullFee(fees::kNamedSchedules[1].schedule); }

void TForm1::Button3Click(QObject*) { ShowFullFee(fees::kNamedSchedules[2].schedule); }

void TForm1::AboutClick(QObject*) {
  if (AboutBox != nullptr) AboutBox->exec();
}

void TForm1::Schlieen1Click(QObject*) { close(); }

void TForm1::Gebhrentabelle1Click(QObject*) { ShowFeeTableWindow(this, separator_); }

void TForm1::Kostenrechnung1Click(QObject*) { NewStatementWindow(this, separator_); }

void TForm1::Kostenrechnungffnen1Click(QObject*) { AskOpenStatementWindow(this, separator_); }

void TForm1::ShowFullFee(const fees::FeeSchedule& schedule) {
  const std::string fee = fees::FullFeeText(schedule, Zahl1->Text().toStdString(), separator_);
  Zahl2->SetText(QString::fromStdString(fee));
}

void TForm1::Run(void (TForm1::*handler)(QObject*), QObject* sender) {
  // Exceptions must not pass through Qt's event loop: they end here, in the display.
  try {
    (this->*handler)(sender);
  } catch (const EConvertError& e) {
    ShowStandardError(this, QString::fromStdString(e.Message()));
  } catch (const std::exception& e) {
    ShowStandardError(this, QString::fromUtf8(e.what()));
  }
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownBefore_) return;
  shownBefore_ = true;
  // Once the window manager has framed the window, fit the frame to the stored outer size.
  const QMargins frame{
      geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
      frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom()};
  if (!frame.isNull()) {
    resize(kOuterSize.width() - frame.left() - frame.right(),
           kOuterSize.height() - frame.top() - frame.bottom());
  }
}
