#include "ui/statement/office.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "ui/common/controls.h"

namespace {

const QString kName = QStringLiteral("office/name");
const QString kAddress = QStringLiteral("office/address");
const QString kContact = QStringLiteral("office/contact");
const QString kSignatureName = QStringLiteral("office/signatureName");
const QString kSignatureTitle = QStringLiteral("office/signatureTitle");

// A field of a few lines in which Tab moves on, as in every other field of the dialog.
QPlainTextEdit* MakeLines(const char* name) {
  auto* edit = MakeNamed<QPlainTextEdit>(name);
  edit->setTabChangesFocus(true);
  edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 4 + 12);
  return edit;
}

}  // namespace

std::unique_ptr<QSettings> UserSettings() {
  return std::make_unique<QSettings>(QStringLiteral("tarifex"), QStringLiteral("tarifex"));
}

Office LoadOffice(QSettings* settings) {
  std::unique_ptr<QSettings> own;
  if (settings == nullptr) {
    own = UserSettings();
    settings = own.get();
  }
  settings->sync();
  return {settings->value(kName).toString(), settings->value(kAddress).toString(),
          settings->value(kContact).toString(), settings->value(kSignatureName).toString(),
          settings->value(kSignatureTitle).toString()};
}

void StoreOffice(const Office& office, QSettings* settings) {
  std::unique_ptr<QSettings> own;
  if (settings == nullptr) {
    own = UserSettings();
    settings = own.get();
  }
  settings->setValue(kName, office.name);
  settings->setValue(kAddress, office.address);
  settings->setValue(kContact, office.contact);
  settings->setValue(kSignatureName, office.signatureName);
  settings->setValue(kSignatureTitle, office.signatureTitle);
  settings->sync();
}

OfficeDialog::OfficeDialog(const Office& office, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OfficeDialog"));
  setWindowTitle(QStringLiteral("Briefkopf und Unterschrift"));
  Name = MakeNamed<QLineEdit>("Name");
  Address = MakeLines("Address");
  Contact = MakeLines("Contact");
  SignatureName = MakeNamed<QLineEdit>("SignatureName");
  SignatureTitle = MakeNamed<QLineEdit>("SignatureTitle");
  Name->setText(office.name);
  Address->setPlainText(office.address);
  Contact->setPlainText(office.contact);
  SignatureName->setText(office.signatureName);
  SignatureTitle->setText(office.signatureTitle);
  Contact->setPlaceholderText(QStringLiteral("z. B. Telefon 030 123456, Telefax 030 123457"));
  SignatureTitle->setPlaceholderText(QStringLiteral("z. B. Rechtsanwältin"));

  auto* form = new QFormLayout;
  form->addRow(LabelFor(Name, QStringLiteral("&Kanzlei:")), Name);
  form->addRow(LabelFor(Address, QStringLiteral("&Anschrift:")), Address);
  form->addRow(LabelFor(Contact, QStringLiteral("&Telefon, Telefax u. a.:")), Contact);
  form->addRow(LabelFor(SignatureName, QStringLiteral("&Name unter der Unterschrift:")),
               SignatureName);
  form->addRow(LabelFor(SignatureTitle, QStringLiteral("&Berufsbezeichnung:")), SignatureTitle);

  QDialogButtonBox* buttons = MakeAcceptCancelButtons(this);

  auto* note = new QLabel(QStringLiteral(
      "Briefkopf und Unterschrift gelten für jede Kostenrechnung und bleiben gespeichert."));
  note->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addLayout(form);
  layout->addWidget(buttons);
  setMinimumWidth(480);
}

Office OfficeDialog::Value() const {
  return {Name->text().trimmed(), Address->toPlainText().trimmed(),
          Contact->toPlainText().trimmed(), SignatureName->text().trimmed(),
          SignatureTitle->text().trimmed()};
}
