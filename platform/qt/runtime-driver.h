#pragma once
// Drives a real-time Runtime from Qt's event loop: a step when the next timer or wanted
// frame is due, and one as soon as work is posted from any thread or input arrives.
// With nothing due it sets no timer at all, so an app at rest costs no CPU; a moment
// after its last drawn frame, the heap gives the pages it freed back to the system.
#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>

#include "platform/runtime/runtime.h"

namespace plat::qt {

class RuntimeDriver : public QObject {
    Q_OBJECT
public:
    // clock must be the one the runtime reads.
    RuntimeDriver(Runtime& runtime, const Clock& clock);
    ~RuntimeDriver() override;

    // Runs after every step with the step's own time in ms, e.g. to draw what changed.
    std::function<void(double stepMs)> afterStep;
    // Steps soon (input arrived, something must be drawn).
    void wake();
    // A frame drew something. A moment after the last one, onRest runs (by default the
    // heap gives back its free pages); timers that draw nothing neither delay nor start it.
    void noteDrawn();
    std::function<void()> onRest;
    // Asked before waiting waitMs for the next timer or frame; true when it moved the clock
    // on by that much instead, so the step comes at once (a scripted run with nothing
    // outside the app to wait for).
    std::function<bool(double waitMs)> skipWait;

private:
    void step();
    void schedule();

    Runtime& runtime_;
    const Clock& clock_;
    QTimer timer_;
    QTimer release_;  // fires once no frame has drawn for a moment
    std::atomic<bool> wakePending_{false};
};

}  // namespace plat::qt
