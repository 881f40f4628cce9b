/*
 * Turns a command line into a running Qt app and an exit code. Bad options, help and version
 * return before any Qt object exists. After that the order is fixed: QApplication, then the
 * options, then the backend, which the caller's start fills before notifications are wired and the
 * event loop runs. A capture run ends itself from a timer and reports through its exit code
 * whether its files were written.
 */
#include "platform/qt/run_app.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "platform/display/display.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "platform/qt/native_services.h"
#include "platform/qt/tree_dump.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat::qt {

namespace {

// A variable that is set but empty still counts, since only a null result means unset.
bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Call only once QApplication exists: Qt needs it to work out the program's directory.
std::filesystem::path resourceDir() {
    if (const char* dir = std::getenv("VELIMAR_RESOURCES")) return dir;
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
           "resources";
}

// Writes what --screenshot and --dump-tree asked for; false when a file could not be written.
bool capture(Backend& backend, const LaunchOptions& o) {
    bool ok = true;
    if (!o.screenshotFile.empty()) {
        backend.renderFrame(true);
        // The save stands left of && so that it runs whatever ok holds; a failed screenshot
        // likewise does not stop the tree dump below.
        ok = backend.saveScreenshot(o.screenshotFile) && ok;
    }
    if (!o.dumpTreeFile.empty()) {
        std::ofstream out(o.dumpTreeFile);
        out << dumpTree(*backend.platform().display, backend.platform().scenes).dump(2) << "\n";
        ok = bool(out) && ok;
    }
    return ok;
}

}  // namespace

int runApp(int argc, char** argv,
           const std::function<void(Backend& backend, const LaunchOptions& options)>& start) {
    const std::string program = argc > 0 ? argv[0] : "velimar-app";
    // min keeps the range valid when argc is 0 (argv to argv, empty); with argc 3 it takes argv[1]
    // and argv[2].
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    const LaunchParse parsed = parseLaunchOptions(args);
    if (parsed.error) {
        std::cerr << program << ": " << *parsed.error << "\n" << launchUsage(program);
        return 2;
    }
    const LaunchOptions& o = parsed.options;
    if (o.help) {
        std::cout << launchUsage(program);
        return 0;
    }
    if (o.version) {
        std::cout << "velimar-app " << VQ_VERSION << "\n";
        return 0;
    }
    setLogEnabled(o.debug);

    // Settled before QApplication is constructed, because Qt picks its platform plugin during
    // construction.
    const bool headless = !hasDisplay();
    prepareApplication(headless);
    QApplication app(argc, argv);
    BackendOptions b;
    // A tapped notification goes to the instance already running, if there is one.
    const std::optional<std::string> notification = notifyArgument(o.extra);
    if (notification && handOverNotification(b.appName, *notification)) return 0;
    b.device = *findDeviceProfile(o.device);
    b.simulator = o.simulator;
    b.window = !headless;
    b.roots = Files::standardRoots("velimar-app", resourceDir());
    // Megabytes for decoded pictures and rasters (default: three screens of pixels).
    if (const char* mb = std::getenv("VELIMAR_PICTUREMEMORY"))
        b.pictureMemoryBytes = std::size_t(std::max(0L, std::strtol(mb, nullptr, 10))) << 20;
    // Declared after app, so it is destroyed first, while QApplication still exists.
    Backend backend(b);
    start(backend, o);
    backend.native().listenForNotifications();
    // Launched by a tapped notification: the push client holds it until it is initialised.
    if (notification) backend.native().openNotification(*notification, false);

    // The timer's callback writes this by reference, so it must outlive app.exec().
    int code = 0;
    if (o.exitsAfterCapture()) {
        backend.platform().runtime->timerPerformWithDelay(o.afterMs, [&](const TimerEvent&) {
            code = capture(backend, o) ? 0 : 1;
            QCoreApplication::exit(code);
        });
    }
    const int loop = app.exec();
    return o.exitsAfterCapture() ? code : loop;
}

}  // namespace plat::qt
