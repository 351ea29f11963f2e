#include "app/startup.h"

#include <QApplication>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "convert/decimal_separator.h"
#include "ui/about.h"
#include "ui/application_title.h"
#include "ui/emblem.h"
#include "ui/kosto.h"
#include "ui/period_look.h"

namespace {

constexpr int kRefusedStart = 255;

QStringList* startupMessages = nullptr;

// While the window system starts, Qt's messages wait here: a failure becomes one clear line and
// exit code 255 instead of Qt's abort; otherwise they are passed on once the start succeeded.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    const QString reason = message.section(QLatin1Char('\n'), 0, 0).trimmed();
    std::fprintf(stderr, "tarifex: cannot start, the window system refused: %s\n",
                 qPrintable(reason));
    std::fflush(stderr);
    std::_Exit(kRefusedStart);
  }
  if (startupMessages != nullptr) startupMessages->append(message);
}

}  // namespace

int RunTarifex(int argc, char** argv, const std::function<void()>& whenShown) {
  const char separator = convert::RegionalDecimalSeparator();

  QStringList messages;
  startupMessages = &messages;
  qInstallMessageHandler(StartupMessageHandler);
  QApplication app(argc, argv);
  qInstallMessageHandler(nullptr);
  startupMessages = nullptr;
  for (const QString& message : messages) std::fprintf(stderr, "%s\n", qPrintable(message));

  QApplication::setApplicationName(ApplicationTitle(QCoreApplication::applicationFilePath()));
  QApplication::setDesktopFileName(QStringLiteral("io.github.tarifex.Tarifex"));
  QApplication::setWindowIcon(QIcon(Emblem()));
  look::ApplyPeriodStyle(app);

  TForm1 form(separator);
  Form1 = &form;
  TAboutBox about;
  AboutBox = &about;
  form.show();
  if (whenShown) whenShown();
  const int code = QApplication::exec();
  AboutBox = nullptr;
  Form1 = nullptr;
  return code;
}
