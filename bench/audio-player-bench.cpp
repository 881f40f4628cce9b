// The preview player on the real clock against the local content service: from play to
// "started" for a preview not yet loaded and for the loaded one, and the CPU the media
// player takes at rest once a preview was stopped.
#include <sys/resource.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "bench/bench-support.h"

#include <httplib.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "integrations/audio-player.h"
#include "platform/native/media-player.h"
#include "platform/native/native.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "server/content-server.h"

namespace {

namespace fs = std::filesystem;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(p * double(v.size() - 1) + 0.5)];
}

// The content service, a real-clock platform and the player, made once per benchmark.
struct Rig {
    vexa::ContentServer server{[] {
        vexa::ServerOptions o;
        o.port = 0;
        return o;
    }()};
    std::unique_ptr<plat::qt::Backend> backend;
    std::unique_ptr<vq::AudioPlayer> player;
    std::vector<std::string> previews;
    std::vector<vq::PlayerPhase> heard;
    fs::path folder = fs::temp_directory_path() / "vq-bench-audio";

    bool start(benchmark::State& state) {
        plat::qt::ensureApplication(true);
        if (!server.start()) {
            state.SkipWithError(server.error().c_str());
            return false;
        }
        const auto& s = server.settings();
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Get("/json/?type=getPreviewAlbums&num=10&page=1&user=" + s.serverKey +
                              "&password=" + s.serverPass + "&store=google&os=android");
        if (!res) {
            state.SkipWithError("no preview albums");
            return false;
        }
        const auto answer = nlohmann::json::parse(res->body, nullptr, false);
        for (const auto& album : answer.value("getPreviewAlbums", nlohmann::json::array())) {
            for (const auto& track : album["musics"]) {
                const std::string url = track.value("previewURL", "");
                if (!url.empty()) previews.push_back(url);
            }
        }
        fs::remove_all(folder);
        plat::qt::BackendOptions options;
        options.roots.documents = folder / "documents";
        options.roots.temporary = folder / "temporary";
        options.roots.resource = folder / "resource";
        fs::create_directories(options.roots.resource);
        backend = std::make_unique<plat::qt::Backend>(options);
        plat::Native& native = *backend->platform().native;
        player = std::make_unique<vq::AudioPlayer>(
            *backend->platform().runtime, [&native] { return native.newMediaPlayer(); }, nullptr);
        listen();
        return !previews.empty();
    }
    void listen() {
        player->listener = [this](const vq::PlayerEvent& e) { heard.push_back(e.phase); };
    }
    // Milliseconds from play to "started"; negative when it did not start.
    double playToStarted(const std::string& url) {
        heard.clear();
        QElapsedTimer clock;
        clock.start();
        player->play(url);
        const bool started = bench::spinUntil(
            [&] {
                return std::find(heard.begin(), heard.end(), vq::PlayerPhase::Started) !=
                       heard.end();
            },
            5000);
        return started ? double(clock.nsecsElapsed()) / 1e6 : -1;
    }
    ~Rig() {
        player.reset();
        backend.reset();
        fs::remove_all(folder);
    }
};

void reportTimes(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["max_ms"] = percentile(ms, 1);
}

// A preview the player has not loaded: each round releases the player, as a screen
// that is left does, and plays the next track's preview.
void BM_PlayToStartedNotLoaded(benchmark::State& state) {
    Rig rig;
    if (!rig.start(state)) return;
    std::vector<double> times;
    size_t next = 0;
    for (auto _ : state) {
        rig.player->stop(true);
        rig.listen();
        const double ms = rig.playToStarted(rig.previews[next++ % rig.previews.size()]);
        if (ms < 0) {
            state.SkipWithError("a preview did not start");
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    reportTimes(state, times);
}

// The loaded preview, stopped and played again (pause, then play on the same row).
void BM_PlayToStartedLoaded(benchmark::State& state) {
    Rig rig;
    if (!rig.start(state)) return;
    if (rig.playToStarted(rig.previews[0]) < 0) {
        state.SkipWithError("the preview did not start");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        rig.player->stop();
        const double ms = rig.playToStarted(rig.previews[0]);
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    reportTimes(state, times);
}

// Process CPU over 10 s of rest after a preview played and was stopped (Arg 0) or
// stopped and released (Arg 1), as a share of one core.
void BM_CpuAtRestAfterStop(benchmark::State& state) {
    Rig rig;
    if (!rig.start(state)) return;
    for (auto _ : state) {
        if (rig.playToStarted(rig.previews[0]) < 0) {
            state.SkipWithError("the preview did not start");
            return;
        }
        bench::spinUntil([] { return false; }, 500);
        rig.player->stop(state.range(0) == 1);
        bench::spinUntil([] { return false; }, 200);  // the stop settles
        const double before = cpuSeconds();
        QElapsedTimer clock;
        clock.start();
        QEventLoop rest;
        QTimer::singleShot(10000, &rest, &QEventLoop::quit);
        rest.exec();
        const double wall = double(clock.nsecsElapsed()) / 1e9;
        state.counters["cpu_percent_of_core"] = 100 * (cpuSeconds() - before) / wall;
        state.SetIterationTime(wall);
    }
}

BENCHMARK(BM_PlayToStartedNotLoaded)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayToStartedLoaded)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpuAtRestAfterStop)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
