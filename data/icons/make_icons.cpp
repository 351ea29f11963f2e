// Writes the application icon in the hicolor theme's layout from the 32 x 32 emblem:
// OUTDIR/<n>x<n>/apps/NAME.png for each size, scaled nearest-neighbour so the 16 colours stay
// exact, and OUTDIR/scalable/apps/NAME.svg with one rectangle per run of equal pixels.
//
//   tarifex_make_icons OUTDIR NAME SIZE...

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "data/icons/tarifex-emblem.xpm"

namespace {

// Each target pixel takes the source pixel under its centre.
QImage ScaledNearest(const QImage& source, int size) {
  QImage scaled(size, size, QImage::Format_RGB32);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      scaled.setPixel(x, y,
                      source.pixel((2 * x + 1) * source.width() / (2 * size),
                                   (2 * y + 1) * source.height() / (2 * size)));
    }
  }
  return scaled;
}

QString Svg(const QImage& image) {
  QString svg;
  QTextStream out(&svg);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << image.width() << "\" height=\""
      << image.height() << "\" viewBox=\"0 0 " << image.width() << ' ' << image.height()
      << "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width();) {
      const QRgb colour = image.pixel(x, y);
      int end = x + 1;
      while (end < image.width() && image.pixel(end, y) == colour) ++end;
      out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
          << "\" height=\"1\" fill=\"" << QColor(colour).name() << "\"/>\n";
      x = end;
    }
  }
  out << "</svg>\n";
  return svg;
}

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
         file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: tarifex_make_icons OUTDIR NAME SIZE...\n");
    return 2;
  }
  const QString outDir = QString::fromLocal8Bit(argv[1]);
  const QString name = QString::fromLocal8Bit(argv[2]);
  const QImage emblem = QImage(tarifex_emblem).convertToFormat(QImage::Format_RGB32);
  if (emblem.isNull()) {
    std::fprintf(stderr, "tarifex_make_icons: the emblem does not read\n");
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const QString path = QStringLiteral("%1/%2x%2/apps/%3.png").arg(outDir).arg(size).arg(name);
    if (size <= 0 || !QDir().mkpath(QFileInfo(path).path()) ||
        !ScaledNearest(emblem, size).save(path, "PNG")) {
      std::fprintf(stderr, "tarifex_make_icons: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  const QString svgPath = QStringLiteral("%1/scalable/apps/%2.svg").arg(outDir, name);
  if (!Write(svgPath, Svg(emblem).toUtf8())) {
    std::fprintf(stderr, "tarifex_make_icons: cannot write %s\n", qPrintable(svgPath));
    return 1;
  }
  return 0;
}
