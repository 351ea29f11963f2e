#include "ui/statement/office.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "ui/common/controls.h"
#include "ui/common/file_checks.h"

namespace {

// The address in one text, as earlier versions kept it; read into its parts once.
const QString kAddress = QStringLiteral("office/address");

// The office's fields kept under their own keys, in the dialog's order.
struct Kept {
  const char* key;
  QString Office::*field;
};
const Kept kKept[] = {
    {"office/name", &Office::name},
    {"office/street", &Office::street},
    {"office/postcode", &Office::postcode},
    {"office/city", &Office::city},
    {"office/country", &Office::country},
    {"office/contact", &Office::contact},
    {"office/email", &Office::email},
    {"office/taxNumber", &Office::taxNumber},
    {"office/vatId", &Office::vatId},
    {"office/bank", &Office::bank},
    {"office/iban", &Office::iban},
    {"office/bic", &Office::bic},
    {"office/paymentTerms", &Office::paymentTerms},
    {"office/signatureName", &Office::signatureName},
    {"office/signatureTitle", &Office::signatureTitle},
};

// An address kept in one text: a last line "01067 Dresden" gives postcode and city, the lines
// before it the street; an address of another shape stays whole in the street.
void SplitAddress(const QString& address, Office& office) {
  QStringList lines = address.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (lines.isEmpty()) return;
  const QString last = lines.last().trimmed();
  const qsizetype space = last.indexOf(QLatin1Char(' '));
  bool digits = space >= 4 && space <= 5;
  for (qsizetype i = 0; digits && i < space; ++i) digits = last[i].isDigit();
  if (digits) {
    office.postcode = last.left(space);
    office.city = last.mid(space + 1).trimmed();
    lines.removeLast();
  }
  office.street = lines.join(QLatin1Char('\n'));
}

// A field of a few lines in which Tab moves on, as in every other field of the dialog.
QPlainTextEdit* MakeLines(const char* name) {
  auto* edit = MakeNamed<QPlainTextEdit>(name);
  edit->setTabChangesFocus(true);
  edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 4 + 12);
  return edit;
}

}  // namespace

QString UserSettingsPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/tarifex/tarifex.conf");
}

namespace {

// The user's settings, or null with the reason they are not read ("sie ist beschädigt").
std::unique_ptr<QSettings> ReadUserSettings(QString* reason) {
  const QString path = UserSettingsPath();
  *reason = UnreadableFileFault(path, kMaxSettingsBytes);
  if (!reason->isEmpty()) return nullptr;
  // Qt parses a file once per process and reports its damage only then: the file as it was
  // found damaged is remembered by its size and time.
  static QHash<QString, std::pair<qint64, QDateTime>> damaged;
  const QFileInfo info(path);
  const std::pair<qint64, QDateTime> version(info.size(), info.lastModified());
  auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
  if (settings->status() == QSettings::FormatError) damaged.insert(path, version);
  const auto found = damaged.constFind(path);
  if (found == damaged.cend() || *found != version) return settings;
  *reason = QStringLiteral("sie ist beschädigt");
  return nullptr;
}

QString Unsaved(const QString& unsaved, const QString& path, const QString& reason) {
  return QStringLiteral("%1. Die Einstellungsdatei „%2“ lässt sich nicht schreiben: %3.")
      .arg(unsaved, QDir::toNativeSeparators(path), reason);
}

// Makes `change` in `settings`, the user's own when null, and writes them out; returns as
// StoreSetting does.
QString ChangeSettings(const QString& unsaved, QSettings* settings,
                       const std::function<void(QSettings&)>& change) {
  std::unique_ptr<QSettings> own;
  if (settings == nullptr) {
    QString reason;
    own = ReadUserSettings(&reason);
    // A file that is not read is not written over either: what it holds may still be wanted.
    if (own == nullptr) return Unsaved(unsaved, UserSettingsPath(), reason);
    settings = own.get();
  }
  change(*settings);
  settings->sync();
  if (settings->status() == QSettings::NoError) return {};
  return Unsaved(unsaved, settings->fileName(), UnwritableFileFault(settings->fileName()));
}

}  // namespace

std::unique_ptr<QSettings> UserSettings(QString* fault) {
  QString reason;
  std::unique_ptr<QSettings> settings = ReadUserSettings(&reason);
  if (settings == nullptr && fault != nullptr) {
    *fault = QStringLiteral(
                 "Die Einstellungsdatei „%1“ wurde nicht gelesen: %2. Es gelten die "
                 "Voreinstellungen.")
                 .arg(QDir::toNativeSeparators(UserSettingsPath()), reason);
  }
  return settings;
}

QString StoreSetting(const QString& key, const QVariant& value, const QString& unsaved,
                     QSettings* settings) {
  return ChangeSettings(unsaved, settings, [&](QSettings& into) { into.setValue(key, value); });
}

namespace {

// The settings given, else the user's own (held by `own`), as another window may have written
// them last; null where there are none.
QSettings* Synced(QSettings* settings, std::unique_ptr<QSettings>& own) {
  if (settings == nullptr) {
    own = UserSettings();
    settings = own.get();
  }
  if (settings != nullptr) settings->sync();
  return settings;
}

}  // namespace

QVariant ReadSetting(const QString& key, QSettings* given) {
  std::unique_ptr<QSettings> own;
  QSettings* settings = Synced(given, own);
  return settings != nullptr ? settings->value(key) : QVariant();
}

Office LoadOffice(QSettings* given) {
  std::unique_ptr<QSettings> own;
  QSettings* settings = Synced(given, own);
  if (settings == nullptr) return {};
  Office office;
  for (const Kept& kept : kKept) {
    office.*kept.field = settings->value(QLatin1String(kept.key)).toString();
  }
  if (office.street.isEmpty() && office.postcode.isEmpty() && office.city.isEmpty()) {
    SplitAddress(settings->value(kAddress).toString(), office);
  }
  return office;
}

QString StoreOffice(const Office& office, QSettings* settings) {
  return ChangeSettings(QStringLiteral("Briefkopf und Unterschrift wurden nicht gespeichert"),
                        settings, [&](QSettings& into) {
                          for (const Kept& kept : kKept) {
                            into.setValue(QLatin1String(kept.key), office.*kept.field);
                          }
                          into.remove(kAddress);
                        });
}

QStringList Office::AddressLines() const {
  QStringList lines = street.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QString place = QStringList({postcode, city}).join(QLatin1Char(' ')).trimmed();
  if (!place.isEmpty()) lines.append(place);
  if (!country.isEmpty()) lines.append(country);
  return lines;
}

QString SenderLine(const Office& office) {
  QStringList parts;
  if (!office.name.isEmpty()) parts.append(office.name);
  parts += office.AddressLines();
  return parts.join(QStringLiteral(", "));
}

namespace {

const QString kInvoiceNumbers = QStringLiteral("invoices/highest");

}  // namespace

QStringList LoadInvoiceNumbers(QSettings* settings) {
  return ReadSetting(kInvoiceNumbers, settings).toStringList();
}

QString StoreInvoiceNumbers(const QStringList& numbers, QSettings* settings) {
  return StoreSetting(kInvoiceNumbers, numbers,
                      QStringLiteral("Die vergebene Rechnungsnummer wurde nicht gespeichert"),
                      settings);
}

OfficeDialog::OfficeDialog(const Office& office, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OfficeDialog"));
  setWindowTitle(QStringLiteral("Briefkopf und Unterschrift"));
  Name = MakeNamed<QLineEdit>("Name");
  Street = MakeLines("Street");
  Street->setFixedHeight(Street->fontMetrics().lineSpacing() * 2 + 12);
  Postcode = MakeNamed<QLineEdit>("Postcode");
  City = MakeNamed<QLineEdit>("City");
  Country = MakeNamed<QLineEdit>("Country");
  Contact = MakeLines("Contact");
  Email = MakeNamed<QLineEdit>("Email");
  TaxNumber = MakeNamed<QLineEdit>("TaxNumber");
  VatId = MakeNamed<QLineEdit>("VatId");
  Bank = MakeNamed<QLineEdit>("Bank");
  Iban = MakeNamed<QLineEdit>("Iban");
  Bic = MakeNamed<QLineEdit>("Bic");
  PaymentTerms = MakeNamed<QLineEdit>("PaymentTerms");
  SignatureName = MakeNamed<QLineEdit>("SignatureName");
  SignatureTitle = MakeNamed<QLineEdit>("SignatureTitle");
  Name->setText(office.name);
  Street->setPlainText(office.street);
  Postcode->setText(office.postcode);
  City->setText(office.city);
  Country->setText(office.country);
  Contact->setPlainText(office.contact);
  Email->setText(office.email);
  TaxNumber->setText(office.taxNumber);
  VatId->setText(office.vatId);
  Bank->setText(office.bank);
  Iban->setText(office.iban);
  Bic->setText(office.bic);
  PaymentTerms->setText(office.paymentTerms);
  SignatureName->setText(office.signatureName);
  SignatureTitle->setText(office.signatureTitle);
  Country->setPlaceholderText(QStringLiteral("leer: Deutschland"));
  Contact->setPlaceholderText(QStringLiteral("z. B. Telefon 030 123456, Telefax 030 123457"));
  TaxNumber->setPlaceholderText(QStringLiteral("Steuernummer oder USt-IdNr. genügt"));
  VatId->setPlaceholderText(QStringLiteral("z. B. DE123456789"));
  PaymentTerms->setPlaceholderText(QStringLiteral("z. B. zahlbar innerhalb von 14 Tagen"));
  SignatureTitle->setPlaceholderText(QStringLiteral("z. B. Rechtsanwältin"));

  auto* form = new QFormLayout;
  form->addRow(LabelFor(Name, QStringLiteral("&Kanzlei:")), Name);
  form->addRow(LabelFor(Street, QStringLiteral("&Anschrift (Straße):")), Street);
  form->addRow(LabelFor(Postcode, QStringLiteral("&Postleitzahl:")), Postcode);
  form->addRow(LabelFor(City, QStringLiteral("O&rt:")), City);
  form->addRow(LabelFor(Country, QStringLiteral("&Land:")), Country);
  form->addRow(LabelFor(Contact, QStringLiteral("&Telefon, Telefax u. a.:")), Contact);
  form->addRow(LabelFor(Email, QStringLiteral("&E-Mail:")), Email);
  form->addRow(LabelFor(TaxNumber, QStringLiteral("&Steuernummer:")), TaxNumber);
  form->addRow(LabelFor(VatId, QStringLiteral("&USt-IdNr.:")), VatId);
  form->addRow(LabelFor(Bank, QStringLiteral("Bank (Na&me):")), Bank);
  form->addRow(LabelFor(Iban, QStringLiteral("&IBAN:")), Iban);
  form->addRow(LabelFor(Bic, QStringLiteral("BI&C:")), Bic);
  form->addRow(LabelFor(PaymentTerms, QStringLiteral("&Zahlungsbedingungen:")), PaymentTerms);
  form->addRow(LabelFor(SignatureName, QStringLiteral("&Name unter der Unterschrift:")),
               SignatureName);
  form->addRow(LabelFor(SignatureTitle, QStringLiteral("&Berufsbezeichnung:")), SignatureTitle);

  QDialogButtonBox* buttons = MakeAcceptCancelButtons(this);

  auto* note = new QLabel(QStringLiteral(
      "Briefkopf, Steuernummer, Bankverbindung und Unterschrift gelten für jede Kostenrechnung "
      "und bleiben gespeichert. Eine Rechnung nennt die Steuernummer oder die USt-IdNr. der "
      "Kanzlei (§ 14 Abs. 4 UStG)."));
  note->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addLayout(form);
  layout->addWidget(buttons);
  setMinimumWidth(480);
}

Office OfficeDialog::Value() const {
  Office office;
  office.name = Name->text().trimmed();
  office.street = Street->toPlainText().trimmed();
  office.postcode = Postcode->text().trimmed();
  office.city = City->text().trimmed();
  office.country = Country->text().trimmed();
  office.contact = Contact->toPlainText().trimmed();
  office.email = Email->text().trimmed();
  office.taxNumber = TaxNumber->text().trimmed();
  office.vatId = VatId->text().trimmed();
  office.bank = Bank->text().trimmed();
  // An IBAN is read in groups of four; kept without the spaces, as a payment names it.
  office.iban = Iban->text().remove(QLatin1Char(' ')).toUpper();
  office.bic = Bic->text().trimmed().toUpper();
  office.paymentTerms = PaymentTerms->text().trimmed();
  office.signatureName = SignatureName->text().trimmed();
  office.signatureTitle = SignatureTitle->text().trimmed();
  return office;
}
