// Writes the documents the windows hand on, for the golden test (tests/golden/check-golden):
// each statement file's CSV and PDF as the statement window exports them, once with the German
// comma and the office's letterhead, once with the point and no office; and the CSV and PDF of
// the fee tables listed below. Where the window shows a message instead (a refused file, a
// statement with faulty lines), the messages go to NAME.SEPARATOR.messages.txt.
//
//   golden-documents OUT-DIR STATEMENT-FILE...

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "fees/edition.h"
#include "ui/statement/office.h"
#include "ui/statement/recent_files.h"
#include "ui/statement/statement_window.h"
#include "ui/table/fee_table_window.h"

namespace {

// A letterhead and a signature, so that the sheet's top and foot are guarded too.
const Office kOffice = [] {
  Office office;
  office.name = QStringLiteral("Dr. Anna Berger, Rechtsanwältin");
  office.street = QStringLiteral("Schloßstraße 7");
  office.postcode = QStringLiteral("01067");
  office.city = QStringLiteral("Dresden");
  office.contact = QStringLiteral("Telefon 0351 123456\nTelefax 0351 123457");
  office.email = QStringLiteral("kanzlei@berger-dresden.de");
  office.taxNumber = QStringLiteral("202/123/45678");
  office.bank = QStringLiteral("Ostsächsische Sparkasse Dresden");
  office.iban = QStringLiteral("DE02120300000000202051");
  office.bic = QStringLiteral("BYLADEM1001");
  office.paymentTerms = QStringLiteral("Zahlbar innerhalb von 14 Tagen ohne Abzug.");
  office.signatureName = QStringLiteral("Dr. Anna Berger");
  office.signatureTitle = QStringLiteral("Rechtsanwältin");
  return office;
}();

// One fee table as a user chooses it in the window.
struct TableCase {
  const char* name;
  char separator;
  fees::Law law;
  const char* edition;  // the edition's name as the window lists it
  int eastPercent;      // 0: none
  const char* upto;
  const char* rates;
  bool euro;
};

constexpr TableCase kTables[] = {
    {"brago-1994-rates-euro", ',', fees::Law::kBrago, "BRAGO 1994", 0, "20.000",
     "3/10 7,5/10 13/10", true},
    {"brago-1994-east-20", '.', fees::Law::kBrago, "BRAGO 1994", 20, "10000", "5/10 10/10", false},
    {"gkg-1987-east-20-euro", ',', fees::Law::kGkg, "GKG 1987", 20, "6000", "1/2 3", true},
    {"kosto-2002-east-10", ',', fees::Law::kKostO, "KostO 2002 (Euro)", 10, "5000", "1/4 2", false},
    {"rvg-2004", '.', fees::Law::kRvg, "RVG 2004", 0, "30000", "0.3 1.3 1.2", false},
    {"rvg-2025", ',', fees::Law::kRvg, "RVG 2025", 0, "50.000", "1,3 1,2 1,5", false},
    {"rvg-pkh-2021", ',', fees::Law::kRvgLegalAid, "RVG 2021 (PKH/VKH)", 0, "65.000", "1,3 1,2",
     false},
    {"gkg-2013", ',', fees::Law::kGkg, "GKG 2013", 0, "10000", "3", false},
    {"gnotkg-2021-b", ',', fees::Law::kGNotKgB, "GNotKG 2021 Tabelle B", 0, "20000", "2 0,5",
     false},
    {"gnotkg-2025-a-empty", ',', fees::Law::kGNotKgA, "GNotKG 2025 Tabelle A", 0, "100", "", false},
};

bool WriteText(const QString& path, const QStringList& messages) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  return file.write((messages.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) >= 0;
}

QString SeparatorName(char separator) {
  return separator == ',' ? QStringLiteral("comma") : QStringLiteral("point");
}

// The statement's CSV and PDF from its window, or the messages it showed.
bool WriteStatement(const QString& file, char separator, const QDir& out, RecentFiles& recent) {
  const QString base = out.filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') +
                                    SeparatorName(separator));
  auto window = std::make_unique<StatementWindow>(separator, &recent);
  QStringList messages;
  QString target;
  window->showError = [&messages](const QString& message) { messages.append(message); };
  window->askFileName = [&target](const QString&, const QString&, const QString&, const QString&) {
    return target;
  };
  window->loadOffice = [separator] { return separator == ',' ? kOffice : Office{}; };
  // The run keeps no invoice numbers of the user's.
  window->loadInvoiceNumbers = [] { return QStringList(); };
  window->storeInvoiceNumbers = [](const QStringList&) { return QString(); };
  // The window's entries, as its menu has them.
  const auto action = [&window](const char* name) {
    return window->findChild<QAction*>(QLatin1String(name));
  };
  action("AppendixAction")->setChecked(true);
  if (window->Load(file)) {
    target = base + QStringLiteral(".csv");
    action("ExportCsvAction")->trigger();
    target = base + QStringLiteral(".pdf");
    action("PdfAction")->trigger();
  }
  return messages.isEmpty() || WriteText(base + QStringLiteral(".messages.txt"), messages);
}

bool WriteTable(const TableCase& table, const QDir& out) {
  const QString base = out.filePath(QStringLiteral("table-") + QLatin1String(table.name) +
                                    QLatin1Char('.') + SeparatorName(table.separator));
  FeeTableWindow window(table.separator);
  QStringList messages;
  QString target;
  window.showError = [&messages](const QString& message) { messages.append(message); };
  window.askFileName = [&target](const QString&, const QString&, const QString&, const QString&) {
    return target;
  };
  // The window's choices, by their names.
  auto* law = window.findChild<QComboBox*>(QStringLiteral("Law"));
  auto* editions = window.findChild<QComboBox*>(QStringLiteral("Edition"));
  auto* reductions = window.findChild<QComboBox*>(QStringLiteral("East"));
  law->setCurrentIndex(law->findData(static_cast<int>(table.law)));
  const QString edition = QString::fromUtf8(table.edition) + QStringLiteral(" (");
  int index = -1;
  for (int i = 0; i < editions->count(); ++i) {
    if (editions->itemText(i).startsWith(edition)) index = i;
  }
  if (index < 0) {
    std::fprintf(stderr, "golden-documents: no edition %s\n", table.edition);
    return false;
  }
  editions->setCurrentIndex(index);
  const int east = reductions->findData(table.eastPercent);
  if (east < 0) {
    std::fprintf(stderr, "golden-documents: %s has no reduction of %d %%\n", table.edition,
                 table.eastPercent);
    return false;
  }
  reductions->setCurrentIndex(east);
  window.findChild<QCheckBox*>(QStringLiteral("Euro"))->setChecked(table.euro);
  window.findChild<QLineEdit*>(QStringLiteral("Upto"))->setText(QString::fromUtf8(table.upto));
  window.findChild<QLineEdit*>(QStringLiteral("Rates"))->setText(QString::fromUtf8(table.rates));
  if (window.Apply()) {
    target = base + QStringLiteral(".csv");
    window.SaveCsv();
    target = base + QStringLiteral(".pdf");
    window.SavePdf();
  }
  return messages.isEmpty() || WriteText(base + QStringLiteral(".messages.txt"), messages);
}

}  // namespace

int main(int argc, char** argv) {
  // The appendix choice and the recent files live in the settings: a fresh folder, so that the
  // user's own choices never change a document.
  QTemporaryDir config;
  if (!config.isValid()) return 3;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  QApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 2) {
    std::fprintf(stderr, "Aufruf: golden-documents OUT-DIR STATEMENT-FILE...\n");
    return 2;
  }
  const QDir out(arguments[1]);
  RecentFiles recent(config.filePath(QStringLiteral("recent-files.json")),
                     config.filePath(QStringLiteral("tarifex.conf")));
  bool written = true;
  for (const QString& file : arguments.mid(2)) {
    for (const char separator : {',', '.'}) written &= WriteStatement(file, separator, out, recent);
  }
  for (const TableCase& table : kTables) written &= WriteTable(table, out);
  return written ? 0 : 1;
}
