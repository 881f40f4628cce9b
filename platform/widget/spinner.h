#pragma once
// The activity indicator: twelve spokes fading round a circle, turning while started.
// Positioned by its centre.
#include "platform/display/color.h"
#include "platform/display/group.h"
#include "platform/platform.h"
#include "platform/runtime/timer.h"

namespace plat {

struct SpinnerOptions {
    double x = 0, y = 0;
    double size = 32;
    Color color{0.4, 0.4, 0.4, 1};
    double turnMs = 1000;  // one full turn
};

class Spinner : public Group {
public:
    static constexpr int kSpokes = 12;

    Spinner(Display& display, Platform& platform, SpinnerOptions options);
    ~Spinner() override;

    void start();
    void stop();
    bool isRunning() const { return timer_.valid(); }

private:
    Platform& platform_;
    double turnMs_;
    TimerHandle timer_;
};

}  // namespace plat
