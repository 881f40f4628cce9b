#pragma once
// The process entry of the app on Qt: reads the command line, builds the platform for
// the chosen device in a window, calls start, and runs until the app ends.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/launch-options.h"

namespace plat::qt {

class Backend;

struct AppEntry {
    std::string title;               // the window's
    std::string desktopFileName;     // the desktop entry the window belongs to ("velimar-app")
    std::string iconFile;            // the window's icon, in the resource folder
    std::vector<AppOption> options;  // the app's own, listed in the usage
    // Before any window, with the resource folder: an exit code ends the process there
    // (an option that only prints something).
    std::function<std::optional<int>(const LaunchOptions& options,
                                     const std::filesystem::path& resources)>
        beforeStart;
    // Builds the app on backend.platform().
    std::function<void(Backend& backend, const LaunchOptions& options)> start;
};

// Returns the process's exit code.
int runApp(int argc, char** argv, const AppEntry& entry);

}  // namespace plat::qt
