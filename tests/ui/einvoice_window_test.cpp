/*
 * Triggers the statement window's e-invoice action, with file dialog, error display and storage
 * replaced by lambdas, and compares the XML it writes with the amounts on the window's labels.
 * init() builds a new window ahead of each test and ties the lambdas to the fixture's fields,
 * which record errors, requests for a file name and stored invoice numbers. The saving and
 * refusing tests set office_, load a statement, trigger the action and then read those fields
 * back. ShownAmount turns an XML amount into the labels' German notation, so both sides compare as
 * text.
 */
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "ui/statement/office.h"
#include "ui/statement/recent_files.h"
#include "ui/statement/statement_window.h"

namespace {

// The VAT ID is the one tax identifier set here, so clearing it is enough for the refusal test.
Office Berger() {
  Office office;
  office.name = QStringLiteral("Kanzlei Berger");
  office.street = QStringLiteral("Schloßstraße 7");
  office.postcode = QStringLiteral("01067");
  office.city = QStringLiteral("Dresden");
  office.email = QStringLiteral("kanzlei@berger.example");
  office.vatId = QStringLiteral("DE123456789");
  office.paymentTerms = QStringLiteral("Zahlbar binnen 14 Tagen.");
  return office;
}

// The text of the first element `name` of the invoice, as the window shows an amount:
// "2766.05" as "2.766,05 EUR".
QString ShownAmount(const QString& xml, const QString& name) {
  // The name must follow "ram:" directly, so "BasisAmount" does not match inside
  // "TaxBasisTotalAmount"; [^>]* lets the element carry attributes. The sign, whole part and two
  // decimals are captured apart: "-1234.50" gives "-", "1234" and "50", and so "-1.234,50 EUR".
  const QRegularExpression element(
      QStringLiteral("<ram:%1[^>]*>(-?)([0-9]+)\\.([0-9]{2})<").arg(name));
  const QRegularExpressionMatch amount = element.match(xml);
  // A missing element yields a text without an amount, so the comparison with a label fails
  // instead of passing on an empty string.
  if (!amount.hasMatch()) return QStringLiteral("none");
  const QLocale german(QLocale::German, QLocale::Germany);
  return amount.captured(1) + german.toString(amount.captured(2).toLongLong()) + QLatin1Char(',') +
         amount.captured(3) + QStringLiteral(" EUR");
}

}  // namespace

class EInvoiceWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    recent_ = std::make_unique<RecentFiles>(dir_.filePath(QStringLiteral("recent.json")));
    window_ = std::make_unique<StatementWindow>(',', recent_.get());
    window_->showError = [this](const QString& message) { errors_.append(message); };
    window_->askFileName = [this](const QString&, const QString&, const QString&, const QString&) {
      ++asked_;
      return dir_.filePath(QStringLiteral("bill.xml"));
    };
    // Reads office_ at the time of the call, so a test can set it after init() has run. init()
    // does not reset it.
    window_->loadOffice = [this] { return office_; };
    window_->loadInvoiceNumbers = [] { return QStringList(); };
    window_->storeInvoiceNumbers = [this](const QStringList& numbers) {
      used_ = numbers;
      return QString();
    };
    errors_.clear();
    asked_ = 0;
    used_.clear();
    // dir_ is shared by all tests of the run, so a file saved by an earlier one would otherwise
    // make the refusal test find a bill.xml it did not write.
    QFile::remove(dir_.filePath(QStringLiteral("bill.xml")));
  }

  void entryOnTheFileMenu() {
    auto* action = window_->findChild<QAction*>(QStringLiteral("EInvoiceAction"));
    QVERIFY(action != nullptr);
    QCOMPARE(action->text(), QStringLiteral("Als &E-Rechnung speichern…"));
    QVERIFY(window_->findChild<QMenu*>(QStringLiteral("FileMenu"))->actions().contains(action));
  }

  // The file holds the amounts the window shows, and its number counts as used.
  void savedWithTheWindowsAmounts() {
    office_ = Berger();
    QVERIFY(window_->Load(
        QStringLiteral(TARIFEX_SOURCE_DIR "/tests/golden/statements/rvg-2025.tarifex")));
    window_->findChild<QAction*>(QStringLiteral("EInvoiceAction"))->trigger();
    QCOMPARE(errors_, QStringList());
    QCOMPARE(asked_, 1);
    QFile file(dir_.filePath(QStringLiteral("bill.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    const auto label = [this](const char* name) {
      return window_->findChild<QLabel*>(QLatin1String(name))->text();
    };
    QCOMPARE(ShownAmount(xml, QStringLiteral("TaxBasisTotalAmount")), label("Net"));
    // The tax with its rate and the taxable sum it is on: the breakdown of category S.
    QCOMPARE(label("Vat"), QStringLiteral("%1 (19 % auf %2)")
                               .arg(ShownAmount(xml, QStringLiteral("TaxTotalAmount")),
                                    ShownAmount(xml, QStringLiteral("BasisAmount"))));
    QCOMPARE(ShownAmount(xml, QStringLiteral("GrandTotalAmount")), label("Gross"));
    QCOMPARE(ShownAmount(xml, QStringLiteral("DuePayableAmount")), label("Due"));
    // loadInvoiceNumbers returns an empty list, so the stored list holds just the number of this
    // statement.
    QCOMPARE(used_, QStringList(QStringLiteral("2025-0042")));
  }

  // What the invoice lacks is named before a file is asked for, and nothing is written.
  void refusedNamingWhatIsMissing() {
    office_ = Berger();
    office_.vatId.clear();
    QVERIFY(window_->Load(
        QStringLiteral(TARIFEX_SOURCE_DIR "/tests/golden/statements/rvg-2025.tarifex")));
    window_->findChild<QAction*>(QStringLiteral("EInvoiceAction"))->trigger();
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].contains(QStringLiteral("Es fehlt: Steuernummer oder USt-IdNr. des Büros")),
             qPrintable(errors_[0]));
    QCOMPARE(asked_, 0);
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("bill.xml"))));
    QCOMPARE(used_, QStringList());
  }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<RecentFiles> recent_;
  // Declared after recent_, whose raw pointer it is given, so that it is destroyed first with the
  // fixture.
  std::unique_ptr<StatementWindow> window_;
  Office office_;
  QStringList errors_;
  QStringList used_;
  int asked_ = 0;
};

QTEST_MAIN(EInvoiceWindowTest)
#include "einvoice_window_test.moc"
