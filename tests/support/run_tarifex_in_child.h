#pragma once

#include <functional>
#include <string>
#include <vector>

namespace test_support {

// Runs the program's start-up in a child process, as a fresh start on the offscreen platform
// with `arguments` after the program name, and returns its exit code. `atShow` runs when the
// main window is shown, `act` then from the event loop; `act` must end the run (with real
// input, or by exiting with a code of its own). What the child wrote to stderr goes to `err`.
int RunTarifexInChild(const std::function<void()>& atShow, const std::function<void()>& act,
                      const std::vector<std::string>& arguments = {}, std::string* err = nullptr);

}  // namespace test_support
