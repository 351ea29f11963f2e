#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QSettings;

// The office that sends the bills: its letterhead and who signs. Entered once and kept in the
// user's settings (~/.config/tarifex/tarifex.conf, group "office"), beside the recent files.
struct Office {
  QString name;            // e.g. "Dr. Anna Berger, Rechtsanwältin"
  QString address;         // the lines of the address, divided by '\n'
  QString contact;         // telephone, fax and the like, a line each
  QString signatureName;   // the name under the signature line
  QString signatureTitle;  // e.g. "Rechtsanwältin"
  friend bool operator==(const Office&, const Office&) = default;
  bool IsEmpty() const { return *this == Office{}; }
};

// The office as kept in `settings`; the user's own settings when null.
Office LoadOffice(QSettings* settings = nullptr);
void StoreOffice(const Office& office, QSettings* settings = nullptr);

// The settings file of the user, as the recent files keep it.
std::unique_ptr<QSettings> UserSettings();

// The dialog to enter the office's letterhead and signature, in German and by keyboard.
class OfficeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit OfficeDialog(const Office& office, QWidget* parent = nullptr);

  Office Value() const;

  QLineEdit* Name;
  QPlainTextEdit* Address;
  QPlainTextEdit* Contact;
  QLineEdit* SignatureName;
  QLineEdit* SignatureTitle;
};
