/*
 * Steps a Runtime from Qt's event loop: a repeating precise timer sets the steady pace, and a wake
 * from the runtime queues one extra step between ticks.
 */
#include "platform/qt/runtime_driver.h"

#include <QMetaObject>

namespace plat::qt {

RuntimeDriver::RuntimeDriver(Runtime& runtime, const Clock& clock)
    : runtime_(runtime), clock_(clock) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(int(Runtime::kFrameMs));
    connect(&timer_, &QTimer::timeout, this, [this] { step(); });
    timer_.start();
    runtime_.setOnWake([this] {
        // Coalesces a burst of posts into one queued step.
        if (wakePending_.exchange(true)) return;
        QMetaObject::invokeMethod(
            this, [this] { step(); }, Qt::QueuedConnection);
    });
}

RuntimeDriver::~RuntimeDriver() {
    runtime_.setOnWake(nullptr);
}

void RuntimeDriver::step() {
    // Cleared before stepping, so work posted during the step queues another.
    wakePending_ = false;
    const double start = clock_.now();
    runtime_.step(start);
    if (afterStep) afterStep(start);
}

}  // namespace plat::qt
