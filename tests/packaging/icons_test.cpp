#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <cmath>

#include "data/icons/tarifex-emblem.xpm"

namespace {

const QString kIcons = QStringLiteral(TARIFEX_PREFIX "/share/icons/hicolor");
const QString kName = QStringLiteral(TARIFEX_APP_ID);
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QImage Emblem() { return QImage(tarifex_emblem).convertToFormat(QImage::Format_RGB32); }

// The emblem's pixel under the centre of pixel (x, y) of a square of side `size`.
QRgb EmblemPixelAt(const QImage& emblem, int size, int x, int y) {
  const double scale = static_cast<double>(emblem.width()) / size;
  return emblem.pixel(static_cast<int>(std::floor((x + 0.5) * scale)),
                      static_cast<int>(std::floor((y + 0.5) * scale)));
}

// Counts the pixels of `image` that differ from the emblem scaled to its size.
int PixelsOffTheEmblem(const QImage& image) {
  const QImage emblem = Emblem();
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int off = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      if (rgb.pixel(x, y) != EmblemPixelAt(emblem, rgb.width(), x, y)) ++off;
    }
  }
  return off;
}

TEST(IconsTest, EmblemIsThirtyTwoSquareInFiveColours) {
  const QImage emblem = Emblem();
  ASSERT_EQ(emblem.width(), 32);
  ASSERT_EQ(emblem.height(), 32);
  QSet<QRgb> colours;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) colours.insert(emblem.pixel(x, y));
  EXPECT_EQ(colours.size(), 5);
}

TEST(IconsTest, EachSizeIsTheEmblemScaledPixelForPixel) {
  for (const int size : kSizes) {
    SCOPED_TRACE(size);
    const QString path = QStringLiteral("%1/%2x%2/apps/%3.png").arg(kIcons).arg(size).arg(kName);
    const QImage icon(path, "PNG");
    ASSERT_FALSE(icon.isNull()) << path.toStdString();
    EXPECT_EQ(icon.width(), size);
    EXPECT_EQ(icon.height(), size);
    EXPECT_FALSE(icon.hasAlphaChannel());
    EXPECT_EQ(PixelsOffTheEmblem(icon), 0);
  }
}

TEST(IconsTest, NoOtherSizes) {
  QStringList expected;
  for (const int size : kSizes) expected << QStringLiteral("%1x%1").arg(size);
  expected << QStringLiteral("scalable");
  QStringList found = QDir(kIcons).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  expected.sort();
  found.sort();
  EXPECT_EQ(found, expected);
}

TEST(IconsTest, ScalableIconDrawsTheEmblemAtAnySize) {
  const QString svg = QStringLiteral("%1/scalable/apps/%2.svg").arg(kIcons, kName);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const int size : {32, 96, 256}) {
    SCOPED_TRACE(size);
    const QString png = dir.filePath(QStringLiteral("%1.png").arg(size));
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"),
               {QStringLiteral("-w"), QString::number(size), QStringLiteral("-h"),
                QString::number(size), QStringLiteral("-o"), png, svg});
    ASSERT_TRUE(rsvg.waitForFinished(30000)) << rsvg.errorString().toStdString();
    ASSERT_EQ(rsvg.exitCode(), 0) << rsvg.readAllStandardError().toStdString();
    const QImage drawn(png, "PNG");
    ASSERT_EQ(drawn.width(), size);
    ASSERT_EQ(drawn.height(), size);
    EXPECT_EQ(PixelsOffTheEmblem(drawn), 0);
  }
}

}  // namespace
