/*
 * Saves the window's statement as an electronic invoice in XML. SaveEInvoice builds the whole
 * invoice in memory from the document's statement and totals and the office's details, then asks
 * for a path, then writes the bytes. A step that fails ends the save before the next one begins.
 */
#include "ui/statement/einvoice_export.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <string>

#include "ui/common/file_dialog.h"
#include "ui/common/save_file.h"
#include "ui/statement/statement_document.h"
#include "ui/statement/statement_window.h"

namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

constexpr SaveKind kXmlFiles{QLatin1String("E-Rechnungen (*.xml)"), QLatin1String("xml")};

}  // namespace

statement::Seller SellerOf(const Office& office) {
  // The office's signatureTitle is not carried over; the other fields are copied unchanged, empty
  // ones too.
  statement::Seller seller;
  seller.name = Utf8(office.name);
  seller.street = Utf8(office.street);
  seller.postcode = Utf8(office.postcode);
  seller.city = Utf8(office.city);
  seller.country = Utf8(office.country);
  seller.contact = Utf8(office.contact);
  seller.email = Utf8(office.email);
  seller.taxNumber = Utf8(office.taxNumber);
  seller.vatId = Utf8(office.vatId);
  seller.bank = Utf8(office.bank);
  seller.iban = Utf8(office.iban);
  seller.bic = Utf8(office.bic);
  seller.paymentTerms = Utf8(office.paymentTerms);
  seller.signatureName = Utf8(office.signatureName);
  return seller;
}

void StatementWindow::SaveEInvoice() {
  if (!Whole()) return;
  // Refused before a file is asked for: what is missing is entered first.
  const statement::CiiResult invoice =
      statement::MakeCii(document_->Statement(), document_->Totals(), SellerOf(loadOffice()));
  if (!invoice.Made()) {
    showError(QString::fromStdString(statement::CiiRefusal(invoice)));
    return;
  }
  const QString path = AskSavePath(QStringLiteral("Als E-Rechnung speichern"), kXmlFiles);
  if (path.isEmpty()) return;
  QString error;
  if (!SaveBytes(path, QByteArray::fromStdString(invoice.xml), &error)) {
    showError(error + QLatin1Char('.'));
    return;
  }
  // Comes last because the number counts as used only once the file is written: a refused invoice,
  // an empty path or a failed write returns before this.
  UseInvoiceNumber();
}
