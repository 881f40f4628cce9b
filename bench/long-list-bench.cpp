// Screens of long lists as a user opens them: the other artists, an album's tracks and a
// month of events, each with 100 and with 10,000 records, on the real app and content
// service (the android screen and the app's fonts, offscreen). Run each case in a process
// of its own, so that its memory is its own, and pinned to one core:
//   taskset -c 2 build/velimar-bench --benchmark_filter='LongList/album_tracks/10000$'
// cold_ms: from the screen asked for to the first frame drawn with its list, the first
// time in the process (service connection, glyphs and pictures new); warm_ms: the median
// of the same once the screen was removed and opened again. rss_mb and heap_mb: the
// process after each opening; heap_growth_mb: heap in use since before the cold one.
// The content service runs as a process of its own, so that its copy of the records is
// not counted as the app's.
#include <benchmark/benchmark.h>

#include "bench/bench-support.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "context/context.h"
#include "platform/display/display.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "platform/scene/scene-manager.h"
#include "platform/widget/scroll-view.h"
#include "screens/scene-agenda.h"
#include "screens/scene-discography.h"
#include "screens/scene-other-artists.h"
#include "server/content-server.h"
#include "shell/start-up.h"
#include "toolkit/table-view.h"

// Last: Qt defines `emit`, a name the platform uses.
#include <QCoreApplication>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int kWarmRuns = 5;

json sample(const std::string& file) {
    std::ifstream in(fs::path(vexa::ContentServer::defaultDataDir()) / file);
    return json::parse(in);
}

// The sample artists' first, n times under new names.
json otherArtists(int n) {
    const json model = sample("other-artists.json").at(0);
    json list = json::array();
    for (int i = 1; i <= n; ++i) {
        list.push_back(model);
        list.back()["name"] = "Artista " + std::to_string(i);
    }
    return list;
}

// The sample discography with its first album holding n tracks.
json albumOfTracks(int n) {
    json discography = sample("discography.json");
    json& musics = discography["album"][0]["musics"];
    const json model = musics.at(0);
    musics = json::array();
    for (int i = 1; i <= n; ++i) {
        musics.push_back(model);
        musics.back()["title"] = "Faixa " + std::to_string(i);
    }
    return discography;
}

// n shows this month, on every day of it, and none in the others.
json monthOfEvents(int n) {
    const json model = sample("events.json").at(0);
    json events = json::array();
    for (int i = 0; i < n; ++i) {
        json e = model;
        e["name"] = "Show " + std::to_string(i + 1);
        e["date"] = {{"relMonth", 0}, {"day", 1 + i % 28}, {"hour", 12 + i % 10}, {"min", i % 60}};
        events.push_back(e);
    }
    return events;
}

struct Screen {
    const char* scene;
    const char* file;  // the sample file its records replace
    json (*content)(int records);
    // The list is in and shows its first rows.
    std::function<bool(plat::Scene&)> shown;
};

const Screen kOtherArtists{"scene-other-artists", "other-artists.json", otherArtists,
                           [](plat::Scene& s) {
                               auto* grid = static_cast<vq::SceneOtherArtists&>(s).grid;
                               return grid && grid->content().children().size() > 1;
                           }};
const Screen kAlbumTracks{
    "scene-discography", "discography.json", albumOfTracks, [](plat::Scene& s) {
        const auto& pages = *static_cast<vq::SceneDiscography&>(s).segment(1).pages;
        return pages.list().cardCount() > 0;
    }};
const Screen kMonthOfEvents{"scene-agenda", "events.json", monthOfEvents, [](plat::Scene& s) {
                                auto& agenda = static_cast<vq::SceneAgenda&>(s);
                                return !agenda.loading && agenda.tableView &&
                                       agenda.tableView->getNumRows() > 0;
                            }};

// vexa-content-server on a free port, serving `data`; stopped with the object.
class ServiceProcess {
public:
    explicit ServiceProcess(const fs::path& data) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string program = (bench::buildDir() / "vexa-content-server").string();
        const std::string dataDir = data.string();
        std::vector<char*> argv{const_cast<char*>(program.c_str()),
                                const_cast<char*>("--port"),
                                const_cast<char*>("0"),
                                const_cast<char*>("--quiet"),
                                const_cast<char*>("--data"),
                                const_cast<char*>(dataDir.c_str()),
                                nullptr};
        const int spawned =
            posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            pid_ = -1;
            close(out[0]);
            return;
        }
        // Its first line: "vexa-content-server: serving http://127.0.0.1:PORT/json/".
        FILE* in = fdopen(out[0], "r");
        char line[512] = {};
        if (in && std::fgets(line, sizeof line, in)) {
            const std::string said(line);
            const auto at = said.find("http://");
            if (at != std::string::npos)
                url_ = said.substr(at, said.find_first_of("\r\n", at) - at);
        }
        if (in) std::fclose(in);
    }
    ~ServiceProcess() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    bool running() const { return pid_ > 0 && !url_.empty(); }
    // The shipped settings pointed at it (the credentials are the shipped ones).
    std::string settings() const {
        std::ifstream shipped(bench::resources() / "config" / "settings.json");
        json s = json::parse(shipped, nullptr, false);
        if (!s.is_object()) s = json::object();
        s["serverURL"] = url_;
        s["probeURL"] = url_.substr(0, url_.find("/json/")) + "/ping";
        return s.dump();
    }

private:
    pid_t pid_ = -1;
    std::string url_;
};

// The sample content with one file replaced, in a folder of its own.
fs::path contentWith(const fs::path& folder, const Screen& screen, int records) {
    fs::create_directories(folder);
    for (const auto& e : fs::directory_iterator(vexa::ContentServer::defaultDataDir()))
        fs::copy_file(e.path(), folder / e.path().filename(), fs::copy_options::overwrite_existing);
    std::ofstream(folder / screen.file) << screen.content(records).dump();
    return folder;
}

void LongList(benchmark::State& state, const Screen& screen) {
    const int records = int(state.range(0));
    const fs::path folder =
        fs::temp_directory_path() / ("vq-long-list-bench-" + std::to_string(getpid()));
    plat::qt::ensureApplication(true);
    ServiceProcess service(contentWith(folder / "data", screen, records));
    if (!service.running()) {
        state.SkipWithError("the content service did not start");
        return;
    }
    auto backend = bench::androidBackend(folder, bench::BenchClock::Wall);
    vq::StartOptions start;
    start.settings.shipped = service.settings();
    auto ctx = vq::startApp(backend->platform(), start);
    plat::SceneManager& scenes = *backend->platform().scenes;
    plat::Display& display = *backend->platform().display;
    auto atHome = [&] {
        return bench::spinUntil(
            [&] { return scenes.currentName() == "scene-first" && !scenes.isTransitioning(); },
            10000);
    };
    // Milliseconds from the screen asked for to its first frame drawn with the list: the
    // first frame after the last one drawn while the list was not there yet (the frame
    // that follows the list's build may come in the same turn of the event loop).
    auto open = [&]() -> double {
        const auto t0 = Clock::now();
        scenes.gotoScene(screen.scene, {});
        plat::Scene* scene = scenes.getScene(screen.scene);
        std::uint64_t without = display.drawnFrame();
        auto shown = [&] {
            if (screen.shown(*scene)) return true;
            without = display.drawnFrame();
            return false;
        };
        if (!scene || !bench::spinUntil(shown, 60000)) return -1;
        if (!bench::spinUntil([&] { return display.drawnFrame() > without; }, 5000)) return -1;
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    auto report = [&](const std::string& prefix) { bench::reportMemory(state, prefix); };

    for (auto _ : state) {
        if (!atHome()) {
            state.SkipWithError("the app did not reach its home screen");
            break;
        }
        const double heapBefore = bench::memory().heapInUse;
        const double cold = open();
        if (cold < 0) {
            state.SkipWithError("the screen did not show its list");
            break;
        }
        state.counters["cold_ms"] = cold;
        report("cold_");
        state.counters["cold_heap_growth_mb"] = bench::memory().heapInUse - heapBefore;
        bench::Frames warm;
        for (int i = 0; i < kWarmRuns; ++i) {
            scenes.gotoScene("scene-first", {});
            if (!atHome()) break;
            scenes.removeScene(screen.scene);
            bench::spinFor(100);  // the removed scene's objects are freed
            warm.add(open());
        }
        state.counters["warm_ms"] = warm.at(0.5);
        report("warm_");
        state.counters["warm_heap_growth_mb"] = bench::memory().heapInUse - heapBefore;
    }
    state.counters["records"] = records;
    ctx.reset();
    backend.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
}

BENCHMARK_CAPTURE(LongList, other_artists, kOtherArtists)
    ->Arg(100)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LongList, album_tracks, kAlbumTracks)
    ->Arg(100)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LongList, month_of_events, kMonthOfEvents)
    ->Arg(100)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
