#pragma once

#include <functional>

// Starts Tarifex: the regional settings, the application, the main window and the About box,
// then the event loop. Returns the exit code: 0 after the main window closed, 255 when the
// window system refused the start.
// `whenShown` runs once the main window is shown, before the event loop starts.
int RunTarifex(int argc, char** argv, const std::function<void()>& whenShown = {});
