// vexa-content-check: what fans would see wrong in a content service's answers.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "checker/content-check.h"
#include "context/app-config.h"
#include "context/device.h"
#include "platform/system/device-profile.h"

namespace {

void usage() {
    std::cout
        << "usage: vexa-content-check [options] [URL]\n"
           "  URL               the service address as the app's serverURL setting writes it\n"
           "                    (default: the app's settings)\n"
           "  --user NAME       the app's service user (default: the settings' serverKEY)\n"
           "  --password TEXT   its password (default: the settings' serverPASS)\n"
           "  --store NAME      the store the app sends (default: the iPhone's)\n"
           "  --os NAME         the system the app sends (default: the iPhone's)\n"
           "  --all-stores      walk every store and system of the device profiles\n"
           "  --json            a machine-readable report on standard output\n"
           "  --quiet           no progress on standard error\n"
           "Exit status: 0 nothing wrong, 1 problems found, 2 the service did not answer\n"
           "or the arguments are wrong.\n";
}

// The environment variable wins. Otherwise the folder is sought beside the running program,
// through the link Linux keeps to it, or through argv[0] if that link cannot be read. The
// error_code forms keep a failed lookup from throwing.
std::filesystem::path resources(const char* program) {
    if (const char* dir = std::getenv("VELIMAR_RESOURCES")) return dir;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(program, ec);
    return exe.parent_path() / "resources";
}

// Runs the profile through the app's own classification, so the checker sends the store and system
// names the app would send on that device.
std::pair<std::string, std::string> storeOsOf(const plat::DeviceProfile& p) {
    vq::DeviceFacts facts{"device",      p.platformName, p.platformVersion, p.model,
                          p.targetStore, p.pixelWidth,   p.pixelHeight};
    const vq::Device device = vq::classifyDevice(facts);
    return {device.store, device.OS};
}

}  // namespace

int main(int argc, char** argv) {
    // The settings are loaded before the arguments are read, so that each option can overwrite its
    // default.
    const auto load = vq::loadAppConfig(vq::standardSettingsSources(resources(argv[0]).string()));
    vexa::CheckOptions options;
    options.serviceURL = load.config->serverURL;
    options.user = load.config->serverKEY;
    options.password = load.config->serverPASS;
    auto [store, os] = storeOsOf(plat::defaultDeviceProfile());
    bool allStores = false, json = false, quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument, whatever it looks like, and moves i past it so the loop does
        // not read it as an option. With none left it exits with 2.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::cerr << "vexa-content-check: " << arg << " needs a value\n";
                std::exit(2);
            }
            out = argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (arg == "--user") {
            value(options.user);
        } else if (arg == "--password") {
            value(options.password);
        } else if (arg == "--store") {
            value(store);
        } else if (arg == "--os") {
            value(os);
        } else if (arg == "--all-stores") {
            allStores = true;
        } else if (arg == "--json") {
            json = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (!arg.starts_with("-") &&
                   (arg.starts_with("http://") || arg.starts_with("https://"))) {
            options.serviceURL = arg;
        } else {
            std::cerr << "vexa-content-check: unknown argument " << arg << "\n";
            usage();
            return 2;
        }
    }
    if (allStores) {
        std::set<std::pair<std::string, std::string>> seen;
        // Several profiles can map to the same pair; the set lets each pair through once, in the
        // order of the profiles. The values of --store and --os are not used here.
        for (const auto& profile : plat::deviceProfiles())
            if (seen.insert(storeOsOf(profile)).second)
                options.storeOs.push_back(storeOsOf(profile));
    } else {
        options.storeOs = {{store, os}};
    }
    const bool terminal = isatty(STDERR_FILENO);
    if (!quiet)
        options.progress = [terminal](const std::string& step) {
            // On a terminal each step overwrites the one before: return to the line's start, clear
            // it, write. In a file or pipe those codes would be clutter, so each step gets its own
            // line.
            if (terminal)
                std::cerr << "\r\033[K" << step << std::flush;
            else
                std::cerr << step << "\n";
        };
    const vexa::CheckReport report = vexa::checkContent(options);
    // Wipes the last step, so that the report does not start behind it on the same terminal line.
    if (!quiet && terminal) std::cerr << "\r\033[K" << std::flush;
    std::cout << (json ? vexa::reportJson(report) : vexa::reportTable(report));
    // unreachable is tested first because clean() is false in that case too, and the status would
    // come out as 1.
    return report.unreachable ? 2 : report.clean() ? 0 : 1;
}
