#include "ui/about.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "tarifex/version.h"
#include "ui/bit_button.h"
#include "ui/emblem.h"
#include "ui/panel.h"
#include "ui/period_look.h"

TAboutBox* AboutBox = nullptr;

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QLatin1String(name));
  label->setFont(look::LabelFont());
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, look::kClBlack);
  label->setPalette(palette);
  label->move(geometry.topLeft());
  label->resize(geometry.size());
  return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("Info"));
  setFixedSize(298, 213);
  move(238, 104);
  setModal(true);

  Panel1 = new TPanel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(8, 8, 281, 161);
  Panel1->SetBevels(TPanel::Bevel::Lowered, TPanel::Bevel::Raised, 1);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setGeometry(8, 8, 65, 57);
  ProgramIcon->setPixmap(Emblem());
  ProgramIcon->setScaledContents(true);

  ProductName = MakeLabel(Panel1, "ProductName", {88, 16, 132, 13}, tarifex::kProductName);
  Version = MakeLabel(Panel1, "Version", {88, 40, 160, 13}, tarifex::kVersion);
  Copyright = MakeLabel(Panel1, "Copyright", {8, 80, 243, 13},
                        QStringLiteral("Copyright © 1995 Tarifex-Team"));
  Comments =
      MakeLabel(Panel1, "Comments", {9, 104, 240, 26}, QStringLiteral("Fassung: KostenRÄndG 1994"));
  Comments->setWordWrap(true);
  Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  OKButton = new TBitBtn(QStringLiteral("OK"), OkGlyph(), 2, this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(111, 178, 77, 27);
  OKButton->setFont(look::LabelFont());
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, [this] { done(kResultOk); });
  OKButton->setFocus();
}

int TAboutBox::exec() {
  OKButton->setFocus();
  QWidget* const active = QApplication::activeWindow();
  const int result = QDialog::exec();
  if (active != nullptr) active->activateWindow();
  return result;
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shownBefore_) return;
  // Centred on the screen itself, not on the main window as a dialog otherwise would be; later
  // showings keep the place where the box was left.
  shownBefore_ = true;
  const QRect area = screen()->geometry();
  const QSize outer = frameGeometry().size();
  move(area.left() + std::max((area.width() - outer.width()) / 2, 0),
       area.top() + std::max((area.height() - outer.height()) / 2, 0));
}

void TAboutBox::reject() { done(kResultCancel); }

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  // The box has no cancel button, so Escape does nothing.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
