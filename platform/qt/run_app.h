#pragma once
// The process entry of the app on Qt: reads the command line, builds the platform for
// the chosen device in a window, calls start, and runs until the app ends.
#include <functional>

#include "platform/qt/launch_options.h"

namespace plat::qt {

class Backend;

// start builds the app on backend.platform(); options.extra holds the options this
// entry did not know. Returns the process's exit code.
int runApp(int argc, char** argv,
           const std::function<void(Backend& backend, const LaunchOptions& options)>& start);

}  // namespace plat::qt
