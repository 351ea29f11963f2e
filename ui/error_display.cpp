#include "ui/error_display.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace {
constexpr qsizetype kMaxCaptionChars = 63;
}

void ShowStandardError(QWidget* parent, const QString& message) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName().left(kMaxCaptionChars),
                  message + QLatin1Char('.'), QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("ErrorDisplay"));
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  QWidget* const active = QApplication::activeWindow();
  box.exec();
  // The window that was active before becomes active again, with its focus where it was.
  if (active != nullptr) active->activateWindow();
}
