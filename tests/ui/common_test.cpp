#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "support/modal_closer.h"
#include "ui/common/clipboard.h"
#include "ui/common/controls.h"
#include "ui/common/csv.h"
#include "ui/common/file_dialog.h"
#include "ui/common/german_qt_texts.h"
#include "ui/common/save_file.h"

class CommonTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt's dialogs speak German as in the program, which installs the texts at start-up.
  void initTestCase() { QVERIFY(InstallGermanQtTexts(*qApp)); }

  // What a screen reader says of a caption: no mnemonic, no colon or dots at the end.
  void spokenCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("mnemonic and colon") << "&Titel:"
                                        << "Titel";
    QTest::newRow("mnemonic inside and dots") << "Als &PDF speichern…"
                                              << "Als PDF speichern";
    QTest::newRow("colon and dots") << "Weiter:…"
                                    << "Weiter";
    QTest::newRow("colon inside kept") << "Satz: 10/10"
                                       << "Satz: 10/10";
    QTest::newRow("plain") << "Netto"
                           << "Netto";
  }

  void spokenCaption() {
    QFETCH(QString, caption);
    QFETCH(QString, spoken);
    QCOMPARE(Spoken(caption), spoken);
  }

  // A label names its field for the keyboard and for a screen reader; a button is spoken as its
  // caption and is pressed by no Enter in a field.
  void labelsAndButtonsNameTheirControls() {
    QWidget window;
    auto* field = MakeNamed<QLineEdit>("Field");
    field->setParent(&window);
    QLabel* label = LabelFor(field, QStringLiteral("&Gebührensätze:"));
    label->setParent(&window);
    QCOMPARE(field->objectName(), QStringLiteral("Field"));
    QCOMPARE(label->buddy(), field);
    QCOMPARE(field->accessibleName(), QStringLiteral("Gebührensätze"));
    std::unique_ptr<QPushButton> button(MakeButton("CsvButton", QStringLiteral("&CSV speichern…")));
    QCOMPARE(button->objectName(), QStringLiteral("CsvButton"));
    QCOMPARE(button->text(), QStringLiteral("&CSV speichern…"));
    QCOMPARE(button->accessibleName(), QStringLiteral("CSV speichern"));
    QVERIFY(!button->autoDefault());
    std::unique_ptr<QAction> action(
        MakeAction(nullptr, "SaveAction", QStringLiteral("&Speichern"), QKeySequence::Save));
    QCOMPARE(action->objectName(), QStringLiteral("SaveAction"));
    QCOMPARE(action->shortcut(), QKeySequence(QKeySequence::Save));
  }

  void csvFieldSeparatorFollowsTheDecimalSeparator() {
    QCOMPARE(CsvFieldSeparator(','), QLatin1Char(';'));
    QCOMPARE(CsvFieldSeparator('.'), QLatin1Char(','));
  }

  void csvField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("field");
    QTest::newRow("number under ;") << "198,80" << QChar(u';') << "198,80";
    QTest::newRow("number under ,") << "198,80" << QChar(u',') << "\"198,80\"";
    QTest::newRow("separator inside") << "a;b" << QChar(u';') << "\"a;b\"";
    QTest::newRow("quotes doubled") << "13/10 \"Satz\"" << QChar(u';') << "\"13/10 \"\"Satz\"\"\"";
    QTest::newRow("line break") << "Zeile\nzwei" << QChar(u';') << "\"Zeile\nzwei\"";
    QTest::newRow("carriage return") << "a\rb" << QChar(u';') << "\"a\rb\"";
    QTest::newRow("leading space") << " 5" << QChar(u';') << "\" 5\"";
    QTest::newRow("trailing space") << "5 " << QChar(u';') << "\"5 \"";
    QTest::newRow("umlaut and inner space") << "Volle Gebühr" << QChar(u';') << "Volle Gebühr";
    QTest::newRow("empty") << "" << QChar(u';') << "";
  }

  void csvField() {
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(QString, field);
    QCOMPARE(CsvField(text, separator), field);
  }

  void csvBytesAreUtf8WithMarkAndCrLf() {
    const TextTable table{{"Wert", "Gebühr"}, {{"600", "50,00"}, {"1200", "a;b"}}, {}};
    QCOMPARE(CsvBytes(table, QLatin1Char(';')),
             QByteArray("\xEF\xBB\xBFWert;Geb\xC3\xBChr\r\n600;50,00\r\n1200;\"a;b\"\r\n"));
    const TextTable noHeader{{}, {{"1"}}, {}};
    QCOMPARE(CsvBytes(noHeader, QLatin1Char(',')), QByteArray("\xEF\xBB\xBF"
                                                              "1\r\n"));
  }

  void clipboardTextKeepsEveryCellInItsPlace() {
    const TextTable table{
        {"A", "B"}, {{"1\t2", "x\ny"}, {"<b>&", "3"}}, {Qt::AlignLeft, Qt::AlignRight}};
    QCOMPARE(TabSeparatedText(table), QStringLiteral("A\tB\n1 2\tx y\n<b>&\t3\n"));
    const QString html = HtmlTable(table);
    QVERIFY(html.contains(QStringLiteral("<td>&lt;b&gt;&amp;</td>")));
    QVERIFY(html.contains(QStringLiteral("<th align=\"right\">B</th>")));
    QVERIFY(!html.contains(QStringLiteral("<b>")));

    CopyToClipboard(table);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    QCOMPARE(data->text(), TabSeparatedText(table));
    QVERIFY(data->hasHtml());
    QCOMPARE(data->html(), html);
  }

  void saveFileIsAllOrNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tabelle.csv"));
    QVERIFY(SaveBytes(path, "alt"));
    QString error;
    QVERIFY(!SaveFile(
        path, [](QIODevice& device) { return device.write("halb") == 4 && false; }, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("alt"));

    const QString missing = dir.filePath(QStringLiteral("fehlt/tabelle.csv"));
    QVERIFY(!SaveBytes(missing, "x", &error));
    QVERIFY2(error.startsWith(
                 QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: ").arg(missing)),
             qPrintable(error));
  }

  void saveDialogAddsTheSuffixAndCancels() {
    QTemporaryDir dir;
    QString shownTitle;
    ModalCloser typing([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog != nullptr);
      shownTitle = dialog->windowTitle();
      dialog->setDirectory(dir.path());
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(name != nullptr);
      QCOMPARE(name->text(), QStringLiteral("vorschlag.csv"));
      name->selectAll();
      QTest::keyClicks(name, QStringLiteral("tabelle"));
      QTest::keyClick(name, Qt::Key_Return);
    });
    const QString path = AskSaveFileName(
        nullptr, QStringLiteral("Als CSV speichern"), QStringLiteral("vorschlag.csv"),
        QStringLiteral("CSV-Dateien (*.csv)"), QStringLiteral("csv"));
    QCOMPARE(shownTitle, QStringLiteral("Als CSV speichern"));
    QCOMPARE(path, QDir(dir.path()).filePath(QStringLiteral("tabelle.csv")));

    ModalCloser cancelling(ModalCloser::PressKey(Qt::Key_Escape));
    QVERIFY(AskSaveFileName(nullptr, QStringLiteral("Titel"), QStringLiteral("x.csv"),
                            QStringLiteral("CSV-Dateien (*.csv)"), QStringLiteral("csv"))
                .isEmpty());
    QCOMPARE(cancelling.seen, 1);
  }

  // The folder last saved to is gone (the temporary folder above): the dialog opens in one that
  // exists, with the suggested name, never in a missing folder taken for a file name.
  void saveDialogStartsInAFolderThatExists() {
    QString folder;
    QString name;
    ModalCloser looking([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog != nullptr);
      folder = dialog->directory().absolutePath();
      name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      dialog->reject();
    });
    QVERIFY(AskSaveFileName(nullptr, QStringLiteral("Titel"), QStringLiteral("x.csv"),
                            QStringLiteral("CSV-Dateien (*.csv)"), QStringLiteral("csv"))
                .isEmpty());
    QCOMPARE(looking.seen, 1);
    QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    QCOMPARE(name, QStringLiteral("x.csv"));
  }

  // Both dialogs in German with no "&" shown: a caption's mnemonic belongs to a field, whose
  // Alt key then reaches it; every other caption shows its text as it reads.
  void fileDialogsShowNoAmpersand() {
    for (const bool saving : {true, false}) {
      QStringList shown;
      QStringList unreached;
      QStringList reached;
      ModalCloser reading([&](QWidget* modal) {
        for (const QLabel* label : modal->findChildren<QLabel*>()) {
          if (!label->isVisible()) continue;
          shown.append(label->text());
          QString text = label->text();
          text.remove(QStringLiteral("&&"));
          if (text.contains(QLatin1Char('&')) &&
              (label->buddy() == nullptr || !label->buddy()->isVisible())) {
            unreached.append(label->text());
          }
        }
        for (const QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
          if (button->isVisible() && !button->text().isEmpty()) shown.append(button->text());
        }
        // Alt+T goes to the file types, Alt+I to the folders.
        QApplication::setActiveWindow(modal);
        QTest::keyClick(modal, Qt::Key_T, Qt::AltModifier);
        if (modal->focusWidget() != nullptr) reached.append(modal->focusWidget()->objectName());
        QTest::keyClick(modal, Qt::Key_I, Qt::AltModifier);
        if (modal->focusWidget() != nullptr) reached.append(modal->focusWidget()->objectName());
        qobject_cast<QDialog*>(modal)->reject();
      });
      if (saving) {
        AskSaveFileName(nullptr, QStringLiteral("Titel"), QStringLiteral("x.csv"),
                        QStringLiteral("CSV-Dateien (*.csv)"), QStringLiteral("csv"));
      } else {
        AskOpenFileName(nullptr, QStringLiteral("Titel"), QDir::tempPath(),
                        QStringLiteral("Kostenrechnungen (*.tarifex)"));
      }
      QCOMPARE(reading.seen, 1);
      const QString all = shown.join(QStringLiteral(" | "));
      QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(QStringLiteral(" | "))));
      for (const char* caption : {"Suchen &in:", "Datei&name:", "Datei&typ:", "Abbrechen"}) {
        QVERIFY2(shown.contains(QLatin1String(caption)), qPrintable(all));
      }
      QVERIFY2(shown.contains(saving ? QStringLiteral("&Speichern") : QStringLiteral("Ö&ffnen")),
               qPrintable(all));
      QCOMPARE(reached,
               QStringList({QStringLiteral("fileTypeCombo"), QStringLiteral("lookInCombo")}));
    }
  }
};

QTEST_MAIN(CommonTest)
#include "common_test.moc"
