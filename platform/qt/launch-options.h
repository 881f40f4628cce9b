#pragma once
// The command line of the app's process entry: the platform's options and the ones the
// app declares, as "--option value" or "--option=value", and the help made from them.
// Anything else is refused, so a mistyped option never goes unnoticed.
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat::qt {

// An option of the app's own, without a value ("--server-url").
struct AppOption {
    std::string name;
    std::string help;
};

struct LaunchOptions {
    std::string device = "iphone";
    bool simulator = false;
    bool offscreen = false;  // no window, even where there is a display
    bool debug = false;
    bool help = false;
    bool version = false;
    std::string screenshotFile;
    std::string dumpTreeFile;
    int afterMs = 1000;  // when the screenshot or dump is taken
    std::string scriptFile;
    std::optional<std::string> notification;  // --notify JSON
    std::vector<std::string> appOptions;      // the app's own options given, in order

    bool exitsAfterCapture() const { return !screenshotFile.empty() || !dumpTreeFile.empty(); }
};

struct LaunchParse {
    LaunchOptions options;
    std::optional<std::string> error;  // set when the command line cannot be run
};

// args excludes the program name.
LaunchParse parseLaunchOptions(std::span<const std::string> args,
                               std::span<const AppOption> appOptions = {});

std::string launchUsage(const std::string& program, std::span<const AppOption> appOptions = {});

}  // namespace plat::qt
