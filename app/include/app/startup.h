#pragma once

#include <functional>

#include "ui/kosto/document_windows.h"

// Starts Tarifex: the regional settings, the application, the main window and the About box,
// then the event loop. Returns the exit code: 0 after the main window closed, 255 when the
// window system refused the start. The first argument that names a document file
// (KindOfFileArgument) opens it beside the main window; --help or --version prints its text on
// stdout instead of starting (0, or 1 when stdout cannot be written); every other argument gets
// a one-line notice on stderr and is otherwise ignored, and Qt's own options never reach Qt.
// `documents` gives the windows of the Datei menu and of a document file named on the command
// line. `whenShown` runs once the main window is shown, before the event loop starts. The About
// box is built when Info is first chosen: until then AboutBox is null.
int RunTarifex(int argc, char** argv, const DocumentWindowsSource& documents,
               const std::function<void()>& whenShown = {});
