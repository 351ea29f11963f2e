#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QSettings;

// The office that sends the bills: its letterhead, what a bill names as its issuer (tax
// number, bank account, terms of payment) and who signs. Entered once and kept in the user's
// settings (~/.config/tarifex/tarifex.conf, group "office"), beside the recent files. The address
// is kept in its parts, as an electronic invoice names them.
struct Office {
  QString name;      // e.g. "Dr. Anna Berger, Rechtsanwältin"
  QString street;    // street and number, or a post office box; may hold more than one line
  QString postcode;  // "01067"
  QString city;      // "Dresden"
  QString country;   // empty: Germany
  QString contact;   // telephone, fax and the like, a line each
  QString email;
  QString taxNumber;  // the Steuernummer given by the tax office
  QString vatId;      // the USt-IdNr., "DE123456789"
  QString bank;       // the bank's name
  QString iban;
  QString bic;
  QString paymentTerms;    // e.g. "zahlbar innerhalb von 14 Tagen ohne Abzug"
  QString signatureName;   // the name under the signature line
  QString signatureTitle;  // e.g. "Rechtsanwältin"
  friend bool operator==(const Office&, const Office&) = default;
  bool IsEmpty() const { return *this == Office{}; }
  // The address as a letter writes it: the street's lines, postcode and city, the country when
  // given.
  QStringList AddressLines() const;
};

// The office's name and address on one line, "Dr. Anna Berger, Schloßstraße 7, 01067 Dresden",
// as the sender's line above a window envelope's address shows it.
QString SenderLine(const Office& office);

// The office as kept in `settings`; the user's own settings when null (none when their file is
// not read, see UserSettings).
Office LoadOffice(QSettings* settings = nullptr);
// Keeps the office in `settings` (the user's own when null). Returns the German message of why
// it was not kept ("Briefkopf und Unterschrift wurden nicht gespeichert. Die Einstellungsdatei
// „…“ lässt sich nicht schreiben: sie ist ein Ordner, keine Datei."), or an empty text.
QString StoreOffice(const Office& office, QSettings* settings = nullptr);

// The highest invoice number used in each series, the series used last in front
// (statement::WithInvoiceNumberUsed), as kept in `settings` (the user's own when null).
QStringList LoadInvoiceNumbers(QSettings* settings = nullptr);
// Keeps them; returns the German message of why not ("Die vergebene Rechnungsnummer wurde nicht
// gespeichert. …"), or an empty text.
QString StoreInvoiceNumbers(const QStringList& numbers, QSettings* settings = nullptr);

// The settings file of the user: $XDG_CONFIG_HOME/tarifex/tarifex.conf, beside the recent files.
QString UserSettingsPath();
// A settings file is a few kilobytes; a larger one is no file of ours and is not read.
inline constexpr qint64 kMaxSettingsBytes = 1024 * 1024;
// The user's settings; null when their file is not read, being no regular file (a FIFO is never
// opened), larger than kMaxSettingsBytes or damaged, and then `fault` says so in German, naming
// the file: "Die Einstellungsdatei „…“ wurde nicht gelesen: sie ist keine gewöhnliche Datei
// (eine Pipe). Es gelten die Voreinstellungen."
std::unique_ptr<QSettings> UserSettings(QString* fault = nullptr);
// The value of `key` in `settings` (the user's own when null), as written last, also by another
// window; an invalid value where there are none.
QVariant ReadSetting(const QString& key, QSettings* settings = nullptr);
// Sets `key` to `value` in `settings` (the user's own when null) and writes them out. Returns
// the German message of why not, which begins with `unsaved` ("Die Wahl … wurde nicht
// gespeichert"), or an empty text.
QString StoreSetting(const QString& key, const QVariant& value, const QString& unsaved,
                     QSettings* settings = nullptr);

// The dialog to enter the office's letterhead, tax number, bank account and signature, in German
// and by keyboard.
class OfficeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit OfficeDialog(const Office& office, QWidget* parent = nullptr);

  Office Value() const;

  QLineEdit* Name;
  QPlainTextEdit* Street;
  QLineEdit* Postcode;
  QLineEdit* City;
  QLineEdit* Country;
  QPlainTextEdit* Contact;
  QLineEdit* Email;
  QLineEdit* TaxNumber;
  QLineEdit* VatId;
  QLineEdit* Bank;
  QLineEdit* Iban;
  QLineEdit* Bic;
  QLineEdit* PaymentTerms;
  QLineEdit* SignatureName;
  QLineEdit* SignatureTitle;
};
