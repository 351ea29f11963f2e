#include "ui/kosto/application_title.h"

#include <QFileInfo>

QString ApplicationTitle(const QString& executablePath) {
  const QString name = QFileInfo(executablePath).baseName();
  return name.left(1) + name.mid(1).toLower();
}
