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

Office LoadOffice(QSettings* settings) {
  std::unique_ptr<QSettings> own;
  if (settings == nullptr) {
    own = UserSettings();
    if (own == nullptr) return {};
    settings = own.get();
  }
  settings->sync();
  return {settings->value(kName).toString(), settings->value(kAddress).toString(),
          settings->value(kContact).toString(), settings->value(kSignatureName).toString(),
          settings->value(kSignatureTitle).toString()};
}

QString StoreOffice(const Office& office, QSettings* settings) {
  return ChangeSettings(QStringLiteral("Briefkopf und Unterschrift wurden nicht gespeichert"),
                        settings, [&](QSettings& into) {
                          into.setValue(kName, office.name);
                          into.setValue(kAddress, office.address);
                          into.setValue(kContact, office.contact);
                          into.setValue(kSignatureName, office.signatureName);
                          into.setValue(kSignatureTitle, office.signatureTitle);
                        });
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
