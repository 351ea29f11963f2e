/*
 * Drives the main form with synthetic keys, clicks and menu actions, and checks the fees, display
 * forms, focus, menus and message boxes that result. Qt Test builds a fresh form with '.' as
 * decimal separator before each test function and each data row, and destroys it afterwards, so no
 * typed amount carries over. Most tests tab into Zahl1, type an amount, press a button and read
 * the fee from Zahl2. Whether Zahl1 loses the focus on the way decides whether the form reads the
 * raw text or the reformatted one. Where a modal box is expected, a ModalCloser is set up before
 * the action that opens it.
 */
#include "ui/kosto/kosto.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <memory>

#include "support/form_fixture.h"
#include "support/modal_closer.h"
#include "ui/kosto/about.h"
#include "ui/kosto/application_title.h"
#include "ui/kosto/button.h"
#include "ui/kosto/document_windows.h"
#include "ui/kosto/money_box.h"
#include "ui/kosto/panel.h"

namespace {

// The routes differ in where the focus ends up. AltKey leaves it in the box, so the raw text is
// read; the others move it to a button first, so the box is left and reformatted before the click.
enum class Trigger { MouseClick, AltKey, EnterOnButton, SpaceOnButton, LetterOnButton };

}  // namespace

// Lets QTest columns and QFETCH carry a Trigger. The macro specialises a Qt template and therefore
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Trigger)

class KostoTest : public FormFixture {
  Q_OBJECT

 private:
  // Sends one button click by the chosen route. On return the click has been handled, but a
  // message box it caused may still need the event loop, which is why callers wait with
  // QTRY_COMPARE.
  void Press(Trigger trigger, TButton* button) {
    switch (trigger) {
      case Trigger::MouseClick:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
      case Trigger::AltKey:
        // The key goes to the widget that has the focus, not to the button, so a focused widget
        // must exist and the form's own mnemonic handling has to find the button.
        QTest::keyClick(QApplication::focusWidget(), button->Accelerator().toLatin1(),
                        Qt::AltModifier);
        break;
      case Trigger::EnterOnButton:
        // Moving the focus first makes Zahl1 lose it: "5000" has already become "5000.00" when the
        // key reaches the button.
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        break;
      case Trigger::SpaceOnButton:
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        break;
      case Trigger::LetterOnButton:
        // Button3 receives the letter without Alt whichever button is meant. For "K" the click
        // must therefore pass from the focused Button3 to Button1; for "G" the focused button
        // clicks itself.
        form_->Button3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form_->Button3, button->Accelerator().toLatin1());
        break;
    }
  }

 private slots:
  void initTestCase() { SetUpApplication(); }

  // Qt Test calls this before each test function and each data row, so every case starts from 0.00
  // in both boxes.
  void init() { MakeForm('.'); }

  // Runs after a failed case too, since a failing check only returns from its own test function.
  void cleanup() { DestroyForm(); }

  void storedDescription() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Kosten nach KostRÄndG 1994"));
    // Geometry is relative to the parent widget, so the Zahl1 row counts from the corner of
    // Panel1. The empty captions of the panel and the boxes are placeholders: the loop compares
    // captions for buttons and labels only.
    const struct {
      const char* name;
      QRect geometry;
      QString caption;
    } rows[] = {
        {"Button1", {448, 40, 129, 41}, "&KostO"},
        {"Button2", {448, 112, 129, 41}, "&BRAGO"},
        {"Button3", {448, 184, 129, 41}, "&GKG"},
        {"Panel1", {16, 32, 417, 201}, ""},
        {"Label1", {16, 24, 177, 16}, "Gegenstandswert eingeben"},
        {"Label2", {16, 96, 132, 16}, "Volle Gebühr beträgt"},
        {"Zahl1", {224, 24, 153, 25}, ""},
        {"Zahl2", {224, 96, 153, 25}, ""},
    };
    for (const auto& row : rows) {
      // The lookup is recursive and goes by object name, so it also finds widgets nested in the
      // panel. Renaming an object breaks the test even if the layout stays the same.
      auto* widget = form_->findChild<QWidget*>(QLatin1String(row.name));
      // A failed check returns from the function, so the lines below can use the pointer.
      QVERIFY2(widget != nullptr, row.name);
      QCOMPARE(widget->geometry(), row.geometry);
      if (auto* button = qobject_cast<QAbstractButton*>(widget))
        QCOMPARE(button->text(), row.caption);
      if (auto* label = qobject_cast<QLabel*>(widget)) QCOMPARE(label->text(), row.caption);
    }
    QCOMPARE(form_->Zahl1->parentWidget(), form_->Panel1);
    QCOMPARE(form_->Button1->parentWidget(), form_->centralWidget());
    QCOMPARE(form_->centralWidget()->palette().color(QPalette::Window), QColor(0, 0, 255));
    QCOMPARE(form_->Panel1->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(form_->Panel1->BevelOuter(), TPanel::Bevel::Lowered);
    QCOMPARE(form_->Panel1->BevelWidth(), 3);
    QCOMPARE(form_->Zahl1->font().pixelSize(), 13);
    QCOMPARE(form_->Zahl1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(form_->Zahl1->Format(), QStringLiteral("0.00;(0.00)"));
    QCOMPARE(form_->Datei->title(), QStringLiteral("&Datei"));
    QCOMPARE(form_->Gebhrentabelle1->text(), QStringLiteral("&Gebührentabelle…"));
    QCOMPARE(form_->Kostenrechnung1->text(), QStringLiteral("&Kostenrechnung…"));
    QCOMPARE(form_->Kostenrechnungffnen1->text(), QStringLiteral("Kostenrechnung ö&ffnen…"));
    QCOMPARE(form_->Kostenrisiko1->text(), QStringLiteral("Kosten&risiko…"));
    QCOMPARE(form_->Schlieen1->text(), QStringLiteral("&Schließen"));
    QCOMPARE(form_->About->text(), QStringLiteral("&Info"));
    QVERIFY(form_->About->menu() == nullptr);
    auto* zinsen = form_->findChild<QAction*>(QStringLiteral("Zinsen1"));
    auto* zinsenOeffnen = form_->findChild<QAction*>(QStringLiteral("Zinsenffnen1"));
    QVERIFY(zinsen != nullptr && zinsenOeffnen != nullptr);
    QCOMPARE(zinsen->text(), QStringLiteral("&Zinsen…"));
    QCOMPARE(zinsenOeffnen->text(), QStringLiteral("Zi&nsen öffnen…"));
    // Comparing the lists checks the order of the entries as well as their identity, so a new or
    // moved entry must be added here in its place.
    QCOMPARE(form_->Datei->actions(),
             (QList<QAction*>{form_->Gebhrentabelle1, form_->Kostenrechnung1,
                              form_->Kostenrechnungffnen1, zinsen, zinsenOeffnen,
                              form_->Kostenrisiko1, form_->Schlieen1}));
    // Alt+D and one letter reach each entry: no two share their mnemonic.
    QSet<QChar> mnemonics;
    // The letter is the character after '&', in lower case: "Kostenrechnung ö&ffnen…" yields 'f',
    // leaving 'k' to "&Kostenrechnung…".
    for (const QAction* entry : form_->Datei->actions()) {
      const qsizetype mark = entry->text().indexOf(QLatin1Char('&'));
      // Rejects an entry without '&' and one that ends in it, so that reading the character at
      // mark + 1 stays inside the text.
      QVERIFY2(mark >= 0 && mark + 1 < entry->text().size(), qPrintable(entry->text()));
      const QChar letter = entry->text()[mark + 1].toLower();
      QVERIFY2(!mnemonics.contains(letter), qPrintable(entry->text()));
      mnemonics.insert(letter);
    }
    // The frame geometry includes the window's title bar and border, so this is the corner of the
    // frame and not of the client area.
    QCOMPARE(form_->frameGeometry().topLeft(), QPoint(40, 99));
  }

  // Each label holds its caption whole in the face it got, at least at its stored size.
  void labelsHoldTheirCaptions() {
    for (QLabel* label : {form_->Label1, form_->Label2}) {
      const QSize needed = QFontMetrics(label->font()).size(Qt::TextSingleLine, label->text());
      QVERIFY2(label->width() >= needed.width() && label->height() >= needed.height(),
               qPrintable(label->objectName()));
    }
  }

  void accessibleNamesAreTheLabels() {
    // The boxes have no caption of their own, so a screen reader depends on these names matching
    // the labels checked in storedDescription.
    QCOMPARE(form_->Zahl1->accessibleName(), QStringLiteral("Gegenstandswert eingeben"));
    QCOMPARE(form_->Zahl2->accessibleName(), QStringLiteral("Volle Gebühr beträgt"));
    QCOMPARE(form_->Label1->buddy(), form_->Zahl1);
  }

  void startsAtZeroWithFocusOnKostO() {
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("0.00"));
    QCOMPARE(form_->Zahl2->Text(), QStringLiteral("0.00"));
    QCOMPARE(form_->Zahl1->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(QApplication::focusWidget(), form_->Button1);
    // Zero is a valid amount: Enter on the focused Button1 yields the lowest KostO fee, 20.00, and
    // no error.
    QTest::keyClick(form_->Button1, Qt::Key_Return);
    QCOMPARE(form_->Zahl2->Text(), QStringLiteral("20.00"));
  }

  // Each row gives the keys typed, the route of the click and what both boxes and the message box
  // must show afterwards. Pairs with the same input but different routes pin down which form of
  // the text is read.
  void whatAButtonReads_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QString>("zahl1After");
    QTest::addColumn<QString>("zahl2After");  // empty: the error display was shown
    QTest::addColumn<QString>("message");

    QTest::newRow("5000 mouse") << "5000" << Trigger::MouseClick << "5000.00"
                                << "50.00"
                                << "";
    QTest::newRow("5000 enter") << "5000" << Trigger::EnterOnButton << "5000.00"
                                << "50.00"
                                << "";
    QTest::newRow("5000 space") << "5000" << Trigger::SpaceOnButton << "5000.00"
                                << "50.00"
                                << "";
    // With Alt the box keeps the focus, so it still shows "5000" without decimals while the fee is
    // the same as by mouse.
    QTest::newRow("5000 alt") << "5000" << Trigger::AltKey << "5000"
                              << "50.00"
                              << "";
    // Leaving the box rounds 2000.004 to 2000.00, which costs 20.00. With Alt in the next row the
    // unrounded value is read; it lies just above 2000 and costs 35.00.
    QTest::newRow("2000.004 mouse") << "2000.004" << Trigger::MouseClick << "2000.00"
                                    << "20.00"
                                    << "";
    QTest::newRow("2000.004 alt") << "2000.004" << Trigger::AltKey << "2000.004"
                                  << "35.00"
                                  << "";
    // The display form of a negative amount, "(5000.00)", is what the button then tries to read,
    // and it is not a number. The Alt row below reads "-5000" itself, which is one, and gets the
    // lowest fee.
    QTest::newRow("-5000 mouse") << "-5000" << Trigger::MouseClick << "(5000.00)"
                                 << ""
                                 << "'(5000.00)' ist kein gültiger Gleitkommawert.";
    // A minus inside the digits makes the whole amount negative when the box is left, so this row
    // ends in the same text as "-5000".
    QTest::newRow("50-00 mouse") << "50-00" << Trigger::MouseClick << "(5000.00)"
                                 << ""
                                 << "'(5000.00)' ist kein gültiger Gleitkommawert.";
    QTest::newRow("-5000 alt") << "-5000" << Trigger::AltKey << "-5000"
                               << "20.00"
                               << "";
    // Leaving an empty box turns it into 0.00, so the mouse gets a fee. By Alt the empty text is
    // read as it stands and refused.
    QTest::newRow("empty mouse") << "" << Trigger::MouseClick << "0.00"
                                 << "20.00"
                                 << "";
    QTest::newRow("empty alt") << "" << Trigger::AltKey << ""
                               << ""
                               << "'' ist kein gültiger Gleitkommawert.";
    QTest::newRow("5000- alt") << "5000-" << Trigger::AltKey << "5000-"
                               << ""
                               << "'5000-' ist kein gültiger Gleitkommawert.";
    QTest::newRow("separator alone mouse") << "." << Trigger::MouseClick << "0.00"
                                           << "20.00"
                                           << "";
  }

  void whatAButtonReads() {
    QFETCH(QString, typed);
    QFETCH(Trigger, trigger);
    QFETCH(QString, zahl1After);
    QFETCH(QString, zahl2After);
    QFETCH(QString, message);

    FocusZahl1ByTab();
    // Needed above all for the empty row: typing "" sends no key, and without the Backspace the
    // edit form "0" would stay in the box.
    QTest::keyClick(form_->Zahl1, Qt::Key_Backspace);  // the selected edit form goes
    QTest::keyClicks(form_->Zahl1, typed);
    // The cast gives both branches of the conditional a common type. No row uses LetterOnButton,
    // so each route except Alt ends with the focus on Button1.
    QWidget* const focusBefore =
        trigger == Trigger::AltKey ? static_cast<QWidget*>(form_->Zahl1) : form_->Button1;

    // Must exist before the click, because a modal box can run its own event loop inside Press and
    // nothing after that line would get to close it.
    ModalCloser closer(ModalCloser::PressKey(Qt::Key_Return));
    Press(trigger, form_->Button1);
    // Only rows that expect a message wait for one. For the others the next line compares the
    // recorded text with "", so an unexpected box that was seen fails the row.
    if (!message.isEmpty()) QTRY_COMPARE(closer.seen, 1);
    QCOMPARE(closer.text, message);
    QCOMPARE(form_->Zahl1->Text(), zahl1After);
    // After an error Zahl2 still holds its starting 0.00: a refused amount writes no fee.
    QCOMPARE(form_->Zahl2->Text(), zahl2After.isEmpty() ? QStringLiteral("0.00") : zahl2After);
    // The focus may come back only when the event loop has dealt with the closed box, hence the
    // retry.
    QTRY_COMPARE(QApplication::focusWidget(), focusBefore);
  }

  // All rows use the same amount, 5000.5, so a different fee can only come from the button
  // pressed: 50.00, 375.00 or 175.00. The number in the first column counts the buttons from 1.
  void lawsDifferOnlyInTheirTable_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QString>("fee");
    QTest::newRow("BRAGO mouse") << 2 << Trigger::MouseClick << "375.00";
    QTest::newRow("BRAGO alt") << 2 << Trigger::AltKey << "375.00";
    QTest::newRow("GKG mouse") << 3 << Trigger::MouseClick << "175.00";
    QTest::newRow("GKG letter on a button") << 3 << Trigger::LetterOnButton << "175.00";
    QTest::newRow("KostO letter on a button") << 1 << Trigger::LetterOnButton << "50.00";
  }

  void lawsDifferOnlyInTheirTable() {
    QFETCH(int, button);
    QFETCH(Trigger, trigger);
    QFETCH(QString, fee);
    FocusZahl1ByTab();
    // No Backspace is needed here: the first key replaces the text that was selected on entering
    // the box by Tab.
    QTest::keyClicks(form_->Zahl1, "5000.5");
    TButton* buttons[] = {form_->Button1, form_->Button2, form_->Button3};
    Press(trigger, buttons[button - 1]);
    QCOMPARE(form_->Zahl2->Text(), fee);
  }

  // Fees too large for the mask, or written in scientific notation, keep their value.
  void largeValuesShowTheirTrueValue_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("zahl1Shown");
    QTest::addColumn<QString>("zahl2Shown");
    // The fee is 1.5E15 plus 56010, so digits lost to rounding or to a change of notation would
    // show. At 1E300 the same small part vanishes beside 1.5E295.
    QTest::newRow("1E20") << "1E20"
                          << "1E20"
                          << "1500000000056010.00";
    QTest::newRow("1E300") << "1E300"
                           << "1E300"
                           << "1.5E295";
    // In scientific notation a negative amount gets no parentheses, so it stays readable after the
    // box is left and yields the lowest fee, unlike "-5000" by mouse.
    QTest::newRow("-1E300") << "-1E300"
                            << "-1E300"
                            << "20.00";
  }

  void largeValuesShowTheirTrueValue() {
    QFETCH(QString, pasted);
    QFETCH(QString, zahl1Shown);
    QFETCH(QString, zahl2Shown);
    FocusZahl1ByTab();
    QApplication::clipboard()->setText(pasted);
    // These amounts have to be pasted, since the key filter drops a typed 'E'.
    QTest::keyClick(form_->Zahl1, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(form_->Zahl1->Text(), zahl1Shown);
    QCOMPARE(form_->Zahl2->Text(), zahl2Shown);
    // Focusing and leaving Zahl2 changes nothing in what it shows.
    QTest::mouseClick(form_->Zahl2, Qt::LeftButton);
    QTest::keyClick(form_->Zahl2, Qt::Key_Tab);
    QCOMPARE(form_->Zahl2->Text(), zahl2Shown);
  }

  // Alt+G reads the raw "10000" and gives 235.00. Had the focus moved even briefly, Zahl1 would
  // show "10000.00".
  void acceleratorClicksAtOnceAndKeepsTheFocus() {
    FocusZahl1ByTab();
    QTest::keyClicks(form_->Zahl1, "10000");
    QTest::keyClick(form_->Zahl1, Qt::Key_G, Qt::AltModifier);
    // No event loop has run since the key: the click happened inside it.
    QCOMPARE(form_->Zahl2->Text(), QStringLiteral("235.00"));
    QCOMPARE(QApplication::focusWidget(), form_->Zahl1);
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("10000"));
  }

  void enterInABoxDoesNothing() {
    FocusZahl1ByTab();
    QTest::keyClicks(form_->Zahl1, "5000");
    // Return and the keypad's Enter are different keys in Qt, so both are tried. If either reached
    // Button1, Zahl2 would show 50.00.
    QTest::keyClick(form_->Zahl1, Qt::Key_Return);
    QTest::keyClick(form_->Zahl1, Qt::Key_Enter);
    QCOMPARE(form_->Zahl2->Text(), QStringLiteral("0.00"));
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("5000"));
  }

  // A box with the focus shows its edit form, without trailing zeros. A fee written into it must
  // follow that: 50 at first, and 50.00 only when the box is left.
  void feeWrittenWhileZahl2HasTheFocus() {
    FocusZahl1ByTab();
    QTest::keyClicks(form_->Zahl1, "5000");
    QTest::keyClick(form_->Zahl1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Zahl2);
    QCOMPARE(form_->Zahl2->Text(), QStringLiteral("0"));  // the edit form of 0.00
    QTest::keyClick(form_->Zahl2, Qt::Key_K, Qt::AltModifier);
    QCOMPARE(form_->Zahl2->Text(), QStringLiteral("50"));
    QTest::keyClick(form_->Zahl2, Qt::Key_Tab);
    QCOMPARE(form_->Zahl2->Text(), QStringLiteral("50.00"));
  }

  // Enter in a box does nothing, so no button may tell a screen reader it is the default one,
  // not even while it has the focus; Enter on the focused button still clicks it.
  void noButtonIsTheDefault() {
    for (TButton* button : {form_->Button1, form_->Button2, form_->Button3}) {
      // Each button gets the focus before it is queried, because Qt can make a focused push button
      // the default one.
      button->setFocus(Qt::TabFocusReason);
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
      QVERIFY(accessible != nullptr);
      QVERIFY2(!accessible->state().defaultButton, qPrintable(button->objectName()));
      QVERIFY(!button->isDefault());
    }
    // The loop ends with the focus on Button3, so Return clicks it; for the amount 0.00 its fee is
    // 50.00.
    QTest::keyClick(form_->Button3, Qt::Key_Return);
    QCOMPARE(form_->Zahl2->Text(), QStringLiteral("50.00"));
  }

  // The right-click menu offers only what the box does: copying and selecting all, without
  // the keys that the box drops.
  void contextMenuOffersWhatWorks() {
    FocusZahl1ByTab();
    QStringList offered;
    QList<bool> enabled;
    // Queued before the event is sent, because an open menu runs its own event loop and sendEvent
    // returns only once it is closed. The captured lists are still alive then, as the lambda runs
    // inside that call.
    QTimer::singleShot(0, this, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu != nullptr);
      for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        offered << action->text();
        enabled << action->isEnabled();
        QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
      }
      menu->close();
    });
    // The Keyboard reason stands for the menu key. The local and the global position must name the
    // same point in the box.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            form_->Zahl1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form_->Zahl1, &event);
    QCOMPARE(offered,
             (QStringList{QStringLiteral("&Kopieren"), QStringLiteral("Alles &markieren")}));
    QCOMPARE(enabled, (QList<bool>{true, true}));  // Tab selected the whole text
  }

  void tabOrder() {
    // Button1 stands at both ends so that the step from Button3 back to the start is checked too.
    // The first key goes to whatever has the focus, which must be Button1, as it is on a fresh
    // form.
    const QList<QWidget*> order = {form_->Button1, form_->Zahl1,   form_->Zahl2,
                                   form_->Button2, form_->Button3, form_->Button1};
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), order[i + 1]);
    }
    for (qsizetype i = order.size() - 1; i > 0; --i) {
      // Qt reports Shift+Tab as Backtab with the Shift modifier, so both are sent.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget(), order[i - 1]);
    }
  }

  void errorDisplayShowsTitleTextAndIcon() {
    FocusZahl1ByTab();
    QTest::keyClick(form_->Zahl1, Qt::Key_Backspace);
    QTest::keyClick(form_->Zahl1, Qt::Key_Tab);  // "" shows as 0.00
    form_->Zahl1->setFocus(Qt::TabFocusReason);
    // Calling the base class setter by name goes round the box's own SetText and its formatting,
    // so letters can stand in the box.
    form_->Zahl1->QLineEdit::setText(QStringLiteral("abc"));  // as if pasted
    ModalCloser closer(ModalCloser::PressKey(Qt::Key_Return));
    // Alt keeps the focus in the box, so "abc" reaches the conversion unformatted and is quoted in
    // the message as it stands.
    QTest::keyClick(form_->Zahl1, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(closer.seen, 1);
    // The box shows at most the first 63 characters of the title, so the expected title is cut to
    // the same length.
    QCOMPARE(closer.title, ApplicationTitle(QCoreApplication::applicationFilePath()).left(63));
    QCOMPARE(closer.text, QStringLiteral("'abc' ist kein gültiger Gleitkommawert."));
    QCOMPARE(closer.icon, QMessageBox::Critical);
    QCOMPARE(closer.buttons, 1);
    QCOMPARE(form_->Zahl2->Text(), QStringLiteral("0.00"));
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("abc"));
    QTRY_COMPARE(QApplication::focusWidget(), form_->Zahl1);
  }

  // The Datei entries open the windows the form was handed, with its separator; a form handed
  // none says so instead of opening anything.
  void dateiEntriesUseTheWindowsHandedIn() {
    // The lambdas below capture nothing, so they can record only into variables with static
    // storage.
    static int opened = 0;
    static char separatorSeen = 0;
    static QStringList asked;  // what each entry asked for, of which kind
    static const DocumentWindows kRecording{
        [](QWidget*, char separator) { ++opened, separatorSeen = separator; },
        [](const DocumentKind& kind, QWidget*, char) {
          // The conversion reads up to a terminating zero, so the format name has to be
          // zero-terminated text.
          asked.append(QStringLiteral("new ") + QString::fromUtf8(kind.format.data()));
        },
        [](QWidget*, char, const QString&) {},
        [](const DocumentKind& kind, QWidget*, char) {
          asked.append(QStringLiteral("open ") + QString::fromUtf8(kind.format.data()));
        },
        [](QWidget*, char separator) {
          asked.append(QStringLiteral("cost risk ") + QLatin1Char(separator));
        },
    };
    // Static variables keep their values if the test function runs again in the same process, so
    // they are cleared before use.
    opened = 0;
    asked.clear();
    // The form takes a function that returns the table and not the table itself. The returned
    // reference stays valid because the table is static.
    TForm1 handed(',', []() -> const DocumentWindows& { return kRecording; });
    handed.Gebhrentabelle1->trigger();
    QCOMPARE(opened, 1);
    QCOMPARE(separatorSeen, ',');
    handed.Kostenrechnung1->trigger();
    handed.Kostenrechnungffnen1->trigger();
    handed.findChild<QAction*>(QStringLiteral("Zinsen1"))->trigger();
    handed.findChild<QAction*>(QStringLiteral("Zinsenffnen1"))->trigger();
    handed.Kostenrisiko1->trigger();
    // The order follows the triggers above. The comma in the last entry shows that this window
    // gets the form's separator as well.
    QCOMPARE(asked, QStringList({"new tarifex-statement", "open tarifex-statement",
                                 "new tarifex-interest", "open tarifex-interest", "cost risk ,"}));

    // Built without a function for the windows, so its menu entry can only show the message.
    TForm1 bare('.');
    bare.show();
    ModalCloser closer(ModalCloser::PressKey(Qt::Key_Return));
    bare.Gebhrentabelle1->trigger();
    QTRY_COMPARE(closer.seen, 1);
    QCOMPARE(closer.text,
             QStringLiteral("Die Fenster für Gebührentabelle und Kostenrechnung fehlen."));
    // Still 1, so the second form did not reach the table handed to the first.
    QCOMPARE(opened, 1);
  }

  // The open dialog of a kind shows its files first and every other kind's on a line of its own.
  void openFilterStartsWithItsKind() {
    // Qt separates the lines of a file filter by ";;", and the first line is the one a file dialog
    // starts with.
    QCOMPARE(OpenFilter(), QStringLiteral("Kostenrechnungen (*.tarifex);;"
                                          "Zinsberechnungen (*.tarifex-zinsen)"));
    // A copy of the kind, as the program holds one beside the document windows' library.
    const DocumentKind interestCopy = kInterestKind;
    // The copy has another address than the original, so the kind must be recognised by its
    // content and not by its pointer.
    QCOMPARE(OpenFilter(&interestCopy), QStringLiteral("Zinsberechnungen (*.tarifex-zinsen);;"
                                                       "Kostenrechnungen (*.tarifex)"));
  }

  // The first click leaves 50.00 in Zahl2. The second fails because leaving the box turns "-5"
  // into "(5.00)", and the old fee must stay rather than be cleared or reset to 0.00.
  void errorKeepsTheLastFee() {
    FocusZahl1ByTab();
    QTest::keyClicks(form_->Zahl1, "5000");
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(form_->Zahl2->Text(), QStringLiteral("50.00"));
    FocusZahl1ByTab();
    QTest::keyClicks(form_->Zahl1, "-5");
    ModalCloser closer(ModalCloser::PressKey(Qt::Key_Space));
    QTest::mouseClick(form_->Button2, Qt::LeftButton);
    QTRY_COMPARE(closer.seen, 1);
    QCOMPARE(closer.text, QStringLiteral("'(5.00)' ist kein gültiger Gleitkommawert."));
    QCOMPARE(form_->Zahl2->Text(), QStringLiteral("50.00"));
  }

  // The filter judges each key by itself and not the text as a whole, so it lets a misplaced minus
  // and a second separator through.
  void keyFilter_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("kept");
    QTest::newRow("digits and minus") << "12-3"
                                      << "12-3";
    QTest::newRow("letters, space, plus, parentheses") << "1a Z+()E 2"
                                                       << "12";
    // The comma is dropped and not translated, so the digits close up and the amount becomes a
    // hundred times larger: 500050 instead of 5000.50.
    QTest::newRow("the other separator") << "5000,50"
                                         << "500050";
    QTest::newRow("own separator, twice") << "1..5"
                                          << "1..5";
  }

  void keyFilter() {
    QFETCH(QString, keys);
    QFETCH(QString, kept);
    FocusZahl1ByTab();
    QTest::keyClicks(form_->Zahl1, keys);
    QCOMPARE(form_->Zahl1->Text(), kept);
  }

  // Editing keys must pass the filter. Traced: 1234, Backspace gives 123, Home and Delete give 23,
  // End, Left and 9 give 293.
  void keyFilterControlKeys() {
    FocusZahl1ByTab();
    QTest::keyClicks(form_->Zahl1, "1234");
    QTest::keyClick(form_->Zahl1, Qt::Key_Backspace);
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("123"));
    QTest::keyClick(form_->Zahl1, Qt::Key_Home);
    QTest::keyClick(form_->Zahl1, Qt::Key_Delete);
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("23"));
    QTest::keyClick(form_->Zahl1, Qt::Key_End);
    QTest::keyClick(form_->Zahl1, Qt::Key_Left);
    QTest::keyClick(form_->Zahl1, Qt::Key_9);
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("293"));
    // Copy, paste, cut and undo type control characters, which the box drops.
    QApplication::clipboard()->setText(QStringLiteral("777"));
    // With everything selected, any shortcut that got through would show: a paste would leave 777
    // and a cut an empty box.
    form_->Zahl1->selectAll();
    for (Qt::Key key : {Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z}) {
      QTest::keyClick(form_->Zahl1, key, Qt::ControlModifier);
    }
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("293"));
    // A paste by Shift+Insert passes no filter; its number text is taken on leaving.
    QApplication::clipboard()->setText(QStringLiteral("DM 1 000,5x"));
    form_->Zahl1->selectAll();
    QTest::keyClick(form_->Zahl1, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("DM 1 000,5x"));
    // Leaving the box keeps only what counts as part of a number. The comma is not this form's
    // separator, so "DM 1 000,5x" becomes the digits 10005 and not 1000.5.
    QTest::keyClick(form_->Zahl1, Qt::Key_Tab);
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("10005.00"));
  }

  // Columns: the keys typed, the display form and colour after leaving the box, and the edit form
  // on coming back.
  void focusFormsAndColours_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("editForm");
    QTest::newRow("negative") << "-5000"
                              << "(5000.00)" << QColor(Qt::red) << "-5000";
    QTest::newRow("fraction") << "1234.5"
                              << "1234.50" << QColor(Qt::black) << "1234.5";
    // Rounding on leaving is final: the edit form is 2000.01 as well, so the third decimal cannot
    // be got back.
    QTest::newRow("half") << "2000.005"
                          << "2000.01" << QColor(Qt::black) << "2000.01";
    QTest::newRow("empty") << ""
                           << "0.00" << QColor(Qt::black) << "0";
    QTest::newRow("separator alone") << "."
                                     << "0.00" << QColor(Qt::black) << "0";
    // The colour follows the value shown, and 0.00 is not below zero.
    QTest::newRow("tiny negative") << "-0.001"
                                   << "0.00" << QColor(Qt::black) << "0";
  }

  void focusFormsAndColours() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QColor, colour);
    QFETCH(QString, editForm);
    FocusZahl1ByTab();
    QTest::keyClick(form_->Zahl1, Qt::Key_Backspace);
    QTest::keyClicks(form_->Zahl1, typed);
    // The colour changes only when the box is left, so even "-5000" is still black while it is
    // being typed.
    QCOMPARE(form_->Zahl1->palette().color(QPalette::Text), QColor(Qt::black));  // typing keeps
    QTest::keyClick(form_->Zahl1, Qt::Key_Tab);
    QCOMPARE(form_->Zahl1->Text(), shown);
    QCOMPARE(form_->Zahl1->palette().color(QPalette::Text), colour);
    // Tab went to Zahl2, so the way back starts there. Coming in by key selects the whole edit
    // form, which is why the next key typed would replace it.
    QTest::keyClick(form_->Zahl2, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(form_->Zahl1->Text(), editForm);
    QCOMPARE(form_->Zahl1->selectedText(), editForm);
  }

  // A menu or another window takes the focus only for a while. If the box treated that as being
  // left, "5000" would turn into "5000.00" in the middle of typing.
  void menuAndWindowSwitchDoNotReformat() {
    FocusZahl1ByTab();
    QTest::keyClicks(form_->Zahl1, "5000");
    // Opening the menu by Alt+D and leaving it by Escape.
    QTest::keyClick(form_->Zahl1, Qt::Key_D, Qt::AltModifier);
    // The menu opens and closes through the event loop, so its state is polled and not read at
    // once.
    QTRY_VERIFY(form_->Datei->isVisible());
    QTest::keyClick(form_->Datei, Qt::Key_Escape);
    QTRY_VERIFY(!form_->Datei->isVisible());
    QTest::keyClick(form_->MainMenu1, Qt::Key_Escape);  // the second leaves the menu bar
    QTRY_COMPARE(QApplication::focusWidget(), form_->Zahl1);
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("5000"));
    // Another window becoming active and then this one again.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    // The check below means something only once the other window is really active; otherwise the
    // box might never have lost the focus.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("5000"));
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("5000"));
    QCOMPARE(QApplication::focusWidget(), form_->Zahl1);
  }

  void mouseIntoABoxPlacesTheCaret() {
    // The point lies near the right edge of the box, which is 153 pixels wide. A click shows the
    // edit form as Tab does, but selects nothing.
    QTest::mouseClick(form_->Zahl1, Qt::LeftButton, {}, QPoint(150, 12));
    QCOMPARE(QApplication::focusWidget(), form_->Zahl1);
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("0"));
    QVERIFY(!form_->Zahl1->hasSelectedText());
  }

  // The box's settings that the window leaves at their defaults still do what they say.
  void moneyBoxSettings() {
    TMoneyBox* box = form_->Zahl2;
    // The box does not have the focus, so SetText formats and colours the value at once.
    box->SetText(QStringLiteral("-2.5"));
    QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::red));
    box->SetColorNegative(QColor(Qt::darkMagenta));
    QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::darkMagenta));
    // The part before the semicolon formats positive values and the part after it negative ones.
    // The new format applies at once to the value already held: -2.5 shows as [2.5], without a
    // minus.
    box->SetFormat(QStringLiteral("0.000;[0.0]"));
    QCOMPARE(box->Text(), QStringLiteral("[2.5]"));
    box->SetText(QStringLiteral("7"));
    QCOMPARE(box->Text(), QStringLiteral("7.000"));
    QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::black));
    box->SetColorPositive(QColor(Qt::darkGreen));
    QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::darkGreen));
    // The value is read back as a number, independent of the three decimals shown.
    QCOMPARE(box->NumericValue(), 7.0);

    // Read-only, the box keeps its display form when it gains the focus, and takes no typing.
    box->SetReadOnly(true);
    QVERIFY(box->ReadOnly());
    box->setFocus(Qt::TabFocusReason);
    QCOMPARE(box->Text(), QStringLiteral("7.000"));
    QTest::keyClicks(box, QStringLiteral("12"));
    QCOMPARE(box->Text(), QStringLiteral("7.000"));
    box->SetReadOnly(false);
    // The box already has the focus, and focusing it again would send no event. Going to Button1
    // and back makes it enter afresh, now writable, and show its edit form.
    form_->Button1->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
    QCOMPARE(box->Text(), QStringLiteral("7"));
  }

  void germanSeparator() {
    // Replaces the '.' form that init has just made; the rest of the test uses the new one.
    MakeForm(',');
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("0,00"));
    FocusZahl1ByTab();
    QTest::keyClicks(form_->Zahl1, "5000.5");  // "." is dropped
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("50005"));
    // Two Backspaces turn 50005 into 500, and "0,5" then completes 5000,5. It is the same amount
    // as in lawsDifferOnlyInTheirTable, so BRAGO must give the same fee.
    QTest::keyClick(form_->Zahl1, Qt::Key_Backspace);
    QTest::keyClick(form_->Zahl1, Qt::Key_Backspace);
    QTest::keyClicks(form_->Zahl1, "0,5");
    QTest::mouseClick(form_->Button2, Qt::LeftButton);
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("5000,50"));
    QCOMPARE(form_->Zahl2->Text(), QStringLiteral("375,00"));
  }

  void infoOpensTheAboutBoxAndClosesMain() {
    TAboutBox about;
    // The Info action opens the box through this global pointer, so it has to be set before the
    // key is sent.
    AboutBox = &about;
    FocusZahl1ByTab();
    QTest::keyClicks(form_->Zahl1, "42");
    ModalCloser closer(ModalCloser::PressKey(Qt::Key_Return));
    QTest::keyClick(form_->Zahl1, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(closer.seen, 1);
    QCOMPARE(closer.title, QStringLiteral("Info"));
    QTRY_VERIFY(!about.isVisible());
    // Neither opening nor closing the Info box counts as leaving Zahl1, so 42 is not turned into
    // 42.00.
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("42"));
    QTRY_COMPARE(QApplication::focusWidget(), form_->Zahl1);
    // The box lives on this function's stack, so the pointer must not outlast it into later tests.
    AboutBox = nullptr;

    QTest::keyClick(form_->Zahl1, Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(form_->Datei->isVisible());
    // S is the mnemonic of "&Schließen", unique in the menu as storedDescription checks, so one
    // key closes the window.
    QTest::keyClick(form_->Datei, Qt::Key_S);
    QTRY_VERIFY(!form_->isVisible());
  }

  void modalBoxBlocksTheMainWindow() {
    TAboutBox about;
    AboutBox = &about;
    bool checked = false;
    // This closer runs a function of its own while the box is open, since the blocked window can
    // be tested only then.
    ModalCloser closer([&](QWidget* modal) {
      // Real input to the main window: the window system hands it to a blocked window.
      QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                        form_->Button1->mapTo(form_.get(), QPoint(10, 10)));
      QTest::keyClick(form_->windowHandle(), Qt::Key_Return);
      // Button1 has the focus on a fresh form, so a click or a Return that got through would have
      // written 20.00.
      QCOMPARE(form_->Zahl2->Text(), QStringLiteral("0.00"));
      // A failed comparison returns only from the lambda and leaves this false, so the wait at the
      // end fails as well.
      checked = true;
      QTest::keyClick(modal->focusWidget(), Qt::Key_Space);
    });
    form_->About->trigger();
    QTRY_VERIFY(checked);
    AboutBox = nullptr;
  }
};

// Supplies main with a QApplication. The class is declared in a source file and has Q_OBJECT, so
// its moc output must be included after it.
QTEST_MAIN(KostoTest)
#include "kosto_test.moc"
