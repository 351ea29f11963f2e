#include "ui/kosto/about.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QWindow>

#include "support/modal_closer.h"
#include "ui/kosto/bit_button.h"
#include "ui/kosto/panel.h"
#include "ui/kosto/period_look.h"

namespace {

// Records the focus rectangles that a widget painted through it draws.
class FocusRectangles : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_FrameFocusRect) drawn.push_back(option->rect);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
  mutable QList<QRect> drawn;
};

}  // namespace

class AboutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { look::ApplyPeriodStyle(*qApp); }

  void storedDescription() {
    TAboutBox about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Info"));
    QCOMPARE(about.size(), QSize(298, 213));
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QVERIFY(!(about.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(about.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(about.windowFlags() & Qt::WindowCloseButtonHint);

    const struct {
      QLabel* label;
      QPoint at;
      QString text;
    } labels[] = {
        {about.ProductName, {88, 16}, "Tarifex"},
        {about.Version, {88, 40}, "Version 0.2 BETA (13/7/95)"},
        {about.Comments, {9, 104}, "Fassung: KostenRÄndG 1994"},
        {about.Copyright, {8, 80}, "Copyright © 1995 Tarifex-Team"},
    };
    for (const auto& row : labels) {
      QCOMPARE(row.label->parentWidget(), about.Panel1);
      QCOMPARE(row.label->pos(), row.at);
      QCOMPARE(row.label->text(), row.text);
      QCOMPARE(row.label->font().pixelSize(), 11);
      QVERIFY(row.label->font().bold());
    }
    // Each label is as large as its caption needs in the face it got, whichever was installed.
    for (const auto& row : labels) {
      const QFontMetrics metrics(row.label->font());
      if (row.label->wordWrap()) {
        QCOMPARE(row.label->width(), 240);
        QVERIFY(row.label->height() >= metrics.height());
      } else {
        QCOMPARE(row.label->size(), metrics.size(Qt::TextSingleLine, row.text));
      }
    }
    QVERIFY(about.Comments->wordWrap());
    QCOMPARE(about.Panel1->geometry(), QRect(8, 8, 281, 161));
    QCOMPARE(about.Panel1->BevelOuter(), TPanel::Bevel::Lowered);
    QCOMPARE(about.Panel1->BevelInner(), TPanel::Bevel::Raised);
    QCOMPARE(about.ProgramIcon->geometry(), QRect(8, 8, 65, 57));
    QVERIFY(about.ProgramIcon->hasScaledContents());
    QCOMPARE(about.ProgramIcon->pixmap().size(), QSize(32, 32));
    QCOMPARE(about.OKButton->geometry(), QRect(111, 178, 77, 27));
    QCOMPARE(about.OKButton->text(), QStringLiteral("OK"));
    QVERIFY(about.OKButton->isDefault());
    QCOMPARE(about.OKButton->Glyph().size(), QSize(18, 18));
    QCOMPARE(about.OKButton->Margin(), 2);
  }

  // The OK button with the focus shows one focus rectangle, round its caption and clear of the
  // glyph, which sits 2 pixels from the left edge.
  void oneFocusRectangleClearOfTheGlyph() {
    TAboutBox about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    about.activateWindow();
    about.OKButton->setFocus(Qt::TabFocusReason);
    QVERIFY(about.OKButton->hasFocus());
    auto* style = new FocusRectangles(QStyleFactory::create(QStringLiteral("Windows")));
    about.OKButton->setStyle(style);
    about.OKButton->grab();
    QCOMPARE(style->drawn.size(), 1);
    const QRect glyph(about.OKButton->Margin(), (about.OKButton->height() - 18) / 2, 18, 18);
    QVERIFY2(!style->drawn.front().adjusted(-1, -1, 1, 1).intersects(glyph),
             qPrintable(QStringLiteral("focus rectangle at x %1").arg(style->drawn.front().x())));
    about.OKButton->setStyle(nullptr);
    delete style;
  }

  // The box's own background is the grey of its panel and button, not Qt's lighter one.
  void oneGrey() {
    TAboutBox about;
    const QColor face(0xC0, 0xC0, 0xC0);
    QCOMPARE(about.palette().color(QPalette::Window), face);
    QCOMPARE(about.Panel1->palette().color(QPalette::Window), face);
    QCOMPARE(about.OKButton->palette().color(QPalette::Button), face);
    QMessageBox box;
    QCOMPARE(box.palette().color(QPalette::Window), face);
  }

  void results_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << "enter" << 1;
    QTest::newRow("Space") << "space" << 1;
    QTest::newRow("click on OK") << "click" << 1;
    QTest::newRow("close box") << "close" << 2;
    QTest::newRow("Escape, then Enter") << "escape" << 1;
  }

  void results() {
    QFETCH(QString, how);
    QFETCH(int, result);
    TAboutBox about;
    bool stayedOpen = true;
    ModalCloser closer([&](QWidget* modal) {
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(about.OKButton));
      if (how == "enter") QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
      if (how == "space") QTest::keyClick(about.OKButton, Qt::Key_Space);
      if (how == "click") QTest::mouseClick(about.OKButton, Qt::LeftButton);
      if (how == "close") modal->windowHandle()->close();  // what the window manager does
      if (how == "escape") {
        QTest::keyClick(modal->windowHandle(), Qt::Key_Escape);
        stayedOpen = modal->isVisible();
        QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
      }
    });
    QCOMPARE(about.exec(), result);
    QVERIFY(stayedOpen);
    QVERIFY(!about.isVisible());
  }

  void centredFirstThenWhereItWasLeft() {
    TAboutBox about;
    QRect first;
    ModalCloser closer([&](QWidget* modal) {
      first = modal->frameGeometry();
      modal->move(modal->pos() + QPoint(30, -20));  // as by dragging the caption bar
      QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
    });
    about.exec();
    // The frame as a whole is centred: its centre is the screen's, give or take the odd pixel.
    const QPointF offCentre = QRectF(first).center() - QRectF(about.screen()->geometry()).center();
    QVERIFY2(std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1,
             qPrintable(QStringLiteral("off by %1,%2").arg(offCentre.x()).arg(offCentre.y())));
    QRect second;
    ModalCloser again([&](QWidget* modal) {
      second = modal->frameGeometry();
      QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
    });
    about.exec();
    QCOMPARE(second.topLeft(), first.topLeft() + QPoint(30, -20));
  }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
