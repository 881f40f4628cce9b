// The preview player and the artist's feed in the real app on the real clock, 1080 x 1920,
// against the local content service: a progress tick's frame, next to "started", and the
// feed of 30 post groups (pictures cached) scrolling.
// The scroll view before Qt, whose "emit" macro would clash with a member of that name.
#include "platform/widget/scroll-view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include "bench/bench-support.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "content/content-client.h"
#include "context/context.h"
#include "integrations/audio-player.h"
#include "platform/display/display.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "platform/scene/scene-manager.h"
#include "platform/system/device-profile.h"
#include "platform/touch/touch.h"
#include "screens/scene-direct-from-artist.h"
#include "screens/scene-preview-player.h"
#include "server/content-server.h"
#include "shell/start-up.h"
#include "toolkit/button.h"

namespace {

namespace fs = std::filesystem;

double at(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The app booted to its home screen on the android profile (1080 x 1920).
struct App {
    // Port 0 conventionally asks the system for a free port, so start() reads the address back
    // from the server.
    explicit App(std::string dataDir = {})
        : server([&] {
              vexa::ServerOptions o;
              o.port = 0;
              o.dataDir = std::move(dataDir);
              return o;
          }()) {}
    // Declared first, so it is destroyed after the other members and still exists while the
    // destructor takes down the app that talks to it.
    vexa::ContentServer server;
    fs::path folder = fs::temp_directory_path() / "vq-bench-previews";
    std::unique_ptr<plat::qt::Backend> backend;
    std::unique_ptr<vq::Context> ctx;

    // On false the benchmark is already marked as skipped, and ctx and backend may still be null,
    // so the caller must return without using them.
    bool start(benchmark::State& state) {
        plat::qt::ensureApplication(true);
        if (!server.start()) {
            state.SkipWithError(server.error().c_str());
            return false;
        }
        // Leftovers of an earlier run would give this one documents and temporary files it did not
        // make.
        fs::remove_all(folder);
        const fs::path resources =
            fs::path(QCoreApplication::applicationDirPath().toStdString()) / "resources";
        std::ifstream shipped(resources / "config" / "settings.json");
        // With exceptions off, a missing or malformed file gives a discarded value; the next line
        // turns that into an empty object, so the keys below can still be set.
        nlohmann::json s = nlohmann::json::parse(shipped, nullptr, false);
        if (!s.is_object()) s = nlohmann::json::object();
        // These four keys replace the shipped ones, pointing the app at the local service with the
        // keys that service itself holds.
        s["serverURL"] = server.serviceUrl();
        s["probeURL"] = server.baseUrl() + "/ping";
        s["serverKEY"] = server.settings().serverKey;
        s["serverPASS"] = server.settings().serverPass;
        plat::qt::BackendOptions options;
        options.device = *plat::findDeviceProfile("android");
        options.roots = {folder / "documents", folder / "temporary", resources};
        backend = std::make_unique<plat::qt::Backend>(options);
        vq::StartOptions startOptions;
        startOptions.settings.shipped = s.dump();
        ctx = vq::startApp(backend->platform(), startOptions);
        auto& scenes = *backend->platform().scenes;
        if (!bench::spinUntil([&] { return scenes.getSceneName("current") == "scene-first"; },
                              10000)) {
            state.SkipWithError("the home screen did not come");
            return false;
        }
        return true;
    }
    // The context goes before the backend whose platform it was started on, and the folder last,
    // once neither can use it. After a failed start the pointers are null and the resets do
    // nothing.
    ~App() {
        ctx.reset();
        backend.reset();
        fs::remove_all(folder);
    }
    // The condition never holds, so the wait runs to its full limit.
    void settle(qint64 ms) {
        bench::spinUntil([] { return false; }, ms);
    }
    // Press and release both land on the middle of the bounds (xMin 100 and xMax 180 give 140),
    // with no event loop turn between them.
    void tap(const plat::DisplayObject& obj) {
        const auto b = obj.contentBounds();
        auto& touch = *backend->platform().touch;
        touch.inject(plat::TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        touch.inject(plat::TouchPhase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    // Fetches the albums first, because the scene takes them as a parameter. A failed request
    // leaves page empty, so it ends like a list with fewer than two albums: skipped, with null
    // returned.
    vq::ScenePreviewPlayer* openPlayer(benchmark::State& state) {
        vq::AlbumList page;
        bool done = false;
        ctx->SERVER->getPreviewAlbums(10, 1, [&](const vq::Result<vq::AlbumList>& r) {
            if (r.data) page = *r.data;
            done = true;
        });
        if (!bench::spinUntil([&] { return done; }, 5000) || page.size() < 2) {
            state.SkipWithError("no preview albums");
            return nullptr;
        }
        plat::GotoOptions o;
        o.params.set(vq::ScenePreviewPlayer::kAlbumsList, page);
        o.params.set(vq::ScenePreviewPlayer::kSelectedAlbumIndex, 1);
        backend->platform().scenes->gotoScene("scene-preview-player", o);
        // The scene needs event loop time to come up before it is looked up and its controls are
        // used.
        settle(1500);
        return static_cast<vq::ScenePreviewPlayer*>(
            backend->platform().scenes->getScene("scene-preview-player"));
    }
};

// One "progress" tick of the player while it plays: only the bar and the times change.
void BM_PlayerProgressTick(benchmark::State& state) {
    App app;
    if (!app.start(state)) return;
    vq::ScenePreviewPlayer* player = app.openPlayer(state);
    if (!player) return;
    // A forced frame before the loop keeps the cost of the first full drawing out of the samples.
    app.backend->renderFrame(true);
    std::vector<double> frames;
    int drawn = 0;
    double t = 0;
    for (auto _ : state) {
        // The position runs from 0.5 to 29 and wraps, 58 ticks a lap, so it stays short of the 30
        // s total; 200 iterations make three laps and 26 ticks.
        t += 0.5;
        if (t > 29) t = 0.5;
        vq::PlayerEvent e;
        e.phase = vq::PlayerPhase::Progress;
        e.currentTime = t;
        e.totalTime = 30;
        // Calling the screen's listener directly places the tick exactly here, without waiting for
        // the audio player to report one.
        app.ctx->PLAYER->listener(e);
        // The fill glides on towards the next tick over the next frames.
        for (int i = 0; i < 3; ++i) {
            // Events run before the clock is read, so the sample holds the rendering alone.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            const auto t0 = std::chrono::steady_clock::now();
            // A pass where renderFrame returns false adds no sample, so idle passes do not pull
            // the median down.
            if (app.backend->renderFrame()) {
                frames.push_back(msSince(t0));
                drawn = app.backend->lastRender().drawn;
            }
        }
    }
    state.counters["median_ms"] = at(frames, 0.5);
    state.counters["p99_ms"] = at(frames, 0.99);
    state.counters["drawn"] = drawn;
}
// At most 600 samples, three per tick; with all of them, p99 is index 594, the sixth largest.
BENCHMARK(BM_PlayerProgressTick)->Iterations(200)->Unit(benchmark::kMillisecond);

// From the release of "next" to the audio player's "started" for that album's preview.
void BM_PlayerNextToStarted(benchmark::State& state) {
    App app;
    if (!app.start(state)) return;
    vq::ScenePreviewPlayer* player = app.openPlayer(state);
    if (!player) return;
    std::vector<double> times;
    for (auto _ : state) {
        bool started = false;
        // Read before the tap, so the screen's own handling of the touch counts too.
        const auto t0 = std::chrono::steady_clock::now();
        app.tap(*player->controls().next);
        // The screen installed its listener for the new album; hear "started" through it.
        auto screen = app.ctx->PLAYER->listener;
        // The old listener is captured by value, because this assignment replaces the one it was
        // copied from.
        app.ctx->PLAYER->listener = [&, screen](const vq::PlayerEvent& e) {
            // The flag lets one tap add one sample at most, even if "started" is reported again.
            if (e.phase == vq::PlayerPhase::Started && !started) {
                started = true;
                times.push_back(msSince(t0));
            }
            // Passing the event on keeps the screen working as it would without the measurement.
            if (screen) screen(e);
        };
        if (!bench::spinUntil([&] { return started; }, 5000)) {
            state.SkipWithError("no start");
            break;
        }
        // A pause between taps, outside the measured time.
        app.settle(300);
    }
    state.counters["median_ms"] = at(times, 0.5);
    state.counters["max_ms"] = at(times, 1.0);
}
BENCHMARK(BM_PlayerNextToStarted)->Iterations(12)->Unit(benchmark::kMillisecond);

// The sample content with its posts twice over, so that three pages hold 30 post groups.
std::string twiceThePosts() {
    const fs::path dir = fs::temp_directory_path() / "vq-bench-feed-data";
    // Starting from an empty folder keeps a rerun from meeting files that are already there.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(vexa::ContentServer::defaultDataDir()))
        fs::copy(entry.path(), dir / entry.path().filename());
    std::ifstream in(dir / "social.json");
    nlohmann::json social = nlohmann::json::parse(in);
    // A separate copy, since pushing into the array being walked could invalidate the loop's
    // iterators. n posts become 2n, the repeats after the originals.
    const nlohmann::json posts = social["posts"];
    for (const auto& post : posts) social["posts"].push_back(post);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // server gets the path.
    std::ofstream(dir / "social.json") << social.dump();
    return dir.string();
}

// The feed with 30 post groups, their pictures in the cache, flung down and back.
void BM_FeedScroll(benchmark::State& state) {
    App app(twiceThePosts());
    if (!app.start(state)) return;
    auto& scenes = *app.backend->platform().scenes;
    scenes.gotoScene("scene-direct-from-artist", {});
    app.settle(600);
    auto* feed =
        static_cast<vq::SceneDirectFromArtist*>(scenes.getScene("scene-direct-from-artist"));
    auto& list = *feed->list();
    // Waits for 10, 20, then 30 cards and asks for the next page after the first two. A list with
    // no load-more button ends the wait early.
    for (int page = 1; page <= 3; ++page) {
        bench::spinUntil(
            [&] { return list.cardCount() >= size_t(page) * 10 || !list.loadMoreButton(); }, 5000);
        if (page < 3 && list.loadMoreButton()) list.getContent(false);
    }
    bench::spinUntil([&] { return list.cardCount() >= 30; }, 5000);
    app.settle(3000);  // the pictures arrive and fade in
    plat::ScrollView& scroll = list.scrollView();
    // A list shorter than its view gives 0 instead of a negative range.
    const double range = std::max(0.0, scroll.contentHeight() - scroll.viewHeight());
    bench::BackAndForth position;
    std::vector<double> frames;
    for (auto _ : state) {
        const double offset = position.next(range);
        // Scrolling down moves the content up, hence the sign: offset 400 is passed as -400.
        scroll.scrollToPosition({}, -offset, 0);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const auto t0 = std::chrono::steady_clock::now();
        app.backend->renderFrame();
        // Unlike the progress tick, each pass is counted whatever renderFrame returns, giving 1500
        // samples.
        frames.push_back(msSince(t0));
    }
    // The waits above can time out without failing, so this shows how many groups were really
    // scrolled.
    state.counters["groups"] = double(list.cardCount());
    state.counters["median_ms"] = at(frames, 0.5);
    state.counters["p99_ms"] = at(frames, 0.99);
}
BENCHMARK(BM_FeedScroll)->Iterations(1500)->Unit(benchmark::kMillisecond);

}  // namespace
