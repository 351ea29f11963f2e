#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QtMath>
#include <cstdlib>

// Whether a pixel within `reach` of `at` has the colour, give or take what smoothing mixes in.
inline bool ColourNear(const QImage& image, QPointF at, const QColor& colour, int reach = 2) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const QPoint p(qFloor(at.x()) + dx, qFloor(at.y()) + dy);
      if (!image.rect().contains(p)) continue;
      const QColor c = image.pixelColor(p);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
              std::abs(c.blue() - colour.blue()) <
          40) {
        return true;
      }
    }
  }
  return false;
}
