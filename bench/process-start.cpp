// Start-up as a whole process, from exec: velimar-app in a window (run the bench under
// a display) against a content service in this process, to its splash screen made, to
// its first drawn frame and to the home screen shown and taking touches, as its debug
// log tells. The home screen comes 1,200 ms after the splash is made (800 ms on the
// splash, a 400 ms slide), so what comes before the splash is the part to watch. Cold
// runs get a fresh home folder each (no caches of the app, fonts or pictures); warm ones
// reuse one that a run has filled. Also a process that only prints --version. Medians
// and p99 of every launch.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench-support.h"
#include "platform/qt/application.h"
#include "server/content-server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Launch {
    std::optional<double> splashMs, firstFrameMs, homeMs;
    double exitMs = 0;
};

// Every launch's marks of one kind (cold or warm).
struct Marks {
    bench::Frames splash, firstFrame, home;
    void add(const Launch& l) {
        if (l.splashMs) splash.add(*l.splashMs);
        if (l.firstFrameMs) firstFrame.add(*l.firstFrameMs);
        if (l.homeMs) home.add(*l.homeMs);
    }
    void report(benchmark::State& state, const std::string& kind) {
        const std::pair<const char*, bench::Frames*> all[] = {
            {"_splash_", &splash}, {"_first_frame_", &firstFrame}, {"_home_", &home}};
        for (auto [name, frames] : all) {
            state.counters[kind + name + "ms"] = frames->at(0.5);
            state.counters[kind + name + "p99_ms"] = frames->at(0.99);
        }
    }
};

double since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Runs the app with args and extra environment; reads its log until home or timeout,
// then ends it (or waits for it when it ends by itself).
Launch launch(const std::vector<std::string>& args, const std::vector<std::string>& env,
              bool waitForHome) {
    const std::string program =
        QCoreApplication::applicationDirPath().toStdString() + "/velimar-app";
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = env;
    for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeFd[2];
    if (pipe(pipeFd) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    Launch out;
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    if (spawned != 0) {
        close(pipeFd[0]);
        return out;
    }
    FILE* log = fdopen(pipeFd[0], "r");
    char line[4096];
    while (waitForHome && since(t0) < 20000 && std::fgets(line, sizeof line, log)) {
        const std::string s = line;
        if (!out.splashMs && s.find("\"scene-loading\" shown") != std::string::npos)
            out.splashMs = since(t0);
        if (!out.firstFrameMs && s.find("display: first frame drawn") != std::string::npos)
            out.firstFrameMs = since(t0);
        if (s.find("\"scene-first\" shown, taking touches") != std::string::npos) {
            out.homeMs = since(t0);
            break;
        }
    }
    if (waitForHome) kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    out.exitMs = since(t0);
    std::fclose(log);
    return out;
}

void BM_ProcessStart(benchmark::State& state) {
    if (!bench::hasDisplay()) {
        state.SkipWithError("needs a display (xvfb-run)");
        return;
    }
    plat::qt::ensureApplication(false);
    std::string error;
    const auto server = bench::startServer(error);
    if (!server) {
        state.SkipWithError(error.c_str());
        return;
    }
    const fs::path base =
        fs::temp_directory_path() / ("vq-bench-start-" + std::to_string(getpid()));
    auto envFor = [&](const fs::path& home) {
        fs::create_directories(home / "run");
        fs::permissions(home / "run", fs::perms::owner_all);
        return std::vector<std::string>{"HOME=" + home.string(),
                                        "XDG_CACHE_HOME=" + (home / "cache").string(),
                                        "XDG_CONFIG_HOME=" + (home / "config").string(),
                                        "XDG_DATA_HOME=" + (home / "data").string(),
                                        "XDG_RUNTIME_DIR=" + (home / "run").string(),
                                        "VELIMAR_SERVERURL=" + server->serviceUrl(),
                                        "VELIMAR_PROBEURL=" + server->baseUrl() + "/ping"};
    };
    const std::vector<std::string> args{"--device", "android", "--debug"};
    Marks cold, warm;
    bench::Frames version;
    int run = 0;
    for (auto _ : state) {
        for (int i = 0; i < 9; ++i)
            cold.add(launch(args, envFor(base / ("cold-" + std::to_string(run++))), true));
        const fs::path warmHome = base / "warm";
        launch(args, envFor(warmHome), true);  // fills its caches
        for (int i = 0; i < 9; ++i) warm.add(launch(args, envFor(warmHome), true));
        for (int i = 0; i < 9; ++i) {
            const Launch l = launch({"--version"}, envFor(warmHome), false);
            version.add(l.exitMs);
        }
    }
    std::error_code ec;
    fs::remove_all(base, ec);
    cold.report(state, "cold");
    warm.report(state, "warm");
    state.counters["homes_reached"] = double(cold.home.size() + warm.home.size());
    state.counters["version_ms"] = version.at(0.5);
    state.counters["version_p99_ms"] = version.at(0.99);
}
BENCHMARK(BM_ProcessStart)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
