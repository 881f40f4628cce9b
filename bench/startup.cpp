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

#include "bench/bench-support.h"
#include "context/context.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "platform/scene/scene-manager.h"
#include "platform/system/device-profile.h"
#include "server/content-server.h"
#include "shell/start-up.h"

namespace {

namespace fs = std::filesystem;

void BM_StartupToHome(benchmark::State& state) {
    // Made once per process, as at a launch; every iteration then starts the app afresh.
    QElapsedTimer process;
    process.start();
    plat::qt::ensureApplication(true);
    const double applicationMs = double(process.nsecsElapsed()) / 1e6;
    std::string error;
    const auto server = bench::startServer(error);
    if (!server) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string settings = bench::settingsFor(*server);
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
        options.roots.resource = bench::resources();
        auto backend = std::make_unique<plat::qt::Backend>(options);
        vq::StartOptions start;
        start.settings.shipped = settings;
        auto ctx = vq::startApp(backend->platform(), start);
        auto& scenes = *backend->platform().scenes;

        bench::spinUntil(
            [&] {
                return scenes.getSceneName("current") == "scene-loading" && backend->renderFrame();
            },
            5000);
        const double splashMs = double(clock.nsecsElapsed()) / 1e6;
        const bool home = bench::spinUntil(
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
