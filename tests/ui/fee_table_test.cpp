#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <variant>

#include "pdf_text.h"
#include "support/fee_table_window_parts.h"
#include "support/form_fixture.h"
#include "support/modal_closer.h"
#include "support/write_fault.h"
#include "ui/common/german_qt_texts.h"
#include "ui/table/fee_table_model.h"
#include "ui/table/fee_table_window.h"
#include "ui/table/rate_list.h"

namespace {

// The table as a screen reader reads it: the column headers, then every row's cells.
struct SpokenTable {
  QStringList headers;
  QList<QStringList> rows;
};

SpokenTable ReadAloud(QTableView* view) {
  SpokenTable spoken;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
  if (table == nullptr || table->tableInterface() == nullptr) return spoken;
  QAccessibleTableInterface* cells = table->tableInterface();
  for (int row = 0; row < cells->rowCount(); ++row) {
    QStringList texts;
    for (int column = 0; column < cells->columnCount(); ++column) {
      QAccessibleInterface* cell = cells->cellAt(row, column);
      if (cell == nullptr) return {};
      texts.append(cell->text(QAccessible::Name));
      if (row == 0) {
        const QList<QAccessibleInterface*> heads = cell->tableCellInterface()->columnHeaderCells();
        spoken.headers.append(heads.isEmpty() ? QString() : heads.front()->text(QAccessible::Name));
      }
    }
    spoken.rows.append(texts);
  }
  return spoken;
}

// The rows of a CSV file as written for a "," decimal separator: UTF-8 with its mark, fields
// separated by ";", lines ended by CR LF. Fields here hold no ";" and no quotes.
QList<QStringList> ReadCsv(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.readAll();
  if (!bytes.startsWith("\xEF\xBB\xBF") || !bytes.endsWith("\r\n")) return {};
  bytes = bytes.mid(3);
  bytes.chop(2);
  QList<QStringList> rows;
  for (const QString& line : QString::fromUtf8(bytes).split(QStringLiteral("\r\n"))) {
    rows.append(line.split(QLatin1Char(';')));
  }
  return rows;
}

QStringList Row(const QAbstractItemModel& model, int row, int role = Qt::DisplayRole) {
  QStringList cells;
  for (int column = 0; column < model.columnCount(); ++column) {
    cells.append(model.index(row, column).data(role).toString());
  }
  return cells;
}

// A value or amount shown with thousands marks under ',' as a whole number of Pfennig or DM.
qlonglong Plain(QString text) {
  text.remove(QLatin1Char('.'));
  text.remove(QLatin1Char(','));
  return text.toLongLong();
}

QStringList Headers(const QAbstractItemModel& model) {
  QStringList headers;
  for (int column = 0; column < model.columnCount(); ++column) {
    headers.append(model.headerData(column, Qt::Horizontal).toString());
  }
  return headers;
}

}  // namespace

class FeeTableTest : public FormFixture {
  Q_OBJECT

  std::unique_ptr<FeeTableWindow> window_;

  FeeTableWindowParts Parts() const { return FeeTableWindowParts(window_.get()); }
  QStringList errors_;
  QString savePath_;
  QString suggestedName_;  // the name the last file question offered
  QTemporaryDir dir_;

  // A table window with the German separator, shown and active, whose messages and file
  // questions the test answers.
  void MakeWindow() {
    window_ = std::make_unique<FeeTableWindow>(',');
    window_->showError = [this](const QString& message) { errors_.append(message); };
    window_->askFileName = [this](const QString&, const QString& suggested, const QString&,
                                  const QString&) {
      suggestedName_ = suggested;
      return savePath_;
    };
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

  // Types the rates and applies them by Enter, as the keyboard does.
  void EnterRates(const QString& rates) {
    Parts().Rates->setFocus(Qt::TabFocusReason);
    Parts().Rates->selectAll();
    QTest::keyClicks(Parts().Rates, rates);
    QTest::keyClick(Parts().Rates, Qt::Key_Return);
  }

  void ChooseLaw(int index) {
    Parts().Law->setFocus(Qt::TabFocusReason);
    while (Parts().Law->currentIndex() < index) {
      QTest::keyClick(Parts().Law, Qt::Key_Down);
    }
    while (Parts().Law->currentIndex() > index) {
      QTest::keyClick(Parts().Law, Qt::Key_Up);
    }
  }

 private slots:
  void initTestCase() {
    QVERIFY(InstallGermanQtTexts(*qApp));
    QVERIFY(dir_.isValid());
  }

  void init() {
    errors_.clear();
    MakeWindow();
  }

  void cleanup() { window_.reset(); }

  void bragoTableIsTheLawsTableToScreenReaders() {
    ChooseLaw(1);
    QCOMPARE(Parts().Law->currentText(), QStringLiteral("BRAGO"));
    const SpokenTable spoken = ReadAloud(Parts().Table);
    QCOMPARE(spoken.headers, (QStringList{QStringLiteral("Gegenstandswert bis DM"),
                                          QStringLiteral("Volle Gebühr DM")}));
    QCOMPARE(spoken.rows.size(), 48);
    QCOMPARE(Parts().RowCount->text(), QStringLiteral("48 Zeilen"));
    const QList<QStringList> lawsRows = {{"600", "50,00"},     {"1.200", "90,00"},
                                         {"4.000", "265,00"},  {"5.000", "320,00"},
                                         {"10.000", "595,00"}, {"1.000.000", "6.225,00"}};
    for (const QStringList& row : lawsRows) {
      QVERIFY2(spoken.rows.contains(row), qPrintable(row.join(QLatin1Char(' '))));
    }
    QCOMPARE(spoken.rows.front(), lawsRows.front());
    QCOMPARE(spoken.rows.back(), lawsRows.back());
    // In the order of the law's table, which sorting by a header click may not change.
    for (qsizetype row = 1; row < spoken.rows.size(); ++row) {
      QVERIFY(Plain(spoken.rows[row][0]) > Plain(spoken.rows[row - 1][0]));
    }
    QTest::mouseClick(Parts().Table->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(5, 5));
    QCOMPARE(ReadAloud(Parts().Table).rows, spoken.rows);

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Parts().Table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Gebührentabelle"));
  }

  void feesAtRatesAndEuroFollowEachLawsRule_data() {
    QTest::addColumn<int>("law");
    QTest::addColumn<QString>("rates");
    QTest::addColumn<bool>("euro");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QStringList>("row");

    const QString bis = QStringLiteral("Gegenstandswert bis DM");
    // 265 x 7,5/10 = 198.75, up to ten Pfennig; 600: 50 x 1/8 = 6.25, held at 20 DM.
    QTest::newRow("BRAGO rounds up to ten Pfennig")
        << 1 << "13/10 7,5/10" << false
        << QStringList{bis, "Volle Gebühr DM", "13/10-Gebühr DM", "7,5/10-Gebühr DM"} << "4.000"
        << QStringList{"4.000", "265,00", "344,50", "198,80"};
    QTest::newRow("BRAGO at least 20 DM")
        << 1 << "1/8" << false << QStringList{bis, "Volle Gebühr DM", "1/8-Gebühr DM"} << "600"
        << QStringList{"600", "50,00", "20,00"};
    QTest::newRow("BRAGO 5000 at 13/10")
        << 1 << "13/10" << false << QStringList{bis, "Volle Gebühr DM", "13/10-Gebühr DM"}
        << "5.000" << QStringList{"5.000", "320,00", "416,00"};
    // 35 x 1/8 = 4.375, a half Pfennig up; 20 x 1/4 = 5: no minimum.
    QTest::newRow("KostO a half Pfennig up")
        << 0 << "1/8" << false << QStringList{bis, "Volle Gebühr DM", "1/8-Gebühr DM"} << "4.000"
        << QStringList{"4.000", "35,00", "4,38"};
    QTest::newRow("KostO no minimum")
        << 0 << "1/4" << false << QStringList{bis, "Volle Gebühr DM", "1/4-Gebühr DM"} << "2.000"
        << QStringList{"2.000", "20,00", "5,00"};
    // 6225 / 1.95583 = 3182.785…; 198.80 / 1.95583 = 101.644…
    QTest::newRow("euro beside every amount")
        << 1 << "7,5/10" << true
        << QStringList{bis, "Volle Gebühr DM", "Volle Gebühr EUR", "7,5/10-Gebühr DM",
                       "7,5/10-Gebühr EUR"}
        << "4.000" << QStringList{"4.000", "265,00", "135,49", "198,80", "101,64"};
    QTest::newRow("euro of the last row")
        << 1 << "" << true << QStringList{bis, "Volle Gebühr DM", "Volle Gebühr EUR"} << "1.000.000"
        << QStringList{"1.000.000", "6.225,00", "3.182,79"};
    // The full fee itself and a rate written twice are shown once.
    QTest::newRow("repeated rates once") << 1 << "1/1 13/10 1,3 26/20;13/10" << false
                                         << QStringList{bis, "Volle Gebühr DM", "13/10-Gebühr DM"}
                                         << "5.000" << QStringList{"5.000", "320,00", "416,00"};
  }

  void feesAtRatesAndEuroFollowEachLawsRule() {
    QFETCH(int, law);
    QFETCH(QString, rates);
    QFETCH(bool, euro);
    QFETCH(QStringList, headers);
    QFETCH(QString, bound);
    QFETCH(QStringList, row);

    ChooseLaw(law);
    if (euro) {
      QTest::keyClick(Parts().Rates, Qt::Key_E, Qt::AltModifier);
      QCOMPARE(QApplication::focusWidget(), Parts().Euro);
      QTRY_VERIFY(Parts().Euro->isChecked());  // a mnemonic clicks a moment later, as shown
    }
    EnterRates(rates);
    QCOMPARE(errors_, QStringList{});
    const SpokenTable spoken = ReadAloud(Parts().Table);
    QCOMPARE(spoken.headers, headers);
    const auto found = std::find_if(spoken.rows.begin(), spoken.rows.end(),
                                    [&](const QStringList& cells) { return cells[0] == bound; });
    QVERIFY(found != spoken.rows.end());
    QCOMPARE(*found, row);
  }

  // By keyboard alone: the law by Alt+G, its edition by Alt+F and the eastern reduction by Alt+N;
  // each edition's table in its currency, with its own rules under the table and on the sheet.
  void editionsByKeyboard_data() {
    QTest::addColumn<int>("law");
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<int>("editionSteps");  // Up presses in the edition list
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("eastSteps");  // Down presses in the reduction list; -1: none offered
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<QStringList>("notInRules");

    const QStringList eur{"Gegenstandswert bis EUR", "Volle Gebühr EUR", "5/10-Gebühr EUR"};
    const QStringList dm{"Gegenstandswert bis DM", "Volle Gebühr DM", "5/10-Gebühr DM"};
    // RVG 2025: 500 EUR -> 51.50 EUR, at 5/10 25.75 EUR; 1000 EUR -> 93.00, at 5/10 46.50.
    QTest::newRow("RVG 2025 in cents")
        << 3 << "RVG 2025 (ab 01.06.2025)" << 0 << "RVG 2025 (ab 01.06.2025)" << -1 << eur
        << QStringList{"1.000", "93,00", "46,50"}
        << QStringList{"Volle Gebühr nach der Gebührentabelle (RVG 2025), in Euro und Cent",
                       "KostBRÄG 2025", "Mindestgebühr 15,00 EUR (§ 13 RVG)",
                       "auf den Cent gerundet, 0,5 Cent aufgerundet (§ 2 Abs. 2 Satz 2 RVG)"}
        << QStringList{"Pfennig", "Ermäßigung", "1 EUR = 1,95583 DM"};
    // RVG 2021: 1000 EUR -> 88 EUR; 5/10: 44.00.
    QTest::newRow("RVG 2021 by Up")
        << 3 << "RVG 2025 (ab 01.06.2025)" << 1 << "RVG 2021 (01.01.2021 bis 31.05.2025)" << -1
        << eur << QStringList{"1.000", "88,00", "44,00"}
        << QStringList{"(RVG 2021)", "KostRÄG 2021", "Inkassoforderungen"}
        << QStringList{"KostBRÄG 2025"};
    // Legal aid beside the full fee of its edition. RVG 2021 at 5000 EUR: 334 EUR, under legal
    // aid 284 EUR; at 5/10 167 and 142 EUR.
    const QStringList aid{"Gegenstandswert bis EUR", "Volle Gebühr Wahlanwalt EUR",
                          "Volle Gebühr PKH EUR", "5/10-Gebühr Wahlanwalt EUR",
                          "5/10-Gebühr PKH EUR"};
    QTest::newRow("RVG 2021 under legal aid")
        << 4 << "RVG 2025 (PKH/VKH) (ab 01.06.2025)" << 1
        << "RVG 2021 (PKH/VKH) (01.01.2021 bis 31.05.2025)" << -1 << aid
        << QStringList{"5.000", "334,00", "284,00", "167,00", "142,00"}
        << QStringList{"(RVG 2021 (PKH/VKH))",
                       "Spalten „PKH“: bis 4.000 EUR",
                       "(wie „Wahlanwalt“, RVG 2021)",
                       "über 50.000 EUR 659,00 EUR",
                       "Vor dem 01.07.2004 keine Tabelle: § 123 BRAGO",
                       "Regel dieses Programms"}
        << QStringList{"KostBRÄG 2025"};
    // RVG 2025 at 80000 EUR: 1357 + 2 x 99,50 = 1556 EUR, under legal aid its last row, 739 EUR.
    QTest::newRow("RVG 2025 under legal aid")
        << 4 << "RVG 2025 (PKH/VKH) (ab 01.06.2025)" << 0 << "RVG 2025 (PKH/VKH) (ab 01.06.2025)"
        << -1 << aid << QStringList{"80.000", "1.556,00", "739,00", "778,00", "369,50"}
        << QStringList{"über 80.000 EUR 786,00 EUR", "KostBRÄG 2025"} << QStringList{"Pfennig"};
    // GKG 1994 at 5000 DM: 160 DM, less 20 % 128 DM, at 5/10 64 DM.
    QTest::newRow("GKG 1994 less 20 %")
        << 2 << "GKG 1994 (01.07.1994 bis 31.12.2001)" << 0
        << "GKG 1994 (01.07.1994 bis 31.12.2001)" << 1 << dm
        << QStringList{"5.000", "128,00", "64,00"}
        << QStringList{"Angewandt: Ermäßigung für die neuen Länder um 20 %",
                       "Wohnsitz oder Sitz des Kostenschuldners im Beitrittsgebiet",
                       "Keine Mindestgebühr"}
        << QStringList{"um 10 %"};
    // From 1 July 1996 10 %: 144 DM, at 5/10 72 DM.
    QTest::newRow("GKG 1994 less 10 %")
        << 2 << "GKG 1994 (01.07.1994 bis 31.12.2001)" << 0
        << "GKG 1994 (01.07.1994 bis 31.12.2001)" << 2 << dm
        << QStringList{"5.000", "144,00", "72,00"}
        << QStringList{"Angewandt: Ermäßigung für die neuen Länder um 10 %"}
        << QStringList{"um 20 %"};
    // GKG 1987 ends before 1 July 1996: only 20 %, from 3 October 1990; 5000 DM: 132 DM - 20 %.
    QTest::newRow("GKG 1987 offers 20 % only")
        << 2 << "GKG 1994 (01.07.1994 bis 31.12.2001)" << 1
        << "GKG 1987 (01.01.1987 bis 30.06.1994)" << 1 << dm
        << QStringList{"5.000", "105,60", "52,80"}
        << QStringList{"(GKG 1987)", "Gesetz vom 9.12.1986",
                       "Angewandt: Ermäßigung für die neuen Länder um 20 %"}
        << QStringList{"KostRÄndG 1994"};
    QTest::newRow("GKG 2025 has none")
        << 2 << "GKG 1994 (01.07.1994 bis 31.12.2001)" << -5 << "GKG 2025 (ab 01.06.2025)" << -1
        << eur << QStringList{"1.000", "61,00", "30,50"}
        << QStringList{"(GKG 2025)", "§ 34 Abs. 2 Satz 2 GKG"} << QStringList{"Ermäßigung"};
  }

  void editionsByKeyboard() {
    QFETCH(int, law);
    QFETCH(QString, preselected);
    QFETCH(int, editionSteps);
    QFETCH(QString, edition);
    QFETCH(int, eastSteps);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, row);
    QFETCH(QStringList, rules);
    QFETCH(QStringList, notInRules);

    QTest::keyClick(window_.get(), Qt::Key_G, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Parts().Law);
    ChooseLaw(law);
    QCOMPARE(Parts().Edition->currentText(), preselected);
    QTest::keyClick(Parts().Law, Qt::Key_F, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Parts().Edition);
    for (int i = 0; i < std::abs(editionSteps); ++i) {
      QTest::keyClick(Parts().Edition, editionSteps > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    QCOMPARE(Parts().Edition->currentText(), edition);
    QCOMPARE(Parts().East->isVisibleTo(window_.get()), eastSteps >= 0);
    QCOMPARE(Parts().EastLabel->isVisibleTo(window_.get()), eastSteps >= 0);
    if (eastSteps >= 0) {
      QTest::keyClick(Parts().Edition, Qt::Key_N, Qt::AltModifier);
      QCOMPARE(QApplication::focusWidget(), Parts().East);
      QCOMPARE(Parts().East->currentText(), QStringLiteral("keine"));
      for (int i = 0; i < eastSteps; ++i) QTest::keyClick(Parts().East, Qt::Key_Down);
      QVERIFY(!Parts().East->accessibleDescription().isEmpty());
    }
    // Euro amounts beside the fees are a choice of DM tables only.
    QCOMPARE(Parts().Euro->isVisibleTo(window_.get()), headers.front().endsWith("DM"));
    const QString currency = headers.front().section(QLatin1Char(' '), -1);
    QCOMPARE(Parts().Upto->accessibleName(),
             QStringLiteral("Bis Gegenstandswert (%1)").arg(currency));
    EnterRates(QStringLiteral("5/10"));
    QCOMPARE(errors_, QStringList{});
    const SpokenTable spoken = ReadAloud(Parts().Table);
    QCOMPARE(spoken.headers, headers);
    const auto found = std::find_if(spoken.rows.begin(), spoken.rows.end(),
                                    [&](const QStringList& cells) { return cells[0] == row[0]; });
    QVERIFY(found != spoken.rows.end());
    QCOMPARE(*found, row);

    // The rules under the table, on the sheet, and the table as copied follow the edition.
    const PrintSheet sheet = window_->Sheet();
    const QString appendix = sheet.appendix.join(QLatin1Char('\n'));
    QCOMPARE(Parts().Rules->text(), appendix);
    for (const QString& part : rules) QVERIFY2(appendix.contains(part), qPrintable(part));
    for (const QString& part : notInRules) QVERIFY2(!appendix.contains(part), qPrintable(part));
    QVERIFY2(sheet.preamble.front().contains(edition.section(QLatin1Char(' '), 0, 1)),
             qPrintable(sheet.preamble.front()));
    QCOMPARE(window_->SelectedTexts().headers, headers);
  }

  // Whatever the edition shows, no two captions share a mnemonic, and every control has its
  // accessible name.
  void mnemonicsAreUniqueAndControlsNamed() {
    for (const int law : {0, 3}) {  // KostO 1994 with the reduction, RVG 2025 without
      ChooseLaw(law);
      QMap<QChar, QString> letters;
      const auto take = [&](QWidget* widget, const QString& text) {
        if (!widget->isVisibleTo(window_.get())) return;
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp < 0 || amp + 1 >= text.size()) return;
        const QChar letter = text[amp + 1].toLower();
        QVERIFY2(!letters.contains(letter),
                 qPrintable(text + QStringLiteral(" / ") + letters.value(letter)));
        letters.insert(letter, text);
      };
      for (QLabel* label : window_->findChildren<QLabel*>()) take(label, label->text());
      for (QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
        take(button, button->text());
      }
      QVERIFY(letters.contains(QLatin1Char('f')));  // Fassung
      QCOMPARE(letters.contains(QLatin1Char('n')), law == 0);
      QCOMPARE(letters.contains(QLatin1Char('e')), law == 0);
      for (QWidget* control : QList<QWidget*>{Parts().Law, Parts().Edition, Parts().East,
                                              Parts().Upto, Parts().Rates, Parts().Euro}) {
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
      }
      QCOMPARE(Parts().Edition->accessibleName(), QStringLiteral("Fassung"));
      QCOMPARE(Parts().East->accessibleName(), QStringLiteral("Ermäßigung für die neuen Länder"));
    }
  }

  // However many columns, every caption shows whole, broken between words only: wider than the
  // window, the table scrolls sideways.
  void captionsAreNeverCut() {
    QTest::keyClick(Parts().Rates, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(Parts().Euro->isChecked());
    EnterRates(QStringLiteral("3/10 5/10 7,5/10 13/10 20/10"));
    QCOMPARE(window_->Model->columnCount(), 13);
    QHeaderView* header = Parts().Table->horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
      const QString caption = Headers(*window_->Model)[section];
      const QRect room(0, 0, header->sectionSize(section) - 2 * margin, 100000);
      const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap, caption);
      QVERIFY2(needed.width() <= room.width(), qPrintable(caption));
      QVERIFY2(needed.height() <= header->height(), qPrintable(caption));
      for (const QString& word : caption.split(QLatin1Char(' '))) {
        QVERIFY2(metrics.horizontalAdvance(word) <= room.width(), qPrintable(word));
      }
    }
    QVERIFY(header->length() > Parts().Table->viewport()->width());
    QTRY_VERIFY(Parts().Table->horizontalScrollBar()->isVisible());
  }

  void faultyEntriesAreNamedAndKeepTheTable_data() {
    QTest::addColumn<QString>("upto");
    QTest::addColumn<QString>("rates");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::newRow("rate over 100") << "1000000"
                                   << "3/10 101"
                                   << "Rates"
                                   << "101";
    QTest::newRow("rate of zero") << "1000000"
                                  << "0/10"
                                  << "Rates"
                                  << "0/10";
    QTest::newRow("point under a comma") << "1000000"
                                         << "1.3"
                                         << "Rates"
                                         << "1.3";
    QTest::newRow("not a value") << "12x"
                                 << ""
                                 << "Upto"
                                 << "12x";
    QTest::newRow("too many rows") << "1000000000000"
                                   << ""
                                   << "Upto"
                                   << "höchstens 100.000";
    QTest::newRow("a group of two") << "1.000.00"
                                    << ""
                                    << "Upto"
                                    << "'1.000.00' ist kein gültiger Gleitkommawert";
    QTest::newRow("a point beside the comma") << "1,000.000"
                                              << ""
                                              << "Upto"
                                              << "'1,000.000' ist kein gültiger Gleitkommawert";
  }

  void faultyEntriesAreNamedAndKeepTheTable() {
    QFETCH(QString, upto);
    QFETCH(QString, rates);
    QFETCH(QString, field);
    QFETCH(QString, message);

    EnterRates(QStringLiteral("5/10"));
    const QStringList headers = Headers(*window_->Model);
    const int rows = window_->Model->rowCount();
    Parts().Upto->setText(upto);
    Parts().Rates->setText(rates);
    QTest::keyClick(Parts().ShowButton, Qt::Key_Space);
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_.front().contains(message), qPrintable(errors_.front()));
    QCOMPARE(QApplication::focusWidget()->objectName(), field);
    QCOMPARE(Headers(*window_->Model), headers);
    QCOMPARE(window_->Model->rowCount(), rows);
  }

  void keyboardAloneChoosesSelectsAndCopies() {
    // Tab from the law through the choices to the table, in the order they are shown.
    QCOMPARE(QApplication::focusWidget(), Parts().Law);
    // KostO 1994 has the eastern reduction, so its choice is in the order too; its rules are
    // longer than their area, which scrolls and so is a Tab stop of its own.
    auto* rules = window_->findChild<QWidget*>(QStringLiteral("RulesArea"));
    QVERIFY(rules != nullptr);
    const QList<QWidget*> order = {Parts().Edition,     Parts().East,       Parts().Upto,
                                   Parts().Rates,       Parts().Euro,       Parts().ShowButton,
                                   Parts().ChartButton, Parts().Table,      rules,
                                   Parts().CopyButton,  Parts().CsvButton,  Parts().PrintButton,
                                   Parts().PdfButton,   Parts().CloseButton};
    for (QWidget* next : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }

    QTest::keyClick(window_.get(), Qt::Key_G, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Parts().Law);
    QTest::keyClick(Parts().Law, Qt::Key_Down);  // BRAGO
    QTest::keyClick(Parts().Law, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Parts().Upto);
    Parts().Upto->selectAll();
    QTest::keyClicks(Parts().Upto, QStringLiteral("3000"));
    QTest::keyClick(Parts().Upto, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Parts().Rates);
    QTest::keyClicks(Parts().Rates, QStringLiteral("5/10"));
    QTest::keyClick(Parts().Rates, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(window_->Model->rowCount(), 5);  // 600, 1200, 1800, 2400, 3000

    QTest::keyClick(Parts().ShowButton, Qt::Key_T, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Parts().Table);
    QTest::keyClick(Parts().Table, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(Parts().Table, Qt::Key_Down);
    QTest::keyClick(Parts().Table, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Parts().Table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Gegenstandswert bis DM\tVolle Gebühr DM\t5/10-Gebühr DM\n"
                            "1.200\t90,00\t45,00\n1.800\t130,00\t65,00\n"));
    QCOMPARE(Parts().Status->text(), QStringLiteral("2 Zeilen kopiert."));

    QTest::keyClick(Parts().Table, Qt::Key_Escape);
    QVERIFY(!window_->isVisible());
  }

  void csvReadsBackAsTheTable() {
    ChooseLaw(1);
    QTest::keyClick(Parts().Rates, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(Parts().Euro->isChecked());
    EnterRates(QStringLiteral("3/10 7,5/10"));
    savePath_ = dir_.filePath(QStringLiteral("tabelle.csv"));
    QTest::keyClick(window_.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(Parts().Status->text().contains(QStringLiteral("tabelle.csv")));
    QCOMPARE(errors_, QStringList{});
    const QList<QStringList> rows = ReadCsv(savePath_);
    QCOMPARE(rows.size(), 1 + 48);
    QCOMPARE(rows.front(), Headers(*window_->Model));
    QCOMPARE(rows.front().size(), 7);
    // Plain numbers, as spreadsheets read them back, the same numbers as shown.
    for (int row = 0; row < 48; ++row) {
      const QStringList plain = Row(*window_->Model, row, FeeTableModel::kPlainTextRole);
      QCOMPARE(rows[row + 1], plain);
      const QStringList shown = Row(*window_->Model, row);
      for (qsizetype cell = 0; cell < shown.size(); ++cell) {
        QCOMPARE(Plain(shown[cell]), Plain(plain[cell]));
      }
    }
    QCOMPARE(rows[1], (QStringList{"600", "50,00", "25,56", "20,00", "10,23", "37,50", "19,17"}));
    QCOMPARE(rows[48], (QStringList{"1000000", "6225,00", "3182,79", "1867,50", "954,84", "4668,80",
                                    "2387,12"}));
  }

  // A long table, typed with thousands marks, is printed and saved as PDF whole, a header and
  // a page number on every page, and goes to CSV whole.
  void longTablesPrintWholeAndGoToCsv() {
    Parts().Upto->setText(QStringLiteral("10.000.000.000"));
    QTest::keyClick(Parts().Upto, Qt::Key_Return);
    QCOMPARE(errors_, QStringList{});
    const int rows = window_->Model->rowCount();
    QVERIFY2(rows > 1000, qPrintable(QString::number(rows)));
    QCOMPARE(Parts().RowCount->text(),
             QStringLiteral("%1 Zeilen").arg(QLocale(QLocale::German).toString(rows)));

    savePath_ = dir_.filePath(QStringLiteral("lang.pdf"));
    QTest::keyClick(window_.get(), Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(Parts().Status->text().contains(QStringLiteral("lang.pdf")));
    QCOMPARE(errors_, QStringList{});
    // With or without a progress dialog shown meanwhile, the window has the keyboard again.
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
    const QStringList pages = PdfPages(savePath_);
    QVERIFY2(pages.size() > 20, qPrintable(QString::number(pages.size())));
    for (qsizetype page = 0; page < pages.size(); ++page) {
      QVERIFY2(HasWhole(pages[page], QStringLiteral("Gegenstandswert")), qPrintable(pages[page]));
      QCOMPARE(pages[page].trimmed().split(QLatin1Char('\n')).back().trimmed(),
               QStringLiteral("Seite %1 von %2").arg(page + 1).arg(pages.size()));
    }
    const QString text = pages.join(QLatin1Char('\f'));
    for (const int row : {0, 1, rows / 2, rows - 1}) {
      QVERIFY2(HasRow(text, Row(*window_->Model, row)),
               qPrintable(Row(*window_->Model, row).join(QLatin1Char('|'))));
    }

    savePath_ = dir_.filePath(QStringLiteral("lang.csv"));
    QTest::keyClick(window_.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(Parts().Status->text().contains(QStringLiteral("lang.csv")));
    const QList<QStringList> csv = ReadCsv(savePath_);
    QCOMPARE(csv.size(), 1 + rows);
    QCOMPARE(csv[1], (QStringList{"2000", "20,00"}));
    for (int row = 2; row <= rows; ++row) {
      QVERIFY(csv[row][0].toLongLong() > csv[row - 1][0].toLongLong());
    }
    QVERIFY(csv.back()[0].toLongLong() <= 10000000000);
    QCOMPARE(csv.back(), Row(*window_->Model, rows - 1, FeeTableModel::kPlainTextRole));
  }

  // Writing a long table shows a progress dialog; cancelled, it leaves the old file as it was
  // and no other file behind, and says nothing.
  void cancelledPdfLeavesTheOldFile_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Escape") << true;
    QTest::newRow("click on Abbrechen") << false;
  }

  void cancelledPdfLeavesTheOldFile() {
    QFETCH(bool, byKey);
    QTest::keyClick(Parts().Law, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(Parts().Euro->isChecked());
    EnterRates(QStringLiteral("3/10 7,5/10 13/10"));
    Parts().Upto->setText(QStringLiteral("10.000.000.000"));
    QTest::keyClick(Parts().Upto, Qt::Key_Return);
    QVERIFY2(window_->Model->rowCount() > 5000, qPrintable(Parts().RowCount->text()));
    QTemporaryDir dir;
    savePath_ = dir.filePath(QStringLiteral("alt.pdf"));
    {
      QFile old(savePath_);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("alt");
    }
    // As after an earlier save, which must not stand for the cancelled one.
    Parts().Status->setText(QStringLiteral("Gespeichert: ") +
                            dir.filePath(QStringLiteral("vorher.pdf")));
    QString cancelText;
    ModalCloser closer([&](QWidget* modal) {
      auto* cancel = modal->findChild<QPushButton*>();
      QVERIFY(cancel != nullptr);
      cancelText = cancel->text();
      if (byKey) {
        QTRY_COMPARE(QApplication::activeWindow(), modal);
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
      } else {
        QTest::mouseClick(cancel, Qt::LeftButton);
      }
    });
    QTest::keyClick(window_.get(), Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(closer.seen, 1);
    QCOMPARE(closer.title, QStringLiteral("PDF speichern"));
    QCOMPARE(cancelText, QStringLiteral("Abbrechen"));
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
    QCOMPARE(errors_, QStringList{});
    QVERIFY2(Parts().Status->text().isEmpty(), qPrintable(Parts().Status->text()));
    QFile old(savePath_);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("alt"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"alt.pdf"});
  }

  // A sheet as a reader sees it: every value and amount whole on its row's line, every header
  // word whole, the page numbers.
  void pdfOfEveryColumnReadsWhole() {
    ChooseLaw(0);
    QTest::keyClick(Parts().Law, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(Parts().Euro->isChecked());
    EnterRates(QStringLiteral("3/10 7,5/10 13/10"));
    QCOMPARE(window_->Model->columnCount(), 9);
    savePath_ = dir_.filePath(QStringLiteral("kosto.pdf"));
    QTest::keyClick(window_.get(), Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(Parts().Status->text().contains(QStringLiteral("kosto.pdf")));
    const QStringList pages = PdfPages(savePath_);
    QVERIFY(pages.size() >= 2);
    const QString text = pages.join(QLatin1Char('\f'));
    for (int row = 0; row < window_->Model->rowCount(); ++row) {
      QVERIFY2(HasRow(text, Row(*window_->Model, row)),
               qPrintable(Row(*window_->Model, row).join(QLatin1Char('|'))));
    }
    for (const QString& page : pages) {
      for (const QString& header : Headers(*window_->Model)) {
        for (const QString& word : header.split(QLatin1Char(' '))) {
          QVERIFY2(HasWhole(page, word), qPrintable(word));
        }
      }
    }
    QVERIFY(pages.front().contains(QStringLiteral("Seite 1 von %1").arg(pages.size())));
  }

  // Below the first row's value the table has no row: the window says why, the sheet too.
  void anEmptyTableExplainsItself() {
    ChooseLaw(1);
    Parts().Upto->setText(QStringLiteral("599"));
    QTest::keyClick(Parts().Upto, Qt::Key_Return);
    QCOMPARE(errors_, QStringList{});
    QCOMPARE(window_->Model->rowCount(), 0);
    QCOMPARE(Parts().RowCount->text(), QStringLiteral("0 Zeilen"));
    QVERIFY(Parts().Empty->isVisible());
    QVERIFY(!Parts().Table->isVisible());
    const QString expected = QStringLiteral(
        "Bis 599 DM hat die Tabelle keine Zeile: Ihre erste Zeile gilt für Gegenstandswerte bis "
        "600 DM. Bitte einen Gegenstandswert ab 600 DM eingeben.");
    QCOMPARE(Parts().Empty->text(), expected);
    QCOMPARE(Parts().Empty->accessibleName(), expected);
    QVERIFY(window_->Sheet().notes.contains(expected));

    Parts().Upto->setText(QStringLiteral("600"));
    QTest::keyClick(Parts().Upto, Qt::Key_Return);
    QCOMPARE(window_->Model->rowCount(), 1);
    QVERIFY(Parts().Table->isVisible());
    QVERIFY(!Parts().Empty->isVisible());
  }

  // Values typed with thousands marks where they belong mean the same as without.
  void uptoReadsThousandsMarks_data() {
    QTest::addColumn<QString>("upto");
    QTest::addColumn<int>("rows");
    QTest::newRow("marks") << "1.000.000" << 48;
    QTest::newRow("plain") << "1000000" << 48;
    QTest::newRow("marks and decimals") << "10.000,50" << 12;
  }

  void uptoReadsThousandsMarks() {
    QFETCH(QString, upto);
    QFETCH(int, rows);
    ChooseLaw(1);
    Parts().Upto->setText(upto);
    QTest::keyClick(Parts().Upto, Qt::Key_Return);
    QCOMPARE(errors_, QStringList{});
    QCOMPARE(window_->Model->rowCount(), rows);
  }

  // The rates' example shows the separator, not a placeholder's leftovers.
  void ratesHintShowsTheExample() {
    QCOMPARE(Parts().Rates->placeholderText(),
             QStringLiteral("z. B. 3/10 5/10 7,5/10 13/10 20/10"));
    FeeTableWindow point('.');
    QCOMPARE(FeeTableWindowParts(&point).Rates->placeholderText(),
             QStringLiteral("z. B. 3/10 5/10 7.5/10 13/10 20/10"));
    QCOMPARE(FeeTableWindowParts(&point).Upto->text(), QStringLiteral("1,000,000"));
    QCOMPARE(Parts().Upto->accessibleDescription(),
             QStringLiteral("Gegenstandswert in DM, Tausender dürfen durch Punkte abgesetzt sein, "
                            "zum Beispiel 1.000.000"));
    QVERIFY(FeeTableWindowParts(&point).Upto->accessibleDescription().contains(
        QStringLiteral("durch Kommas")));
  }

  // At the window's first size many rows show at once, and the value column stays in sight
  // while the amount columns scroll sideways.
  void rowsAreDenseAndTheValueColumnStays() {
    ChooseLaw(1);
    QTest::keyClick(Parts().Rates, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(Parts().Euro->isChecked());
    EnterRates(QStringLiteral("3/10 5/10 7,5/10 13/10 20/10"));
    FrozenColumnTable* table = Parts().Table;
    QTRY_VERIFY(table->rowAt(table->viewport()->height() - 1) >= 20 ||
                table->rowAt(table->viewport()->height() - 1) == -1);
    int shown = 0;
    for (int row = 0; row < window_->Model->rowCount(); ++row) {
      if (table->rowViewportPosition(row) + table->rowHeight(row) <= table->viewport()->height()) {
        ++shown;
      }
    }
    QVERIFY2(shown >= 20, qPrintable(QString::number(shown)));

    QTableView* frozen = table->Frozen();
    QVERIFY(frozen->isVisible());
    QCOMPARE(frozen->width(), table->columnWidth(0));
    for (const int row : {0, 1, window_->Model->rowCount() - 1}) {
      QCOMPARE(frozen->rowHeight(row), table->rowHeight(row));
    }
    QCOMPARE(frozen->horizontalHeader()->height(), table->horizontalHeader()->height());
    QVERIFY(table->horizontalScrollBar()->maximum() > 0);
    const QPoint before = frozen->mapTo(window_.get(), QPoint(0, 0));
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    QCOMPARE(frozen->mapTo(window_.get(), QPoint(0, 0)), before);
    QVERIFY(table->columnViewportPosition(0) < 0);  // the view's own first column moved away
    // The frozen column follows the rows.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    QCOMPARE(frozen->verticalScrollBar()->value(), table->verticalScrollBar()->value());
    QCOMPARE(frozen->indexAt(QPoint(2, frozen->viewport()->height() - 2)).row(),
             table->indexAt(QPoint(table->viewport()->width() - 2, table->viewport()->height() - 2))
                 .row());
    QCOMPARE(frozen->focusPolicy(), Qt::NoFocus);
    QVERIFY(!frozen->accessibleName().isEmpty());
  }

  void pdfHoldsTheLawVersionRowsAndRules_data() {
    QTest::addColumn<int>("law");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("BRAGO") << 1
                           << QStringList{"Gebührentabelle BRAGO",
                                          "Fassung: KostRÄndG 1994 (BRAGO 1994, 01.07.1994 bis "
                                          "31.12.2001)",
                                          "auf volle 10 Pfennig aufgerundet",
                                          "§ 11 Abs. 2 Satz 2 BRAGO", "1 EUR = 1,95583 DM"};
    QTest::newRow("GKG") << 2
                         << QStringList{"Gebührentabelle GKG", "Fassung: KostRÄndG 1994",
                                        "ein halber Pfennig aufgerundet", "Keine Mindestgebühr",
                                        "1 EUR = 1,95583 DM"};
  }

  void pdfHoldsTheLawVersionRowsAndRules() {
    QFETCH(int, law);
    QFETCH(QStringList, lines);
    ChooseLaw(law);
    QTest::keyClick(Parts().Law, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(Parts().Euro->isChecked());
    EnterRates(QStringLiteral("13/10"));
    savePath_ = dir_.filePath(QStringLiteral("tabelle-%1.pdf").arg(law));
    QTest::keyClick(window_.get(), Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(Parts().Status->text().contains(savePath_.section(QLatin1Char('/'), -1)));
    QCOMPARE(errors_, QStringList{});
    QString text = PdfText(savePath_);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    text = text.simplified();
    for (const QString& line : lines) QVERIFY2(text.contains(line), qPrintable(line));
    // The appendix under its heading, as on the statement's bill.
    const QString appendix = window_->Sheet().appendix.front().simplified();
    QVERIFY2(text.contains(QStringLiteral("Berechnungsgrundlagen ") +
                           appendix.section(QLatin1Char(' '), 0, 3)),
             qPrintable(appendix));
    // Every header word whole: a header breaks between words only.
    for (const QString& header : Headers(*window_->Model)) {
      for (const QString& word : header.split(QLatin1Char(' '))) {
        QVERIFY2(text.contains(QLatin1Char(' ') + word + QLatin1Char(' ')), qPrintable(word));
      }
    }
    for (int row = 0; row < window_->Model->rowCount(); ++row) {
      const QString cells = Row(*window_->Model, row).join(QLatin1Char(' '));
      QVERIFY2(text.contains(cells), qPrintable(cells));
    }
  }

  // An export onto a full disk: the old file stays byte for byte, the message names the file and
  // the reason, and the status line does not claim it was saved.
  void aFullDiskKeepsTheOldExport_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("writeAfter");  // -1: the writes go through
    QTest::addColumn<bool>("sync");
    for (const char* suffix : {"csv", "pdf"}) {
      QTest::addRow("%s, erstes Byte", suffix) << QString::fromLatin1(suffix) << 0 << false;
      QTest::addRow("%s, Mitte", suffix) << QString::fromLatin1(suffix) << 500 << false;
      QTest::addRow("%s, fsync", suffix) << QString::fromLatin1(suffix) << -1 << true;
    }
  }

  void aFullDiskKeepsTheOldExport() {
    QFETCH(QString, suffix);
    QFETCH(int, writeAfter);
    QFETCH(bool, sync);
    const QString full = dir_.filePath(QStringLiteral("voll-") + suffix);
    QVERIFY(QDir().mkpath(full));
    savePath_ = full + QStringLiteral("/tabelle.") + suffix;
    {
      QFile old(savePath_);
      QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
      old.write("alte Fassung\n");
    }
    const int key = suffix == QStringLiteral("csv") ? Qt::Key_C : Qt::Key_P;
    // A save that went through first: its "Gespeichert" must not stand for the failed one.
    savePath_ = dir_.filePath(QStringLiteral("vorher.") + suffix);
    QTest::keyClick(window_.get(), static_cast<Qt::Key>(key), Qt::AltModifier);
    QTRY_VERIFY(Parts().Status->text().startsWith(QStringLiteral("Gespeichert: ")));
    savePath_ = full + QStringLiteral("/tabelle.") + suffix;
    {
      const test_support::WriteFault disk(full.toUtf8().constData(),
                                          {.writeAfter = writeAfter, .sync = sync});
      QTest::keyClick(window_.get(), static_cast<Qt::Key>(key), Qt::AltModifier);
      QTRY_COMPARE(errors_.size(), 1);
      QVERIFY2(disk.Hits() > 0, "the fault was not reached");
    }
    QVERIFY2(errors_[0].startsWith(
                 QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: auf dem Gerät "
                                "ist kein Speicherplatz mehr verfügbar")
                     .arg(savePath_)),
             qPrintable(errors_[0]));
    QVERIFY2(errors_[0].contains(QStringLiteral("die alte Fassung bleibt unverändert")),
             qPrintable(errors_[0]));
    QCOMPARE(Parts().Status->text(), QString());
    QFile file(savePath_);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("alte Fassung\n"));
    QCOMPARE(QDir(full).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("tabelle.") + suffix});
  }

  // The name a save offers tells the editions apart.
  void savedFilesNameTheEdition_data() {
    QTest::addColumn<int>("law");
    QTest::addColumn<int>("editionSteps");  // Up presses in the edition list
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("BRAGO 1994 as PDF")
        << 1 << 0 << int{Qt::Key_P} << "Gebührentabelle BRAGO 1994.pdf";
    QTest::newRow("RVG 2025 as CSV") << 3 << 0 << int{Qt::Key_C} << "Gebührentabelle RVG 2025.csv";
    QTest::newRow("RVG 2021 as PDF") << 3 << 1 << int{Qt::Key_P} << "Gebührentabelle RVG 2021.pdf";
    QTest::newRow("GKG 1987 as CSV") << 2 << 1 << int{Qt::Key_C} << "Gebührentabelle GKG 1987.csv";
    QTest::newRow("GNotKG Tabelle B as CSV")
        << 6 << 0 << int{Qt::Key_C} << "Gebührentabelle GNotKG 2025 Tabelle B.csv";
  }

  void savedFilesNameTheEdition() {
    QFETCH(int, law);
    QFETCH(int, editionSteps);
    QFETCH(int, key);
    QFETCH(QString, name);
    ChooseLaw(law);
    Parts().Edition->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < editionSteps; ++step) QTest::keyClick(Parts().Edition, Qt::Key_Up);
    savePath_.clear();  // the question is answered by Abbrechen
    QTest::keyClick(window_.get(), static_cast<Qt::Key>(key), Qt::AltModifier);
    QTRY_COMPARE(suggestedName_, name);
    QCOMPARE(errors_, QStringList{});
  }

  void aFileNameHoldsNoSlash() {
    fees::Edition edition = window_->ChosenEdition();
    edition.name = "KostO 1994/Ost: A\\B";
    QCOMPARE(FeeTableFileName(edition, QStringLiteral("pdf")),
             QStringLiteral("Gebührentabelle KostO 1994_Ost_ A_B.pdf"));
  }

  void printShowsThePreviewOfTheSheet() {
    int pages = 0;
    ModalCloser closer([&](QWidget* modal) {
      if (auto* preview = modal->findChild<QPrintPreviewWidget*>()) pages = preview->pageCount();
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::keyClick(window_.get(), Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(closer.seen, 1);
    QCOMPARE(closer.title, QStringLiteral("Druckvorschau"));
    QVERIFY(pages >= 1);
  }

  void rateListsAreReadInOrder_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("empty") << "  " << QStringList{};
    QTest::newRow("spaces and semicolons")
        << " 3/10;5/10  7,5/10 ;20/10 " << QStringList{"3/10", "5/10", "7,5/10", "20/10"};
    QTest::newRow("the full fee left out") << "1 10/10 1/1 1,0" << QStringList{};
    QTest::newRow("same value once, first spelling") << "3/4 7,5/10 0,75 6/8" << QStringList{"3/4"};
    QTest::newRow("three fees") << "3/1 3" << QStringList{"3/1"};
  }

  void rateListsAreReadInOrder() {
    QFETCH(QString, text);
    QFETCH(QStringList, labels);
    const auto parsed = ParseRateList(text, ',');
    QVERIFY(std::holds_alternative<QList<RateColumn>>(parsed));
    QStringList got;
    for (const RateColumn& column : std::get<QList<RateColumn>>(parsed)) got.append(column.label);
    QCOMPARE(got, labels);
  }

  void dateiMenuOpensTheWindowByKeyboard() {
    window_.reset();
    MakeForm('.');
    QTest::keyClick(form_.get(), Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(form_->Datei->isVisible());
    QTest::keyClick(form_->Datei, Qt::Key_G);
    FeeTableWindow* table = nullptr;
    QTRY_VERIFY((table = form_->findChild<FeeTableWindow*>()) != nullptr && table->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), table);
    QCOMPARE(QApplication::focusWidget(), FeeTableWindowParts(table).Law);
    QCOMPARE(table->windowTitle(), QStringLiteral("Gebührentabelle KostO"));
    QCOMPARE(table->Model->index(0, 1).data().toString(), QStringLiteral("20.00"));
    QTest::keyClick(table, Qt::Key_Escape);
    QVERIFY(!table->isVisible());

    // A second opening shows the same window, as it was left.
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_.get(), Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(form_->Datei->isVisible());
    QTest::keyClick(form_->Datei, Qt::Key_G);
    QTRY_VERIFY(table->isVisible());
    QCOMPARE(form_->findChildren<FeeTableWindow*>().size(), 1);

    // Closing the main window ends the program while the table window is open: the event loop
    // of the program returns.
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTimer::singleShot(0, form_.get(), [this] {
      QTest::keyClick(form_.get(), Qt::Key_D, Qt::AltModifier);
      QTest::keyClick(form_->Datei, Qt::Key_S);
    });
    // Only a safety net, should the program not end.
    QTimer::singleShot(30000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form_->isVisible());
    DestroyForm();
  }
};

QTEST_MAIN(FeeTableTest)
#include "fee_table_test.moc"
