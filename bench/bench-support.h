#pragma once
// What the benchmarks share: frame-time statistics, the process's memory and CPU, the
// event loop run for a while, and the app's settings for the local content service.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexa {
class ContentServer;
}
namespace plat {
class Display;
}
namespace plat::qt {
class Backend;
}
namespace plat {
class SceneManager;
}
namespace vq {
struct Context;
struct Environment;
}  // namespace vq

namespace bench {

// Times in ms, reported as median, p99 and max (never a mean: one slow frame is felt).
class Frames {
public:
    void add(double ms) { ms_.push_back(ms); }
    std::size_t size() const { return ms_.size(); }
    double at(double quantile);
    void report(benchmark::State& state, const std::string& prefix = {});

private:
    std::vector<double> ms_;
    bool sorted_ = false;
};

bool hasDisplay();
double residentMb();  // VmRSS
// Where the resident memory is, in MB: anonymous and file-backed pages, and the heap's
// bytes in use and freed but still held by the allocator (every arena).
struct Memory {
    double resident = 0, anonymous = 0, files = 0, heapInUse = 0, heapHeld = 0;
};
Memory memory();
// Counters `<prefix>rss_mb`, `<prefix>anon_mb`, `<prefix>file_mb`, `<prefix>heap_mb`,
// `<prefix>heap_free_mb`, and `<prefix>threads`.
void reportMemory(benchmark::State& state, const std::string& prefix);
double cpuSeconds();  // user + system of the whole process so far

// The folder of the running program, and the resources the build renders next to it.
std::filesystem::path buildDir();
std::filesystem::path resources();
// The android profile offscreen, with fresh documents and temporary folders under `folder`
// and the app's own fonts: the screen a bench builds its content on. On virtual time unless
// the bench times what a user waits for (answers from a real service, frames drawn).
enum class BenchClock { Virtual, Wall };
std::unique_ptr<plat::qt::Backend> androidBackend(const std::filesystem::path& folder,
                                                  BenchClock clock = BenchClock::Virtual);
// That screen in a fresh temporary folder named after the bench, with the toolkit's
// environment over it; the folder goes with it.
struct AndroidScreen {
    explicit AndroidScreen(const std::string& name, BenchClock clock = BenchClock::Virtual);
    ~AndroidScreen();
    AndroidScreen(const AndroidScreen&) = delete;
    AndroidScreen& operator=(const AndroidScreen&) = delete;
    plat::Display& display();

    std::filesystem::path folder;
    std::unique_ptr<plat::qt::Backend> backend;
    std::unique_ptr<vq::Environment> env;
};
// The local content service on a free port; null (with error set) when it cannot start.
std::unique_ptr<vexa::ContentServer> startServer(std::string& error);
// The shipped settings pointed at a content service.
std::string settingsFor(const vexa::ContentServer& server);
// The whole app on the android profile and the real clock, in a window when there is a
// display. The context goes before the backend.
struct RunningApp {
    // Starts it on `server` with its data fresh under `home`; whether its home screen came.
    bool startToHome(const vexa::ContentServer& server, const std::filesystem::path& home);
    std::unique_ptr<plat::qt::Backend> backend;
    std::unique_ptr<vq::Context> ctx;
};
// Runs the event loop until scene `name` is the current one, its transition over.
bool sceneAtRest(plat::SceneManager& scenes, const std::string& name, double timeoutMs = 15000);

// Runs the Qt event loop (which drives a real-clock runtime) until done or timeout.
// A scroll offset that runs down a range a step a frame and turns back at either end.
struct BackAndForth {
    double offset = 0;
    double step = 12;
    double next(double range) {
        offset += step;
        if (offset > range || offset < 0) {
            step = -step;
            offset += 2 * step;
        }
        return offset;
    }
};

bool spinUntil(const std::function<bool()>& done, double timeoutMs);
void spinFor(double ms);
// Waits in the event loop without polling, as an idle app does.
void sleepInEventLoop(int ms);

}  // namespace bench
