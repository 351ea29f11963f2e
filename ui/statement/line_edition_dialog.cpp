#include "ui/statement/line_edition_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/common/controls.h"
#include "ui/statement/date_field.h"

namespace {

QString DateText(money::Date day) {
  const std::string text = money::FormatGermanDate(day);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The east choices in the order of the combo box: the statement's, yes, no.
constexpr int kStatementsChoice = 0;
constexpr int kYes = 1;
constexpr int kNo = 2;

}  // namespace

LineEditionDialog::LineEditionDialog(const statement::Line& line, money::Date statementDay,
                                     bool statementEast, const QString& edition, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("LineEditionDialog"));
  setWindowTitle(QStringLiteral("Fassung der Zeile"));
  auto* now = MakeNamed<QLabel>("Edition", edition.isEmpty()
                                               ? QStringLiteral("Fassung jetzt: noch keine")
                                               : QStringLiteral("Fassung jetzt: %1").arg(edition));
  now->setWordWrap(true);
  EditionDay = MakeNamed<DateField>("LineEditionDay", true);
  EditionDay->ShowDate(line.editionDay);
  EditionDay->SetHint(
      QStringLiteral("Der Tag, der die Fassung dieser Gebühr bestimmt, etwa die Einlegung eines "
                     "Rechtsmittels nach einer Gesetzesänderung; leer: wie die Rechnung (%1)")
          .arg(DateText(statementDay)));
  East = MakeNamed<QComboBox>("LineEast");
  East->addItem(QStringLiteral("wie die Rechnung (%1)")
                    .arg(statementEast ? QStringLiteral("ja") : QStringLiteral("nein")));
  East->addItem(QStringLiteral("ja"));
  East->addItem(QStringLiteral("nein"));
  East->setCurrentIndex(!line.east ? kStatementsChoice : *line.east ? kYes : kNo);
  DayFault = MakeNamed<QLabel>("DayFault");
  DayFault->setWordWrap(true);
  DayFault->setStyleSheet(QStringLiteral("color: #c00000"));
  DayFault->setVisible(false);
  connect(EditionDay, &DateField::FaultChanged, this, [this](const QString& fault) {
    DayFault->setText(fault);
    DayFault->setVisible(!fault.isEmpty());
  });

  auto* form = new QFormLayout;
  form->addRow(LabelFor(EditionDay, QStringLiteral("Eigener &Stichtag:")), EditionDay);
  form->addRow(LabelFor(East, QStringLiteral("&Ermäßigung für die neuen Länder:")), East);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(now);
  layout->addLayout(form);
  layout->addWidget(DayFault);
  layout->addWidget(MakeAcceptCancelButtons(this));
}

LineEdition LineEditionDialog::Value() const {
  LineEdition value;
  value.editionDay = EditionDay->Date();
  const int east = East->currentIndex();
  if (east != kStatementsChoice) value.east = east == kYes;
  return value;
}

void LineEditionDialog::accept() {
  EditionDay->Commit();
  if (!EditionDay->Fault().isEmpty()) {
    EditionDay->setFocus(Qt::OtherFocusReason);
    return;
  }
  QDialog::accept();
}
