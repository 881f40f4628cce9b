/*
 * Reads the command line by way of one static table, whose entries pair an option's name and help
 * with a function that checks and stores its value. parseLaunchOptions splits each argument, finds
 * its entry and runs that function, stopping at the first error; names missing from the table are
 * looked up among the app's own options. launchUsage prints the same table, followed by the app's
 * options.
 */
#include "platform/qt/launch-options.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "platform/services/notification-payload.h"
#include "platform/system/device-profile.h"

namespace plat::qt {

namespace {

// from_chars stops at the first character that is not part of a number, so the end check is what
// refuses "10s". Empty text and numbers too large for an int come back as an error code, "-5"
// fails the sign check, and "0" is accepted.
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

// What an option does with its value (empty for a switch); an error text refuses it.
using Apply = std::function<std::optional<std::string>(LaunchOptions&, const std::string&)>;

// An empty value does two jobs: the parser then takes no argument for the option, and the help
// prints no placeholder after its name.
struct OptionSpec {
    std::string name;   // "--device"
    std::string value;  // "NAME"; empty: a switch
    std::string help;
    Apply apply;
};

// Has the optional type that Apply returns, so a lambda ending in it needs no written return type
// unless it also returns a text.
std::optional<std::string> none() {
    return std::nullopt;
}

// One table for the parser and the help, so the two never disagree.
const std::vector<OptionSpec>& platformOptions() {
    // Built on the first call and kept until the process ends, so the device names in the help are
    // those known at that moment.
    static const std::vector<OptionSpec> specs = {
        {"--device", "NAME", "device profile: " + profileNames() + " (default iphone)",
         [](LaunchOptions& o, const std::string& v) -> std::optional<std::string> {
             // Checked before storing: a refused name leaves the earlier device in place.
             if (!findDeviceProfile(v))
                 return "unknown device \"" + v + "\" (known: " + profileNames() + ")";
             o.device = v;
             return none();
         }},
        {"--simulator", "", "run in the simulator environment of this host",
         [](LaunchOptions& o, const std::string&) {
             o.simulator = true;
             return none();
         }},
        {"--offscreen", "", "run without a window (screenshots, dumps, scripts, no display)",
         [](LaunchOptions& o, const std::string&) {
             o.offscreen = true;
             return none();
         }},
        {"--screenshot", "FILE", "write the device screen as PNG after --after ms, then exit",
         [](LaunchOptions& o, const std::string& v) {
             o.screenshotFile = v;
             return none();
         }},
        {"--dump-tree", "FILE", "write the display tree as JSON after --after ms, then exit",
         [](LaunchOptions& o, const std::string& v) {
             o.dumpTreeFile = v;
             return none();
         }},
        {"--after", "MS", "when to capture (default 1000)",
         [](LaunchOptions& o, const std::string& v) -> std::optional<std::string> {
             const auto ms = parseMs(v);
             if (!ms) return "--after needs a number of milliseconds, not \"" + v + "\"";
             o.afterMs = *ms;
             return none();
         }},
        {"--script", "FILE",
         "carry out the steps of FILE (a JSON list), then exit:\n"
         "0 when every step passed, 1 at the first that failed",
         [](LaunchOptions& o, const std::string& v) {
             o.scriptFile = v;
             return none();
         }},
        {"--notify", "JSON", "open a push notification (in the running app, if there is one)",
         [](LaunchOptions& o, const std::string& v) -> std::optional<std::string> {
             // Parsed only to check it. The text itself is stored, so whoever opens the
             // notification parses it again.
             if (!parseNotificationPayload(v))
                 return "--notify needs a JSON object such as '{\"agenda\": true}', not \"" + v +
                        "\"";
             o.notification = v;
             return none();
         }},
        {"--debug", "",
         "write diagnostics to the debug log (stderr), with the web engine's and "
         "the media library's own",
         [](LaunchOptions& o, const std::string&) {
             o.debug = true;
             return none();
         }},
        {"--help", "", "show this help and exit",
         [](LaunchOptions& o, const std::string&) {
             o.help = true;
             return none();
         }},
        {"--version", "", "print the version and exit",
         [](LaunchOptions& o, const std::string&) {
             o.version = true;
             return none();
         }},
    };
    return specs;
}

}  // namespace

LaunchParse parseLaunchOptions(std::span<const std::string> args,
                               std::span<const AppOption> appOptions) {
    LaunchParse r;
    auto& o = r.options;
    const auto& specs = platformOptions();
    // Options before the first error stay applied and later ones are not read, so the caller must
    // look at error before using the options.
    for (size_t i = 0; i < args.size() && !r.error; ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;  // --opt=value
        // Only the first "=" splits, so --script=a=b gives the value "a=b". An empty value still
        // counts as given: "--help=" is refused as a switch with a value.
        if (name.rfind("--", 0) == 0) {
            if (const auto eq = name.find('='); eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        if (name == "-h") name = "--help";
        const auto spec = std::find_if(specs.begin(), specs.end(),
                                       [&](const OptionSpec& s) { return s.name == name; });
        // The app's options are looked up only here, so a platform option wins over an app option
        // of the same name.
        if (spec == specs.end()) {
            const bool app = std::any_of(appOptions.begin(), appOptions.end(),
                                         [&](const AppOption& a) { return a.name == name; });
            if (app && !inlineValue)
                o.appOptions.push_back(name);
            else if (app)
                r.error = name + " takes no value";
            else
                r.error =
                    (name.rfind('-', 0) == 0 ? "unknown option \"" : "unexpected argument \"") +
                    args[i] + "\"";
            continue;
        }
        std::string value;
        if (spec->value.empty()) {
            if (inlineValue) {
                r.error = name + " takes no value";
                continue;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is taken even when it starts with a dash, and skipped by the loop:
            // "--after -5" reaches parseMs as "-5" and is refused there.
            value = args[++i];
        } else {
            r.error = name + " needs a value (" + spec->value + ")";
            continue;
        }
        r.error = spec->apply(o, value);
    }
    // Checked once all arguments are read, so the clash is found whichever option came first.
    if (!r.error && !o.scriptFile.empty() && o.exitsAfterCapture())
        r.error =
            "--script takes its screenshots and dumps as steps, not with --screenshot or "
            "--dump-tree";
    return r;
}

std::string launchUsage(const std::string& program, std::span<const AppOption> appOptions) {
    constexpr std::size_t kColumn = 23;
    std::string text = "Usage: " + program +
                       " [options]\n"
                       "Options take their value as --option VALUE or --option=VALUE.\n";
    auto line = [&](std::string head, const std::string& help) {
        head = "  " + head;
        // Help starts at column 23, or one space after a longer head: "  --screenshot FILE" has 19
        // characters and gets 4 spaces, while a head of 30 grows to 31.
        head.resize(std::max(head.size() + 1, kColumn), ' ');
        std::string indented;
        for (char c : help) {
            indented += c;
            // Later lines of a help text line up with the column, not with the end of a long head.
            if (c == '\n') indented += std::string(kColumn, ' ');
        }
        text += head + indented + "\n";
    };
    for (const auto& s : platformOptions())
        line(s.name + (s.value.empty() ? "" : " " + s.value) + (s.name == "--help" ? ", -h" : ""),
             s.help);
    for (const auto& a : appOptions) line(a.name, a.help);
    return text;
}

}  // namespace plat::qt
