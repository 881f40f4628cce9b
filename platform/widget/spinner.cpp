/*
 * Draws a ring of rounded bars with graded opacity and turns the whole group in steps from a
 * repeating timer. The timer handle doubles as the running state, so start and stop can be
 * repeated freely.
 */
#include "platform/widget/spinner.h"

#include <cmath>
#include <numbers>

#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "platform/runtime/runtime.h"

namespace plat {

Spinner::Spinner(Display& display, Platform& platform, SpinnerOptions options)
    : Group(display), platform_(platform), turnMs_(options.turnMs > 0 ? options.turnMs : 1000) {
    setPosition(options.x, options.y);
    const double r = options.size / 2;
    const double spokeLength = r * 0.5, spokeWidth = std::max(1.0, r * 0.16);
    for (int i = 0; i < kSpokes; ++i) {
        const double angle = 360.0 * i / kSpokes;
        const double rad = angle * std::numbers::pi / 180;
        // Centre of the spoke, which spans the outer half of the radius: size 32 gives spokes from
        // 8 to 16, centred at 12.
        const double mid = r - spokeLength / 2;
        Rect* spoke = newRoundedRect(std::sin(rad) * mid, -std::cos(rad) * mid, spokeWidth,
                                     spokeLength, spokeWidth / 2);
        spoke->setRotation(angle);
        Color c = options.color;
        // Opacity climbs from about 0.22 of the colour's alpha on the first spoke to all of it on
        // the last.
        c.a *= 0.15 + 0.85 * (i + 1) / kSpokes;  // the leading spoke is the darkest
        spoke->setFillColor(c);
    }
}

Spinner::~Spinner() {
    // The timer callback captures this, so it must not outlive the spinner.
    stop();
}

void Spinner::start() {
    if (isRunning() || !platform_.runtime) return;
    // Steps one spoke at a time, as the system indicators do.
    timer_ = platform_.runtime->timerPerformWithDelay(
        turnMs_ / kSpokes,
        [this](const TimerEvent&) { setRotation(std::fmod(rotation() + 360.0 / kSpokes, 360)); },
        Runtime::kForever);
}

void Spinner::stop() {
    if (platform_.runtime && timer_.valid()) platform_.runtime->cancel(timer_);
    timer_ = {};
}

}  // namespace plat
