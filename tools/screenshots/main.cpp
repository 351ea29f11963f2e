// Renders the main window after a KostO fee of 5000, the About box, the BRAGO fee table with
// two rates and euro amounts, the statement window with a lawyer's bill of 1996 and one under
// the RVG of 2025, the interest on a claim and the cost risk of a lawsuit with an appeal into PNG
// files, from the real widgets: tarifex-screenshots OUTPUT_DIR

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "ui/costrisk/cost_risk_window.h"
#include "ui/interest/interest_window.h"
#include "ui/kosto/about.h"
#include "ui/kosto/application_title.h"
#include "ui/kosto/button.h"
#include "ui/kosto/kosto.h"
#include "ui/kosto/money_box.h"
#include "ui/kosto/period_look.h"
#include "ui/statement/statement_window.h"
#include "ui/table/fee_table_model.h"
#include "ui/table/fee_table_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: tarifex-screenshots OUTPUT_DIR\n");
    return 2;
  }
  look::ApplyPeriodStyle(app);
  const QDir out(QString::fromLocal8Bit(argv[1]));

  TForm1 form('.');
  TAboutBox about;
  form.show();
  QApplication::setActiveWindow(&form);
  if (!QTest::qWaitForWindowActive(&form)) return 1;
  QTest::keyClick(form.Button1, Qt::Key_Tab);  // selects the whole text of Zahl1
  QTest::keyClicks(form.Zahl1, QStringLiteral("5000"));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  if (form.Zahl2->Text() != QStringLiteral("50.00")) return 1;

  // The table window as the German desktop shows it, chosen by keyboard.
  FeeTableWindow table(',');
  table.resize(960, 640);
  table.show();
  QApplication::setActiveWindow(&table);
  if (!QTest::qWaitForWindowActive(&table)) return 1;
  auto* law = table.findChild<QComboBox*>(QStringLiteral("Law"));
  auto* euro = table.findChild<QCheckBox*>(QStringLiteral("Euro"));
  auto* rates = table.findChild<QLineEdit*>(QStringLiteral("Rates"));
  QTest::keyClick(law, Qt::Key_Down);
  QTest::keyClick(euro, Qt::Key_Space);
  rates->setFocus();
  QTest::keyClicks(rates, QStringLiteral("7,5/10 13/10"));
  QTest::keyClick(rates, Qt::Key_Return);
  if (law->currentText() != QStringLiteral("BRAGO") || !euro->isChecked() ||
      table.Model->columnCount() != 7) {
    return 1;
  }

  // The chart of RVG's four editions, shown by its mnemonic.
  FeeTableWindow chart(',');
  chart.resize(960, 640);
  chart.show();
  QApplication::setActiveWindow(&chart);
  if (!QTest::qWaitForWindowActive(&chart)) return 1;
  auto* chartLaw = chart.findChild<QComboBox*>(QStringLiteral("Law"));
  chartLaw->setCurrentIndex(chartLaw->findText(QStringLiteral("RVG")));
  QTest::keyClick(&chart, Qt::Key_M, Qt::AltModifier);
  auto* chartButton = chart.findChild<QPushButton*>(QStringLiteral("ChartButton"));
  if (!QTest::qWaitFor([&] { return chartButton->isChecked(); })) return 1;

  StatementWindow statementWindow(',', nullptr);
  statement::Statement statement;
  statement.title = "Müller ./. Schmidt, Kaufpreisklage";
  statement.date = {1996, 6, 1};
  statement.client = "Erika Müller";
  statement.clientAddress = "Hauptstraße 5\n10115 Berlin";
  statement.fileNumber = "123/96";
  statement.serviceFrom = money::Date{1996, 2, 1};
  statement.serviceUntil = money::Date{1996, 5, 31};
  statement.matterValue = "10000";
  statement.lines = {
      statement::FeeLine(fees::Law::kBrago, "10/10", "10000", "Prozeßgebühr"),
      statement::FeeLine(fees::Law::kBrago, "10/10", "10000", "Verhandlungsgebühr"),
      statement::FeeLine(fees::Law::kBrago, "10/10", "10000", "Beweisgebühr"),
      statement::PostLumpSumLine(),
      statement::FeeLine(fees::Law::kGkg, "3", "10000", "Gerichtskosten (verauslagt)"),
      statement::AmountLine("Kopien (Schreibauslagen)", "12,50"),
  };
  const char* norms[] = {"§ 31 Abs. 1 Nr. 1 BRAGO", "§ 31 Abs. 1 Nr. 2 BRAGO",
                         "§ 31 Abs. 1 Nr. 3 BRAGO", "",
                         "Nr. 1210 KV GKG",         "§ 27 BRAGO"};
  for (std::size_t i = 0; i < statement.lines.size(); ++i) statement.lines[i].norm = norms[i];
  statement.advances = {{"Vorschuss vom 04.03.1996", "1000"}};
  statementWindow.ShowStatement(statement, QStringLiteral("mueller-schmidt.tarifex"));
  statementWindow.resize(1080, 760);
  statementWindow.show();

  // An RVG statement of 2025 whose appeal was filed after the mandate: the appeal's fee by the
  // day it was filed.
  StatementWindow rvgWindow(',', nullptr);
  statement::Statement rvg;
  rvg.title = "Krause ./. Wagner, Werklohn";
  rvg.date = {2025, 11, 14};
  rvg.editionDay = money::Date{2025, 3, 10};
  rvg.client = "Jonas Krause";
  rvg.clientAddress = "Am Markt 2\n04109 Leipzig";
  rvg.fileNumber = "41/25";
  rvg.matterValue = "8000";
  rvg.lines = {
      statement::FeeLine(fees::Law::kRvg, "1,3", "8000", "Verfahrensgebühr"),
      statement::FeeLine(fees::Law::kRvg, "1,2", "8000", "Terminsgebühr"),
      statement::FeeLine(fees::Law::kRvg, "1,6", "8000", "Verfahrensgebühr Berufung"),
      statement::AmountLine("Aktenversendungspauschale", "12"),
  };
  const char* rvgNorms[] = {"Nr. 3100 VV RVG", "Nr. 3104 VV RVG", "Nr. 3200 VV RVG",
                            "Nr. 9003 KV GKG"};
  for (std::size_t i = 0; i < rvg.lines.size(); ++i) rvg.lines[i].norm = rvgNorms[i];
  rvg.lines[2].editionDay = money::Date{2025, 7, 2};
  rvgWindow.ShowStatement(rvg, QStringLiteral("krause-wagner.tarifex"));
  rvgWindow.resize(1080, 760);
  rvgWindow.show();

  // A business claim with a part payment, worked out; no base rates of the user's own.
  QTemporaryDir config;
  InterestWindow interestWindow(',', config.filePath(QStringLiteral("base-rates.json")));
  interest::Claim claim;
  claim.principal = 10'000'00;
  claim.costs = 45'00;
  claim.arose = {2022, 11, 1};
  claim.due = {2022, 12, 1};
  claim.from = {2022, 12, 2};
  claim.to = {2025, 12, 31};
  claim.entgelt = true;
  claim.payments = {{{2024, 3, 1}, 2'500'00}};
  interestWindow.ShowClaim(claim);
  interestWindow.Compute();
  interestWindow.show();

  // A claim of 2021 won at 30 %, its appeal under the RVG of 2025 ended by a settlement.
  CostRiskWindow risk(',');
  risk.Instances[0].value->setText(QStringLiteral("10.000"));
  risk.Instances[0].mandate->setText(QStringLiteral("1.3.2021"));
  risk.Instances[1].taken->setChecked(true);
  risk.Instances[1].mandate->setText(QStringLiteral("1.7.2025"));
  risk.Instances[1].ending->setCurrentIndex(1);
  risk.Quote->setValue(30);
  // As on a desktop's screen: the offscreen one of 800 x 600 would have it scroll.
  risk.resize(1880, 900);
  risk.show();

  about.show();
  QTest::qWait(50);
  const bool saved =
      form.grab().save(out.filePath(QStringLiteral("main-window.png"))) &&
      about.grab().save(out.filePath(QStringLiteral("about-box.png"))) &&
      table.grab().save(out.filePath(QStringLiteral("fee-table.png"))) &&
      chart.grab().save(out.filePath(QStringLiteral("fee-chart.png"))) &&
      statementWindow.grab().save(out.filePath(QStringLiteral("statement-window.png"))) &&
      rvgWindow.grab().save(out.filePath(QStringLiteral("statement-window-rvg.png"))) &&
      interestWindow.grab().save(out.filePath(QStringLiteral("interest-window.png"))) &&
      risk.grab().save(out.filePath(QStringLiteral("cost-risk-window.png")));
  return saved ? 0 : 1;
}
