#pragma once
// Drives a real-time Runtime from Qt's event loop: a step every frame, and one as soon
// as work is posted from any thread.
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

    // Runs after every step, e.g. to draw the frame when something changed; gets the
    // clock's time when the step began.
    std::function<void(double stepStartMs)> afterStep;

private:
    void step();

    Runtime& runtime_;
    const Clock& clock_;
    QTimer timer_;
    std::atomic<bool> wakePending_{false};
};

}  // namespace plat::qt
