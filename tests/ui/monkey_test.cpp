// A seeded random stream of real input to the main window: typing, accelerators, focus moves,
// clicks on the buttons, the boxes and the menu, and pastes. After every event:
//   - Zahl2 shows the last fee written to it, in the form its focus calls for, and each fee
//     written is the fee core's for the value that Zahl1 held at the click; a rejected text
//     leaves Zahl2 alone and shows its message;
//   - a money box that another control has the focus from shows its display form;
//   - no modal box stays open, input blocked by one changes nothing, and the window takes input.
// TARIFEX_MONKEY_SEED repeats a run (without it a seed is drawn and printed); TARIFEX_MONKEY_EVENTS
// sets its length.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "convert/float_to_text.h"
#include "convert/money_text.h"
#include "convert/text_to_float.h"
#include "fees/edition_catalog.h"
#include "fees/fee_schedule.h"
#include "fees/laws.h"
#include "support/form_fixture.h"
#include "support/modal_closer.h"
#include "ui/kosto/about.h"
#include "ui/kosto/button.h"
#include "ui/kosto/kosto.h"
#include "ui/kosto/money_box.h"
#include "ui/kosto/panel.h"

namespace {

constexpr int kDefaultEvents = 100000;

std::uint64_t SeedFromEnvironment() {
  bool ok = false;
  const std::uint64_t seed = qEnvironmentVariable("TARIFEX_MONKEY_SEED").toULongLong(&ok);
  if (ok) return seed;
  return (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
}

int EventsFromEnvironment() {
  bool ok = false;
  const int events = qEnvironmentVariableIntValue("TARIFEX_MONKEY_EVENTS", &ok);
  return ok && events > 0 ? events : kDefaultEvents;
}

// The offscreen platform says at every popup and message box what a window system would do; a
// run of this length would drown everything else in it.
QtMessageHandler previousHandler = nullptr;

void WithoutPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support"))) {
    return;
  }
  previousHandler(type, context, text);
}

// Pieces of pasted texts: what a number is made of, and what it should never be taken for.
const QString kPieces[] = {
    QStringLiteral("0"),      QStringLiteral("1"),      QStringLiteral("5"),
    QStringLiteral("9"),      QStringLiteral("2000"),   QStringLiteral("600"),
    QStringLiteral("."),      QStringLiteral(","),      QStringLiteral("-"),
    QStringLiteral("+"),      QStringLiteral("("),      QStringLiteral(")"),
    QStringLiteral("E"),      QStringLiteral("e"),      QStringLiteral(" "),
    QStringLiteral("\t"),     QStringLiteral("\n"),     QStringLiteral("\r\n"),
    QString(QChar(0)),        QStringLiteral("x"),      QStringLiteral("DM"),
    QStringLiteral("E300"),   QStringLiteral("E-400"),  QStringLiteral("٥"),
    QStringLiteral("５"),     QStringLiteral("\u0301"), QStringLiteral("\u200F"),
    QStringLiteral("\u202E"), QStringLiteral("💶"),      QStringLiteral("\u00A0"),
    QString(QChar(0xD83D)),   QStringLiteral("'"),      QStringLiteral("مرحبا"),
};

// A text for the failure report: control characters escaped, at most `limit` characters.
QString Printable(const QString& text, qsizetype limit = 60) {
  QString shown;
  for (QChar c : text.left(limit)) {
    if (c.unicode() < 0x20 || c == QChar(0x7F)) {
      shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    } else {
      shown += c;
    }
  }
  return text.size() > limit ? shown + QStringLiteral("...") : shown;
}

struct Click {
  const fees::FeeSchedule* schedule;
  QString zahl1Text;
};

}  // namespace

class MonkeyTest : public FormFixture {
  Q_OBJECT

 private:
  std::unique_ptr<TAboutBox> about_;
  std::mt19937_64 rng_;
  char separator_ = '.';
  std::uint64_t baseSeed_ = 0;  // what TARIFEX_MONKEY_SEED gives or was drawn
  std::uint64_t seed_ = 0;      // this row's: the base seed plus the row's number
  int index_ = 0;
  QMetaObject::Connection focusWatch_;

  // What the test knows of the window.
  QWidget* lastControl_ = nullptr;  // the control that has the focus, or had it before the menu
  QString zahl2Fee_;                // the fee text last written to Zahl2
  std::pair<QString, QStringList> focusedForms_;
  std::pair<QString, QStringList> unfocusedForms_;
  QString zahl1Checked_;           // the last text of Zahl1 found to be a display form
  std::vector<Click> clicks_;      // law buttons pressed during the current event
  std::vector<QString> messages_;  // error messages shown during the current event
  int aboutBoxes_ = 0;
  int errorBoxes_ = 0;
  int windowCloses_ = 0;
  int tableWindows_ = 0;
  QString violation_;           // found while a modal box was open
  std::deque<QString> recent_;  // the last events, for the failure report
  QPoint lastDoubleClick_{-100, -100};

  std::uint64_t Pick(std::uint64_t count) { return rng_() % count; }
  bool Chance(int percent) { return Pick(100) < static_cast<std::uint64_t>(percent); }

  QString Display(const QString& text) const {
    const double value = convert::BoxValue(text.toStdString(), separator_);
    return QString::fromStdString(convert::DisplayForm(value, separator_));
  }
  QString Edit(const QString& text) const {
    const double value = convert::BoxValue(text.toStdString(), separator_);
    return QString::fromStdString(convert::EditForm(value, separator_));
  }

  // The texts a box can show of a fee text: as written, and after any number of focus moves.
  // `focused` picks those shown while the box has the focus.
  QStringList Presentations(const QString& written, bool focused) {
    // Worked out once per fee: the conversions are the costly part of a check.
    auto& cached = focused ? focusedForms_ : unfocusedForms_;
    if (cached.first == written) return cached.second;
    QStringList reached{written};
    for (qsizetype i = 0; i < reached.size() && i < 16; ++i) {
      const QString text = reached[i];
      for (const QString& next : {Display(text), Edit(text)}) {
        if (!reached.contains(next)) reached << next;
      }
    }
    QStringList shown;
    for (const QString& text : reached) {
      const QString form = focused ? Edit(text) : Display(text);
      if (!shown.contains(form)) shown << form;
    }
    if (focused && !shown.contains(written)) shown << written;
    cached = {written, shown};
    return shown;
  }

  void Log(const QString& event) {
    recent_.push_back(QStringLiteral("#%1 %2").arg(index_).arg(event));
    if (recent_.size() > 40) recent_.pop_front();
  }

  QString Report(const QString& what) const {
    QString report =
        QStringLiteral(
            "%1\nevent %2; TARIFEX_MONKEY_SEED=%3 monkey_test randomInput:%4 repeats it\n")
            .arg(what)
            .arg(index_)
            .arg(baseSeed_)
            .arg(QLatin1String(QTest::currentDataTag()));
    report += QStringLiteral("Zahl1 '%1', Zahl2 '%2', last fee '%3'\nlast events:\n")
                  .arg(Printable(form_->Zahl1->Text(), 200), Printable(form_->Zahl2->Text(), 200),
                       zahl2Fee_);
    const auto name = [](const QObject* object) {
      return object == nullptr ? QStringLiteral("none")
                               : object->objectName() + QLatin1Char('/') +
                                     QLatin1String(object->metaObject()->className());
    };
    report += QStringLiteral("focus %1 (window's %2), active %3, popup %4, last control %5\n")
                  .arg(name(QApplication::focusWidget()), name(form_->focusWidget()),
                       name(QApplication::activeWindow()), name(QApplication::activePopupWidget()),
                       name(lastControl_));
    for (const QString& event : recent_) report += event + QLatin1Char('\n');
    return report;
  }

  QWindow* Window() const { return form_->windowHandle(); }

  bool PopupOpen() const { return QApplication::activePopupWidget() != nullptr; }

  // A key, typed on the window as the keyboard does. Keys that would edit Zahl2 go to the next
  // control instead: nothing reads what the user types there, and it would hide the fee.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& name, bool edits) {
    if (edits && !PopupOpen() && QApplication::focusWidget() == form_->Zahl2) {
      key = Qt::Key_Tab;
      modifiers = Qt::NoModifier;
      Log(name + QStringLiteral(" in Zahl2, Tab instead"));
    } else {
      Log(name);
    }
    QTest::keyClick(Window(), key, modifiers);
  }

  // A key of a table the events pick from; `edits` as for Key.
  struct KeyChoice {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
    bool edits;
  };
  static constexpr Qt::KeyboardModifiers kPlain = Qt::NoModifier;
  static constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

  // One of `keys`, picked at random and typed.
  void KeyOf(std::span<const KeyChoice> keys) {
    const KeyChoice& choice = keys[Pick(keys.size())];
    Key(choice.key, choice.modifiers, QString::fromLatin1(choice.name), choice.edits);
  }

  void Character(char c, bool edits) {
    if (edits && !PopupOpen() && QApplication::focusWidget() == form_->Zahl2) {
      Log(QStringLiteral("type '%1' in Zahl2, Tab instead").arg(QLatin1Char(c)));
      QTest::keyClick(Window(), Qt::Key_Tab);
      return;
    }
    Log(QStringLiteral("type '%1'").arg(QLatin1Char(c)));
    QTest::keyClick(Window(), c);
  }

  void ClickOn(QWidget* widget, QPoint at, const QString& name, bool twice = false) {
    Log(QStringLiteral("%1 %2 at %3,%4")
            .arg(twice ? QLatin1String("double-click") : QLatin1String("click"), name)
            .arg(at.x())
            .arg(at.y()));
    const QPoint inWindow = widget->mapTo(form_.get(), at);
    if (twice) {
      QTest::mouseDClick(Window(), Qt::LeftButton, {}, inWindow);
    } else {
      QTest::mouseClick(Window(), Qt::LeftButton, {}, inWindow);
    }
  }

  QPoint Inside(QWidget* widget) {
    return {static_cast<int>(Pick(static_cast<std::uint64_t>(widget->width()))),
            static_cast<int>(Pick(static_cast<std::uint64_t>(widget->height())))};
  }

  // A click into a box, kept away from the last double click there: a click close to it within
  // the double-click time selects everything, and that time runs on the clock, not the seed.
  QPoint InsideBox(TMoneyBox* box) {
    QPoint at = Inside(box);
    if ((box->mapTo(form_.get(), at) - lastDoubleClick_).manhattanLength() < 40) {
      at.setX((at.x() + box->width() / 2) % box->width());
    }
    return at;
  }

  QString RandomText() {
    const std::uint64_t kind = Pick(100);
    QString text;
    if (kind < 55) {
      // Something close to a number.
      if (Chance(20)) text += QLatin1Char(' ');
      if (Chance(20)) text += Chance(70) ? QLatin1Char('-') : QLatin1Char('+');
      const int whole = static_cast<int>(Pick(12));
      for (int i = 0; i < whole; ++i) text += QChar(u'0' + static_cast<char16_t>(Pick(10)));
      if (Chance(40)) text += Chance(70) ? QLatin1Char(separator_) : QLatin1Char(',');
      const int fraction = static_cast<int>(Pick(5));
      for (int i = 0; i < fraction; ++i) text += QChar(u'0' + static_cast<char16_t>(Pick(10)));
      if (Chance(10)) text += QStringLiteral("E") + QString::number(Pick(400));
      if (Chance(15)) text += QLatin1Char(' ');
    } else if (kind < 98) {
      const int pieces = 1 + static_cast<int>(Pick(12));
      for (int i = 0; i < pieces; ++i) text += kPieces[Pick(std::size(kPieces))];
    } else {
      // A long text, now and then beyond what the box holds.
      const QString& piece = kPieces[Pick(std::size(kPieces))];
      const qsizetype length = Chance(10) ? 40000 : 200 + static_cast<qsizetype>(Pick(3000));
      while (text.size() < length) text += piece;
    }
    return text;
  }

  void RandomEvent() {
    const std::uint64_t roll = Pick(1000);
    if (roll < 250) {
      Character(static_cast<char>('0' + Pick(10)), true);
    } else if (roll < 300) {
      static const char letters[] = "abcdeEgGikKsSxzZ";
      Character(letters[Pick(sizeof letters - 1)], false);
    } else if (roll < 400) {
      static const char others[] = ".,-+() ";
      const char c = others[Pick(sizeof others - 1)];
      Character(c, c == '-' || c == separator_);
    } else if (roll < 460) {
      static const KeyChoice keys[] = {
          {Qt::Key_Backspace, kPlain, "Backspace", true}, {Qt::Key_Delete, kPlain, "Delete", true},
          {Qt::Key_Home, kPlain, "Home", false},          {Qt::Key_End, kPlain, "End", false},
          {Qt::Key_Left, kPlain, "Left", false},          {Qt::Key_Right, kPlain, "Right", false},
      };
      KeyOf(keys);
    } else if (roll < 510) {
      static const KeyChoice keys[] = {
          {Qt::Key_Return, kPlain, "Return", false}, {Qt::Key_Enter, kPlain, "Enter", false},
          {Qt::Key_Space, kPlain, "Space", false},   {Qt::Key_Escape, kPlain, "Escape", false},
          {Qt::Key_Up, kPlain, "Up", false},         {Qt::Key_Down, kPlain, "Down", false},
      };
      KeyOf(keys);
    } else if (roll < 590) {
      static const KeyChoice keys[] = {{Qt::Key_K, kAlt, "Alt+K", false},
                                       {Qt::Key_B, kAlt, "Alt+B", false},
                                       {Qt::Key_G, kAlt, "Alt+G", false}};
      KeyOf(keys);
    } else if (roll < 605) {
      static const KeyChoice keys[] = {{Qt::Key_D, kAlt, "Alt+D", false},
                                       {Qt::Key_I, kAlt, "Alt+I", false},
                                       {Qt::Key_S, kAlt, "Alt+S", false}};
      KeyOf(keys);
    } else if (roll < 612) {
      static const KeyChoice keys[] = {{Qt::Key_Alt, kPlain, "Alt", false},
                                       {Qt::Key_F10, kPlain, "F10", false},
                                       {Qt::Key_F4, kAlt, "Alt+F4", false}};
      KeyOf(keys);
    } else if (roll < 712) {
      if (Chance(50)) {
        Key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("Tab"), false);
      } else {
        Key(Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("Shift+Tab"), false);
      }
    } else if (roll < 800) {
      TButton* buttons[] = {form_->Button1, form_->Button2, form_->Button3};
      TButton* button = buttons[Pick(3)];
      ClickOn(button, Inside(button), button->objectName());
    } else if (roll < 860) {
      TMoneyBox* box = Chance(60) ? form_->Zahl1 : form_->Zahl2;
      ClickOn(box, InsideBox(box), box->objectName());
    } else if (roll < 870) {
      TMoneyBox* box = Chance(60) ? form_->Zahl1 : form_->Zahl2;
      const QPoint at = InsideBox(box);
      lastDoubleClick_ = box->mapTo(form_.get(), at);
      ClickOn(box, at, box->objectName(), true);
    } else if (roll < 880) {
      // The panel, a label or the blue client area: nothing happens.
      QWidget* places[] = {form_->Panel1, form_->Label1, form_->Label2, form_->centralWidget()};
      QWidget* place = places[Pick(std::size(places))];
      ClickOn(place, Inside(place), place->objectName());
    } else if (roll < 900) {
      QAction* item = Chance(75) ? form_->Datei->menuAction() : form_->About;
      const QRect area = form_->MainMenu1->actionGeometry(item);
      ClickOn(form_->MainMenu1,
              area.topLeft() + QPoint(static_cast<int>(Pick(area.width())),
                                      static_cast<int>(Pick(area.height()))),
              QStringLiteral("menu ") + item->objectName());
    } else if (roll < 905 && QApplication::activePopupWidget() == form_->Datei) {
      const QRect area = form_->Datei->actionGeometry(form_->Schlieen1);
      Log(QStringLiteral("click Schließen"));
      QTest::mouseClick(form_->Datei->windowHandle(), Qt::LeftButton, {}, area.center());
    } else if (roll < 970) {
      const QString text = RandomText();
      QApplication::clipboard()->setText(text);
      Key(Qt::Key_Insert, Qt::ShiftModifier,
          QStringLiteral("paste %1 characters '%2'").arg(text.size()).arg(Printable(text)), true);
    } else {
      static const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_V, "Ctrl+V"},
                                                             {Qt::Key_C, "Ctrl+C"},
                                                             {Qt::Key_X, "Ctrl+X"},
                                                             {Qt::Key_Z, "Ctrl+Z"},
                                                             {Qt::Key_A, "Ctrl+A"}};
      const auto& [key, name] = keys[Pick(std::size(keys))];
      Key(key, Qt::ControlModifier, QString::fromLatin1(name), false);
    }
  }

  // A key or click that must not reach the main window while a modal box is open.
  void BlockedEvent() {
    switch (Pick(4)) {
      case 0:
        QTest::keyClick(Window(), Qt::Key_K, Qt::AltModifier);
        break;
      case 1:
        QTest::keyClick(Window(), static_cast<char>('0' + Pick(10)));
        break;
      case 2:
        QTest::keyClick(Window(), Qt::Key_Tab);
        break;
      default:
        QTest::mouseClick(Window(), Qt::LeftButton, {},
                          form_->Button2->mapTo(form_.get(), Inside(form_->Button2)));
        break;
    }
  }

  void CloseModal(QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box != nullptr) {
      ++errorBoxes_;
      messages_.push_back(box->detailedText().isEmpty() ? WithoutDirectionMarks(box->text())
                                                        : box->detailedText());
    } else if (modal == about_.get()) {
      ++aboutBoxes_;
    } else if (violation_.isEmpty()) {
      violation_ = QStringLiteral("an unknown modal window '%1'").arg(modal->windowTitle());
    }
    const QString zahl1 = form_->Zahl1->Text();
    const QString zahl2 = form_->Zahl2->Text();
    if (Chance(20)) {
      for (int i = 0, n = 1 + static_cast<int>(Pick(3)); i < n; ++i) BlockedEvent();
      if (violation_.isEmpty() &&
          (form_->Zahl1->Text() != zahl1 || form_->Zahl2->Text() != zahl2 || !modal->isVisible())) {
        violation_ = QStringLiteral("input to the blocked main window took effect");
      }
    }
    static const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape};
    const Qt::Key key = keys[Pick(std::size(keys))];
    QTest::keyClick(modal->windowHandle(), key);
    if (modal->isVisible()) {
      // Escape leaves the About box open; its button takes Return.
      if (violation_.isEmpty() && !(modal == about_.get() && key == Qt::Key_Escape)) {
        violation_ = QStringLiteral("a modal box stayed open after a key");
      }
      QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
    }
  }

  // What the event must have done to Zahl2, by the fee core, and whether it did.
  QString CheckClicks() {
    std::vector<QString> expectedMessages;
    std::optional<QString> written;
    for (const Click& click : clicks_) {
      const std::string text = click.zahl1Text.toStdString();
      if (const auto v = convert::ParseAmount(text, separator_)) {
        written = QString::fromStdString(
            convert::FloatToText(fees::FullFee(*click.schedule, *v), separator_));
      } else {
        expectedMessages.push_back(QString::fromStdString(convert::ConvertErrorMessage(text)) +
                                   QLatin1Char('.'));
      }
    }
    if (messages_.size() != expectedMessages.size()) {
      return QStringLiteral("%1 error messages for %2 rejected texts")
          .arg(messages_.size())
          .arg(expectedMessages.size());
    }
    for (std::size_t i = 0; i < messages_.size(); ++i) {
      const QString& expected = expectedMessages[i];
      if (messages_[i] != expected && messages_[i] != AsPlainTextField(expected)) {
        return QStringLiteral("the message '%1' for '%2'")
            .arg(Printable(messages_[i], 200), Printable(expected, 200));
      }
    }
    // A rejected text writes nothing: Zahl2 must still show a form of the fee it had.
    if (!written) return {};
    const QString shown = form_->Zahl2->Text();
    zahl2Fee_ = *written;
    const QString expected = lastControl_ == form_->Zahl2 ? *written : Display(*written);
    if (shown != expected) {
      return QStringLiteral("Zahl2 shows '%1' for the fee '%2', not '%3'")
          .arg(shown, *written, expected);
    }
    return {};
  }

  QString Check() {
    if (!violation_.isEmpty()) return violation_;
    if (QWidget* modal = QApplication::activeModalWidget()) {
      return QStringLiteral("the modal window '%1' is still open").arg(modal->windowTitle());
    }
    if (QString clicks = CheckClicks(); !clicks.isEmpty()) return clicks;
    const bool zahl2Focused = lastControl_ == form_->Zahl2;
    const QString zahl2 = form_->Zahl2->Text();
    if (!Presentations(zahl2Fee_, zahl2Focused).contains(zahl2)) {
      return QStringLiteral("Zahl2 shows '%1', no form of the fee '%2' %3 the focus")
          .arg(zahl2, zahl2Fee_, zahl2Focused ? "with" : "without");
    }
    if (const QString zahl1 = form_->Zahl1->Text();
        lastControl_ != form_->Zahl1 && zahl1 != zahl1Checked_) {
      if (zahl1 != Display(zahl1)) {
        return QStringLiteral("Zahl1 shows '%1' while %2 has the focus, not its display form")
            .arg(Printable(zahl1, 200), lastControl_->objectName());
      }
      zahl1Checked_ = zahl1;  // a display form stays one
    }
    if (!PopupOpen() && QApplication::activeWindow() != form_.get()) {
      return QStringLiteral("the main window is not active");
    }
    return {};
  }

  // Starts the window as the program does: "Schließen" ends a run, and the next one starts
  // afresh with the same stream of input.
  void StartWindow() {
    MakeForm(separator_);
    // The monkey plays with the main window alone: the entries that open windows of their own
    // (each with its own tests) would take the keys and the focus away from it.
    for (QAction* opener : {form_->Gebhrentabelle1, form_->Kostenrechnung1,
                            form_->Kostenrechnungffnen1, form_->Kostenrisiko1}) {
      opener->setEnabled(false);
    }
    lastControl_ = QApplication::focusWidget();
    QCOMPARE(lastControl_, form_->Button1);
    const std::pair<TButton*, const fees::FeeSchedule*> schedules[] = {
        {form_->Button1, fees::MainWindowEdition(fees::kMainWindowLaws[0]).table},
        {form_->Button2, fees::MainWindowEdition(fees::kMainWindowLaws[1]).table},
        {form_->Button3, fees::MainWindowEdition(fees::kMainWindowLaws[2]).table}};
    for (const auto& [button, schedule] : schedules) {
      connect(button, &QAbstractButton::pressed, this, [this, schedule = schedule] {
        clicks_.push_back({schedule, form_->Zahl1->Text()});
      });
    }
    zahl2Fee_ = QStringLiteral("0");  // the text every box starts from
  }

  // Alt+D opens "Datei", and Escape closes it but leaves the keys with the menu bar.
  void LeaveTheKeysWithTheMenuBar() {
    QTest::keyClick(Window(), Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(form_->Datei->isVisible());
    QTest::keyClick(Window(), Qt::Key_Escape);
    QTRY_VERIFY(!form_->Datei->isVisible());
    // As a window manager does when a menu closes (the offscreen platform does not).
    QApplication::setActiveWindow(form_.get());
    QCOMPARE(QApplication::focusWidget(), form_->MainMenu1);
  }

  bool IsControl(const QWidget* widget) const {
    return form_ != nullptr && widget != nullptr &&
           (widget == form_->Button1 || widget == form_->Zahl1 || widget == form_->Zahl2 ||
            widget == form_->Button2 || widget == form_->Button3);
  }

  // Posts a call and lets the event loop run once: it must come back at once.
  bool Answers() {
    bool answered = false;
    QTimer::singleShot(0, form_.get(), [&answered] { answered = true; });
    QApplication::processEvents();
    return answered;
  }

 private slots:
  void initTestCase() {
    SetUpApplication();
    // "Schließen" hides the window; the run goes on with the window shown again.
    QApplication::setQuitOnLastWindowClosed(false);
    baseSeed_ = SeedFromEnvironment();
    previousHandler = qInstallMessageHandler(WithoutPlatformNotes);
  }

  void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

  void cleanup() {
    disconnect(focusWatch_);
    AboutBox = nullptr;
    about_.reset();
    DestroyForm();
  }

  void randomInput_data() {
    QTest::addColumn<QString>("separator");
    QTest::newRow("point") << ".";
    QTest::newRow("comma") << ",";
  }

  void randomInput() {
    QFETCH(QString, separator);
    separator_ = separator[0].toLatin1();
    seed_ = baseSeed_ + (separator_ == ',' ? 1 : 0);
    const int events = EventsFromEnvironment();
    qInfo("TARIFEX_MONKEY_SEED=%llu, %d events", static_cast<unsigned long long>(baseSeed_),
          events);
    rng_.seed(seed_);
    recent_.clear();
    violation_.clear();
    zahl1Checked_.clear();
    focusedForms_ = unfocusedForms_ = {};
    lastDoubleClick_ = {-100, -100};
    aboutBoxes_ = errorBoxes_ = windowCloses_ = tableWindows_ = 0;

    about_ = std::make_unique<TAboutBox>();
    AboutBox = about_.get();
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (IsControl(now)) lastControl_ = now;
    });
    StartWindow();
    ModalCloser closer([this](QWidget* modal) { CloseModal(modal); }, 0);

    QElapsedTimer clock;
    clock.start();
    qint64 slowest = 0;
    QString slowestEvent;
    for (index_ = 0; index_ < events; ++index_) {
      const bool popupBefore = PopupOpen();
      clicks_.clear();
      messages_.clear();
      const qint64 started = clock.elapsed();
      RandomEvent();
      QApplication::processEvents();
      // "Gebührentabelle…" in the menu opens the table window, which has tests of its own; the
      // run closes it by Escape and goes on in the main window, as a window manager would.
      if (auto* table = form_->findChild<QWidget*>(QStringLiteral("FeeTableWindow"));
          table != nullptr && table->isVisible()) {
        ++tableWindows_;
        QTest::keyClick(table->windowHandle(), Qt::Key_Escape);
        if (table->isVisible()) QFAIL(qPrintable(Report("Escape left the table window open")));
        Log(QStringLiteral("(table window closed by Escape)"));
        QApplication::setActiveWindow(form_.get());
      }
      QWidget* const active = QApplication::activeWindow();
      const bool closedMenuActive = qobject_cast<QMenu*>(active) != nullptr && !active->isVisible();
      if (!PopupOpen() && form_->isVisible() &&
          (closedMenuActive || (active == nullptr && popupBefore))) {
        // The offscreen platform activates a popup menu and leaves no window active once it is
        // gone; a window manager gives the activation back to the window beneath.
        QApplication::setActiveWindow(form_.get());
      }
      if (const qint64 took = clock.elapsed() - started; took > slowest) {
        slowest = took;
        slowestEvent = recent_.empty() ? QString() : recent_.back();
      }
      if (!form_->isVisible()) {
        // Closed by "Schließen": what a closed window shows no longer matters.
        if (QApplication::activeModalWidget() != nullptr || !violation_.isEmpty()) {
          QFAIL(qPrintable(Report(QStringLiteral("a modal box outlived the window"))));
        }
        ++windowCloses_;
        Log(QStringLiteral("(window closed; a new run starts)"));
        StartWindow();
        continue;
      }
      const QString problem = Check();
      if (!problem.isEmpty()) QFAIL(qPrintable(Report(problem)));
      if (index_ % 1000 == 0 && !Answers()) QFAIL(qPrintable(Report("the event loop is stuck")));
    }
    qInfo(
        "%d events in %lld ms, the slowest %lld ms (%s); %d error boxes, %d About boxes, %d "
        "table windows, %d closes of the window",
        events, clock.elapsed(), slowest, qPrintable(slowestEvent), errorBoxes_, aboutBoxes_,
        tableWindows_, windowCloses_);
  }

  // Faults the random input found, each as a fixed sequence.

  // Alt+D and Escape leave the keys with the menu bar. A click on a button then takes the focus
  // from the box, which shows its display form before the click reads it.
  void boxLosesTheFocusAfterTheMenuBar() {
    separator_ = '.';
    StartWindow();
    QTest::keyClick(Window(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Zahl1);
    for (char c : std::string_view("5000-")) QTest::keyClick(Window(), c);
    LeaveTheKeysWithTheMenuBar();
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("5000-"));
    ModalCloser closer(ModalCloser::PressKey(Qt::Key_Return));
    QTest::mouseClick(Window(), Qt::LeftButton, {},
                      form_->Button2->mapTo(form_.get(), QPoint(20, 20)));
    QTRY_COMPARE(closer.seen, 1);
    QCOMPARE(closer.text, QStringLiteral("'(5000.00)' ist kein gültiger Gleitkommawert."));
    QCOMPARE(form_->Zahl1->Text(), QStringLiteral("(5000.00)"));
  }

  // While the menu bar has the keys, Zahl2 still counts as having the focus: a fee shows as
  // written until the focus leaves it.
  void feeWrittenWhileTheMenuBarHasTheKeys() {
    separator_ = '.';
    StartWindow();
    QTest::mouseClick(Window(), Qt::LeftButton, {},
                      form_->Zahl2->mapTo(form_.get(), QPoint(100, 12)));
    QCOMPARE(QApplication::focusWidget(), form_->Zahl2);
    LeaveTheKeysWithTheMenuBar();
    QTest::keyClick(Window(), Qt::Key_K, Qt::AltModifier);
    QCOMPARE(form_->Zahl2->Text(), QStringLiteral("20"));
    QTest::keyClick(Window(), Qt::Key_Escape);  // the keys go back to Zahl2
    QCOMPARE(QApplication::focusWidget(), form_->Zahl2);
    QCOMPARE(form_->Zahl2->Text(), QStringLiteral("20"));
    QTest::keyClick(Window(), Qt::Key_Tab);
    QCOMPARE(form_->Zahl2->Text(), QStringLiteral("20.00"));
  }

  // The window's end takes the focus from a box that has it; the box must not hear of that
  // while it is being destroyed (the sanitizer builds check this).
  void windowEndsWithTheFocusInABox() {
    separator_ = '.';
    StartWindow();
    QTest::keyClick(Window(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Zahl1);
    DestroyForm();
    QCOMPARE(QApplication::focusWidget(), nullptr);
  }
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
