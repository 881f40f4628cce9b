/*
 * Sets up the surroundings a bench runs in and turns its samples into counters. androidBackend
 * creates the Qt application before the backend and then adds the fonts; AndroidScreen lays an
 * environment over that. startToHome instead runs the whole app on a backend of its own, pointed
 * at a server by settingsFor. The polling waits all go through spinUntil, and whatever stands on a
 * backend must be released before it.
 */
#include "bench/bench-support.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "context/app-fonts.h"
#include "context/context.h"
#include "platform/display/display.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "platform/scene/scene-manager.h"
#include "platform/system/device-profile.h"
#include "server/content-server.h"
#include "shell/start-up.h"
#include "toolkit/environment.h"

namespace bench {

// Takes the nearest rank: for 200 times the p99 is 0.99 * 199 + 0.5 = 197.51, cut to entry 197.
// Sorts ms_ in place and gives 0 when it is empty.
double Frames::at(double quantile) {
    if (ms_.empty()) return 0;
    if (!sorted_) std::sort(ms_.begin(), ms_.end());
    sorted_ = true;
    const auto i = std::size_t(quantile * double(ms_.size() - 1) + 0.5);
    return ms_[std::min(i, ms_.size() - 1)];
}

void Frames::report(benchmark::State& state, const std::string& prefix) {
    state.counters[prefix + "frames"] = double(size());
    state.counters[prefix + "median_ms"] = at(0.5);
    state.counters[prefix + "p99_ms"] = at(0.99);
    state.counters[prefix + "max_ms"] = at(1);
}

bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Each round reads the first word of a line and skips the rest; without a VmRSS line the result is
// 0.
double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

Memory memory() {
    Memory m;
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        double kb = 0;
        // The number is read just for these keys: other lines can hold text, on which the read
        // would fail and end the loop.
        if (key == "VmRSS:" || key == "RssAnon:" || key == "RssFile:" || key == "RssShmem:")
            status >> kb;
        if (key == "VmRSS:") m.resident = kb / 1024;
        if (key == "RssAnon:") m.anonymous = kb / 1024;
        if (key == "RssFile:" || key == "RssShmem:") m.files += kb / 1024;
        status.ignore(1 << 12, '\n');
    }
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks that the allocator maps on their own are counted in hblkhd and not in uordblks,
    // so the bytes in use need both.
    m.heapInUse = double(heap.uordblks + heap.hblkhd) / (1 << 20);
    m.heapHeld = double(heap.fordblks) / (1 << 20);
    return m;
}

void reportMemory(benchmark::State& state, const std::string& prefix) {
    const Memory m = memory();
    state.counters[prefix + "rss_mb"] = m.resident;
    state.counters[prefix + "anon_mb"] = m.anonymous;
    state.counters[prefix + "file_mb"] = m.files;
    state.counters[prefix + "heap_mb"] = m.heapInUse;
    state.counters[prefix + "heap_free_mb"] = m.heapHeld;
    std::error_code ec;
    int threads = 0;
    // The folder has one entry per thread. With the error code, a failed read ends the count
    // instead of throwing.
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++threads;
    state.counters[prefix + "threads"] = threads;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

std::filesystem::path buildDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::filesystem::path resources() {
    return buildDir() / "resources";
}

std::unique_ptr<plat::qt::Backend> androidBackend(const std::filesystem::path& folder,
                                                  BenchClock clock) {
    plat::qt::ensureApplication(true);
    plat::qt::BackendOptions o;
    o.device = *plat::findDeviceProfile("android");
    o.virtualClock = clock == BenchClock::Virtual;
    // Documents and temporary lie under `folder`; the resources are the build's own, so removing
    // `folder` leaves them in place.
    o.roots = {folder / "documents", folder / "temporary", resources()};
    std::filesystem::create_directories(o.roots.documents);
    std::filesystem::create_directories(o.roots.temporary);
    auto backend = std::make_unique<plat::qt::Backend>(o);
    vq::loadAppFonts(resources(), [&](const std::string& name, const std::filesystem::path& file) {
        return backend->addFont(name, file);
    });
    return backend;
}

AndroidScreen::AndroidScreen(const std::string& name, BenchClock clock)
    : folder(std::filesystem::temp_directory_path() /
             ("vq-" + name + "-bench-" + std::to_string(getpid()))),
      backend(androidBackend(folder, clock)),
      env(std::make_unique<vq::Environment>(backend->platform())) {}

// The environment uses the backend's platform, so it goes first, and the files go last. Errors of
// the removal are dropped, as a destructor must not throw.
AndroidScreen::~AndroidScreen() {
    env.reset();
    backend.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

plat::Display& AndroidScreen::display() {
    return *backend->platform().display;
}

std::unique_ptr<vexa::ContentServer> startServer(std::string& error) {
    vexa::ServerOptions options;
    options.port = 0;
    auto server = std::make_unique<vexa::ContentServer>(options);
    if (server->start()) return server;
    error = server->error();
    return nullptr;
}

// A missing or broken settings file parses to a non-object and is replaced by an empty object, so
// the four server entries are still set. Call it on a started server, since port 0 becomes a real
// port only then.
std::string settingsFor(const vexa::ContentServer& server) {
    std::ifstream shipped(resources() / "config" / "settings.json");
    nlohmann::json s = nlohmann::json::parse(shipped, nullptr, false);
    if (!s.is_object()) s = nlohmann::json::object();
    s["serverURL"] = server.serviceUrl();
    s["probeURL"] = server.baseUrl() + "/ping";
    s["serverKEY"] = server.settings().serverKey;
    s["serverPASS"] = server.settings().serverPass;
    return s.dump();
}

bool RunningApp::startToHome(const vexa::ContentServer& server, const std::filesystem::path& home) {
    plat::qt::ensureApplication(!hasDisplay());
    // Wiped first, so that nothing stored by an earlier run changes this start.
    std::filesystem::remove_all(home);
    plat::qt::BackendOptions o;
    o.device = *plat::findDeviceProfile("android");
    o.window = hasDisplay();
    o.roots = {home / "documents", home / "temporary", resources()};
    std::filesystem::create_directories(o.roots.documents);
    std::filesystem::create_directories(o.roots.temporary);
    backend = std::make_unique<plat::qt::Backend>(o);
    vq::StartOptions start;
    start.settings.shipped = settingsFor(server);
    ctx = vq::startApp(backend->platform(), start);
    return sceneAtRest(*backend->platform().scenes, "scene-first");
}

bool sceneAtRest(plat::SceneManager& scenes, const std::string& name, double timeoutMs) {
    return spinUntil(
        [&] { return scenes.getSceneName("current") == name && !scenes.isTransitioning(); },
        timeoutMs);
}

// The condition is tested before the timeout, so one that already holds succeeds even with a
// timeout of 0. It polls without sleeping and keeps a core busy.
bool spinUntil(const std::function<bool()>& done, double timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (double(t.elapsed()) > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

void spinFor(double ms) {
    spinUntil([] { return false; }, ms);
}

// exec blocks until the timer quits the loop, so the thread can sleep between events, which
// spinFor does not allow.
void sleepInEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace bench
