#include "ui/kosto/about.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include "tarifex/version.h"
#include "ui/kosto/bit_button.h"
#include "ui/kosto/emblem.h"
#include "ui/kosto/panel.h"
#include "ui/kosto/period_look.h"
#include "ui/kosto/widget_helpers.h"
#include "ui/kosto/window_frame.h"

TAboutBox* AboutBox = nullptr;

namespace {

constexpr QSize kClientSize{298, 213};

QLabel* MakeLabel(QWidget* parent, const char* name, QRect stored, const QString& caption) {
  auto* label = MakeChild<QLabel>(parent, name, stored, caption);
  label->setFont(look::LabelFont());
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, look::kClBlack);
  label->setPalette(palette);
  return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("Info"));
  setFixedSize(kClientSize);
  move(238, 104);
  setModal(true);
  // Centred as a whole, frame included, on the first showing only: later showings keep the place
  // where the box was left.
  WhenFrameKnown(this, [this](QMargins frame) {
    const QRect area = screen()->geometry();
    const QRect outer =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kClientSize.grownBy(frame), area);
    const QPoint at(std::max(outer.left(), area.left()), std::max(outer.top(), area.top()));
    setGeometry(QRect(at, outer.size()).marginsRemoved(frame));
  });

  Panel1 = MakeChild<TPanel>(this, "Panel1", {8, 8, 281, 161});
  Panel1->SetBevels(TPanel::Bevel::Lowered, TPanel::Bevel::Raised, 1);

  ProgramIcon = MakeChild<QLabel>(Panel1, "ProgramIcon", {8, 8, 65, 57});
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
  for (QLabel* label : {ProductName, Version, Copyright, Comments}) SizeToCaption(label);

  OKButton =
      MakeChild<TBitBtn>(this, "OKButton", {111, 178, 77, 27}, QStringLiteral("OK"), OkGlyph(), 2);
  OKButton->setFont(look::LabelFont());
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, [this] { done(kResultOk); });
  OKButton->setFocus();
}

int TAboutBox::exec() {
  OKButton->setFocus();
  return ExecAndReactivate([this] { return QDialog::exec(); });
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
