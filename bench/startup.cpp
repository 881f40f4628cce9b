// Start-up on the real clock against the local content service: from the start to the
// splash's first drawn frame, and to the home screen shown and taking touches.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/context.h"
#include "app/main.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/device_profile.h"
#include "server/content_server.h"

namespace {

namespace fs = std::filesystem;

// The resources next to the program (the build renders them there).
fs::path resources() {
    return fs::path(QCoreApplication::applicationDirPath().toStdString()) / "resources";
}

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

// Runs the Qt event loop (which drives the app's runtime on the real clock) until done.
bool spinUntil(const std::function<bool()>& done, qint64 timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

void BM_StartupToHome(benchmark::State& state) {
    // Made once per process, as at a launch; every iteration then starts the app afresh.
    QElapsedTimer process;
    process.start();
    plat::qt::ensureApplication(true);
    const double applicationMs = double(process.nsecsElapsed()) / 1e6;
    vexa::ServerOptions serverOptions;
    serverOptions.port = 0;
    vexa::ContentServer server(serverOptions);
    if (!server.start()) {
        state.SkipWithError(server.error().c_str());
        return;
    }
    const std::string settings = settingsFor(server);
    double splashTotal = 0, homeTotal = 0;
    for (auto _ : state) {
        const fs::path folder =
            fs::temp_directory_path() / ("vq-bench-" + std::to_string(state.iterations()));
        fs::remove_all(folder);
        QElapsedTimer clock;
        clock.start();
        plat::qt::BackendOptions options;
        options.device = plat::defaultDeviceProfile();
        options.roots.documents = folder / "documents";
        options.roots.temporary = folder / "temporary";
        options.roots.resource = resources();
        auto backend = std::make_unique<plat::qt::Backend>(options);
        vq::StartOptions start;
        start.settings.shipped = settings;
        auto ctx = vq::startApp(backend->platform(), start);
        auto& scenes = *backend->platform().scenes;

        spinUntil(
            [&] {
                return scenes.getSceneName("current") == "scene-loading" && backend->renderFrame();
            },
            5000);
        const double splashMs = double(clock.nsecsElapsed()) / 1e6;
        const bool home = spinUntil(
            [&] {
                return scenes.getSceneName("current") == "scene-first" && !scenes.isTransitioning();
            },
            10000);
        const double homeMs = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(homeMs / 1000);
        if (!home) {
            state.SkipWithError("the home screen did not come");
            break;
        }
        splashTotal += splashMs;
        homeTotal += homeMs;
        ctx.reset();
        backend.reset();
        fs::remove_all(folder);
    }
    const double n = double(state.iterations());
    state.counters["qt_application_ms"] = applicationMs;
    state.counters["splash_ms"] = splashTotal / n;
    state.counters["home_ms"] = homeTotal / n;
    // The boot waits 800 ms on the splash and slides 400 ms: what we add on top of that.
    state.counters["home_over_1200_ms"] = homeTotal / n - 1200;
}

BENCHMARK(BM_StartupToHome)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
