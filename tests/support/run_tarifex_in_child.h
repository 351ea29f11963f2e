#pragma once

#include <functional>

namespace test_support {

// Runs the program's start-up in a child process, as a fresh start on the offscreen platform,
// and returns its exit code. `atShow` runs when the main window is shown, `act` then from the
// event loop; `act` must end the run (with real input, or by exiting with a code of its own).
int RunTarifexInChild(const std::function<void()>& atShow, const std::function<void()>& act);

}  // namespace test_support
