#include "platform/runtime/log.h"

#include <atomic>
#include <iostream>
#include <mutex>

namespace plat {
namespace {

// The one process-wide switch of the platform: workers and the UI thread share it.
struct LogState {
    std::atomic<bool> enabled{false};
    std::mutex mutex;
    std::function<void(std::string_view)> sink;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void setLogEnabled(bool on) {
    state().enabled = on;
}
bool logEnabled() {
    return state().enabled;
}

void setLogSink(std::function<void(std::string_view)> sink) {
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

void logLine(std::string_view line) {
    if (!logEnabled()) return;
    std::lock_guard lock(state().mutex);
    if (state().sink) {
        state().sink(line);
    } else {
        std::cerr << "[plat] " << line << '\n';
    }
}

}  // namespace plat
