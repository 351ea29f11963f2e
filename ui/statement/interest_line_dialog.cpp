/*
 * Lets the user enter or change the claim of one interest line: principal, first and last day,
 * kind of interest, rate and what picks the statutory rate. The constructor fills the controls
 * from a line and keeps a copy of it; FollowKind then enables only the controls that the chosen
 * kind uses. accept holds the dialog open while a date has a fault or a needed text is empty, and
 * Value builds the resulting line from the copy and the controls. The position in the combo box is
 * the index into kKindChoices, which ties the constructor, FollowKind and Value together.
 */
#include "ui/statement/interest_line_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <array>

#include "statement/interest_line.h"
#include "ui/common/controls.h"
#include "ui/statement/date_field.h"

namespace {

// One entry of the combo box; the caption holds UTF-8 bytes and is turned into a QString when the
// box is filled.
struct KindChoice {
  interest::Kind kind;
  const char* caption;
};

// In the order of the combo box: the usual claims first.
constexpr std::array<KindChoice, 5> kKindChoices{{
    {interest::Kind::kDefault, "Verzugszinsen (§ 288 BGB)"},
    {interest::Kind::kLitigation, "Prozesszinsen (§ 291 BGB)"},
    {interest::Kind::kFixedCosts, "Zinsen auf festgesetzte Kosten (§ 104 Abs. 1 S. 2 ZPO)"},
    {interest::Kind::kBasePlusPoints, "Prozentpunkte über dem Basiszinssatz"},
    {interest::Kind::kContractRate, "fester Zinssatz"},
}};

// The line's texts are UTF-8 in std::string; Value goes the other way with toStdString, which
// writes UTF-8 too.
QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

InterestLineDialog::InterestLineDialog(const statement::Line& line, QWidget* parent)
    : QDialog(parent), line_(line) {
  setObjectName(QStringLiteral("InterestLineDialog"));
  setWindowTitle(QStringLiteral("Zinsen"));
  Principal = MakeNamed<QLineEdit>("InterestPrincipal");
  Principal->setText(FromUtf8(line.amount));
  Principal->setAccessibleDescription(QStringLiteral("Die Hauptforderung in Euro"));
  From = MakeNamed<DateField>("InterestFrom", false);
  From->ShowDate(line.interestFrom);
  From->SetHint(
      QStringLiteral("Der erste Zinstag, mitgezählt: bei Verzug der Tag nach dem "
                     "Verzugseintritt, bei Prozesszinsen der Tag nach der "
                     "Rechtshängigkeit, bei Kosten der Eingang des Antrags"));
  To = MakeNamed<DateField>("InterestTo", false);
  To->ShowDate(line.interestTo);
  To->SetHint(QStringLiteral("Der letzte Zinstag, mitgezählt"));
  Kind = MakeNamed<QComboBox>("InterestKind");
  for (const KindChoice& choice : kKindChoices) {
    Kind->addItem(QString::fromUtf8(choice.caption));
    // The item just added is the last one, so its index is count - 1. A kind that is not in the
    // table leaves the first entry chosen, since a combo box selects the first item it receives.
    if (choice.kind == line.interestKind) Kind->setCurrentIndex(Kind->count() - 1);
  }
  Rate = MakeNamed<QLineEdit>("InterestRate");
  Rate->setText(FromUtf8(line.rate));
  // Unlike the first and last day, this one may stay empty.
  Arose = MakeNamed<DateField>("InterestArose", true);
  Arose->ShowDate(line.arose);
  Arose->SetHint(
      QStringLiteral("Der Tag, an dem das Schuldverhältnis entstand; er wählt 8 oder "
                     "9 Prozentpunkte. Leer: der erste Zinstag"));
  Entgelt = MakeNamed<QCheckBox>("InterestEntgelt",
                                 QStringLiteral("&Entgeltforderung, kein Verbraucher beteiligt"));
  Entgelt->setChecked(line.entgelt);
  Fault = MakeNamed<QLabel>("InterestFault");
  Fault->setWordWrap(true);
  Fault->setStyleSheet(QStringLiteral("color: #c00000"));
  Fault->setVisible(false);
  for (DateField* field : {From, To, Arose}) {
    connect(field, &DateField::FaultChanged, this, [this](const QString& fault) {
      Fault->setText(fault);
      Fault->setVisible(!fault.isEmpty());
    });
  }
  // Connected only after the box is filled: FollowKind uses Rate, Arose, Entgelt and rateLabel_,
  // which do not exist while the items are added.
  connect(Kind, &QComboBox::currentIndexChanged, this, &InterestLineDialog::FollowKind);

  auto* form = new QFormLayout;
  form->addRow(LabelFor(Principal, QStringLiteral("&Hauptforderung (EUR):")), Principal);
  form->addRow(LabelFor(From, QStringLiteral("&Vom:")), From);
  form->addRow(LabelFor(To, QStringLiteral("&Bis:")), To);
  form->addRow(LabelFor(Kind, QStringLiteral("&Art:")), Kind);
  rateLabel_ = LabelFor(Rate, QStringLiteral("&Prozentpunkte:"));
  form->addRow(rateLabel_, Rate);
  form->addRow(LabelFor(Arose, QStringLiteral("Schuldverhältnis ent&standen am:")), Arose);
  form->addRow(Entgelt);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(Fault);
  layout->addWidget(MakeAcceptCancelButtons(this));
  // The kind was set before the signal was connected, so the controls are matched to it once by
  // hand, after rateLabel_ exists.
  FollowKind();
}

// Disables what the kind does not use but keeps its content, so switching to another kind and back
// loses nothing typed.
void InterestLineDialog::FollowKind() {
  // The index is never -1, because the box is filled once and not cleared. Index 3, for example,
  // gives kBasePlusPoints.
  const interest::Kind kind = kKindChoices[static_cast<std::size_t>(Kind->currentIndex())].kind;
  const bool takesRate = statement::InterestKindTakesRate(kind);
  Rate->setEnabled(takesRate);
  const QString caption = kind == interest::Kind::kContractRate ? QStringLiteral("&Prozentsatz:")
                                                                : QStringLiteral("&Prozentpunkte:");
  rateLabel_->setText(caption);
  // The screen reader's name is the caption without mnemonic and colon: "&Prozentpunkte:" becomes
  // "Prozentpunkte".
  Rate->setAccessibleName(QString(caption).remove(QLatin1Char('&')).chopped(1));
  Rate->setAccessibleDescription(
      takesRate ? QStringLiteral("Höchstens zwei Nachkommastellen; \"5 % über dem "
                                 "Basiszinssatz\" in einem Titel sind 5 Prozentpunkte")
                : QStringLiteral("Der Satz dieser Zinsart folgt aus dem Gesetz"));
  // The days of an Entgeltforderung pick 5, 8 or 9 points of default interest only.
  const bool byLaw = kind == interest::Kind::kDefault || kind == interest::Kind::kLitigation;
  Arose->setEnabled(byLaw);
  Entgelt->setEnabled(byLaw);
}

statement::Line InterestLineDialog::Value() const {
  // Starting from the copy keeps the fields of the line that the dialog does not show.
  statement::Line line = line_;
  line.kind = statement::LineKind::kInterest;
  line.amount = Principal->text().trimmed().toStdString();
  line.interestFrom = From->Date();
  line.interestTo = To->Date();
  line.interestKind = kKindChoices[static_cast<std::size_t>(Kind->currentIndex())].kind;
  // A rate left in the disabled field is dropped here, as are the day and the check mark below:
  // for kContractRate, arose becomes empty and entgelt false.
  line.rate = statement::InterestKindTakesRate(line.interestKind)
                  ? Rate->text().trimmed().toStdString()
                  : std::string();
  line.arose = Arose->isEnabled() ? Arose->Date() : std::nullopt;
  line.entgelt = Entgelt->isEnabled() && Entgelt->isChecked();
  return line;
}

// Returning before QDialog::accept leaves the dialog open with the focus sent to the field
// concerned. The dates are checked first, then the principal, then the rate, and the first failure
// ends the check.
void InterestLineDialog::accept() {
  // An empty first or last day is the field's own fault.
  for (DateField* field : {From, To, Arose}) {
    field->Commit();
    if (!field->Fault().isEmpty()) {
      field->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  const auto missing = [this](QWidget* field, const QString& message) {
    Fault->setText(message);
    Fault->setVisible(true);
    field->setFocus(Qt::OtherFocusReason);
  };
  if (Principal->text().trimmed().isEmpty()) {
    return missing(Principal, QStringLiteral("Bitte die Hauptforderung angeben."));
  }
  // A disabled rate may be empty, since its kind takes none. Only emptiness is tested; the text
  // goes into the line as typed, trimmed.
  if (Rate->isEnabled() && Rate->text().trimmed().isEmpty()) {
    return missing(Rate, QStringLiteral("Bitte den Satz angeben."));
  }
  QDialog::accept();
}
