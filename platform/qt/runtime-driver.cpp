#include "platform/qt/runtime-driver.h"

#include <malloc.h>

#include <QMetaObject>
#include <chrono>
#include <cmath>

namespace plat::qt {

namespace {
// After the last drawn frame: long enough that a scroll or a slide is over.
constexpr int kReleaseAfterMs = 500;
}  // namespace

RuntimeDriver::RuntimeDriver(Runtime& runtime, const Clock& clock)
    : runtime_(runtime), clock_(clock) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { step(); });
    release_.setSingleShot(true);
    // Freed cards, texts and pictures leave whole pages in the heap's free lists; without
    // this they stay resident until the allocator happens to reuse them.
    onRest = [] { malloc_trim(0); };
    connect(&release_, &QTimer::timeout, this, [this] {
        if (onRest) onRest();
    });
    runtime_.setOnWake([this] { wake(); });
    wake();
}

RuntimeDriver::~RuntimeDriver() {
    runtime_.setOnWake(nullptr);
}

void RuntimeDriver::wake() {
    // Coalesces a burst of posts into one queued step.
    if (wakePending_.exchange(true)) return;
    QMetaObject::invokeMethod(
        this, [this] { step(); }, Qt::QueuedConnection);
}

void RuntimeDriver::noteDrawn() {
    release_.start(kReleaseAfterMs);
}

void RuntimeDriver::step() {
    wakePending_ = false;
    const auto t0 = std::chrono::steady_clock::now();
    runtime_.step(clock_.now());
    const double stepMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (afterStep) afterStep(stepMs);
    schedule();
}

void RuntimeDriver::schedule() {
    const double due = runtime_.nextDueTime();
    if (!std::isfinite(due)) {
        timer_.stop();
        return;
    }
    // Whole milliseconds, rounded up so that the step finds the frame or timer due.
    const double wait = std::max(0.0, std::ceil(due - clock_.now()));
    if (wait > 0 && skipWait && skipWait(wait)) {
        timer_.stop();
        wake();
        return;
    }
    timer_.start(int(std::min(wait, 24.0 * 3600 * 1000)));
}

}  // namespace plat::qt
