#pragma once
// The command line of the app's process entry. Options it does not know are kept, in
// order, for the app's own parser.
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat::qt {

struct LaunchOptions {
    std::string device = "iphone";
    bool simulator = false;
    bool debug = false;
    bool help = false;
    bool version = false;
    std::string screenshotFile;
    std::string dumpTreeFile;
    int afterMs = 1000;  // when the screenshot or dump is taken
    std::vector<std::string> extra;

    bool exitsAfterCapture() const { return !screenshotFile.empty() || !dumpTreeFile.empty(); }
};

struct LaunchParse {
    LaunchOptions options;
    std::optional<std::string> error;  // set when the command line cannot be run
};

// args excludes the program name.
LaunchParse parseLaunchOptions(std::span<const std::string> args);

std::string launchUsage(const std::string& program);

}  // namespace plat::qt
