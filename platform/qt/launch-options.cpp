#include "platform/qt/launch-options.h"

#include <algorithm>
#include <charconv>

#include "platform/system/device-profile.h"

namespace plat::qt {

namespace {

std::optional<int> parseMs(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

std::string profileNames() {
    std::string names;
    for (const auto& p : deviceProfiles()) names += (names.empty() ? "" : ", ") + p.name;
    return names;
}

}  // namespace

LaunchParse parseLaunchOptions(std::span<const std::string> args,
                               std::span<const AppOption> appOptions) {
    LaunchParse r;
    auto& o = r.options;
    for (size_t i = 0; i < args.size() && !r.error; ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--simulator") {
            o.simulator = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--device") {
            if (auto* v = value()) {
                if (!findDeviceProfile(*v))
                    r.error = "unknown device \"" + *v + "\" (known: " + profileNames() + ")";
                else
                    o.device = *v;
            }
        } else if (a == "--screenshot") {
            if (auto* v = value()) o.screenshotFile = *v;
        } else if (a == "--dump-tree") {
            if (auto* v = value()) o.dumpTreeFile = *v;
        } else if (a == "--after") {
            if (auto* v = value()) {
                if (auto ms = parseMs(*v))
                    o.afterMs = *ms;
                else
                    r.error = "--after needs a number of milliseconds, not \"" + *v + "\"";
            }
        } else if (a == "--script") {
            if (auto* v = value()) o.scriptFile = *v;
        } else if (a == "--notify") {
            if (auto* v = value()) o.notification = *v;
        } else if (a.rfind("--notify=", 0) == 0) {
            o.notification = a.substr(9);
        } else if (std::any_of(appOptions.begin(), appOptions.end(),
                               [&](const AppOption& app) { return app.name == a; })) {
            o.appOptions.push_back(a);
        } else {
            r.error =
                (a.rfind('-', 0) == 0 ? "unknown option \"" : "unexpected argument \"") + a + "\"";
        }
    }
    if (!r.error && !o.scriptFile.empty() && o.exitsAfterCapture())
        r.error =
            "--script takes its screenshots and dumps as steps, not with --screenshot or "
            "--dump-tree";
    return r;
}

std::string launchUsage(const std::string& program, std::span<const AppOption> appOptions) {
    std::string app;
    for (const auto& a : appOptions) {
        std::string name = "  " + a.name;
        name.resize(std::max<std::size_t>(name.size() + 1, 23), ' ');
        app += name + a.help + "\n";
    }
    return "Usage: " + program +
           " [options]\n"
           "  --device NAME        device profile: " +
           profileNames() +
           " (default iphone)\n"
           "  --simulator          run in the simulator environment of this host\n"
           "  --screenshot FILE    write the device screen as PNG after --after ms, then exit\n"
           "  --dump-tree FILE     write the display tree as JSON after --after ms, then exit\n"
           "  --after MS           when to capture (default 1000)\n"
           "  --script FILE        carry out the steps of FILE (a JSON list), then exit:\n"
           "                       0 when every step passed, 1 at the first that failed\n"
           "  --debug              write diagnostics to the debug log (stderr)\n"
           "  --notify JSON        open a push notification (in the running app, if there is one)\n"
           "  --help, --version\n" +
           app;
}

}  // namespace plat::qt
