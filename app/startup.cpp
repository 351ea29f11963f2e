#include "app/startup.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "app/arguments.h"
#include "convert/decimal_separator.h"
#include "ui/common/file_names.h"
#include "ui/common/german_qt_texts.h"
#include "ui/documents/document_kinds.h"
#include "ui/kosto/about.h"
#include "ui/kosto/application_title.h"
#include "ui/kosto/emblem.h"
#include "ui/kosto/error_display.h"
#include "ui/kosto/kosto.h"
#include "ui/kosto/period_look.h"

namespace {

constexpr int kRefusedStart = 255;
constexpr int kUnwritableText = 1;

QStringList* startupMessages = nullptr;

QString FirstLine(const QString& message) {
  return message.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// While the window system starts, Qt's messages wait here: a failure becomes one clear line and
// exit code 255 instead of Qt's abort; otherwise they are passed on once the start succeeded.
// Qt's final word on a failure only says that no platform could start; the reason ("could not
// connect to display :55") came in the messages before it.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    QStringList reasons;
    if (startupMessages != nullptr) {
      for (const QString& earlier : *startupMessages) reasons << FirstLine(earlier);
    }
    reasons.removeAll(QString());
    if (reasons.isEmpty()) reasons << FirstLine(message);
    std::fprintf(stderr, "tarifex: cannot start, the window system refused: %s\n",
                 qPrintable(reasons.join(QStringLiteral("; "))));
    std::fflush(stderr);
    std::_Exit(kRefusedStart);
  }
  if (startupMessages != nullptr) startupMessages->append(message);
}

}  // namespace

int RunTarifex(int argc, char** argv, const DocumentWindowsSource& documents,
               const std::function<void()>& whenShown) {
  const StartArguments arguments = SplitArguments(argc, argv, [](const std::string& argument) {
    return KindOfFileArgument(QString::fromLocal8Bit(argument)) != nullptr;
  });
  for (const std::string& notice : arguments.notices) std::fprintf(stderr, "%s\n", notice.c_str());
  // --help and --version answer before anything of the window starts, so they work without a
  // display (help2man runs them while building).
  if (arguments.text != StartArguments::Text::kNone) {
    const std::string text = StartText(arguments.text);
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
        std::fflush(stdout) == 0) {
      return 0;
    }
    std::fprintf(stderr, "tarifex: cannot write standard output: %s\n", std::strerror(errno));
    return kUnwritableText;
  }
  // Fontconfig reads its configuration and caches when Qt first needs a font, about a third of
  // the work before the first frame; here it does so on a thread of its own while Qt connects
  // to the window system, and the window waits for it only where its first font is needed.
  // The same configuration either way: Qt's own FcInit() then finds it loaded.
  std::jthread fontconfig;
  try {
    fontconfig = std::jthread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to spare: Qt loads it when needed, as ever.
  }
  const char separator = convert::RegionalDecimalSeparator();

  QStringList messages;
  startupMessages = &messages;
  qInstallMessageHandler(StartupMessageHandler);
  // Qt sees none of the arguments: its own options would change the window.
  int qtArgc = std::min(argc, 1);
  QApplication app(qtArgc, argv);
  qInstallMessageHandler(nullptr);
  startupMessages = nullptr;
  for (const QString& message : messages) std::fprintf(stderr, "%s\n", qPrintable(message));

  QApplication::setApplicationName(ApplicationTitle(QCoreApplication::applicationFilePath()));
  QApplication::setDesktopFileName(QStringLiteral(TARIFEX_APP_ID));
  // The emblem itself, not a theme lookup: that would read the icon themes' indexes first.
  QApplication::setWindowIcon(QIcon(Emblem()));
  InstallGermanQtTexts(app);
  look::ApplyPeriodStyle(app);
  // The rest (menus, message boxes) takes the forms' own font too. Otherwise the first line edit
  // would load Qt's default face as well, about a twentieth of the work before the first frame.
  QApplication::setFont(look::SystemFont());

  if (fontconfig.joinable()) fontconfig.join();
  TForm1 form(separator, documents);
  Form1 = &form;
  form.show();
  // The About box is built when Info is first chosen: its face, texts and glyph would cost a
  // fiftieth of the memory in a run that never shows it.
  std::unique_ptr<TAboutBox> about;
  form.MakeAboutBox = [&about] {
    about = std::make_unique<TAboutBox>();
    AboutBox = about.get();
  };
  // A document file named on the command line (a double click in a file manager) opens beside
  // the main window, in a window of the kind its format picks, from the event loop, so that a
  // refusal comes as a message over it.
  if (arguments.statementFile) {
    QMetaObject::invokeMethod(
        &form,
        [&form, &documents, separator, path = NameFromNative(*arguments.statementFile)] {
          try {
            documents().openDocument(&form, separator, path);
          } catch (const std::exception& e) {
            ShowStandardError(&form, QString::fromUtf8(e.what()));
          }
        },
        Qt::QueuedConnection);
  }
  if (whenShown) whenShown();
  const int code = QApplication::exec();
  AboutBox = nullptr;
  Form1 = nullptr;
  return code;
}
