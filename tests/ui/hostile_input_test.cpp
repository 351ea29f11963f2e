// Hostile text pasted into the main window, and the error display's shape for long messages.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "support/form_fixture.h"
#include "support/modal_closer.h"
#include "ui/kosto/button.h"
#include "ui/kosto/error_display.h"
#include "ui/kosto/kosto.h"
#include "ui/kosto/money_box.h"

using namespace std::literals;

namespace {

// A QString from a UTF-16 literal, NUL characters included.
QString Q(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

QString Repeated(const QString& piece, qsizetype totalUnits) {
  QString text;
  text.reserve(totalUnits);
  while (text.size() + piece.size() <= totalUnits) text += piece;
  return text;
}

QString Message(const QString& text) {
  return QLatin1Char('\'') + text + QStringLiteral("' ist kein gültiger Gleitkommawert");
}

// The text of the box for a rejected text.
QString Rejection(const QString& text) { return Message(text) + QLatin1Char('.'); }

// What the error display looked like and how it was closed.
struct BoxSeen {
  QRect frame;
  QRect screen;
  bool okVisible = false;
  QRect okGeometry;  // in the box's coordinates
  QRect boxRect;
  qsizetype buttons = 0;
  QString text;
  QString detailedText;
  bool closed = false;
};

QPushButton* OkButton(QMessageBox* box) {
  return qobject_cast<QPushButton*>(box->button(QMessageBox::Ok));
}

void Record(QMessageBox* box, BoxSeen& seen) {
  seen.frame = box->frameGeometry();
  seen.screen = box->screen()->availableGeometry();
  QPushButton* ok = OkButton(box);
  seen.okVisible = ok != nullptr && ok->isVisible();
  if (ok != nullptr) seen.okGeometry = QRect(ok->mapTo(box, QPoint(0, 0)), ok->size());
  seen.boxRect = box->rect();
  seen.buttons = box->buttons().size();
  seen.text = box->text();
  seen.detailedText = box->detailedText();
}

// The paragraphs of a plain text.
QStringList Paragraphs(const QString& text) {
  QString unified = text;
  unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  unified.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
  return unified.split(QLatin1Char('\n'));
}

// The text a box keeps of a paste: as much as its length limit allows, without half a
// character at the cut.
QString KeptOf(const QString& pasted, qsizetype limit) {
  QString kept = pasted.left(limit);
  if (kept.size() < pasted.size() && kept.back().isHighSurrogate()) kept.chop(1);
  return kept;
}

// Rows of messages for a test of a box closed both ways: each row twice, once closed by a click
// on OK and once by a key.
void AddRowsClosedByClickAndKey(std::initializer_list<std::pair<const char*, QString>> rows) {
  QTest::addColumn<QString>("message");
  QTest::addColumn<bool>("byKey");
  for (const auto& [name, message] : rows) {
    QTest::addRow("%s, closed by click", name) << message << false;
    QTest::addRow("%s, closed by key", name) << message << true;
  }
}

void ClickOk(QMessageBox* box) {
  QPushButton* ok = OkButton(box);
  QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
}

// Records the box, closes it by `key` or, without one, by a click on OK, and records whether it
// closed.
void RecordAndClose(QMessageBox* box, BoxSeen& seen, std::optional<Qt::Key> key) {
  Record(box, seen);
  if (key) {
    QTest::keyClick(box->windowHandle(), *key);
  } else {
    ClickOk(box);
  }
  seen.closed = !box->isVisible();
}

}  // namespace

class HostileInputTest : public FormFixture {
  Q_OBJECT

 private:
  // Delivers what is pending and paints the window now, so that timings include the painting.
  void Paint() {
    QApplication::processEvents();
    form_->repaint();
  }

  // Checks a box as the display must be: on the screen, OK visible inside it, every paragraph
  // reading from the left, one button while the text fits and the whole text kept.
  static void CheckUsable(const BoxSeen& seen, const QString& whole) {
    QVERIFY2(seen.screen.contains(seen.frame),
             qPrintable(QStringLiteral("box %1,%2 %3x%4 outside the screen %5x%6")
                            .arg(seen.frame.x())
                            .arg(seen.frame.y())
                            .arg(seen.frame.width())
                            .arg(seen.frame.height())
                            .arg(seen.screen.width())
                            .arg(seen.screen.height())));
    QVERIFY(seen.okVisible);
    QVERIFY(seen.boxRect.contains(seen.okGeometry));
    QVERIFY(seen.closed);
    for (const QString& paragraph : Paragraphs(seen.text))
      QVERIFY2(!paragraph.isRightToLeft(), qPrintable(paragraph.left(100)));
    const QString shown = WithoutDirectionMarks(seen.text);
    if (seen.detailedText.isEmpty()) {
      QCOMPARE(seen.buttons, 1);
      QCOMPARE(shown.size(), WithoutDirectionMarks(whole).size());
      QVERIFY(shown == WithoutDirectionMarks(whole));  // QCOMPARE would print a megabyte
      return;
    }
    // The detailed text is a plain-text field, and it holds the text exactly.
    const QString expected = AsPlainTextField(whole);
    QCOMPARE(seen.detailedText.size(), expected.size());
    QVERIFY(seen.detailedText == expected);
    // Shown in part: its start and its end, with an ellipsis between them where it is cut.
    const QStringList lines = shown.split(QLatin1Char('\n'));
    const qsizetype cut = lines.indexOf(QString(QChar(0x2026)));
    QString flatWhole = WithoutDirectionMarks(whole);
    for (QChar breakChar : {QChar(u'\n'), QChar(u'\r'), QChar(QChar::ParagraphSeparator)})
      flatWhole.remove(breakChar);
    const QString head = lines.mid(0, cut < 0 ? lines.size() : cut).join(QString());
    QVERIFY2(flatWhole.startsWith(head), qPrintable(shown.left(200)));
    if (cut >= 0) {
      const QString tail = lines.mid(cut + 1).join(QString());
      QVERIFY(!tail.isEmpty());
      QVERIFY2(flatWhole.endsWith(tail), qPrintable(shown.right(200)));
    }
  }

 private slots:
  void initTestCase() { SetUpApplication(); }

  void cleanup() { DestroyForm(); }

  // A text pasted by Shift+Insert into Zahl1; then Alt+K from inside the box, leaving the box by
  // Tab, and a mouse click on KostO.
  void pastedText_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");     // Zahl1 after Tab
    QTest::addColumn<QString>("clickFee");  // Zahl2 after the mouse click; empty: rejected
    QTest::addColumn<QString>("altFee");    // Zahl2 after Alt+K; empty: rejected
    QTest::addColumn<QString>("kept");      // Zahl1 after the paste; null: as pasted

    const auto row = [](const char* name, const char* separator, const QString& pasted,
                        const char* shown, const char* clickFee, const char* altFee = "",
                        const QString& kept = QString()) {
      QTest::newRow(name) << separator << pasted << shown << clickFee << altFee << kept;
    };
    row("NUL inside", ".",
        Q(u"12\0"
          u"34"sv),
        "1234.00", "20.00");
    row("NUL at the end", ".", Q(u"5000\0"sv), "5000.00", "50.00");
    row("tab before", ".", Q(u"\t5000"), "5000.00", "50.00");
    row("tab between", ".", Q(u"50\t00"), "5000.00", "50.00");
    row("line break after", ".", Q(u"5000\n"), "5000.00", "50.00");
    row("CR LF between", ".", Q(u"50\r\n00"), "5000.00", "50.00");
    row("spaces around", ".", Q(u" 5000 "), "5000.00", "50.00", "50.00");
    row("Arabic-Indic digits", ".", Q(u"٥٠٠٠"), "0.00", "20.00");
    row("Arabic-Indic beside ASCII digits", ".", Q(u"5٠٠٠0"), "50.00", "20.00");
    row("Persian digits", ".", Q(u"۵۰۰۰"), "0.00", "20.00");
    row("full-width digits", ".", Q(u"５０００"), "0.00", "20.00");
    row("full-width full stop", ".", Q(u"5000．5"), "50005.00", "170.00");
    row("combining mark", ".", Q(u"5\u0301000"), "5000.00", "50.00");
    row("combining mark after the separator", ".", Q(u"2000.\u03015"), "2000.50", "35.00");
    row("right-to-left mark", ".", Q(u"\u200F5000"), "5000.00", "50.00");
    row("right-to-left override", ".", Q(u"\u202E0005\u202C"), "5.00", "20.00");
    row("Arabic letter mark", ".", Q(u"5000\u061C"), "5000.00", "50.00");
    row("emoji", ".", Q(u"💶5000"), "5000.00", "50.00");
    row("emoji joined by ZWJ", ".", Q(u"👨\u200D👩\u200D👧2000"), "2000.00", "20.00");
    // Half a surrogate pair is no character, and the box drops it.
    row("lone surrogate", ".", Q(u"50") + QChar(0xDE00) + Q(u"00"), "5000.00", "50.00", "50.00",
        Q(u"5000"));
    row("the other separator", ".", Q(u"5000,50"), "500050.00", "890.00");
    row("thousands separators", ".", Q(u"1,000,000.50"), "1000000.50", "1640.00");
    row("spaces between thousands", ".", Q(u"1 000 000"), "1000000.00", "1610.00");
    row("no-break space between thousands", ".", Q(u"5\u00A0000"), "5000.00", "50.00");
    row("narrow no-break space", ".", Q(u"5\u202F000"), "5000.00", "50.00");
    row("apostrophes between thousands", ".", Q(u"1'000'000"), "1000000.00", "1610.00");
    row("beyond a double", ".", Q(u"1E400"), "1400.00", "20.00");
    // Below a double the text is 0 as typed, but its number text is the negative -01400.
    row("below a double", ".", Q(u"1E-400"), "(1400.00)", "", "20.00");
    // An exponent is read only as typed; once shown, the number text counts.
    row("small exponent", ".", Q(u"1e3"), "13.00", "20.00", "20.00");
    row("capital exponent", ".", Q(u"1E5"), "15.00", "20.00", "260.00");
    row("German: exponent", ",", Q(u"2,5E3"), "2,53", "20,00", "35,00");
    row("German: the other separator", ",", Q(u"5000.50"), "500050,00", "890,00");
    row("German: thousands separators", ",", Q(u"1.000.000,50"), "1000000,50", "1640,00");
    row("German: Arabic decimal separator", ",", Q(u"5٫5"), "55,00", "20,00");
    row("German: spaces around", ",", Q(u" 2000,5 "), "2000,50", "35,00", "35,00");

    constexpr qsizetype kMegabyte = 1 << 20;
    row("1 MB of digits", ".", QString(kMegabyte, QLatin1Char('1')), "1.1111111111111112E62",
        "1.66666666666667E57", "1.66666666666667E57");
    row("1 MB of letters", ".", QString(kMegabyte, QLatin1Char('x')), "0.00", "20.00");
    row("1 MB of minus signs", ".", QString(kMegabyte, QLatin1Char('-')), "0.00", "20.00");
    row("1 MB of emoji", ".", Repeated(Q(u"💶"), kMegabyte), "0.00", "20.00");
    row("1 MB of marks and digits", ".", Repeated(Q(u"\u200F1"), kMegabyte),
        "1.1111111111111112E62", "1.66666666666667E57");
    row("1 MB of right-to-left overrides", ".", QString(kMegabyte, QChar(0x202E)), "0.00", "20.00");
    row("1 MB of tabs", ".", QString(kMegabyte, QLatin1Char('\t')), "0.00", "20.00");
    row("1 MB of line breaks", ".", QString(kMegabyte, QLatin1Char('\n')), "0.00", "20.00");
    row("a number, then 1 MB of spaces", ".", Q(u"5000") + QString(kMegabyte, QLatin1Char(' ')),
        "5000.00", "50.00", "50.00");
    // The box holds as much as an edit box of its kind does; what is pasted beyond is lost.
    row("1 MB of spaces, then a number", ".", QString(kMegabyte, QLatin1Char(' ')) + Q(u"5000"),
        "0.00", "20.00");
  }

  void pastedText() {
    QFETCH(QString, separator);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, clickFee);
    QFETCH(QString, altFee);
    QFETCH(QString, kept);
    MakeForm(separator[0].toLatin1());
    QElapsedTimer timer;

    FocusZahl1ByTab();
    QApplication::clipboard()->setText(pasted);
    QCOMPARE(QApplication::clipboard()->text().size(), pasted.size());
    timer.start();
    QTest::keyClick(form_->windowHandle(), Qt::Key_Insert, Qt::ShiftModifier);
    Paint();
    const qint64 pasteMs = timer.restart();
    if (kept.isNull()) kept = KeptOf(pasted, form_->Zahl1->maxLength());
    QCOMPARE(form_->Zahl1->Text().size(), kept.size());
    QVERIFY(form_->Zahl1->Text() == kept);

    // Alt+K reads the text as pasted.
    BoxSeen seen;
    ModalCloser closer([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      modal->repaint();
      if (box != nullptr) Record(box, seen);
      QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
      seen.closed = !modal->isVisible();
    });
    timer.restart();
    QTest::keyClick(form_->windowHandle(), Qt::Key_K, Qt::AltModifier);
    if (altFee.isEmpty()) QTRY_COMPARE(closer.seen, 1);
    Paint();
    const qint64 altMs = timer.restart();
    if (altFee.isEmpty()) {
      CheckUsable(seen, Rejection(kept));
      QCOMPARE(form_->Zahl2->Text(), separator == "," ? QStringLiteral("0,00") : "0.00");
    } else {
      QCOMPARE(closer.seen, 0);
      QCOMPARE(form_->Zahl2->Text(), altFee);
    }
    QTRY_COMPARE(QApplication::focusWidget(), form_->Zahl1);
    QVERIFY(form_->Zahl1->Text() == kept);

    // Leaving the box shows the display form of its number text.
    timer.restart();
    QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
    Paint();
    const qint64 leaveMs = timer.restart();
    QCOMPARE(form_->Zahl1->Text(), shown);

    // A click computes with the display form.
    timer.restart();
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    Paint();
    const qint64 clickMs = timer.elapsed();
    if (clickFee.isEmpty()) {
      QTRY_COMPARE(closer.seen, altFee.isEmpty() ? 2 : 1);
      CheckUsable(seen, Rejection(shown));
      QCOMPARE(form_->Zahl2->Text(), altFee);
    } else {
      QCOMPARE(closer.seen, altFee.isEmpty() ? 1 : 0);
      QCOMPARE(form_->Zahl2->Text(), clickFee);
    }
    if (pasted.size() > 10000) {
      qInfo("%lld characters: paste %lld ms, Alt+K %lld ms, Tab %lld ms, click %lld ms",
            static_cast<long long>(pasted.size()), pasteMs, altMs, leaveMs, clickMs);
    }
  }

  // The error display, called directly with messages of every shape.
  void errorDisplayFitsTheScreen_data() {
    AddRowsClosedByClickAndKey({
        {"short", Message(QStringLiteral("abc"))},
        {"a word as wide as the screen", Message(QString(300, QLatin1Char('W')))},
        {"many short words", Message(Repeated(QStringLiteral("ab "), 20000))},
        {"32767 letters", Message(QString(32767, QLatin1Char('x')))},
        {"emoji", Message(Repeated(Q(u"💶"), 32767))},
        {"line breaks", Message(QString(5000, QLatin1Char('\n')))},
        {"CR and paragraph separators", Message(Repeated(Q(u"1\r2\u2029"), 5000))},
        {"tabs", Message(QString(20000, QLatin1Char('\t')))},
        {"zero-width joiners", Message(QString(30000, QChar(0x200D)))},
        {"combining marks", Message(Q(u"5") + QString(30000, QChar(0x0301)))},
        {"Arabic-Indic digits", Message(QString(30000, QChar(0x0665)))},
        {"right-to-left marks and digits", Message(Repeated(Q(u"\u200F1"), 30000))},
        {"NUL characters", Message(QString(30000, QChar(0)))},
        {"a megabyte", Message(QString(1 << 20, QLatin1Char('9')))},
    });
  }

  void errorDisplayFitsTheScreen() {
    QFETCH(QString, message);
    QFETCH(bool, byKey);
    MakeForm('.');
    BoxSeen seen;
    ModalCloser closer([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box == nullptr) return;
      box->repaint();
      RecordAndClose(box, seen, byKey ? Qt::Key_Return : std::optional<Qt::Key>());
    });
    QElapsedTimer timer;
    timer.start();
    ShowStandardError(form_.get(), message);
    const qint64 ms = timer.elapsed();
    QCOMPARE(closer.seen, 1);
    CheckUsable(seen, message + QLatin1Char('.'));
    if (message.size() > 10000) {
      qInfo("%lld characters: shown and closed in %lld ms", static_cast<long long>(message.size()),
            ms);
    }
  }

  // Texts that fit the screen, a long word among them, show whole in the plain box: one button,
  // no details, and the box wide enough for its longest word, so no word is broken.
  void fittingMessageShownWhole_data() {
    QTest::addColumn<QString>("message");
    QTest::newRow("a typed number of 72 characters")
        << Message(QStringLiteral("1-") + QString(70, QLatin1Char('2')));
    QTest::newRow("a pasted word of 90 letters") << Message(QString(90, QLatin1Char('x')));
    QTest::newRow("several long words")
        << Message(Repeated(QString(40, QLatin1Char('y')) + ' ', 41 * 5));
  }

  void fittingMessageShownWhole() {
    QFETCH(QString, message);
    MakeForm('.');
    BoxSeen seen;
    int labelWidth = 0;
    QFont labelFont;
    ModalCloser closer([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      Record(box, seen);
      for (auto* label : box->findChildren<QLabel*>()) {
        if (label->text() != box->text()) continue;
        labelWidth = label->contentsRect().width();
        labelFont = label->font();
      }
      QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
      seen.closed = !modal->isVisible();
    });
    ShowStandardError(form_.get(), message);
    QCOMPARE(closer.seen, 1);
    QCOMPARE(seen.buttons, 1);
    QVERIFY(seen.detailedText.isEmpty());
    CheckUsable(seen, message + QLatin1Char('.'));
    const QFontMetrics metrics(labelFont);
    int longestWord = 0;
    for (const QString& word : seen.text.split(QLatin1Char(' ')))
      longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
    QVERIFY2(
        labelWidth >= longestWord,
        qPrintable(QStringLiteral("label %1 px, word %2 px").arg(labelWidth).arg(longestWord)));
  }

  void shortMessageShownWhole() {
    MakeForm('.');
    BoxSeen seen;
    ModalCloser closer([&](QWidget* modal) {
      Record(qobject_cast<QMessageBox*>(modal), seen);
      QTest::keyClick(modal->windowHandle(), Qt::Key_Space);
      seen.closed = !modal->isVisible();
    });
    ShowStandardError(form_.get(), QStringLiteral("'5000-' ist kein gültiger Gleitkommawert"));
    QCOMPARE(seen.text, QStringLiteral("'5000-' ist kein gültiger Gleitkommawert."));
    QVERIFY(seen.detailedText.isEmpty());
    QCOMPARE(seen.buttons, 1);
    QVERIFY(seen.closed);
  }

  // A quoted text that starts right to left would turn the German sentence round.
  void paragraphsReadFromTheLeft_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("left to right") << Message(Q(u"5000")) << Rejection(Q(u"5000"));
    QTest::newRow("right to left")
        << Message(Q(u"مرحبا 5000")) << Q(u"\u200E") + Rejection(Q(u"مرحبا 5000"));
    QTest::newRow("right-to-left mark")
        << Message(Q(u"\u200F5000")) << Q(u"\u200E") + Rejection(Q(u"\u200F5000"));
    QTest::newRow("second paragraph")
        << Message(Q(u"abc\nمرحبا")) << Q(u"'abc\n\u200Eمرحبا' ist kein gültiger Gleitkommawert.");
  }

  void paragraphsReadFromTheLeft() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    MakeForm('.');
    ModalCloser closer(ModalCloser::PressKey(Qt::Key_Return));
    ShowStandardError(form_.get(), message);
    QCOMPARE(closer.seen, 1);
    QCOMPARE(closer.text, shown);
  }

  // The details of a long message open inside the screen too, quickly, and OK still closes the
  // box, by a click and by a key.
  void detailsOpenOnTheScreen_data() {
    AddRowsClosedByClickAndKey({
        {"32767 digits", Message(QString(32767, QLatin1Char('7')))},
        {"right-to-left marks and digits", Message(Repeated(Q(u"\u200F1"), 32767))},
        {"line breaks", Message(QString(32767, QLatin1Char('\n')))},
        {"words", Message(Repeated(QStringLiteral("ab "), 32767))},
        {"a megabyte", Message(QString(1 << 20, QLatin1Char('9')))},
    });
  }

  void detailsOpenOnTheScreen() {
    QFETCH(QString, message);
    QFETCH(bool, byKey);
    MakeForm('.');
    BoxSeen before;
    BoxSeen opened;
    bool detailsShown = false;
    QString detailsField;
    qint64 openMs = -1;
    ModalCloser closer([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      Record(box, before);
      QAbstractButton* details = nullptr;
      for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == QMessageBox::ActionRole) details = button;
      }
      if (details == nullptr) {
        ClickOk(box);
        return;
      }
      QElapsedTimer timer;
      timer.start();
      QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {},
                        details->mapTo(box, details->rect().center()));
      QApplication::processEvents();
      box->repaint();
      openMs = timer.elapsed();
      if (auto* field = box->findChild<QTextEdit*>()) {
        detailsShown = field->isVisible();
        detailsField = field->toPlainText();
      }
      // The click gave the focus to the details button; Escape answers the box with OK.
      RecordAndClose(box, opened, byKey ? Qt::Key_Escape : std::optional<Qt::Key>());
    });
    ShowStandardError(form_.get(), message);
    QCOMPARE(closer.seen, 1);
    QCOMPARE(before.buttons, 2);
    QVERIFY(detailsShown);
    QVERIFY(detailsField == AsPlainTextField(message + QLatin1Char('.')));
    QVERIFY(opened.frame.height() > before.frame.height());
    CheckUsable(opened, message + QLatin1Char('.'));
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    qInfo("%lld characters: details opened in %lld ms", static_cast<long long>(message.size()),
          openMs);
  }
};

QTEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
