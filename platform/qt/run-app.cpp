#include "platform/qt/run-app.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "platform/display/display.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "platform/qt/native-services.h"
#include "platform/qt/script-session.h"
#include "platform/qt/tree-dump.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat::qt {

namespace {

bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Found without Qt, so that options that only print start nothing: beside the program in
// the build tree, else where the install put them (share/velimar-app beside bin/).
std::filesystem::path resourceDir(const std::string& program) {
    if (const char* dir = std::getenv("VELIMAR_RESOURCES")) return dir;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(program, ec);
    const std::filesystem::path beside = exe.parent_path() / "resources";
    if (std::filesystem::is_directory(beside, ec)) return beside;
    return (exe.parent_path() / VQ_BIN_TO_DATA).lexically_normal();
}

// Writes what --screenshot and --dump-tree asked for; false when a file could not be written.
bool capture(Backend& backend, const LaunchOptions& o) {
    bool ok = true;
    if (!o.screenshotFile.empty()) {
        backend.renderFrame(true);
        ok = backend.saveScreenshot(o.screenshotFile) && ok;
    }
    if (!o.dumpTreeFile.empty()) {
        std::ofstream out(o.dumpTreeFile);
        out << dumpTree(*backend.platform().display, backend.platform().scenes).dump(2) << "\n";
        ok = bool(out) && ok;
    }
    return ok;
}

// The desktop's view of the window: which entry it belongs to, its icon.
void applyWindowLook(const AppEntry& entry, const std::filesystem::path& resources) {
    if (!entry.desktopFileName.empty())
        QGuiApplication::setDesktopFileName(QString::fromStdString(entry.desktopFileName));
    if (!entry.iconFile.empty())
        QGuiApplication::setWindowIcon(
            QIcon(QString::fromStdString((resources / entry.iconFile).string())));
}

}  // namespace

int runApp(int argc, char** argv, const AppEntry& entry) {
    const std::string program = argc > 0 ? argv[0] : "velimar-app";
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    const LaunchParse parsed = parseLaunchOptions(args, entry.options);
    if (parsed.error) {
        std::cerr << program << ": " << *parsed.error << " (see --help)\n";
        return 2;
    }
    const LaunchOptions& o = parsed.options;
    if (o.help) {
        std::cout << launchUsage(program, entry.options);
        return 0;
    }
    if (o.version) {
        std::cout << "velimar-app " << VQ_VERSION << "\n";
        return 0;
    }
    setLogEnabled(o.debug);
    const std::filesystem::path resources = resourceDir(program);
    if (entry.beforeStart)
        if (auto code = entry.beforeStart(o, resources)) return *code;
    // A window with nowhere to show would run unseen and never end.
    if (!o.offscreen && !hasDisplay() && !std::getenv("QT_QPA_PLATFORM")) {
        std::cerr << program
                  << ": no display to show the window on: start it from a desktop session, or "
                     "give --offscreen to run without a window\n";
        return 2;
    }
    // A refused script never starts the app.
    std::unique_ptr<ScriptSession> script;
    if (!o.scriptFile.empty() && !(script = ScriptSession::load(o.scriptFile, std::cerr))) return 2;

    const bool headless = o.offscreen || !hasDisplay();
    prepareApplication(headless);
    QApplication app(argc, argv);
    settleApplication();
    BackendOptions b;
    b.roots = Files::standardRoots(b.appName, resources);
    // One app, one window: a launch for the same user and data goes to the copy already
    // running, with its notification if it has one. Scripts and captures are runs apart.
    if (!script && !o.exitsAfterCapture() &&
        handOverNotification(b.appName, b.roots.documents,
                             o.notification.value_or(kShowOnlyPayload)))
        return 0;
    applyWindowLook(entry, resources);
    // The web engine's and the media library's own messages are not the user's.
    TerminalQuiet quiet(!o.debug);
    b.device = *findDeviceProfile(o.device);
    b.simulator = o.simulator;
    b.window = !headless;
    b.title = o.simulator ? entry.title + " — " + o.device : entry.title;
    // A flow offscreen runs on the app's own time (VELIMAR_REALTIME=1: on the wall clock).
    b.skipIdleTime = script && headless && !std::getenv("VELIMAR_REALTIME");
    // Megabytes for decoded pictures and rasters (default: three screens of pixels).
    if (const char* mb = std::getenv("VELIMAR_PICTUREMEMORY"))
        b.pictureMemoryBytes = std::size_t(std::max(0L, std::strtol(mb, nullptr, 10))) << 20;
    Backend backend(b);
    entry.start(backend, o);
    // A capture stays apart from the copy the user may have open.
    if (!o.exitsAfterCapture()) backend.native().listenForNotifications();
    // Launched by a tapped notification: the push client holds it until it is initialised.
    if (o.notification) backend.native().openNotification(*o.notification, false);

    int code = 0;
    if (o.exitsAfterCapture()) {
        backend.platform().runtime->timerPerformWithDelay(o.afterMs, [&](const TimerEvent&) {
            code = capture(backend, o) ? 0 : 1;
            QCoreApplication::exit(code);
        });
    }
    if (script) script->start(backend);
    const int loop = app.exec();
    quiet.end();
    if (script) return script->finish(std::cerr);
    return o.exitsAfterCapture() ? code : loop;
}

}  // namespace plat::qt
